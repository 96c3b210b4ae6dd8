// One open document for the duration of one export call. It owns everything
// it parses; destroying it releases the file view and every object.
#pragma once

#include <cstdint>
#include <memory>

#include "document/CPDFParser.h"
#include "import/CPDFPlatform.h"
#include "import/PDFOpenRequest.h"

class CPDFDocument : public CPDFObject {
 public:
  // Opens the file and reads header and cross-reference sections; check
  // Status() afterwards.
  explicit CPDFDocument(const PDFOpenRequest* request);
  ~CPDFDocument();
  CPDFDocument(const CPDFDocument&) = delete;
  CPDFDocument& operator=(const CPDFDocument&) = delete;

  bool Import();
  bool GetFileInfo(PDFFileInfo* info);

  CPDFParser& Parser() { return parser_; }
  uint64_t FileSize() const { return fileSize_; }

 private:
  bool Open(const PDFOpenRequest* request);

  const char* fileName_ = nullptr;
  uint64_t fileSize_ = 0;
  int32_t major_ = 0;
  int32_t minor_ = 0;
  uint32_t security1_ = 0;
  uint32_t security2_ = 0;
  CPDFPlayer* player_ = nullptr;
  uint32_t selectedCount_ = 0;
  const uint32_t* selectedPages_ = nullptr;

  std::unique_ptr<CPDFFileView> view_;
  CPDFParser parser_;
};
