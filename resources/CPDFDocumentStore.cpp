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
  for (size_t i = 0; i < resources.FontCount(); ++i) {
    if (!RegisterFont(*resources.Font(i))) return false;
  }
  return true;
}

bool CPDFDocumentStore::RegisterColorSpace(CPDFColorSpaceResource& entry) {
  if (parser_ == nullptr) return Fail(PDFStatusInternal, "store-no-parser");
  if (entry.HasObject()) return true;
  int32_t index = 0;
  if (!colorSpaces_.FindOrLoad(*parser_, LoadKind::NotDictionary, entry.Reference(), index)) {
    return FailFrom(colorSpaces_);
  }
  entry.SetIndex(index);
  return true;
}
