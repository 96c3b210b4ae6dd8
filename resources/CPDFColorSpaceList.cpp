/*
 * Gives each resource entry the index of its colour space in this list, loading the space only
 * when its reference is not there yet.
 */
#include "resources/CPDFColorSpaceList.h"

bool CPDFColorSpaceList::FindOrLoad(CPDFColorSpaceResource* entry, CPDFParser& parser) {
  if (entry == nullptr || entry->Reference().IsNull()) return Fail(PDFStatusInternal, "colorspace-no-entry");
  const int64_t found = IndexOf(entry->Reference());
  if (found >= 0) {
    entry->SetIndex(static_cast<int32_t>(found));
    return true;
  }
  auto space = std::make_shared<CPDFColorSpace>(entry->Name(), entry->Reference());
  // Anything but a dictionary: a family name or an array.
  if (!space->LoadFrom(parser, LoadKind::NotDictionary, entry->Reference())) return FailFrom(*space);
  int32_t index = 0;
  // Appended only after a successful load, so later lookups do not find a failed space.
  if (!Append(std::move(space), entry->Reference(), index)) return false;
  entry->SetIndex(index);
  return true;
}
