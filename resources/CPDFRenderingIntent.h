// A rendering intent name turned into its number: 0 AbsoluteColorimetric,
// 1 RelativeColorimetric (the default), 2 Perceptual, 3 Saturation.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFRenderingIntent : public CPDFObject {
 public:
  // Reads one token; a name other than the four is status 8.
  bool Parse(CPDFParser& parser);
  int32_t Intent() const { return intent_; }

  // The number of an intent name, or -1.
  static int32_t FromName(std::string_view name);

 private:
  int32_t intent_ = 1;
};
