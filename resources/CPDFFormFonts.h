// Tolerant mode: the fonts of the forms a page draws. The host's font table
// is declared before the first page, so a font that only a form's own
// /Resources name joins the document font list with the page's fonts, in
// the same way, when the fonts are gathered. Forms are found through the
// page's XObjects and, in turn, through the forms' own.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "document/CPDFObject.h"

class CPDFDocumentStore;
class CPDFPageResources;
class CPDFParser;
class CPDFReference;

class CPDFFormFonts final : public CPDFObject {
 public:
  CPDFFormFonts();
  ~CPDFFormFonts();

  // Registers the fonts of every form reachable from the resources, each
  // form once per document. Does nothing when the store's parser reads
  // strictly (strict reading plays no form).
  bool Register(CPDFDocumentStore& store, CPDFPageResources& resources);

 private:
  using Pending = std::vector<std::unique_ptr<CPDFPageResources>>;
  // Registers the fonts of the forms among the resources' XObjects not seen
  // yet; their own resources join pending.
  bool RegisterForms(CPDFDocumentStore& store, CPDFPageResources& resources, Pending& pending);
  // Reads an XObject's /Subtype and /Resources; resources stays null for an
  // XObject that is not a form or has none.
  bool ReadForm(CPDFParser& parser, const CPDFReference& reference, std::unique_ptr<CPDFPageResources>& resources);

  std::unordered_set<uint64_t> seen_;                    // forms, by reference
  std::unordered_set<const CPDFPageResources*> walked_;  // the pages' dictionaries
};
