#include "import/CPDFDocument.h"

#include <algorithm>
#include <new>
#include <vector>

#include "document/PDFLimits.h"
#include "filters/PDFDecodeLimit.h"
#include "import/CPDFInterpretAhead.h"
#include "import/CPDFPlayer.h"

CPDFDocument::CPDFDocument(const PDFOpenRequest* request) { Open(request); }

CPDFDocument::~CPDFDocument() {
  // The thread's active dictionary must not outlive the document that owns it.
  if (encrypt_ != nullptr && CPDFEncrypt::Active() == encrypt_.get()) CPDFEncrypt::ClearActive();
}

bool CPDFDocument::Open(const PDFOpenRequest* request) {
  CPDFEncrypt::ClearActive();
  if (request == nullptr || (request->fileName == nullptr && request->memory == nullptr)) {
    return Fail(PDFStatusBadArgument, "request-no-file");
  }
  fileName_ = request->fileName;
  security1_ = request->security1;
  security2_ = request->security2;
  player_ = request->player;
  if ((request->pageCount == 0) != (request->pages == nullptr))
    return Fail(PDFStatusBadArgument, "request-page-selection");
  selectedCount_ = request->pageCount;
  selectedPages_ = request->pages;

  if (request->memory != nullptr) {
    if (request->memorySize < kPDFMinimumFileSize || request->memorySize > 0xFFFFFFFFull) {
      return Fail(PDFStatusBadFileSize, "memory-size");
    }
    view_ = PDFMemoryFileView(request->memory, request->memorySize);
  } else {
    CPDFObject outcome;
    view_ = PDFOpenFileView(request->fileName, (request->options & PDFImportReadWholeFile) != 0, outcome);
    if (view_ == nullptr) return FailFrom(outcome);
  }
  fileSize_ = view_->Size();

  parser_.SetTolerant((request->options & PDFImportTolerant) != 0);
  decodeAhead_ = (request->options & PDFImportDecodeAhead) != 0;
  interpretAhead_ = (request->options & PDFImportInterpretAhead) != 0 && (request->options & PDFImportTolerant) == 0;
  options_ = request->options;
  aheadWorkers_ = request->aheadWorkers;
  if (!parser_.Open(view_->Data(), view_->Size())) return FailFrom(parser_);
  if (!parser_.CheckHeader()) return FailFrom(parser_);
  if (!parser_.ReadXRefChain()) return FailFrom(parser_);
  parser_.GetVersion(&major_, &minor_);
  if (!store_.SetParser(&parser_)) return FailFrom(store_);
  return true;
}

PDFFailure CPDFDocument::Failure() const {
  if (Ok()) return {};
  PDFFailure failure{Status(), Reason(), Place()};
  switch (failure.status) {
    case PDFStatusCancelled:
    case PDFStatusBadArgument:
    case PDFStatusOpenFailed:
    case PDFStatusBadFileSize:
    case PDFStatusReadFailed:
    case PDFStatusMapFailed:
    case PDFStatusHostRefused:
      return failure;  // about the host or the file system, not a place in the file
    default:
      break;
  }
  // Before delivery every failure is met while reading, and the parser stands
  // where it was met; delivery names the places it knows itself.
  if (parser_.ViewSize() == 0 || delivering_) return failure;
  const PDFFailurePlace position = parser_.Position();
  if (failure.place.object == 0) failure.place.object = position.object;
  if (failure.place.offset < 0) failure.place.offset = position.offset;
  return failure;
}

bool CPDFDocument::GetFileInfo(PDFFileInfo* info) {
  if (info == nullptr) return Fail(PDFStatusInternal, "info-record-missing");
  parser_.GetVersion(&major_, &minor_);
  if (!ReadTrailer()) return false;
  info->major = major_;
  info->minor = minor_;
  info->pageCount = pageCount_;
  info->encrypted = encrypt_ != nullptr ? 1 : 0;
  info->reserved = 0;
  return true;
}

bool CPDFDocument::Import() {
  const bool imported = ReadToPageList(true) && Deliver();
  // The workers are joined before anything they read goes.
  if (interpret_ != nullptr) pagesInterpretedAhead_ = interpret_->Taken();
  interpret_.reset();
  return imported;
}

void CPDFDocument::StartInterpretAhead() {
  if (!interpretAhead_ || player_ == nullptr || encrypt_ != nullptr || view_ == nullptr) return;
  const unsigned workers = aheadWorkers_ != 0
                               ? std::min(aheadWorkers_, CPDFInterpretAhead::kMostWorkers)
                               : CPDFInterpretAhead::WorkersFor(selectedCount_ != 0 ? selectedCount_ : pageCount_);
  if (workers == 0) return;
  // The workers read the file again from the view this document holds,
  // beside the calling thread, which reads the page tree meanwhile.
  CPDFInterpretAhead::Source source;
  source.data = view_->Data();
  source.size = view_->Size();
  source.options = options_ & PDFImportTolerant;
  source.pageCount = selectedCount_;
  source.pages = selectedPages_;
  source.decodeLimit = PDFDecodeLimit();
  source.everyPage = aheadWorkers_ != 0;
  try {
    interpret_ = std::make_unique<CPDFInterpretAhead>(source, workers);
  } catch (const std::bad_alloc&) {
    interpret_.reset();  // every page is played here
  }
}

bool CPDFDocument::PrepareToRecord(size_t& fonts) {
  leanPages_ = true;
  if (!ReadToPageList(false) || encrypt_ != nullptr) return false;
  if (!pageList_->RegisterLeanFonts(store_)) return FailFrom(*pageList_);
  std::vector<PDFFontInfo> records;
  if (!store_.Fonts().DescribeFonts(records)) return FailFrom(store_.Fonts());
  fonts = records.size();
  return true;
}

bool CPDFDocument::ReadToPageList(bool interpretAhead) {
  parser_.GetVersion(&major_, &minor_);
  if (!ReadTrailer()) return false;
  if (encrypt_ != nullptr) {
    const uint8_t* identifier = fileId1_ != nullptr ? fileId1_->data() : nullptr;
    if (!encrypt_->Authenticate(security1_, security2_, identifier)) {
      // The encryption dictionary belongs to the trailer.
      FailFrom(*encrypt_);
      CompletePlace({0, parser_.NewestTrailerOffset()});
      return false;
    }
  }
  if (interpretAhead) StartInterpretAhead();
  if (info_ != nullptr && !info_->LoadFrom(parser_, LoadKind::Dictionary, info_->Reference())) {
    return FailFrom(*info_);
  }
  return BuildPageList();
}

bool CPDFDocument::BuildPageList() {
  if (pageList_ != nullptr) return Fail(PDFStatusInternal, "page-list-twice");
  const uint32_t total = pageCount_;
  const uint32_t selected = selectedCount_;
  if (selected > total) return Fail(PDFStatusInternal, "selection-too-long");
  if (selected != 0 && selected < total && selectedPages_ == nullptr)
    return Fail(PDFStatusInternal, "selection-missing");
  pageList_ = std::make_unique<CPDFPageList>();
  if (!pageList_->Create(total, selected != 0 ? selected : total, selectedPages_)) return FailFrom(*pageList_);
  if (leanPages_) pageList_->SetLean();
  // Room for every node, kid and page record a well-formed file of this size
  // can hold, many times over: pages share their resource dictionaries, so a
  // real file spends about its own size.
  pageList_->SetWorkBudget(kPDFPageTreeWorkPerFileByte, kPDFPageTreeWorkBase);
  CPDFPageTreeNode& root = catalog_.Root();
  for (size_t i = 0; i < root.KidCount(); ++i) {
    CPDFPageTreeNode node;
    if (!node.WalkPageTree(root.Kid(i), parser_, false, &root, pageList_.get(), true, root.KidInPlace(i))) {
      return FailFrom(node);
    }
  }
  return true;
}

bool CPDFDocument::Deliver() {
  // Without a player there is nobody to deliver to: this is where a check of
  // the whole document ends.
  delivering_ = true;
  if (player_ == nullptr) return Fail(PDFStatusInternal, "no-player");
  if (pageList_ == nullptr) return Fail(PDFStatusInternal, "page-list-missing");
  if (player_->BeginDocument() == 0) return Fail(PDFStatusHostRefused, "host-begin-document");
  if (!DeliverFontTable()) return false;
  if (interpret_ != nullptr) interpret_->Begin(pageList_->SlotCount(), fontCount_);
  if (!pageList_->PlayPages(player_, store_, parser_, decodeAhead_, interpret_.get())) return FailFrom(*pageList_);
  if (player_->EndDocument() == 0) return Fail(PDFStatusHostRefused, "host-end-document");
  return true;
}

bool CPDFDocument::DeliverFontTable() {
  // All fonts of all delivered pages are declared before the first page.
  if (!pageList_->RegisterFonts(store_)) return FailFrom(*pageList_);
  CPDFFontList& fonts = store_.Fonts();
  std::vector<PDFFontInfo> records;
  if (!fonts.DescribeFonts(records)) return FailFrom(fonts);
  int32_t cancel = 0;
  const int32_t count = static_cast<int32_t>(records.size());
  fontCount_ = records.size();
  if (player_->DeclareFonts(count, records.empty() ? nullptr : records.data(), &cancel) == 0) {
    return Fail(cancel != 0 ? PDFStatusCancelled : PDFStatusHostRefused, "host-declare-fonts");
  }
  return true;
}
