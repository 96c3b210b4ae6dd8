// Root of every library class: one status word. Operations return true for
// success; on failure they leave the reason here and return false, and callers
// copy the first failure upward unchanged.
#pragma once

#include "VexPDFImport.h"

class CPDFObject {
 public:
  PDFStatus Status() const { return status_; }
  bool Ok() const { return status_ == PDFStatusOK; }
  void SetStatus(PDFStatus status) {
    status_ = status;
    reason_ = nullptr;
  }

  // Record a failure and return false, so a caller can write `return Fail(...)`.
  // The reason is a short stable name of the check that fired ("xref-prev-cycle"),
  // a string literal that outlives every object.
  bool Fail(PDFStatus status, const char* reason = nullptr) {
    status_ = status;
    reason_ = reason;
    return false;
  }
  // Take over the status and reason of a callee that failed.
  bool FailFrom(const CPDFObject& callee) {
    status_ = callee.status_ == PDFStatusOK ? PDFStatusInternal : callee.status_;
    reason_ = callee.reason_;
    return false;
  }
  // The name of the check behind the status, or null where none was given.
  const char* Reason() const { return reason_; }

 private:
  PDFStatus status_ = PDFStatusOK;
  const char* reason_ = nullptr;
};
