#include "resources/CPDFFontList.h"

#include <limits>

#include "document/CPDFParser.h"

CPDFFont* CPDFFontList::Item(int64_t index) const {
  if (index < 0 || static_cast<uint64_t>(index) >= fonts_.size()) return nullptr;
  return fonts_[static_cast<size_t>(index)].get();
}

int32_t CPDFFontList::Insert(std::unique_ptr<CPDFFont> font) {
  const int32_t index = static_cast<int32_t>(fonts_.size());
  if (!font->Reference().IsNull()) byReference_.try_emplace(ReferenceKey(font->Reference()), index);
  if (font->HasName()) byName_.try_emplace(font->Name(), index);
  fonts_.push_back(std::move(font));
  return index;
}

bool CPDFFontList::FindOrLoad(const char* name, const CPDFReference& reference, CPDFParser& parser, int32_t& index) {
  if (name == nullptr) return Fail(PDFStatusInternal);
  // The first listed font that matches either way, as a walk of the list in
  // order would find it.
  int32_t found = std::numeric_limits<int32_t>::max();
  if (auto it = byReference_.find(ReferenceKey(reference)); it != byReference_.end()) found = it->second;
  if (auto it = byName_.find(name); it != byName_.end() && it->second < found) found = it->second;
  if (found != std::numeric_limits<int32_t>::max()) {
    index = found;
    return true;
  }
  if (fonts_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) return Fail(PDFStatusOutOfMemory);
  auto font = std::make_unique<CPDFFont>(name, reference);
  if (!font->Ok()) return FailFrom(*font);
  CPDFFont& loaded = *font;
  const int32_t at = Insert(std::move(font));
  if (!loaded.LoadFrom(parser, LoadKind::Dictionary, reference)) return FailFrom(loaded);
  index = at;
  return true;
}

bool CPDFFontList::FindByName(const CPDFFont* font, int32_t& index) const {
  if (font == nullptr || !font->HasName()) return false;
  auto it = byName_.find(font->Name());
  if (it == byName_.end()) return false;
  index = it->second;
  return true;
}

bool CPDFFontList::Append(std::unique_ptr<CPDFFont> font, int32_t& index) {
  if (font == nullptr) return Fail(PDFStatusInternal);
  if (fonts_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) return Fail(PDFStatusOutOfMemory);
  index = Insert(std::move(font));
  return true;
}

bool CPDFFontList::DescribeFont(int64_t index, PDFFontInfo* info) {
  if (info == nullptr) return Fail(PDFStatusInternal);
  CPDFFont* font = Item(index);
  if (font == nullptr) return Fail(PDFStatusSyntax);
  if (!font->GetFontInfo(info)) return FailFrom(*font);
  info->index = static_cast<int32_t>(index);
  return true;
}
