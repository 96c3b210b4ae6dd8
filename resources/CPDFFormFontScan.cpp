/*
 * Finds the fonts that forms refer to and registers them in the document store. RegisterFonts
 * starts a queue with the XObjects of the given resources, reads each queued dictionary through
 * Parse, and adds the XObjects found in a form's own resources. The set of seen references belongs
 * to the caller and decides what may join the queue. Errors end up in the owner.
 */
#include "resources/CPDFFormFontScan.h"

#include <cstring>
#include <vector>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"

CPDFFormFontScan::CPDFFormFontScan() = default;
CPDFFormFontScan::~CPDFFormFontScan() = default;

bool CPDFFormFontScan::Parse(CPDFParser& parser) {
  enum { kSubtype, kResources };
  static constexpr CPDFDictionaryKey kKeys[] = {{"/Subtype", kSubtype}, {"/Resources", kResources}};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (key == kSubtype) {
      const char* token = parser.NextToken();
      if (token == nullptr) return FailFrom(parser);
      isForm_ = std::strcmp(token, "/Form") == 0;
      continue;
    }
    const bool isReference = parser.IsReferenceAhead();
    if (!isReference && !parser.Ok()) return FailFrom(parser);
    resources_ = std::make_unique<CPDFPageResources>();
    if (!resources_->Load(parser, LoadKind::Dictionary, isReference)) return FailFrom(*resources_);
  }
  // Next() gives a negative key both at the end and on failure, so Failed() has to tell the two
  // apart.
  return !scan.Failed();
}

bool CPDFFormFontScan::RegisterFonts(CPDFDocumentStore& store, CPDFPageResources& resources,
                                     std::unordered_set<uint64_t>& seen, CPDFObject& owner) {
  CPDFParser* parser = store.Parser();
  if (parser == nullptr) return owner.Fail(PDFStatusInternal, "store-no-parser");
  // A queue, not recursion: forms nested to any depth cost no stack, and
  // each XObject joins it once.
  std::vector<CPDFReference> queue;
  auto enqueue = [&](CPDFPageResources& from) {
    for (size_t i = 0; i < from.XObjectCount(); ++i) {
      const CPDFXObjectResource& entry = *from.XObject(i);
      // An XObject held in place has no reference to queue.
      if (entry.HasObject()) continue;
      const CPDFReference& reference = entry.Reference();
      // The object number fills the upper 32 bits and the generation the lower ones, so 12 0 and
      // 12 1 give different keys.
      const uint64_t key = uint64_t{reference.Number()} << 32 | reference.Generation();
      if (seen.insert(key).second) queue.push_back(reference);
    }
  };
  enqueue(resources);
  // Walked by index because enqueue appends inside the loop, and a growing vector would invalidate
  // iterators.
  for (size_t next = 0; next < queue.size(); ++next) {
    CPDFFormFontScan form;
    if (!form.LoadFrom(*parser, LoadKind::Dictionary, queue[next])) return owner.FailFrom(form);
    // Other XObjects, and forms without resources, end here. Their keys stay in seen, so they are
    // not read again.
    if (!form.isForm_ || form.resources_ == nullptr) continue;
    CPDFPageResources& own = *form.resources_;
    // Playing the form finds these fonts by reference in the table.
    for (size_t i = 0; i < own.FontCount(); ++i) {
      CPDFFontResource& entry = *own.Font(i);
      // Fonts held in place are passed over; what gets registered here are fonts named by
      // reference.
      if (!entry.HasObject() && !store.RegisterFont(entry)) return owner.FailFrom(store);
    }
    enqueue(own);
  }
  return true;
}
