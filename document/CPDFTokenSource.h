// Anything that hands out tokens one at a time: the document parser and the
// content stream scanner. Token arrays are collected the same way from both.
#pragma once

#include "document/CPDFObject.h"

class CPDFTokenSource : public CPDFObject {
 public:
  // The next token, or null with the reason in the source's status. The text
  // stays valid until the next call on the source.
  virtual const char* NextToken() = 0;

 protected:
  ~CPDFTokenSource() = default;
};
