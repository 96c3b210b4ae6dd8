// Anything that hands out tokens one at a time: the document parser and the
// content stream scanner. Token arrays are collected the same way from both.
#pragma once

#include <cstdint>

#include "document/CPDFObject.h"

class CPDFTokenSource : public CPDFObject {
 public:
  // The next token, or null with the reason in the source's status. The text
  // stays valid until the next call on the source.
  virtual const char* NextToken() = 0;
  // A count that grows whenever the source hands out a token or other bytes,
  // and never goes back (not even when a saved position is restored): a
  // reader that finds it unchanged has taken nothing since.
  virtual uint64_t Progress() const = 0;

  // The tolerant reading mode (PDFImportTolerant): set once by whoever opens
  // the source, read by every parser that takes tokens from it. Clear, each
  // reader behaves exactly as the strict one.
  bool Tolerant() const { return tolerant_; }
  void SetTolerant(bool tolerant) { tolerant_ = tolerant; }

 protected:
  ~CPDFTokenSource() = default;

 private:
  bool tolerant_ = false;
};
