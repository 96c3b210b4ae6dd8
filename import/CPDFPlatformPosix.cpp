// POSIX file access and debug output.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "import/CPDFPlatform.h"

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

class MappedFileView final : public CPDFFileView {
 public:
  MappedFileView(void* base, uint64_t size) : base_(base), size_(size) {}
  ~MappedFileView() override { ::munmap(base_, static_cast<size_t>(size_)); }
  const uint8_t* Data() const override { return static_cast<const uint8_t*>(base_); }
  uint64_t Size() const override { return size_; }
  bool IsMapped() const override { return true; }

 private:
  void* base_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<CPDFFileView> PDFOpenFileView(const char* path, bool readWhole, CPDFObject& outcome) {
  // Non-blocking, so that naming a FIFO cannot hang the call; regular files
  // read the same either way.
  FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  // A folder is not a file that can be opened for reading.
  if (fd.Get() < 0 || (::fstat(fd.Get(), &info) == 0 && S_ISDIR(info.st_mode))) {
    outcome.Fail(PDFStatusOpenFailed, "file-open");
    return nullptr;
  }
  // The file size is a 32-bit quantity for the host; larger files are refused
  // as an unusable size. Only regular files have a size to map or read.
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > 0xFFFFFFFFull) {
    outcome.Fail(PDFStatusBadFileSize, "file-size");
    return nullptr;
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  if (size < kPDFMinimumFileSize) {
    outcome.Fail(PDFStatusBadFileSize, "file-too-short");
    return nullptr;
  }
  if (readWhole) {
    std::vector<uint8_t> bytes;
    if (!PDFAllocateFileBuffer(bytes, size, outcome)) return nullptr;
    uint64_t done = 0;
    while (done < size) {
      ssize_t got = ::read(fd.Get(), bytes.data() + done, static_cast<size_t>(size - done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        outcome.Fail(PDFStatusReadFailed, got < 0 ? "file-read" : "file-read-short");
        return nullptr;
      }
      done += static_cast<uint64_t>(got);
    }
    return PDFCopiedFileView(std::move(bytes));
  }
  void* base = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (base == MAP_FAILED) {
    outcome.Fail(PDFStatusMapFailed, "file-map");
    return nullptr;
  }
  return std::make_unique<MappedFileView>(base, size);
}

void PDFSystemDebugOutput(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stderr);
}
