/*
 * Reads the font dictionary keys that the subtypes share and reduces the base font name to its
 * plain form. ReadCommonKey stores one value per call, and GetFontInfo works once a base font has
 * been taken. WidthCountMatches compares values that arrive under separate keys, so it has meaning
 * after the whole dictionary is read.
 */
#include "resources/CPDFFontSubtype.h"

#include <string>

#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"

namespace {

constexpr std::string_view kStandardNames[] = {
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",          "Times-BoldItalic",
    "Symbol",      "ZapfDingbats",
};

constexpr std::string_view kCorpPrefix = "AdobeCorpID-";

const std::string kNoName;

}  // namespace

bool CPDFFontSubtype::IsStandardName(std::string_view name) {
  for (std::string_view standard : kStandardNames) {
    if (name == standard) return true;
  }
  return false;
}

const std::string& CPDFFontSubtype::BaseFont() const { return baseFont_ ? *baseFont_ : kNoName; }

bool CPDFFontSubtype::GetFontInfo(PDFFontInfo* info) {
  if (info == nullptr || !baseFont_) return Fail(PDFStatusInternal, "font-info-not-ready");
  // The record borrows this string's buffer, so the pointer is good while this object lives and
  // its base font is not replaced.
  info->name = baseFont_->c_str();
  info->kind = Kind();
  return true;
}

bool CPDFFontSubtype::ReadCommonKey(CPDFParser& parser, int key) {
  if (key == kWidths) {
    CPDFStringArray items;
    if (!items.ReadTokenArray(parser, "[", "]")) return FailFrom(items);
    // A repeated /Widths replaces the earlier list instead of adding to it.
    widths_.clear();
    widths_.reserve(items.Count());
    for (size_t i = 0; i < items.Count(); ++i) widths_.push_back(PDFParseInt32(items.ItemString(i)));
    return true;
  }
  if (key == kEncoding) return CPDFFontEncoding::ReadFontEncoding(parser, *this, encoding_);
  std::string value;
  if (!parser.ReadValueToken(value)) return FailFrom(parser);
  const char* token = value.c_str();
  if (key == kFirstChar) {
    firstChar_ = PDFParseInt32(token);
    return true;
  }
  if (key == kLastChar) {
    lastChar_ = PDFParseInt32(token);
    return true;
  }
  // Whatever key is left is treated as /BaseFont, so callers must pass common keys and nothing
  // else.
  return TakeBaseFont(token);
}

bool CPDFFontSubtype::TakeBaseFont(const char* token) {
  std::string_view name = token;
  if (name.size() < 2 || name[0] != '/') return Fail(PDFStatusSyntax, "basefont-not-name");
  // Everything up to the first "+" is a subset tag such as "ABCDEF+".
  const size_t plus = name.find('+');
  // In "/ABCDEF+Symbol" the plus is at 7, so 8 characters go and "Symbol" remains. Without a plus
  // just the slash goes.
  name.remove_prefix(plus == std::string_view::npos ? 1 : plus + 1);
  // The strict comparison keeps a name that consists of the prefix alone, which would otherwise
  // become empty.
  if (name.size() > kCorpPrefix.size() && name.substr(0, kCorpPrefix.size()) == kCorpPrefix) {
    name.remove_prefix(kCorpPrefix.size());
  }
  baseFont_.emplace(name);
  // Tested on the stripped name, so a subset of a standard font counts as standard too.
  isStandardFont_ = IsStandardName(name) ? 1 : 0;
  return true;
}

bool CPDFFontSubtype::WidthCountMatches() const {
  // Computed in 64 bits because the difference of two int32 values can overflow. Characters 32 to
  // 126 need 95 widths; a range whose end is one below its start needs none.
  const int64_t expected = static_cast<int64_t>(lastChar_) - static_cast<int64_t>(firstChar_) + 1;
  return expected >= 0 && static_cast<uint64_t>(expected) == widths_.size();
}
