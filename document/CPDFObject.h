// Root of every library class: one status word. Operations return true for
// success; on failure they leave the reason here and return false, and callers
// copy the first failure upward unchanged.
#pragma once

#include <cstdint>

#include "VexPDFImport.h"

// Where a failure happened, as far as it is known: the number of the object
// being read and the file offset of the line being read. Zero and -1 mean
// not known (a failure in the cross-reference sections has no object; a
// host's refusal has neither).
struct PDFFailurePlace {
  uint32_t object = 0;
  int64_t offset = -1;
};

class CPDFObject {
 public:
  PDFStatus Status() const { return status_; }
  bool Ok() const { return status_ == PDFStatusOK; }
  void SetStatus(PDFStatus status) { Fail(status, nullptr); }

  // Record a failure and return false, so a caller can write `return Fail(...)`.
  // The reason is a short stable name of the check that fired ("xref-prev-cycle"),
  // a string literal that outlives every object.
  bool Fail(PDFStatus status, const char* reason) {
    status_ = status;
    reason_ = reason;
    object_ = 0;
    offset_ = -1;
    return false;
  }
  // The same, where the failing code knows the file offset better than the
  // parser's position would tell.
  bool FailAt(PDFStatus status, const char* reason, int64_t offset) {
    Fail(status, reason);
    offset_ = offset;
    return false;
  }
  // Take over the status, reason and place of a callee that failed.
  bool FailFrom(const CPDFObject& callee) {
    status_ = callee.status_ == PDFStatusOK ? PDFStatusInternal : callee.status_;
    reason_ = callee.status_ == PDFStatusOK ? "callee-did-not-fail" : callee.reason_;
    object_ = callee.object_;
    offset_ = callee.offset_;
    return false;
  }
  // The name of the check behind the status, or null where none was given.
  const char* Reason() const { return reason_; }
  PDFFailurePlace Place() const { return {object_, offset_}; }
  // Fills in what the place does not know yet.
  void CompletePlace(const PDFFailurePlace& known) {
    if (object_ == 0) object_ = known.object;
    if (offset_ < 0) offset_ = known.offset;
  }

 private:
  // Laid out in 24 bytes: every parsed object carries them.
  PDFStatus status_ = PDFStatusOK;
  uint32_t object_ = 0;
  const char* reason_ = nullptr;
  int64_t offset_ = -1;
};
