// The growing result of one decoder. Room is added geometrically, so the
// bytes already produced are copied O(log n) times rather than once per
// chunk, and never beyond the decode limit: a request that would pass it
// fails with status 3 before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/CPDFObject.h"

class CPDFDecodeOutput : public CPDFObject {
 public:
  CPDFDecodeOutput();
  // Reserves address space for an expected result size (capped by the limit
  // and at 256 MB); it is touched only as the result grows into it.
  void Expect(uint64_t size);

  // Makes at least `more` bytes of room after the bytes produced.
  bool Reserve(uint64_t more) { return more <= Room() || Grow(more); }
  // The room after the bytes produced, valid until the next Reserve.
  uint8_t* End() { return bytes_.data() + length_; }
  size_t Room() const { return bytes_.size() - length_; }
  // Counts `count` bytes written at End() as produced.
  void Advance(size_t count) { length_ += count; }

  bool Append(const uint8_t* data, size_t count) {
    if (!Reserve(count)) return false;
    std::memcpy(End(), data, count);
    length_ += count;
    return true;
  }
  bool AppendByte(uint8_t byte) {
    if (!Reserve(1)) return false;
    bytes_[length_++] = byte;
    return true;
  }
  bool AppendRun(uint8_t byte, size_t count) {
    if (!Reserve(count)) return false;
    std::memset(End(), byte, count);
    length_ += count;
    return true;
  }

  size_t Length() const { return length_; }
  uint64_t Limit() const { return limit_; }
  // Hands the result over and leaves this empty.
  std::vector<uint8_t> Take();

 private:
  bool Grow(uint64_t more);

  std::vector<uint8_t> bytes_;  // size() is the room made so far
  size_t length_ = 0;           // bytes produced
  uint64_t limit_;
};
