/*
 * Runs an import against a recording target, then filters the recorded lines into those a page's
 * own content caused.
 */
#include "TracedImport.h"

#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "host/RecordingTarget.h"
#include "import/PDFLastFailure.h"

namespace {
constexpr size_t kBurstCalls = 12;
}

TracedImport TracedImport::OfFile(const std::string& path, const std::vector<std::string>& refuse) {
  RecordingTarget target;
  for (const std::string& operation : refuse) target.Refuse({operation, 0, 0});
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  TracedImport out;
  out.result = ImportPDFFileToVektra(&params);
  out.status = params.status;
  // Read before any other export call on this thread can record a different failure.
  out.reason = PDFLastFailure().reason;
  out.lines = target.Lines();
  size_t skip = 0;
  for (const std::string& line : out.lines) {
    // Each BeginPage restarts the countdown, and the next 12 lines are dropped whatever they are.
    // If 15 calls follow before EndPage, the last three are kept.
    if (line.rfind("BeginPage", 0) == 0) {
      skip = kBurstCalls;
    } else if (skip > 0) {
      --skip;
    } else if (line.rfind("EndPage", 0) != 0 && line.rfind("EndDocument", 0) != 0 &&
               line.rfind("BeginDocument", 0) != 0 && line.rfind("DeclareFonts", 0) != 0) {
      out.played.push_back(line);
    }
  }
  return out;
}

TracedImport TracedImport::OfBytes(const std::string& bytes, const std::vector<std::string>& refuse) {
  // The counter gives each import in this process its own file name.
  static int counter = 0;
  return OfFile(WriteTempFile(bytes, "traced-" + std::to_string(++counter) + ".pdf"), refuse);
}

std::vector<std::string> TracedImport::Matching(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : played) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}
