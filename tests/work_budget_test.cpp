// The work one document can ask for is bounded by its size: one stream decoded
// over and over, or one object read again for each of thousands of objects
// that refer to it, fails once the document's budget is spent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"

namespace {

// One page whose /Contents lists one stream `times` times; `padding` bytes
// of an object nobody reads make the file larger.
std::string RepeatedContents(int times, const std::string& filters, const std::string& data, size_t padding = 0) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string contents;
  for (int i = 0; i < times; ++i) contents += "4 0 R ";
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> /Contents [" + contents + "] >>");
  pdf.AddStream(filters, data);
  if (padding > 0) pdf.AddStream("", std::string(padding, 'x'));
  return pdf.Build();
}

struct BudgetCase {
  const char* what;
  std::string file;
  PDFStatus status;
  const char* reason;
};

void ExpectImports(const std::vector<BudgetCase>& cases) {
  for (const BudgetCase& c : cases) {
    const MemoryImport result = ImportFromMemory(c.file);
    EXPECT_TRUE(EndedWith(result.status, result.reason, c.status, c.reason)) << c.what;
  }
}

TEST(DecodeBudget, FollowsTheFileSizeNotTheStreamLimit) {
  // A stream of 1 MiB of spaces from about 1 KB: three times fit the budget
  // of a 2 KB file, a hundred times (100 MiB) do not.
  const std::string spaces = PdfBuilder::Deflate(std::string(1 << 20, ' '));
  ExpectImports({
      {"3 times", RepeatedContents(3, "/Filter /FlateDecode", spaces), PDFStatusOK, nullptr},
      {"100 times", RepeatedContents(100, "/Filter /FlateDecode", spaces), PDFStatusOutOfMemory,
       "document-decode-budget"},
  });
}

TEST(DecodeBudget, ChainedStagesCannotMultiplyTheLimits) {
  // Bombs at the real limits. Two Flate stages from a 3 KB file would give
  // 1 GiB of zeros; they stop at the document's budget of some tens of MB.
  const std::string gigabyte = PdfBuilder::DeflateRepeated(std::string(1 << 20, '\0'), 1024);
  const std::string twice = PdfBuilder::Deflate(gigabyte);
  // Flate then RunLength in a file of 1.1 MB, whose budget is over 1 GiB:
  // 16.7 MB of runs expand to 1069 MB, within the stream limit as a stage
  // of its own, beyond it with the first stage's output counted.
  std::string runs;
  for (int i = 0; i < 521875; ++i) runs += "\x81 ";
  const std::string runLength = PdfBuilder::DeflateRepeated(runs, 16, "\x80");
  ExpectImports({
      {"flate twice", RepeatedContents(1, "/Filter [/FlateDecode /FlateDecode]", twice), PDFStatusOutOfMemory,
       "document-decode-budget"},
      {"flate, runlength", RepeatedContents(1, "/Filter [/FlateDecode /RunLengthDecode]", runLength, 1100000),
       PDFStatusOutOfMemory, "stream-decode-limit"},
  });
}

TEST(DecodeBudget, StagesShareTheStreamLimit) {
  // Under a 1 MiB limit, Flate then RunLength: 16,000 bytes of runs giving
  // 1,024,000 spaces fit, 16,200 giving 1,036,800 do not, since the first
  // stage's output counts as well.
  CPDFDecodeLimitScope limit(1 << 20);
  auto runs = [](int pairs) {
    std::string out;
    for (int i = 0; i < pairs; ++i) out += "\x81 ";
    return PdfBuilder::Deflate(out + "\x80");
  };
  const std::string filters = "/Filter [/FlateDecode /RunLengthDecode]";
  ExpectImports({
      {"within", RepeatedContents(1, filters, runs(8000)), PDFStatusOK, nullptr},
      {"beyond", RepeatedContents(1, filters, runs(8100)), PDFStatusOutOfMemory, "stream-decode-limit"},
  });
}

TEST(DecodeBudget, RawBytesCopiedOutOfTheFileAreCharged) {
  // A 64 KB stream named 3000 times. ASCII85 text must be copied to take
  // its line breaks out: 200 MB of copying for four spaces each time, charged
  // now. Flate reads the file's bytes in place and stops at the end of its
  // data: the padding after it costs nothing.
  const std::string ascii85 = "+<VdL" + std::string(64 << 10, '\n') + "~>";
  const std::string flate = PdfBuilder::Deflate(" ") + std::string(64 << 10, '\n');
  ExpectImports({
      {"ascii85", RepeatedContents(3000, "/Filter /ASCII85Decode", ascii85), PDFStatusOutOfMemory,
       "document-decode-budget"},
      {"flate", RepeatedContents(3000, "/Filter /FlateDecode", flate), PDFStatusOK, nullptr},
  });
}

TEST(ReadBudget, RereadingOneLineRunsOut) {
  // One line of a 1 KB file read again and again: a few thousand times pass
  // (more than any object of a real file is read), then reading stops with
  // the reason instead of going on for ever.
  const std::string text = std::string(1000, 'x') + "\n\n\n";
  CPDFParser parser;
  ASSERT_TRUE(parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  uint64_t reads = 0;
  while (parser.SeekTo(0) && parser.NextLine()) ++reads;
  EXPECT_TRUE(EndedWith(parser, PDFStatusSyntax, "read-budget"));
  EXPECT_GT(reads, 1000u);
  EXPECT_LT(reads, 100000u);
}

// `fonts` TrueType fonts on one page, all with the same /Widths array whose
// 256 numbers are written with `digits` digits each.
std::string FontsSharingWidths(int fonts, size_t digits) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources 4 0 R >>");
  std::string entries;
  for (int i = 0; i < fonts; ++i) entries += "/F" + std::to_string(i) + " " + std::to_string(7 + i) + " 0 R ";
  pdf.Add("<< /Font << " + entries + ">> >>");
  pdf.Add(
      "<< /Type /FontDescriptor /FontName /X /Flags 32 /FontBBox [0 0 1 1] /ItalicAngle 0 /Ascent 1 "
      "/Descent 0 /CapHeight 1 /StemV 1 >>");
  std::string widths = "[";
  for (int i = 0; i < 256; ++i) widths += std::string(digits - 1, '0') + "1 ";
  pdf.Add(widths + "]");
  for (int i = 0; i < fonts; ++i) {
    pdf.Add(
        "<< /Type /Font /Subtype /TrueType /BaseFont /X /FirstChar 0 /LastChar 255 /Widths 6 0 R "
        "/FontDescriptor 5 0 R >>");
  }
  return pdf.Build();
}

TEST(ReadBudget, SharedObjectReadByThousandsOfObjects) {
  // 400 fonts reading a 60 KB array: about 24 MB for a file of about 110 KB.
  ExpectImports({
      {"one digit", FontsSharingWidths(400, 1), PDFStatusOK, nullptr},
      {"234 digits", FontsSharingWidths(400, 234), PDFStatusSyntax, "read-budget"},
  });
}

// 2000 Type 1 fonts whose encodings name one /Differences array of 5000
// glyph names (50 KB), through the encoding object or the array itself.
std::string FontsSharingDifferences(bool throughEncoding) {
  const int fonts = 2000;
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources 4 0 R >>");
  std::string entries;
  for (int i = 0; i < fonts; ++i) entries += "/F" + std::to_string(i) + " " + std::to_string(6 + i) + " 0 R ";
  pdf.Add("<< /Font << " + entries + ">> >>");
  std::string names = "[0";
  for (int i = 0; i < 5000; ++i) names += " /glyph" + std::to_string(i);
  names += "]";
  pdf.Add(throughEncoding ? "<< /Type /Encoding /Differences " + names + " >>" : names);
  const std::string encoding = throughEncoding ? "5 0 R" : "<< /Differences 5 0 R >>";
  for (int i = 0; i < fonts; ++i)
    pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding " + encoding + " >>");
  return pdf.Build();
}

TEST(ReadBudget, FontsSharingOneEncodingReadItOnce) {
  // Read once for every font, the array would be 100 MB of reading (and
  // 10 million parsed names) from a file of 300 KB.
  ExpectImports({
      {"through the encoding object", FontsSharingDifferences(true), PDFStatusOK, nullptr},
      {"the array itself", FontsSharingDifferences(false), PDFStatusOK, nullptr},
  });
}

}  // namespace
