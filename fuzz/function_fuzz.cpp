// Function dictionaries from fuzzed bytes. The input is cut at NUL bytes into
// up to four object bodies of a small document: object 1 is loaded as a
// function and asked for its stops and full-tint colour; the other objects are
// there for subfunctions, arrays and sample streams to refer to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "resources/CPDFStandardFunction.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PDFSetDecodeLimit(uint64_t{16} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> bodies = PDFFuzzBodies(data, size, 4);
  const std::string file = PDFFuzzDocument(bodies, "/Root 1 0 R");

  CPDFParser parser;
  if (!parser.Open(reinterpret_cast<const uint8_t*>(file.data()), file.size()) || !parser.CheckHeader() ||
      !parser.ReadXRefChain()) {
    return 0;
  }
  CPDFStandardFunction function;
  if (!function.LoadFrom(parser, LoadKind::Dictionary, CPDFReference(1, 0))) return 0;
  // The caller sizes the arrays from the counts, in 64 bits.
  const uint64_t stops = function.GetStopCount();
  const uint64_t outputs = function.GetOutputCount();
  if (stops * outputs > (uint64_t{1} << 20)) return 0;
  if (stops > (uint64_t{1} << 20) || outputs > (uint64_t{1} << 20)) return 0;
  std::vector<int32_t> positions(static_cast<size_t>(stops));
  std::vector<double> values(static_cast<size_t>(stops * outputs));
  std::vector<double> tint(static_cast<size_t>(outputs));
  function.GetStopPositions(positions.data());
  function.GetStopValues(values.data());
  function.GetFullTintColor(tint.data());
  return 0;
}
