/*
 * Collects fonts into one ordered list and replaces the font or reference held by a page's entry
 * with a list index. Register sends entries without a font of their own to FindOrLoad and settles
 * the others by name. Both paths add through Append, which keeps the name index in step with the
 * list. The Describe methods then turn list positions into host records.
 */
#include "resources/CPDFFontList.h"

#include "document/CPDFParser.h"

bool CPDFFontList::Register(CPDFFontResource& entry, CPDFParser& parser) {
  if (!entry.HasObject()) return FindOrLoad(entry, parser);
  int32_t index = 0;
  // TakeObject runs just when the name is not listed yet. Otherwise the entry still holds its
  // font, and clearing the object below drops that duplicate.
  if (!FindByName(entry.Object(), index) && !Append(entry.TakeObject(), index)) return false;
  entry.SetObject(nullptr);
  entry.SetIndex(index);
  return true;
}

bool CPDFFontList::FindOrLoad(CPDFFontResource& entry, CPDFParser& parser) {
  if (entry.Reference().IsNull()) return Fail(PDFStatusInternal, "font-no-reference");
  const int64_t found = Find(entry.Reference(), entry.Name());
  if (found >= 0) {
    entry.SetIndex(static_cast<int32_t>(found));
    return true;
  }
  auto font = std::make_shared<CPDFFont>(entry.Name().c_str(), entry.Reference());
  if (!font->Ok()) return FailFrom(*font);
  int32_t index = 0;
  // The font is listed before its dictionary is read, and the local pointer still shares it for
  // the load. The entry gets its index after the load succeeds.
  if (!Append(font, index)) return false;
  if (!font->LoadFrom(parser, LoadKind::Dictionary, entry.Reference())) return FailFrom(*font);
  entry.SetIndex(index);
  return true;
}

int64_t CPDFFontList::Find(const CPDFReference& reference, const std::string& name) const {
  // The first listed font that matches either way, as a walk of the list in
  // order would find it.
  int64_t found = IndexOf(reference);
  // The lower index wins when both match: reference at 7 and name at 3 gives 3. With no reference
  // match, found is -1 and the name's index is taken as it is.
  if (auto it = byName_.find(name); it != byName_.end() && (found < 0 || it->second < found)) found = it->second;
  return found;
}

void CPDFFontList::Locate(CPDFFontResource& entry) const {
  if (entry.HasObject()) {
    // A font in place that a listed one of its name stands for is dropped,
    // as Register drops it; one without stays the entry's own.
    int32_t index = 0;
    if (!FindByName(entry.Object(), index)) return;
    entry.SetObject(nullptr);
    entry.SetIndex(index);
    return;
  }
  entry.SetIndex(static_cast<int32_t>(Find(entry.Reference(), entry.Name())));
}

bool CPDFFontList::FindByName(const CPDFFont* font, int32_t& index) const {
  if (font == nullptr || !font->HasName()) return false;
  auto it = byName_.find(font->Name());
  if (it == byName_.end()) return false;
  index = it->second;
  return true;
}

bool CPDFFontList::Append(std::shared_ptr<CPDFFont> font, int32_t& index) {
  if (font == nullptr) return Fail(PDFStatusInternal, "font-missing");
  // Reference and name are copied out first, because the move into the base list leaves font null.
  const CPDFReference reference = font->Reference();
  const bool named = font->HasName();
  const std::string name = named ? font->Name() : std::string();
  if (!CPDFResourceList<CPDFFont>::Append(std::move(font), reference, index)) return false;
  // try_emplace leaves an existing name alone, so the index recorded first for a name stays the
  // one found.
  if (named) byName_.try_emplace(name, index);
  return true;
}

bool CPDFFontList::DescribeFont(int64_t index, PDFFontInfo* info) {
  if (info == nullptr) return Fail(PDFStatusInternal, "null-argument");
  // A negative index becomes null before the cast, which would turn it into a huge position.
  CPDFFont* font = index < 0 ? nullptr : At(static_cast<size_t>(index));
  if (font == nullptr) return Fail(PDFStatusSyntax, "font-index");
  if (!font->GetFontInfo(info)) return FailFrom(*font);
  info->index = static_cast<int32_t>(index);
  return true;
}

bool CPDFFontList::DescribeFonts(std::vector<PDFFontInfo>& records) {
  records.assign(Count(), PDFFontInfo{});
  for (size_t i = 0; i < records.size(); ++i) {
    if (!DescribeFont(static_cast<int64_t>(i), &records[i])) return false;
  }
  return true;
}
