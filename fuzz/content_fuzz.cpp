// Runs the content interpreter over raw content bytes with a recording host, so
// every record the interpreter hands out is read in full. The bytes are split
// at the first 0xFF byte into two streams of one page, so state carried between
// streams is exercised too; the last byte before the cut picks the trace form.
//
// The page has resources, read once from a small fixed document, so that the
// operators that name them get past the lookup: fonts /F1 (Helvetica) and /F2
// (a composite font), registered in the document font table as delivery does.
//
// The scanner's token loop, which reads most tokens on a path of its own, is
// checked against reading the same bytes token by token, strict and tolerant.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "PDFFuzzDocument.h"
#include "content/CPDFContentInterpreter.h"
#include "document/CPDFParser.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPageResources.h"
#include "tests/support/TokenScan.h"

namespace {

struct FuzzPage {
  FuzzPage()
      : bytes(PDFFuzzDocument({"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                               "<< /Type /Font /Subtype /Type0 /BaseFont /ExampleMincho /Encoding /Identity-H "
                               "/DescendantFonts [3 0 R] >>",
                               "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ExampleMincho >>",
                               "<< /Font << /F1 1 0 R /F2 2 0 R >> >>"},
                              "")) {
    ready = parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) && parser.CheckHeader() &&
            parser.ReadXRefChain() && resources.LoadFrom(parser, LoadKind::Dictionary, CPDFReference(4, 0)) &&
            store.SetParser(&parser) && store.RegisterFonts(resources);
  }
  std::string bytes;
  CPDFParser parser;
  CPDFPageResources resources;
  CPDFDocumentStore store;
  bool ready = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzPage* page = new FuzzPage();  // shared by every run, never freed
  if (!page->ready) __builtin_trap();
  // A failed lookup leaves its status in the shared objects; every run starts clean.
  page->resources.SetStatus(PDFStatusOK);
  page->store.Fonts().SetStatus(PDFStatusOK);
  const void* cut = size == 0 ? nullptr : std::memchr(data, 0xFF, size);
  const size_t first = cut == nullptr ? size : static_cast<size_t>(static_cast<const uint8_t*>(cut) - data);
  const bool json = first > 0 && (data[first - 1] & 1) != 0;
  RecordingTarget target(json ? PDFTraceFormat::JsonLines : PDFTraceFormat::Text);
  CVektraPlayer player(&target);
  CPDFContentInterpreter interpreter(&player, &page->store, &page->resources, &page->parser);
  if (!interpreter.Begin()) return 0;
  if (interpreter.Run(data, first) && cut != nullptr) interpreter.Run(data + first + 1, size - first - 1);
  for (const bool tolerant : {false, true}) {
    bool ended = false;
    if (!(ScanByForEach(data, first, tolerant, &ended) == ScanByNext(data, first, tolerant)) || !ended) {
      __builtin_trap();
    }
  }
  return 0;
}
