/*
 * Reads a font dictionary in two passes. The first looks ahead for /Subtype and creates the
 * matching subtype object; the second returns to the saved position and hands that object the
 * whole dictionary. Errors of the parser or the subtype are carried over into the font, so a
 * caller has to ask only the font. GetFontInfo depends on the subtype and therefore needs an
 * earlier Parse.
 */
#include "resources/CPDFFont.h"

#include <cstring>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "resources/CPDFSimpleFontSubtype.h"
#include "resources/CPDFType0Font.h"
#include "resources/CPDFType3Font.h"
#include "resources/PDFTypeKey.h"

// A constructor cannot return a failure, so a null name is recorded as the object's error and
// HasName() stays false.
CPDFFont::CPDFFont(const char* name) {
  if (name == nullptr) {
    Fail(PDFStatusInternal, "font-no-name");
    return;
  }
  name_ = name;
  hasName_ = true;
}

CPDFFont::CPDFFont(const char* name, const CPDFReference& reference) : CPDFFont(name) { reference_ = reference; }

CPDFFont::CPDFFont(const CPDFReference& reference) : reference_(reference) {}

bool CPDFFont::Parse(CPDFParser& parser) {
  // The subtype decides the class, so /Subtype is found first and the
  // subtype then reads the dictionary from its beginning.
  CPDFParserState start;
  if (!parser.Save(start)) return FailFrom(parser);
  bool found = false;
  if (parser.Tolerant()) {
    if (!PDFFindOwnKey(parser, *this, "/Subtype", found)) return false;
    if (!found) {
      // The parser goes back to the dictionary's beginning before the failure is reported, as in
      // the strict search below.
      if (!parser.Restore(start)) return FailFrom(parser);
      return Fail(PDFStatusSyntax, "font-no-subtype");
    }
  }
  while (!found) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (std::strcmp(token, "/Subtype") == 0) break;
    if (std::strcmp(token, "endobj") == 0) {
      if (!parser.Restore(start)) return FailFrom(parser);
      return Fail(PDFStatusSyntax, "font-no-subtype");
    }
  }
  const char* name = parser.NextToken();
  if (name == nullptr) return FailFrom(parser);
  if (!CreateSubtype(parser, name)) return false;
  if (!parser.Restore(start)) return FailFrom(parser);
  // The subtype stays in place when its own Parse fails, so a non-null Subtype() does not prove
  // that the font was read successfully.
  if (!subtype_->Parse(parser)) return FailFrom(*subtype_);
  return true;
}

bool CPDFFont::CreateSubtype(CPDFParser& parser, const char* name) {
  if (std::strcmp(name, "/Type1") == 0)
    subtype_ = std::make_unique<CPDFType1Font>();
  else if (std::strcmp(name, "/TrueType") == 0)
    subtype_ = std::make_unique<CPDFTrueTypeFont>();
  else if (std::strcmp(name, "/Type3") == 0)
    subtype_ = std::make_unique<CPDFType3Font>();
  else if (std::strcmp(name, "/MMType1") == 0)
    subtype_ = std::make_unique<CPDFMMType1Font>();
  else if (std::strcmp(name, "/Type0") == 0) {
    // Composite fonts exist from 1.2 on.
    if (!parser.VersionAtLeast(1, 2)) return Fail(PDFStatusSyntax, "text-type0-version");
    subtype_ = std::make_unique<CPDFType0Font>();
  } else {
    // An unknown subtype is refused in tolerant reading too; no substitute class is chosen.
    return Fail(PDFStatusSyntax, "font-subtype-unknown");
  }
  return true;
}

bool CPDFFont::GetFontInfo(PDFFontInfo* info) {
  if (subtype_ == nullptr) return Fail(PDFStatusInternal, "font-not-loaded");
  if (!subtype_->GetFontInfo(info)) return FailFrom(*subtype_);
  return true;
}
