#include "import/CPDFDocument.h"

CPDFDocument::CPDFDocument(const PDFOpenRequest* request) { Open(request); }

CPDFDocument::~CPDFDocument() = default;

bool CPDFDocument::Open(const PDFOpenRequest* request) {
  if (request == nullptr || (request->fileName == nullptr && request->memory == nullptr)) {
    return Fail(PDFStatusBadArgument);
  }
  fileName_ = request->fileName;
  security1_ = request->security1;
  security2_ = request->security2;
  player_ = request->player;
  if ((request->pageCount == 0) != (request->pages == nullptr)) return Fail(PDFStatusBadArgument);
  selectedCount_ = request->pageCount;
  selectedPages_ = request->pages;

  if (request->memory != nullptr) {
    if (request->memorySize < kPDFMinimumFileSize || request->memorySize > 0xFFFFFFFFull) {
      return Fail(PDFStatusBadFileSize);
    }
    view_ = PDFMemoryFileView(request->memory, request->memorySize);
  } else {
    PDFStatus status = PDFStatusOK;
    view_ = PDFOpenFileView(request->fileName, (request->options & PDFImportReadWholeFile) != 0, status);
    if (view_ == nullptr) return Fail(status);
  }
  fileSize_ = view_->Size();

  if (!parser_.Open(view_->Data(), view_->Size())) return FailFrom(parser_);
  if (!parser_.CheckHeader()) return FailFrom(parser_);
  if (!parser_.ReadXRefChain()) return FailFrom(parser_);
  parser_.GetVersion(&major_, &minor_);
  return true;
}

bool CPDFDocument::Import() { return Fail(PDFStatusInternal); }

bool CPDFDocument::GetFileInfo(PDFFileInfo* info) {
  if (info == nullptr) return Fail(PDFStatusInternal);
  return Fail(PDFStatusInternal);
}
