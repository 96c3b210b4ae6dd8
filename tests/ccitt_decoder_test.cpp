/*
 * Checks the fax code tables, then the decoder on rows spelled out as bits, and last on whole
 * encoded files against their source bitmap. Decode uses a new CPDFCCITTDecoder for each call, so
 * no state passes between cases. Expected rows follow the decoder's output layout: black pixels
 * are 1 bits and each row is padded to a multiple of four bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "filters/CPDFCCITTDecoder.h"
#include "filters/PDFDecodeLimit.h"
#include "filters/PDFFaxCodes.h"
#include "support/Outcome.h"

namespace {

// Bits written as text, spaces ignored, padded with zero bits to a byte.
std::vector<uint8_t> Bits(const std::string& text) {
  std::vector<uint8_t> out;
  int count = 0;
  for (char c : text) {
    if (c == ' ') continue;
    // A new byte is opened at every eighth bit and filled from the high end, so "0111 10" becomes
    // 0x78, its last two bits being padding.
    if (count % 8 == 0) out.push_back(0);
    if (c == '1') out.back() |= static_cast<uint8_t>(0x80 >> (count % 8));
    ++count;
  }
  return out;
}

// The reason is kept as a pointer and read after the decoder is gone, so it must point to text
// that outlives the decoder.
struct Result {
  bool ok;
  PDFStatus status;
  std::vector<uint8_t> bytes;
  const char* reason;
};

Result Decode(int k, int columns, int rows, const std::vector<uint8_t>& input) {
  CPDFCCITTDecoder decoder;
  Result r;
  r.ok = decoder.Decode(k, columns, rows, input.data(), input.size(), r.bytes);
  r.status = decoder.Status();
  r.reason = decoder.Reason();
  return r;
}

// Reading bit by bit can stop at the first match only if no code in a table is the start of
// another.
TEST(CCITTCodes, TablesArePrefixFree) {
  for (auto table : {PDFFaxWhiteCodes(), PDFFaxBlackCodes(), PDFFaxModeCodes()}) {
    std::set<std::string> codes;
    for (const PDFFaxCode& code : table) codes.insert(code.bits);
    // The set drops duplicates, so equal sizes prove that the codes differ; the pair loop below
    // skips equal strings and could not notice.
    ASSERT_EQ(codes.size(), table.size());
    for (const std::string& a : codes)
      for (const std::string& b : codes) {
        if (a == b) continue;
        // With start position 0, rfind tests just the beginning of b and returns 0 exactly when b
        // starts with a.
        EXPECT_NE(b.rfind(a, 0), 0u) << a << " is a prefix of " << b;
      }
  }
}

TEST(CCITTDecoder, SmallRows) {
  // W2 B3 W5 per row: pixels 0011100000.
  const std::vector<uint8_t> row = {0x38, 0x00, 0x00, 0x00};
  // In 1-D form "0111" is white 2, "10" black 3 and "1100" white 5, ten pixels in total. Those
  // need two bytes, padded to four. In the two-dimensional case, "001" introduces the white 2 and
  // black 3 runs, a vertical 0 finishes the row, and three more repeat the changes at 2, 5 and 10.
  // The runs past Columns are white 8 plus black 3, which is 11.
  std::vector<uint8_t> two = row;
  two.insert(two.end(), row.begin(), row.end());
  struct Case {
    const char* name;
    int k, columns, rows;
    std::string bits;
    PDFStatus status;
    std::vector<uint8_t> expected;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"two 1-D rows, stride 4", 0, 10, 2, "0111 10 1100  0111 10 1100", PDFStatusOK, two},
      {"end-of-line codes skipped", 0, 10, 2, "000000000001 0111 000000000001 10 1100 0111 10 1100", PDFStatusOK, two},
      {"K > 0 read as 1-D", 4, 10, 1, "0111 10 1100", PDFStatusOK, row},
      {"all-white vertical 0", -1, 10, 1, "1", PDFStatusOK, {0, 0, 0, 0}},
      {"horizontal then vertical 0", -1, 10, 2, "001 0111 10 1  1 1 1", PDFStatusOK, two},
      {"input ends mid-row", 0, 10, 1, "0111 10", PDFStatusBadData, {}, "ccitt-bad-code"},
      {"input ends in the last row", -1, 10, 3, "1 1", PDFStatusBadData, {}, "ccitt-bad-code"},
      {"horizontal pair past Columns", -1, 10, 1, "001 10011 10", PDFStatusBadData, {}, "ccitt-bad-code"},
      {"1-D run past Columns", 0, 10, 1, "10011 10", PDFStatusBadData, {}, "ccitt-bad-code"},
      {"undecodable code", 0, 10, 1, "00000000 00000000", PDFStatusBadData, {}, "ccitt-bad-code"},
      {"Rows 0", 0, 1728, 0, "1", PDFStatusBadData, {}, "ccitt-dimensions"},
      {"Rows 65536", -1, 8, 65536, "1", PDFStatusBadData, {}, "ccitt-dimensions"},
      {"Columns 65536", -1, 65536, 1, "1", PDFStatusBadData, {}, "ccitt-dimensions"},
      {"Columns negative", -1, -8, 1, "1", PDFStatusBadData, {}, "ccitt-dimensions"},
  };
  for (const Case& c : cases) {
    Result r = Decode(c.k, c.columns, c.rows, Bits(c.bits));
    EXPECT_TRUE(EndedWith(r, c.status, c.reason)) << c.name;
    EXPECT_EQ(r.ok, c.status == PDFStatusOK) << c.name;
    // Failing cases expect no bytes, so rows decoded before the error must not be handed out.
    EXPECT_EQ(r.bytes, c.expected) << c.name;
  }
}

// The second row opens with a white run of 0 because a 1-D row starts with white; black make-up 64
// and black terminating 0 follow.
TEST(CCITTDecoder, MakeUpThenTerminatingCompletesAWideRow) {
  // Columns 64: W64 is make-up 64 plus terminating 0; the next row is black.
  Result r = Decode(0, 64, 2, Bits("11011 00110101  00110101 0000001111 0000110111"));
  ASSERT_TRUE(r.ok) << r.status;
  std::vector<uint8_t> expected(8, 0x00);
  expected.resize(16, 0xFF);
  EXPECT_EQ(r.bytes, expected);
}

TEST(CCITTDecoder, OutputPastTheLimitFailsWith3) {
  // A thousand rows of four bytes need 4000, one above the limit. The input codes a single row, so
  // this reason also shows that the size is checked before the missing rows are noticed.
  CPDFDecodeLimitScope limit(4 * 1000 - 1);
  Result r = Decode(-1, 10, 1000, Bits("1"));
  EXPECT_TRUE(EndedWith(r, PDFStatusOutOfMemory, "ccitt-output-limit"));
}

// A file that cannot be opened gives an empty vector, which the caller has to test for.
std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(std::string(VEXPDF_TEST_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The source bitmap (P4 rows, byte-padded) re-laid at a 4-byte stride.
std::vector<uint8_t> SourceRows(int& columns, int& rows) {
  std::vector<uint8_t> pbm = ReadFile("fax_source.pbm");
  std::string head(pbm.begin(), pbm.begin() + 32);
  // The pixels start after the second newline, the one that ends the line with the dimensions.
  size_t end = head.find('\n', head.find('\n') + 1) + 1;
  sscanf(head.c_str(), "P4 %d %d", &columns, &rows);
  // For 2900 columns a packed row is 363 bytes and the stride 364, leaving one zero byte at the
  // end of each row.
  const size_t rowBytes = static_cast<size_t>(columns + 7) / 8, stride = (rowBytes + 3) / 4 * 4;
  const size_t rowCount = static_cast<size_t>(rows);
  std::vector<uint8_t> out(stride * rowCount, 0);
  for (size_t y = 0; y < rowCount; ++y) {
    std::copy_n(pbm.begin() + static_cast<std::ptrdiff_t>(end + y * rowBytes), rowBytes,
                out.begin() + static_cast<std::ptrdiff_t>(y * stride));
  }
  return out;
}

TEST(CCITTDecoder, IndependentEncodingsDecodeBitForBit) {
  int columns = 0, rows = 0;
  std::vector<uint8_t> expected = SourceRows(columns, rows);
  ASSERT_EQ(columns, 2900);
  struct Case {
    const char* file;
    int k;
  } cases[] = {{"fax_g4.bin", -1}, {"fax_g3_1d.bin", 0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> input = ReadFile(c.file);
    ASSERT_FALSE(input.empty()) << c.file;
    Result r = Decode(c.k, columns, rows, input);
    ASSERT_TRUE(r.ok) << c.file << " " << r.status;
    ASSERT_EQ(r.bytes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(r.bytes[i], expected[i]) << c.file << " row " << i / (expected.size() / static_cast<size_t>(rows));
    // Every shorter input fails cleanly.
    for (size_t cut : {input.size() / 2, input.size() * 9 / 10})
      EXPECT_EQ(Decode(c.k, columns, rows,
                       std::vector<uint8_t>(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(cut)))
                    .status,
                PDFStatusBadData);
  }
}

}  // namespace
