// Each stream decoder over fuzzed bytes. The first byte picks the decoder;
// for CCITTFaxDecode the next five bytes give K (signed), Columns and Rows
// (16-bit each), the rest is the encoded data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PDFFuzzDecodeLimit.h"
#include "document/CPDFBuffer.h"
#include "filters/CPDFCCITTDecoder.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/CPDFLZWDecoder.h"
#include "filters/CPDFRunLengthDecoder.h"
#include "filters/PDFASCII85.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PDFFuzzLowerDecodeLimit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0] % 5;
  const uint8_t* input = data + 1;
  size_t length = size - 1;
  std::vector<uint8_t> output;
  switch (choice) {
    case 0: {
      CPDFFlateDecoder decoder;
      decoder.Decode(input, length, output);
      break;
    }
    case 1: {
      CPDFLZWDecoder decoder;
      decoder.Decode(input, length, output);
      break;
    }
    case 2: {
      CPDFRunLengthDecoder decoder;
      decoder.Decode(input, length, output);
      break;
    }
    case 3: {
      CPDFBuffer buffer;
      buffer.Assign(std::vector<uint8_t>(input, input + length));
      PDFDecodeASCII85(buffer);
      break;
    }
    default: {
      if (length < 5) return 0;
      const int32_t k = static_cast<int8_t>(input[0]);
      const int32_t columns = input[1] | (input[2] << 8);
      const int32_t rows = input[3] | (input[4] << 8);
      CPDFCCITTDecoder decoder;
      decoder.Decode(k, columns, rows, input + 5, length - 5, output);
      break;
    }
  }
  return 0;
}
