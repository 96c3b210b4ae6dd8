// What a document is opened from: the export copies the host record into it.
#pragma once

#include <cstdint>

class CPDFPlayer;

struct PDFOpenRequest {
  const char* fileName = nullptr;
  uint32_t options = 0;
  uint32_t security1 = 0;
  uint32_t security2 = 0;
  uint32_t pageCount = 0;
  const uint32_t* pages = nullptr;
  CPDFPlayer* player = nullptr;
  // Bytes already in memory (tests, fuzzing): used instead of the file when set.
  const uint8_t* memory = nullptr;
  uint64_t memorySize = 0;
  // Tests and fuzzing: with PDFImportInterpretAhead, this many workers
  // whatever the document's length, which take every page they reach (0:
  // as many as CPDFInterpretAhead::WorkersFor gives).
  unsigned aheadWorkers = 0;
};

// The file information job's result, copied into the host record.
struct PDFFileInfo {
  int32_t major = 0;
  int32_t minor = 0;
  uint32_t pageCount = 0;
  int32_t encrypted = 0;
  int32_t reserved = 0;
};
