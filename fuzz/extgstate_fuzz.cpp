// Graphics state parameter dictionaries and halftones from fuzzed bytes. The
// input is cut at NUL bytes into up to four object bodies of a small
// document: object 1 is loaded as a graphics state and applied to a graphics
// state and a player, then loaded again as a halftone; the other objects are
// there for functions, halftones and fonts to refer to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "content/CPDFGraphicsState.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "host/DiscardingTarget.h"
#include "import/CVektraPlayer.h"
#include "resources/CPDFExtGState.h"
#include "resources/CPDFHalftone.h"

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
  CPDFExtGState state("/GS1", CPDFReference(1, 0));
  if (state.LoadFrom(parser, LoadKind::Dictionary, CPDFReference(1, 0))) {
    DiscardingTarget target;
    CVektraPlayer player(&target);
    CPDFGraphicsState graphics;
    state.Apply(&graphics, &player);
    state.Apply(&graphics, &player);
  }
  CPDFHalftone halftone;
  halftone.LoadFrom(parser, LoadKind::Dictionary, CPDFReference(1, 0));
  return 0;
}
