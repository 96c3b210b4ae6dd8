// "Do" of a form in the tolerant mode, played inline as renderers do: a saved
// state, the form's matrix, its bounding box as a clip, its content with its
// own resources (the caller's when it has none), and the state restored.
#include "content/CPDFContentInterpreter.h"
#include "document/CPDFParser.h"
#include "document/PDFLimits.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"
#include "resources/CPDFXObject.h"
#include "resources/CPDFXObjectList.h"

namespace {

template <class Entry>
bool RegisterAll(CPDFDocumentStore& store, CPDFPageResources& resources, size_t count,
                 Entry* (CPDFPageResources::*entry)(size_t), bool (CPDFDocumentStore::*load)(Entry&)) {
  for (size_t i = 0; i < count; ++i) {
    if (!(store.*load)(*(resources.*entry)(i))) return false;
  }
  return true;
}

}  // namespace

bool CPDFContentInterpreter::LoadFormResources(CPDFPageResources& r) {
  if (store_ == nullptr || parser_ == nullptr) return Fail(PDFStatusInternal, "form-no-store");
  CPDFDocumentStore& store = *store_;
  if (!r.StoreKindsLoaded()) {
    // The host's font table was declared before the first page, the fonts
    // of the forms each page draws included: a form's font is found there.
    if (!r.FontsRegistered()) {
      for (size_t i = 0; i < r.FontCount(); ++i) store.Fonts().Locate(*r.Font(i));
      r.SetFontsRegistered();
    }
    if (!RegisterAll(store, r, r.ColorSpaceCount(), &CPDFPageResources::ColorSpace,
                     &CPDFDocumentStore::RegisterColorSpace) ||
        !RegisterAll(store, r, r.ExtGStateCount(), &CPDFPageResources::ExtGState,
                     &CPDFDocumentStore::RegisterExtGState) ||
        !RegisterAll(store, r, r.ShadingCount(), &CPDFPageResources::Shading, &CPDFDocumentStore::RegisterShading) ||
        !RegisterAll(store, r, r.PropertyCount(), &CPDFPageResources::Property, &CPDFDocumentStore::RegisterProperty) ||
        !RegisterAll(store, r, r.PatternCount(), &CPDFPageResources::Pattern, &CPDFDocumentStore::RegisterPattern)) {
      return FailFrom(store);
    }
    r.SetStoreKindsLoaded();
  }
  // XObjects join the page's list; one already there (a form naming itself)
  // is found by its reference, not loaded again.
  for (size_t i = 0; i < r.XObjectCount(); ++i) {
    CPDFXObjectResource& entry = *r.XObject(i);
    if (entry.HasObject()) continue;
    if (xObjects_ == nullptr) return Fail(PDFStatusInternal, "form-no-xobject-list");
    if (!xObjects_->FindOrLoad(entry, *parser_)) return FailFrom(*xObjects_);
  }
  return true;
}

bool CPDFContentInterpreter::PlayFormXObject(CPDFFormXObject& form) {
  if (!Tolerant()) return true;
  if (formDepth_ >= kPDFMaxFormDepth) return Fail(PDFStatusSyntax, "form-nesting-too-deep");
  const uint64_t size = form.Content().size();
  if (formPlays_ >= kPDFMaxFormPlays || size > kPDFMaxFormBytes - formBytes_) {
    return Fail(PDFStatusSyntax, "form-work-limit");
  }
  ++formPlays_;
  formBytes_ += size;
  CPDFPageResources* own = form.Resources();
  if (own != nullptr && !LoadFormResources(*own)) return false;

  if (!OpSave(0)) return false;
  const size_t savedDepth = savedStates_.Count();
  const double* m = form.Matrix();
  PDFMatrix matrix{};
  for (int i = 0; i < 9; ++i) matrix.m[i] = m[i];
  if (!Accepted(player_->ConcatMatrix(&matrix))) return false;
  if (form.HasBBox()) {
    const double* b = form.BBox();
    const PDFPoint corners[4] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
    if (!Accepted(player_->MoveTo(&corners[0]))) return false;
    for (int i = 1; i < 4; ++i) {
      if (!Accepted(player_->LineTo(&corners[i]))) return false;
    }
    if (!Accepted(player_->ClosePath()) || !Accepted(player_->SetClip(0)) || !Accepted(player_->EndPath())) {
      return false;
    }
  }
  // The form runs with a scanner of its own: the caller's stream resumes
  // where its "Do" ended.
  const CPDFContentScanner caller = scanner_;
  CPDFPageResources* const callerResources = resources_;
  // A form without resources of its own uses the page's, even inside another form.
  if (formDepth_ == 0) pageResources_ = resources_;
  resources_ = own != nullptr ? own : pageResources_;
  ++formDepth_;
  const bool ran = Run(form.Content().data(), form.Content().size());
  --formDepth_;
  resources_ = callerResources;
  scanner_ = caller;
  if (!ran) return false;
  // A form's unbalanced "q" ends with the form.
  while (savedStates_.Count() > savedDepth) {
    if (!OpRestore(0)) return false;
  }
  return OpRestore(0);
}
