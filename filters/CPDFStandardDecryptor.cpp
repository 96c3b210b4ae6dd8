/*
 * Validates the standard handler's dictionary entries and decrypts data with a key made for each
 * object. Parse accepts the five keys in whatever order they come and checks at the end that none
 * is missing. DecryptData works only while keyReady_ is set; Authenticate fails without setting
 * it, so callers get the no-decryption status there.
 */
#include "filters/CPDFStandardDecryptor.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"

CPDFStandardDecryptor::CPDFStandardDecryptor() : primitives_(std::make_unique<CPDFCryptPrimitives>()) {}

bool CPDFStandardDecryptor::ReadPasswordEntry(CPDFParser& parser, std::unique_ptr<PasswordEntry>& entry) {
  entry = std::make_unique<PasswordEntry>();
  if (!parser.ReadFixedString32(entry->data())) return FailFrom(parser);
  return true;
}

bool CPDFStandardDecryptor::Parse(CPDFParser& parser) {
  enum { kP, kV, kR, kO, kU };
  static constexpr CPDFDictionaryKey kKeys[] = {{"/P", kP}, {"/V", kV}, {"/R", kR}, {"/O", kO}, {"/U", kU}};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    // The two password entries are fixed 32-byte strings and need their own reader; the other
    // three keys are integers read as one token.
    if (key == kO || key == kU) {
      if (!ReadPasswordEntry(parser, key == kO ? owner_ : user_)) return false;
      continue;
    }
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const int32_t value = PDFParseInt32(token);
    if (key == kP) {
      permissions_ = value;
    } else if (key == kV) {
      if (value != 1) return Fail(PDFStatusUnsupportedEncryption, "encrypt-version");
      version_ = value;
    } else {
      // Compared unsigned, so a negative revision is refused as well.
      if (static_cast<uint32_t>(value) > 2) return Fail(PDFStatusUnsupportedEncryption, "encrypt-revision");
      revision_ = value;
    }
  }
  if (scan.Failed()) return false;
  // The fields cannot show a missing key: revision_ starts at 0, and a written /R 0 is accepted
  // too. Only the scanner knows which keys occurred.
  for (int key : {kP, kV, kR, kO, kU}) {
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "encrypt-key-missing");
  }
  return true;
}

bool CPDFStandardDecryptor::Authenticate(uint32_t, uint32_t, const uint8_t*) {
  // Deriving the key needs the digest, which this build does not have.
  return Fail(PDFStatusNoDecryption, "decryption-unavailable");
}

bool CPDFStandardDecryptor::DecryptData(uint8_t* data, size_t length, const uint8_t* suffix) {
  if (data == nullptr || length == 0 || suffix == nullptr || !keyReady_)
    return Fail(PDFStatusInternal, "decrypt-arguments");
  // Overwrites just the tail of key_; the file key in the first five bytes stays intact for the
  // next object.
  std::memcpy(key_.data() + kFileKeyLength, suffix, kObjectSuffixLength);
  uint8_t digest[16];
  if (!primitives_->Digest(key_.data(), key_.size(), digest)) return FailFrom(*primitives_);
  // The cipher is keyed with the digest, not with key_ itself, and data is both source and target,
  // so the result replaces the input.
  if (!primitives_->Cipher(data, length, digest, 10, data)) return FailFrom(*primitives_);
  return true;
}
