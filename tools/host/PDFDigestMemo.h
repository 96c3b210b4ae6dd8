// The digests of the last few byte blocks a trace named, each with a copy of
// its bytes. A colour space's profile or lookup table comes again with every
// colour set in it, and comparing the bytes with the copy costs a small part
// of hashing them again; a block that differs in any byte is hashed anew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PDFDigestMemo {
 public:
  static constexpr size_t kSlots = 4;
  // Larger blocks (image samples) are hashed without a copy.
  static constexpr size_t kLargestBlock = size_t{4} << 20;

  // The digest PDFTraceDigest gives for the bytes.
  uint64_t Digest(const uint8_t* bytes, size_t length);

 private:
  struct Entry {
    std::vector<uint8_t> bytes;  // empty: unused
    uint64_t digest = 0;
  };
  std::array<Entry, kSlots> entries_;
  size_t next_ = 0;  // the slot the next new block replaces
};
