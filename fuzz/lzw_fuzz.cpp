// Raw bytes into the LZW decoder.
#include "filters/CPDFLZWDecoder.h"
#include "fuzz/DecoderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzDecoder<CPDFLZWDecoder>(data, size);
}
