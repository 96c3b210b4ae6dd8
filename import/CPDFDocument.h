// One open document for the duration of one export call. It owns everything
// it parses; destroying it releases the file view and every object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "document/CPDFCatalog.h"
#include "document/CPDFInfo.h"
#include "document/CPDFPageList.h"
#include "document/CPDFParser.h"
#include "filters/CPDFEncrypt.h"
#include "import/CPDFInterpretAhead.h"
#include "import/CPDFPlatform.h"
#include "import/PDFLastFailure.h"
#include "import/PDFOpenRequest.h"
#include "resources/CPDFDocumentStore.h"

class CPDFDocument : public CPDFObject {
 public:
  // Opens the file and reads header and cross-reference sections; check
  // Status() afterwards.
  explicit CPDFDocument(const PDFOpenRequest* request);
  ~CPDFDocument();
  CPDFDocument(const CPDFDocument&) = delete;
  CPDFDocument& operator=(const CPDFDocument&) = delete;

  // The import job: trailer, authentication, information dictionary, page
  // list, delivery.
  bool Import();
  // The file information job: version, page count and encrypted flag.
  bool GetFileInfo(PDFFileInfo* info);

  // Reads the newest trailer: catalog and root page tree node, page count,
  // information dictionary, file identifiers and encryption dictionary.
  bool ReadTrailer();
  // Walks the page tree into the list of the pages the host selected.
  bool BuildPageList();
  bool Deliver();
  bool DeliverFontTable();
  // A worker's copy of the document, for interpreting pages ahead: the
  // import job up to the font table, without a player, with a lean page
  // list. fonts: the table's entries.
  bool PrepareToRecord(size_t& fonts);

  // The status with its reason and place; a place the failing check did not
  // know is taken from where the parser stopped, since a failure returns at
  // once without moving it.
  PDFFailure Failure() const;

  CPDFParser& Parser() { return parser_; }
  uint64_t FileSize() const { return fileSize_; }
  CPDFCatalog& Catalog() { return catalog_; }
  uint32_t PageCount() const { return pageCount_; }
  CPDFInfo* Info() const { return info_.get(); }
  CPDFEncrypt* Encrypt() const { return encrypt_.get(); }
  CPDFPageList* PageList() const { return pageList_.get(); }
  CPDFDocumentStore& Store() { return store_; }
  // Pages whose calls came from a worker's log in the last Import (tests).
  uint64_t PagesInterpretedAhead() const { return pagesInterpretedAhead_; }
  using FileIdentifier = std::array<uint8_t, 16>;
  const FileIdentifier* FirstFileIdentifier() const { return fileId1_.get(); }
  const FileIdentifier* SecondFileIdentifier() const { return fileId2_.get(); }

 private:
  bool Open(const PDFOpenRequest* request);
  // Trailer, authentication, information dictionary and page list; with
  // interpretAhead, the workers start once the trailer is read.
  bool ReadToPageList(bool interpretAhead);
  void StartInterpretAhead();
  // The catalog and the root of the page tree, and the page count.
  bool LoadCatalog(const CPDFReference& root);
  // The page count of the catalog loaded: the root node's /Count.
  bool TakePageCount();
  bool ReadFileIdentifiers(const char* idToken);
  // The tolerant form: literal or hexadecimal strings, after the key "/ID".
  bool ReadTolerantFileIdentifiers();

  const char* fileName_ = nullptr;
  uint64_t fileSize_ = 0;
  int32_t major_ = 0;
  int32_t minor_ = 0;
  uint32_t security1_ = 0;
  uint32_t security2_ = 0;
  CPDFPlayer* player_ = nullptr;
  uint32_t selectedCount_ = 0;
  bool delivering_ = false;
  bool decodeAhead_ = false;     // PDFImportDecodeAhead
  bool interpretAhead_ = false;  // PDFImportInterpretAhead
  uint32_t options_ = 0;
  size_t fontCount_ = 0;  // entries of the font table declared
  uint64_t pagesInterpretedAhead_ = 0;
  bool leanPages_ = false;  // a worker's copy: a lean page list
  unsigned aheadWorkers_ = 0;
  const uint32_t* selectedPages_ = nullptr;

  std::unique_ptr<CPDFFileView> view_;
  CPDFParser parser_;
  CPDFCatalog catalog_;
  std::unique_ptr<FileIdentifier> fileId1_;
  std::unique_ptr<FileIdentifier> fileId2_;
  std::unique_ptr<CPDFInfo> info_;
  std::unique_ptr<CPDFEncrypt> encrypt_;
  uint32_t pageCount_ = 0;
  std::unique_ptr<CPDFPageList> pageList_;
  CPDFDocumentStore store_;
  // Last, so that its workers are joined before anything else goes.
  std::unique_ptr<CPDFInterpretAhead> interpret_;
};
