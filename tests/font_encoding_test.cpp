/*
 * Checks how font encodings are read from PDF text: the /Differences array, the /Type and
 * /BaseEncoding keys, and the encoding value of a font. The first two tests load object 1 through
 * LoadedEncoding; the last calls ReadFontEncoding directly, with the parser already on the value.
 * What was read is compared only for cases that should succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFCustomFontEncoding.h"
#include "support/Outcome.h"

namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

// Object 1 is the body under test and object 2 a fixed array, so a body can write 2 0 R and get
// code 7. The outcome of the load stays in encoding, where the tests look for it.
struct LoadedEncoding {
  explicit LoadedEncoding(const std::string& body) : pdf({body, "[ 7 /seven ]"}) {
    EXPECT_TRUE(pdf.Opened());
    encoding.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  Pairs Differences() const {
    Pairs out;
    for (const CPDFEncodingDifference& d : encoding.Differences()) out.emplace_back(d.Code(), d.GlyphName());
    return out;
  }
  OpenedPdf pdf;
  CPDFCustomFontEncoding encoding;
};

// A number sets the code; each name takes the current code and moves it on by one, so 39
// /quotesingle /grave gives 39 and 40. Codes wrap at 256: 300 becomes 300 - 256 = 44, and the name
// after 255 gets 0. A number left over after the last name is accepted, but two numbers in a row
// before a name are refused.
TEST(FontEncoding, Differences) {
  struct Case {
    std::string differences;
    PDFStatus status;
    Pairs pairs;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"[39 /quotesingle /grave 128 /Adieresis]",
       PDFStatusOK,
       {{39, "/quotesingle"}, {40, "/grave"}, {128, "/Adieresis"}}},
      {"[39/quotesingle/grave]", PDFStatusOK, {{39, "/quotesingle"}, {40, "/grave"}}},
      {"[ ]", PDFStatusOK, {}},
      {"[]", PDFStatusOK, {}},
      {"[32 64]", PDFStatusSyntax, {}, "differences-no-code"},
      {"[/space]", PDFStatusSyntax, {}, "differences-no-code"},
      {"[32 /space 33]", PDFStatusOK, {{32, "/space"}}},
      {"[32 33 /space]", PDFStatusSyntax, {}, "differences-code-without-name"},
      {"[-1 /a]", PDFStatusSyntax, {}, "differences-item"},
      {"[1 /a (b)]", PDFStatusSyntax, {}, "differences-item"},
      {"[300 /a]", PDFStatusOK, {{44, "/a"}}},
      {"[255 /a /b]", PDFStatusOK, {{255, "/a"}, {0, "/b"}}},
      {"[99999999999999999999 /a]", PDFStatusOK, {{255, "/a"}}},
      {"2 0 R", PDFStatusOK, {{7, "/seven"}}},
  };
  for (const Case& c : cases) {
    LoadedEncoding e("<< /Type /Encoding /Differences " + c.differences + " >>");
    EXPECT_TRUE(EndedWith(e.encoding, c.status, c.reason)) << c.differences;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(e.Differences(), c.pairs) << c.differences;
    }
  }
}

// /Type may be left out, but /Font in its place is refused. Leaving out /BaseEncoding is accepted
// and gives a null base.
TEST(FontEncoding, BaseEncodingAndType) {
  struct Case {
    std::string body;
    PDFStatus status;
    bool hasBase;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< /Type /Encoding /BaseEncoding /MacRomanEncoding >>", PDFStatusOK, true},
      {"<< /BaseEncoding /WinAnsiEncoding >>", PDFStatusOK, true},
      {"<< /BaseEncoding /MacExpertEncoding >>", PDFStatusOK, true},
      {"<< /BaseEncoding /StandardEncoding >>", PDFStatusSyntax, false, "encoding-base-unknown"},
      {"<< >>", PDFStatusOK, false},
      {"<< /Type /Font >>", PDFStatusSyntax, false, "encoding-type"},
      {"[ /Type /Encoding ]", PDFStatusSyntax, false, "array-where-dictionary-expected"},
  };
  for (const Case& c : cases) {
    LoadedEncoding e(c.body);
    EXPECT_TRUE(EndedWith(e.encoding, c.status, c.reason)) << c.body;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(e.encoding.BaseEncoding() != nullptr, c.hasBase) << c.body;
    }
  }
}

TEST(FontEncoding, FontEncodingValue) {
  struct Case {
    std::string value;
    PDFStatus status;
    bool predefined;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"/WinAnsiEncoding /Next", PDFStatusOK, true},
      {"/StandardEncoding /Next", PDFStatusSyntax, false, "encoding-unknown"},
      {"<< /Differences [1 /a] >> /Next", PDFStatusOK, false},
      {"2 0 R /Next", PDFStatusSyntax, false, "array-where-dictionary-expected"},  // object 2 is an array
      {"3 0 R /Next", PDFStatusOK, false},
  };
  for (const Case& c : cases) {
    OpenedPdf pdf({c.value, "[ 1 /a ]", "<< /BaseEncoding /MacRomanEncoding >>"});
    ASSERT_TRUE(pdf.At(1));
    CPDFObject owner;
    std::shared_ptr<const CPDFFontEncoding> encoding;
    // The status and reason of a failed read land in owner, not in the encoding, which is looked
    // at only when ok is true.
    const bool ok = CPDFFontEncoding::ReadFontEncoding(pdf.parser, owner, encoding);
    EXPECT_TRUE(EndedWith(owner, c.status, c.reason)) << c.value;
    if (!ok) continue;
    ASSERT_NE(encoding, nullptr);
    EXPECT_EQ(encoding->IsPredefined(), c.predefined) << c.value;
    // For 3 0 R this means the parser has come back from object 3 to the text after the reference.
    EXPECT_STREQ(pdf.parser.NextToken(), "/Next") << "reading continues after the value";
  }
}

}  // namespace
