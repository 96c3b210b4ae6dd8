// vexpdf svg FILE [--pages 3,1] [-o DIR] [--tolerant] [--one-thread]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "VexPDFImport.h"
#include "host/PDFStatusNames.h"
#include "host/SvgTarget.h"

// Draws the pages of one PDF as numbered SVG files, using a single import call. The arguments are
// parsed first, then the folder is created, and only then does the import run, with a callback
// that names and writes each page. The callback uses the sorted page numbers and the written count
// by reference, so both must outlive the import.
int RunSvg(const CommandArgs& args) {
  const char* file = nullptr;
  std::string folder = ".";
  std::vector<uint32_t> pages;
  bool tolerant = false;
  bool oneThread = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--tolerant") {
      tolerant = true;
    } else if (arg == "--one-thread") {
      oneThread = true;
    } else if (arg == "--pages") {
      if (i + 1 >= args.size() || !ParsePageList(args[i + 1], pages)) {
        return UsageError("--pages takes a comma-separated list of page numbers");
      }
      ++i;
    } else if (arg == "-o") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return UsageError("-o takes a folder");
      folder = args[++i];
    } else if (file == nullptr && !arg.empty() && arg[0] != '-') {
      file = arg.c_str();
    } else {
      return UsageError(("unexpected argument: " + arg).c_str());
    }
  }
  if (file == nullptr) return UsageError("svg needs a file");
  std::error_code error;
  // An existing folder is no error here, though the call then returns false, so the error code is
  // tested and not the return value.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "vexpdf: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }

  // Pages arrive in document order, whatever order the list gives.
  std::vector<uint32_t> numbers = pages;
  std::sort(numbers.begin(), numbers.end());
  size_t written = 0;
  SvgTarget target([&](size_t index, const std::string& svg) {
    // With --pages 3,1 the sorted numbers are {1, 3}, so index 0 writes page-1.svg and index 1
    // writes page-3.svg. Without a list, index 0 becomes page 1.
    const size_t number = index < numbers.size() ? numbers[index] : index + 1;
    const std::filesystem::path path = std::filesystem::path(folder) / ("page-" + std::to_string(number) + ".svg");
    std::ofstream out(path, std::ios::binary);
    out << svg;
    // Flushing brings out a write error still hidden in the buffer before the path is printed; a
    // file that failed to open ends here too.
    if (!out.flush()) {
      std::fprintf(stderr, "vexpdf: cannot write %s\n", path.string().c_str());
      return false;
    }
    std::printf("%s\n", path.string().c_str());
    ++written;
    return true;
  });
  PDFImportParams params{};
  params.fileName = file;
  params.options = (tolerant ? PDFImportTolerant : 0) | ThreadOptions(oneThread);
  params.pageCount = static_cast<uint32_t>(pages.size());
  params.pages = pages.empty() ? nullptr : pages.data();
  params.target = static_cast<IPDFImportTarget*>(&target);
  const int32_t result = ImportPDFFileToVektra(&params);
  const PDFRepairNotice repair = PDFLastRepair();
  std::printf("pages=%zu result=%d status=%d statusName=%s\n", written, result, params.status,
              PDFStatusName(params.status));
  NoticeRepair(file, repair);
  SuggestTolerant(tolerant, params.status, file);
  return result == 1 && params.status == PDFStatusOK ? 0 : 1;
}
