// A box of four integers as written in the file (llx lly urx ury); numbers
// with a fractional part keep their integer part.
#pragma once

#include <cstdint>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFRectangle : public CPDFObject {
 public:
  CPDFRectangle() = default;
  CPDFRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top)
      : llx(left), lly(bottom), urx(right), ury(top) {}

  // Reads the box array (written in place or by reference). Four elements,
  // and neither width nor height may be 0.
  bool Parse(CPDFParser& parser);
  // A font's bounding box: the tolerant mode also takes an empty box, as
  // fonts of glyphs a unit wide write it (cairo's Type 3 fonts: fractions
  // that keep no integer part).
  bool ParseFontBox(CPDFParser& parser);

  int64_t Width() const { return int64_t{urx} - llx; }
  int64_t Height() const { return int64_t{ury} - lly; }

  int32_t llx = 0;
  int32_t lly = 0;
  int32_t urx = 0;
  int32_t ury = 0;

 private:
  bool ParseBox(CPDFParser& parser, bool emptyAllowed);
};
