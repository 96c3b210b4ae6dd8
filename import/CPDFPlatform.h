// What the library takes from the operating system: a read-only view of the
// host's file and a debug channel. One implementation per platform.
#pragma once

#include <cstdint>
#include <memory>

#include "VexPDFImport.h"

class CPDFFileView {
 public:
  virtual ~CPDFFileView() = default;
  virtual const uint8_t* Data() const = 0;
  virtual uint64_t Size() const = 0;
  virtual bool IsMapped() const = 0;
};

// Opens the file read-only and either maps it or reads it whole. On failure
// returns null and sets status: 4 open, 5 size (including files under 128
// bytes), 6 read, 7 mapping, 3 allocation.
std::unique_ptr<CPDFFileView> PDFOpenFileView(const char* path, bool readWhole, PDFStatus& status);

// A view over bytes already in memory, which the caller keeps alive.
std::unique_ptr<CPDFFileView> PDFMemoryFileView(const uint8_t* data, uint64_t size);

// The library's one diagnostic channel. On POSIX systems it writes to the
// standard error stream (never to standard output); tests may redirect it.
void PDFDebugOutput(const char* message);
using PDFDebugSink = void (*)(const char* message);
// Replaces the sink (null restores the default) and returns the previous one.
PDFDebugSink PDFSetDebugSink(PDFDebugSink sink);

// Files shorter than this are refused with status 5.
inline constexpr uint64_t kPDFMinimumFileSize = 128;
