/*
 * Turns a resource entry's reference into an index in this list, loading the XObject only when the
 * reference is new.
 */
#include "resources/CPDFXObjectList.h"

#include "document/CPDFParser.h"

bool CPDFXObjectList::FindOrLoad(CPDFXObjectResource& entry, CPDFParser& parser) {
  const CPDFReference& reference = entry.Reference();
  if (reference.IsNull()) return Fail(PDFStatusInternal, "xobject-entry-without-reference");
  int32_t index = 0;
  const int64_t found = IndexOf(reference);
  if (found >= 0) {
    index = static_cast<int32_t>(found);
  } else {
    auto object = std::make_shared<CPDFXObject>(entry.Name(), reference);
    if (!object->LoadFrom(parser, LoadKind::Dictionary, reference)) return FailFrom(*object);
    // Appended only after a successful load, so a failed object takes no index.
    if (!Append(std::move(object), reference, index)) return false;
  }
  entry.SetIndex(index);
  return true;
}
