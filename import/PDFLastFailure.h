// Why the last export call on this thread failed: the reason and place that
// the host records have no room for. The shared library exports the three
// entry points alone, so only programs that link the static library (vexpdf,
// the tests) read this; for a host nothing changes.
#pragma once

#include "document/CPDFObject.h"
#include "document/CPDFXRefRepair.h"

struct PDFFailure {
  PDFStatus status = PDFStatusOK;
  const char* reason = nullptr;  // a short stable name; null when status is 0
  PDFFailurePlace place;
};

// The failure of the last ImportPDFFileToVektra, ImportPDFFileToScrivo or
// GetPDFFileInfo call made on the calling thread; status 0 after a success.
PDFFailure PDFLastFailure();
void PDFSetLastFailure(const PDFFailure& failure);

// Whether the same call read the file through a rebuilt cross-reference
// table (tolerant mode), and why; the cause is null when it did not.
PDFRepairNotice PDFLastRepair();
void PDFSetLastRepair(const PDFRepairNotice& notice);
