// The subtype object of a font: what the dictionary says about the font's
// kind, name, character range, widths and encoding. Only the base font name
// and the kind reach the host; the rest is read so that inconsistent fonts
// are refused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFObject.h"
#include "resources/CPDFFontEncoding.h"

class CPDFParser;

class CPDFFontSubtype : public CPDFObject {
 public:
  virtual ~CPDFFontSubtype() = default;
  // Reads the whole font dictionary from just after its "<<" through ">>".
  virtual bool Parse(CPDFParser& parser) = 0;
  // Writes the base font name (+0) and kind (+4); the caller writes the index.
  virtual bool GetFontInfo(PDFFontInfo* info);
  virtual PDFFontKind Kind() const = 0;

  bool HasBaseFont() const { return baseFont_.has_value(); }
  // Without the slash, the subset prefix and an "AdobeCorpID-" prefix.
  const std::string& BaseFont() const;
  bool IsStandardFont() const { return isStandardFont_ != 0; }

  int32_t FirstChar() const { return firstChar_; }
  int32_t LastChar() const { return lastChar_; }
  size_t WidthCount() const { return widths_.size(); }
  const std::vector<int32_t>& Widths() const { return widths_; }
  const CPDFFontEncoding* Encoding() const { return encoding_.get(); }

  // One of the 14 fonts every PDF consumer provides, compared byte for byte.
  static bool IsStandardName(std::string_view name);

 protected:
  // Every subtype's key list begins with these five, in this order.
  enum CommonKey { kBaseFont, kFirstChar, kLastChar, kWidths, kEncoding, kCommonKeyCount };
  static constexpr CPDFDictionaryKey kCommonKeys[] = {
      {"/BaseFont", kBaseFont}, {"/FirstChar", kFirstChar}, {"/LastChar", kLastChar},
      {"/Widths", kWidths},     {"/Encoding", kEncoding},
  };
  // Reads the value of one of the common keys.
  bool ReadCommonKey(CPDFParser& parser, int key);
  // The widths cover exactly FirstChar through LastChar.
  bool WidthCountMatches() const;

  std::optional<std::string> baseFont_;
  int32_t isStandardFont_ = 0;
  int32_t firstChar_ = 0;
  int32_t lastChar_ = 0;
  std::vector<int32_t> widths_;
  // Shared with every font that names the same encoding object.
  std::shared_ptr<const CPDFFontEncoding> encoding_;

 private:
  bool TakeBaseFont(const char* token);
};
