// A whole import of a file held in memory, as the Vektra export runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VexPDFImport.h"

struct MemoryImport {
  PDFStatus status = PDFStatusOK;
  const char* reason = nullptr;    // the check that fired, or null
  const char* repaired = nullptr;  // the check that had the table rebuilt, or null
  uint32_t object = 0;             // the object where the check fired
  std::vector<std::string> calls;  // the host calls, one line each, when recorded
  uint64_t interpretedAhead = 0;   // pages whose calls a worker made (PDFImportInterpretAhead)
};

// Imports every page into a recording target (record) or one that keeps nothing,
// with the request's option bits.
MemoryImport ImportFromMemory(const std::string& file, bool record = false, uint32_t options = 0);
// Imports every page (or the pages given) into the given target, with the
// request's option bits (calls are left to the target) and, with
// aheadWorkers, that many workers interpreting ahead whatever the length.
MemoryImport ImportIntoTarget(const std::string& file, IPDFImportTarget& target, uint32_t options = 0,
                              const std::vector<uint32_t>& pages = {}, unsigned aheadWorkers = 0);
