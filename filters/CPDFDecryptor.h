// A security handler named by an encryption dictionary's /Filter: it parses
// the rest of that dictionary, authenticates the host and decrypts data with
// a per-object key.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/CPDFObject.h"

class CPDFParser;

class CPDFDecryptor : public CPDFObject {
 public:
  static constexpr size_t kObjectSuffixLength = 5;

  virtual ~CPDFDecryptor() = default;
  // Reads the dictionary after its /Filter entry, through the closing ">>".
  virtual bool Parse(CPDFParser& parser) = 0;
  virtual bool Authenticate(uint32_t security1, uint32_t security2, const uint8_t* fileIdentifier) = 0;
  // Decrypts in place; suffix is the five-byte object key suffix.
  virtual bool DecryptData(uint8_t* data, size_t length, const uint8_t* suffix) = 0;
  // True once authentication has derived the file key.
  virtual bool KeyReady() const = 0;

  int32_t Permissions() const { return permissions_; }

 protected:
  CPDFDecryptor() = default;
  int32_t permissions_ = -4;  // /P; kept for a future handler, consulted by nothing
};
