#include "content/CPDFOperandStack.h"

#include <cstring>

bool CPDFOperandStack::Push(const char* text) {
  if (text == nullptr) return Fail(PDFStatusInternal, "null-argument");
  return Push(text, std::strlen(text));
}

bool CPDFOperandStack::Push(const char* text, size_t length) {
  if (text == nullptr) return Fail(PDFStatusInternal, "null-argument");
  if (items_.size() >= kMaxOperands) return Fail(PDFStatusSyntax, "operands-too-many");
  if (length > kMaxOperandBytes - bytes_) return Fail(PDFStatusSyntax, "operand-text-limit");
  items_.emplace_back(text, length);
  bytes_ += length;
  return true;
}

bool CPDFOperandStack::Pop() {
  if (items_.empty()) return Fail(PDFStatusInternal, "operands-pop-empty");
  bytes_ -= items_.back().size();
  items_.pop_back();
  return true;
}
