// The shared body of the single-decoder fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VexPDFImport.h"
#include "filters/PDFDecodeLimit.h"

template <typename Decoder>
int FuzzDecoder(const uint8_t* data, size_t size) {
  // Bombs meet the limit quickly instead of exhausting the fuzzer's memory.
  PDFSetDecodeLimit(16 << 20);
  Decoder decoder;
  std::vector<uint8_t> output;
  const bool ok = decoder.Decode(data, size, output);
  // A failure hands nothing over and says why.
  if (!ok && (!output.empty() || decoder.Status() == PDFStatusOK)) __builtin_trap();
  return 0;
}
