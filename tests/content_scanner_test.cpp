/*
 * These tests cover the scanner that cuts content streams into tokens and the stack that holds
 * operands. Scanner cases feed literal text and compare the tokens, then the status, because a
 * null token marks both a normal end and a failure. The callback loop is held against the plain
 * token calls, and inline image data is read between tokens. The stack tests check its limits, and
 * a long pseudo-random run checks that operands pushed as views survive the end of their stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/CPDFContentScanner.h"
#include "content/CPDFOperandStack.h"
#include "document/CPDFStringArray.h"
#include "support/Outcome.h"
#include "support/TokenScan.h"

using namespace std::string_literals;

namespace {

using Tokens = std::vector<std::string>;

// Keeps the text beside the scanner that was opened on it. The scanner receives a pointer and a
// size, so the bytes are a member declared first: they are set before Open runs and destroyed
// after the scanner.
struct Scan {
  explicit Scan(std::string text) : bytes(std::move(text)) {
    scanner.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // Collects tokens until the scanner returns null, which does not tell success from failure;
  // callers check the scanner's status afterwards. Each token is copied with its reported length,
  // so one holding a NUL, such as x NUL y, keeps all three bytes.
  Tokens All() {
    Tokens out;
    while (const char* token = scanner.NextContentToken()) out.emplace_back(token, scanner.TokenLength());
    return out;
  }
  std::string bytes;
  CPDFContentScanner scanner;
};

TEST(ContentScanner, SplitsTokens) {
  struct Case {
    std::string text;
    // What comes back before the scan stops; empty when the first token already fails.
    Tokens expected;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"", {}, PDFStatusOK},
      {" \t\r\n\v % only a comment\n%another", {}, PDFStatusOK},
      {"10 20 m 30 40 l S", {"10", "20", "m", "30", "40", "l", "S"}, PDFStatusOK},
      // Delimiters do not end a plain token; form feed and NUL are not space.
      {"BT/F1 12 Tf", {"BT/F1", "12", "Tf"}, PDFStatusOK},
      {"/A\f/B x\0y"s, {"/A\f/B", std::string("x\0y", 3)}, PDFStatusOK},
      {"1 %c\n2", {"1", "2"}, PDFStatusOK},
      {"1%c", {"1%c"}, PDFStatusOK},
      // "T*" ends where it reaches its two characters.
      {"T*(abc) Tj", {"T*", "(abc)", "Tj"}, PDFStatusOK},
      {"T*", {"T*"}, PDFStatusOK},
      {"AT*(x)", {"AT*(x)"}, PDFStatusOK},
      // Strings come back whole with escapes in place.
      {"(a\\)b) Tj", {"(a\\)b)", "Tj"}, PDFStatusOK},
      {"(a\\\\)b)", {"(a\\\\)", "b)"}, PDFStatusOK},
      {"(a\\(b)", {"(a\\(b)"}, PDFStatusOK},
      {"(a(b))", {}, PDFStatusSyntax, "string-nested-parenthesis"},
      {"(ab", {}, PDFStatusSyntax, "string-unterminated"},
      {"(a\nb)", {}, PDFStatusSyntax, "string-line-end"},
      {"(a\\\nb)", {"(ab)"}, PDFStatusOK},
      {"(a\\\r\nb\\\rc\\\n\nd)", {"(abcd)"}, PDFStatusOK},
      // Hexadecimal strings drop line ends; "<<" is a plain token.
      {"<48\r\n49> <<", {"<4849>", "<<"}, PDFStatusOK},
      {"<4849", {}, PDFStatusSyntax, "hex-string-unterminated"},
      {"<", {}, PDFStatusSyntax, "hex-string-unterminated"},
      // Arrays end at the first "]" outside a string.
      {"[1 2] 0 d", {"[1 2]", "0", "d"}, PDFStatusOK},
      {"[1\n2] 0 d", {"[12]", "0", "d"}, PDFStatusOK},
      {"[(a]b) 3]", {"[(a]b) 3]"}, PDFStatusOK},
      {"[[1] 2]", {"[[1]", "2]"}, PDFStatusOK},
      {"[(a(b) -1]", {"[(a(b) -1]"}, PDFStatusOK},
      {"[\\(a]", {"[\\(a]"}, PDFStatusOK},
      {"[(a\\\nb)]", {"[(ab)]"}, PDFStatusOK},
      {"[(a\nb)]", {}, PDFStatusSyntax, "string-line-end"},
      // An array cut off by the end keeps its completed lines.
      {"[1 2\n3 4", {"[1 2"}, PDFStatusOK},
      {"[1 2", {}, PDFStatusOK},
      {"[(x\n", {}, PDFStatusSyntax, "string-line-end"},
  };
  for (const Case& c : cases) {
    Scan scan(c.text);
    EXPECT_EQ(scan.All(), c.expected) << c.text;
    EXPECT_TRUE(EndedWith(scan.scanner, c.status, c.reason)) << c.text;
  }
}

// The token loop reads numbers and operators on a path of its own: it must
// give what Next gives, token for token, value for value, and end the same.
TEST(ContentScanner, TokenLoopGivesWhatNextGives) {
  // The s suffix keeps the bytes after an embedded NUL, which a plain literal would lose on
  // conversion to a string. Among the numbers, 9007199254740992 is 2 to the 53rd and the integer
  // after it has no double of its own, so both paths must round it alike.
  const std::string texts[] = {"",
                               " ",
                               "1",
                               "-",
                               ".",
                               "+",
                               "1 2 m",
                               "10 20 m 30 40 l S\n",
                               "q 1 0 0 1 .5 -.25 cm 3. w Q",
                               "  \t\r\n\v12",
                               "1.5.5 1e5 0x10 --3 +4 -0 -0.0 00012",
                               "12345678901234567890 9007199254740992 9007199254740993",
                               "0.000000000000000000001 0.0000000000000000000001 1234567890123456789 123456789012345.6",
                               "\f5 5\f 1\0 2"s,
                               "-\0 1"s,
                               "BT/F1 12 Tf",
                               "T*(abc) Tj T*",
                               "AT*(x) 1T*",
                               "1(2) 3[4] 5<6>",
                               "[1 2] 0 d",
                               "1 %c\n2 %x",
                               "1%c",
                               "<48\r\n49> << /A 1 >>",
                               "(a\\)b) Tj",
                               "(a\\\\) b) x",
                               "(a\\\\\\)b) x",
                               "(\\\\(x) 1",
                               "(a(b) 1",
                               "(a\\(b) 1 (x)(y)",
                               "[(a(b) -5 (c\\)d)] TJ",
                               "[(a)] [(b\\\\)] [<41> (c\\\\\\))] 1",
                               "[(x)\n(y)] TJ",
                               "[(x\n)] TJ",
                               "[(x]y) 1] 2",
                               "[(x) 1\\(y) 2] 3",
                               "BT [(Kern) -120 (ed w) 30 (ords)] TJ T*(next \\(line\\)) ' ET",
                               "(a\nb) 1",
                               "(ab",
                               "<4849",
                               "[1 2",
                               std::string(70, '7') + " 1",
                               std::string(130, 'x') + " m",
                               "1 " + std::string(63, ' ') + "2",
                               "q\n1 0 0 1 0.5 0.2 cm 1 J 1 j 10 M\n12.250 34.500 20 10 re f\n",
                               "' \" '' \"\" ''1"};
  for (const std::string& text : texts) {
    for (const bool tolerant : {false, true}) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
      // Starts false, so the check below passes only if the scan itself reports its end.
      bool ended = false;
      EXPECT_EQ(ScanByForEach(bytes, text.size(), tolerant, &ended), ScanByNext(bytes, text.size(), tolerant))
          << text << (tolerant ? " (tolerant)" : "");
      EXPECT_TRUE(ended) << text;
    }
  }
}

// The sink may read on from the scanner itself: the loop goes on after what
// it took.
TEST(ContentScanner, TokenLoopGoesOnAfterTheSinkRead) {
  // Expected course: 1 arrives as a number, ID as a word; the sink then takes abc as image data
  // and EI as a token, and the loop resumes at 2. BI makes the sink return false, so 3 is not
  // delivered.
  const std::string text = "1 ID abc\rEI 2 BI 3";
  CPDFContentScanner scanner;
  scanner.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  struct Sink {
    CPDFContentScanner& scanner;
    Tokens seen;
    bool Number(std::string_view number, double) {
      seen.emplace_back(number);
      return true;
    }
    // On ID the sink moves the scanner forward itself. The last entry is then EI and not ID, so
    // the final comparison lets the loop go on.
    bool Word(const CPDFContentScanner::Token& token) {
      seen.emplace_back(token.text, token.length);
      if (seen.back() == "ID") {
        size_t length = 0;
        if (scanner.ReadInlineImageData(&length) == nullptr) return false;
        seen.emplace_back(scanner.NextContentToken());
      }
      return seen.back() != "BI";
    }
  } sink{scanner, {}};
  // False here comes from the sink stopping at BI, not from reaching the end of the text.
  EXPECT_FALSE(scanner.ForEachToken(sink));
  EXPECT_EQ(sink.seen, (Tokens{"1", "ID", "EI", "2", "BI"}));
}

TEST(ContentScanner, UnopenedScannerIsInternalError) {
  CPDFContentScanner scanner;
  // The same null as at the end of a stream; only the status shows that nothing was opened.
  EXPECT_EQ(scanner.NextContentToken(), nullptr);
  EXPECT_TRUE(EndedWith(scanner, PDFStatusInternal, "scanner-not-open"));
}

TEST(ContentScanner, PlainTokenIgnoresOpeningBracket) {
  Scan scan("[/G 2 <00ff> (x y)");
  Tokens out;
  while (const char* token = scan.scanner.NextPlainToken()) out.emplace_back(token);
  // Only white space separates tokens here: the string (x y) falls into two at its space, and the
  // bracket stays attached to /G.
  EXPECT_EQ(out, (Tokens{"[/G", "2", "<00ff>", "(x", "y)"}));
}

TEST(ContentScanner, LongTokensScanInLinearTime) {
  const size_t n = 1u << 20;
  // No result is checked for these bodies; repeated rescanning would show only as running time. In
  // the last one the backslashes number 1048576, an even count, so they pair up as escapes and the
  // closing parenthesis really ends the string.
  for (std::string body : {std::string(n, 'x'), "(" + std::string(n, 'a'), "[" + std::string(n, '1'),
                           "[" + std::string(n, '\n'), "(" + std::string(n, '\\') + ")"}) {
    Scan scan(body);
    scan.All();
  }
  // A string over many escaped lines.
  // A string, a hexadecimal string and an array over many lines, and an array
  // that never ends (its completed lines come back).
  struct Lines {
    const char* open;
    const char* line;
    const char* close;
    // Size of the single token expected. Each of the 200000 lines leaves its two letters once the
    // line end is dropped, and the two delimiters make 400002. The unclosed array keeps its
    // opening bracket and the completed lines, 400001 in all; the final a stands on an unfinished
    // line and is lost.
    size_t length;
  } kinds[] = {{"(", "ab\\\n", ")", 400002},
               {"<", "ab\r\n", ">", 400002},
               {"[", "ab\r", "]", 400002},
               {"[", "ab\n", "a", 400001}};
  for (const Lines& kind : kinds) {
    std::string text = kind.open;
    for (int i = 0; i < 200000; ++i) text += kind.line;
    text += kind.close;
    Scan scan(text);
    Tokens tokens = scan.All();
    ASSERT_EQ(tokens.size(), 1u) << kind.open << kind.close;
    EXPECT_EQ(tokens[0].size(), kind.length) << kind.open << kind.close;
    EXPECT_TRUE(scan.scanner.Ok());
  }
}

// One space or line feed separates ID from the samples, and a carriage return in that place fails.
// The samples end before a carriage return, optionally with a line feed, followed by EI; a line
// feed alone is no terminator.
TEST(ContentScanner, InlineImageData) {
  struct Case {
    std::string text;    // what follows the "ID" token
    std::string data;    // expected samples, or empty for a failure
    const char* reason;  // why it fails
  } cases[] = {
      {" abc\rEI", "abc", nullptr},
      {"\nab\r\nEI Q", "ab", nullptr},
      {" \rEI\rEI", "\rEI", nullptr},  // the first sample byte is always data
      {" ab\nEI", "", "inline-image-no-terminator"},
      {"\rab\rEI", "", "inline-image-data-start"},
      {" ab EI", "", "inline-image-no-terminator"},
      {" ab\rE", "", "inline-image-no-terminator"},
      {" ", "", "inline-image-data-start"},
  };
  for (const Case& c : cases) {
    Scan scan("ID" + c.text);
    // ID has to be consumed first, since the data read begins at the separator right behind it.
    ASSERT_STREQ(scan.scanner.NextContentToken(), "ID");
    size_t length = 0;
    const uint8_t* data = scan.scanner.ReadInlineImageData(&length);
    // Empty can stand for failure because the first byte after the separator is always a sample,
    // so a successful read has at least one.
    if (c.data.empty()) {
      EXPECT_EQ(data, nullptr) << c.text;
      EXPECT_TRUE(EndedWith(scan.scanner, PDFStatusSyntax, c.reason)) << c.text;
      continue;
    }
    ASSERT_NE(data, nullptr) << c.text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), length), c.data);
    // The data read stops short of EI, which the caller still gets as the next token.
    EXPECT_STREQ(scan.scanner.NextContentToken(), "EI");
  }
}

TEST(ContentScanner, FeedsTheGenericArrayReader) {
  Scan scan("[1 2]");
  CPDFStringArray array;
  ASSERT_TRUE(array.ReadTokenArray(scan.scanner, "[", "]"));
  // The scanner hands over the array as one token, so the reader yields a single item with the
  // brackets removed, not one item per number.
  ASSERT_EQ(array.Count(), 1u);
  EXPECT_STREQ(array.Item(0), "1 2");
}

TEST(OperandStack, PushTopPop) {
  CPDFOperandStack stack;
  // An empty stack answers with a view whose data pointer is null, without needing a check of the
  // count first.
  EXPECT_EQ(stack.Top().data(), nullptr);
  EXPECT_FALSE(stack.Pop());
  EXPECT_TRUE(EndedWith(stack, PDFStatusInternal, "operands-pop-empty"));
  // Each failure gets its own stack, so the status examined belongs to that failure alone.
  CPDFOperandStack fresh;
  EXPECT_FALSE(fresh.Push(nullptr));
  EXPECT_TRUE(EndedWith(fresh, PDFStatusInternal, "null-argument"));
  CPDFOperandStack ok;
  ASSERT_TRUE(ok.Push("1"));
  ASSERT_TRUE(ok.Push("2"));
  EXPECT_EQ(ok.Top(), "2");
  // Depth counts from the top, with 0 as the top itself; a depth at or past the count gives a null
  // view.
  EXPECT_EQ(ok.Peek(1), "1");
  EXPECT_EQ(ok.Peek(2).data(), nullptr);
  ASSERT_TRUE(ok.Pop());
  EXPECT_EQ(ok.Count(), 1u);
  ok.Clear();
  EXPECT_EQ(ok.Count(), 0u);
}

TEST(OperandStack, IsBounded) {
  CPDFOperandStack stack;
  // The limit itself is still allowed; only the push after it fails.
  for (size_t i = 0; i < CPDFOperandStack::kMaxOperands; ++i) ASSERT_TRUE(stack.Push("1"));
  EXPECT_FALSE(stack.Push("1"));
  EXPECT_TRUE(EndedWith(stack, PDFStatusSyntax, "operands-too-many"));
}

TEST(OperandStack, TotalTextIsBounded) {
  // Two halves together reach the text limit, so a third push fits only once an earlier one has
  // been given back.
  const std::string half(CPDFOperandStack::kMaxOperandBytes / 2, 'x');
  CPDFOperandStack stack;
  ASSERT_TRUE(stack.Push(half.c_str(), half.size()));
  ASSERT_TRUE(stack.Push(half.c_str(), half.size()));
  // Popping gives the room back; Clear gives all of it back.
  ASSERT_TRUE(stack.Pop());
  ASSERT_TRUE(stack.Push(half.c_str(), half.size()));
  // Were the byte total not reset here, the next two pushes would be refused.
  stack.Clear();
  ASSERT_TRUE(stack.Push(half.c_str(), half.size()));
  ASSERT_TRUE(stack.Push(half.c_str(), half.size()));
  EXPECT_FALSE(stack.Push("1"));
  EXPECT_TRUE(EndedWith(stack, PDFStatusSyntax, "operand-text-limit"));
  // The refused push leaves the operands already held in place.
  EXPECT_EQ(stack.Count(), 2u);
}

}  // namespace

// Views, copies, pops and stream ends in any mix: after each stream end the
// stream's bytes are overwritten, and every operand must still read as it
// was pushed (a model stack of strings says what).
TEST(OperandStack, OperandsOutliveTheirStreamsInAnyMix) {
  // The stack under test and the model receive the same pushes and pops; ending a stream changes
  // nothing in the model, because operands must read the same before and after.
  CPDFOperandStack stack;
  std::vector<std::string> model;
  // Each stream a buffer that never moves, filled from the front.
  struct Stream {
    std::vector<char> bytes = std::vector<char>(1 << 16);
    size_t used = 0;
  };
  // Finished streams stay allocated until the test ends. An operand still pointing into one would
  // then read the overwritten bytes and fail the comparison, instead of touching freed memory.
  std::vector<std::unique_ptr<Stream>> streams;
  streams.push_back(std::make_unique<Stream>());
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, giving the same numbers on every run.
  // Unsigned arithmetic wraps by definition, and the upper 16 bits are used because the low bits
  // of such a generator repeat quickly. The result lies in 0 to bound - 1, so bound must not be 0.
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int step = 0; step < 20000; ++step) {
    // Of ten values, 0 to 3 push a view, 4 and 5 push through Push, 6 and 7 pop, and 8 and 9 end
    // the stream.
    const uint32_t what = next(10);
    // The step number makes operands from different steps distinguishable; step 17 may give 17,
    // /n17 or /n17xx, for example.
    const std::string text = (next(2) == 0 ? "/n" : "") + std::to_string(step) + std::string(next(4), 'x');
    if (what < 4) {
      Stream& stream = *streams.back();
      ASSERT_LE(stream.used + text.size(), stream.bytes.size());
      char* at = stream.bytes.data() + stream.used;
      std::memcpy(at, text.data(), text.size());
      // Moving past the text keeps later pushes from overwriting bytes that earlier operands may
      // still view.
      stream.used += text.size();
      ASSERT_TRUE(stack.PushStreamText(std::string_view(at, text.size())));
      model.push_back(text);
    } else if (what < 6) {
      ASSERT_TRUE(stack.Push(text));
      model.push_back(text);
    } else if (what < 8) {
      // Now and then every operand, so that the bottom of the stack changes.
      const size_t count = next(16) == 0 ? model.size() : std::min<size_t>(next(3), model.size());
      // The count is capped at the model's size, so the stack is never asked for more than it
      // holds. It may be 0, which must succeed even on an empty stack.
      ASSERT_TRUE(stack.Pop(count));
      model.resize(model.size() - count);
    } else {
      // Detaching must come before the overwrite: it is the last moment at which the stack can
      // still read its operands from the stream.
      stack.DetachFromStream();
      std::fill(streams.back()->bytes.begin(), streams.back()->bytes.end(), '#');
      streams.push_back(std::make_unique<Stream>());
    }
    ASSERT_EQ(stack.Count(), model.size()) << step;
    // Only the top eight are compared at each step, which keeps 20000 steps quick; deeper operands
    // are checked when they come near the top or in the full pass at the end.
    for (size_t depth = 0; depth < model.size() && depth < 8; ++depth) {
      ASSERT_EQ(stack.Peek(depth), model[model.size() - 1 - depth]) << step;
    }
  }
  // The stream still open is ended the same way, so the final pass over the whole stack finds no
  // operand with its original stream bytes intact.
  stack.DetachFromStream();
  std::fill(streams.back()->bytes.begin(), streams.back()->bytes.end(), '#');
  for (size_t depth = 0; depth < model.size(); ++depth) {
    ASSERT_EQ(stack.Peek(depth), model[model.size() - 1 - depth]);
  }
}
