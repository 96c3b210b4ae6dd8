/*
 * Loads font descriptors as object 1 of a small document built in memory and checks which are
 * refused, by which check, and what the accessors return for those that load. LoadedDescriptor
 * opens the document and loads the descriptor while it is constructed, so the tests only look at
 * the status and the fields. The fields are read after the status has been checked to be OK.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFFontDescriptor.h"
#include "support/Outcome.h"

namespace {

// Holds the required keys apart from /Flags, which the cases add themselves; without it the load
// fails as a missing key.
const std::string kRequired =
    "/Type /FontDescriptor /Ascent 700 /CapHeight 650 /Descent -200 /FontBBox [0 -200 1000 800]"
    " /ItalicAngle -12.5 /StemV 80";

struct LoadedDescriptor {
  explicit LoadedDescriptor(const std::vector<std::string>& bodies, const std::string& version = "1.4")
      : pdf(bodies, version) {
    // The return value of the load below is not kept, as the tests read the outcome from the
    // descriptor's status.
    EXPECT_TRUE(pdf.Opened());
    descriptor.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  // For descriptors that need no second object; BoxByReference passes a vector instead.
  explicit LoadedDescriptor(const std::string& body) : LoadedDescriptor(std::vector<std::string>{body}) {}
  OpenedPdf pdf;
  CPDFFontDescriptor descriptor;
};

TEST(FontDescriptor, RequiredKeysFlagsAndBox) {
  // 32 marks a nonsymbolic font and 4 a symbolic one, and the flags need one of these bits: 0 has
  // neither, and 262146 is 262144 + 2, so both are refused. The slashes in /CharSet (/a/b) belong
  // to the string and must not be read as keys, which the /Leading after it would expose.
  struct Case {
    std::string body;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< " + kRequired + " /Flags 32 >>", PDFStatusOK},
      {"<< " + kRequired + " /Flags 4 >>", PDFStatusOK},
      {"<< " + kRequired + " /Flags 0 >>", PDFStatusSyntax, "font-descriptor-flags"},
      {"<< " + kRequired + " /Flags 262146 >>", PDFStatusSyntax, "font-descriptor-flags"},
      {"<< " + kRequired + " >>", PDFStatusSyntax, "font-descriptor-key-missing"},
      {"<< /Type /FontDescriptor /Ascent 700 /CapHeight 650 /Descent -200 /FontBBox [0 -200 1000 800]"
       " /ItalicAngle 0 /Flags 32 >>",
       PDFStatusSyntax, "font-descriptor-key-missing"},
      {"<< /Type /Font /Ascent 700 /CapHeight 650 /Descent -200 /FontBBox [0 -200 1000 800]"
       " /ItalicAngle 0 /StemV 80 /Flags 32 >>",
       PDFStatusSyntax, "font-descriptor-type"},
      {"<< /Type /FontDescriptor /Ascent 700 /CapHeight 650 /Descent -200 /FontBBox [0 0 1000 0]"
       " /ItalicAngle 0 /StemV 80 /Flags 32 >>",
       PDFStatusSyntax, "rectangle-empty"},
      {"<< /Type /FontDescriptor /Ascent 700 /CapHeight 650 /Descent -200 /FontBBox [0 0 1000]"
       " /ItalicAngle 0 /StemV 80 /Flags 32 >>",
       PDFStatusSyntax, "rectangle-not-four-numbers"},
      {"<< " + kRequired + " /Flags 32 /FontName (Name) >>", PDFStatusSyntax, "font-descriptor-name"},
      {"<< " + kRequired + " /Flags 32 /FontName / >>", PDFStatusSyntax, "font-descriptor-name"},
      {"<< " + kRequired + " /Flags 32 /CharSet (/a/b) /Leading 3 >>", PDFStatusOK},
  };
  for (const Case& c : cases) {
    LoadedDescriptor d(c.body);
    EXPECT_TRUE(EndedWith(d.descriptor, c.status, c.reason)) << c.body;
  }
}

TEST(FontDescriptor, FieldsKeepMaskedFlagsAndIntegerParts) {
  // 262178 is 262144 + 32 + 2, that is force bold, nonsymbolic and serif.
  LoadedDescriptor d("<< " + kRequired +
                     " /Flags 262178 /FontName /ABCDEF+ExampleSerif /AvgWidth 401.9 /MaxWidth 1200"
                     " /MissingWidth 250 /StemH 30 /XHeight 450 /Leading 20 >>");
  ASSERT_EQ(d.descriptor.Status(), PDFStatusOK);
  const CPDFFontDescriptor& f = d.descriptor;
  // The accessors return the masked bit itself and not 0 or 1, so ForceBold gives 0x40000.
  EXPECT_EQ(f.Serif(), 0x2);
  EXPECT_EQ(f.Nonsymbolic(), 0x20);
  EXPECT_EQ(f.ForceBold(), 0x40000);
  // Joined with | so that one stray bit among the six remaining flags makes the result nonzero.
  EXPECT_EQ(f.FixedPitch() | f.Symbolic() | f.Script() | f.Italic() | f.AllCap() | f.SmallCap(), 0);
  // The subset tag of six letters and its plus sign are dropped, along with the leading slash.
  EXPECT_EQ(f.FontName(), "ExampleSerif");
  // The fraction is cut off toward zero: -12.5 gives -12, where rounding down would give -13, and
  // the 401.9 of /AvgWidth gives 401.
  EXPECT_EQ(f.ItalicAngle(), -12);
  EXPECT_EQ(f.Ascent(), 700);
  EXPECT_EQ(f.CapHeight(), 650);
  EXPECT_EQ(f.Descent(), -200);
  EXPECT_EQ(f.StemV(), 80);
  EXPECT_EQ(f.AvgWidth(), 401);
  EXPECT_EQ(f.MaxWidth(), 1200);
  EXPECT_EQ(f.MissingWidth(), 250);
  EXPECT_EQ(f.StemH(), 30);
  EXPECT_EQ(f.XHeight(), 450);
  EXPECT_EQ(f.Leading(), 20);
  EXPECT_EQ(f.FontBBox().llx, 0);
  EXPECT_EQ(f.FontBBox().lly, -200);
  EXPECT_EQ(f.FontBBox().urx, 1000);
  EXPECT_EQ(f.FontBBox().ury, 800);
}

TEST(FontDescriptor, FontNameKeepsTheCorpPrefix) {
  // This prefix is joined with a hyphen and not a plus sign, so it is part of the name and stays.
  LoadedDescriptor d("<< " + kRequired + " /Flags 32 /FontName /AdobeCorpID-ExampleSerif >>");
  ASSERT_EQ(d.descriptor.Status(), PDFStatusOK);
  EXPECT_EQ(d.descriptor.FontName(), "AdobeCorpID-ExampleSerif");
}

TEST(FontDescriptor, BoxByReference) {
  // The box is object 2, a bare array. Required keys follow the reference, so an OK status also
  // shows that reading resumed in object 1 after the box was fetched.
  LoadedDescriptor d(std::vector<std::string>{
      "<< /Type /FontDescriptor /Ascent 1 /CapHeight 1 /Descent 1 /FontBBox 2 0 R /ItalicAngle 0"
      " /StemV 1 /Flags 32 >>",
      "[ -10 -20 30 40 ]"});
  ASSERT_EQ(d.descriptor.Status(), PDFStatusOK);
  EXPECT_EQ(d.descriptor.FontBBox().ury, 40);
}

}  // namespace
