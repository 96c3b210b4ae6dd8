// Raw bytes into the Flate decoder.
#include "filters/CPDFFlateDecoder.h"
#include "fuzz/DecoderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzDecoder<CPDFFlateDecoder>(data, size);
}
