// Operands of content stream operators, kept until an operator takes them. The
// stack is never cleared between operators: surplus operands stay below and
// may be taken by a later operator.
//
// An operand is a view of its token where the token stands in the stream
// being run, and a copy in the stack's own text otherwise; the views are
// turned into copies when the stream ends (DetachFromStream), because the
// operands of a page outlive its streams. A token that looks like a number
// is converted once, when it is pushed.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "document/CPDFObject.h"
#include "document/PDFLimits.h"

class CPDFOperandStack : public CPDFObject {
 public:
  // A hostile stream could push operands without end, and the operands of one
  // page outlive its streams (one decoded stream may be named many times), so
  // both their number and their total text are bounded; a push beyond either
  // fails with status 8.
  static constexpr size_t kMaxOperands = kPDFMaxOperands;
  static constexpr size_t kMaxOperandBytes = kPDFMaxOperandBytes;

  // Pushes a copy of the text. Null text is status 19; a full stack status 8.
  bool Push(const char* text);
  bool Push(const char* text, size_t length);
  bool Push(std::string_view text) { return Add(text, kCopied); }
  // Pushes a view of text that stays where it is until DetachFromStream.
  bool PushStreamText(std::string_view text) { return Add(text, kInStream); }
  // As PushStreamText, for a plain decimal whose value a tokenizer read on its
  // way through it (PDFParsePlainDecimal).
  bool PushStreamNumber(std::string_view text, double value) {
    if (items_.size() < kMaxOperands && text.size() <= kMaxOperandBytes - bytes_) {
      items_.push_back(Item{text.data(), static_cast<uint32_t>(text.size()), kInStream,
                            static_cast<uint32_t>(own_.size()), static_cast<uint32_t>(bytes_), value});
      bytes_ += text.size();
      return true;
    }
    return Add(text, kInStream);
  }
  // Copies every operand that is still a view; the stream may go after this.
  void DetachFromStream();

  // The newest operand's text as C code reads it, up to its first NUL byte;
  // a view with null data when the stack is empty.
  std::string_view Top() const { return Peek(0); }
  // The newest operand's whole text, NUL bytes included; empty when none.
  std::string_view TopText() const { return items_.empty() ? std::string_view() : TextOf(items_.back()); }
  // As Top, for the operand depth places below the top (0 is the top).
  std::string_view Peek(size_t depth) const {
    if (depth >= items_.size()) return {};
    const std::string_view text = TextOf(items_[items_.size() - 1 - depth]);
    const void* nul = std::memchr(text.data(), 0, text.size());
    return nul == nullptr ? text : text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  }
  // Numeric value of an operand (depth 0 is the top) by the standard decimal
  // conversions: text that is not a number, and a missing operand, give 0.
  double Real(size_t depth) const {
    if (depth >= items_.size()) return 0.0;
    const Item& item = items_[items_.size() - 1 - depth];
    return std::isnan(item.number) ? ConvertReal(depth) : item.number;
  }
  int32_t Integer(size_t depth) const {
    if (depth >= items_.size()) return 0;
    const std::string_view text = TextOf(items_[items_.size() - 1 - depth]);
    // A few digits, the usual integer operand, read here; any other text as
    // the integer reading of its whole text.
    if (text.empty() || text.size() > 9) return IntegerOf(text);
    int32_t value = 0;
    for (const char c : text) {
      const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(c)) - uint32_t{'0'};
      if (digit >= 10) return IntegerOf(text);
      value = value * 10 + static_cast<int32_t>(digit);
    }
    return value;
  }

  // Drops the newest operand; on an empty stack status 19.
  bool Pop() { return Pop(1); }
  // Drops the count newest operands; fewer on the stack is status 19 with all
  // of them dropped.
  bool Pop(size_t count) {
    const size_t taken = count < items_.size() ? count : items_.size();
    if (taken > 0) {
      // What the stack held before the lowest of them was pushed.
      const Item& lowest = items_[items_.size() - taken];
      bytes_ = lowest.bytesBefore;
      // Most operands are views with no copy to give back.
      if (lowest.ownBefore != own_.size()) own_.resize(lowest.ownBefore);
      items_.erase(items_.end() - static_cast<std::ptrdiff_t>(taken), items_.end());
    }
    return taken == count || Fail(PDFStatusInternal, "operands-pop-empty");
  }
  void Clear() {
    items_.clear();
    own_.clear();
    bytes_ = 0;
  }
  size_t Count() const { return items_.size(); }

 private:
  // A token a content stream writes as a number begins like one; any other
  // token is converted only if an operator reads it as a number.
  static bool BeginsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+'; }
  static constexpr uint32_t kInStream = std::numeric_limits<uint32_t>::max();
  static constexpr uint32_t kCopied = kInStream - 1;  // asks Add for a copy
  struct Item {
    const char* text;  // a view, when offset is kInStream; kCompacted once laid out by DetachFromStream
    uint32_t length;
    uint32_t offset;       // of a copy in own_
    uint32_t ownBefore;    // size of own_ before this operand's copy, if any
    uint32_t bytesBefore;  // text bytes of the operands below
    double number;         // NaN until converted (no conversion gives NaN)
  };
  bool Add(std::string_view text, uint32_t where);
  // The text of an operand that DetachFromStream laid out. Such operands are
  // always the lowest ones: pops take from the top and pushes add to it.
  static const char kCompacted[1];
  std::string_view TextOf(const Item& item) const {
    return {item.offset == kInStream ? item.text : own_.data() + item.offset, item.length};
  }
  double ConvertReal(size_t depth) const;
  static int32_t IntegerOf(std::string_view text);

  std::vector<Item> items_;
  // The copies, in the order of their operands: a pop gives back the end.
  std::vector<char> own_;
  size_t bytes_ = 0;  // text bytes of all operands
};
