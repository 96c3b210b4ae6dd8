// The trailer's encryption dictionary. It owns the security handler named by
// /Filter (only /Standard is known) and is what stream loading asks to
// decrypt each stream's data.
//
// The document whose trailer loaded it makes it the active encryption
// dictionary of the calling thread. The pointer is per thread so that hosts
// importing different files on different threads at the same time do not see
// each other's dictionaries; within one thread it behaves as one pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionary.h"
#include "filters/CPDFDecryptor.h"

class CPDFEncrypt final : public CPDFDictionary {
 public:
  CPDFEncrypt() = default;
  ~CPDFEncrypt();
  CPDFEncrypt(const CPDFEncrypt&) = delete;
  CPDFEncrypt& operator=(const CPDFEncrypt&) = delete;

  // The dictionary body after "<<": /Filter /Standard first, then the handler's keys.
  bool Parse(CPDFParser& parser) override;
  virtual bool Authenticate(uint32_t security1, uint32_t security2, const uint8_t* fileIdentifier);
  // Decrypts data in place with the key of the given object.
  virtual bool DecryptData(uint8_t* data, size_t length, const CPDFReference& object);

  // What stream loading calls for every stream of an encrypted file: the
  // buffer holds the stream's data, object is the reference of the stream's
  // object. Fails with 13 while no key has been derived (always, in this
  // build), with 8 for object number 0.
  bool DecryptStream(CPDFBuffer& data, const CPDFReference& object);

  CPDFDecryptor* Decryptor() { return decryptor_.get(); }

  // The active encryption dictionary of the calling thread, or null.
  static CPDFEncrypt* Active();
  static void SetActive(CPDFEncrypt* encrypt);
  static void ClearActive() { SetActive(nullptr); }

 private:
  std::unique_ptr<CPDFDecryptor> decryptor_;
};
