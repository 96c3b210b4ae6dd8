// One content stream of a page, decoded through its filters. A page loads its
// streams one after the other into the same object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionary.h"

class CPDFDecodedSource;

class CPDFPageContent final : public CPDFDictionary {
 public:
  // Reads the stream dictionary and decodes the data, replacing the previous
  // stream's bytes. A stream that decodes to nothing is empty, not an error.
  bool Parse(CPDFParser& parser) override;

  // Streams that may come decoded from the worker (null: none).
  void SetDecodeAhead(CPDFDecodedSource* ahead) { ahead_ = ahead; }
  // Whether the stream last loaded had a single Flate filter.
  bool Flate() const { return flate_; }
  // The stream last loaded: where its raw bytes lie, and whether they were
  // inflated by a single Flate stage without parameters.
  int64_t RawOffset() const { return rawOffset_; }
  int64_t RawLength() const { return rawLength_; }
  bool LoneFlate() const { return loneFlate_; }
  // Hands the decoded bytes over (the stream is empty afterwards).
  CPDFBuffer& Buffer() { return data_; }

  const uint8_t* Data() const { return data_.Data(); }
  size_t Size() const { return data_.Size(); }
  void Release() { data_.Release(); }

 private:
  CPDFBuffer data_;
  CPDFDecodedSource* ahead_ = nullptr;
  int64_t rawOffset_ = 0;
  int64_t rawLength_ = 0;
  bool flate_ = false;
  bool loneFlate_ = false;
};
