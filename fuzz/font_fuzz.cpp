// Font dictionaries from fuzzed bytes. The input is cut at NUL bytes into up
// to three object bodies of a small document: object 1 is loaded as a font
// (twice through the font list, once under another name) and objects 2 and 3
// are there for its descriptor, widths, encoding and font program to refer to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "resources/CPDFFontList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Bombs meet the limit well inside the fuzzer's memory limit.
  PDFSetDecodeLimit(uint64_t{16} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> bodies = PDFFuzzBodies(data, size, 3);
  const std::string file = PDFFuzzDocument(bodies, "/Root 1 0 R");

  CPDFParser parser;
  if (!parser.Open(reinterpret_cast<const uint8_t*>(file.data()), file.size()) || !parser.CheckHeader() ||
      !parser.ReadXRefChain()) {
    return 0;
  }
  CPDFFontList list;
  for (const char* name : {"/F1", "/F2", "/F1"}) {
    CPDFFontResource entry;
    entry.SetName(name);
    entry.SetReference(CPDFReference(1, 0));
    if (!list.Register(entry, parser)) return 0;
  }
  PDFFontInfo info{};
  list.DescribeFont(0, &info);
  return 0;
}
