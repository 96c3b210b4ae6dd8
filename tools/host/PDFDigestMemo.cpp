/*
 * Looks through the four slots for identical bytes and returns the digest stored with them; a miss
 * is hashed and overwrites the slots in turn.
 */
#include "host/PDFDigestMemo.h"

#include <cstring>
#include <new>

#include "host/PDFTraceWriter.h"

uint64_t PDFDigestMemo::Digest(const uint8_t* bytes, size_t length) {
  // An empty block would match an unused slot in the loop and return its digest of 0.
  if (length == 0 || length > kLargestBlock) return PDFTraceDigest(bytes, length);
  for (const Entry& entry : entries_) {
    if (entry.bytes.size() == length && std::memcmp(entry.bytes.data(), bytes, length) == 0) return entry.digest;
  }
  const uint64_t digest = PDFTraceDigest(bytes, length);
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % kSlots;
  try {
    entry.bytes.assign(bytes, bytes + length);
    entry.digest = digest;
  } catch (const std::bad_alloc&) {
    // Without room for the copy the block is simply not remembered.
    std::vector<uint8_t>().swap(entry.bytes);
  }
  return digest;
}
