// Rebuilding the cross-reference table of a damaged file (tolerant mode).
#include <algorithm>
#include <memory>
#include <vector>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"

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
  const uint32_t stored = IndexObjectStreams(scan.ObjectStreams());
  if (newestTrailer_ < 0 && repairedCatalog_.IsNull()) return outcome.Fail(PDFStatusSyntax, "repair-no-catalog");
  repair_ = {cause.Reason() != nullptr ? cause.Reason() : "unnamed", cause.Place(), scan.ObjectsFound() + stored};
  return true;
}

uint32_t CPDFParser::IndexObjectStreams(const std::vector<CPDFXRefRepair::ObjectStream>& streams) {
  uint32_t stored = 0;
  if (streams.empty()) return stored;
  // The streams are read through the table like any object, from wherever
  // the parser stands; its position and status are as they were afterwards.
  CPDFParserState state;
  if (!Save(state)) return stored;
  CPDFObject before;
  if (!Ok()) before.FailFrom(*this);
  SetStatus(PDFStatusOK);
  // The later of two definitions of a number wins, as among headers: streams
  // are taken from the last one on, and an object written in the file after
  // the stream that lists it stays.
  std::vector<bool> taken(xref_.EntryCount());
  // Where the catalog found so far is written: the streams are read newest first.
  int64_t catalogOffset = -1;
  if (!repairedCatalog_.IsNull()) catalogOffset = xref_.GetEntry(repairedCatalog_.Number())->offset;
  for (auto it = streams.rbegin(); it != streams.rend(); ++it) {
    const CPDFXRefEntry* own = xref_.GetEntry(it->number);
    // A stream whose number a later object took is not in the document.
    if (own == nullptr || own->inObjectStream || own->offset != it->offset) continue;
    CPDFObject failure;
    const std::shared_ptr<const CPDFObjectStream> stream = objectStreams_.Get(*this, it->number, failure);
    if (stream == nullptr) continue;
    for (uint32_t index = 0; index < stream->Count(); ++index) {
      const uint32_t number = stream->NumberAt(index);
      if (number == 0 || number >= fileSize_ || number == it->number) continue;
      if (number >= taken.size()) {
        xref_.Extend(number + 1);
        taken.resize(number + 1);
      }
      CPDFXRefEntry& entry = *xref_.GetEntry(number);
      if (taken[number]) continue;
      if (entry.IsDefined() && !entry.inObjectStream && entry.type == 'n' && entry.offset > it->offset) continue;
      taken[number] = true;
      if (entry.type != 'n') ++stored;
      CPDFXRefTable::Undefine(entry);
      xref_.DefineStored(entry, it->number, index);
      // Without a trailer, the last catalog in the file: a stream's catalog
      // counts where it is not older than one found in the file.
      const uint8_t* bytes = nullptr;
      uint64_t size = 0;
      if (newestTrailer_ < 0 && (repairedCatalog_.IsNull() || catalogOffset < it->offset) &&
          stream->Locate(number, index, bytes, size, failure) && CPDFXRefRepair::SaysCatalog(bytes, size)) {
        repairedCatalog_ = CPDFReference(number, 0);
        catalogOffset = it->offset;
      }
    }
  }
  Restore(state);
  if (before.Ok()) {
    SetStatus(PDFStatusOK);
  } else {
    FailFrom(before);
  }
  return stored;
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
