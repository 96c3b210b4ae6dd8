// Where a content stream's decoded bytes may come from instead of being
// decoded on the calling thread: a worker that decoded the same raw bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "document/CPDFReference.h"

class CPDFDecodedSource {
 public:
  // The bytes of object's stream at [offset, offset + length) inflated by a
  // single Flate stage without parameters, when they are at hand and no
  // more than allowance (which is when the decoder here would make the same
  // bytes). False: decode them here.
  virtual bool Take(const CPDFReference& object, int64_t offset, int64_t length, uint64_t allowance,
                    std::vector<uint8_t>& bytes) noexcept = 0;

 protected:
  ~CPDFDecodedSource() = default;
};
