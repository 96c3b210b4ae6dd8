// The document catalog: its /Pages entry leads to the root of the page tree,
// which the catalog holds for the document's lifetime.
#pragma once

#include "document/CPDFDictionary.h"
#include "document/CPDFPageTreeNode.h"

class CPDFCatalog final : public CPDFDictionary {
 public:
  // The body after "<<": /Type must be /Catalog, /Pages is required and its
  // node is read (without its kids).
  bool Parse(CPDFParser& parser) override;

  CPDFPageTreeNode& Root() { return root_; }
  const CPDFPageTreeNode& Root() const { return root_; }

 private:
  CPDFPageTreeNode root_;
};
