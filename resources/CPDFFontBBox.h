// A font's /FontBBox: four whole numbers, lower-left then upper-right.
#pragma once

#include <cstdint>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFFontBBox : public CPDFObject {
 public:
  // Reads an array of exactly four numbers (inline or by reference); a box
  // without width or height is refused.
  bool Parse(CPDFParser& parser);

  int32_t Left() const { return llx_; }
  int32_t Bottom() const { return lly_; }
  int32_t Right() const { return urx_; }
  int32_t Top() const { return ury_; }

 private:
  int32_t llx_ = 0;
  int32_t lly_ = 0;
  int32_t urx_ = 0;
  int32_t ury_ = 0;
};
