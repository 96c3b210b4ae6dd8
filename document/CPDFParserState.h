// A saved reading position of the parser. Restoring it makes the next token
// come exactly from where it would have come at the time of the save.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/CPDFObjectStream.h"
#include "document/CPDFReference.h"

class CPDFParserState : public CPDFObject {
 public:
  bool IsSaved() const { return saved_; }

 private:
  friend class CPDFParser;

  bool saved_ = false;
  // The object stream and the bytes of its object being read; null: the file.
  std::shared_ptr<const CPDFObjectStream> objectStream_;
  const uint8_t* view_ = nullptr;
  uint64_t size_ = 0;
  std::string_view line_;
  int64_t lineOffset_ = 0;
  int64_t readPos_ = 0;
  int64_t lastTokenPos_ = -1;
  size_t tokenSpan_ = 0;
  bool fresh_ = true;
  CPDFReference currentObject_;
  std::string token_;
};
