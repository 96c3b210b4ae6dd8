// Delivery of one page: its fonts join the document font table before any
// page is played; then the page is played from BeginPage to EndPage.
#include <algorithm>

#include "content/CPDFContentInterpreter.h"
#include "content/CPDFPageContent.h"
#include "document/CPDFPage.h"
#include "document/CPDFPageList.h"
#include "filters/CPDFDecodeAhead.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"

namespace {

PDFRect ToHostRect(const CPDFRectangle& box) {
  PDFRect rect{};
  rect.left = box.llx;
  rect.bottom = box.lly;
  rect.right = box.urx;
  rect.top = box.ury;
  return rect;
}

bool HasArea(const CPDFRectangle& box) { return box.Width() > 0 && box.Height() > 0; }

// Loads every entry of one category that does not hold its own object, in
// dictionary order.
template <class Entry>
bool RegisterEach(CPDFDocumentStore& store, CPDFPageResources& resources, size_t count,
                  Entry* (CPDFPageResources::*entry)(size_t), bool (CPDFDocumentStore::*load)(Entry&)) {
  for (size_t i = 0; i < count; ++i) {
    if (!(store.*load)(*(resources.*entry)(i))) return false;
  }
  return true;
}

}  // namespace

bool CPDFPage::RegisterFonts(CPDFDocumentStore& store) {
  if (resources == nullptr || resources->FontCount() == 0) return true;
  if (!store.RegisterFonts(*resources)) return FailFrom(store);
  return true;
}

bool CPDFPage::LoadResources(CPDFDocumentStore& store) {
  if (resources == nullptr) return true;
  // Every resource is loaded before the first operator runs, whether or not
  // the content uses it. The kinds kept in the document store are loaded
  // once per dictionary (storeKinds): a page sharing it with an earlier page
  // finds every index written. Kinds kept per page (XObjects) are loaded for
  // each page.
  const bool storeKinds = !resources->StoreKindsLoaded();
  CPDFPageResources& r = *resources;
  if (storeKinds && !RegisterEach(store, r, r.ColorSpaceCount(), &CPDFPageResources::ColorSpace,
                                  &CPDFDocumentStore::RegisterColorSpace)) {
    return FailFrom(store);
  }
  if (storeKinds && !RegisterEach(store, r, r.ExtGStateCount(), &CPDFPageResources::ExtGState,
                                  &CPDFDocumentStore::RegisterExtGState)) {
    return FailFrom(store);
  }
  // XObjects go into the page's own list, after the graphics states, for
  // every page.
  if (r.XObjectCount() > 0) {
    if (store.Parser() == nullptr) return Fail(PDFStatusInternal, "page-no-parser");
    for (size_t i = 0; i < r.XObjectCount(); ++i) {
      CPDFXObjectResource& entry = *r.XObject(i);
      if (entry.HasObject()) continue;
      if (!xObjects->FindOrLoad(entry, *store.Parser())) return FailFrom(*xObjects);
    }
  }
  if (storeKinds &&
      !RegisterEach(store, r, r.ShadingCount(), &CPDFPageResources::Shading, &CPDFDocumentStore::RegisterShading)) {
    return FailFrom(store);
  }
  if (storeKinds &&
      !RegisterEach(store, r, r.PropertyCount(), &CPDFPageResources::Property, &CPDFDocumentStore::RegisterProperty)) {
    return FailFrom(store);
  }
  if (storeKinds &&
      !RegisterEach(store, r, r.PatternCount(), &CPDFPageResources::Pattern, &CPDFDocumentStore::RegisterPattern)) {
    return FailFrom(store);
  }
  r.SetStoreKindsLoaded();
  return true;
}

bool CPDFPage::RunContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead,
                           const CPDFPageList* list) {
  CPDFContentInterpreter interpreter(player, &store, resources.get(), &parser, xObjects.get());
  if (!interpreter.Begin()) return FailFrom(interpreter);
  CPDFPageContent content;
  content.SetDecodeAhead(ahead);
  for (size_t i = 0; i < contents.size(); ++i) {
    const CPDFReference& reference = contents[i];
    if (!content.LoadFrom(parser, LoadKind::DictionaryOrArray, reference)) return FailFrom(content);
    // With the page's first stream in hand, the pages after it are decoded
    // (after the rest of this page's) while this one is interpreted. The
    // worker starts only for a first stream in Flate with a page after it,
    // so a document of one page, or of plain streams, never starts it. A
    // page's position is its slot + 1: the next page's slot.
    if (i == 0 && ahead != nullptr && list != nullptr && (content.Flate() || ahead->Started())) {
      const uint64_t current = uint64_t{position} - 1;
      for (uint64_t slot = std::max<uint64_t>(ahead->LastSlot() + 1, position);
           slot <= current + CPDFDecodeAhead::kPagesAhead; ++slot) {
        const CPDFPage* later = list->Page(static_cast<size_t>(slot));
        if (later == nullptr) break;
        ahead->Submit(later->contents, parser, slot, current);
      }
    }
    if (!interpreter.Run(content)) {
      // The checks of the content have no file offset: the data is decoded.
      FailFrom(interpreter);
      if (Status() != PDFStatusHostRefused) CompletePlace({reference.Number(), -1});
      return false;
    }
    content.Release();
  }
  return true;
}

bool CPDFPage::Play(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead,
                    const CPDFPageList* list) {
  if (player == nullptr || mediaBox == nullptr) return Fail(PDFStatusInternal, "page-not-ready");
  if (!HasArea(*mediaBox) || (cropBox != nullptr && !HasArea(*cropBox))) return Fail(PDFStatusSyntax, "page-box-empty");
  const PDFRect media = ToHostRect(*mediaBox);
  const PDFRect crop = cropBox != nullptr ? ToHostRect(*cropBox) : media;
  if (player->BeginPage(&media, &crop, rotate) == 0) return Fail(PDFStatusHostRefused, "host-begin-page");
  xObjects = std::make_unique<CPDFXObjectList>();
  const bool played = PlayContents(player, store, parser, ahead, list);
  xObjects.reset();
  return played;
}

bool CPDFPage::PlayContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead,
                            const CPDFPageList* list) {
  if (!LoadResources(store)) return false;

  // One interpreter for all content streams of the page: they share one
  // graphics state, and the opening burst is sent once. A page without
  // content has nothing between BeginPage and EndPage, not even the burst.
  if (!contents.empty() && !RunContents(player, store, parser, ahead, list)) return false;
  if (player->EndPage() == 0) return Fail(PDFStatusHostRefused, "host-end-page");
  return true;
}
