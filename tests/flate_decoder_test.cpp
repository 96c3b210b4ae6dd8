#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "DecoderRun.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/PDFDecodeLimit.h"

namespace {

std::vector<uint8_t> Deflate(const std::string& text, const std::string& dictionary = "",
                             int level = Z_BEST_COMPRESSION) {
  z_stream zs{};
  EXPECT_EQ(deflateInit(&zs, level), Z_OK);
  if (!dictionary.empty())
    deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.data()), static_cast<uInt>(dictionary.size()));
  std::vector<uint8_t> out(deflateBound(&zs, text.size()) + 16);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

using Result = DecoderRun;

Result Inflate(const std::vector<uint8_t>& input) { return RunDecoder<CPDFFlateDecoder>(input); }

TEST(FlateDecoder, RoundTripsAcrossGrowthSteps) {
  std::string text;
  for (int i = 0; text.size() < 3'000'000; ++i) text += "line " + std::to_string(i * 7919 % 100003) + " of text\n";
  Result r = Inflate(Deflate(text));
  ASSERT_TRUE(r.ok) << r.status;
  EXPECT_EQ(r.text, text);
}

TEST(FlateDecoder, LargeResultsLeaveThePieces) {
  std::string block, text;
  for (int i = 0; i < 977; ++i) block += "row " + std::to_string(i) + "\n";
  // Past what the pieces hold (32 MiB and the piece that crosses it), so that
  // they are handed over to one buffer and decoding goes on there.
  while (text.size() < (40u << 20)) text += block;
  const std::vector<uint8_t> input = Deflate(text, "", Z_BEST_SPEED);
  Result r = Inflate(input);
  ASSERT_TRUE(r.ok) << r.status;
  EXPECT_TRUE(r.text == text);
  CPDFDecodeLimitScope limit(text.size() - 1);
  EXPECT_EQ(Inflate(input).status, PDFStatusOutOfMemory);
}

TEST(FlateDecoder, EmptyStreamDecodesToNothing) {
  Result r = Inflate(Deflate(""));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.text.empty());
}

TEST(FlateDecoder, BadDataFailsWith16) {
  std::vector<uint8_t> whole = Deflate(std::string(5000, 'a') + "xyz");
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  std::vector<uint8_t> garbage = {'h', 'e', 'l', 'l', 'o'};
  const std::vector<uint8_t> cases[] = {cut, Deflate("text", "a preset dictionary"), garbage};
  for (const auto& input : cases) {
    Result r = Inflate(input);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, PDFStatusBadData);
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(FlateDecoder, BadArgumentsFailWith19) {
  CPDFFlateDecoder decoder;
  std::vector<uint8_t> out{1};
  const uint8_t byte = 0;
  EXPECT_FALSE(decoder.Decode(&byte, 1, out));
  EXPECT_EQ(decoder.Status(), PDFStatusInternal);
  out.clear();
  EXPECT_FALSE(decoder.Decode(nullptr, 0, out));
  EXPECT_EQ(decoder.Status(), PDFStatusInternal);
}

TEST(FlateDecoder, BombStopsAtTheLimit) {
  std::vector<uint8_t> bomb = Deflate(std::string(1 << 20, '\0'));
  {
    CPDFDecodeLimitScope limit((1 << 20) - 1);
    Result r = Inflate(bomb);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, PDFStatusOutOfMemory);
  }
  CPDFDecodeLimitScope exact(1 << 20);
  Result r = Inflate(bomb);
  ASSERT_TRUE(r.ok) << r.status;
  EXPECT_EQ(r.text.size(), size_t{1} << 20);
}

}  // namespace
