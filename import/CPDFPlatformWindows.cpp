// Win32 file access and debug output.
#include <windows.h>

#include <vector>

#include "import/CPDFPlatform.h"

namespace {

// Owns a kernel handle; CreateFileA reports failure with INVALID_HANDLE_VALUE,
// CreateFileMappingA with null, so both count as "no handle".
class Win32Handle {
 public:
  explicit Win32Handle(HANDLE handle) : handle_(handle) {}
  ~Win32Handle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  Win32Handle(Win32Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Win32Handle(const Win32Handle&) = delete;
  Win32Handle& operator=(const Win32Handle&) = delete;
  Win32Handle& operator=(Win32Handle&&) = delete;
  bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A read-only view of the whole file. Members are destroyed in reverse order,
// so the view is unmapped before the mapping and the file handles close.
class MappedFileView final : public CPDFFileView {
 public:
  MappedFileView(Win32Handle&& file, Win32Handle&& mapping, const void* base, uint64_t size)
      : file_(std::move(file)), mapping_(std::move(mapping)), base_(base), size_(size) {}
  ~MappedFileView() override { ::UnmapViewOfFile(base_); }
  const uint8_t* Data() const override { return static_cast<const uint8_t*>(base_); }
  uint64_t Size() const override { return size_; }
  bool IsMapped() const override { return true; }

 private:
  Win32Handle file_;
  Win32Handle mapping_;
  const void* base_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<CPDFFileView> PDFOpenFileView(const char* path, bool readWhole, CPDFObject& outcome) {
  // Folders fail here too: without FILE_FLAG_BACKUP_SEMANTICS they cannot be opened.
  Win32Handle file(
      ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    outcome.Fail(PDFStatusOpenFailed, "file-open");
    return nullptr;
  }
  // Only a disk file has a size to map or read: a pipe or a device (a name
  // such as "CON" or "\\.\pipe\x") could block the read instead.
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
    outcome.Fail(PDFStatusBadFileSize, "file-size");
    return nullptr;
  }
  // The file size is a 32-bit quantity for the host; a file of 4 GiB or more
  // (a non-zero high word) has no usable size.
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.Get(), &high);
  if ((low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) || high != 0) {
    outcome.Fail(PDFStatusBadFileSize, "file-size");
    return nullptr;
  }
  const uint64_t size = low;
  if (size < kPDFMinimumFileSize) {
    outcome.Fail(PDFStatusBadFileSize, "file-too-short");
    return nullptr;
  }
  if (readWhole) {
    std::vector<uint8_t> bytes;
    if (!PDFAllocateFileBuffer(bytes, size, outcome)) return nullptr;
    // One request for the whole file; a short count is a failure, not a
    // reason to read again.
    DWORD got = 0;
    if (!::ReadFile(file.Get(), bytes.data(), low, &got, nullptr)) {
      outcome.Fail(PDFStatusReadFailed, "file-read");
      return nullptr;
    }
    if (got != low) {
      outcome.Fail(PDFStatusReadFailed, "file-read-short");
      return nullptr;
    }
    return PDFCopiedFileView(std::move(bytes));
  }
  Win32Handle mapping(::CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping.Valid()) {
    outcome.Fail(PDFStatusMapFailed, "file-mapping");
    return nullptr;
  }
  const void* base = ::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0);
  if (base == nullptr) {
    outcome.Fail(PDFStatusMapFailed, "file-map");
    return nullptr;
  }
  return std::make_unique<MappedFileView>(std::move(file), std::move(mapping), base, size);
}

void PDFSystemDebugOutput(const char* message) { ::OutputDebugStringA(message); }
