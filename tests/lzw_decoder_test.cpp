#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "DecoderRun.h"
#include "Outcome.h"
#include "filters/CPDFLZWDecoder.h"
#include "filters/PDFDecodeLimit.h"

namespace {

struct Code {
  uint32_t value;
  int width;
};

std::vector<uint8_t> Pack(const std::vector<Code>& codes) {
  std::vector<uint8_t> out;
  uint64_t bits = 0;
  int count = 0;
  for (const Code& c : codes) {
    bits = (bits << c.width) | c.value;
    count += c.width;
    while (count >= 8) {
      out.push_back(static_cast<uint8_t>(bits >> (count - 8)));
      count -= 8;
    }
  }
  if (count > 0) out.push_back(static_cast<uint8_t>(bits << (8 - count)));
  return out;
}

// 9-bit codes, as at the start of a stream.
std::vector<uint8_t> Pack9(const std::vector<uint32_t>& codes) {
  std::vector<Code> out;
  for (uint32_t c : codes) out.push_back({c, 9});
  return Pack(out);
}

// An independent encoder with early change. With clearWhenFull false it
// keeps coding with a full table instead of clearing it.
std::vector<uint8_t> Encode(const std::string& data, bool clearWhenFull) {
  std::vector<Code> codes{{256, 9}};
  std::map<std::string, uint32_t> table;
  uint32_t next = 258;
  int width = 9;
  auto advance = [&] {
    if (next < 4096) ++next;
    if (next >= (1u << width) && width < 12) ++width;
  };
  std::string w;
  for (char c : data) {
    std::string wc = w + c;
    if (wc.size() == 1 || table.count(wc)) {
      w = wc;
      continue;
    }
    codes.push_back({w.size() == 1 ? static_cast<uint8_t>(w[0]) : table[w], width});
    if (next < 4096) table[wc] = next;
    advance();
    w = std::string(1, c);
    if (clearWhenFull && next == 4095) {
      codes.push_back({256, width});
      table.clear();
      next = 258;
      width = 9;
    }
  }
  if (!w.empty()) {
    codes.push_back({w.size() == 1 ? static_cast<uint8_t>(w[0]) : table[w], width});
    advance();  // the decoder adds an entry for this code too
  }
  codes.push_back({257, width});
  return Pack(codes);
}

using Result = DecoderRun;

Result Decode(const std::vector<uint8_t>& input) { return RunDecoder<CPDFLZWDecoder>(input); }

TEST(LZWDecoder, CodeSequences) {
  struct Case {
    std::vector<uint32_t> codes;
    PDFStatus status;
    std::string text;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {{256, 'A', 'B', 258, 257}, PDFStatusOK, "ABAB"},
      {{256, 'A', 258, 257}, PDFStatusOK, "AAA"},                                     // KwKwK
      {{256, 'A', 259, 257}, PDFStatusBadData, "", "lzw-code-ahead"},                 // one above the next free code
      {{256, 'A', 'B', 256, 'C', 259, 257}, PDFStatusBadData, "", "lzw-code-ahead"},  // a clear forgets the table
      {{256, 'A', 'B', 256, 'C', 'D', 258, 257}, PDFStatusOK, "ABCDCD"},
      // Without a leading clear code the first code extends code 0: 258 is 0 'A'.
      {{'A', 'B', 258, 257}, PDFStatusOK, std::string("AB\0A", 4)},
      {{258, 257, 0}, PDFStatusOK, std::string(2, '\0')},  // (codes after the end are not read)
      // A clear keeps the old entries; the code after it may name one.
      {{256, 'A', 'B', 256, 258, 257}, PDFStatusOK, "ABAB"},
      {{256, 300, 257}, PDFStatusOK, std::string(2, '\0')},
      {{256, 256, 'A', 257}, PDFStatusOK, std::string("\0A", 2)},
      {{256, 257, 0}, PDFStatusOK, ""},
      // 258 is AB again after the clear, then is redefined as 258 'X': a loop.
      {{256, 'A', 'B', 'C', 256, 258, 'X', 258, 257}, PDFStatusBadData, "", "lzw-string-loop"},
      {{256, 'A', 'B', 'C'}, PDFStatusBadData, "", "lzw-no-end"},  // no end-of-data code
      {{256, 'A', 256}, PDFStatusBadData, "", "lzw-no-end"},
  };
  for (const Case& c : cases) {
    Result r = Decode(Pack9(c.codes));
    EXPECT_TRUE(EndedWith(r, c.status, c.reason)) << c.text;
    EXPECT_EQ(r.ok, c.status == PDFStatusOK);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(LZWDecoder, ShortInputFailsWith16) {
  Result r = Decode({0x80, 0x0B, 0x60});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(EndedWith(r, PDFStatusBadData, "lzw-too-short"));
}

TEST(LZWDecoder, TenBitCodesStartWhenTheTableReaches511) {
  // clear, 254 bytes (253 entries: next free code 511), then 10-bit codes.
  std::vector<Code> codes{{256, 9}};
  std::string expected;
  for (int i = 0; i < 254; ++i) {
    codes.push_back({static_cast<uint32_t>('a' + i % 26), 9});
    expected += static_cast<char>('a' + i % 26);
  }
  codes.push_back({258, 10});  // "ab"
  codes.push_back({257, 10});
  Result r = Decode(Pack(codes));
  ASSERT_TRUE(r.ok) << r.status;
  EXPECT_EQ(r.text, expected + "ab");

  codes[codes.size() - 2].width = 9;
  codes.back().width = 9;
  // Written nine bits wide, the two codes read as one ten-bit code past the
  // table's end.
  const Result nine = Decode(Pack(codes));
  EXPECT_TRUE(EndedWith(nine.status, nine.reason, PDFStatusBadData, "lzw-code-ahead"));
  EXPECT_TRUE(nine.text.empty());
}

TEST(LZWDecoder, RoundTripsWithAnIndependentEncoder) {
  std::mt19937 random(7);
  std::string data;
  for (int i = 0; i < 80000; ++i) data += static_cast<char>("abcdefgh"[random() % (i % 3 ? 8 : 3)]);
  for (bool clearWhenFull : {true, false}) {
    Result r = Decode(Encode(data, clearWhenFull));
    ASSERT_TRUE(r.ok) << r.status;
    EXPECT_EQ(r.text, data) << clearWhenFull;
  }
}

TEST(LZWDecoder, BombStopsAtTheLimit) {
  std::vector<uint8_t> input = Encode(std::string(100000, 'z'), false);
  CPDFDecodeLimitScope limit(50000);
  Result r = Decode(input);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(EndedWith(r, PDFStatusOutOfMemory, "decode-limit"));
}

}  // namespace
