// The work one document can ask for is bounded by its size: one stream decoded
// over and over, or one object read again for each of thousands of objects
// that refer to it, fails once the document's budget is spent.
#include <gtest/gtest.h>

#include <string>

#include "PdfBuilder.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "support/MemoryImport.h"

namespace {

// One page whose /Contents lists the same FlateDecode stream `times` times;
// the stream expands to `expanded` spaces.
std::string RepeatedContents(int times, size_t expanded) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string contents;
  for (int i = 0; i < times; ++i) contents += "4 0 R ";
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> /Contents [" + contents + "] >>");
  pdf.AddStream("/Filter /FlateDecode", PdfBuilder::Deflate(std::string(expanded, ' ')));
  return pdf.Build();
}

TEST(DecodeBudget, GrowsWithTheFileAndNeverBelowTheStreamLimit) {
  CPDFDecodeLimitScope limit(1 << 20);
  EXPECT_EQ(PDFDocumentDecodeBudget(100), uint64_t{1} << 20);
  EXPECT_EQ(PDFDocumentDecodeBudget(1 << 20), uint64_t{1} << 30);
  EXPECT_EQ(PDFDocumentDecodeBudget(UINT64_MAX / 2), UINT64_MAX);
}

TEST(DecodeBudget, RepeatedStreamFailsOnceSpent) {
  // 256 KiB per stream: three references fit in any budget of at least the
  // 1 MiB limit, a hundred do not fit in the 2 MiB of a file under 2 KiB.
  CPDFDecodeLimitScope limit(1 << 20);
  const std::string few = RepeatedContents(3, 256 << 10);
  const std::string many = RepeatedContents(100, 256 << 10);
  ASSERT_LT(many.size(), 2048u);
  EXPECT_EQ(ImportFromMemory(few).status, PDFStatusOK);
  EXPECT_EQ(ImportFromMemory(many).status, PDFStatusOutOfMemory);
}

TEST(ReadBudget, RereadingOneLineRunsOut) {
  const std::string text = std::string(1000, 'x') + "\n\n\n";
  CPDFParser parser;
  ASSERT_TRUE(parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  const uint64_t budget = CPDFParser::kReadBudgetBase + text.size() * CPDFParser::kReadBudgetPerFileByte;
  uint64_t reads = 0;
  while (parser.SeekTo(0) && parser.NextLine()) ++reads;
  EXPECT_EQ(parser.Status(), PDFStatusSyntax);
  EXPECT_EQ(reads, budget / 1001);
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
  struct Case {
    size_t digits;
    PDFStatus status;
  } cases[] = {{1, PDFStatusOK}, {234, PDFStatusSyntax}};
  for (const Case& c : cases)
    EXPECT_EQ(ImportFromMemory(FontsSharingWidths(400, c.digits)).status, c.status) << c.digits;
}

}  // namespace
