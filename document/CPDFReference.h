// An indirect object reference: object number and generation. Object number 0
// names no object.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/CPDFObject.h"

class CPDFParser;

// A reference without a status, for the long lists a file can write (a page
// tree node's /Kids): 8 bytes each.
struct PDFObjectId {
  uint32_t number;
  uint32_t generation;
};

class CPDFReference : public CPDFObject {
 public:
  CPDFReference() = default;
  CPDFReference(uint32_t number, uint32_t generation) : number_(number), generation_(generation) {}
  explicit CPDFReference(PDFObjectId id) : number_(id.number), generation_(id.generation) {}
  // Copying takes the object number and generation, never the status.
  CPDFReference(const CPDFReference& other) : CPDFObject(), number_(other.number_), generation_(other.generation_) {}
  CPDFReference& operator=(const CPDFReference& other) {
    number_ = other.number_;
    generation_ = other.generation_;
    return *this;
  }

  uint32_t Number() const { return number_; }
  uint32_t Generation() const { return generation_; }
  bool IsNull() const { return number_ == 0; }

  // Reads "number generation R" from the parser.
  bool ReadReference(CPDFParser& parser);
  // Builds the reference from three token texts.
  bool SetFromText(const char* number, const char* generation, const char* keyword);

  bool Equals(const CPDFReference& other) const { return number_ == other.number_ && generation_ == other.generation_; }
  bool NotEquals(const CPDFReference& other) const { return !Equals(other); }
  bool operator==(const CPDFReference& other) const { return Equals(other); }

  void Clear() {
    SetStatus(PDFStatusOK);
    number_ = 0;
    generation_ = 0;
  }

 private:
  uint32_t number_ = 0;
  uint32_t generation_ = 0;
};
