/*
 * Loads Type0 font dictionaries from small PDFs built in memory and checks the CMap code, the
 * status and the failure reason that result. The Type0Font helper loads the font in its
 * constructor and leaves success or failure in the font, where the tests look for it. A code is
 * found from the encoding's name, given directly or searched for in a referenced object; 1 to 47
 * are the predefined names and 0 is any other name. The last test sets up the parser by hand,
 * because its file lacks an "endobj".
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFFont.h"
#include "resources/CPDFType0Font.h"
#include "resources/PDFCMapCode.h"
#include "support/Outcome.h"

namespace {

// Object 1 is the font; objects 2 on are the given further bodies.
struct Type0Font {
  // pdf is declared before font, so it is opened before the load reads through its parser and is
  // destroyed after the font. The result of LoadFrom is not checked here, as many tests expect it
  // to fail. EXPECT is used because the ASSERT macros return and cannot stand in a constructor.
  explicit Type0Font(const std::string& body, std::vector<std::string> others = {}, const std::string& version = "1.3")
      : pdf(With(body, std::move(others)), version), font("/F1", CPDFReference(1, 0)) {
    EXPECT_TRUE(pdf.Opened());
    font.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  static std::vector<std::string> With(const std::string& body, std::vector<std::string> others) {
    others.insert(others.begin(), body);
    return others;
  }
  // Gives -1 when no Type0 subtype was loaded, which keeps that case apart from 0, the code of an
  // unlisted name.
  PDFCMapCode Code() const {
    auto* subtype = dynamic_cast<const CPDFType0Font*>(font.Subtype());
    return subtype == nullptr ? -1 : subtype->CMapCode();
  }
  OpenedPdf pdf;
  CPDFFont font;
};

// The descendant is fixed as object 2, so kDescendant has to be the first of the further bodies.
std::string Font(const std::string& encoding, const std::string& baseFont = "/ExampleMincho") {
  return "<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont + " /Encoding " + encoding +
         " /DescendantFonts [2 0 R] >>";
}

const char* const kDescendant = "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ExampleMincho >>";

std::string CMapStream(const std::string& entries, const std::string& program) {
  return PdfBuilder::StreamBody("/Type /CMap " + entries, program);
}

TEST(Type0Font, CMapCodesOfNamedEncodings) {
  struct Case {
    const char* encoding;
    PDFCMapCode code;
  } cases[] = {
      {"/Identity-H", 46},
      {"/Identity-V", 47},
      {"/UniJIS-UCS2-HW-V", 36},
      {"/GB-EUC-H", 1},
      {"/UniCNS-UCS2-V", 18},
      {"/83pv-RKSJ-H", 19},
      {"/H", 31},
      {"/V", 32},
      {"/KSCpc-EUC-H", 43},
      {"/UniKS-UCS2-V", 45},
      {"/90ms-RKSJ-H", 20},
      // Unlisted names are no error; case and the slash matter.
      {"/UniJIS-UTF16-H", 0},
      {"/identity-h", 0},
      {"/Identity-H,", 0},
  };
  for (const Case& c : cases) {
    Type0Font f(Font(c.encoding), {kDescendant});
    ASSERT_EQ(f.font.Status(), PDFStatusOK) << c.encoding;
    EXPECT_EQ(f.Code(), c.code) << c.encoding;
  }
}

// Checks the table in both directions. If two codes shared a name, the lookup could return only
// one of them and the set would hold fewer than 47. The codes 0 and 48 lie just outside the range
// and give an empty name.
TEST(Type0Font, EveryPredefinedNameHasItsOwnCode) {
  std::set<std::string> names;
  for (PDFCMapCode code = 1; code <= kPDFCMapCount; ++code) {
    const std::string name(PDFCMapName(code));
    ASSERT_EQ(name.front(), '/') << code;
    EXPECT_EQ(PDFLookupCMapCode(name), code) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 47u);
  EXPECT_TRUE(PDFCMapName(0).empty());
  EXPECT_TRUE(PDFCMapName(48).empty());
  EXPECT_EQ(PDFLookupCMapCode("Identity-H"), 0);
}

// The search goes by tokens up to "endobj" and not by dictionary entries, so it also sees the
// stream's program and what follows a closed dictionary. In the second row /GB-EUC-H would give 1,
// but the later /Identity-V replaces it and gives 47. A /CMapName without a value counts as found
// and ends with code 0.
TEST(Type0Font, EncodingByReference) {
  struct Case {
    const char* what;
    std::string cmap;  // object 3
    PDFStatus status;
    PDFCMapCode code;
    const char* reason;
  } cases[] = {
      {"a CMap stream naming itself", CMapStream("/CMapName /90ms-RKSJ-H", "begincmap\nendcmap"), PDFStatusOK, 20,
       nullptr},
      {"the latest /CMapName counts, in the program too",
       CMapStream("/CMapName /GB-EUC-H", "/CMapName /Identity-V def\nbegincmap\nendcmap"), PDFStatusOK, 47, nullptr},
      {"an unlisted embedded CMap", CMapStream("/CMapName /Adobe-Custom-H", "begincmap\nendcmap"), PDFStatusOK, 0,
       nullptr},
      {"a CMap stream without /CMapName", CMapStream("/CIDSystemInfo << /Registry (Adobe) >>", "begincmap\nendcmap"),
       PDFStatusSyntax, 0, "text-cmap-no-name"},
      {"a CMap dictionary", "<< /Type /CMap /CMapName /UniGB-UCS2-H >>", PDFStatusOK, 7, nullptr},
      {"a name object", "/Identity-V", PDFStatusOK, 47, nullptr},
      // The first token is "endobj": nothing to search.
      {"an empty object", "", PDFStatusSyntax, 0, "text-cmap-no-name"},
      {"/CMapName with no value", "<< /Type /CMap >> /CMapName", PDFStatusOK, 0, nullptr},
  };
  for (const Case& c : cases) {
    Type0Font f(Font("3 0 R"), {kDescendant, c.cmap});
    EXPECT_TRUE(EndedWith(f.font, c.status, c.reason)) << c.what;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(f.Code(), c.code) << c.what;
    }
  }
}

// The order of the keys matters, as entries after an inner ">>" are not seen. "9 0 R" names no
// object in these files: as the first /Encoding it fails for want of a CMap name, as a repeated
// one it is not followed. In the same way the repeated "/BaseFont 5" is passed over, though 5
// alone is refused.
TEST(Type0Font, RequiredKeysAndWhereTheScanEnds) {
  struct Case {
    std::string body;
    PDFStatus status;
    const char* reason;
  } cases[] = {
      {"<< /Subtype /Type0 /BaseFont /X /Encoding /Identity-H >>", PDFStatusSyntax, "text-type0-no-descendants"},
      {"<< /Subtype /Type0 /BaseFont /X /DescendantFonts [2 0 R] >>", PDFStatusSyntax, "text-type0-no-encoding"},
      {"<< /Subtype /Type0 /Encoding /Identity-H /DescendantFonts [2 0 R] >>", PDFStatusSyntax,
       "text-type0-no-basefont"},
      {"<< /Subtype /Type0 /BaseFont 5 /Encoding /Identity-H /DescendantFonts [2 0 R] >>", PDFStatusSyntax,
       "basefont-not-name"},
      // A descendant written in place ends the dictionary at its own ">>".
      {"<< /Subtype /Type0 /BaseFont /X /DescendantFonts [<< /Subtype /CIDFontType2 >>] /Encoding /Identity-H >>",
       PDFStatusSyntax, "text-type0-no-encoding"},
      {"<< /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2 >>] >>",
       PDFStatusOK, nullptr},
      // So does a CMap dictionary written in place, after it has been searched.
      {"<< /Subtype /Type0 /BaseFont /X /DescendantFonts [2 0 R] /Encoding << /CMapName /Identity-V >> >>", PDFStatusOK,
       nullptr},
      {"<< /Subtype /Type0 /BaseFont /X /Encoding << /CMapName /Identity-V >> /DescendantFonts [2 0 R] >>",
       PDFStatusSyntax, "text-type0-no-descendants"},
      // Repeated keys are taken once.
      {"<< /Subtype /Type0 /BaseFont /X /BaseFont 5 /Encoding /Identity-H /Encoding 9 0 R /DescendantFonts [2 0 R] >>",
       PDFStatusOK, nullptr},
      {"<< /Subtype /Type0 /BaseFont /X /Encoding 9 0 R /DescendantFonts [2 0 R] >>", PDFStatusSyntax,
       "text-cmap-no-name"},
  };
  for (const Case& c : cases) {
    Type0Font f(c.body, {kDescendant});
    EXPECT_TRUE(EndedWith(f.font, c.status, c.reason)) << c.body;
  }
}

// The subset tag, six letters and a plus sign, is taken off the name along with the slash. The
// index is set by the caller and must come through GetFontInfo unchanged.
TEST(Type0Font, FontRecordCarriesTheCMapCodeInItsFourthWord) {
  Type0Font f(Font("/UniJIS-UCS2-HW-V", "/ABCDEF+ExampleMincho"), {kDescendant});
  ASSERT_EQ(f.font.Status(), PDFStatusOK);
  EXPECT_EQ(f.font.Subtype()->BaseFont(), "ExampleMincho");
  PDFFontInfo info{};
  info.index = 5;
  ASSERT_TRUE(f.font.GetFontInfo(&info));
  EXPECT_STREQ(info.name, "ExampleMincho");
  EXPECT_EQ(info.kind, PDFFontKindType0);
  EXPECT_EQ(info.index, 5);
  // The fourth word (+12 in the 32-bit layout the header pins).
  EXPECT_EQ(info.cmap, 36);
}

TEST(Type0Font, CMapSearchThatNeverMeetsEndobjStopsAtTheEndOfTheFile) {
  // Object 3 is the last object and has no "endobj": the search reads the
  // cross-reference table and trailer and fails at the end of the data.
  PdfBuilder b("1.4");
  b.Add(Font("3 0 R"));
  b.Add(kDescendant);
  std::string program;
  for (int i = 0; i < 2000; ++i) program += "<0000> <FFFF> 0 begincidrange\n";
  b.AddRaw("3 0 obj\n" + CMapStream("", program));
  // A std::string keeps a zero byte after its last character, where a read one byte too far would
  // go unnoticed; the vector copied from it has none.
  const std::string file = b.Build();
  // Exactly the file's bytes, so that a read past them is caught.
  const std::vector<uint8_t> view(file.begin(), file.end());
  CPDFParser parser;
  // The steps build on each other, and && stops at the first one that fails: the data, then the
  // header, then the cross-reference chain that the font's reference is looked up in.
  ASSERT_TRUE(parser.Open(view.data(), view.size()) && parser.CheckHeader() && parser.ReadXRefChain());
  CPDFFont font("/F1", CPDFReference(1, 0));
  EXPECT_FALSE(font.LoadFrom(parser, LoadKind::Dictionary, CPDFReference(1, 0)));
  // The parser's end-of-data status, copied.
  EXPECT_TRUE(EndedWith(font, PDFStatusInternal, "end-of-data"));
  EXPECT_TRUE(EndedWith(parser, PDFStatusInternal, "end-of-data"));
}

}  // namespace
