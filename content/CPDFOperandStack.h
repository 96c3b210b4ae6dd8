// Operands of content stream operators, kept as token text until an operator
// takes them. The stack is never cleared between operators: surplus operands
// stay below and may be taken by a later operator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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
  // Text of the newest operand, or null when empty; owned by the stack.
  const char* Top() const { return items_.empty() ? nullptr : items_.back().c_str(); }
  // The newest operand's whole text, NUL bytes included; empty when none.
  std::string_view TopText() const { return items_.empty() ? std::string_view() : std::string_view(items_.back()); }
  // Text of the operand depth places below the top (0 is the top), or null.
  const char* Peek(size_t depth) const {
    return depth < items_.size() ? items_[items_.size() - 1 - depth].c_str() : nullptr;
  }
  // Drops the newest operand; on an empty stack status 19.
  bool Pop();
  void Clear() {
    items_.clear();
    bytes_ = 0;
  }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<std::string> items_;
  size_t bytes_ = 0;  // text bytes of all operands
};
