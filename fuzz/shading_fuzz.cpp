// Shading and pattern dictionaries from fuzzed bytes. The input is cut at NUL
// bytes into up to five object bodies of a small document: object 1 is loaded
// as a shading and, separately, as a pattern, and each is asked for its paint;
// the other objects are there for functions, colour spaces, pattern resources
// and streams to refer to.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "resources/CPDFPattern.h"
#include "resources/CPDFShading.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PDFSetDecodeLimit(uint64_t{16} << 20);
  return 0;
}

namespace {

template <class T>
void LoadAndDescribe(CPDFParser& parser) {
  T object;
  if (!object.LoadFrom(parser, LoadKind::Dictionary, CPDFReference(1, 0))) return;
  PDFPaint paint;
  std::memset(&paint, 0, sizeof paint);
  if (!object.DescribePaint(&paint)) return;
  // Read the whole record as a host would.
  volatile double sink = 0.0;
  if (paint.kind == PDFPaintKindAxial || paint.kind == PDFPaintKindRadial) {
    for (int32_t i = 0; i < paint.gradient.stopCount; ++i) sink = sink + paint.gradient.stopPositions[i];
    if (paint.gradient.matrix != nullptr) sink = sink + paint.gradient.matrix->m[8];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> bodies(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && bodies.size() < 5)
      bodies.emplace_back();
    else
      bodies.back().push_back(static_cast<char>(data[i]));
  }
  while (bodies.size() < 5) bodies.emplace_back("<< >>");
  const std::string file = PDFFuzzDocument(bodies, "/Root 1 0 R");

  CPDFParser parser;
  if (!parser.Open(reinterpret_cast<const uint8_t*>(file.data()), file.size()) || !parser.CheckHeader() ||
      !parser.ReadXRefChain()) {
    return 0;
  }
  LoadAndDescribe<CPDFShading>(parser);
  LoadAndDescribe<CPDFPattern>(parser);
  return 0;
}
