// Token text into the real-number reader: the short path for plain decimals
// must agree with the full conversion on every input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "document/PDFNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double fast = PDFParseReal(text);
  const double standard = PDFParseRealStandard(text);
  if (std::memcmp(&fast, &standard, sizeof fast) != 0) std::abort();
  return 0;
}
