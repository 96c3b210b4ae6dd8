/*
 * Runs the ASCII85 and run-length decoders on small inputs and compares success, status, reason
 * and bytes. ASCII85 works in place on a CPDFBuffer, so its cases look at the same buffer before
 * and after; run-length cases go through RunDecoder, which hands back outcome and text together.
 * Each group also has an expansion that must stop at a CPDFDecodeLimitScope created before
 * decoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecoderRun.h"
#include "Outcome.h"
#include "document/CPDFBuffer.h"
#include "filters/CPDFRunLengthDecoder.h"
#include "filters/PDFASCII85.h"
#include "filters/PDFDecodeLimit.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A full last group needs no marker: "s8W-!" has the digits 82, 23, 54, 12, 0 in base 85, which
// make 4294967295, the largest 32-bit value. Raising the last digit by one, as the case ending in
// a quote does, gives 4294967296 and overflows.
TEST(ASCII85, Vectors) {
  struct Case {
    std::string text;
    PDFStatus status;
    std::string decoded;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"87cURD]j7BEbo7~>", PDFStatusOK, "Hello world"},
      {"G^4T~>", PDFStatusOK, "xyz"},
      {"z~>", PDFStatusOK, std::string(4, '\0')},
      {"s8W-!", PDFStatusOK, "\xFF\xFF\xFF\xFF"},
      {"87cURD]j7BEbo7", PDFStatusBadASCII85, "", "ascii85-no-end-marker"},  // a final group needs the marker
      {"87cz~>", PDFStatusBadASCII85, "", "ascii85-digit"},                  // "z" inside a group
      {"~>", PDFStatusBadASCII85, "", "ascii85-empty"},
      {"87cURD~>", PDFStatusBadASCII85, "", "ascii85-lone-final-digit"},  // one-character final group
      {"87cUR D]j7B~>", PDFStatusBadASCII85, "", "ascii85-digit"},
      {"s8W-\"", PDFStatusBadASCII85, "", "ascii85-group-overflow"},
      {"!!!!v~>", PDFStatusBadASCII85, "", "ascii85-digit"},           // "v" is past the last digit "u"
      {"uuuuu~>", PDFStatusBadASCII85, "", "ascii85-group-overflow"},  // the largest group overflows 32 bits
      {"G^4T~> ", PDFStatusBadASCII85, "", "ascii85-digit"},           // the marker only counts at the very end
      {"87cURD]j7BEbo7~>\n", PDFStatusBadASCII85, "", "ascii85-digit"},
  };
  for (const Case& c : cases) {
    CPDFBuffer buffer;
    buffer.Assign(Bytes(c.text));
    EXPECT_EQ(PDFDecodeASCII85(buffer), c.status == PDFStatusOK) << c.text;
    EXPECT_TRUE(EndedWith(buffer, c.status, c.reason)) << c.text;
    const std::string after(buffer.Bytes().begin(), buffer.Bytes().end());
    EXPECT_EQ(after, c.status == PDFStatusOK ? c.decoded : c.text) << "failure leaves the data as it was";
  }
}

TEST(ASCII85, EmptyBufferAndLimit) {
  CPDFBuffer empty;
  EXPECT_FALSE(PDFDecodeASCII85(empty));
  EXPECT_TRUE(EndedWith(empty, PDFStatusInternal, "decoder-arguments"));

  CPDFDecodeLimitScope limit(1000);
  CPDFBuffer zeros;
  // Each "z" stands for four zero bytes, so 302 characters would grow to 1200 bytes, past the
  // limit of 1000.
  zeros.Assign(Bytes(std::string(300, 'z') + "~>"));
  EXPECT_FALSE(PDFDecodeASCII85(zeros));
  EXPECT_TRUE(EndedWith(zeros, PDFStatusOutOfMemory, "decode-limit"));
}

// A length byte n below 128 copies n + 1 bytes, one above 128 repeats the next byte 257 - n times,
// and 128 ends the data. So 0x02 copies "abc", 0xFE (254) gives three "x", and 0x81 (129) gives
// 128 "z".
TEST(RunLength, Vectors) {
  struct Case {
    std::string input;
    const char* reason;  // null: decodes
    std::string decoded;
  } cases[] = {
      {"\x02"
       "abc\xFE"
       "x\x80",
       nullptr, "abcxxx"},
      {std::string("\x80", 1), nullptr, ""},
      {"\x02"
       "abc\xFE"
       "x",
       "runlength-no-end", ""},
      // A copy cut short, with an end byte where the copy would read it.
      {"\x05"
       "abc\x80",
       "runlength-literal-cut-off", ""},
      {"\xFE", "runlength-repeat-cut-off", ""},
      {"\x81z\x80trailing", nullptr, std::string(128, 'z')},
  };
  for (const Case& c : cases) {
    DecoderRun r = RunDecoder<CPDFRunLengthDecoder>(Bytes(c.input));
    EXPECT_EQ(r.ok, c.reason == nullptr);
    EXPECT_TRUE(EndedWith(r.status, r.reason, c.reason == nullptr ? PDFStatusOK : PDFStatusBadData, c.reason))
        << c.reason;
    // On failure the text must be empty, even where complete runs came before the error.
    EXPECT_EQ(r.text, c.decoded);
  }
}

TEST(RunLength, BombStopsAtTheLimit) {
  std::string input;
  for (int i = 0; i < 100; ++i) input += "\x81z";
  input += '\x80';
  // The 100 runs make 12800 bytes, one more than allowed, so the last run is the one that crosses
  // the limit.
  CPDFDecodeLimitScope limit(128 * 100 - 1);
  DecoderRun r = RunDecoder<CPDFRunLengthDecoder>(Bytes(input));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(EndedWith(r, PDFStatusOutOfMemory, "decode-limit"));
}

}  // namespace
