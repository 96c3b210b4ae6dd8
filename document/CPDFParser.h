// The one tokenizer of a document. It reads the file's bytes in place as lines
// and, within lines, as space-separated words cut by a few fixed rules. It also
// owns the cross-reference table and locates indirect objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/CPDFObjectStream.h"
#include "document/CPDFReference.h"
#include "document/CPDFSharedObjects.h"
#include "document/CPDFTokenSource.h"
#include "document/CPDFXRefRepair.h"
#include "document/CPDFXRefTable.h"
#include "document/PDFLimits.h"

class CPDFParserState;

class CPDFParser final : public CPDFTokenSource {
 public:
  // Opens the parser over a view of bytes that outlives it.
  bool Open(const uint8_t* view, uint64_t size);

  // Lines. The text stays valid for the life of the view. NextLine returns
  // false with status 19 when the line read reaches the view's last byte
  // (the line is still taken).
  bool NextLine();
  bool PreviousLine();
  std::string_view Line() const { return line_; }
  int64_t LineOffset() const { return lineOffset_; }
  // The file offset of the line being read, or while an object stored in an
  // object stream is read, of that stream's object: where a person finds it.
  int64_t FileOffset() const { return objectStream_ != nullptr ? objectStream_->FileOffset() : lineOffset_; }

  // Tokens (see CPDFTokenSource).
  const char* NextToken() override;
  uint64_t Progress() const override { return tokensTaken_; }
  std::string_view Token() const { return token_; }
  // The rest of the current line from the start of the next word, without
  // consuming it.
  bool PeekToken(std::string_view& rest);

  // Offsets in the file: the parser reads the file from there on, also when
  // it was reading an object stream.
  bool SeekTo(int64_t offset);
  bool ReadFixedString32(uint8_t* out);
  bool StreamDataOffset(int64_t& offset);
  bool CopyBytes(int64_t offset, uint8_t* destination, int64_t length);
  // Direct access to the bytes [offset, offset + length) after the same bounds
  // check as CopyBytes, for callers that decode in place.
  bool ViewBytes(int64_t offset, int64_t length, const uint8_t*& bytes);

  const CPDFReference& CurrentObject() const { return currentObject_; }
  // The object being read and the offset of the line being read: where a
  // check that fired while reading them happened.
  PDFFailurePlace Position() const { return {currentObject_.Number(), FileOffset()}; }
  bool GetVersion(int32_t* major, int32_t* minor);
  bool VersionAtLeast(int32_t major, int32_t minor) const {
    return major_ > major || (major_ == major && minor_ >= minor);
  }
  bool IsVersion(int32_t major, int32_t minor) const { return major_ == major && minor_ == minor; }
  int32_t MajorVersion() const { return major_; }
  int32_t MinorVersion() const { return minor_; }
  int64_t NewestTrailerOffset() const { return newestTrailer_; }
  // Tolerant mode: the newest section is a cross-reference stream, and the
  // trailer is its dictionary after the "N G obj" at NewestTrailerOffset.
  bool NewestTrailerIsStream() const { return newestTrailerIsStream_; }
  void SetNewestTrailer(int64_t offset, bool stream) {
    newestTrailer_ = offset;
    newestTrailerIsStream_ = stream;
  }
  // The file's bytes and size, whatever the parser reads at the moment.
  const uint8_t* FileBytes() const { return fileView_; }
  uint64_t ViewSize() const { return fileSize_; }
  // Tolerant mode: whether the parser reads an object stored in an object
  // stream (its bytes are the stream's decoded data, not the file's).
  bool InObjectStream() const { return objectStream_ != nullptr; }
  // Bytes taken into lines since Open, counting a line again each time it is
  // read: the measure of the work that reading objects has cost. Objects that
  // many others refer to are read again for each of them, so a small file can
  // ask for a great deal of reading (ten thousand fonts sharing one large
  // /Widths array): past a budget in proportion to the file, the next line
  // fails with status 8.
  static constexpr uint64_t kReadBudgetPerFileByte = kPDFReadBudgetPerFileByte;
  static constexpr uint64_t kReadBudgetBase = kPDFReadBudgetBase;
  uint64_t BytesRead() const { return bytesRead_; }
  // The file's size for the budgets that follow it: its bytes and the
  // decoded bytes of its object streams, as far as kPDFStoredBytesPerFileByte.
  uint64_t BudgetBytes() const;
  // An object stream's decoded bytes, read.
  void CreditStoredBytes(uint64_t bytes);
  // min(view size, effective end) - 1; -1 when nothing is readable.
  int64_t DataLimit() const;

  // Header and cross-reference sections, run once by the document's Open.
  bool CheckHeader();
  bool ReadXRefChain();
  bool FindStartXRef();
  // xrefStm, when given, receives a tolerant trailer's /XRefStm (0 when none).
  bool ScanTrailer(bool first, int64_t sectionOffset, int64_t& prev, int64_t* xrefStm = nullptr);
  // freed, when given, receives the numbers of the entries the section
  // defined as free.
  bool ReadXRefSection(int64_t sectionOffset, std::vector<int64_t>* freed = nullptr);
  // A hybrid file's /XRefStm stream at offset, read after its table, whose
  // free entries are `freed`.
  bool ReadHybridStream(int64_t offset, const std::vector<int64_t>& freed);
  // Whether the line at offset begins with "xref" (a table, not a stream).
  bool IsXRefKeywordAt(int64_t offset);
  // From the start of a line found to begin with "trailer", to where its
  // dictionary's "<<" is the next token: the next line when strict, past the
  // keyword when tolerant.
  bool SkipTrailerKeyword();
  // Positions the parser on the line after the object's header line (in the
  // tolerant mode on the token after "obj", or at the start of an object
  // stored in an object stream).
  bool SeekToObject(const CPDFReference& reference);
  // The same for an object whose header line is at offset in the file, found
  // without the table (a second parser over the same bytes is given offsets).
  bool SeekToObjectAt(const CPDFReference& reference, int64_t offset);
  CPDFXRefTable& XRefTable() { return xref_; }
  const CPDFXRefTable& XRefTable() const { return xref_; }

  // Tolerant mode: when the cross-reference data is missing or wrong (the
  // sections fail to read, an entry does not lead to its "N G obj", a
  // reference lies past the table), the table is rebuilt from the objects
  // found in the file, at most once per document. cause is the check that
  // found the data wrong; false, with the reason in outcome, when the file
  // cannot be rebuilt (or was already, or the mode is strict).
  bool RebuildXRef(const CPDFObject& cause, CPDFObject& outcome);
  // The same, for a check that has not failed an object.
  bool RebuildXRef(const char* cause, PDFFailurePlace place);
  const PDFRepairNotice& RepairNotice() const { return repair_; }
  // A rebuilt file without a trailer: the catalog stands in for its /Root.
  bool RepairedWithoutTrailer() const { return repair_.cause != nullptr && newestTrailer_ < 0; }
  // The last catalog the rebuilding scan found; null when none or not rebuilt.
  const CPDFReference& RepairedCatalog() const { return repairedCatalog_; }

  // Objects and the load protocol.
  bool IsReferenceAhead();
  // Whether the next token opens a dictionary ("<<"), without taking it:
  // the tolerant mode reads one written in place where a reference stands.
  bool IsDictionaryAhead(bool& ahead);
  bool ReadInteger(int32_t* out);
  // The token of a simple value. In the tolerant mode an indirect reference
  // is followed to the object's first token (dvipdfmx writes /BaseFont as
  // one); strictly it is NextToken.
  bool ReadValueToken(std::string& out);
  bool Save(CPDFParserState& state);
  bool Restore(const CPDFParserState& state);

  // Objects loaded through references may lead to further references; the
  // nesting a file can drive is bounded.
  static constexpr int kMaxNesting = kPDFMaxNesting;
  bool EnterNested() {
    if (nesting_ >= kMaxNesting) return Fail(PDFStatusSyntax, "nesting-too-deep");
    ++nesting_;
    return true;
  }
  void LeaveNested() { --nesting_; }
  int Nesting() const { return nesting_; }

  // Decoded stream bytes, every filter stage's output and the raw bytes
  // copied out of the file, are counted per document: a small file that has
  // one large stream decoded again and again (listed thousands of times in
  // /Contents, or shared by thousands of pages) must not run for hours. The
  // budget is PDFDocumentDecodeBudget of the view size.
  bool DecodeBudgetLeft() const { return DecodeBudgetRemaining() > 0; }
  // Objects parsed once per document and shared by all that name them.
  CPDFSharedObjects& Shared() { return shared_; }
  uint64_t DecodeBudgetRemaining() const;
  void ChargeDecoded(uint64_t bytes) { decoded_ = bytes > UINT64_MAX - decoded_ ? UINT64_MAX : decoded_ + bytes; }

 private:
  friend class CPDFParserState;

  // Locates the start of the next word, reading lines as needed.
  bool FindWord(size_t& start);
  // The tolerant forms of the two: words end at every delimiter and
  // white-space byte; strings and hexadecimal strings may run over lines.
  bool FindTolerantWord(size_t& start);
  const char* NextTolerantToken();
  // Gathers a string token from `start` of the current line up to its closing
  // byte, reading further lines as needed; false at the end of the data.
  bool GatherTolerantString(size_t start, bool hex);
  void ResetLineState();
  void SetReadBudget();
  // NextLine, then in the tolerant mode past lines of white space only.
  bool NextFilledLine();
  void TakeLine(int64_t begin, int64_t end);
  // Lists in the rebuilt table the objects stored in the object streams the
  // rebuilding scan found; returns how many it added.
  uint32_t IndexObjectStreams(const std::vector<CPDFXRefRepair::ObjectStream>& streams);
  // The sections of the startxref chain, as ReadXRefChain reads them before any rebuilding.
  bool ReadXRefSections();
  // Why the table's entry does not lead to the object's header; null when it does.
  // offset receives the entry's offset, -1 when there is no entry.
  const char* XRefEntryFault(const CPDFReference& reference, int64_t& offset);
  // Object streams: positions the parser at the object in its stream.
  bool SeekToStoredObject(const CPDFReference& reference, CPDFXRefEntry entry);
  // Makes the parser read the bytes of an object in an object stream, or the
  // file's when the stream is null.
  void ReadView(std::shared_ptr<const CPDFObjectStream> stream, const uint8_t* bytes, uint64_t size);

  // The bytes being read: the file's, or an object stream's decoded data.
  const uint8_t* view_ = nullptr;
  uint64_t size_ = 0;
  int64_t effectiveEnd_ = 0;
  // The file's own, kept while an object stream is read.
  const uint8_t* fileView_ = nullptr;
  uint64_t fileSize_ = 0;
  int64_t fileEnd_ = 0;
  std::shared_ptr<const CPDFObjectStream> objectStream_;
  CPDFObjectStreamCache objectStreams_;
  int64_t readPos_ = 0;  // first byte not yet taken into a line

  std::string_view line_;
  int64_t lineOffset_ = 0;
  int64_t lastTokenPos_ = -1;  // offset in the line of the word that gave the last token
  size_t tokenSpan_ = 0;       // tolerant mode: bytes of the line from lastTokenPos_ the token took
  std::string token_;
  bool fresh_ = true;

  CPDFReference currentObject_;
  int32_t major_ = 0;
  int32_t minor_ = 0;
  CPDFXRefTable xref_;
  int64_t newestTrailer_ = 0;
  bool newestTrailerIsStream_ = false;
  int nesting_ = 0;
  uint64_t decoded_ = 0;
  CPDFSharedObjects shared_;
  uint64_t bytesRead_ = 0;
  uint64_t readBudget_ = 0;
  uint64_t storedBytes_ = 0;
  bool readingXRef_ = false;  // no rebuilding while the sections are read
  bool rebuildTried_ = false;
  PDFRepairNotice repair_;
  CPDFReference repairedCatalog_;
  uint64_t tokensTaken_ = 0;  // not part of a saved position
};

// Holds one level of nesting for the duration of a scope.
class CPDFNestingGuard {
 public:
  explicit CPDFNestingGuard(CPDFParser& parser) : parser_(parser), entered_(parser.EnterNested()) {}
  ~CPDFNestingGuard() {
    if (entered_) parser_.LeaveNested();
  }
  CPDFNestingGuard(const CPDFNestingGuard&) = delete;
  CPDFNestingGuard& operator=(const CPDFNestingGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  CPDFParser& parser_;
  bool entered_;
};
