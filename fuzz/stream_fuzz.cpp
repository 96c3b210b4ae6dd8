// A stream object whose dictionary and data are the fuzzer's bytes, loaded
// through the stream dictionary and the whole filter chain.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/CPDFParser.h"
#include "filters/CPDFStreamDictionary.h"
#include "filters/PDFDecodeLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PDFSetDecodeLimit(16 << 20);
  // The bytes begin after "<<"; a few lines follow so the data is not the
  // view's last line.
  std::string text(reinterpret_cast<const char*>(data), size);
  text += "\n\n\n";
  CPDFParser parser;
  if (!parser.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size())) return 0;
  CPDFStreamDictionary stream;
  stream.Parse(parser);
  return 0;
}
