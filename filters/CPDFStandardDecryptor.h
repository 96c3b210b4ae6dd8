// The standard security handler, revision 2 with a 40-bit key. The dictionary
// is validated completely; the key can never be derived in this build because
// the primitives are not available.
#pragma once

#include <array>
#include <memory>

#include "filters/CPDFCryptPrimitives.h"
#include "filters/CPDFDecryptor.h"

class CPDFStandardDecryptor final : public CPDFDecryptor {
 public:
  static constexpr size_t kFileKeyLength = 5;
  static constexpr size_t kPasswordEntryLength = 32;

  CPDFStandardDecryptor();

  bool Parse(CPDFParser& parser) override;
  bool Authenticate(uint32_t security1, uint32_t security2, const uint8_t* fileIdentifier) override;
  bool DecryptData(uint8_t* data, size_t length, const uint8_t* suffix) override;
  bool KeyReady() const override { return keyReady_; }

  int32_t Version() const { return version_; }
  int32_t Revision() const { return revision_; }
  const uint8_t* Owner() const { return owner_ ? owner_->data() : nullptr; }
  const uint8_t* User() const { return user_ ? user_->data() : nullptr; }

 private:
  using PasswordEntry = std::array<uint8_t, kPasswordEntryLength>;
  bool ReadPasswordEntry(CPDFParser& parser, std::unique_ptr<PasswordEntry>& entry);

  int32_t version_ = 0;
  int32_t revision_ = 0;
  std::unique_ptr<PasswordEntry> owner_;
  std::unique_ptr<PasswordEntry> user_;
  std::unique_ptr<CPDFCryptPrimitives> primitives_;
  // File key followed by room for the object suffix.
  std::array<uint8_t, kFileKeyLength + kObjectSuffixLength> key_{};
  bool keyReady_ = false;
};
