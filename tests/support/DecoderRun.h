// Runs one stream decoder over a byte string and keeps what tests look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VexPDFImport.h"

struct DecoderRun {
  bool ok;
  PDFStatus status;
  std::string text;  // the output as text
  const char* reason;
};

template <typename Decoder>
DecoderRun RunDecoder(const std::vector<uint8_t>& input) {
  Decoder decoder;
  std::vector<uint8_t> out;
  const bool ok = decoder.Decode(input.data(), input.size(), out);
  return {ok, decoder.Status(), std::string(out.begin(), out.end()), decoder.Reason()};
}
