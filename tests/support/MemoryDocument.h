// A document opened over bytes in memory, the way the fuzz targets open one.
#pragma once

#include <memory>
#include <string>

#include "import/CPDFDocument.h"

struct MemoryDocument {
  // Opens the bytes (recorded as a fixture); `request` supplies the other
  // fields of the open request.
  explicit MemoryDocument(std::string text, PDFOpenRequest request = {});

  PDFStatus Status() const { return document->Status(); }
  CPDFParser& Parser() { return document->Parser(); }

  std::string bytes;
  std::unique_ptr<CPDFDocument> document;
};

// The status of opening the bytes: 0 when header and cross-reference
// sections were read.
PDFStatus OpenStatus(const std::string& bytes);
