/*
 * Checks the arguments of both operations and then refuses, leaving output untouched. Null or
 * empty arguments give an internal error instead, so a caller can tell a wrong call from
 * unavailable decryption.
 */
#include "filters/CPDFCryptPrimitives.h"

bool CPDFCryptPrimitives::Digest(const uint8_t* input, size_t inputLength, uint8_t* output) {
  if (input == nullptr || inputLength == 0 || output == nullptr) return Fail(PDFStatusInternal, "crypt-arguments");
  return Fail(PDFStatusNoDecryption, "decryption-unavailable");
}

bool CPDFCryptPrimitives::Cipher(const uint8_t* data, size_t dataLength, const uint8_t* key, size_t keyLength,
                                 uint8_t* output) {
  if (data == nullptr || dataLength == 0 || key == nullptr || keyLength == 0 || output == nullptr) {
    return Fail(PDFStatusInternal, "crypt-arguments");
  }
  return Fail(PDFStatusNoDecryption, "decryption-unavailable");
}
