/*
 * Builds a PDF from the bodies, numbered from 1 in order, then runs the parser's three opening
 * steps until one fails.
 */
#include "OpenedPdf.h"

OpenedPdf::OpenedPdf(const std::vector<std::string>& bodies, const std::string& version) {
  PdfBuilder builder(version);
  for (const std::string& body : bodies) builder.Add(body);
  bytes = builder.Build();
  Open();
}

void OpenedPdf::Open() {
  RecordFixture(bytes);
  opened = parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) && parser.CheckHeader() &&
           parser.ReadXRefChain();
}
