// CCITT fax decoding: the first five bytes choose K, Columns and Rows, the
// rest is the encoded data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "filters/CPDFCCITTDecoder.h"
#include "filters/PDFDecodeLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  PDFSetDecodeLimit(16 << 20);
  const int32_t k = static_cast<int8_t>(data[0]);
  // Mostly sensible sizes, sometimes the edges (0, 65535 and beyond).
  const int32_t columns = (data[1] & 0x80) ? (data[1] << 10 | data[2] << 2) : (data[1] << 8 | data[2]) % 4000;
  const int32_t rows = (data[3] << 8 | data[4]) % ((data[1] & 0x40) ? 70000 : 300);
  CPDFCCITTDecoder decoder;
  std::vector<uint8_t> output;
  const bool ok = decoder.Decode(k, columns, rows, data + 5, size - 5, output);
  if (ok && output.size() != CPDFCCITTDecoder::Stride(columns) * static_cast<size_t>(rows)) __builtin_trap();
  if (!ok && !output.empty()) __builtin_trap();
  return 0;
}
