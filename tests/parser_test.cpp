/*
 * Runs CPDFParser directly over short texts and checks its ways of reading: word by word, line by
 * line in both directions, 32-byte strings, and the position where stream data begins. ParserOver
 * keeps the text next to the parser that reads it, while tests that depend on the exact last byte
 * open a parser themselves. Running out of data is reported as a failure with its own status and
 * reason, so the tests check how a reading loop ended as well as what it returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CPDFParser.h"
#include "support/Outcome.h"

namespace {

// A parser over a small text; a trailing newline is added so the last line of
// interest is not the file's final line.
struct ParserOver {
  explicit ParserOver(std::string text) : bytes(std::move(text) + "\n\n\n") {
    parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // Reads until the parser returns null, so afterwards the parser stands at the end of its data
  // with that failure recorded. Each word is copied at once, which keeps the list independent of
  // later calls.
  std::vector<std::string> Tokens() {
    std::vector<std::string> out;
    while (const char* token = parser.NextToken()) out.emplace_back(token);
    return out;
  }
  // Declared ahead of the parser so that the text is in place when the constructor opens it and is
  // destroyed after the parser.
  std::string bytes;
  CPDFParser parser;
};

using Tokens = std::vector<std::string>;

TEST(ParserTokens, FollowTheWordRules) {
  // A slash starts a new word unless a backslash escapes it. In the C++ literals "\\/" is one
  // backslash, so the slash stays inside the word, while "\\\\/" is an escaped backslash, and the
  // slash after it splits.
  struct Case {
    std::string text;
    // Opening marks are split off at the front of a word, closing marks one at a time at its end:
    // "2]]" gives "2]" and "]", and "1>>>>" gives "1>>" and ">>". A bracket in the middle, as in
    // "/MediaBox[0", does not split, and neither does a tab.
    Tokens expected;
  } cases[] = {
      {"<</Type /Page /Parent 3 0 R>>", {"<<", "/Type", "/Page", "/Parent", "3", "0", "R", ">>"}},
      {"[1 2 3]", {"[", "1", "2", "3", "]"}},
      {"[[1 2] 3]", {"[", "[", "1", "2", "]", "3", "]"}},
      {"/Name#20x", {"/Name#20x"}},
      {"(x\\/y)", {"(x\\/y)"}},
      {"(x\\\\/y)", {"(x\\\\", "/y)"}},
      {"(a \\/Pages)", {"(a", "\\/Pages)"}},  // a word may begin with the escaping backslash
      {"\\\\/x", {"\\\\", "/x"}},
      {"/Filter/FlateDecode", {"/Filter", "/FlateDecode"}},
      {"/Filter\t/FlateDecode", {"/Filter\t/FlateDecode"}},
      {"5 0 obj % comment", {"5", "0", "obj"}},
      {"   \n\n/A", {"/A"}},
      {"<</Type/Page>>", {"<<", "/Type", "/Page", ">>"}},
      {"2]] R>> 1>>>>", {"2]", "]", "R", ">>", "1>>", ">>"}},
      {"/MediaBox[0 612]", {"/MediaBox[0", "612", "]"}},
      {"<48656c6c6f>] (a b)", {"<48656c6c6f>]", "(a", "b)"}},
  };
  for (const Case& c : cases) {
    ParserOver p(c.text);
    EXPECT_EQ(p.Tokens(), c.expected) << c.text;
    EXPECT_TRUE(EndedWith(p.parser, PDFStatusInternal, "end-of-data")) << "tokens end at the end of data";
  }
}

TEST(ParserTokens, LongWordIsReturnedWhole) {
  std::string word = "/" + std::string(199, 'x');
  ParserOver p(word + " 1");
  // The "1" after the 200-character word shows that no rest of the long word is handed out as a
  // further token.
  EXPECT_EQ(p.Tokens(), (Tokens{word, "1"}));
}

TEST(ParserTokens, PeekDoesNotConsume) {
  ParserOver p("/Filter  /FlateDecode");
  ASSERT_STREQ(p.parser.NextToken(), "/Filter");
  std::string_view rest;
  ASSERT_TRUE(p.parser.PeekToken(rest));
  // The view runs on past the token, so the test cuts it to the 12 characters of "/FlateDecode".
  // It begins at the token itself, with both blanks already passed.
  EXPECT_EQ(rest.substr(0, 12), "/FlateDecode");
  EXPECT_STREQ(p.parser.NextToken(), "/FlateDecode");
}

TEST(ParserLines, LastLineIsNeverReturned) {
  // "\r\n" and "\n\r" each count as a single line end; otherwise an empty line would appear
  // between the words.
  std::string text = "one\r\ntwo\n\rthree\nlast";
  CPDFParser parser;
  parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_TRUE(parser.NextLine());
  EXPECT_EQ(parser.Line(), "one");
  ASSERT_TRUE(parser.NextLine());
  EXPECT_EQ(parser.Line(), "two");
  ASSERT_TRUE(parser.NextLine());
  EXPECT_EQ(parser.Line(), "three");
  EXPECT_FALSE(parser.NextLine());
  EXPECT_TRUE(EndedWith(parser, PDFStatusInternal, "end-of-data"));
  // After the failure the line still holds the unfinished text, less its final byte. This is why
  // ParserOver pads its text with newlines.
  EXPECT_EQ(parser.Line(), "las");
}

TEST(ParserLines, PreviousLineWalksBackward) {
  std::string text = "a\nbb\r\nccc\n";
  CPDFParser parser;
  parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // Reading backward starts from the last byte, here the newline that closes "ccc". Running out at
  // the front is a syntax failure, while running out at the end is an internal one.
  ASSERT_TRUE(parser.SeekTo(static_cast<int64_t>(text.size()) - 1));
  std::vector<std::string> lines;
  while (parser.PreviousLine()) lines.emplace_back(parser.Line());
  EXPECT_EQ(lines, (std::vector<std::string>{"ccc", "bb", "a"}));
  EXPECT_TRUE(EndedWith(parser, PDFStatusSyntax, "start-of-data"));
}

TEST(ParserLines, PreviousLineFromALastLineOfOneByte) {
  // The second text needs its explicit length of 6, because its last line is a zero byte at which
  // a plain C string would stop.
  for (std::string text : {std::string("a\nbb\nc"), std::string("a\nbb\r\0", 6)}) {
    CPDFParser parser;
    parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(parser.SeekTo(static_cast<int64_t>(text.size()) - 1));
    std::vector<std::string> lines;
    // The bound of 10 makes a parser that stops moving backward fail the comparison instead of
    // hanging the test.
    for (int i = 0; i < 10 && parser.PreviousLine(); ++i) lines.emplace_back(parser.Line());
    EXPECT_EQ(lines, (std::vector<std::string>{text.substr(text.size() - 1), "bb", "a"}));
    EXPECT_TRUE(EndedWith(parser, PDFStatusSyntax, "start-of-data"));
  }
}

TEST(ParserLines, FixedString32) {
  std::string value(32, 'x');
  value[3] = ')';
  // The backslash is not counted: three x, the escaped bracket and 28 more x make exactly 32
  // bytes. The buffer has no room for a terminator, so the comparison passes the length.
  ParserOver p("/O (xxx\\)" + std::string(28, 'x') + ") /P -4");
  ASSERT_STREQ(p.parser.NextToken(), "/O");
  uint8_t out[32];
  ASSERT_TRUE(p.parser.ReadFixedString32(out));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 32), value);
  EXPECT_STREQ(p.parser.NextToken(), "/P");
  ParserOver shortString("/U (abc) /P");
  // The key has to be consumed first, because the string is looked for after the last token read.
  shortString.parser.NextToken();
  EXPECT_FALSE(shortString.parser.ReadFixedString32(out));
  EXPECT_TRUE(EndedWith(shortString.parser, PDFStatusSyntax, "fixed-string-short"));
}

// The 32 bytes and the ")" stand on one line; only the "(" may come on a
// later line than the key. Reading resumes at the ")" plus the length of the
// last token of the line: "/O" on the string's line, none on a later one,
// where the ")" itself comes next (a dictionary scan passes over it).
TEST(ParserLines, FixedString32OnOneLine) {
  const std::string half(16, 'x');
  struct Case {
    const char* what;
    std::string text;  // after "/O"
    const char* reason;
    // With "/O" on the same line, reading resumes two characters after the bracket: in ") /P" that
    // skips the bracket and the blank and lands on "/P". Failing cases leave this null, since
    // nothing is read after them.
    const char* next = nullptr;  // the token after the string
  } cases[] = {
      {"on the key's line", " (" + half + half + ") /P", nullptr, "/P"},
      {"on the next line", "\n(" + half + half + ") /P", nullptr, ")"},
      {"after a comment", " % the owner\n (" + half + half + ") /P", nullptr, ")"},
      {"bytes over two lines", " (" + half + "\n" + half + ") /P", "fixed-string-short"},
      {"an escape at the line end", " (" + half + "\\\n" + half + ") /P", "fixed-string-short"},
      {"closing on the next line", " (" + half + half + "\n) /P", "fixed-string-closing"},
      {"hexadecimal", " <" + half + half + "> /P", "fixed-string-opening"},
  };
  for (const Case& c : cases) {
    ParserOver p("/O" + c.text);
    ASSERT_STREQ(p.parser.NextToken(), "/O");
    uint8_t out[32];
    EXPECT_EQ(p.parser.ReadFixedString32(out), c.reason == nullptr) << c.what;
    EXPECT_TRUE(EndedWith(p.parser, c.reason == nullptr ? PDFStatusOK : PDFStatusSyntax, c.reason)) << c.what;
    if (c.reason != nullptr) continue;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 32), half + half) << c.what;
    EXPECT_STREQ(p.parser.NextToken(), c.next) << c.what;
  }
}

TEST(ParserLines, StreamDataOffset) {
  struct Case {
    std::string text;
    // The keyword takes 6 bytes and its line end one or two, so data starts at 8 after "\r\n" and
    // at 7 after a lone "\n" or "\r".
    int64_t expected;  // -1: syntax error
  } cases[] = {{"stream\r\nDATA", 8}, {"stream\nDATA", 7}, {"stream\rDATA", 7}, {"stream\n", -1}};
  for (const Case& c : cases) {
    CPDFParser parser;
    parser.Open(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size());
    // The keyword line must be read before the offset is asked for. The result is not checked here
    // because "stream\n", with no data behind it, is meant to go on and fail in the next call.
    parser.NextLine();
    int64_t offset = 0;
    if (c.expected < 0) {
      EXPECT_FALSE(parser.StreamDataOffset(offset)) << c.text;
      EXPECT_TRUE(EndedWith(parser, PDFStatusSyntax, "stream-keyword-missing"));
    } else {
      ASSERT_TRUE(parser.StreamDataOffset(offset)) << c.text;
      EXPECT_EQ(offset, c.expected);
    }
  }
}

}  // namespace
