#include "content/CPDFOperandStack.h"

#include "document/PDFNumbers.h"

namespace {

std::string_view UpToNul(std::string_view text) {
  const void* nul = std::memchr(text.data(), 0, text.size());
  return nul == nullptr ? text : text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
}

double RealOf(std::string_view text) {
  double value = 0.0;
  if (PDFParsePlainDecimal(text, &value)) return value;
  return PDFParseRealStandard(UpToNul(text));
}

}  // namespace

bool CPDFOperandStack::Push(const char* text) {
  if (text == nullptr) return Fail(PDFStatusInternal, "null-argument");
  return Add(std::string_view(text), kCopied);
}

bool CPDFOperandStack::Push(const char* text, size_t length) {
  if (text == nullptr) return Fail(PDFStatusInternal, "null-argument");
  return Add(std::string_view(text, length), kCopied);
}

bool CPDFOperandStack::Add(std::string_view text, uint32_t where) {
  if (items_.size() >= kMaxOperands) return Fail(PDFStatusSyntax, "operands-too-many");
  if (text.size() > kMaxOperandBytes - bytes_) return Fail(PDFStatusSyntax, "operand-text-limit");
  Item item{text.data(),
            static_cast<uint32_t>(text.size()),
            kInStream,
            static_cast<uint32_t>(own_.size()),
            static_cast<uint32_t>(bytes_),
            std::numeric_limits<double>::quiet_NaN()};
  if (!text.empty() && BeginsNumber(text[0])) item.number = RealOf(text);
  if (where != kInStream) {
    item.offset = static_cast<uint32_t>(own_.size());
    own_.insert(own_.end(), text.begin(), text.end());
  }
  items_.push_back(item);
  bytes_ += text.size();
  return true;
}

void CPDFOperandStack::DetachFromStream() {
  bool views = false;
  for (const Item& item : items_) views = views || item.offset == kInStream;
  if (!views) return;
  // The copies stay in the order of their operands.
  std::vector<char> own;
  own.reserve(bytes_);
  for (Item& item : items_) {
    const std::string_view text = TextOf(item);
    item.offset = item.ownBefore = static_cast<uint32_t>(own.size());
    own.insert(own.end(), text.begin(), text.end());
  }
  own_.swap(own);
}

int32_t CPDFOperandStack::IntegerOf(std::string_view text) {
  // The integer reading stops at the first byte that is not a digit, a NUL
  // byte included, so the whole text reads as its C string does.
  return PDFParseInt32(text);
}

double CPDFOperandStack::ConvertReal(size_t depth) const { return PDFParseReal(Peek(depth)); }
