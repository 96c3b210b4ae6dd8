// The document's font list: every font the delivered pages use, once. A
// font's position in the list is its identity towards the host (the index of
// its record in the declared font table).
//
// Resource names are document-wide: an entry finds a listed font by the
// reference it was loaded from or by its resource name. Both are indexed, so
// gathering thousands of fonts takes linear time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/CPDFFont.h"
#include "resources/CPDFPageResource.h"
#include "resources/CPDFResourceList.h"

class CPDFParser;

class CPDFFontList final : public CPDFResourceList<CPDFFont> {
 public:
  // Registers one font entry of a page: an entry holding its own font gives
  // it to the list (or, when a font of that resource name is listed, drops
  // it in favour of that one); an entry naming a reference is looked up or
  // loaded. Either way the entry ends up with the font's index and no font.
  bool Register(CPDFFontResource& entry, CPDFParser& parser);

  // The first listed font loaded from the entry's reference or listed under
  // its name; otherwise a new font is loaded from the reference and appended.
  // Writes the index into the entry. A font that fails to load stays in the
  // list and its status becomes the list's.
  bool FindOrLoad(CPDFFontResource& entry, CPDFParser& parser);
  // After the host's table is declared (a form's fonts, in the tolerant
  // mode): the entry takes the index of the listed font that Register would
  // have given it, or -1 when there is none; nothing is loaded or appended.
  void Locate(CPDFFontResource& entry) const;
  // The index of the first listed font whose resource name equals the given
  // font's; false when there is none (or the font has no name).
  bool FindByName(const CPDFFont* font, int32_t& index) const;
  // Takes the font into the list; writes its index.
  bool Append(std::shared_ptr<CPDFFont> font, int32_t& index);

  // Fills the host's record of the font at index, its index at +8 included.
  // No font there: status 8; a font that cannot describe itself: its status.
  bool DescribeFont(int64_t index, PDFFontInfo* info);
  // The font table the host is given: one record per listed font, in list
  // order; the first font that cannot describe itself stops it.
  bool DescribeFonts(std::vector<PDFFontInfo>& records);

 private:
  // The first listed font loaded from the reference or listed under the
  // name, or -1.
  int64_t Find(const CPDFReference& reference, const std::string& name) const;

  std::unordered_map<std::string, int32_t> byName_;
};
