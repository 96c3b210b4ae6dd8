// Text operators of the content interpreter. Text is not laid out here: the
// host keeps the text matrices and applies the spacing. The interpreter keeps
// only whether a text object is open, the leading (for "T*" and the quote
// operators) and the render mode last sent, and turns string syntax into the
// bytes the host receives, still in the font's encoding.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "content/CPDFContentInterpreter.h"
#include "document/PDFByteWords.h"
#include "document/PDFNumbers.h"
#include "import/CPDFPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFFont.h"
#include "resources/CPDFPageResources.h"

namespace {

PDFMatrix MatrixOf(double a, double b, double c, double d, double e, double f) {
  PDFMatrix matrix{};
  const double elements[9] = {a, b, 0.0, c, d, 0.0, e, f, 1.0};
  for (int i = 0; i < 9; ++i) matrix.m[i] = elements[i];
  return matrix;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithByteOrderMark(std::string_view digits) {
  if (digits.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const char lower = static_cast<char>(digits[i] | 0x20);
    if (lower != "feff"[i]) return false;
  }
  return true;
}

}  // namespace

bool CPDFContentInterpreter::OpBeginText(int32_t) {
  leading_ = 0.0;
  inText_ = 1;
  renderMode_ = 0;
  // Every text object starts from the default text parameters on the host's
  // side, whatever the previous one set.
  const PDFMatrix identity = MatrixOf(1.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  CPDFPlayer& p = *player_;
  return Accepted(p.BeginText()) && Accepted(p.SetTextMatrix(&identity)) && Accepted(p.SetTextLineMatrix(&identity)) &&
         Accepted(p.SetCharSpacing(0.0)) && Accepted(p.SetWordSpacing(0.0)) &&
         Accepted(p.SetHorizontalScaling(100.0)) && Accepted(p.SetTextLeading(0.0)) && Accepted(p.SetTextRise(0.0)) &&
         Accepted(p.SetTextRenderMode(0));
}

bool CPDFContentInterpreter::OpEndText(int32_t) {
  leading_ = 0.0;
  inText_ = 0;
  return Accepted(player_->EndText());
}

bool CPDFContentInterpreter::OpTextSpacing(int32_t which) {
  // Sent whether or not the value changed.
  const double value = RealOperand(0);
  if (!PopOperands(1)) return false;
  CPDFPlayer& p = *player_;
  switch (which) {
    case 0:
      return Accepted(p.SetCharSpacing(value));
    case 1:
      return Accepted(p.SetWordSpacing(value));
    default:
      return Accepted(p.SetTextRise(value));
  }
}

bool CPDFContentInterpreter::OpHorizontalScaling(int32_t) {
  const double percent = RealOperand(0);
  if (!PopOperands(1)) return false;
  if (percent < 0.0) return Fail(PDFStatusSyntax, "text-negative-scaling");
  return Accepted(player_->SetHorizontalScaling(percent));
}

bool CPDFContentInterpreter::OpTextLeading(int32_t) {
  leading_ = RealOperand(0);
  if (!PopOperands(1)) return false;
  return Accepted(player_->SetTextLeading(leading_));
}

bool CPDFContentInterpreter::OpSetFont(int32_t) {
  const double size = RealOperand(0);
  if (!PopOperands(1)) return false;
  if (resources_ == nullptr) return Fail(PDFStatusSyntax, "text-font-no-resources");
  CPDFFont* own = nullptr;
  int32_t index = 0;
  if (!resources_->FindFont(operands_.Top(), own, index)) {
    const char* reason = resources_->Reason();
    return Fail(resources_->Status(), reason != nullptr ? reason : "text-font-not-found");
  }
  if (!PopOperands(1)) return false;

  PDFFontInfo info{};
  if (own != nullptr) {
    // An entry that still holds its own font is not in the declared table;
    // delivery registers every font first, so this is never a delivered page.
    if (!own->GetFontInfo(&info)) return FailFrom(*own);
    info.index = -1;
  } else {
    if (store_ == nullptr) return Fail(PDFStatusSyntax, "text-font-not-listed");
    CPDFFontList& fonts = store_->Fonts();
    if (!fonts.DescribeFont(index, &info)) return FailFrom(fonts);
  }
  if (!Accepted(player_->SetFont(&info))) return false;
  if (size < 0.0) return Fail(PDFStatusSyntax, "text-negative-font-size");
  return Accepted(player_->SetFontSize(size));
}

bool CPDFContentInterpreter::OpTextRenderMode(int32_t) {
  const int32_t mode = IntegerOperand(0);
  if (!PopOperands(1)) return false;
  if (mode < 0 || mode > 7) return Fail(PDFStatusSyntax, "text-render-mode");
  return SetInteger(renderMode_, mode, 0, 7, &CPDFPlayer::SetTextRenderMode);
}

bool CPDFContentInterpreter::OpMoveText(int32_t setLeading) {
  const double tx = RealOperand(1), ty = RealOperand(0);
  if (!PopOperands(2)) return false;
  if (setLeading != 0) {
    leading_ = -ty;
    if (!Accepted(player_->SetTextLeading(leading_))) return false;
  }
  return Accepted(player_->MoveTextPosition(tx, ty));
}

bool CPDFContentInterpreter::OpTextMatrix(int32_t) {
  const PDFMatrix matrix =
      MatrixOf(RealOperand(5), RealOperand(4), RealOperand(3), RealOperand(2), RealOperand(1), RealOperand(0));
  if (!PopOperands(6)) return false;
  return Accepted(player_->SetTextMatrix(&matrix)) && Accepted(player_->SetTextLineMatrix(&matrix));
}

bool CPDFContentInterpreter::OpNextLine(int32_t) { return Accepted(player_->MoveTextPosition(0.0, -leading_)); }

bool CPDFContentInterpreter::OpShowText(int32_t nextLine) {
  if (nextLine != 0 && !OpNextLine(0)) return false;
  if (operands_.Count() == 0) return Fail(PDFStatusInternal, "text-no-string");
  // The operand's whole text: a string may hold NUL bytes.
  if (!ShowString(operands_.TopText(), 0.0)) return false;
  return PopOperands(1);
}

bool CPDFContentInterpreter::OpShowTextSpaced(int32_t) {
  if (operands_.Count() == 0) return Fail(PDFStatusInternal, "text-no-string");
  const std::string text(operands_.TopText());
  if (!PopOperands(1)) return false;
  const double charSpacing = RealOperand(0), wordSpacing = RealOperand(1);
  if (!PopOperands(2)) return false;
  return Accepted(player_->SetWordSpacing(wordSpacing)) && Accepted(player_->SetCharSpacing(charSpacing)) &&
         OpNextLine(0) && ShowString(text, 0.0);
}

bool CPDFContentInterpreter::OpShowTextArray(int32_t) {
  const std::string_view array = operands_.TopText();
  if (array.size() < 2 || array.front() != '[' || array.back() != ']') {
    return Fail(PDFStatusSyntax, "text-array-brackets");
  }
  // One pass over the array: the text between two strings is the adjustment
  // of the next one (only its first number counts); text after the last
  // string and a string still open at "]" are ignored.
  const std::string_view inside = array.substr(1, array.size() - 2);
  const size_t size = inside.size();
  size_t at = 0;
  size_t runStart = 0;  // where the text since the previous string began
  for (;;) {
    while (at < size && inside[at] != '(' && inside[at] != '<') ++at;
    if (at == size) break;
    const size_t stringStart = at;
    size_t last = at + 1;  // the string's closing byte, once found
    if (inside[at] == '<') {
      while (last < size && inside[last] != '>') ++last;
    } else {
      size_t backslashes = 0;  // consecutive backslashes directly before this byte
      for (; last < size; ++last) {
        const char c = inside[last];
        if (c == ')' && backslashes % 2 == 0) break;
        backslashes = c == '\\' ? backslashes + 1 : 0;
      }
    }
    if (last == size) break;
    const double adjustment = PDFParseReal(inside.substr(runStart, stringStart - runStart));
    if (!ShowString(inside.substr(stringStart, last + 1 - stringStart), adjustment)) return false;
    at = runStart = last + 1;
  }
  return PopOperands(1);
}

bool CPDFContentInterpreter::ShowString(std::string_view text, double adjustment) {
  if (text.data() == nullptr) return Fail(PDFStatusInternal, "text-no-string");
  if (text.size() < 2) return Fail(PDFStatusSyntax, "text-string-short");
  // The decoded bytes never outnumber the text, and two NULs follow them.
  if (stringBuffer_.size() < text.size() + 2) stringBuffer_.resize(text.size() + 2);
  uint8_t* out = stringBuffer_.data();
  size_t length = 0;
  int32_t encoding = PDFTextEncodingFont;

  if (text.front() == '(') {
    if (text.back() != ')') return Fail(PDFStatusSyntax, "text-string-unclosed");
    const std::string_view body = text.substr(1, text.size() - 2);
    for (size_t at = 0; at < body.size(); ++at) {
      // The bytes up to the next escape stand for themselves: eight at a
      // time while none of them is a backslash (never past the body, and the
      // output stays behind the input).
      while (at + 8 <= body.size()) {
        const uint64_t word = pdf_byte_words::Load(body.data() + at);
        if (pdf_byte_words::BytesEqual(word, '\\') != 0) break;
        std::memcpy(out + length, body.data() + at, 8);
        length += 8;
        at += 8;
      }
      while (at < body.size() && body[at] != '\\') out[length++] = static_cast<uint8_t>(body[at++]);
      if (at == body.size()) break;
      if (at + 1 == body.size()) return Fail(PDFStatusSyntax, "text-string-escape-at-end");
      const char next = body[at + 1];
      if (next == '(' || next == ')' || next == '\\') {
        out[length++] = static_cast<uint8_t>(next);
        ++at;
      } else if (IsDecimalDigit(next)) {
        // Exactly three digits: "\101" is "A"; shorter forms are refused.
        if (body.size() - at - 1 < 3 || !IsDecimalDigit(body[at + 2]) || !IsDecimalDigit(body[at + 3])) {
          return Fail(PDFStatusSyntax, "text-string-octal");
        }
        const int value = (next - '0') * 64 + (body[at + 2] - '0') * 8 + (body[at + 3] - '0');
        if (value > 255) return Fail(PDFStatusSyntax, "text-string-octal");
        out[length++] = static_cast<uint8_t>(value);
        at += 3;
      } else {
        // Any other escape, "\n" included, stands for both of its bytes.
        out[length++] = '\\';
        out[length++] = static_cast<uint8_t>(next);
        ++at;
      }
    }
    out[length] = 0;
  } else if (text.front() == '<') {
    if (text.back() != '>') return Fail(PDFStatusSyntax, "text-hex-unclosed");
    std::string_view digits = text.substr(1, text.size() - 2);
    if (StartsWithByteOrderMark(digits)) {
      digits.remove_prefix(4);
      encoding = PDFTextEncodingUTF16BE;
    }
    for (size_t at = 0; at < digits.size(); at += 2) {
      const int high = HexDigit(digits[at]);
      const int low = at + 1 < digits.size() ? HexDigit(digits[at + 1]) : 0;
      if (high < 0 || low < 0) return Fail(PDFStatusSyntax, "text-hex-digit");
      out[length++] = static_cast<uint8_t>(high * 16 + low);
    }
    out[length] = 0;
    out[length + 1] = 0;
  } else {
    return Fail(PDFStatusSyntax, "text-not-a-string");
  }

  PDFTextRun run{};
  run.encoding = encoding;
  run.adjustment = adjustment;
  run.bytes = out;
  run.length = static_cast<int32_t>(length);
  return Accepted(player_->ShowText(&run));
}
