// A document opened from bytes in memory, for tests below the exports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "import/CPDFDocument.h"

struct DocumentOver {
  explicit DocumentOver(std::string file, std::vector<uint32_t> selection = {})
      : bytes(std::move(file)), pages(std::move(selection)) {
    RecordFixture(bytes);
    PDFOpenRequest request;
    request.memory = reinterpret_cast<const uint8_t*>(bytes.data());
    request.memorySize = bytes.size();
    request.pageCount = static_cast<uint32_t>(pages.size());
    request.pages = pages.empty() ? nullptr : pages.data();
    document = std::make_unique<CPDFDocument>(&request);
  }
  // Trailer and page list, as an import does them before delivery.
  bool BuildPages() { return document->Ok() && document->ReadTrailer() && document->BuildPageList(); }
  PDFStatus Status() const { return document->Status(); }
  CPDFParser& Parser() { return document->Parser(); }
  CPDFPage* Page(size_t slot) const { return document->PageList()->Page(slot); }

  std::string bytes;
  std::vector<uint32_t> pages;
  std::unique_ptr<CPDFDocument> document;
};
