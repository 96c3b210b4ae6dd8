// Whole documents read strictly (fuzz/PDFFuzzDocumentRun.h) and delivered
// twice, on the calling thread alone and with the pages interpreted ahead
// (PDFImportInterpretAhead, two workers that take every page they reach):
// any difference in the calls, the status, the reason or the place stops the
// fuzzer.
#include <cstdlib>
#include <string>
#include <vector>

#include "PDFFuzzDocumentRun.h"
#include "VexPDFImport.h"
#include "host/RecordingTarget.h"

namespace {

struct Delivery {
  std::vector<std::string> calls;
  PDFStatus status = PDFStatusOK;
  std::string reason;
  uint32_t object = 0;
  bool operator==(const Delivery&) const = default;
};

Delivery Deliver(const std::string& file, uint32_t pageCount, const uint32_t* pages, uint32_t options) {
  RecordingTarget target;
  CVektraPlayer player(&target);
  PDFOpenRequest request;
  request.memory = reinterpret_cast<const uint8_t*>(file.data());
  request.memorySize = file.size();
  request.options = options;
  request.pageCount = pageCount;
  request.pages = pages;
  request.player = &player;
  // Two workers whatever the length: fuzzed documents are short.
  request.aheadWorkers = 2;
  CPDFDocument document(&request);
  if (document.Ok()) document.Import();
  Delivery delivery;
  delivery.calls = target.Lines();
  delivery.status = document.Status();
  delivery.reason = document.Reason() != nullptr ? document.Reason() : "";
  delivery.object = document.Place().object;
  return delivery;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PDFFuzzDocumentSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool selected = false;
  const std::string file = PDFFuzzDocumentFile(data, size, selected);
  const uint32_t count = selected ? 2 : 0;
  const uint32_t* pages = selected ? kPDFFuzzSelection : nullptr;
  if (!(Deliver(file, count, pages, 0) == Deliver(file, count, pages, PDFImportInterpretAhead))) std::abort();
  return 0;
}
