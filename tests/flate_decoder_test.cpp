/*
 * Checks CPDFFlateDecoder by inflating streams that PdfBuilder::Deflate made and comparing the
 * text, or the status and reason, and checks PDFAdler32 against zlib's adler32. Inflate carries
 * nearly all the decoding tests; only the test of bad arguments calls the decoder directly. A
 * CPDFDecodeLimitScope governs the Inflate calls made while it lives, so where it is declared
 * decides which runs it bounds.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "DecoderRun.h"
#include "PdfBuilder.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/PDFAdler32.h"
#include "filters/PDFDecodeLimit.h"
#include "support/Outcome.h"

namespace {

using Result = DecoderRun;

Result Inflate(const std::string& input) {
  return RunDecoder<CPDFFlateDecoder>(std::vector<uint8_t>(input.begin(), input.end()));
}

TEST(FlateDecoder, RoundTripsAcrossGrowthSteps) {
  std::string text;
  // A line averages about 19 bytes, so i ends near 159,000 and i * 7919 near 1.26 billion. A text
  // much past 5 MB would overflow the int.
  for (int i = 0; text.size() < 3'000'000; ++i) text += "line " + std::to_string(i * 7919 % 100003) + " of text\n";
  Result r = Inflate(PdfBuilder::Deflate(text));
  ASSERT_TRUE(r.ok) << r.status;
  EXPECT_EQ(r.text, text);
}

TEST(FlateDecoder, LargeResultsLeaveThePieces) {
  std::string block, text;
  for (int i = 0; i < 977; ++i) block += "row " + std::to_string(i) + "\n";
  // Past what the pieces hold (32 MiB and the piece that crosses it), so that
  // they are handed over to one buffer and decoding goes on there.
  while (text.size() < (40u << 20)) text += block;
  const std::string input = PdfBuilder::Deflate(text, Z_BEST_SPEED);
  Result r = Inflate(input);
  ASSERT_TRUE(r.ok) << r.status;
  // Compared inside EXPECT_TRUE so that a mismatch does not print two 40 MiB strings, as EXPECT_EQ
  // would.
  EXPECT_TRUE(r.text == text);
  // Declared after the first run, which needs the whole size. One byte short, the limit is crossed
  // only at the very end, long after the handover.
  CPDFDecodeLimitScope limit(text.size() - 1);
  EXPECT_TRUE(EndedWith(Inflate(input), PDFStatusOutOfMemory, "decode-limit"));
}

TEST(FlateDecoder, EmptyStreamDecodesToNothing) {
  Result r = Inflate(PdfBuilder::Deflate(""));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.text.empty());
}

TEST(FlateDecoder, BadDataFailsWith16) {
  const std::string whole = PdfBuilder::Deflate(std::string(5000, 'a') + "xyz");
  // Half a stream, a stream whose preset dictionary the decoder is not given, and bytes with no
  // valid zlib header: "he" is 0x6865, or 26725, which leaves 3 when divided by 31 instead of 0.
  const std::string cases[] = {whole.substr(0, whole.size() / 2),
                               PdfBuilder::Deflate("text", Z_DEFAULT_COMPRESSION, "a preset dictionary"), "hello"};
  for (const auto& input : cases) {
    Result r = Inflate(input);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(EndedWith(r, PDFStatusBadData, "flate-data"));
    // Holds for the halved stream too: what was inflated before the failure is not handed out.
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(FlateDecoder, SumIsZlibs) {
  // A fixed seed gives the same bytes on each run, so a failing length can be reproduced.
  std::mt19937 random(17);
  std::vector<uint8_t> bytes(200'000);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  const std::vector<uint8_t> high(20'000, 0xff);  // the largest sums a run can reach
  // Lengths around the 16-byte steps and the run after which sums are reduced.
  const size_t lengths[] = {0, 1, 15, 16, 17, 31, 33, 5535, 5536, 5537, 5552, 5553, 11072, 11105, 200'000};
  const std::vector<uint8_t>* sources[] = {&bytes, &high};
  for (const std::vector<uint8_t>* data : sources) {
    for (size_t length : lengths) {
      // Skips just the 200,000 length for high, which has 20,000 bytes.
      if (length > data->size()) continue;
      const uLong expected = adler32(1, data->data(), static_cast<uInt>(length));
      EXPECT_EQ(PDFAdler32(1, data->data(), length), expected) << length;
      // Continued from a sum part-way through, as each inflate call's output is.
      const size_t split = length / 3;
      // Lengths 0 and 1 split at 0, so the inner call must return its starting 1; length 17 splits
      // at 5, off the 16-byte steps.
      EXPECT_EQ(PDFAdler32(PDFAdler32(1, data->data(), split), data->data() + split, length - split), expected)
          << length;
    }
  }
}

// The sum's four bytes end the stream; bytes after them are not read.
TEST(FlateDecoder, SumMustMatch) {
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += "row " + std::to_string(i * 31 % 977) + "\n";
  for (int level : {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION}) {
    for (const std::string& data : {std::string("q 1 0 0 1 0 0 cm Q\n"), text}) {
      const std::string whole = PdfBuilder::Deflate(data, level);
      Result good = Inflate(whole + "\r\nendstream");
      ASSERT_TRUE(good.ok) << level << " " << good.status;
      EXPECT_TRUE(good.text == data);
      // Flips one bit in each byte of the sum in turn, then cuts one to four bytes off. With four
      // gone the data is complete, yet a missing sum must still fail.
      for (size_t back = 1; back <= 4; ++back) {
        std::string flipped = whole;
        flipped[whole.size() - back] = static_cast<char>(flipped[whole.size() - back] ^ 0x20);
        EXPECT_TRUE(EndedWith(Inflate(flipped), PDFStatusBadData, "flate-data")) << level << " " << back;
        EXPECT_TRUE(EndedWith(Inflate(whole.substr(0, whole.size() - back)), PDFStatusBadData, "flate-data"))
            << level << " " << back;
      }
    }
  }
}

TEST(FlateDecoder, BadArgumentsFailWith19) {
  CPDFFlateDecoder decoder;
  // The output must arrive empty. The input here is valid, so this one byte is what gets refused;
  // once cleared, the null input is.
  std::vector<uint8_t> out{1};
  const uint8_t byte = 0;
  EXPECT_FALSE(decoder.Decode(&byte, 1, out));
  EXPECT_TRUE(EndedWith(decoder, PDFStatusInternal, "decoder-arguments"));
  out.clear();
  EXPECT_FALSE(decoder.Decode(nullptr, 0, out));
  EXPECT_TRUE(EndedWith(decoder, PDFStatusInternal, "decoder-arguments"));
}

TEST(FlateDecoder, BombStopsAtTheLimit) {
  const std::string bomb = PdfBuilder::Deflate(std::string(1 << 20, '\0'));
  {
    // The braces end this limit before the exact one below, which shows that a result as large as
    // the limit still passes.
    CPDFDecodeLimitScope limit((1 << 20) - 1);
    Result r = Inflate(bomb);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(EndedWith(r, PDFStatusOutOfMemory, "decode-limit"));
  }
  CPDFDecodeLimitScope exact(1 << 20);
  Result r = Inflate(bomb);
  ASSERT_TRUE(r.ok) << r.status;
  EXPECT_EQ(r.text.size(), size_t{1} << 20);
}

}  // namespace
