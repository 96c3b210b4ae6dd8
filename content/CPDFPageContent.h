// One content stream of a page, decoded through its filters. A page loads its
// streams one after the other into the same object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionary.h"

class CPDFDecodeAhead;

class CPDFPageContent final : public CPDFDictionary {
 public:
  // Reads the stream dictionary and decodes the data, replacing the previous
  // stream's bytes. A stream that decodes to nothing is empty, not an error.
  bool Parse(CPDFParser& parser) override;

  // Streams that may come decoded from the worker (null: none).
  void SetDecodeAhead(CPDFDecodeAhead* ahead) { ahead_ = ahead; }
  // Whether the stream last loaded had a single Flate filter.
  bool Flate() const { return flate_; }

  const uint8_t* Data() const { return data_.Data(); }
  size_t Size() const { return data_.Size(); }
  void Release() { data_.Release(); }

 private:
  CPDFBuffer data_;
  CPDFDecodeAhead* ahead_ = nullptr;
  bool flate_ = false;
};
