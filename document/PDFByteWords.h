// Eight bytes looked at together: a run of bytes is searched a word at a
// time for the few byte values that matter.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace pdf_byte_words {

inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHighBits = kOnes * 0x80;

// The eight bytes at p, the first in the low byte.
inline uint64_t Load(const void* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Each byte of the word equal to c marked by its high bit, exactly: no carry
// passes from one byte to the next.
constexpr uint64_t BytesEqual(uint64_t word, uint8_t c) {
  const uint64_t x = word ^ (kOnes * c);
  constexpr uint64_t kLow7 = kOnes * 0x7F;
  return ~(((x & kLow7) + kLow7) | x) & kHighBits;
}

}  // namespace pdf_byte_words
