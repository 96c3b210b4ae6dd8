#include "content/CPDFOperandStack.h"

#include "document/PDFNumbers.h"

namespace {

std::string_view UpToNul(std::string_view text) {
  const void* nul = std::memchr(text.data(), 0, text.size());
  return nul == nullptr ? text : text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
}

// The plain decimal reading is tried first; text it refuses goes to the standard conversion, cut
// at its first NUL.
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
  // Written as a subtraction so that a huge length cannot wrap the sum; bytes_ stays within the
  // limit, so the difference is not negative.
  if (text.size() > kMaxOperandBytes - bytes_) return Fail(PDFStatusSyntax, "operand-text-limit");
  Item item{text.data(),
            static_cast<uint32_t>(text.size()),
            kInStream,
            static_cast<uint32_t>(own_.size()),
            static_cast<uint32_t>(bytes_),
            std::numeric_limits<double>::quiet_NaN()};
  // Other text keeps NaN, which makes Real convert it on each reading.
  if (!text.empty() && BeginsNumber(text[0])) item.number = RealOf(text);
  if (where != kInStream) {
    item.offset = static_cast<uint32_t>(own_.size());
    own_.insert(own_.end(), text.begin(), text.end());
  }
  items_.push_back(item);
  bytes_ += text.size();
  return true;
}

const char CPDFOperandStack::kCompacted[1] = {0};

void CPDFOperandStack::DetachFromStream() {
  // The operands laid out by an earlier call keep their copies where they
  // are; those pushed since are laid out after them, in their order, views
  // copied. A page of many streams costs what its operands cost, not their
  // square.
  size_t from = items_.size();
  while (from > 0 && items_[from - 1].text != kCompacted) --from;
  if (from == items_.size()) return;
  bool views = false;
  for (size_t i = from; i < items_.size(); ++i) views = views || items_[i].offset == kInStream;
  if (views) {
    const size_t kept = items_[from].ownBefore;
    std::vector<char> tail;
    tail.reserve(bytes_ - items_[from].bytesBefore);
    for (size_t i = from; i < items_.size(); ++i) {
      Item& item = items_[i];
      const std::string_view text = TextOf(item);
      item.offset = item.ownBefore = static_cast<uint32_t>(kept + tail.size());
      tail.insert(tail.end(), text.begin(), text.end());
    }
    own_.resize(kept);
    own_.insert(own_.end(), tail.begin(), tail.end());
  }
  for (size_t i = from; i < items_.size(); ++i) items_[i].text = kCompacted;
}

int32_t CPDFOperandStack::IntegerOf(std::string_view text) {
  // The integer reading stops at the first byte that is not a digit, a NUL
  // byte included, so the whole text reads as its C string does.
  return PDFParseInt32(text);
}

double CPDFOperandStack::ConvertReal(size_t depth) const { return PDFParseReal(Peek(depth)); }
