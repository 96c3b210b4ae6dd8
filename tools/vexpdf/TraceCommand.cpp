// vexpdf trace FILE [--pages 3,1] [--read-whole] [--json] [--tolerant] [--one-thread]
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Commands.h"
#include "FailureReport.h"
#include "VexPDFImport.h"
#include "host/PDFStatusNames.h"
#include "host/RecordingTarget.h"

// Parses the page lists of the trace and svg commands, and runs the trace itself: one import whose
// host calls go to standard output, followed by a closing result. The list parser clears its
// output first, so a repeated --pages replaces the earlier list. When it returns false the vector
// may still hold the numbers read before the bad item.
bool ParsePageList(const std::string& text, std::vector<uint32_t>& pages) {
  pages.clear();
  size_t i = 0;
  // The bound includes the end of the text so that an empty last item is seen: for "3," the second
  // round starts at 2, the text size, and is rejected. For "3,1" the start moves 0, 2, 4 and the
  // loop ends.
  while (i <= text.size()) {
    size_t end = text.find(',', i);
    if (end == std::string::npos) end = text.size();
    // Ten digits are enough for 4294967295, and the cap keeps the 64-bit sum from overflowing.
    // Leading zeros count towards the ten.
    if (end == i || end - i > 10) return false;
    uint64_t value = 0;
    for (size_t k = i; k < end; ++k) {
      if (text[k] < '0' || text[k] > '9') return false;
      value = value * 10 + static_cast<uint64_t>(text[k] - '0');
    }
    // 4294967296 also has ten digits, so the length check alone lets it through.
    if (value > std::numeric_limits<uint32_t>::max()) return false;
    pages.push_back(static_cast<uint32_t>(value));
    i = end + 1;
  }
  return !pages.empty();
}

int RunTrace(const CommandArgs& args) {
  const char* file = nullptr;
  bool json = false;
  bool readWhole = false;
  bool tolerant = false;
  bool oneThread = false;
  std::vector<uint32_t> pages;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--read-whole") {
      readWhole = true;
    } else if (arg == "--tolerant") {
      tolerant = true;
    } else if (arg == "--one-thread") {
      oneThread = true;
    } else if (arg == "--pages") {
      if (i + 1 >= args.size() || !ParsePageList(args[i + 1], pages)) {
        return UsageError("--pages takes a comma-separated list of page numbers");
      }
      ++i;
    } else if (file == nullptr && !arg.empty() && arg[0] != '-') {
      file = arg.c_str();
    } else {
      return UsageError(("unexpected argument: " + arg).c_str());
    }
  }
  if (file == nullptr) return UsageError("trace needs a file");

  RecordingTarget target(json ? PDFTraceFormat::JsonLines : PDFTraceFormat::Text, stdout);
  PDFImportParams params{};
  params.fileName = file;
  params.options =
      (readWhole ? PDFImportReadWholeFile : 0) | (tolerant ? PDFImportTolerant : 0) | ThreadOptions(oneThread);
  params.pageCount = static_cast<uint32_t>(pages.size());
  params.pages = pages.empty() ? nullptr : pages.data();
  params.target = static_cast<IPDFImportTarget*>(&target);
  const int32_t result = ImportPDFFileToVektra(&params);
  const PDFFailure failure = PDFLastFailure();
  // The recorded calls must be out before the closing result is printed to the same stream, so
  // that the result comes last.
  target.Flush();
  const PDFRepairNotice repair = PDFLastRepair();
  if (json) {
    std::printf("{\"result\":%d,\"status\":%d,\"statusName\":\"%s\"%s}\n", result, params.status,
                PDFStatusName(params.status), FailureJsonFields(failure).c_str());
  } else {
    std::printf("result=%d status=%d statusName=%s\n", result, params.status, PDFStatusName(params.status));
    if (failure.status != PDFStatusOK) std::printf("reason: %s\n", FailureText(failure).c_str());
  }
  NoticeRepair(file, repair);
  SuggestTolerant(tolerant, params.status, file);
  return result == 1 && params.status == PDFStatusOK ? 0 : 1;
}
