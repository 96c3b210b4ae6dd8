// Raw bytes into ASCII85 decoding of a buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFBuffer.h"
#include "filters/PDFASCII85.h"
#include "filters/PDFDecodeLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PDFSetDecodeLimit(16 << 20);
  CPDFBuffer buffer;
  buffer.Assign(std::vector<uint8_t>(data, data + size));
  const bool ok = PDFDecodeASCII85(buffer);
  // A failure leaves the bytes as they were.
  if (!ok && (buffer.Size() != size || buffer.Status() == PDFStatusOK)) __builtin_trap();
  return 0;
}
