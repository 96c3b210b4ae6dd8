// Image files written by independent producers (tests/data/images, made by
// make_image_fixtures.py): each is imported in full, and the samples of its
// image are compared with what the script computed from the source pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImageDigest.h"
#include "VexPDFImport.h"
#include "document/CPDFParser.h"
#include "host/RecordingTarget.h"
#include "resources/CPDFImageXObject.h"
#include "resources/CPDFXObject.h"

namespace {

struct Expected {
  std::string file, family;
  int width = 0, height = 0, bits = 0, dct = 0;
  size_t rowBytes = 0;
  std::string digest;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<Expected> ExpectedImages() {
  std::istringstream lines(ReadFile(std::string(VEXPDF_TEST_DATA) + "/images/expected.txt"));
  std::vector<Expected> out;
  Expected e;
  while (lines >> e.file >> e.width >> e.height >> e.bits >> e.family >> e.dct >> e.rowBytes >> e.digest) {
    out.push_back(e);
  }
  return out;
}

// The image object of the file (each holds one), loaded as the page's
// XObject list loads it.
struct FileImage {
  explicit FileImage(const std::string& bytes) {
    // The object header before the first "/Subtype /Image".
    const size_t subtype = bytes.find("/Subtype /Image");
    const size_t header = subtype == std::string::npos ? subtype : bytes.rfind(" 0 obj", subtype);
    if (header == std::string::npos) return;
    const size_t start = bytes.find_last_not_of("0123456789", header - 1) + 1;
    if (!parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) || !parser.CheckHeader() ||
        !parser.ReadXRefChain()) {
      return;
    }
    const CPDFReference reference(static_cast<uint32_t>(std::stoul(bytes.substr(start, header - start))), 0);
    loaded = xObject.LoadFrom(parser, LoadKind::Dictionary, reference) && xObject.GetImage(image_) &&
             image_->DescribeImage(&info);
  }
  CPDFParser parser;
  CPDFXObject xObject;
  CPDFImageXObject* image_ = nullptr;
  PDFImageInfo info{};
  bool loaded = false;
};

TEST(RealImageFiles, SizesAndSamplesOfIndependentProducers) {
  const std::vector<Expected> expected = ExpectedImages();
  ASSERT_EQ(expected.size(), 6u);
  for (const Expected& e : expected) {
    const std::string path = std::string(VEXPDF_TEST_DATA) + "/images/" + e.file;
    // The whole file through the export: one page, one image.
    RecordingTarget target;
    PDFImportParams params{};
    params.fileName = path.c_str();
    params.target = static_cast<IPDFImportTarget*>(&target);
    EXPECT_EQ(ImportPDFFileToVektra(&params), 1) << e.file << " status " << params.status;
    std::vector<std::string> painted;
    for (const std::string& line : target.Lines()) {
      if (line.rfind("PaintImage", 0) == 0) painted.push_back(line);
    }
    ASSERT_EQ(painted.size(), 1u) << e.file;
    const std::string head = "PaintImage image={width=" + std::to_string(e.width) +
                             " height=" + std::to_string(e.height) + " bitsPerComponent=" + std::to_string(e.bits) +
                             " colorSpace={family=" + e.family;
    EXPECT_EQ(painted[0].rfind(head, 0), 0u) << e.file << ": " << painted[0];
    EXPECT_NE(painted[0].find("dctEncoded=" + std::to_string(e.dct) + "}"), std::string::npos) << painted[0];

    // The samples row by row, padding left out (fax rows come in multiples
    // of four bytes).
    const std::string bytes = ReadFile(path);
    FileImage image(bytes);
    ASSERT_TRUE(image.loaded) << e.file << " " << image.xObject.Status();
    const std::string samples(reinterpret_cast<const char*>(image.info.samples),
                              static_cast<size_t>(image.info.sampleCount));
    std::string rows = samples;
    if (e.dct == 0) {
      const size_t stride = samples.size() / static_cast<size_t>(e.height);
      ASSERT_GE(stride, e.rowBytes) << e.file;
      rows.clear();
      for (size_t at = 0; at + stride <= samples.size(); at += stride) rows += samples.substr(at, e.rowBytes);
    }
    const std::string digest = ImageDigest(rows);
    EXPECT_NE(digest.find("fnv1a64=" + e.digest), std::string::npos) << e.file << " " << digest;
    if (samples.size() == rows.size()) {
      EXPECT_NE(painted[0].find("samples=" + digest), std::string::npos) << painted[0];
    }
  }
}

}  // namespace
