// The decoding work of one document is bounded by its size: one stream decoded
// over and over fails once the document's budget is spent.
#include <gtest/gtest.h>

#include <string>

#include "PdfBuilder.h"
#include "filters/PDFDecodeLimit.h"
#include "host/DiscardingTarget.h"
#include "import/CPDFDocument.h"
#include "import/CVektraPlayer.h"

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

PDFStatus ImportFromMemory(const std::string& file) {
  DiscardingTarget target;
  CVektraPlayer player(&target);
  PDFOpenRequest request;
  request.memory = reinterpret_cast<const uint8_t*>(file.data());
  request.memorySize = file.size();
  request.player = &player;
  CPDFDocument document(&request);
  if (document.Ok()) document.Import();
  return document.Status();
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
  EXPECT_EQ(ImportFromMemory(few), PDFStatusOK);
  EXPECT_EQ(ImportFromMemory(many), PDFStatusOutOfMemory);
}

}  // namespace
