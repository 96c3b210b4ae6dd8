// An encoding dictionary: an optional predefined base and the /Differences
// array as (code, glyph name) pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/CPDFFontEncoding.h"

class CPDFStringArray;

class CPDFEncodingDifference : public CPDFObject {
 public:
  CPDFEncodingDifference(uint8_t code, std::string glyphName) : code_(code), glyphName_(std::move(glyphName)) {}
  uint8_t Code() const { return code_; }
  // The glyph name as written, with its slash ("/quotesingle").
  const std::string& GlyphName() const { return glyphName_; }

 private:
  uint8_t code_;
  std::string glyphName_;
};

class CPDFCustomFontEncoding final : public CPDFFontEncoding {
 public:
  bool Parse(CPDFParser& parser) override;

  const CPDFFontEncoding* BaseEncoding() const { return base_.get(); }
  size_t DifferenceCount() const { return differences_ ? differences_->size() : 0; }
  const std::vector<CPDFEncodingDifference>& Differences() const;

 private:
  using DifferenceList = std::vector<CPDFEncodingDifference>;
  bool ReadDifferences(CPDFParser& parser);
  bool TakeDifferences(const CPDFStringArray& items, DifferenceList& differences);

  std::unique_ptr<CPDFFontEncoding> base_;
  // Shared with every encoding that names the same /Differences array.
  std::shared_ptr<const DifferenceList> differences_;
};
