// The digest and stream cipher behind the standard security handler. This
// build carries neither algorithm, so both refuse with status 13 once they
// are given everything they need.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/CPDFObject.h"

class CPDFCryptPrimitives : public CPDFObject {
 public:
  // 16-byte message digest of the input.
  bool Digest(const uint8_t* input, size_t inputLength, uint8_t* output);
  // Stream cipher of the data with the key into output (may equal data).
  bool Cipher(const uint8_t* data, size_t dataLength, const uint8_t* key, size_t keyLength, uint8_t* output);
};
