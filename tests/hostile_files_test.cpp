// Whole files shaped like the hostile ones that once cost far more than
// their size, next to the real files of the same shape that must still
// import: each import ends with the status and calls of an ordinary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PdfBuilder.h"
#include "support/MemoryImport.h"

namespace {

size_t CountCalls(const MemoryImport& result, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(result.calls.begin(), result.calls.end(), [&](const std::string& line) {
    return line.compare(0, prefix.size(), prefix) == 0;
  }));
}

TEST(HostileFiles, FiveThousandPagesSharingFiveHundredFontsImport) {
  // About 1 MB: every page names /Resources 3 0 R, a dictionary of 500 fonts.
  const int pages = 5000, fonts = 500;
  PdfBuilder b;
  std::string kids, entries;
  for (int i = 0; i < fonts; ++i) entries += "/F" + std::to_string(i) + " " + std::to_string(4 + i) + " 0 R ";
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Reserve();
  b.Add("<< /Font << " + entries + ">> /ProcSet [/PDF /Text] >>");
  for (int i = 0; i < fonts; ++i) b.Add(PdfBuilder::StandardFont("Helvetica"));
  for (int i = 0; i < pages; ++i) {
    const int content = b.AddStream("", "0 0 m " + std::to_string(i) + " 10 l S\n");
    const int page = b.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R /Contents " +
                           std::to_string(content) + " 0 R >>");
    kids += std::to_string(page) + " 0 R ";
  }
  b.Set(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  const std::string file = b.Build();
  ASSERT_GT(file.size(), 1000000u);
  const MemoryImport result = ImportFromMemory(file, true);
  ASSERT_EQ(result.status, PDFStatusOK) << (result.reason ? result.reason : "");
  EXPECT_EQ(CountCalls(result, "BeginPage"), size_t{pages});
  EXPECT_EQ(CountCalls(result, "EndPage"), size_t{pages});
  ASSERT_GE(result.calls.size(), 2u);
  EXPECT_EQ(result.calls[1].compare(0, 22, "DeclareFonts count=500"), 0) << result.calls[1].substr(0, 40);
}

}  // namespace
