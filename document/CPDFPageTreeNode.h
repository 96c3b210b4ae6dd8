// A node of the page tree: a /Pages node with its kids or a /Page leaf. While
// a node's kids are walked, its page record carries the attributes the kids
// inherit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/CPDFPage.h"
#include "document/CPDFParserState.h"
#include "document/CPDFReference.h"

class CPDFPageList;
class CPDFParser;

class CPDFPageTreeNode : public CPDFObject {
 public:
  // Reads the node at reference. The root is read without parent and page
  // list; every other node with both, and a leaf is offered to the list. With
  // recurse set, a /Pages node walks its kids depth first.
  // The tolerant mode also reads a node written in place (in /Pages or
  // /Kids): inPlace is where its "<<" is read, and reference is empty.
  bool WalkPageTree(const CPDFReference& reference, CPDFParser& parser, bool isRoot, CPDFPageTreeNode* parent,
                    CPDFPageList* pageList, bool recurse, const CPDFParserState* inPlace = nullptr);

  int32_t Count() const { return count_; }
  size_t KidCount() const { return kids_.size(); }
  CPDFReference Kid(size_t i) const { return CPDFReference(kids_[i]); }
  // Where a kid written in place begins; null for a kid given by reference.
  const CPDFParserState* KidInPlace(size_t i) const {
    return i < kidsInPlace_.size() ? kidsInPlace_[i].get() : nullptr;
  }
  const CPDFReference& Reference() const { return reference_; }
  // The node's page record (null once a leaf has been handed to the list).
  CPDFPage* Page() const { return page_.get(); }

 private:
  bool Release();
  bool ReadContents(CPDFParser& parser);
  // Into CPDFReference or PDFObjectId elements.
  template <class Id>
  bool ReadReferenceTriples(CPDFParser& parser, std::vector<Id>& out, bool allowEmpty);
  // Tolerant /Kids: references and dictionaries written in place, in any mix.
  bool ReadTolerantKids(CPDFParser& parser);
  bool ReadResources(CPDFParser& parser, CPDFPageList* pageList);
  bool Inherit(const CPDFPageTreeNode& parent, bool leaf);

  int32_t count_ = 0;
  std::vector<PDFObjectId> kids_;
  std::vector<std::unique_ptr<CPDFParserState>> kidsInPlace_;  // empty when every kid is a reference
  std::unique_ptr<CPDFPage> page_;
  CPDFReference reference_;
};
