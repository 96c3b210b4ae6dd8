// Root of every library class: one status word. Operations return true for
// success; on failure they leave the reason here and return false, and callers
// copy the first failure upward unchanged.
#pragma once

#include "VexPDFImport.h"

class CPDFObject {
 public:
  PDFStatus Status() const { return status_; }
  bool Ok() const { return status_ == PDFStatusOK; }
  void SetStatus(PDFStatus status) { status_ = status; }

  // Record a failure and return false, so a caller can write `return Fail(...)`.
  bool Fail(PDFStatus status) {
    status_ = status;
    return false;
  }
  // Take over the status of a callee that failed.
  bool FailFrom(const CPDFObject& callee) {
    status_ = callee.status_ == PDFStatusOK ? PDFStatusInternal : callee.status_;
    return false;
  }

 private:
  PDFStatus status_ = PDFStatusOK;
};
