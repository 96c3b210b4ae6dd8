// FlateDecode: zlib-format data expanded by zlib's inflate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

class CPDFFlateDecoder : public CPDFObject {
 public:
  // Decodes the whole input into `output`, which must come in empty. On
  // failure `output` stays empty and the status says why: 16 for data zlib
  // refuses, is cut short or needs a preset dictionary, 3 past the decode
  // limit, 19 for bad arguments.
  bool Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output);
};
