#include "document/CPDFXRefTable.h"

#include <algorithm>

#include "document/PDFLimits.h"

namespace {
// Every defined object needs bytes of its own in the file, so a table larger
// than the file names objects that cannot be there; small files may still
// declare a generous /Size.
bool PastTheFile(int64_t count, uint64_t fileSize) {
  return static_cast<uint64_t>(count) > std::max(fileSize, kPDFXRefEntriesFloor);
}
}  // namespace

bool CPDFXRefTable::SetStart(int64_t offset) {
  if (!entries_.empty()) return Fail(PDFStatusInternal, "xref-start-twice");
  start_ = offset;
  return true;
}

bool CPDFXRefTable::Allocate(int64_t count, uint64_t fileSize) {
  // A negative /Size read as the unsigned count it would be is larger than
  // any file: refused like every other impossible size.
  if (count < 0) return Fail(PDFStatusOutOfMemory, "xref-size-negative");
  if (count == 0 || start_ == 0 || !entries_.empty()) return Fail(PDFStatusInternal, "xref-allocate-arguments");
  if (PastTheFile(count, fileSize)) return Fail(PDFStatusOutOfMemory, "xref-size-past-file-size");
  // A 32-bit address space may hold the file but not a table of its size.
  if (static_cast<uint64_t>(count) > entries_.max_size()) return Fail(PDFStatusOutOfMemory, "xref-size-unallocatable");
  entries_.resize(static_cast<size_t>(count));
  return true;
}

bool CPDFXRefTable::Grow(int64_t count, uint64_t fileSize) {
  if (count < 0 || static_cast<uint64_t>(count) <= entries_.size()) return true;
  if (PastTheFile(count, fileSize)) return Fail(PDFStatusOutOfMemory, "xref-size-past-file-size");
  if (static_cast<uint64_t>(count) > entries_.max_size()) return Fail(PDFStatusOutOfMemory, "xref-size-unallocatable");
  entries_.resize(static_cast<size_t>(count));
  return true;
}

CPDFXRefEntry* CPDFXRefTable::GetEntry(int64_t number) {
  if (number < 0 || static_cast<uint64_t>(number) >= entries_.size()) {
    Fail(PDFStatusSyntax, "object-number-out-of-range");
    return nullptr;
  }
  return &entries_[static_cast<size_t>(number)];
}

bool CPDFXRefTable::Define(CPDFXRefEntry& entry, int64_t offset, uint32_t generation, char type) {
  if (entry.IsDefined()) return Fail(PDFStatusInternal, "xref-entry-defined-twice");
  entry.offset = offset;
  entry.generation = generation;
  entry.type = type;
  return true;
}

bool CPDFXRefTable::DefineStored(CPDFXRefEntry& entry, uint32_t stream, uint32_t index) {
  if (!Define(entry, stream, index, 'c')) return false;
  entry.inObjectStream = true;
  return true;
}
