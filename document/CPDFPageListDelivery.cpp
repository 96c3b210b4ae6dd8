// Visiting every slot of the page list, in order, for delivery.
#include "document/CPDFPageList.h"
#include "filters/CPDFDecodeAhead.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFFormFonts.h"

template <class Visit>
bool CPDFPageList::VisitPages(Visit&& visit) {
  for (size_t slot = 0; slot < slotCount_; ++slot) {
    CPDFPage* page = Page(slot);
    // A slot left empty (a page selected twice, or not at all present).
    if (page == nullptr) return Fail(PDFStatusInternal, "page-slot-empty");
    if (!visit(*page)) return FailFrom(*page);
  }
  return true;
}

namespace {

// One page's fonts join the document font list: those of its resources,
// then (tolerant) those of the forms it draws. A failure is left in failed.
bool RegisterPageFonts(CPDFDocumentStore& store, CPDFFormFonts& forms, CPDFPageResources* resources,
                       CPDFObject& failed) {
  if (resources == nullptr) return true;
  if (resources->FontCount() != 0 && !store.RegisterFonts(*resources)) return failed.FailFrom(store);
  return forms.Register(store, *resources) || failed.FailFrom(forms);
}

}  // namespace

bool CPDFPageList::RegisterFonts(CPDFDocumentStore& store) {
  CPDFFormFonts forms;
  return VisitPages([&](CPDFPage& page) { return RegisterPageFonts(store, forms, page.resources.get(), page); });
}

bool CPDFPageList::RegisterLeanFonts(CPDFDocumentStore& store) {
  // The walk is over: the list keeps no room to grow.
  leanPages_.shrink_to_fit();
  leanContents_.shrink_to_fit();
  CPDFFormFonts forms;
  for (size_t slot = 0; slot < slotCount_; ++slot) {
    const LeanPage* page = Lean(slot);
    if (page == nullptr) return Fail(PDFStatusInternal, "page-slot-empty");
    if (!RegisterPageFonts(store, forms, page->resources.get(), *this)) return false;
  }
  return true;
}

bool CPDFPageList::PlayPages(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, bool decodeAhead,
                             CPDFInterpretAhead* interpret) {
  // The worker that decodes the next page's content lives for the delivery
  // and is joined when it ends, however it ends. Only the host's option
  // starts it: by default the library runs on the calling thread alone.
  CPDFDecodeAhead ahead(parser);
  // Pages interpreted ahead come with their bytes inflated: a worker that
  // inflated the pages after the calling thread's own would only stand in
  // the way of the workers that interpret them.
  CPDFDecodeAhead* worker = decodeAhead && interpret == nullptr ? &ahead : nullptr;
  return VisitPages([&](CPDFPage& page) { return page.Play(player, store, parser, worker, this, interpret); });
}
