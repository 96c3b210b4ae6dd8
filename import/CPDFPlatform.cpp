// The pieces of the file view and the debug channel that do not depend on the
// operating system.
#include "import/CPDFPlatform.h"

#include <atomic>
#include <new>
#include <stdexcept>

namespace {

class CopiedFileView final : public CPDFFileView {
 public:
  // Moving the vector hands over its buffer, so a whole-file read is not held twice in memory.
  explicit CopiedFileView(std::vector<uint8_t>&& bytes) : bytes_(std::move(bytes)) {}
  const uint8_t* Data() const override { return bytes_.data(); }
  uint64_t Size() const override { return bytes_.size(); }
  bool IsMapped() const override { return false; }

 private:
  std::vector<uint8_t> bytes_;
};

// Frees nothing on destruction; Data() dangles once the caller releases the bytes.
class BorrowedView final : public CPDFFileView {
 public:
  BorrowedView(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}
  const uint8_t* Data() const override { return data_; }
  uint64_t Size() const override { return size_; }
  bool IsMapped() const override { return false; }

 private:
  const uint8_t* data_;
  uint64_t size_;
};

std::atomic<PDFDebugSink> g_debugSink{nullptr};

}  // namespace

std::unique_ptr<CPDFFileView> PDFMemoryFileView(const uint8_t* data, uint64_t size) {
  return std::make_unique<BorrowedView>(data, size);
}

std::unique_ptr<CPDFFileView> PDFCopiedFileView(std::vector<uint8_t>&& bytes) {
  return std::make_unique<CopiedFileView>(std::move(bytes));
}

// Both platform openers refuse sizes above 0xFFFFFFFF first, so the cast to size_t loses nothing
// even in a 32-bit build. There a length past the vector's maximum throws length_error, not
// bad_alloc.
bool PDFAllocateFileBuffer(std::vector<uint8_t>& bytes, uint64_t size, CPDFObject& outcome) {
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return outcome.Fail(PDFStatusOutOfMemory, "file-buffer");
  } catch (const std::length_error&) {
    return outcome.Fail(PDFStatusOutOfMemory, "file-buffer");
  }
  return true;
}

namespace {
// A count, not a flag, so mutes can nest: two take it to 2, and output resumes only at 0. Each
// must be destroyed on the thread that made it.
thread_local int t_debugMuted = 0;
}  // namespace

PDFDebugOutputMute::PDFDebugOutputMute() { ++t_debugMuted; }
PDFDebugOutputMute::~PDFDebugOutputMute() { --t_debugMuted; }

void PDFDebugOutput(const char* message) {
  if (t_debugMuted != 0) return;
  // Loaded once, so a concurrent swap cannot put null between the test and the call.
  PDFDebugSink sink = g_debugSink.load();
  (sink != nullptr ? sink : PDFSystemDebugOutput)(message);
}

// A message already past its load may still reach the old sink after this returns.
PDFDebugSink PDFSetDebugSink(PDFDebugSink sink) { return g_debugSink.exchange(sink); }
