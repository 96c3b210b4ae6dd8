// Delivery of one page, from BeginPage to EndPage, and a worker's
// interpreting of one page ahead.
#include <algorithm>
#include <memory>
#include <vector>

#include "content/CPDFContentInterpreter.h"
#include "content/CPDFPageContent.h"
#include "document/CPDFPage.h"
#include "document/CPDFPageList.h"
#include "document/CPDFPageLog.h"
#include "filters/CPDFDecodeAhead.h"
#include "import/CPDFInterpretAhead.h"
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
                    const CPDFPageList* list, CPDFInterpretAhead* interpret) {
  if (player == nullptr || mediaBox == nullptr) return Fail(PDFStatusInternal, "page-not-ready");
  if (!HasArea(*mediaBox) || (cropBox != nullptr && !HasArea(*cropBox))) return Fail(PDFStatusSyntax, "page-box-empty");
  const PDFRect media = ToHostRect(*mediaBox);
  const PDFRect crop = cropBox != nullptr ? ToHostRect(*cropBox) : media;
  if (player->BeginPage(&media, &crop, rotate) == 0) return Fail(PDFStatusHostRefused, "host-begin-page");
  xObjects = std::make_unique<CPDFXObjectList>();
  const bool played = PlayContents(player, store, parser, ahead, list, interpret);
  xObjects.reset();
  return played;
}

bool CPDFPage::PlayContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFDecodeAhead* ahead,
                            const CPDFPageList* list, CPDFInterpretAhead* interpret) {
  // Asked for every page, so that the workers know where the delivery is.
  std::unique_ptr<CPDFPageLog> log = interpret != nullptr ? interpret->Take(uint64_t{position} - 1) : nullptr;
  if (!LoadResources(store)) return false;
  // One interpreter for all content streams of the page: they share one
  // graphics state, and the opening burst is sent once. A page without
  // content has nothing between BeginPage and EndPage, not even the burst.
  if (!contents.empty()) {
    const bool ran =
        log != nullptr ? ReplayContents(player, store, parser, *log) : RunContents(player, store, parser, ahead, list);
    if (log != nullptr) interpret->Recycle(std::move(log));
    if (!ran) return false;
  }
  if (player->EndPage() == 0) return Fail(PDFStatusHostRefused, "host-end-page");
  return true;
}

bool CPDFPage::ReplayContents(CPDFPlayer* player, CPDFDocumentStore& store, CPDFParser& parser, CPDFPageLog& log) {
  // Every stream is loaded first, as far as the first that fails to load:
  // loading and interpreting do not depend on each other, and a failed load
  // is reported after the calls of the streams before it, where it comes
  // when each stream is interpreted as it is loaded.
  std::vector<std::unique_ptr<CPDFPageContent>> loaded;
  loaded.reserve(contents.size());
  bool same = log.streams.size() == contents.size() && log.calls.PartCount() == contents.size() + 1;
  bool loadFailed = false;
  for (size_t i = 0; i < contents.size() && !loadFailed; ++i) {
    auto content = std::make_unique<CPDFPageContent>();
    log.SetCurrent(i);
    if (same) content->SetDecodeAhead(&log);
    loadFailed = !content->LoadFrom(parser, LoadKind::DictionaryOrArray, contents[i]);
    if (!loadFailed && same && !log.Same(i, *content)) same = false;
    loaded.push_back(std::move(content));
  }
  const size_t streams = loaded.size() - (loadFailed ? 1 : 0);
  if (same) {
    for (size_t part = 0; part <= streams; ++part) {
      if (!log.calls.Play(part, *player)) return Fail(PDFStatusHostRefused, "host-refused");
      if (part > 0) loaded[part - 1]->Release();
    }
  } else {
    CPDFContentInterpreter interpreter(player, &store, resources.get(), &parser, xObjects.get());
    if (!interpreter.Begin()) return FailFrom(interpreter);
    for (size_t i = 0; i < streams; ++i) {
      if (!interpreter.Run(*loaded[i])) {
        FailFrom(interpreter);
        if (Status() != PDFStatusHostRefused) CompletePlace({contents[i].Number(), -1});
        return false;
      }
      loaded[i]->Release();
    }
  }
  if (loadFailed) return FailFrom(*loaded.back());
  return true;
}

bool CPDFPage::Record(CPDFPageLog& log, CPDFDocumentStore& store, CPDFParser& parser, uint64_t largest) {
  xObjects = std::make_unique<CPDFXObjectList>();
  const bool recorded = RecordContents(log, store, parser, largest);
  xObjects.reset();
  return recorded;
}

bool CPDFPage::RecordContents(CPDFPageLog& log, CPDFDocumentStore& store, CPDFParser& parser, uint64_t largest) {
  if (!LoadResources(store)) return false;
  if (contents.empty()) return true;
  CPDFContentInterpreter interpreter(&log.calls, &store, resources.get(), &parser, xObjects.get());
  if (!interpreter.Begin() || !log.calls.EndPart()) return false;
  uint64_t held = 0;
  log.streams.reserve(contents.size());
  for (const CPDFReference& reference : contents) {
    CPDFPageContent content;
    if (!content.LoadFrom(parser, LoadKind::DictionaryOrArray, reference)) return false;
    held += content.Size();
    if (held > largest || !interpreter.Run(content) || !log.calls.EndPart()) return false;
    CPDFPageLog::Stream& stream = log.streams.emplace_back();
    stream.object = reference;
    stream.offset = content.RawOffset();
    stream.length = content.RawLength();
    stream.loneFlate = content.LoneFlate();
    stream.bytes.TakeFrom(content.Buffer());
  }
  return held + log.calls.Bytes() <= largest;
}
