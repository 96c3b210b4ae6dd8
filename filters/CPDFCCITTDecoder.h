// CCITTFaxDecode: T.4 Modified Huffman (one-dimensional) and T.6 Group 4
// (two-dimensional) data expanded into rows of bits, 1 = black, most
// significant bit first, each row padded with zero bytes to a multiple of 4.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

class CPDFDecodeParms;

class CPDFCCITTDecoder : public CPDFObject {
 public:
  // Columns, Rows and positions within a row are 16-bit quantities.
  static constexpr int32_t kMaxDimension = 65535;

  // K < 0 selects two-dimensional decoding, K >= 0 one-dimensional (mixed
  // data with K > 0 is read as one-dimensional). Output must come in empty.
  // 16 for undecodable codes, rows that pass Columns, input that ends early,
  // and Rows or Columns outside 1..65535; 3 past the decode limit; 19 for
  // bad arguments.
  bool Decode(const CPDFDecodeParms& parms, const uint8_t* input, size_t length, std::vector<uint8_t>& output);
  bool Decode(int32_t k, int32_t columns, int32_t rows, const uint8_t* input, size_t length,
              std::vector<uint8_t>& output);

  static size_t RowBytes(int32_t columns) { return (static_cast<size_t>(columns) + 7) / 8; }
  static size_t Stride(int32_t columns) { return (RowBytes(columns) + 3) & ~size_t{3}; }
};
