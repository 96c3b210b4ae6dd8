// A stream's /Filter value: the decoders to apply, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/CPDFObject.h"

class CPDFParser;

enum PDFFilterCode : int32_t {
  PDFFilterNone = 0,  // an index beyond the list
  PDFFilterFlate = 1,
  PDFFilterASCII85 = 2,
  PDFFilterLZW = 3,
  PDFFilterDCT = 4,  // passed on still encoded
  PDFFilterCCITTFax = 5,
  PDFFilterRunLength = 6,
};

class CPDFFilterList : public CPDFObject {
 public:
  // Reads the value after /Filter: one name or an array of names, written
  // directly. Full filter names only; anything else fails with 8.
  bool Parse(CPDFParser& parser);

  size_t Count() const { return codes_.size(); }
  bool Empty() const { return codes_.empty(); }
  PDFFilterCode CodeAt(size_t index) const { return index < codes_.size() ? codes_[index] : PDFFilterNone; }
  bool Contains(PDFFilterCode code) const;
  void Append(PDFFilterCode code) { codes_.push_back(code); }

  // The code of a filter name, or PDFFilterNone.
  static PDFFilterCode CodeOf(std::string_view name);

 private:
  bool Add(std::string_view name);
  std::vector<PDFFilterCode> codes_;
};
