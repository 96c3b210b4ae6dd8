/*
 * Decodes a complete string token into raw bytes. PDFStringBytes picks the decoder by the
 * delimiters and strips them, so the helpers see only the body. A failure discards whatever was
 * decoded and returns nullopt, which is distinct from the empty string that "()" and "<>" give.
 */
#include "document/PDFStringBytes.h"

#include "document/PDFCharacterClasses.h"
#include "document/PDFNumbers.h"

namespace {

std::optional<std::string> HexBytes(std::string_view body) {
  std::string out;
  // Holds the first digit of a pair, or -1 between pairs: "48 6" gives the bytes 0x48 and 0x60.
  int high = -1;
  for (const char c : body) {
    if (PDFIsWhiteSpace(c)) continue;
    const int digit = PDFHexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      out += static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  if (high >= 0) out += static_cast<char>(high << 4);
  return out;
}

std::optional<std::string> LiteralBytes(std::string_view body) {
  std::string out;
  for (size_t at = 0; at < body.size(); ++at) {
    const char c = body[at];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it has escaped the closing parenthesis, so the token is not
    // whole.
    if (++at >= body.size()) return std::nullopt;
    const char next = body[at];
    switch (next) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case '\r':
        // CR LF is one line end, so both bytes are dropped.
        if (at + 1 < body.size() && body[at + 1] == '\n') ++at;
        break;
      case '\n':
        break;
      default:
        if (next >= '0' && next <= '7') {
          int value = next - '0';
          for (int more = 0; more < 2 && at + 1 < body.size() && body[at + 1] >= '0' && body[at + 1] <= '7'; ++more)
            value = value * 8 + (body[++at] - '0');
          // The mask drops a ninth bit: "\501" is 321 and becomes 65.
          out += static_cast<char>(value & 0xFF);
        } else {
          out += next;  // "\(", "\)", "\\" and unknown escapes stand for the byte
        }
        break;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> PDFStringBytes(std::string_view token) {
  if (token.size() >= 2 && token.front() == '(' && token.back() == ')')
    return LiteralBytes(token.substr(1, token.size() - 2));
  // "<<>>" passes this test too, but HexBytes then refuses the inner "<".
  if (token.size() >= 2 && token.front() == '<' && token.back() == '>')
    return HexBytes(token.substr(1, token.size() - 2));
  return std::nullopt;
}
