// Every decoder bounds the output of one stream: a small stream that expands
// without end (a decompression bomb) fails as if the allocation had failed,
// before anything that large is allocated.
#pragma once

#include <cstdint>

inline constexpr uint64_t kPDFDefaultDecodeLimit = uint64_t{1} << 30;  // 1 GiB per stream

// The current limit in bytes of decoded output per stream.
uint64_t PDFDecodeLimit();
// Tests lower it to reach the limit with small data; 0 restores the default.
void PDFSetDecodeLimit(uint64_t limit);

// All streams of one document together decode to at most this many bytes:
// the per-stream limit, or 1024 bytes per byte of the file when that is more.
// A stream that starts after the budget is spent fails like one past the
// per-stream limit, so the decoding work of a document stays linear in its size.
inline constexpr uint64_t kPDFDecodeBudgetPerFileByte = 1024;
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
