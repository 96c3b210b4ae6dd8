// Text from independent producers (tests/data/make_text_fixtures.sh): groff
// through Ghostscript, and matplotlib's own writer with a composite font.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "host/RecordingTarget.h"

namespace {

using Lines = std::vector<std::string>;

std::string Fixture(const char* name) {
  std::ifstream in(std::string(VEXPDF_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Lines Import(const std::string& file, const std::string& name, int32_t* status) {
  const std::string path = WriteTempFile(file, name);
  RecordingTarget target;
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  ImportPDFFileToVektra(&params);
  *status = params.status;
  return target.Lines();
}

Lines Matching(const Lines& lines, const char* prefix) {
  Lines out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return out;
}

TEST(TextRealFile, GroffThroughGhostscriptPlaysToTheEnd) {
  int32_t status = -1;
  const Lines lines = Import(Fixture("groff_gs_text.pdf"), "groff.pdf", &status);
  ASSERT_EQ(status, PDFStatusOK);
  EXPECT_EQ(Matching(lines, "DeclareFonts"),
            Lines{"DeclareFonts count=3 fonts=[{name=\"Times-Italic\" kind=0 index=0} {name=\"Times-Roman\" kind=0 "
                  "index=1} {name=\"Times-Bold\" kind=0 index=2}] cancel=0"});
  const Lines runs = Matching(lines, "ShowText");
  ASSERT_EQ(runs.size(), 14u);
  // Ghostscript writes strings and arrays with no space before Tj and TJ,
  // and kerns inside arrays.
  EXPECT_EQ(runs[3], "ShowText run={encoding=0 adjustment=0 length=8 bytes=\"Hello (w\"}");
  EXPECT_EQ(runs[4], "ShowText run={encoding=0 adjustment=10.0073 length=10 bytes=\"orld) from\"}");
  EXPECT_EQ(runs[9], "ShowText run={encoding=0 adjustment=0 length=18 bytes=\"ith caf\\xe9 and 100\\xa3.\"}");
  EXPECT_EQ(lines.back(), "EndDocument");
}

TEST(TextRealFile, MatplotlibCompositeFontOverIdentityH) {
  std::string file = Fixture("matplotlib_type0.pdf");
  int32_t status = -1;
  Lines lines = Import(file, "matplotlib.pdf", &status);
  const Lines declared = {"DeclareFonts count=1 fonts=[{name=\"DejaVuSans\" kind=3 index=0 cmap=46}] cancel=0"};
  EXPECT_EQ(Matching(lines, "DeclareFonts"), declared);
  // The page selects its colour spaces by device name with no /ColorSpace
  // entry for them, which stops it before the text.
  EXPECT_EQ(status, PDFStatusSyntax);
  EXPECT_TRUE(Matching(lines, "ShowText").empty());

  // With those two operators blanked in place, the page plays to its end and
  // the two-byte codes arrive as the string holds them, NUL bytes included.
  for (const char* op : {"/DeviceRGB CS\n", "/DeviceRGB cs\n"}) {
    const size_t at = file.find(op);
    ASSERT_NE(at, std::string::npos) << op;
    file.replace(at, std::string(op).size() - 1, std::string(op).size() - 1, ' ');
  }
  lines = Import(file, "matplotlib-blanked.pdf", &status);
  ASSERT_EQ(status, PDFStatusOK);
  EXPECT_EQ(Matching(lines, "DeclareFonts"), declared);
  EXPECT_EQ(Matching(lines, "SetFont "), Lines{"SetFont font={name=\"DejaVuSans\" kind=3 index=0 cmap=46}"});
  EXPECT_EQ(Matching(lines, "ShowText"),
            Lines{"ShowText run={encoding=0 adjustment=0 length=44 bytes=\"\\x00H\\x00e\\x00l\\x00l\\x00o\\x00 "
                  "\\x00(\\x00m\\x00p\\x00l\\x00)\\x00 \\x00c\\x00a\\x00f\\x00\\xe9\\x00 \\x03\\xb1\\x03\\xb2\\x03\\xb3"
                  "\\x00 \\\"\\x11\"}"});
  EXPECT_EQ(lines.back(), "EndDocument");
}

}  // namespace
