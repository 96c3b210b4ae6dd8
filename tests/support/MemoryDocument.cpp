/*
 * Opens a document over bytes it owns and reports the opening status.
 */
#include "MemoryDocument.h"

#include "PdfBuilder.h"

MemoryDocument::MemoryDocument(std::string text, PDFOpenRequest request) : bytes(std::move(text)) {
  RecordFixture(bytes);
  // Points into the member, which lives as long as the document, not into the moved-from argument.
  request.memory = reinterpret_cast<const uint8_t*>(bytes.data());
  request.memorySize = bytes.size();
  document = std::make_unique<CPDFDocument>(&request);
}

PDFStatus OpenStatus(const std::string& bytes) { return MemoryDocument(bytes).Status(); }
