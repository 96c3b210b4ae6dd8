// Every decoder bounds its output: a small stream that expands without end
// (a decompression bomb) fails as if the allocation had failed, before
// anything that large is allocated. The limits themselves are in PDFLimits.h.
#pragma once

#include <cstdint>

#include "document/PDFLimits.h"

// The current limit in bytes of decoded output for the decoder about to run:
// the stream limit, or what is left of it and of the document's budget while
// a stream's filters run. It belongs to the calling thread, so imports on
// other threads never see a limit lowered here.
uint64_t PDFDecodeLimit();
// Tests lower it to reach the limit with small data; 0 restores the default.
void PDFSetDecodeLimit(uint64_t limit);

// All streams of one document together decode to at most this many bytes
// (see PDFLimits.h). A stream that starts after the budget is spent, or a
// stage that would pass it, fails like one past the stream limit.
uint64_t PDFDocumentDecodeBudget(uint64_t fileSize);

// Sets a limit for the lifetime of a scope.
class CPDFDecodeLimitScope {
 public:
  explicit CPDFDecodeLimitScope(uint64_t limit) : previous_(PDFDecodeLimit()) { PDFSetDecodeLimit(limit); }
  ~CPDFDecodeLimitScope() { PDFSetDecodeLimit(previous_); }
  CPDFDecodeLimitScope(const CPDFDecodeLimitScope&) = delete;
  CPDFDecodeLimitScope& operator=(const CPDFDecodeLimitScope&) = delete;

 private:
  uint64_t previous_;
};
