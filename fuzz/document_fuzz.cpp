// Whole documents from fuzzed bytes, opened from memory and put through every
// job: the file information, the import without a player (trailer, catalog,
// page tree, page resources) and the import with a player, which delivers the
// font table and plays every page's content streams through their decoders.
// An input beginning with "%PDF" is taken as the file itself. Otherwise it is
// cut at NUL bytes: the first piece is added to the trailer dictionary, every
// further piece (up to eight) is the body of the next object, with the
// cross-reference table computed, so the fuzzer spends its time past the file
// structure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "filters/PDFDecodeLimit.h"
#include "host/DiscardingTarget.h"
#include "import/CPDFDocument.h"
#include "import/CVektraPlayer.h"

namespace {

void ReadDocument(const std::string& file, uint32_t pageCount, const uint32_t* pages) {
  PDFOpenRequest request;
  request.memory = reinterpret_cast<const uint8_t*>(file.data());
  request.memorySize = file.size();
  {
    CPDFDocument document(&request);
    PDFFileInfo info;
    if (document.Ok()) document.GetFileInfo(&info);
  }
  {
    request.pageCount = pageCount;
    request.pages = pages;
    CPDFDocument document(&request);
    if (document.Ok()) document.Import();
  }
  DiscardingTarget target;
  CVektraPlayer player(&target);
  request.pageCount = 0;
  request.pages = nullptr;
  request.player = &player;
  CPDFDocument document(&request);
  if (document.Ok()) document.Import();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Bombs meet the limit well inside the fuzzer's memory limit.
  PDFSetDecodeLimit(uint64_t{16} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const uint32_t selection[] = {2, 1};
  if (input.rfind("%PDF", 0) == 0) {
    ReadDocument(input, 0, nullptr);
    return 0;
  }
  std::string trailer;
  std::vector<std::string> bodies;
  std::string* piece = &trailer;
  for (char c : input) {
    if (c == '\0' && bodies.size() < 8) {
      bodies.emplace_back();
      piece = &bodies.back();
    } else {
      piece->push_back(c);
    }
  }
  if (trailer.empty()) trailer = "/Root 1 0 R";
  if (bodies.empty()) bodies.emplace_back("<< /Type /Catalog /Pages 2 0 R >>");
  const std::string file = PDFFuzzDocument(bodies, trailer);
  ReadDocument(file, 2, selection);
  return 0;
}
