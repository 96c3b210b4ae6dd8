/*
 * Loads font dictionaries from small documents and checks which sets of keys are accepted and what
 * the font then reports: base name, kind, widths and whether it is a standard font. LoadedFont
 * puts the dictionary under test in object 1, beside a descriptor and a widths array it may refer
 * to, and loads it. The outcome is kept in the font, so a test looks at its status before touching
 * Subtype(), which is there to read only after a successful load. The last test needs no document,
 * since it checks fonts that were never loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFFont.h"
#include "resources/CPDFSimpleFontSubtype.h"
#include "resources/CPDFType3Font.h"
#include "support/Outcome.h"

namespace {

// Complete enough to load, so a refused case that refers to it fails because of its own font
// dictionary.
const char* const kDescriptor =
    "<< /Type /FontDescriptor /FontName /ExampleSerif /Ascent 700 /CapHeight 700 /Descent -200 /Flags 32"
    " /FontBBox [0 -200 1000 800] /ItalicAngle 0 /StemV 80 >>";

// Widths(2) gives "[ 500 500 ]". The count is what matters to the tests, not the value.
std::string Widths(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += " 500";
  return out + " ]";
}

// A font dictionary of object 1; object 2 is a valid descriptor, object 3 a
// widths array.
struct LoadedFont {
  // The default version is recent enough for all the font kinds used here; only the Type0 test
  // passes an older one.
  explicit LoadedFont(const std::string& body, const std::string& version = "1.4")
      : pdf({body, kDescriptor, "[ 250 333 ]"}, version), font("/F1", CPDFReference(1, 0)) {
    EXPECT_TRUE(pdf.Opened());
    font.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  OpenedPdf pdf;
  CPDFFont font;
};

// One code, 32 to 32, needs exactly one width. The leading space lets the text follow directly
// after a /BaseFont name.
const std::string kComplete = " /FirstChar 32 /LastChar 32 /Widths [500] /FontDescriptor 2 0 R";

// A Type1 font with a standard name may leave out the widths keys and the descriptor; another
// Type1 name needs all four. A TrueType font may leave out everything, but one of /FirstChar,
// /LastChar and /Widths alone is refused. The number of widths must be /LastChar - /FirstChar + 1:
// for 32 to 126 that is 95, so 94 are refused.
TEST(Font, BaseFontNamesAndConsistency) {
  struct Case {
    std::string body;
    PDFStatus status;
    // The name without its slash and prefixes: XY+AdobeCorpID-Times-Roman becomes Times-Roman. A
    // name that is nothing but AdobeCorpID- is kept whole, as removing it would leave no name.
    // Refused cases leave this empty and it is not compared.
    std::string baseFont;
    // Depends on the name once the prefixes are removed. Helvetica,Bold does not count as
    // standard, so it needs the full set of keys.
    bool standard;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Helvetica-Bold >>", PDFStatusOK, "Helvetica-Bold", true},
      {"<< /Subtype /Type1 /BaseFont /AdobeCorpID-ExampleSerif" + kComplete + " >>", PDFStatusOK, "ExampleSerif",
       false},
      {"<< /Subtype /Type1 /BaseFont /AdobeCorpID-" + kComplete + " >>", PDFStatusOK, "AdobeCorpID-", false},
      {"<< /Subtype /Type1 /BaseFont /XY+AdobeCorpID-Times-Roman >>", PDFStatusOK, "Times-Roman", true},
      {"<< /Subtype /Type1 /BaseFont /Helvetica,Bold >>", PDFStatusSyntax, "", false, "font-keys-missing"},
      {"<< /Subtype /Type1 /BaseFont /Helvetica,Bold" + kComplete + " >>", PDFStatusOK, "Helvetica,Bold", false},
      {"<< /Subtype /Type1 /BaseFont /ExampleSerif /FirstChar 32 /LastChar 126 /Widths " + Widths(94) +
           " /FontDescriptor 2 0 R >>",
       PDFStatusSyntax, "", false, "widths-count"},
      {"<< /Subtype /Type1 /BaseFont /ExampleSerif /FirstChar 32 /LastChar 126 /Widths " + Widths(95) +
           " /FontDescriptor 2 0 R >>",
       PDFStatusOK, "ExampleSerif", false},
      {"<< /Subtype /Type1 /BaseFont /ExampleSerif /FirstChar 32 /LastChar 32 /Widths [500] >>", PDFStatusSyntax, "",
       false, "font-keys-missing"},
      {"<< /Subtype /Type1 /FirstChar 32 /LastChar 32 /Widths [500] /FontDescriptor 2 0 R >>", PDFStatusSyntax, "",
       false, "font-no-basefont"},
      {"<< /Subtype /Type1 /BaseFont 12 >>", PDFStatusSyntax, "", false, "basefont-not-name"},
      {"<< /Subtype /Type1 /BaseFont / >>", PDFStatusSyntax, "", false, "basefont-not-name"},
      {"<< /Subtype /Type1 /BaseFont /ExampleSerif /FirstChar 32 /LastChar 32 /Widths [500]"
       " /FontDescriptor << /Type /FontDescriptor >> >>",
       PDFStatusSyntax, "", false, "reference-malformed"},
      {"<< /Subtype /MMType1 /BaseFont /Courier >>", PDFStatusOK, "Courier", true},
      {"<< /Subtype /TrueType /BaseFont /Arial >>", PDFStatusOK, "Arial", false},
      {"<< /Subtype /TrueType /BaseFont /Arial /FirstChar 32 >>", PDFStatusSyntax, "", false, "font-keys-missing"},
      {"<< /Subtype /TrueType /BaseFont /Arial /LastChar 32 >>", PDFStatusSyntax, "", false, "font-keys-missing"},
      {"<< /Subtype /TrueType /BaseFont /Arial /Widths [500] >>", PDFStatusSyntax, "", false, "font-keys-missing"},
      {"<< /Subtype /TrueType /BaseFont /Arial /FirstChar 0 /LastChar 1 /Widths 3 0 R >>", PDFStatusOK, "Arial", false},
      {"<< /Subtype /TrueType /BaseFont /Helvetica /FirstChar 0 /LastChar 5 /Widths 3 0 R >>", PDFStatusSyntax, "",
       false, "widths-count"},
      {"<< /Subtype /TrueType /BaseFont /Arial /FirstChar 0 /LastChar 1 /Widths 9 0 R >>", PDFStatusSyntax, "", false,
       "array-opening-missing"},
      {"<< /Subtype /Type2 /BaseFont /Arial >>", PDFStatusSyntax, "", false, "font-subtype-unknown"},
      {"<< /Type /Font /BaseFont /Arial >>", PDFStatusSyntax, "", false, "font-no-subtype"},
      {"<< /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>", PDFStatusOK, "Courier", true},
      {"<< /Subtype /Type1 /BaseFont /Courier /Encoding /StandardEncoding >>", PDFStatusSyntax, "", false,
       "encoding-unknown"},
  };
  for (const Case& c : cases) {
    LoadedFont f(c.body);
    EXPECT_TRUE(EndedWith(f.font, c.status, c.reason)) << c.body;
    if (c.status != PDFStatusOK) continue;
    // ASSERT leaves the test here, because the next two lines go through this pointer.
    ASSERT_NE(f.font.Subtype(), nullptr) << c.body;
    EXPECT_EQ(f.font.Subtype()->BaseFont(), c.baseFont) << c.body;
    EXPECT_EQ(f.font.Subtype()->IsStandardFont(), c.standard) << c.body;
  }
}

// A Type3 font may lack a /BaseFont, and it then reports Times-Roman; with one, it reports its own
// name.
TEST(Font, KindsAndFontInfo) {
  struct Case {
    std::string body;
    PDFFontKind kind;
    std::string name;
  } cases[] = {
      {"<< /Subtype /Type1 /BaseFont /Symbol >>", PDFFontKindType1, "Symbol"},
      {"<< /Subtype /TrueType /BaseFont /Arial >>", PDFFontKindTrueType, "Arial"},
      {"<< /Subtype /MMType1 /BaseFont /ZapfDingbats >>", PDFFontKindMMType1, "ZapfDingbats"},
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 1 /Widths [1 2] /FontBBox [0 0 10 10] /FontMatrix [1 0 0 1 0 0]"
       " /CharProcs 3 0 R /Encoding /MacRomanEncoding >>",
       PDFFontKindType3, "Times-Roman"},
      {"<< /Subtype /Type3 /BaseFont /Glyphs /FirstChar 0 /LastChar 1 /Widths [1 2] /FontBBox [0 0 10 10]"
       " /FontMatrix [1 0 0 1 0 0] /CharProcs 3 0 R /Encoding /MacRomanEncoding >>",
       PDFFontKindType3, "Glyphs"},
  };
  for (const Case& c : cases) {
    LoadedFont f(c.body);
    ASSERT_EQ(f.font.Status(), PDFStatusOK) << c.body;
    PDFFontInfo info{};
    // A mark to show that GetFontInfo leaves the index alone. The font does not know its place in
    // a list, so whoever asks must fill it in.
    info.index = 77;
    ASSERT_TRUE(f.font.GetFontInfo(&info)) << c.body;
    EXPECT_STREQ(info.name, c.name.c_str());
    EXPECT_EQ(info.kind, c.kind);
    EXPECT_EQ(info.index, 77) << "the index is the caller's";
  }
}

// The fraction is cut off, not rounded: 250.7 becomes 250, where rounding would give 251.
TEST(Font, FractionalWidthsKeepTheirIntegerPart) {
  LoadedFont f("<< /Subtype /TrueType /BaseFont /Arial /FirstChar 0 /LastChar 1 /Widths [250.7 333] >>");
  ASSERT_EQ(f.font.Status(), PDFStatusOK);
  EXPECT_EQ(f.font.Subtype()->Widths(), (std::vector<int32_t>{250, 333}));
}

// The box must enclose an area and have exactly four numbers; a negative corner such as -5 is
// fine. With /LastChar 2 the range 0 to 2 needs three widths, so an array of two is refused.
TEST(Font, Type3RequiredKeysAndBox) {
  // Holds the remaining required keys and closes the dictionary, so it has to come last in a body.
  // Object 3 merely gives /CharProcs a reference to hold.
  const std::string rest = " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs 3 0 R /Encoding /WinAnsiEncoding >>";
  struct Case {
    std::string body;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 1 /Widths [1 2] /FontBBox [0 0 0 0]" + rest, PDFStatusSyntax,
       "rectangle-empty"},
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 1 /Widths [1 2] /FontBBox [0 0 1 1 1]" + rest, PDFStatusSyntax,
       "rectangle-not-four-numbers"},
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 1 /Widths [1 2] /FontBBox [0 -5 1 1]" + rest, PDFStatusOK},
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 2 /Widths [1 2] /FontBBox [0 -5 1 1]" + rest, PDFStatusSyntax,
       "widths-count"},
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 1 /Widths [1 2]" + rest, PDFStatusSyntax, "type3-key-missing"},
      // A direct /CharProcs dictionary ends the scan at its own ">>", before
      // /Encoding is met.
      {"<< /Subtype /Type3 /FirstChar 0 /LastChar 1 /Widths [1 2] /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0]"
       " /CharProcs << /a 3 0 R >> /Encoding /WinAnsiEncoding >>",
       PDFStatusSyntax, "type3-key-missing"},
  };
  for (const Case& c : cases) {
    LoadedFont f(c.body);
    EXPECT_TRUE(EndedWith(f.font, c.status, c.reason)) << c.body;
  }
}

// The same dictionary is refused in a 1.1 file and accepted in a 1.2 file, which fixes the
// boundary between the two.
TEST(Font, Type0DependsOnTheVersion) {
  const std::string type0 = "<< /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /DescendantFonts [2 0 R] >>";
  LoadedFont old(type0, "1.1");
  EXPECT_TRUE(EndedWith(old.font, PDFStatusSyntax, "text-type0-version"));
  // The temporary LoadedFont lives until the comparison is done, so its status can be read
  // straight from it.
  EXPECT_EQ(LoadedFont(type0, "1.2").font.Status(), PDFStatusOK);
}

// Other objects follow object 1 in the file. The load has to end with the missing key as its
// reason, not take a subtype from further on.
TEST(Font, MissingSubtypeStopsAtEndobj) {
  LoadedFont f("<< /Type /Font /BaseFont /Arial >>");
  EXPECT_TRUE(EndedWith(f.font, PDFStatusSyntax, "font-no-subtype"));
}

// Both failures are found without a document. A font that was never loaded turns down GetFontInfo
// and records why; a null name is caught in the constructor, which can report it only through the
// status.
TEST(Font, FontInfoNeedsASubtypeAndAName) {
  CPDFFont unparsed("/F1");
  PDFFontInfo info{};
  EXPECT_FALSE(unparsed.GetFontInfo(&info));
  EXPECT_TRUE(EndedWith(unparsed, PDFStatusInternal, "font-not-loaded"));
  EXPECT_TRUE(EndedWith(CPDFFont(nullptr), PDFStatusInternal, "font-no-name"));
}

}  // namespace
