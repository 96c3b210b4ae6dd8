// What the library takes from the operating system: a read-only view of the
// host's file and a debug channel. One implementation per platform
// (CPDFPlatformPosix.cpp, CPDFPlatformWindows.cpp); CPDFPlatform.cpp holds
// what they share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "VexPDFImport.h"
#include "document/CPDFObject.h"

class CPDFFileView {
 public:
  virtual ~CPDFFileView() = default;
  virtual const uint8_t* Data() const = 0;
  virtual uint64_t Size() const = 0;
  virtual bool IsMapped() const = 0;
};

// Opens the file read-only and either maps it or reads it whole. On failure
// returns null and leaves status and reason in outcome: 4 open, 5 size
// (including files under 128 bytes), 6 read, 7 mapping, 3 allocation.
std::unique_ptr<CPDFFileView> PDFOpenFileView(const char* path, bool readWhole, CPDFObject& outcome);

// A view over bytes already in memory, which the caller keeps alive.
std::unique_ptr<CPDFFileView> PDFMemoryFileView(const uint8_t* data, uint64_t size);

// A view that owns the bytes read from a file.
std::unique_ptr<CPDFFileView> PDFCopiedFileView(std::vector<uint8_t>&& bytes);

// Sizes the buffer for a whole-file read; false with status 3 in outcome when
// the allocation fails.
bool PDFAllocateFileBuffer(std::vector<uint8_t>& bytes, uint64_t size, CPDFObject& outcome);

// The library's one diagnostic channel. On POSIX systems it writes to the
// standard error stream (never to standard output), on Windows to the debug
// output (OutputDebugStringA); tests may redirect it.
void PDFDebugOutput(const char* message);

// While one lives, the debug channel says nothing on this thread: a worker
// that reads the document again does not repeat its messages.
class PDFDebugOutputMute {
 public:
  PDFDebugOutputMute();
  ~PDFDebugOutputMute();
  PDFDebugOutputMute(const PDFDebugOutputMute&) = delete;
  PDFDebugOutputMute& operator=(const PDFDebugOutputMute&) = delete;
};
using PDFDebugSink = void (*)(const char* message);
// Replaces the sink (null restores the default) and returns the previous one.
PDFDebugSink PDFSetDebugSink(PDFDebugSink sink);
// The platform's own channel, used while no sink is set.
void PDFSystemDebugOutput(const char* message);

// Files shorter than this are refused with status 5.
inline constexpr uint64_t kPDFMinimumFileSize = 128;
