// Reading the newest trailer and the file identifiers.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParserState.h"
#include "document/PDFNumbers.h"
#include "document/PDFStringBytes.h"
#include "import/CPDFDocument.h"

namespace {

// Decodes "<" + 32 hexadecimal digits + ">" starting at text[at].
bool DecodeIdentifier(const std::string& text, size_t at, CPDFDocument::FileIdentifier& out) {
  // The string spans 1 + 32 + 1 = 34 characters, so its closing bracket stands at offset 33. The
  // length test comes first because it makes that character and the digits readable; callers pass
  // a position found in text, so the subtraction cannot wrap.
  if (text.size() - at < 34 || text[at + 33] != '>') return false;
  for (size_t i = 0; i < 16; ++i) {
    const int high = PDFHexDigitValue(text[at + 1 + 2 * i]);
    const int low = PDFHexDigitValue(text[at + 2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    // The first digit of a pair is the high half: "4F" gives 4 << 4 | 15 = 0x4F. Byte 15 comes
    // from offsets 31 and 32.
    out[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

}  // namespace

bool CPDFDocument::ReadTolerantFileIdentifiers() {
  // "[" and two strings, literal or hexadecimal. Identifiers of another
  // length than 16 bytes are passed over: nothing but decryption reads them.
  const char* token = parser_.NextToken();
  if (token == nullptr) return FailFrom(parser_);
  if (std::strcmp(token, "[") != 0) return Fail(PDFStatusSyntax, "id-not-array");
  // An empty optional marks a token that is no string; an empty string is still a string and meets
  // the length test below.
  std::optional<std::string> ids[2];
  for (auto& id : ids) {
    token = parser_.NextToken();
    if (token == nullptr) return FailFrom(parser_);
    id = PDFStringBytes(token);
    if (!id) return Fail(PDFStatusSyntax, "id-not-string");
  }
  token = parser_.NextToken();
  if (token == nullptr) return FailFrom(parser_);
  if (std::strcmp(token, "]") != 0) return Fail(PDFStatusSyntax, "id-array-unclosed");
  // One wrong length drops both identifiers, yet the call succeeds. With fileId1_ still null,
  // Import hands Authenticate a null identifier.
  if (ids[0]->size() != 16 || ids[1]->size() != 16) return true;
  FileIdentifier first{};
  FileIdentifier second{};
  std::copy(ids[0]->begin(), ids[0]->end(), first.begin());
  std::copy(ids[1]->begin(), ids[1]->end(), second.begin());
  fileId1_ = std::make_unique<FileIdentifier>(first);
  fileId2_ = std::make_unique<FileIdentifier>(second);
  return true;
}

// The strict form finds each string either inside the key's own token, as in "/ID[<...><...>]", or
// in the tokens after it. Both need exactly 32 digits, and nothing after the second is checked.
bool CPDFDocument::ReadFileIdentifiers(const char* idToken) {
  if (parser_.Tolerant()) return ReadTolerantFileIdentifiers();
  std::string text = idToken;
  size_t at = text.find('<');
  if (at == std::string::npos) {
    const char* token = parser_.NextToken();
    if (token == nullptr) return FailFrom(parser_);
    if (std::strcmp(token, "[") != 0) return Fail(PDFStatusSyntax, "id-not-array");
    token = parser_.NextToken();
    if (token == nullptr) return FailFrom(parser_);
    text = token;
    at = text.find('<');
    if (at == std::string::npos) return Fail(PDFStatusSyntax, "id-not-string");
  }
  FileIdentifier first{};
  FileIdentifier second{};
  if (!DecodeIdentifier(text, at, first)) return Fail(PDFStatusSyntax, "id-bad-string");
  // The first string has decoded, so no other opening bracket lies within it and this search lands
  // beyond it. In "/ID[<...><...>]" the first stands at 4, the second at 4 + 34 = 38.
  at = text.find('<', at + 1);
  if (at == std::string::npos) {
    const char* token = parser_.NextToken();
    if (token == nullptr) return FailFrom(parser_);
    text = token;
    at = text.find('<');
    if (at == std::string::npos) return Fail(PDFStatusSyntax, "id-second-missing");
  }
  if (!DecodeIdentifier(text, at, second)) return Fail(PDFStatusSyntax, "id-bad-string");
  // Stored only once both have decoded, so a failure never leaves one without the other.
  fileId1_ = std::make_unique<FileIdentifier>(first);
  fileId2_ = std::make_unique<FileIdentifier>(second);
  return true;
}

bool CPDFDocument::ReadTrailer() {
  // This path reads no other trailer entry: info_ and encrypt_ stay null, so Import skips
  // authentication and the information dictionary.
  if (parser_.RepairedWithoutTrailer()) return LoadCatalog(parser_.RepairedCatalog());
  if (!parser_.SeekTo(parser_.NewestTrailerOffset())) return FailFrom(parser_);
  if (!parser_.NextLine()) return FailFrom(parser_);
  const char* token = parser_.NextToken();
  if (token == nullptr) return FailFrom(parser_);
  // The token already read is the object number, so for "12 0 obj" two more reads pass "0" and end
  // on "obj".
  if (parser_.NewestTrailerIsStream()) {
    // A cross-reference stream's dictionary, after its "N G obj".
    for (int i = 0; i < 2 && token != nullptr; ++i) token = parser_.NextToken();
    if (token == nullptr) return FailFrom(parser_);
    if (std::strcmp(token, "obj") != 0) return Fail(PDFStatusSyntax, "trailer-keyword-missing");
  } else {
    if (std::strcmp(token, "trailer") != 0) return Fail(PDFStatusSyntax, "trailer-keyword-missing");
    if (!parser_.Tolerant() && !parser_.NextLine()) return FailFrom(parser_);
  }
  token = parser_.NextToken();
  if (token == nullptr) return FailFrom(parser_);
  if (std::strcmp(token, "<<") != 0) return Fail(PDFStatusSyntax, "trailer-not-dictionary");

  // Identifiers and encryption are honoured from version 1.1 on; in older
  // files their keys are passed over like any other.
  const bool modern = parser_.VersionAtLeast(1, 1);
  enum { kRoot, kInfo, kEncrypt };
  static constexpr CPDFDictionaryKey kKeys[] = {{"/Root", kRoot}, {"/Info", kInfo}, {"/Encrypt", kEncrypt}};
  CPDFDictionaryScanner scan(parser_, *this, kKeys);
  // The key table has no /ID, so the loop sees it only because other keys are reported too; the
  // last branch matches it by its text.
  scan.ReportOthers();
  CPDFReference root;
  // Tolerant: a catalog written in place, read where it stands once the
  // trailer is read. The scanner passes it over meanwhile, and an
  // information dictionary in place too: there is nothing to locate.
  std::unique_ptr<CPDFParserState> rootInPlace;
  // Only the first /ID is read; a repeated one is passed over.
  bool identifiersRead = false;
  for (int key; (key = scan.Next()) != CPDFDictionaryScanner::kEnd;) {
    if (key == CPDFDictionaryScanner::kFailed) return false;
    bool inPlace = false;
    if ((key == kRoot || key == kInfo) && parser_.Tolerant() && !parser_.IsDictionaryAhead(inPlace)) {
      return FailFrom(parser_);
    }
    if (inPlace) {
      if (key == kRoot) {
        rootInPlace = std::make_unique<CPDFParserState>();
        if (!parser_.Save(*rootInPlace)) return FailFrom(parser_);
      }
    } else if (key == kRoot) {
      if (!root.ReadReference(parser_)) return FailFrom(root);
    } else if (key == kInfo) {
      CPDFReference reference;
      if (!reference.ReadReference(parser_)) return FailFrom(reference);
      // Only the reference is kept here. Import loads the dictionary after authentication, since
      // the strings of an encrypted file cannot be decrypted earlier.
      info_ = std::make_unique<CPDFInfo>(reference);
    } else if (key == kEncrypt) {
      if (!modern) continue;
      encrypt_ = std::make_unique<CPDFEncrypt>();
      if (!encrypt_->Load(parser_, LoadKind::Dictionary, false)) return FailFrom(*encrypt_);
      // Set only after a successful load. The active pointer does not own the dictionary, which is
      // why the destructor clears it.
      CPDFEncrypt::SetActive(encrypt_.get());
    } else if (modern && !identifiersRead &&
               (parser_.Tolerant() ? scan.Token() == "/ID" : scan.Token().substr(0, 3) == "/ID")) {
      identifiersRead = true;
      if (!ReadFileIdentifiers(std::string(scan.Token()).c_str())) return false;
    }
  }
  if (!scan.Seen(kRoot)) {
    // A rebuilt table knows the catalog; a table that was read is rebuilt
    // to find it (tolerant mode).
    parser_.RebuildXRef("trailer-no-root", {0, parser_.NewestTrailerOffset()});
    // Whether the rebuild helped is judged by the catalog alone: a null reference means none was
    // found.
    if (parser_.RepairedCatalog().IsNull()) return Fail(PDFStatusSyntax, "trailer-no-root");
    root = parser_.RepairedCatalog();
  }
  // This waits for the end of the loop because loading the catalog moves the parser, and an
  // /Encrypt entry may follow /Root. A catalog in place wins over a reference from a repeated
  // /Root.
  if (rootInPlace != nullptr) {
    if (!parser_.Restore(*rootInPlace)) return FailFrom(parser_);
    if (!catalog_.Load(parser_, LoadKind::Dictionary, false)) return FailFrom(catalog_);
    return TakePageCount();
  }
  return LoadCatalog(root);
}

bool CPDFDocument::LoadCatalog(const CPDFReference& root) {
  if (!catalog_.LoadFrom(parser_, LoadKind::Dictionary, root)) return FailFrom(catalog_);
  return TakePageCount();
}

bool CPDFDocument::TakePageCount() {
  pageCount_ = static_cast<uint32_t>(catalog_.Root().Count());
  // Both ways of loading the catalog end here, so no job goes on with zero pages.
  if (pageCount_ == 0) return Fail(PDFStatusInternal, "page-count-zero");
  return true;
}
