// Tolerant mode: the fonts of the forms a page draws. Forms are played
// inline, and their text names fonts of their own resources; the host's font
// table is declared before the first page plays, so these fonts are found
// and registered beforehand, with the page's. Only what that needs is read of
// each XObject: its /Subtype and a form's /Resources (no stream data).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "document/CPDFDictionary.h"

class CPDFDocumentStore;
class CPDFPageResources;

class CPDFFormFontScan final : public CPDFDictionary {
 public:
  CPDFFormFontScan();
  ~CPDFFormFontScan();

  // Registers the referenced fonts of every form the resources name, and of
  // the forms those name in turn. Each XObject is read once per document
  // (seen is the document's), so forms that name each other end.
  static bool RegisterFonts(CPDFDocumentStore& store, CPDFPageResources& resources, std::unordered_set<uint64_t>& seen,
                            CPDFObject& owner);

  // An XObject dictionary: its /Subtype and /Resources.
  bool Parse(CPDFParser& parser) override;

 private:
  bool isForm_ = false;
  std::unique_ptr<CPDFPageResources> resources_;
};
