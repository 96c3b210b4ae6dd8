/*
 * Reads a tiling pattern's resource dictionary in two stages: first the names and references of
 * each category, then the objects behind them. Strict reading walks the keys itself and fills
 * three entry vectors; tolerant reading lets a temporary page resource reader do so and copies its
 * results. Both paths end in LoadEntries, which fills the pattern's own lists. A failure in a
 * helper object is handed over to this object, so the caller has one place to look.
 */
#include "resources/CPDFTilingResources.h"

#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "resources/CPDFPageResources.h"

namespace {
using enum CPDFPageResources::Key;
}

bool CPDFTilingResources::Parse(CPDFParser& parser) {
  if (parser.Tolerant()) return ParseTolerant(parser);
  CPDFDictionaryScanner scan(parser, *this, CPDFPageResources::kKeys);
  // A negative key ends the loop both at the closing ">>" and on an error; the Failed test after
  // the loop tells them apart.
  for (int key; (key = scan.Next()) >= 0;) {
    bool ok = true;
    switch (key) {
      case kProcSet:
        ok = ReadProcSet(parser);
        break;
      case kExtGState:
        ok = ReadEntries(parser, extGStates_);
        break;
      case kXObject:
        ok = ReadEntries(parser, xObjects_);
        break;
      case kColorSpace:
        ok = ReadEntries(parser, colorSpaces_);
        break;
      case kShading:
        // Older files do not know the key: it is passed over like any other.
        if (!parser.VersionAtLeast(1, 3)) break;
        [[fallthrough]];
      default: {
        // Read whole (through a reference where one is given) and dropped.
        CPDFStringArray dropped;
        if (!dropped.ReadTokenArray(parser, "<<", ">>")) ok = FailFrom(dropped);
        break;
      }
    }
    if (!ok) return false;
  }
  if (scan.Failed()) return false;
  // Loading waits until every category has been read, so a malformed later category fails before
  // any object is loaded.
  return LoadEntries(parser);
}

bool CPDFTilingResources::ParseTolerant(CPDFParser& parser) {
  // The page resources' reader: entries in place and by reference in any
  // mix, and the categories read over passed over whole.
  CPDFPageResources all;
  if (!all.Parse(parser)) return FailFrom(all);
  procSetPDF = all.procSetPDF;
  procSetText = all.procSetText;
  procSetImageB = all.procSetImageB;
  procSetImageC = all.procSetImageC;
  procSetImageI = all.procSetImageI;
  // The entries are copied because the temporary reader is destroyed on return.
  for (size_t i = 0; i < all.ExtGStateCount(); ++i) extGStates_.push_back(*all.ExtGState(i));
  for (size_t i = 0; i < all.XObjectCount(); ++i) xObjects_.push_back(*all.XObject(i));
  for (size_t i = 0; i < all.ColorSpaceCount(); ++i) colorSpaces_.push_back(*all.ColorSpace(i));
  return LoadEntries(parser);
}

bool CPDFTilingResources::ReadProcSet(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // An array in place starts with "[", while a reference starts with a number and needs the
  // lookahead. The lookahead can itself fail, so the parser's own error takes precedence over the
  // syntax error.
  if ((rest.empty() || rest[0] != '[') && !parser.IsReferenceAhead()) {
    return parser.Ok() ? Fail(PDFStatusSyntax, "pattern-procset") : FailFrom(parser);
  }
  CPDFStringArray names;
  if (!names.ReadTokenArray(parser, "[", "]")) return FailFrom(names);
  const std::pair<std::string_view, bool*> flags[] = {{"/PDF", &procSetPDF},
                                                      {"/Text", &procSetText},
                                                      {"/ImageB", &procSetImageB},
                                                      {"/ImageC", &procSetImageC},
                                                      {"/ImageI", &procSetImageI}};
  for (size_t i = 0; i < names.Count(); ++i) {
    for (const auto& [name, flag] : flags) {
      if (names.ItemString(i) == name) *flag = true;
    }
  }
  return true;
}

template <class Entry>
bool CPDFTilingResources::ReadEntries(CPDFParser& parser, std::vector<Entry>& entries) {
  // Names and references only: a value written in place breaks the groups of
  // four or reads as a malformed reference.
  CPDFStringArray list;
  if (!list.ReadTokenArray(parser, "<<", ">>")) return FailFrom(list);
  // Each entry is four tokens: the name and the three parts of its reference. "/A 12 0 R /B 15 0
  // R" gives 8 tokens and so 2 entries, the second with its name at item 4 and its reference at
  // items 5 to 7. An empty dictionary gives no entries and succeeds.
  if (list.Count() % 4 != 0) return Fail(PDFStatusSyntax, "pattern-resource-entries");
  entries.resize(list.Count() / 4);
  for (size_t i = 0; i < entries.size(); ++i) {
    CPDFReference reference;
    if (!reference.SetFromText(list.Item(4 * i + 1), list.Item(4 * i + 2), list.Item(4 * i + 3))) {
      return Fail(PDFStatusSyntax, "pattern-resource-reference");
    }
    entries[i].SetName(list.ItemString(4 * i));
    entries[i].SetReference(reference);
  }
  return true;
}

bool CPDFTilingResources::LoadEntries(CPDFParser& parser) {
  // An entry in place (tolerant) holds its object already.
  for (CPDFExtGStateResource& entry : extGStates_) {
    // FindOrLoad is skipped when the entry holds its object. The first failure ends the whole
    // load, and its reason is taken from the list that failed.
    if (!entry.HasObject() && !extGStateList_.FindOrLoad(entry, parser)) return FailFrom(extGStateList_);
  }
  for (CPDFXObjectResource& entry : xObjects_) {
    if (!entry.HasObject() && !xObjectList_.FindOrLoad(entry, parser)) return FailFrom(xObjectList_);
  }
  for (CPDFColorSpaceResource& entry : colorSpaces_) {
    if (!entry.HasObject() && !colorSpaceList_.FindOrLoad(&entry, parser)) return FailFrom(colorSpaceList_);
  }
  return true;
}
