// RunLengthDecode: length bytes 0-127 copy the next L + 1 bytes, 129-255
// repeat the next byte 257 - L times, 128 ends the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

class CPDFRunLengthDecoder : public CPDFObject {
 public:
  // Decodes into `output`, which must come in empty. 16 for a run cut short or
  // data without the end byte, 3 past the decode limit, 19 for bad arguments.
  bool Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output);
};
