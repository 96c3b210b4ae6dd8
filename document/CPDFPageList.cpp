#include "document/CPDFPageList.h"

#include <algorithm>

bool CPDFPageList::Create(uint32_t total, uint32_t slots, const uint32_t* selected) {
  if (total == 0 || slots == 0 || slots > total || (slots != total && selected == nullptr)) {
    return Fail(PDFStatusInternal, "page-list-arguments");
  }
  total_ = total;
  slotCount_ = slots;
  if (slots != total) {
    selected_.assign(selected, selected + slots);
    std::sort(selected_.begin(), selected_.end());
  }
  // Slots come into being as pages arrive, so a count read from the file
  // allocates nothing by itself.
  slots_.reserve(std::min<uint32_t>(slots, 4096));
  return true;
}

bool CPDFPageList::AddPage(std::unique_ptr<CPDFPage> page) {
  // The leaf counted against the total is the one before this: with a
  // selection, one leaf past /Count may still be dropped or take a free slot.
  if (page == nullptr || added_ > slotCount_ || pagesMet_ > total_)
    return Fail(PDFStatusInternal, "page-list-overfull");
  ++pagesMet_;
  if (!selected_.empty() && !std::binary_search(selected_.begin(), selected_.end(), pagesMet_)) return true;
  if (added_ == slotCount_) return Fail(PDFStatusInternal, "page-list-slots-full");
  page->position = ++added_;
  page->number = pagesMet_;
  if (lean_) {
    if (page->contents.size() > UINT32_MAX - leanContents_.size()) return Fail(PDFStatusOutOfMemory, "lean-contents");
    LeanPage& lean = leanPages_.emplace_back();
    lean.resources = std::move(page->resources);
    lean.firstContent = static_cast<uint32_t>(leanContents_.size());
    lean.contentCount = static_cast<uint32_t>(page->contents.size());
    for (const CPDFReference& content : page->contents)
      leanContents_.push_back({content.Number(), content.Generation()});
    return true;
  }
  slots_.push_back(std::move(page));
  return true;
}

namespace {
uint64_t ReferenceKey(const CPDFReference& reference) {
  return (uint64_t{reference.Generation()} << 32) | reference.Number();
}
}  // namespace

std::shared_ptr<CPDFPageResources> CPDFPageList::SharedResources(const CPDFReference& reference, int nesting) const {
  auto it = sharedResources_.find(ReferenceKey(reference));
  if (it == sharedResources_.end() || nesting > it->second.nesting) return nullptr;
  return it->second.resources;
}

void CPDFPageList::ShareResources(const CPDFReference& reference, int nesting,
                                  std::shared_ptr<CPDFPageResources> resources) {
  SharedEntry& entry = sharedResources_[ReferenceKey(reference)];
  // A deeper parse replaces a shallower one because it can serve more pages; pages already holding
  // the old dictionary keep it alive.
  if (entry.resources == nullptr || nesting > entry.nesting) entry = SharedEntry{nesting, std::move(resources)};
}
