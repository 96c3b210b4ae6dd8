// vexpdf check --structure FILE... [--json]
//
// Runs the document check of ImportPDFFileToScrivo on each file: a file that
// passes every check ends at the delivery step with result 0 and status 19
// ("readable"); any other outcome is the status of the first failure.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "VexPDFImport.h"
#include "host/PDFStatusNames.h"

namespace {

// Which checks run; the structure check is the document reading up to the
// delivery of the pages.
enum class CheckMode { None, Structure };

struct CheckOutcome {
  int32_t result = 0;
  int32_t status = 0;
  bool readable = false;
};

CheckOutcome CheckStructure(const std::string& file) {
  PDFImportParams params{};
  params.fileName = file.c_str();
  CheckOutcome outcome;
  outcome.result = ImportPDFFileToScrivo(&params);
  outcome.status = params.status;
  outcome.readable = outcome.result == 0 && outcome.status == PDFStatusInternal;
  return outcome;
}

// A JSON string of arbitrary bytes: each byte outside printable ASCII becomes
// the code point of the same value.
std::string JsonString(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

void Report(const std::string& file, const CheckOutcome& outcome, bool json) {
  if (json) {
    std::printf("{\"file\":%s,\"status\":%d,\"statusName\":\"%s\",\"readable\":%s}\n", JsonString(file).c_str(),
                outcome.status, PDFStatusName(outcome.status), outcome.readable ? "true" : "false");
  } else if (outcome.readable) {
    std::printf("%s: readable\n", file.c_str());
  } else {
    std::printf("%s: status %d %s\n", file.c_str(), outcome.status, PDFStatusName(outcome.status));
  }
}

}  // namespace

int RunCheck(const CommandArgs& args) {
  CheckMode mode = CheckMode::None;
  bool json = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--structure") mode = CheckMode::Structure;
    else if (arg == "--json") json = true;
    else if (!arg.empty() && arg[0] != '-') files.push_back(arg);
    else return UsageError(("unexpected argument: " + arg).c_str());
  }
  if (mode == CheckMode::None) return UsageError("check needs --structure");
  if (files.empty()) return UsageError("check needs at least one file");

  size_t readable = 0;
  for (const std::string& file : files) {
    const CheckOutcome outcome = CheckStructure(file);
    if (outcome.readable) ++readable;
    Report(file, outcome, json);
  }
  if (!json) std::printf("%zu of %zu files readable\n", readable, files.size());
  return readable == files.size() ? 0 : 1;
}
