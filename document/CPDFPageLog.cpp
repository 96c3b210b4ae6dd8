/*
 * Hands each stream's bytes inflated by the worker to the loading thread at most once, then tells
 * whether what was loaded matches them.
 */
#include "document/CPDFPageLog.h"

#include <cstring>

#include "content/CPDFPageContent.h"

bool CPDFPageLog::Take(const CPDFReference& object, int64_t offset, int64_t length, uint64_t allowance,
                       std::vector<uint8_t>& bytes) noexcept {
  if (current_ >= streams.size()) return false;
  Stream& stream = streams[current_];
  // Bytes exactly as large as the allowance still pass.
  if (stream.taken || !stream.loneFlate || !(stream.object == object) || stream.offset != offset ||
      stream.length != length || stream.bytes.Size() > allowance) {
    return false;
  }
  bytes = stream.bytes.Detach();
  stream.taken = true;
  return true;
}

// Ask before SetCurrent moves on: after SetCurrent(1), a taken stream 0 gives false.
bool CPDFPageLog::Same(size_t index, const CPDFPageContent& loaded) const {
  if (index >= streams.size()) return false;
  const Stream& stream = streams[index];
  // Taken bytes are the worker's own.
  if (stream.taken) return index == current_;
  // Equal sizes keep memcmp within both buffers; empty ones match without it, as their pointers
  // may be null.
  return stream.bytes.Size() == loaded.Size() &&
         (loaded.Size() == 0 || std::memcmp(stream.bytes.Data(), loaded.Data(), loaded.Size()) == 0);
}
