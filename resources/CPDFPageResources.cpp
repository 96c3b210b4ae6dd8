/*
 * Reads a /Resources dictionary into one vector of named entries per category and then answers
 * lookups by name. Parse sends /ProcSet to its own reader and the category keys through
 * ParseCategory to ReadEntries, which follows a reference if the category is one and then reads
 * the tolerant form, a list of references, or one value written in place. ReadDirectEntry loads a
 * value written in place at once; a reference is only stored in its entry. The readers share the
 * parser's position, so each has to leave it just past its own value for the next key to be found.
 * FindIn works on the finished vectors, through an index of names per category.
 */
#include "resources/CPDFPageResources.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/CPDFUnreadValue.h"
#include "resources/CPDFColorSpace.h"
#include "resources/CPDFExtGState.h"
#include "resources/CPDFFont.h"
#include "resources/CPDFPattern.h"
#include "resources/CPDFProperty.h"
#include "resources/CPDFShading.h"
#include "resources/CPDFXObject.h"

bool CPDFPageResources::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    // Category repeats the order of the keys from kFont on, so the subtraction gives the category:
    // kPattern is 5 and kFont 1, and 4 is Category::Pattern. A key added to one enum has to be
    // added at the same place in the other.
    const bool ok = key == kProcSet ? ParseProcSet(parser) : ParseCategory(parser, static_cast<Category>(key - kFont));
    if (!ok) return false;
  }
  // A negative key ends the loop both at the end of the dictionary and on an error; only the
  // scanner can tell which it was.
  return !scan.Failed();
}

bool CPDFPageResources::ParseProcSet(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (rest.empty() || rest[0] != '[') {
    // A value that does not open with "[" has to be a reference. A false answer can also mean that
    // the parser failed while looking ahead, so Ok() decides whose error is reported.
    if (!parser.IsReferenceAhead())
      return parser.Ok() ? Fail(PDFStatusSyntax, "resource-not-array-or-reference") : FailFrom(parser);
  }
  CPDFStringArray names;
  if (!names.ReadTokenArray(parser, "[", "]")) return FailFrom(names);
  for (size_t i = 0; i < names.Count(); ++i) {
    // Names outside the five are ignored. The flags are only ever set, so a repeated name changes
    // nothing.
    const std::string_view name = names.ItemString(i);
    if (name == "/PDF")
      procSetPDF = true;
    else if (name == "/Text")
      procSetText = true;
    else if (name == "/ImageB")
      procSetImageB = true;
    else if (name == "/ImageC")
      procSetImageC = true;
    else if (name == "/ImageI")
      procSetImageI = true;
  }
  return true;
}

// Picks the vector for the category. The category is passed on as well, because the reading rules
// for values written in place depend on it and not just on the entry type.
bool CPDFPageResources::ParseCategory(CPDFParser& parser, Category category) {
  switch (category) {
    case Category::Font:
      return ReadEntries(parser, fonts_, category);
    case Category::ExtGState:
      return ReadEntries(parser, extGStates_, category);
    case Category::XObject:
      return ReadEntries(parser, xObjects_, category);
    case Category::ColorSpace:
      return ReadEntries(parser, colorSpaces_, category);
    case Category::Pattern:
      return ReadEntries(parser, patterns_, category);
    case Category::Properties:
      return ReadEntries(parser, properties_, category);
    case Category::Shading:
      return ReadEntries(parser, shadings_, category);
  }
  // Reached only by a value outside the enum, which the cast from int in Parse would allow if the
  // key table and Category drifted apart.
  return Fail(PDFStatusInternal, "resource-category-unknown");
}

template <class Entry>
bool CPDFPageResources::ReadEntries(CPDFParser& parser, std::vector<Entry>& entries, Category category) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // Stays in scope to the end of the function, so it also covers the followed object and the
  // values loaded from it.
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFParserState afterValue;
  // With nothing left to peek at, the reference path is taken as well, and ReadReference has to
  // succeed there.
  const bool followed = rest.empty() || rest[0] != '<';
  if (followed) {
    CPDFReference reference;
    if (!reference.ReadReference(parser)) return Fail(PDFStatusSyntax, "resource-reference");
    // Saved after the reference has been read and before the jump to its object, so that the
    // restore at the end resumes with the token behind the reference.
    if (!parser.Save(afterValue)) return FailFrom(parser);
    if (!parser.SeekToObject(reference)) return FailFrom(parser);
  }
  // Taken before "<<" because the strict path reads past it to look at the first value, then
  // starts again from here: both forms below expect to read "<<" themselves.
  CPDFParserState atOpening;
  if (!parser.Save(atOpening)) return FailFrom(parser);
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "<<") != 0) return Fail(PDFStatusSyntax, "resources-not-dictionary");
  if (parser.Tolerant()) {
    if (!ReadTolerantEntries(parser, entries, category)) return false;
  } else if (!parser.PeekToken(rest)) {
    return FailFrom(parser);
  } else if (rest.substr(0, 2) == ">>") {
    // An empty category.
    if (parser.NextToken() == nullptr) return FailFrom(parser);
  } else {
    // The form of the whole category follows from its first value.
    if (parser.NextToken() == nullptr) return FailFrom(parser);
    const bool referenceForm = parser.IsReferenceAhead();
    if (!referenceForm && !parser.Ok()) return FailFrom(parser);
    if (!parser.Restore(atOpening)) return FailFrom(parser);
    if (referenceForm) {
      CPDFStringArray list;
      if (!list.ReadTokenArray(parser, "<<", ">>")) return FailFrom(list);
      // Each entry is four tokens: a name, two numbers and "R". "/F1 5 0 R /F2 8 0 R" gives 8
      // tokens and so 2 entries, the second taking items 4 to 7. One value in another form among
      // the references usually breaks the multiple of four, or else fails in SetFromText.
      if (list.Count() % 4 != 0) return Fail(PDFStatusSyntax, "resource-entries-not-quadruples");
      entries.resize(list.Count() / 4);
      for (size_t i = 0; i < entries.size(); ++i) {
        CPDFReference reference;
        if (!reference.SetFromText(list.Item(4 * i + 1), list.Item(4 * i + 2), list.Item(4 * i + 3))) {
          return Fail(PDFStatusSyntax, "resource-reference");
        }
        entries[i].SetName(list.ItemString(4 * i));
        entries[i].SetReference(reference);
      }
    } else {
      // A value written in place: one entry. Further entries are not read as
      // entries; the resource dictionary's own loop passes over them.
      if (parser.NextToken() == nullptr) return FailFrom(parser);
      const char* name = parser.NextToken();
      if (name == nullptr) return FailFrom(parser);
      entries.resize(1);
      entries[0].SetName(name);
      if (!parser.PeekToken(rest)) return FailFrom(parser);
      // Noted before the value is read, since it settles later whose ">>" came last. In "/F1 <<
      // ... >> >>" the first ">>" closes the value, so one more token is taken for the category.
      const bool ownDictionary = rest.substr(0, 2) == "<<";
      const bool ownArray = category == Category::ColorSpace && rest.substr(0, 1) == "[";
      if (!ReadDirectEntry(parser, entries[0], category)) return false;
      // A colour space array leaves its "]" unread. Taken here, the token read
      // next is the category's ">>"; left, it would be taken in its place, the
      // category's ">>" would end /Resources, and the keys of the page after
      // /Resources (its /Contents) would be lost.
      if (ownArray) {
        // Looked at before it is taken, so that a token other than "]" stays unread for the step
        // below.
        if (!parser.PeekToken(rest)) return FailFrom(parser);
        if (rest.substr(0, 1) == "]" && parser.NextToken() == nullptr) return FailFrom(parser);
      }
      // A value flattened into the category (a font's keys written straight
      // after its name) runs to the category's own ">>"; the token after it
      // belongs to the enclosing dictionary and is left for it, so that keys
      // written after /Resources (the page's /Contents) are still read. A
      // colour space is no dictionary: a ">>" it ends with closes its own
      // parameters (/CalGray << ... >>), and the category's follows.
      const bool categoryClosed = category != Category::ColorSpace && !ownDictionary && parser.Token() == ">>";
      if (!categoryClosed && parser.NextToken() == nullptr) return FailFrom(parser);
    }
  }
  // Only a followed category needs this; one written in place already ends where the enclosing
  // dictionary goes on.
  if (followed && !parser.Restore(afterValue)) return FailFrom(parser);
  return true;
}

template <class Entry>
bool CPDFPageResources::ReadTolerantEntries(CPDFParser& parser, std::vector<Entry>& entries, Category category) {
  // An entry is appended only after its value has been read, so a failure keeps the earlier
  // entries but not the one that failed.
  for (;;) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (std::strcmp(token, ">>") == 0) return true;
    if (token[0] != '/') return Fail(PDFStatusSyntax, "resource-entry-not-name");
    Entry entry;
    entry.SetName(token);
    const bool isReference = parser.IsReferenceAhead();
    if (!isReference && !parser.Ok()) return FailFrom(parser);
    if (isReference) {
      CPDFReference reference;
      if (!reference.ReadReference(parser)) return Fail(PDFStatusSyntax, "resource-reference");
      entry.SetReference(reference);
    } else {
      std::string_view rest;
      if (!parser.PeekToken(rest)) return FailFrom(parser);
      CPDFParserState atValue;
      if (!parser.Save(atValue)) return FailFrom(parser);
      if (!ReadDirectEntry(parser, entry, category)) return false;
      // A colour space family reads the operands it knows, not the array's
      // "]": the next entry's name comes after the whole array.
      if (!rest.empty() && rest[0] == '[') {
        // Goes back to the start of the value and takes its "[", so the array is passed over from
        // its opening, however many operands the family has read.
        if (!parser.Restore(atValue) || parser.NextToken() == nullptr) return FailFrom(parser);
        if (!CPDFUnreadValue::PassOverNested(parser, *this, true, 1)) return false;
      }
    }
    entries.push_back(std::move(entry));
  }
}

template <class Entry>
bool CPDFPageResources::ReadDirectEntry(CPDFParser& parser, Entry& entry, Category category) {
  const bool dictionaryKind =
      category == Category::Shading || category == Category::Properties || category == Category::Pattern;
  // Tolerant: fonts and graphics states written in place are dictionaries;
  // a colour space is a name or an array.
  LoadKind kind = dictionaryKind ? LoadKind::Dictionary : LoadKind::NotDictionary;
  // For example, a font written in place is loaded as NotDictionary in strict reading and as
  // Dictionary in tolerant reading. Colour spaces are NotDictionary in both.
  if (parser.Tolerant() && category != Category::ColorSpace) kind = LoadKind::Dictionary;
  if constexpr (std::is_same_v<Entry, CPDFColorSpaceResource>) {
    auto space = std::make_shared<CPDFColorSpace>(entry.Name());
    // The entry receives the object only after a successful load; on failure the local pointer
    // destroys it and the entry stays without one.
    if (!space->Load(parser, kind, false)) return FailFrom(*space);
    entry.SetObject(std::move(space));
  } else if constexpr (std::is_same_v<Entry, CPDFFontResource>) {
    auto font = std::make_shared<CPDFFont>(entry.Name().c_str());
    // The font's state is checked once before loading, so that an error from its construction is
    // reported as such.
    if (!font->Ok()) return FailFrom(*font);
    if (!font->Load(parser, kind, false)) return FailFrom(*font);
    entry.SetObject(std::move(font));
  } else if constexpr (std::is_same_v<Entry, CPDFExtGStateResource> || std::is_same_v<Entry, CPDFShadingResource> ||
                       std::is_same_v<Entry, CPDFPropertyResource> || std::is_same_v<Entry, CPDFPatternResource> ||
                       std::is_same_v<Entry, CPDFXObjectResource>) {
    auto object = std::make_shared<typename Entry::ObjectType>(entry.Name());
    if (!object->Load(parser, kind, false)) return FailFrom(*object);
    entry.SetObject(std::move(object));
  } else {
    // Kinds without their own class yet keep only the entry's name; the value
    // is read with the same rules so that a misplaced dictionary still fails.
    CPDFUnreadValue value;
    if (!value.Load(parser, kind, false)) return FailFrom(value);
  }
  return true;
}

size_t CPDFPageResources::EntryCount() const {
  return fonts_.size() + colorSpaces_.size() + extGStates_.size() + xObjects_.size() + patterns_.size() +
         properties_.size() + shadings_.size();
}

template <class Entry>
bool CPDFPageResources::FindIn(std::vector<Entry>& entries, NameIndex& names, std::string_view name,
                               typename Entry::ObjectType*& object, int32_t& index) {
  // Cleared first, so every failing return leaves a null object and index 0.
  object = nullptr;
  index = 0;
  if (name.data() == nullptr) return Fail(PDFStatusInternal, "null-argument");
  // A changed entry count is the only sign that the index is out of date, so names and order must
  // stay as they are once a lookup has run. try_emplace keeps the first position of a repeated
  // name: with "/F1" at 0 and 2, the index holds 0.
  if (names.entries != entries.size()) {
    names.first.clear();
    for (size_t i = 0; i < entries.size(); ++i) names.first.try_emplace(entries[i].Name(), i);
    names.entries = entries.size();
    names.lastLength = 0;
  }
  // The lengths are compared before the bytes, so memcmp stays within the remembered part of
  // lastName, which has no terminator.
  if (names.lastLength == 0 || name.size() != names.lastLength ||
      std::memcmp(name.data(), names.lastName, name.size()) != 0) {
    const auto found = names.first.find(name);
    if (found == names.first.end()) return Fail(PDFStatusSyntax, "resource-name-unknown");
    names.lastEntry = found->second;
    // A name of 17 bytes or more is not remembered: length 0 sends the next lookup to the map
    // again. lastEntry is set either way, because the entry is fetched through it below.
    names.lastLength = name.size() <= NameIndex::kLastNameBytes ? name.size() : 0;
    std::memcpy(names.lastName, name.data(), names.lastLength);
  }
  Entry& entry = entries[names.lastEntry];
  object = entry.Object();
  // The index is filled in only for an entry without an object, so callers have to test the object
  // first; 0 beside an object says nothing.
  if (object == nullptr) index = entry.Index();
  return true;
}

bool CPDFPageResources::FindFont(std::string_view name, CPDFFont*& object, int32_t& index) {
  // The vector and the names_ slot must belong to the same category, since the index holds
  // positions in that one vector. The finders below follow the same pattern.
  return FindIn(fonts_, names_[static_cast<size_t>(Category::Font)], name, object, index);
}
bool CPDFPageResources::FindColorSpace(std::string_view name, CPDFColorSpace*& object, int32_t& index) {
  return FindIn(colorSpaces_, names_[static_cast<size_t>(Category::ColorSpace)], name, object, index);
}
bool CPDFPageResources::FindExtGState(std::string_view name, CPDFExtGState*& object, int32_t& index) {
  return FindIn(extGStates_, names_[static_cast<size_t>(Category::ExtGState)], name, object, index);
}
bool CPDFPageResources::FindXObject(std::string_view name, CPDFXObject*& object, int32_t& index) {
  return FindIn(xObjects_, names_[static_cast<size_t>(Category::XObject)], name, object, index);
}
bool CPDFPageResources::FindShading(std::string_view name, CPDFShading*& object, int32_t& index) {
  return FindIn(shadings_, names_[static_cast<size_t>(Category::Shading)], name, object, index);
}
bool CPDFPageResources::FindPattern(std::string_view name, CPDFPattern*& object, int32_t& index) {
  return FindIn(patterns_, names_[static_cast<size_t>(Category::Pattern)], name, object, index);
}
