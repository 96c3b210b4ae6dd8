// The vexpdf commands. Each takes the words after its name and returns the
// process exit code: 0 success, 1 a file did not pass, 2 a usage error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "import/PDFLastFailure.h"

using CommandArgs = std::vector<std::string>;

// The commands that import ask the library to inflate the next page's
// content on a second thread and to interpret the pages after the one being
// delivered on more, unless --one-thread keeps it on the calling thread
// alone; the calls and the status are the same either way. Files checked
// side by side already keep the processors busy: each is only inflated ahead.
inline uint32_t ThreadOptions(bool oneThread, bool filesSideBySide = false) {
  if (oneThread) return 0u;
  return filesSideBySide ? PDFImportDecodeAhead : PDFImportDecodeAhead | PDFImportInterpretAhead;
}

int RunTrace(const CommandArgs& args);
int RunSvg(const CommandArgs& args);

// "3,1" into {3, 1}; false for anything that is not a comma-separated list of
// unsigned 32-bit decimal numbers.
bool ParsePageList(const std::string& text, std::vector<uint32_t>& pages);
int RunCheck(const CommandArgs& args);

// Prints the usage text for a wrong command line and returns 2.
int UsageError(const char* message);

// After a strict run that failed with status 8 or 19, tells on standard error
// that the tolerant mode may read the file (standard output keeps its format).
void SuggestTolerant(bool tolerant, int32_t status, const char* file);
// After a tolerant run that read the file through a rebuilt cross-reference
// table, says so on standard error.
void NoticeRepair(const char* file, const PDFRepairNotice& notice);
