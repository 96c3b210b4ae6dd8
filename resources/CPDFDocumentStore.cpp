/*
 * Turns page resource entries into indexes into lists shared by the whole document. Each
 * registration goes through the one parser set by SetParser, which therefore has to come first.
 * The list finds or loads the object, and the entry then carries its index; a failure in a list is
 * passed on as this object's own.
 */
#include "resources/CPDFDocumentStore.h"

#include "document/CPDFParser.h"
#include "resources/CPDFPageResources.h"

bool CPDFDocumentStore::SetParser(CPDFParser* parser) {
  if (parser == nullptr) return Fail(PDFStatusInternal, "null-argument");
  parser_ = parser;
  return true;
}

bool CPDFDocumentStore::RegisterFont(CPDFFontResource& entry) {
  if (parser_ == nullptr) return Fail(PDFStatusInternal, "store-no-parser");
  if (!fonts_.Register(entry, *parser_)) return FailFrom(fonts_);
  return true;
}

bool CPDFDocumentStore::RegisterFonts(CPDFPageResources& resources) {
  // A dictionary shared by several pages gives each entry the same index
  // every time, so it is registered once.
  if (resources.FontsRegistered()) return true;
  for (size_t i = 0; i < resources.FontCount(); ++i) {
    if (!RegisterFont(*resources.Font(i))) return false;
  }
  // Set only after the last entry succeeded, so a dictionary that failed halfway is gone through
  // again on the next call.
  resources.SetFontsRegistered();
  return true;
}

template <class List, class Entry>
bool CPDFDocumentStore::RegisterIn(List& list, Entry& entry, LoadKind kind) {
  if (parser_ == nullptr) return Fail(PDFStatusInternal, "store-no-parser");
  if (entry.HasObject()) return true;
  int32_t index = 0;
  if (!list.FindOrLoad(*parser_, kind, entry.Reference(), index)) return FailFrom(list);
  entry.SetIndex(index);
  return true;
}

// Does not go through RegisterIn, because this list takes the entry itself and writes the index
// into it.
bool CPDFDocumentStore::RegisterColorSpace(CPDFColorSpaceResource& entry) {
  if (parser_ == nullptr) return Fail(PDFStatusInternal, "store-no-parser");
  if (entry.HasObject()) return true;
  if (!colorSpaces_.FindOrLoad(&entry, *parser_)) return FailFrom(colorSpaces_);
  return true;
}

bool CPDFDocumentStore::RegisterShading(CPDFShadingResource& entry) {
  return RegisterIn(shadings_, entry, LoadKind::Dictionary);
}

bool CPDFDocumentStore::RegisterExtGState(CPDFExtGStateResource& entry) {
  return RegisterIn(extGStates_, entry, LoadKind::Dictionary);
}

bool CPDFDocumentStore::RegisterProperty(CPDFPropertyResource& entry) {
  return RegisterIn(properties_, entry, LoadKind::Dictionary);
}

bool CPDFDocumentStore::RegisterPattern(CPDFPatternResource& entry) {
  return RegisterIn(patterns_, entry, LoadKind::Dictionary);
}
