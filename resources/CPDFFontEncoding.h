// The /Encoding of a simple font. The predefined encodings are markers only:
// the library never maps codes to glyphs, it only insists that an encoding is
// well formed before the font is accepted.
#pragma once

#include <memory>

#include "document/CPDFDictionary.h"

class CPDFFontEncoding : public CPDFDictionary {
 public:
  virtual ~CPDFFontEncoding() = default;

  // Reads the value that follows a font's /Encoding key: a predefined name,
  // or an encoding dictionary given inline or by reference. A dictionary
  // given by reference is read once per document and shared by every font
  // naming it. On failure the reason is left in `owner`.
  static bool ReadFontEncoding(CPDFParser& parser, CPDFObject& owner, std::shared_ptr<const CPDFFontEncoding>& out);

  // The predefined encoding with the given name token ("/WinAnsiEncoding",
  // "/MacRomanEncoding", "/MacExpertEncoding"), or null for any other name.
  static std::unique_ptr<CPDFFontEncoding> CreatePredefined(const char* name);

  virtual bool IsPredefined() const { return false; }
};

// The three predefined encodings read nothing from the parser.
class CPDFPredefinedFontEncoding : public CPDFFontEncoding {
 public:
  bool Parse(CPDFParser&) override { return true; }
  bool Load(CPDFParser&, LoadKind, bool) override { return true; }
  bool IsPredefined() const override { return true; }
};

class CPDFWinAnsiFontEncoding final : public CPDFPredefinedFontEncoding {};
class CPDFMacRomanFontEncoding final : public CPDFPredefinedFontEncoding {};
class CPDFMacExpertFontEncoding final : public CPDFPredefinedFontEncoding {};
