// What a worker made of one page ahead of the calling thread: the player
// calls its interpreter made, part by part (the opening burst, then each
// content stream), and the decoded bytes of each stream it interpreted.
// The calling thread loads the page's streams itself, taking the decoded
// bytes from here where it may, and plays the calls only when every stream
// it loaded holds the bytes the worker interpreted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/CPDFCallLog.h"
#include "document/CPDFBuffer.h"
#include "document/CPDFReference.h"
#include "filters/CPDFDecodedSource.h"

class CPDFPageContent;

class CPDFPageLog final : public CPDFDecodedSource {
 public:
  struct Stream {
    CPDFReference object;
    int64_t offset = 0;  // of its raw bytes in the file
    int64_t length = 0;
    bool loneFlate = false;  // inflated by one Flate stage without parameters
    bool taken = false;
    CPDFBuffer bytes;
  };

  CPDFCallLog calls;
  std::vector<Stream> streams;

  // The stream the calling thread loads next.
  void SetCurrent(size_t stream) { current_ = stream; }
  bool Take(const CPDFReference& object, int64_t offset, int64_t length, uint64_t allowance,
            std::vector<uint8_t>& bytes) noexcept override;
  // Whether the stream loaded as stream number `stream` holds the bytes the
  // worker interpreted there.
  bool Same(size_t stream, const CPDFPageContent& loaded) const;

 private:
  size_t current_ = 0;
};
