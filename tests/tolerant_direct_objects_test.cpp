// The tolerant mode takes a dictionary or array written in place wherever
// the strict reader wants a reference: each such place, written either way,
// gives the host the same calls.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"

namespace {

// The objects of one document, by name. A body names another object as
// @name@; the file writes it there as a reference, or, for the names asked
// for, as the object's own text.
struct Named {
  // Both the name between the @ marks and the key that File() takes in its set.
  const char* name;
  const char* body;
};

// Position in this table is the object number: catalog is 1, pages 2, page 3. The page writes its
// /Parent as a plain 2 0 R, because @pages@ there would expand without end once pages and page are
// both in place. Keep pages second, or that number points at the wrong object.
const Named kObjects[] = {
    {"catalog", "<< /Type /Catalog /Pages @pages@ >>"},
    {"pages", "<< /Type /Pages /Kids [@page@] /Count 1 >>"},
    {"page", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents @contents@ /Resources @resources@ >>"},
    {"contents", "[@content@]"},
    {"resources",
     "<< /Font @fonts@ /ExtGState @gstates@ /ColorSpace @spaces@ /Pattern @patterns@ /XObject << /Fm @form@ >> >>"},
    {"fonts", "<< /F1 @type1@ /F2 @type0@ >>"},
    {"type1",
     "<< /Type /Font /Subtype /Type1 /BaseFont /Custom /FirstChar 65 /LastChar 66 /Widths @widths@ "
     "/FontDescriptor @descriptor@ /Encoding @encoding@ >>"},
    {"widths", "[500 600]"},
    {"descriptor",
     "<< /Type /FontDescriptor /Ascent 700 /CapHeight 700 /Descent -200 /Flags 32 /FontBBox [0 -200 1000 800] "
     "/ItalicAngle 0 /StemV 80 /FontName /Custom >>"},
    {"encoding", "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [65 /B /A] >>"},
    {"type0", "<< /Type /Font /DescendantFonts [@cidfont@] /Subtype /Type0 /BaseFont /Mincho /Encoding /Identity-H >>"},
    {"cidfont",
     "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Mincho /CIDSystemInfo << /Registry (Adobe) /Ordering "
     "(Identity) /Supplement 0 >> /DW 1000 >>"},
    {"gstates", "<< /G1 @gs@ >>"},
    {"gs",
     "<< /Type /ExtGState /LW 3 /D [[2 1] 0] /Font [@gsfont@ 12] /TR [@transfer@ /Identity @transfer@ /Identity] >>"},
    {"gsfont", "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"},
    {"transfer", "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>"},
    {"spaces", "<< /CS0 @separation@ >>"},
    {"separation", "[/Separation /Spot /DeviceCMYK @tint@]"},
    {"tint", "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>"},
    {"patterns", "<< /P0 @pattern@ /P1 @tile@ >>"},
    {"tileresources", "<< /ExtGState << /G3 @tilegs@ >> /Font << /F9 @type1@ >> >>"},
    {"tilegs", "<< /LW 2 >>"},
    {"pattern", "<< /Type /Pattern /PatternType 2 /Shading @shading@ >>"},
    {"shading", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function @gradient@ >>"},
    {"gradient", "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"},
    {"formresources", "<< /ExtGState << /G2 @formgs@ >> >>"},
    {"formgs", "<< /LW 9 >>"},
    {"info", "<< /Producer (test) >>"},
};

// Streams cannot be written in place; they only refer to the others.
struct Stream {
  // Entries go through the same @name@ replacement as the bodies above; data is written as it
  // stands, so a mark there would stay in the content.
  const char* name;
  const char* entries;
  const char* data;
};

const Stream kStreams[] = {
    {"content", "",
     "/G1 gs /CS0 cs 0.5 sc BT /F1 12 Tf (AB) Tj /F2 10 Tf <0001> Tj ET /Fm Do 0 0 m 10 10 l S "
     "/Pattern cs /P0 scn 0 0 50 50 re f /P1 scn 0 0 9 9 re f"},
    {"form", "/Subtype /Form /BBox [0 0 20 20] /Resources @formresources@", "/G2 gs 1 1 m 5 5 l S"},
    {"tile",
     "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources @tileresources@",
     "/G3 gs 0 0 5 5 re f"},
};

// Builds the document with the objects named in direct written in place and the others as
// references; an empty set gives references throughout. Only names from kObjects may be passed,
// since streams have no entry in bodies and the lookup would throw.
std::string File(const std::set<std::string>& direct) {
  std::map<std::string, int> numbers;
  std::map<std::string, std::string> bodies;
  int next = 1;
  // Numbers are settled before any text is expanded, because bodies refer forward: contents,
  // object 4, names the stream content, which gets number 29 after the 28 objects. The order must
  // match that of the Add calls below.
  for (const Named& object : kObjects) {
    numbers[object.name] = next++;
    bodies[object.name] = object.body;
  }
  for (const Stream& stream : kStreams) numbers[stream.name] = next++;
  // Writes text with every @name@ replaced, objects in place expanded in turn.
  auto expand = [&](auto& self, const std::string& text) -> std::string {
    std::string out;
    for (size_t at = 0; at < text.size();) {
      const size_t open = text.find('@', at);
      if (open == std::string::npos) {
        out += text.substr(at);
        break;
      }
      // Marks must come in pairs, as this search expects a closing one for each opening one.
      const size_t close = text.find('@', open + 1);
      const std::string name = text.substr(open + 1, close - open - 1);
      out += text.substr(at, open - at);
      // An in-place body is expanded again, so the names inside it follow the same choice. A
      // misspelt name throws from at() instead of yielding a bad reference.
      out += direct.count(name) != 0 ? self(self, bodies.at(name)) : std::to_string(numbers.at(name)) + " 0 R";
      at = close + 1;
    }
    return out;
  };
  PdfBuilder b;
  // Objects written in place are still added under their own numbers. Skipping them would shift
  // every later number, and /Parent 2 0 R would lose its target.
  for (const Named& object : kObjects) b.Add(expand(expand, object.body));
  for (const Stream& stream : kStreams) b.AddStream(expand(expand, stream.entries), stream.data);
  PdfBuildOptions options;
  // The catalog and info dictionaries are reached only from the trailer, so their marks are
  // expanded here: by default /Root 1 0 R and /Info 28 0 R.
  options.trailerExtra = "/Root " + expand(expand, "@catalog@") + " /Info " + expand(expand, "@info@");
  return b.Build(options);
}

TEST(TolerantDirectObjects, InPlaceOrByReferenceGiveTheSameCalls) {
  // The all-references file, read in tolerant mode, is the baseline for every comparison below, so
  // the test stops if it does not import.
  const MemoryImport reference = ImportFromMemory(File({}), true, PDFImportTolerant);
  ASSERT_TRUE(EndedWith(reference.status, reference.reason, PDFStatusOK, nullptr));
  const MemoryImport strict = ImportFromMemory(File({}));
  EXPECT_TRUE(EndedWith(strict.status, strict.reason, PDFStatusOK, nullptr)) << "strict syntax by reference";
  std::set<std::string> all;
  for (const Named& object : kObjects) {
    all.insert(object.name);
    // One object in place at a time, so a failure names the object that was read differently.
    const std::string file = File({object.name});
    RecordFixture(file);
    const MemoryImport run = ImportFromMemory(file, true, PDFImportTolerant);
    EXPECT_TRUE(EndedWith(run.status, run.reason, PDFStatusOK, nullptr)) << object.name;
    EXPECT_EQ(run.calls, reference.calls) << object.name;
  }
  // With every name in the set the objects nest inside each other: the trailer holds the catalog,
  // which holds the pages, the page, its resources and fonts. Only streams and the page's /Parent
  // remain references.
  const MemoryImport everything = ImportFromMemory(File(all), true, PDFImportTolerant);
  EXPECT_TRUE(EndedWith(everything.status, everything.reason, PDFStatusOK, nullptr));
  EXPECT_EQ(everything.calls, reference.calls);
}

// Where a reference is required, strict reading still refuses the value in place.
TEST(TolerantDirectObjects, StrictReadingWantsTheReferences) {
  // Each name is tried alone, with the rest of the document by reference, so the syntax error can
  // come only from that one object; for page, /Kids then holds a dictionary instead of 3 0 R.
  for (const char* name : {"catalog", "info", "pages", "page", "descriptor"}) {
    EXPECT_EQ(ImportFromMemory(File({name})).status, PDFStatusSyntax) << name;
  }
}

}  // namespace
