// Token text into the real-number reader: the short path for plain decimals
// must agree with the full conversion on every input, and so must the operand
// stack, which converts a token once when it is pushed (as a view of the
// stream or as a copy) and must read it as C code reads the token's text, up
// to its first NUL byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "content/CPDFContentScanner.h"
#include "content/CPDFOperandStack.h"
#include "document/PDFNumbers.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Seen {
  std::string_view text;
  bool plainDecimal;
  double number;
};

void CheckTokenLoop(const uint8_t* data, size_t size, bool tolerant) {
  std::vector<Seen> expected;
  CPDFContentScanner next;
  next.SetTolerant(tolerant);
  next.Open(data, size);
  for (CPDFContentScanner::Token token; next.Next(token);) {
    // Rewritten tokens live in the scanner until the next one: keep the
    // stream's own.
    if (token.inStream) expected.push_back(Seen{{token.text, token.length}, token.plainDecimal, token.number});
  }
  struct Sink {
    const std::vector<Seen>& expected;
    size_t at = 0;
    bool Take(std::string_view text, bool plainDecimal, double number) {
      if (at >= expected.size() || expected[at].text.data() != text.data() || expected[at].text != text ||
          expected[at].plainDecimal != plainDecimal || !SameBits(expected[at].number, number)) {
        std::abort();
      }
      ++at;
      return true;
    }
    bool Number(std::string_view text, double value) { return Take(text, true, value); }
    bool Word(const CPDFContentScanner::Token& token) {
      return !token.inStream || Take({token.text, token.length}, token.plainDecimal, token.number);
    }
  } sink{expected};
  CPDFContentScanner loop;
  loop.SetTolerant(tolerant);
  loop.Open(data, size);
  if (!loop.ForEachToken(sink) || sink.at != expected.size() || loop.Status() != next.Status() ||
      std::string_view(loop.Reason() == nullptr ? "" : loop.Reason()) !=
          std::string_view(next.Reason() == nullptr ? "" : next.Reason())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckTokenLoop(data, size, false);
  CheckTokenLoop(data, size, true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double fast = PDFParseReal(text);
  const double standard = PDFParseRealStandard(text);
  if (!SameBits(fast, standard)) std::abort();

  if (text.empty()) return 0;
  const std::string_view cText = text.substr(0, std::min(text.find('\0'), text.size()));
  const double expected = PDFParseRealStandard(cText);
  const int32_t expectedInteger = PDFParseInt32(cText);
  CPDFOperandStack stack;
  if (!stack.PushStreamText(text) || !stack.Push(text)) std::abort();
  for (size_t depth = 0; depth < 2; ++depth) {
    if (!SameBits(stack.Real(depth), expected) || stack.Integer(depth) != expectedInteger) std::abort();
  }
  stack.DetachFromStream();
  if (!SameBits(stack.Real(1), expected) || stack.Peek(1) != cText) std::abort();
  return 0;
}
