/*
 * Turns the value after a font's /Encoding key into an encoding object. A name is matched against
 * the predefined tokens, and an inline dictionary is loaded on the spot. A reference is looked up
 * among the parser's shared objects first, and is loaded and kept there on a miss. Whichever
 * object fails, its status is copied into the owner.
 */
#include "resources/CPDFFontEncoding.h"

#include <cstring>
#include <new>
#include <string_view>

#include "document/CPDFParser.h"
#include "resources/CPDFCustomFontEncoding.h"

std::unique_ptr<CPDFFontEncoding> CPDFFontEncoding::CreatePredefined(const char* name) {
  const std::string_view token = name != nullptr ? name : "";
  if (token == "/WinAnsiEncoding") return std::make_unique<CPDFWinAnsiFontEncoding>();
  if (token == "/MacRomanEncoding") return std::make_unique<CPDFMacRomanFontEncoding>();
  if (token == "/MacExpertEncoding") return std::make_unique<CPDFMacExpertFontEncoding>();
  return nullptr;
}

bool CPDFFontEncoding::ReadFontEncoding(CPDFParser& parser, CPDFObject& owner,
                                        std::shared_ptr<const CPDFFontEncoding>& out) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return owner.FailFrom(parser);
  if (!rest.empty() && rest[0] == '/') {
    const char* name = parser.NextToken();
    if (name == nullptr) return owner.FailFrom(parser);
    out = CreatePredefined(name);
    if (out == nullptr) return owner.Fail(PDFStatusSyntax, "encoding-unknown");
    return true;
  }
  // A false answer can also mean that looking ahead failed, so Ok() is asked before false is taken
  // to mean an inline dictionary.
  const bool isReference = parser.IsReferenceAhead();
  if (!isReference && !parser.Ok()) return owner.FailFrom(parser);
  auto custom = std::make_shared<CPDFCustomFontEncoding>();
  if (!isReference) {
    if (!custom->Load(parser, LoadKind::Dictionary, false)) return owner.FailFrom(*custom);
    out = std::move(custom);
    return true;
  }
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return owner.FailFrom(reference);
  CPDFSharedObjects& shared = parser.Shared();
  out = shared.Find<CPDFFontEncoding>(PDFSharedKind::FontEncoding, reference, parser.Nesting());
  if (out != nullptr) return true;
  if (!custom->LoadFrom(parser, LoadKind::Dictionary, reference)) return owner.FailFrom(*custom);
  // Reached after a successful load, so a dictionary that failed is not offered to later fonts. It
  // must precede the move below, which leaves custom null.
  shared.Keep<CPDFFontEncoding>(PDFSharedKind::FontEncoding, reference, parser.Nesting(), custom);
  out = std::move(custom);
  return true;
}
