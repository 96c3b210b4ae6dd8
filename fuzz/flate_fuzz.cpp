// Raw bytes into the FlateDecoder decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "filters/CPDFFlateDecoder.h"
#include "filters/PDFDecodeLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bombs meet the limit quickly instead of exhausting the fuzzer's memory.
  PDFSetDecodeLimit(16 << 20);
  CPDFFlateDecoder decoder;
  std::vector<uint8_t> output;
  const bool ok = decoder.Decode(data, size, output);
  if (!ok && (!output.empty() || decoder.Status() == PDFStatusOK)) __builtin_trap();
  return 0;
}
