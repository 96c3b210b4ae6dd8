// Raw bytes into the RunLength decoder.
#include "filters/CPDFRunLengthDecoder.h"
#include "fuzz/DecoderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzDecoder<CPDFRunLengthDecoder>(data, size);
}
