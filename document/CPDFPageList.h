// The pages to deliver, in document order. The walk of the page tree offers
// every leaf; the list keeps those the host selected (or all of them).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/CPDFPage.h"

class CPDFDocumentStore;
class CPDFParser;
class CPDFInterpretAhead;
class CPDFPlayer;

class CPDFPageList : public CPDFObject {
 public:
  // total: the root's /Count; slots: the number of pages to deliver; selected:
  // the host's page numbers (1-based, any order), needed unless slots == total.
  bool Create(uint32_t total, uint32_t slots, const uint32_t* selected);
  // Takes the page; a page that is not selected is released at once.
  bool AddPage(std::unique_ptr<CPDFPage> page);

  // Both visit every slot in order; an empty slot gives status 19 and the
  // first failing page stops the visit with its status.
  bool RegisterFonts(CPDFDocumentStore& store);
  // decodeAhead: the next page's content is inflated on a second thread;
  // interpret: the pages workers interpreted ahead are played from their logs.
  bool PlayPages(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, bool decodeAhead,
                 CPDFInterpretAhead* interpret = nullptr);

  // A list that keeps of each page only what interpreting it needs: its
  // resources and the references of its content streams. A worker that
  // interprets pages ahead holds the whole list, which costs a tenth of the
  // page records. Set before the first page is added; Page() is then null.
  void SetLean() { lean_ = true; }
  struct LeanPage {
    std::shared_ptr<CPDFPageResources> resources;
    uint32_t firstContent = 0;  // in LeanContents()
    uint32_t contentCount = 0;
  };
  const LeanPage* Lean(size_t slot) const { return slot < leanPages_.size() ? &leanPages_[slot] : nullptr; }
  const std::vector<PDFObjectId>& LeanContents() const { return leanContents_; }
  // RegisterFonts of a lean list: the same fonts in the same order.
  bool RegisterLeanFonts(CPDFDocumentStore& store);

  uint32_t SlotCount() const { return slotCount_; }
  // The page in slot (0-based), or null for an empty slot or past the count.
  CPDFPage* Page(size_t slot) const { return slot < slots_.size() ? slots_[slot].get() : nullptr; }
  uint32_t PagesAdded() const { return added_; }
  uint32_t PagesMet() const { return pagesMet_; }
  uint32_t Total() const { return total_; }

  // The page tree walk charges its work here, so that a tree naming the same
  // nodes over and over cannot make the walk run for a time out of all
  // proportion to the file.
  // The budget is perByte units for each byte of the file, plus base; the
  // file's bytes, as the parser counts them for budgets, grow as object
  // streams are decoded.
  void SetWorkBudget(uint64_t perByte, uint64_t base) {
    perByte_ = perByte;
    base_ = base;
  }
  bool ChargeWork(uint64_t units, uint64_t fileBytes) {
    const uint64_t limit =
        fileBytes > (UINT64_MAX - base_) / std::max<uint64_t>(perByte_, 1) ? UINT64_MAX : base_ + perByte_ * fileBytes;
    if (spent_ > limit || units > limit - spent_) return Fail(PDFStatusSyntax, "page-tree-work-budget");
    spent_ += units;
    return true;
  }

  // Resource dictionaries read through a reference, kept so that every page
  // naming the same object shares one parsed dictionary. A dictionary parsed
  // at one nesting depth is handed out only at that depth or less, so a page
  // deep in the tree fails exactly as if it had parsed the object itself.
  std::shared_ptr<CPDFPageResources> SharedResources(const CPDFReference& reference, int nesting) const;
  void ShareResources(const CPDFReference& reference, int nesting, std::shared_ptr<CPDFPageResources> resources);

 private:
  template <class Visit>
  bool VisitPages(Visit&& visit);

  uint32_t slotCount_ = 0;
  uint32_t added_ = 0;
  uint32_t total_ = 0;
  uint32_t pagesMet_ = 0;
  std::vector<uint32_t> selected_;                // the host's numbers, sorted for lookup; empty = every page
  std::vector<std::unique_ptr<CPDFPage>> slots_;  // filled in order; later slots are empty
  bool lean_ = false;
  std::vector<LeanPage> leanPages_;  // instead of slots_ in a lean list
  std::vector<PDFObjectId> leanContents_;
  uint64_t perByte_ = 0;
  uint64_t base_ = std::numeric_limits<uint64_t>::max();
  uint64_t spent_ = 0;
  struct SharedEntry {
    int nesting;
    std::shared_ptr<CPDFPageResources> resources;
  };
  std::unordered_map<uint64_t, SharedEntry> sharedResources_;
};
