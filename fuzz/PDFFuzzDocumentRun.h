// The document targets' shared body: whole documents from fuzzed bytes,
// opened from memory with the given option bits and put through every job.
// The file information job, the import without a player (trailer, catalog,
// page tree, page resources) and the import with a player, which delivers the
// font table and plays every page's content streams through their decoders.
// An input beginning with "%PDF" is taken as the file itself. Otherwise it is
// cut at NUL bytes: the first piece is added to the trailer dictionary, every
// further piece (up to eight) is the body of the next object, with the
// cross-reference table computed, so the fuzzer spends its time past the file
// structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "filters/PDFDecodeLimit.h"
#include "host/DiscardingTarget.h"
#include "import/CPDFDocument.h"
#include "import/CVektraPlayer.h"

inline void PDFFuzzReadDocument(const std::string& file, uint32_t pageCount, const uint32_t* pages, uint32_t options) {
  PDFOpenRequest request;
  request.memory = reinterpret_cast<const uint8_t*>(file.data());
  request.memorySize = file.size();
  request.options = options;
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

// Bombs meet the limit well inside the fuzzer's memory limit.
inline void PDFFuzzDocumentSetUp() { PDFSetDecodeLimit(uint64_t{16} << 20); }

// The file an input stands for; selected: whether pages 2 and 1 are
// imported on their own too (not for a file given whole).
inline std::string PDFFuzzDocumentFile(const uint8_t* data, size_t size, bool& selected) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  selected = false;
  if (input.rfind("%PDF", 0) == 0) return input;
  selected = true;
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
  return PDFFuzzDocument(bodies, trailer);
}

inline constexpr uint32_t kPDFFuzzSelection[] = {2, 1};

inline void PDFFuzzDocumentInput(const uint8_t* data, size_t size, uint32_t options) {
  bool selected = false;
  const std::string file = PDFFuzzDocumentFile(data, size, selected);
  PDFFuzzReadDocument(file, selected ? 2 : 0, selected ? kPDFFuzzSelection : nullptr, options);
}
