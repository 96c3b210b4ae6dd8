// Faults that files of real producers (tests/data/tolerant) showed in the
// tolerant reader, each in a small fixture of its own: the tolerant mode reads
// it as the strict mode reads the plain form, and the strict mode is unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"

namespace {

std::string Reason(const MemoryImport& run) { return run.reason != nullptr ? run.reason : ""; }

// One page that draws an image XObject with the given colour space and samples.
std::string ImagePage(const std::string& colorSpace, const std::string& samples, int width) {
  PdfBuilder b;
  b.AddSimplePages({"q 10 0 0 10 0 0 cm /I Do Q"}, "", "<< /XObject << /I 5 0 R >> >>");
  b.AddStream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) +
                  " /Height 1 /BitsPerComponent 8 /ColorSpace " + colorSpace,
              samples);
  return b.Build();
}

// One page whose content stream is given.
std::string ContentPage(const std::string& content) {
  PdfBuilder b;
  b.AddSimplePages({content}, "", "<< >>");
  return b.Build();
}

// One page that shows a string in a Type 3 font with the given /FontBBox.
std::string Type3Page(const std::string& box) {
  PdfBuilder b;
  b.AddSimplePages({"BT /T 12 Tf (a) Tj ET"}, "", "<< /Font << /T 5 0 R >> >>");
  b.Add("<< /Type /Font /Subtype /Type3 /FontBBox " + box +
        " /FontMatrix [1 0 0 -1 0 0] /CharProcs 6 0 R /Encoding /WinAnsiEncoding"
        " /FirstChar 97 /LastChar 97 /Widths [0.6] >>");
  b.Add("<< /a 7 0 R >>");
  b.AddStream("", "0.6 0 d0 0 0 0.5 0.5 re f");
  return b.Build();
}

// One page that shows a string in the font given, with the objects that
// follow it (numbered from 6).
std::string FontPage(const std::string& font, const std::vector<std::string>& more = {}) {
  PdfBuilder b;
  b.AddSimplePages({"BT /F 12 Tf (a) Tj ET"}, "", "<< /Font << /F 5 0 R >> >>");
  b.Add(font);
  for (const std::string& body : more) b.Add(body);
  return b.Build();
}

const char kDescribedFont[] =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Demo /FirstChar 97 /LastChar 97 /Widths [500] "
    "/FontDescriptor 6 0 R >>";

// One page that paints an axial shading whose function is given.
std::string ShadingPage(const std::string& function) {
  PdfBuilder b;
  b.AddSimplePages({"/S sh"}, "", "<< /Shading << /S 5 0 R >> >>");
  b.Add("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function 6 0 R >>");
  b.Add(function);
  return b.Build();
}

struct ProducerCase {
  const char* what;
  std::string file;        // the producer's form
  std::string plain;       // the same drawing in the form the strict mode reads
  const char* strictFail;  // the check the strict mode stops at; null when it reads the file
};

std::vector<ProducerCase> ProducerCases() {
  const std::string rgb = "\x10\x20\x30\x40\x50\x60";
  const std::string calRGB = "[/CalRGB << /WhitePoint [0.9505 1.0000 1.0891] /Gamma [2.2 2.2 2.2] >>]";
  return {
      // tiff2pdf: a CIE dictionary inside its array, over several lines. The
      // dictionary's own "<<" reached the tolerant scan as a nested value.
      {"tiff2pdf CalRGB",
       ImagePage("[/CalRGB << \n/WhitePoint [0.9505 1.0000 1.0891] \n/Gamma [2.2 2.2 2.2] \n>>] \n", rgb, 2),
       ImagePage(calRGB, rgb, 2), nullptr},
      {"CalGray on one line", ImagePage("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]", "\x10\x20", 2),
       ImagePage("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]", "\x10\x20", 2), nullptr},
      {"Lab", ImagePage("[/Lab<</WhitePoint[0.9505 1 1.089]/Range[-100 100 -100 100]>>]", rgb, 2),
       ImagePage("[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-100 100 -100 100] >>]", rgb, 2), "colorspace-family"},
      // matplotlib: an indexed lookup table as a literal string, with escapes
      // and bytes that are white space and delimiters.
      {"matplotlib indexed table",
       ImagePage("[/Indexed /DeviceRGB 2 (\\000\\r\n\\)\\(\\\\ \tA)]", std::string("\x00\x01\x02", 3), 3),
       ImagePage("[/Indexed /DeviceRGB 2 <000D0A29285C2009 41>]", std::string("\x00\x01\x02", 3), 3),
       "colorspace-table-form"},
      // cairo: a Type 3 font of glyphs a unit wide, whose box keeps no
      // integer part.
      {"cairo Type 3 font box", Type3Page("[0.0546875 -0.761719 0.890625 0.207031]"), Type3Page("[0 -1 1 1]"),
       "rectangle-empty"},
      // dvipdfmx: /BaseFont written as a reference to a name.
      {"dvipdfmx /BaseFont by reference", FontPage("<< /Type /Font /Subtype /Type1 /BaseFont 6 0 R >>", {"/Courier"}),
       FontPage("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"), "basefont-not-name"},
      // Old pdfTeX: a font descriptor without /Type (and a reader that
      // needs no other key either).
      {"descriptor without /Type", FontPage(kDescribedFont, {"<< /Flags 4 /FontName /Demo /Ascent 700 >>"}),
       FontPage(kDescribedFont, {"<< /Type /FontDescriptor /Flags 4 /FontName /Demo /Ascent 700 /CapHeight 0 "
                                 "/Descent 0 /FontBBox [0 0 1 1] /ItalicAngle 0 /StemV 0 >>"}),
       "font-descriptor-key-missing"},
      // ReportLab: a function dictionary's keys in sorted order.
      {"ReportLab function keys", ShadingPage("<< /C0 [1 0 0] /C1 [0 0 1] /Domain [0 1] /FunctionType 2 /N 1 >>"),
       ShadingPage("<< /FunctionType 2 /C0 [1 0 0] /C1 [0 0 1] /Domain [0 1] /N 1 >>"), "function-type-not-first"},
      // Ghostscript: inline image samples that end with LF before "EI".
      {"Ghostscript inline image", ContentPage("BI /W 2 /H 1 /CS /G /BPC 8 ID \x10\x20\nEI Q"),
       ContentPage("BI /W 2 /H 1 /CS /G /BPC 8 ID \x10\x20\r\nEI Q"), "inline-image-no-terminator"},
      {"\"EI\" inside the samples", ContentPage("BI /W 5 /H 1 /CS /G /BPC 8 ID 1 EIx\tEI Q"),
       ContentPage("BI /W 5 /H 1 /CS /G /BPC 8 ID 1 EIx\rEI Q"), "inline-image-no-terminator"},
      {"\"EI\" ending the content", ContentPage("BI /W 2 /H 1 /CS /G /BPC 8 ID ab EI"),
       ContentPage("BI /W 2 /H 1 /CS /G /BPC 8 ID ab\rEI"), "inline-image-no-terminator"},
  };
}

TEST(TolerantProducers, ReadAsThePlainForm) {
  for (const ProducerCase& c : ProducerCases()) {
    RecordFixture(c.file);  // seeds for the fuzz targets
    const MemoryImport plain = ImportFromMemory(c.plain, true);
    ASSERT_EQ(plain.status, PDFStatusOK) << c.what << ": " << Reason(plain);
    const MemoryImport tolerant = ImportFromMemory(c.file, true, PDFImportTolerant);
    EXPECT_EQ(tolerant.status, PDFStatusOK) << c.what << ": " << Reason(tolerant);
    EXPECT_EQ(tolerant.calls, plain.calls) << c.what;
    const MemoryImport strict = ImportFromMemory(c.file, true);
    if (c.strictFail == nullptr) {
      EXPECT_EQ(strict.calls, plain.calls) << c.what << ": " << Reason(strict);
    } else {
      EXPECT_TRUE(EndedWith(strict.status, strict.reason, PDFStatusSyntax, c.strictFail)) << c.what;
    }
  }
}

// poppler's pdfunite writes a trailer /Size smaller than its table (it counts
// the objects in use, not the entries of the free chain): the tolerant reader
// lets the table grow to the subsections it finds, bounded by the file.
std::string WithSize(const std::string& file, const std::string& from, const std::string& to) {
  std::string text = file;
  const size_t at = text.rfind(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(TolerantProducers, TableLargerThanTrailerSize) {
  PdfBuilder b;
  b.AddSimplePages({"0 0 m 10 10 l S"}, "", "<< >>");
  const std::string plain = b.Build();
  const std::string small = WithSize(plain, "/Size 5", "/Size 2");
  const MemoryImport reference = ImportFromMemory(plain, true);
  ASSERT_EQ(reference.status, PDFStatusOK) << Reason(reference);
  const MemoryImport strict = ImportFromMemory(small);
  EXPECT_TRUE(EndedWith(strict.status, strict.reason, PDFStatusSyntax, "xref-subsection-range"));
  const MemoryImport tolerant = ImportFromMemory(small, true, PDFImportTolerant);
  EXPECT_EQ(tolerant.status, PDFStatusOK) << Reason(tolerant);
  EXPECT_EQ(tolerant.calls, reference.calls);

  // A subsection claiming more entries than the file has room for is refused
  // before anything is allocated; the table is then rebuilt from the objects.
  for (const char* header : {"0 999999999", "999999999 1", "0 9223372036854775807"}) {
    const MemoryImport huge =
        ImportFromMemory(WithSize(small, "\n0 5\n", std::string("\n") + header + "\n"), true, PDFImportTolerant);
    EXPECT_TRUE(EndedWith(huge.status, huge.reason, PDFStatusOK, nullptr)) << header;
    EXPECT_STREQ(huge.repaired ? huge.repaired : "", "xref-subsection-range") << header;
    EXPECT_EQ(huge.calls, reference.calls) << header;
  }
}

}  // namespace

namespace {

size_t CountPrefixed(const std::vector<std::string>& calls, const std::string& prefix) {
  return static_cast<size_t>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.starts_with(prefix); }));
}

// pdfTeX and LuaTeX forms (\pdfxform) show text in fonts of their own
// resources, which the page does not name: played forms find them in the
// host's font table, declared before the first page.
TEST(TolerantProducers, FontsOfFormsJoinTheFontTable) {
  PdfBuilder b;
  b.AddSimplePages({"/X1 Do /X1 Do"}, "", "<< /XObject << /X1 5 0 R >> >>");
  b.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /A 6 0 R >> "
      "/XObject << /X2 7 0 R >> >>",
      "BT /A 10 Tf (a) Tj ET /X2 Do");
  b.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  b.AddStream("/Subtype /Form /BBox [0 0 50 50] /Resources 8 0 R", "BT /B 10 Tf (b) Tj ET");
  b.Add("<< /Font << /B 9 0 R /A 6 0 R >> /XObject << /Up 5 0 R >> >>");
  b.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  const std::string file = b.Build();
  const MemoryImport tolerant = ImportFromMemory(file, true, PDFImportTolerant);
  ASSERT_EQ(tolerant.status, PDFStatusOK) << Reason(tolerant);
  EXPECT_EQ(CountPrefixed(tolerant.calls, "DeclareFonts count=2"), 1u) << "each font once, in the order first named";
  EXPECT_EQ(CountPrefixed(tolerant.calls, "SetFont "), 4u);
  EXPECT_EQ(CountPrefixed(tolerant.calls, "ShowText"), 4u);
  // Strict reading plays no form and declares no font of one.
  const MemoryImport strict = ImportFromMemory(file, true);
  ASSERT_EQ(strict.status, PDFStatusOK) << Reason(strict);
  EXPECT_EQ(CountPrefixed(strict.calls, "DeclareFonts count=0"), 1u);
  EXPECT_EQ(CountPrefixed(strict.calls, "ShowText"), 0u);
}

}  // namespace
