// A document built from object bodies and opened far enough that objects can
// be sought and loaded: header checked, cross-reference sections read.
#pragma once

#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "document/CPDFParser.h"

struct OpenedPdf {
  explicit OpenedPdf(const std::vector<std::string>& bodies, const std::string& version = "1.4");

  // Positions the parser at the body of object n (the line after its header).
  bool At(int n) { return parser.SeekToObject(CPDFReference(static_cast<uint32_t>(n), 0)); }
  bool Opened() const { return opened; }

  std::string bytes;
  CPDFParser parser;
  bool opened = false;

 private:
  void Open();
};
