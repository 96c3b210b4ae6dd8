// XObjects from fuzzed bytes. The input is cut at NUL bytes into up to four
// object bodies of a small document: object 1 is loaded through a page's
// XObject list (twice, under two names) and, when it is an image or a
// PostScript XObject, handed to a recording host so that every sample and
// mask byte is read; the other objects are there for masks, colour spaces
// and lengths to refer to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PDFFuzzDocument.h"
#include "document/CPDFParser.h"
#include "filters/PDFDecodeLimit.h"
#include "host/RecordingTarget.h"
#include "resources/CPDFImageXObject.h"
#include "resources/CPDFXObjectList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PDFSetDecodeLimit(uint64_t{16} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> bodies(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && bodies.size() < 4)
      bodies.emplace_back();
    else
      bodies.back().push_back(static_cast<char>(data[i]));
  }
  while (bodies.size() < 4) bodies.emplace_back("<< >>");
  const std::string file = PDFFuzzDocument(bodies, "/Root 1 0 R");

  CPDFParser parser;
  if (!parser.Open(reinterpret_cast<const uint8_t*>(file.data()), file.size()) || !parser.CheckHeader() ||
      !parser.ReadXRefChain()) {
    return 0;
  }
  CPDFXObjectList list;
  for (const char* name : {"/Im1", "/Im2"}) {
    CPDFXObjectResource entry;
    entry.SetName(name);
    entry.SetReference(CPDFReference(1, 0));
    if (!list.FindOrLoad(entry, parser)) return 0;
  }
  CPDFXObject* object = list.At(0);
  PDFXObjectKind kind{};
  if (object == nullptr || !object->GetKind(kind)) return 0;
  RecordingTarget target;
  if (kind == PDFXObjectKind::Image) {
    CPDFImageXObject* image = nullptr;
    PDFImageInfo info{};
    if (object->GetImage(image) && image->DescribeImage(&info)) target.PaintImage(&info);
  } else if (kind == PDFXObjectKind::PostScript) {
    CPDFPostScriptXObject* postScript = nullptr;
    PDFPostScriptData ps{};
    if (object->GetPostScript(postScript) && postScript->GetPostScriptData(&ps)) target.PlayPostScript(&ps);
  }
  return 0;
}
