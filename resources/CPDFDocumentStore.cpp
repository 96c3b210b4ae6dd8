#include "resources/CPDFDocumentStore.h"

#include "document/CPDFParser.h"
#include "resources/CPDFPageResources.h"

bool CPDFDocumentStore::SetParser(CPDFParser* parser) {
  if (parser == nullptr) return Fail(PDFStatusInternal);
  parser_ = parser;
  return true;
}

bool CPDFDocumentStore::RegisterFont(CPDFFontResource& entry) {
  if (parser_ == nullptr) return Fail(PDFStatusInternal);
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
  if (parser_ == nullptr) return Fail(PDFStatusInternal);
  if (entry.HasObject()) return true;
  if (!colorSpaces_.FindOrLoad(&entry, *parser_)) return FailFrom(colorSpaces_);
  return true;
}
