// LZWDecode: the PDF/TIFF variant of LZW, codes most significant bit first,
// 9 to 12 bits wide, widths changing one code early.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

class CPDFLZWDecoder : public CPDFObject {
 public:
  static constexpr uint32_t kClearTable = 256;
  static constexpr uint32_t kEndOfData = 257;
  static constexpr uint32_t kFirstFree = 258;
  static constexpr uint32_t kTableEnd = 4096;  // 12-bit codes name entries below this
  static constexpr size_t kTableSize = 5000;

  // Decodes into `output`, which must come in empty. 16 for malformed data
  // (a code beyond the next free one, input that ends before the end-of-data
  // code, fewer than 4 bytes), 3 past the decode limit, 19 for bad arguments.
  bool Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output);

 private:
  // Entry: prefix code in the high 16 bits, suffix byte in the low 16.
  std::array<uint32_t, kTableSize> table_{};
  std::array<uint16_t, kTableSize> stack_{};
};
