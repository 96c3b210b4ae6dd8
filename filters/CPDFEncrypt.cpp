/*
 * Reads the encryption dictionary, creates the handler its /Filter names, and forwards
 * authentication and decryption to that handler. Parse has to run first: until it has created the
 * handler, the other calls fail with an internal error. A stream passes through DecryptStream,
 * which checks that a key exists, then DecryptData, which turns the object reference into the key
 * suffix the handler expects.
 */
#include "filters/CPDFEncrypt.h"

#include <cstring>

#include "document/CPDFParser.h"
#include "filters/CPDFStandardDecryptor.h"

namespace {
thread_local CPDFEncrypt* activeEncrypt = nullptr;
}  // namespace

CPDFEncrypt* CPDFEncrypt::Active() { return activeEncrypt; }

void CPDFEncrypt::SetActive(CPDFEncrypt* encrypt) { activeEncrypt = encrypt; }

CPDFEncrypt::~CPDFEncrypt() {
  // Never leave the thread pointing at a destroyed dictionary.
  if (activeEncrypt == this) activeEncrypt = nullptr;
}

bool CPDFEncrypt::Parse(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  // The order is fixed because the handler that reads the remaining entries is created only once
  // this pair has matched.
  if (std::strcmp(token, "/Filter") != 0) return Fail(PDFStatusSyntax, "encrypt-filter-key");
  token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "/Standard") != 0) return Fail(PDFStatusSyntax, "encrypt-filter-not-standard");
  decryptor_ = std::make_unique<CPDFStandardDecryptor>();
  if (!decryptor_->Parse(parser)) return FailFrom(*decryptor_);
  return true;
}

bool CPDFEncrypt::Authenticate(uint32_t security1, uint32_t security2, const uint8_t* fileIdentifier) {
  if (decryptor_ == nullptr) return Fail(PDFStatusInternal, "encrypt-no-decryptor");
  if (!decryptor_->Authenticate(security1, security2, fileIdentifier)) return FailFrom(*decryptor_);
  return true;
}

bool CPDFEncrypt::DecryptData(uint8_t* data, size_t length, const CPDFReference& object) {
  if (decryptor_ == nullptr) return Fail(PDFStatusInternal, "encrypt-no-decryptor");
  if (object.IsNull()) return Fail(PDFStatusSyntax, "decrypt-no-object");
  const uint32_t number = object.Number();
  const uint32_t generation = object.Generation();
  // Low three bytes of the object number, then low two of the generation, least significant first:
  // object 258, generation 0 gives 02 01 00 00 00.
  const uint8_t suffix[CPDFDecryptor::kObjectSuffixLength] = {
      static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number >> 16),
      static_cast<uint8_t>(generation), static_cast<uint8_t>(generation >> 8)};
  if (!decryptor_->DecryptData(data, length, suffix)) return FailFrom(*decryptor_);
  return true;
}

bool CPDFEncrypt::DecryptStream(CPDFBuffer& data, const CPDFReference& object) {
  if (decryptor_ == nullptr) return Fail(PDFStatusInternal, "encrypt-no-decryptor");
  if (object.IsNull()) return Fail(PDFStatusSyntax, "decrypt-no-object");
  // Without a derived key there is nothing to decrypt with: decryption is
  // unavailable, which is what the host should hear, not an internal error.
  if (!decryptor_->KeyReady()) return Fail(PDFStatusNoDecryption, "decryption-no-key");
  // Returns before DecryptData because the standard handler refuses a zero length. The key check
  // comes first, so without a key even an empty stream fails.
  if (data.Size() == 0) return true;
  return DecryptData(data.Data(), data.Size(), object);
}
