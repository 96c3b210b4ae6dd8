// The cross-reference table: one entry per object number up to the newest
// trailer's /Size, filled newest section first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/CPDFObject.h"

struct CPDFXRefEntry {
  int64_t offset = 0;       // byte offset of the object's header line
  uint32_t generation = 0;  // second field of the entry line
  char type = 0;            // first character of the third field; 0 while undefined
  // Tolerant mode: the object is stored in an object stream; offset is the
  // stream's object number and generation the object's index in it.
  bool inObjectStream = false;

  bool IsDefined() const { return type != 0; }
};

class CPDFXRefTable : public CPDFObject {
 public:
  bool SetStart(int64_t offset);
  // Creates count undefined entries; refused when the table could not fit in a
  // file of fileSize bytes.
  bool Allocate(int64_t count, uint64_t fileSize);
  // Extends the table to count entries (never shrinks it), with the bound of
  // Allocate: for tables that list more objects than their trailer's /Size.
  bool Grow(int64_t count, uint64_t fileSize);
  // The entry of an object number, or null with status 8 when it is out of range.
  CPDFXRefEntry* GetEntry(int64_t number);
  // Defines an entry; false (status 19 in the table) when it is already defined.
  bool Define(CPDFXRefEntry& entry, int64_t offset, uint32_t generation, char type);
  // Takes the entries of a rebuilt table in place of the ones read.
  void Replace(std::vector<CPDFXRefEntry> entries) {
    SetStatus(PDFStatusOK);
    entries_ = std::move(entries);
  }
  // Makes room for object numbers below count; the new entries are undefined.
  void Extend(uint32_t count) {
    if (count > entries_.size()) entries_.resize(count);
  }
  // Defines an entry for the object at `index` in object stream `stream`.
  bool DefineStored(CPDFXRefEntry& entry, uint32_t stream, uint32_t index);
  // Makes an entry undefined again, so that an older definition can take its place.
  static void Undefine(CPDFXRefEntry& entry) { entry = CPDFXRefEntry{}; }

  int64_t Start() const { return start_; }
  uint32_t EntryCount() const { return static_cast<uint32_t>(entries_.size()); }
  bool HasEntries() const { return !entries_.empty(); }

 private:
  int64_t start_ = 0;
  std::vector<CPDFXRefEntry> entries_;
};
