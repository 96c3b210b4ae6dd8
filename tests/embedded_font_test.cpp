/*
 * Checks how a font descriptor loads the font program embedded with it. Each test builds a small
 * PDF whose object 1 is the descriptor and whose later objects are program streams, loads object
 * 1, and compares the status or the resulting font object. Loading the descriptor also loads the
 * program, so an error in the stream shows up as the descriptor's own status. The programs are
 * filler bytes and not real fonts: lengths, subtypes, filters and limits are what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "filters/PDFDecodeLimit.h"
#include "resources/CPDFFontDescriptor.h"
#include "support/Outcome.h"

namespace {

// Has no enclosing "<<" and ">>", so that a test can append its font file keys before closing the
// dictionary.
const std::string kDescriptorKeys =
    "/Type /FontDescriptor /Ascent 700 /CapHeight 650 /Descent -200 /Flags 32 /FontBBox [0 -200 1000 800]"
    " /ItalicAngle 0 /StemV 80";

// A descriptor (object 1) whose font file key names the stream of object 2.
struct DescriptorWithProgram {
  // Drops the result of LoadFrom, as many rows expect it to fail; callers read the outcome from
  // descriptor. EXPECT_TRUE is used because the ASSERT macros of GoogleTest return from the
  // function and cannot stand in a constructor.
  DescriptorWithProgram(const std::string& key, const std::string& streamEntries, const std::string& data,
                        const std::string& version = "1.4")
      : pdf({"<< " + kDescriptorKeys + " " + key + " 2 0 R >>", PdfBuilder::StreamBody(streamEntries, data)}, version) {
    EXPECT_TRUE(pdf.Opened());
    descriptor.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  // Declared before descriptor, so it is built first and destroyed last, and its parser outlives
  // the descriptor loaded from it.
  OpenedPdf pdf;
  CPDFFontDescriptor descriptor;
};

// The length rows are built around these 64 bytes: /Length1 64 is accepted for /FontFile2, while
// 65 is cut off.
const std::string kProgram(64, 'x');

// A zero /Length3 is accepted, but a zero /Length1 or /Length2 is an error. The version decides
// whether a key is read at all: /Subtype /Bogus does no harm at 1.1, while an unsupported subtype
// fails at 1.4.
TEST(EmbeddedFont, LengthsSubtypesAndVersions) {
  struct Case {
    std::string key;
    std::string entries;
    std::string version;
    PDFStatus status;
    // Compared in successful rows only. False there means that the key was passed over, which is
    // not an error.
    bool embedded;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"/FontFile", "/Length1 20 /Length2 40 /Length3 0", "1.4", PDFStatusOK, true},
      {"/FontFile", "/Length1 20 /Length2 40", "1.4", PDFStatusSyntax, false, "font-file-length-missing"},
      {"/FontFile", "/Length1 20 /Length2 0 /Length3 4", "1.4", PDFStatusSyntax, false, "font-file-length-zero"},
      {"/FontFile", "/Length1 0 /Length2 4 /Length3 4", "1.4", PDFStatusSyntax, false, "font-file-length-zero"},
      {"/FontFile2", "/Length1 64", "1.4", PDFStatusOK, true},
      {"/FontFile2", "/Length1 65", "1.4", PDFStatusSyntax, false, "font-file-cut-off"},
      {"/FontFile2", "/Length1 0", "1.4", PDFStatusSyntax, false, "font-file-length-zero"},
      {"/FontFile2", "", "1.4", PDFStatusSyntax, false, "font-file-length-missing"},
      // Below 1.1 a TrueType program is not looked at at all.
      {"/FontFile2", "/Length1 65", "1.0", PDFStatusOK, false},
      {"/FontFile3", "/Subtype /Type1C", "1.2", PDFStatusOK, true},
      {"/FontFile3", "/Subtype /CIDFontType0", "1.4", PDFStatusOK, true},
      {"/FontFile3", "/Subtype /OpenType", "1.4", PDFStatusSyntax, false, "font-file-subtype"},
      {"/FontFile3", "", "1.4", PDFStatusSyntax, false, "font-file-keys-missing"},
      {"/FontFile3", "/Subtype /Bogus", "1.1", PDFStatusOK, false},
  };
  for (const Case& c : cases) {
    DescriptorWithProgram d(c.key, c.entries, kProgram, c.version);
    const std::string what = c.key + " " + c.entries + " @" + c.version;
    EXPECT_TRUE(EndedWith(d.descriptor, c.status, c.reason)) << what;
    if (c.status != PDFStatusOK) continue;
    EXPECT_EQ(d.descriptor.EmbeddedFont() != nullptr, c.embedded) << what;
    if (c.embedded) {
      // The full stream counts, not the sum of the declared lengths: the first row declares 20 +
      // 40 + 0 = 60 bytes and still reports 64.
      EXPECT_EQ(d.descriptor.EmbeddedFont()->DecodedLength(), kProgram.size()) << what;
    }
  }
}

TEST(EmbeddedFont, CustomProgramKind) {
  DescriptorWithProgram d("/FontFile3", "/Subtype /CIDFontType0", kProgram);
  ASSERT_EQ(d.descriptor.Status(), PDFStatusOK);
  // The cast gives null for another kind of font, so the assertion below has to stop the test
  // before Kind is called.
  auto* custom = dynamic_cast<const CPDFEmbeddedCustomFont*>(d.descriptor.EmbeddedFont());
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->Kind(), CPDFEmbeddedCustomFont::kCIDFontType0);
}

TEST(EmbeddedFont, OnlyTheFirstQualifyingFontFileIsRead) {
  // The second key names a broken stream; it is passed over.
  OpenedPdf pdf({"<< " + kDescriptorKeys + " /FontFile2 2 0 R /FontFile3 3 0 R >>",
                 PdfBuilder::StreamBody("/Length1 4", "abcd"), PdfBuilder::StreamBody("/Subtype /Nope", "abcd")});
  ASSERT_TRUE(pdf.Opened());
  CPDFFontDescriptor descriptor;
  ASSERT_TRUE(descriptor.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0))) << descriptor.Status();
  EXPECT_NE(dynamic_cast<const CPDFEmbeddedTrueTypeFont*>(descriptor.EmbeddedFont()), nullptr);
}

// The bodies are spelled out by hand because they must be malformed: one has "endobj" where
// "stream" belongs, the other claims 4000 bytes where four follow.
TEST(EmbeddedFont, StreamKeywordAndDataBounds) {
  struct Case {
    std::string body;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< /Length 4 /Length1 4 >>\nendobj", PDFStatusSyntax, "stream-keyword-missing"},
      {"<< /Length 4000 /Length1 4 >>\nstream\nabcd\nendstream", PDFStatusSyntax, "bytes-out-of-range"},
  };
  for (const Case& c : cases) {
    OpenedPdf pdf({"<< " + kDescriptorKeys + " /FontFile2 2 0 R >>", c.body});
    ASSERT_TRUE(pdf.Opened());
    CPDFFontDescriptor descriptor;
    descriptor.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
    EXPECT_TRUE(EndedWith(descriptor, c.status, c.reason)) << c.body;
  }
}

TEST(EmbeddedFont, ProgramsAreDecodedThroughTheirFilters) {
  // 5000 equal bytes deflate to far fewer, so a check of /Length1 against the encoded size would
  // refuse even the first row.
  const std::string program(5000, 'g');
  const std::string packed = PdfBuilder::Deflate(program);
  struct Case {
    std::string entries;
    std::string data;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"/Filter /FlateDecode /Length1 5000", packed, PDFStatusOK},
      {"/Filter [/FlateDecode] /DecodeParms << /Predictor 1 >> /Length1 5000", packed, PDFStatusOK},
      // /Length1 is tested against the decoded size, not the encoded one.
      {"/Filter /FlateDecode /Length1 5001", packed, PDFStatusSyntax, "font-file-cut-off"},
      {"/Filter /FlateDecode /Length1 5000", packed.substr(0, packed.size() / 2), PDFStatusBadData, "flate-data"},
      {"/Filter /ASCIIHexDecode /Length1 5000", packed, PDFStatusSyntax, "filter-unknown"},
  };
  for (const Case& c : cases) {
    DescriptorWithProgram d("/FontFile2", c.entries, c.data);
    EXPECT_TRUE(EndedWith(d.descriptor, c.status, c.reason)) << c.entries;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(d.descriptor.EmbeddedFont()->DecodedLength(), program.size()) << c.entries;
    }
  }
}

// The stream expands to 1 MiB, sixteen times the 64 KiB limit. The declared lengths are tiny, so
// it is the decoding that fails, with an out-of-memory status and not a syntax error.
TEST(EmbeddedFont, ExpandingProgramHitsTheStreamLimit) {
  const std::string packed = PdfBuilder::Deflate(std::string(1 << 20, '\0'));
  // Must be in place before the next line, since the constructor there already decodes the
  // program.
  CPDFDecodeLimitScope limit(64 * 1024);
  DescriptorWithProgram d("/FontFile", "/Filter /FlateDecode /Length1 1 /Length2 1 /Length3 0", packed);
  EXPECT_TRUE(EndedWith(d.descriptor, PDFStatusOutOfMemory, "stream-decode-limit"));
}

}  // namespace
