// A file from independent producers (reportlab, then Ghostscript's pdfwrite,
// then mutool clean; tests/data/make_colour_fixture.sh): its colours reach
// the host in their own spaces, and the page plays to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "host/RecordingTarget.h"

namespace {

TEST(ColourRealFile, ReportlabThroughGhostscriptPlaysToTheEnd) {
  const std::string path = std::string(VEXPDF_TEST_DATA) + "/reportlab_gs_colours.pdf";
  RecordingTarget target;
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  ASSERT_EQ(ImportPDFFileToVektra(&params), 1) << params.status;
  const std::vector<std::string>& lines = target.Lines();
  for (const char* expected : {
           "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceRGB components=[1 0 0]}}",
           "SetStrokeColor color={family=DeviceCMYK components=[0.100098 0.199951 0.300049 0.399902]}",
           "SetFillPaint paint={kind=1 fillRule=1 color={family=DeviceGray components=[0.5]}}",
       }) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
  EXPECT_EQ(lines.back(), "EndDocument");
}

}  // namespace
