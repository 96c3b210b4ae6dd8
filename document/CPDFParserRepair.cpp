// Rebuilding the cross-reference table of a damaged file (tolerant mode).
#include <algorithm>

#include "document/CPDFParser.h"

bool CPDFParser::ReadXRefChain() {
  readingXRef_ = true;
  const bool read = ReadXRefSections();
  readingXRef_ = false;
  if (read || !Tolerant()) return read;
  CPDFObject cause;
  cause.FailFrom(*this);
  cause.CompletePlace(Position());
  CPDFObject outcome;
  if (!RebuildXRef(cause, outcome)) return FailFrom(outcome);
  SetStatus(PDFStatusOK);
  return true;
}

bool CPDFParser::RebuildXRef(const char* cause, PDFFailurePlace place) {
  CPDFObject found;
  found.FailAt(PDFStatusSyntax, cause, place.offset);
  found.CompletePlace(place);
  CPDFObject outcome;
  return RebuildXRef(found, outcome);
}

bool CPDFParser::RebuildXRef(const CPDFObject& cause, CPDFObject& outcome) {
  if (!Tolerant()) return outcome.Fail(PDFStatusInternal, "repair-strict");
  if (rebuildTried_) return outcome.FailFrom(cause);
  // While the sections are read the table is not complete; a failure there
  // rebuilds it once they have ended.
  if (readingXRef_) return outcome.FailFrom(cause);
  rebuildTried_ = true;
  CPDFXRefRepair scan;
  if (!scan.Scan(fileView_, fileSize_)) return outcome.FailFrom(scan);

  // Objects the scan did not find keep what the sections said of them: those
  // stored in object streams have no header of their own.
  std::vector<CPDFXRefEntry>& entries = scan.Entries();
  const uint32_t listed = xref_.EntryCount();
  if (entries.size() < listed) entries.resize(listed);
  for (uint32_t number = 0; number < listed; ++number) {
    if (!entries[number].IsDefined()) entries[number] = *xref_.GetEntry(number);
  }
  xref_.Replace(std::move(entries));
  // The whole file is read: objects after the last "%%EOF" included.
  fileEnd_ = static_cast<int64_t>(fileSize_);
  if (objectStream_ == nullptr) effectiveEnd_ = fileEnd_;
  SetNewestTrailer(scan.TrailerOffset(), scan.TrailerIsStream());
  repairedCatalog_ = scan.Catalog();
  repair_ = {cause.Reason() != nullptr ? cause.Reason() : "unnamed", cause.Place(), scan.ObjectsFound()};
  return true;
}

const char* CPDFParser::XRefEntryFault(const CPDFReference& reference, int64_t& offset) {
  offset = -1;
  if (reference.Number() >= xref_.EntryCount()) return "object-not-in-xref";
  const CPDFXRefEntry& entry = *xref_.GetEntry(reference.Number());
  offset = entry.offset;
  // Objects in object streams are found through their stream's own entry.
  if (entry.inObjectStream) return nullptr;
  // The file's bytes up to its effective end, also while an object stream is read.
  const int64_t end = std::min(objectStream_ == nullptr ? effectiveEnd_ : fileEnd_, static_cast<int64_t>(fileSize_));
  if (entry.offset < 0 || entry.offset >= end) return "object-header-mismatch";
  if (!CPDFXRefRepair::IsHeaderAt(fileView_, static_cast<uint64_t>(end), entry.offset, reference.Number(),
                                  reference.Generation())) {
    return "object-header-mismatch";
  }
  return nullptr;
}
