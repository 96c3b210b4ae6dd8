#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SampleDocument.h"

namespace {

// The committed sample must be what the generator writes, so that the file the
// README traces and the generator never drift apart.
TEST(SampleDocument, CommittedFileMatchesTheGenerator) {
  std::ifstream in(std::string(VEXPDF_SOURCE_DIR) + "/examples/sample.pdf", std::ios::binary);
  ASSERT_TRUE(in) << "examples/sample.pdf is missing; run make_sample examples/sample.pdf";
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), SampleDocument()) << "regenerate with make_sample examples/sample.pdf";
}

}  // namespace
