// A page's /Resources dictionary read into named entries, one array per
// category, in the order of the dictionary. Entries that name an indirect
// object are loaded into the document store when the page is delivered;
// entries written in place hold their own object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/CPDFDictionary.h"
#include "document/CPDFDictionaryScanner.h"
#include "resources/CPDFPageResource.h"

class CPDFPageResources final : public CPDFDictionary {
 public:
  // The keys of a resource dictionary, a pattern's too: /ProcSet, then one
  // per category, in the order of Category.
  enum Key { kProcSet, kFont, kExtGState, kXObject, kColorSpace, kPattern, kProperties, kShading };
  static constexpr CPDFDictionaryKey kKeys[] = {
      {"/ProcSet", kProcSet},       {"/Font", kFont},       {"/ExtGState", kExtGState},   {"/XObject", kXObject},
      {"/ColorSpace", kColorSpace}, {"/Pattern", kPattern}, {"/Properties", kProperties}, {"/Shading", kShading},
  };

  // The body after "<<", through the closing ">>".
  bool Parse(CPDFParser& parser) override;

  // Lookup by name ("/F1"): true when found, with the entry's object (null
  // when it has none) and its index. Not found: false with status 8; a null
  // name: false with status 19. The first entry with that exact name wins.
  // A view with null data counts as a null name.
  bool FindFont(std::string_view name, CPDFFont*& object, int32_t& index);
  bool FindColorSpace(std::string_view name, CPDFColorSpace*& object, int32_t& index);
  bool FindExtGState(std::string_view name, CPDFExtGState*& object, int32_t& index);
  bool FindXObject(std::string_view name, CPDFXObject*& object, int32_t& index);
  bool FindShading(std::string_view name, CPDFShading*& object, int32_t& index);
  bool FindPattern(std::string_view name, CPDFPattern*& object, int32_t& index);
  bool FindFont(const char* name, CPDFFont*& object, int32_t& index) { return FindFont(View(name), object, index); }
  bool FindColorSpace(const char* name, CPDFColorSpace*& object, int32_t& index) {
    return FindColorSpace(View(name), object, index);
  }

  // Count and entry by index (null past the count) per category.
  size_t FontCount() const { return fonts_.size(); }
  CPDFFontResource* Font(size_t i) { return At(fonts_, i); }
  size_t ColorSpaceCount() const { return colorSpaces_.size(); }
  CPDFColorSpaceResource* ColorSpace(size_t i) { return At(colorSpaces_, i); }
  size_t ExtGStateCount() const { return extGStates_.size(); }
  CPDFExtGStateResource* ExtGState(size_t i) { return At(extGStates_, i); }
  size_t XObjectCount() const { return xObjects_.size(); }
  CPDFXObjectResource* XObject(size_t i) { return At(xObjects_, i); }
  size_t PatternCount() const { return patterns_.size(); }
  CPDFPatternResource* Pattern(size_t i) { return At(patterns_, i); }
  size_t PropertyCount() const { return properties_.size(); }
  CPDFPropertyResource* Property(size_t i) { return At(properties_, i); }
  size_t ShadingCount() const { return shadings_.size(); }
  CPDFShadingResource* Shading(size_t i) { return At(shadings_, i); }
  // Entries of all categories together.
  size_t EntryCount() const;

  // One dictionary serves every page that shares it: its fonts are registered
  // and its document-store kinds loaded once, by the first page that needs
  // them; later pages find the indices already written into the entries.
  bool FontsRegistered() const { return fontsRegistered_; }
  void SetFontsRegistered() { fontsRegistered_ = true; }
  bool StoreKindsLoaded() const { return storeKindsLoaded_; }
  void SetStoreKindsLoaded() { storeKindsLoaded_ = true; }

  // /ProcSet names; informational only.
  bool procSetPDF = false;
  bool procSetText = false;
  bool procSetImageB = false;
  bool procSetImageC = false;
  bool procSetImageI = false;

 private:
  enum class Category { Font, ExtGState, XObject, ColorSpace, Pattern, Properties, Shading };

  template <class Entry>
  static Entry* At(std::vector<Entry>& entries, size_t i) {
    return i < entries.size() ? &entries[i] : nullptr;
  }
  // The first entry of each name in one category. Operators name a resource
  // each time they run and a page may hold many thousand, so a lookup must
  // not walk the entries; the index is built at the first lookup after the
  // entries were read.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  struct NameIndex {
    size_t entries = 0;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> first;
    // The entry found last, with its name when that is short (as names are):
    // a page names the same font or colour space again and again.
    static constexpr size_t kLastNameBytes = 16;
    char lastName[kLastNameBytes] = {};
    size_t lastLength = 0;  // 0: none remembered
    size_t lastEntry = 0;
  };
  static std::string_view View(const char* name) { return name == nullptr ? std::string_view() : name; }
  template <class Entry>
  bool FindIn(std::vector<Entry>& entries, NameIndex& names, std::string_view name, typename Entry::ObjectType*& object,
              int32_t& index);

  bool ParseProcSet(CPDFParser& parser);
  bool ParseCategory(CPDFParser& parser, Category category);
  template <class Entry>
  bool ReadEntries(CPDFParser& parser, std::vector<Entry>& entries, Category category);
  template <class Entry>
  bool ReadDirectEntry(CPDFParser& parser, Entry& entry, Category category);
  // The tolerant form of a category after its "<<": each entry a reference or
  // a value written in place, in any mix.
  template <class Entry>
  bool ReadTolerantEntries(CPDFParser& parser, std::vector<Entry>& entries, Category category);

  std::vector<CPDFFontResource> fonts_;
  std::vector<CPDFColorSpaceResource> colorSpaces_;
  std::vector<CPDFExtGStateResource> extGStates_;
  std::vector<CPDFXObjectResource> xObjects_;
  std::vector<CPDFPatternResource> patterns_;
  std::vector<CPDFPropertyResource> properties_;
  std::vector<CPDFShadingResource> shadings_;
  NameIndex names_[7];  // by Category
  bool fontsRegistered_ = false;
  bool storeKindsLoaded_ = false;
};
