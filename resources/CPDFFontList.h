// The document's font list: every font the delivered pages use, once. A
// font's position in the list is its identity towards the host (the index of
// its record in the declared font table).
//
// Fonts are indexed by reference and by resource name so that a document
// with thousands of fonts is gathered in linear time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/CPDFObject.h"
#include "resources/CPDFFont.h"

class CPDFParser;

class CPDFFontList : public CPDFObject {
 public:
  // The listed font loaded from `reference`, or else the first one listed
  // under `name`; otherwise a new font is loaded from the reference and
  // appended. Writes the font's index. A font that fails to load stays in
  // the list and its status becomes the list's.
  bool FindOrLoad(const char* name, const CPDFReference& reference, CPDFParser& parser, int32_t& index);
  // The index of the first listed font whose resource name equals the given
  // font's; false when there is none (or the font has no name).
  bool FindByName(const CPDFFont* font, int32_t& index) const;
  // Takes the font over and appends it; writes its index.
  bool Append(std::unique_ptr<CPDFFont> font, int32_t& index);

  // Fills the host's record of the font at index, its index at +8 included.
  // No font there: status 8; a font that cannot describe itself: its status.
  bool DescribeFont(int64_t index, PDFFontInfo* info);

  size_t Count() const { return fonts_.size(); }
  // The font at index, or null outside the list.
  CPDFFont* Item(int64_t index) const;

 private:
  // The object number goes in the low half: std::hash of a 64-bit key keeps
  // only the low 32 bits where size_t is 32 bits wide, and generations are
  // nearly always 0.
  static uint64_t ReferenceKey(const CPDFReference& reference) {
    return (uint64_t{reference.Generation()} << 32) | reference.Number();
  }
  int32_t Insert(std::unique_ptr<CPDFFont> font);

  std::vector<std::unique_ptr<CPDFFont>> fonts_;
  // First index per reference and per resource name.
  std::unordered_map<uint64_t, int32_t> byReference_;
  std::unordered_map<std::string, int32_t> byName_;
};
