// Asserting how an operation ended: the status and the name of the check that
// fired, one line per case.
//   EXPECT_TRUE(EndedWith(*doc.document, PDFStatusSyntax, "xref-prev-cycle")) << c.what;
//   EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusSyntax, "trailer-no-size"));
// A reason of null with status 0 asserts success.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/CPDFObject.h"
#include "import/PDFLastFailure.h"

inline ::testing::AssertionResult EndedWith(PDFStatus status, const char* reason, PDFStatus expectedStatus,
                                            const char* expectedReason) {
  const bool sameReason = (reason == nullptr || expectedReason == nullptr) ? reason == expectedReason
                                                                           : std::strcmp(reason, expectedReason) == 0;
  if (status == expectedStatus && sameReason) return ::testing::AssertionSuccess();
  auto text = [](PDFStatus s, const char* r) { return std::to_string(s) + " " + (r != nullptr ? r : "(no reason)"); };
  return ::testing::AssertionFailure() << "ended with " << text(status, reason) << ", expected "
                                       << text(expectedStatus, expectedReason);
}

inline ::testing::AssertionResult EndedWith(const CPDFObject& object, PDFStatus status, const char* reason) {
  return EndedWith(object.Status(), object.Reason(), status, reason);
}

// A run that kept its status and reason (a decoder run, an import).
template <class Run>
requires requires(const Run& run) {
  run.status;
  run.reason;
}
inline ::testing::AssertionResult EndedWith(const Run& run, PDFStatus status, const char* reason) {
  return EndedWith(static_cast<PDFStatus>(run.status), run.reason, status, reason);
}

// The failure the last export call on this thread recorded.
inline ::testing::AssertionResult EndedWith(const PDFFailure& failure, PDFStatus status, const char* reason) {
  return EndedWith(failure.status, failure.reason, status, reason);
}
