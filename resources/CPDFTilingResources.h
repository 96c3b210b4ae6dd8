// The resources of a tiling pattern's cell. The graphics states, XObjects and
// colour spaces it names are loaded into the pattern's own lists, not shared
// with the pages; its fonts, patterns, property lists and shadings are only
// read over. Every entry must be an indirect reference (the tolerant mode
// also takes values written in place).
#pragma once

#include <vector>

#include "document/CPDFDictionary.h"
#include "resources/CPDFColorSpaceList.h"
#include "resources/CPDFExtGStateList.h"
#include "resources/CPDFPageResource.h"
#include "resources/CPDFXObjectList.h"

class CPDFTilingResources final : public CPDFDictionary {
 public:
  // The body after "<<", through the ">>" that closes it; the named objects
  // are loaded there.
  bool Parse(CPDFParser& parser) override;

  const std::vector<CPDFExtGStateResource>& ExtGStates() const { return extGStates_; }
  const std::vector<CPDFXObjectResource>& XObjects() const { return xObjects_; }
  const std::vector<CPDFColorSpaceResource>& ColorSpaces() const { return colorSpaces_; }
  const CPDFExtGStateList& ExtGStateList() const { return extGStateList_; }
  const CPDFXObjectList& XObjectList() const { return xObjectList_; }
  const CPDFColorSpaceList& ColorSpaceList() const { return colorSpaceList_; }

  // /ProcSet names; informational only.
  bool procSetPDF = false;
  bool procSetText = false;
  bool procSetImageB = false;
  bool procSetImageC = false;
  bool procSetImageI = false;

 private:
  bool ParseTolerant(CPDFParser& parser);
  bool ReadProcSet(CPDFParser& parser);
  template <class Entry>
  bool ReadEntries(CPDFParser& parser, std::vector<Entry>& entries);
  bool LoadEntries(CPDFParser& parser);

  std::vector<CPDFExtGStateResource> extGStates_;
  CPDFExtGStateList extGStateList_;
  std::vector<CPDFXObjectResource> xObjects_;
  CPDFXObjectList xObjectList_;
  std::vector<CPDFColorSpaceResource> colorSpaces_;
  CPDFColorSpaceList colorSpaceList_;
};
