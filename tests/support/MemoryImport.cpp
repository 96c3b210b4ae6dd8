/*
 * Runs an entire import over the caller's bytes and copies the outcome into a plain struct that
 * outlives the document. ImportFromMemory picks the target and leaves the run to ImportIntoTarget,
 * then adds the recorded lines.
 */
#include "MemoryImport.h"

#include "host/DiscardingTarget.h"
#include "host/RecordingTarget.h"
#include "import/CPDFDocument.h"
#include "import/CVektraPlayer.h"

MemoryImport ImportFromMemory(const std::string& file, bool record, uint32_t options) {
  DiscardingTarget discarding;
  RecordingTarget recording;
  IPDFImportTarget* target = record ? static_cast<IPDFImportTarget*>(&recording) : &discarding;
  MemoryImport result = ImportIntoTarget(file, *target, options);
  if (record) result.calls = recording.Lines();
  return result;
}

MemoryImport ImportIntoTarget(const std::string& file, IPDFImportTarget& target, uint32_t options,
                              const std::vector<uint32_t>& pages, unsigned aheadWorkers) {
  CVektraPlayer player(&target);
  PDFOpenRequest request;
  // The request only points at the bytes, page list and player, so each must outlive the document
  // declared below.
  request.memory = reinterpret_cast<const uint8_t*>(file.data());
  request.memorySize = file.size();
  request.options = options;
  request.pageCount = static_cast<uint32_t>(pages.size());
  request.pages = pages.empty() ? nullptr : pages.data();
  request.aheadWorkers = aheadWorkers;
  request.player = &player;
  CPDFDocument document(&request);
  // A document that failed to open skips the import, but its status and reason are still reported.
  if (document.Ok()) document.Import();
  MemoryImport result;
  result.status = document.Status();
  result.reason = document.Reason();
  result.repaired = document.Parser().RepairNotice().cause;
  result.object = document.Place().object;
  result.interpretedAhead = document.PagesInterpretedAhead();
  return result;
}
