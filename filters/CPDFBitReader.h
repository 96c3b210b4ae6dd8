// Bits of a byte string, most significant bit first. Peeking past the end
// sees zero bits, so a short last code can still be recognised; consuming
// past the end fails, so no code is ever completed with invented bits.
#pragma once

#include <cstddef>
#include <cstdint>

class CPDFBitReader {
 public:
  CPDFBitReader(const uint8_t* input, size_t length) : input_(input), end_(input + length) {}

  // The next `count` bits (at most 24) without consuming them.
  uint32_t Peek(int count) {
    while (count_ < count && input_ != end_) {
      bits_ = (bits_ << 8) | *input_++;
      count_ += 8;
    }
    const uint32_t mask = (1u << count) - 1;
    if (count_ >= count) return static_cast<uint32_t>(bits_ >> (count_ - count)) & mask;
    return static_cast<uint32_t>(bits_ << (count - count_)) & mask;
  }
  // Consumes bits already peeked; false when the input holds fewer.
  bool Consume(int count) {
    if (count > count_) return false;
    count_ -= count;
    return true;
  }
  bool Read(int count, uint32_t& value) {
    value = Peek(count);
    return Consume(count);
  }

 private:
  const uint8_t* input_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  int count_ = 0;
};
