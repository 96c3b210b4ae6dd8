/*
 * Registers the fonts of forms reachable from a page's resources, working from a list of resources
 * still to be visited. RegisterForms picks out unseen XObjects, has ReadForm fetch a form's
 * resources, registers their fonts with the store and puts those resources on the list. Two sets
 * carry over between calls: one of dictionaries already walked and one of XObject references
 * already looked at. ReadForm moves the parser to the XObject and puts it back afterwards.
 */
#include "resources/CPDFFormFonts.h"

#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/PDFLimits.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"
#include "resources/CPDFXObject.h"

CPDFFormFonts::CPDFFormFonts() = default;
CPDFFormFonts::~CPDFFormFonts() = default;

bool CPDFFormFonts::Register(CPDFDocumentStore& store, CPDFPageResources& resources) {
  CPDFParser* parser = store.Parser();
  if (parser == nullptr || !parser->Tolerant()) return true;
  // Pages that share one dictionary draw the same forms.
  if (!walked_.insert(&resources).second) return true;
  // A list, not recursion: forms nest as deep as the file likes.
  Pending pending;
  if (!RegisterForms(store, resources, pending)) return false;
  while (!pending.empty()) {
    // Ownership moves to a local before the pop, because RegisterForms appends to pending while it
    // is still reading from this form.
    const std::unique_ptr<CPDFPageResources> form = std::move(pending.back());
    pending.pop_back();
    if (!RegisterForms(store, *form, pending)) return false;
  }
  return true;
}

bool CPDFFormFonts::RegisterForms(CPDFDocumentStore& store, CPDFPageResources& resources, Pending& pending) {
  for (size_t i = 0; i < resources.XObjectCount(); ++i) {
    const CPDFReference& reference = resources.XObject(i)->Reference();
    // No more forms are looked at than one page may play.
    if (reference.IsNull() || seen_.size() >= kPDFMaxFormPlays) continue;
    // Marked before it is read, so a form that names itself, directly or through another form, is
    // not followed again. Images are marked as well, since the subtype is not known yet.
    if (!seen_.insert(uint64_t{reference.Number()} << 32 | reference.Generation()).second) continue;
    std::unique_ptr<CPDFPageResources> own;
    if (!ReadForm(*store.Parser(), reference, own)) return false;
    if (own == nullptr) continue;
    if (!store.RegisterFonts(*own)) return FailFrom(store);
    pending.push_back(std::move(own));
  }
  return true;
}

bool CPDFFormFonts::ReadForm(CPDFParser& parser, const CPDFReference& reference,
                             std::unique_ptr<CPDFPageResources>& resources) {
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  // The caller may be in the middle of other input. SeekToObject leaves that position, and Restore
  // below returns to it, also when the XObject turns out not to be a form.
  CPDFParserState state;
  if (!parser.Save(state) || !parser.SeekToObject(reference)) return FailFrom(parser);
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  // Anything but a dictionary is left to the XObject's own load to refuse.
  bool form = false;
  std::unique_ptr<CPDFPageResources> own;
  if (std::string_view(token) == "<<") {
    enum { kSubtype, kResources };
    static constexpr CPDFDictionaryKey kKeys[] = {{"/Subtype", kSubtype}, {"/Resources", kResources}};
    CPDFDictionaryScanner scan(parser, *this, kKeys);
    for (int key; (key = scan.Next()) >= 0;) {
      if (key == kResources) {
        if (!CPDFFormXObject::ReadResources(parser, *this, own)) return false;
        continue;
      }
      token = parser.NextToken();
      if (token == nullptr) return FailFrom(parser);
      form = std::string_view(token) == "/Form";
    }
    if (scan.Failed()) return false;
  }
  if (!parser.Restore(state)) return FailFrom(parser);
  // The keys may come in either order, so resources read before /Subtype wait in own and are
  // handed over once the form is confirmed.
  if (form) resources = std::move(own);
  return true;
}
