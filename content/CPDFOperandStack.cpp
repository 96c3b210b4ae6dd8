#include "content/CPDFOperandStack.h"

#include <cstring>

bool CPDFOperandStack::Push(const char* text) {
  if (text == nullptr) return Fail(PDFStatusInternal);
  return Push(text, std::strlen(text));
}

bool CPDFOperandStack::Push(const char* text, size_t length) {
  if (text == nullptr) return Fail(PDFStatusInternal);
  if (items_.size() >= kMaxOperands || length > kMaxOperandBytes - bytes_) return Fail(PDFStatusSyntax);
  items_.emplace_back(text, length);
  bytes_ += length;
  return true;
}

bool CPDFOperandStack::Pop() {
  if (items_.empty()) return Fail(PDFStatusInternal);
  bytes_ -= items_.back().size();
  items_.pop_back();
  return true;
}
