// vexpdf: a command-line host of the library, to inspect, check and trace PDF files.
#include <cstdio>
#include <cstring>
#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#endif
#include <string>
#include <vector>

#include "Commands.h"
#include "FailureReport.h"
#include "VexPDFImport.h"
#include "host/PDFStatusNames.h"

namespace {

// Picks a command by the first word, hands it the remaining words and returns its result as the
// process exit code. Help, version and the info command are answered here; the other commands are
// called through their declarations and come back for the shared usage error and the two notices.
// Results go to standard output and notices to standard error, so the output stays parseable.
int Usage(FILE* out, int code) {
  std::fprintf(out,
               "usage: vexpdf [--help] [--version] COMMAND ...\n"
               "\n"
               "commands:\n"
               "  info FILE [--json] [--tolerant]\n"
               "                       header version, page count, encrypted flag and status\n"
               "  check FILE... [--json] [--jobs N] [--tolerant] [--one-thread]\n"
               "                       import each file in full with a host that discards every\n"
               "                       call and report it ok or the status of the first failure\n"
               "  check --structure FILE... [--json] [--jobs N] [--tolerant]\n"
               "                       read each file up to the delivery of its pages only and\n"
               "                       report it readable or the status of the first failure\n"
               "  trace FILE [--pages 3,1] [--read-whole] [--json] [--tolerant] [--one-thread]\n"
               "                       import FILE and print every call the host receives, one per\n"
               "                       line, then the result and status (docs/trace-format.md)\n"
               "  svg FILE [--pages 3,1] [-o DIR] [--tolerant] [--one-thread]\n"
               "                       import FILE and draw each delivered page as DIR/page-N.svg\n"
               "\n"
               "--tolerant reads the syntax real producers write as well as the strict form\n"
               "(PDFImportTolerant).\n"
               "--one-thread imports on the calling thread alone; otherwise the next page's\n"
               "compressed content is inflated on a second thread (PDFImportDecodeAhead) and\n"
               "the pages after the one delivered are interpreted on up to five more\n"
               "(PDFImportInterpretAhead; not for files checked side by side).\n");
  return code;
}

// Prints the file's basic facts through GetPDFFileInfo, which takes no target, so no pages are
// delivered. The facts are printed whatever the status is, and the exit code alone depends on it.
int Info(const std::vector<std::string>& args) {
  const char* file = nullptr;
  bool json = false;
  bool tolerant = false;
  for (const std::string& arg : args) {
    if (arg == "--json")
      json = true;
    else if (arg == "--tolerant")
      tolerant = true;
    else if (file == nullptr && (arg.empty() || arg[0] != '-'))
      file = arg.c_str();
    else
      return Usage(stderr, 2);
  }
  if (file == nullptr) return Usage(stderr, 2);
  // Zeroed so that a field the call leaves untouched prints as 0 or false.
  PDFFileInfoParams params{};
  params.fileName = file;
  // The option bits for this call travel in the field named unused; there is no separate options
  // field set here.
  params.unused = tolerant ? PDFImportTolerant : 0;
  GetPDFFileInfo(&params);
  // Both records are copied right after the call, since they describe the last call on this
  // thread.
  const PDFFailure failure = PDFLastFailure();
  const PDFRepairNotice repair = PDFLastRepair();
  if (json) {
    // The failure and repair fields bring their own leading comma, so the format has none before
    // their %s, and an empty string still leaves a well-formed record.
    std::printf("{\"status\":%d,\"statusName\":\"%s\"%s,\"version\":\"%d.%d\",\"pages\":%u,\"encrypted\":%s%s}\n",
                params.status, PDFStatusName(params.status), FailureJsonFields(failure).c_str(), params.major,
                params.minor, params.pageCount, params.encrypted ? "true" : "false", RepairJsonField(repair).c_str());
  } else {
    std::printf("version:   %d.%d\npages:     %u\nencrypted: %s\nstatus:    %d %s\n", params.major, params.minor,
                params.pageCount, params.encrypted ? "yes" : "no", params.status, PDFStatusName(params.status));
    if (failure.status != PDFStatusOK) std::printf("reason:    %s\n", FailureText(failure).c_str());
  }
  NoticeRepair(file, repair);
  SuggestTolerant(tolerant, params.status, file);
  return params.status == PDFStatusOK ? 0 : 1;
}

}  // namespace

void SuggestTolerant(bool tolerant, int32_t status, const char* file) {
  if (tolerant || (status != PDFStatusSyntax && status != PDFStatusInternal)) return;
  // Standard output may be buffered while standard error is not, so without this flush the hint
  // could appear ahead of the report it belongs to.
  std::fflush(stdout);
  std::fprintf(stderr, "vexpdf: %s: --tolerant may read this file\n", file);
}

void NoticeRepair(const char* file, const PDFRepairNotice& notice) {
  // A null cause means the cross-reference table was not rebuilt, so there is nothing to tell.
  if (notice.cause == nullptr) return;
  std::fflush(stdout);
  std::fprintf(stderr, "vexpdf: %s: repaired: %s\n", file, RepairText(notice).c_str());
}

// Puts the message ahead of the usage text; returning the code lets a command leave with one
// return statement.
int UsageError(const char* message) {
  std::fprintf(stderr, "vexpdf: %s\n", message);
  return Usage(stderr, 2);
}

int main(int argc, char** argv) {
#if defined(_WIN32)
  // Output is the same bytes on every system: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  // This must come before the next two lines: they read argv[1] and start a range at argv + 2,
  // which needs an argc of at least 2.
  if (argc < 2) return Usage(stderr, 2);
  std::string command = argv[1];
  // The commands keep c_str() pointers into these strings, so the vector has to live, unchanged,
  // until the command returns.
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "--help" || command == "-h") return Usage(stdout, 0);
  if (command == "--version") {
    std::printf("vexpdf %s\n", VEXPDF_VERSION);
    return 0;
  }
  if (command == "info") return Info(args);
  if (command == "trace") return RunTrace(args);
  if (command == "svg") return RunSvg(args);
  if (command == "check") return RunCheck(args);
  return Usage(stderr, 2);
}
