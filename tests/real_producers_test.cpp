// Files written by independent producers, each read through the whole import:
// Ghostscript's pdfwrite, img2pdf, libtiff's tiff2pdf, MuPDF's mutool create
// and Pillow, every one normalised to a classic cross-reference table where
// its producer writes streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TracedImport.h"

namespace {

TEST(RealProducers, EveryPageIsDelivered) {
  struct Case {
    const char* file;
    const char* call;  // a call the page must send
  } cases[] = {
      {"shadings/gs_gradients.pdf", "SetFillPaint paint={kind=3"},
      {"images/img2pdf_rgb_png.pdf", "PaintImage"},
      {"images/tiff2pdf_rgb_flate.pdf", "PaintImage"},
      {"producers/mutool_create.pdf", "ShowText run={encoding=0 adjustment=0 length=13 bytes=\"mutool create\"}"},
      {"producers/pillow_gray.pdf", "PaintImage image={width=32 height=32 bitsPerComponent=8"},
  };
  for (const Case& c : cases) {
    const TracedImport t = TracedImport::OfFile(std::string(VEXPDF_TEST_DATA) + "/" + c.file);
    EXPECT_EQ(t.status, 0) << c.file;
    EXPECT_FALSE(t.Matching(c.call).empty()) << c.file;
  }
}

}  // namespace
