// Cross-reference streams in the tolerant mode: every /W layout and PNG
// predictor, /Index, hybrid files, updates mixing tables and streams, and the
// hostile counts that must fail before anything is allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "support/MemoryImport.h"
#include "support/PdfBuilder.h"
#include "support/XRefStreamWriter.h"

namespace {

// One page that draws a rectangle, as a classic file.
PdfBuilder OnePage(const std::string& content = "0 0 10 10 re f") {
  PdfBuilder builder;
  builder.AddSimplePages({content}, "", "<< >>");
  return builder;
}

constexpr int kObjects = 5;  // catalog, pages, contents, page; the stream is object 5

// Each file read is also kept as a fixture: the tolerant fuzz target's seeds.
MemoryImport Tolerant(const std::string& file) {
  RecordFixture(file);
  return ImportFromMemory(file, true, PDFImportTolerant);
}

TEST(XRefStream, EveryWidthLayoutAndPredictorReadsLikeTheTable) {
  const std::string classic = OnePage().Build();
  const MemoryImport expected = Tolerant(classic);
  ASSERT_EQ(expected.status, PDFStatusOK);
  const std::vector<std::vector<int>> widths = {{1, 2, 1}, {1, 3, 1}, {1, 4, 2}, {0, 4, 0},
                                                {2, 8, 2}, {4, 8, 4}, {1, 2, 0}};
  for (const auto& w : widths) {
    for (int predictor : {1, 10, 11, 12, 13, 14, 15}) {
      for (bool deflate : {true, false}) {
        if (predictor != 1 && !deflate) continue;
        StreamLayout layout;
        layout.widths = w;
        layout.predictor = predictor;
        layout.deflate = deflate;
        SCOPED_TRACE("W [" + std::to_string(w[0]) + " " + std::to_string(w[1]) + " " + std::to_string(w[2]) +
                     "] predictor " + std::to_string(predictor) + (deflate ? " flate" : " plain"));
        const MemoryImport got = Tolerant(AsXRefStream(classic, kObjects, layout));
        EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
        EXPECT_EQ(got.calls, expected.calls);
      }
    }
  }
}

TEST(XRefStream, StrictModeStillRefusesStreams) {
  const std::string file = AsXRefStream(OnePage().Build(), kObjects);
  const MemoryImport strict = ImportFromMemory(file);
  EXPECT_NE(strict.status, PDFStatusOK);
}

TEST(XRefStream, IndexSubsections) {
  const std::string classic = OnePage().Build();
  std::string out = classic.substr(0, classic.rfind("xref\n"));
  // Object 0 and objects 1-4 with the stream (5) as two subsections.
  const std::vector<XRefStreamEntry> entries = ClassicEntries(classic, kObjects, out.size());
  StreamLayout layout;
  layout.index = "/Index [0 2 2 4]";
  const MemoryImport got = Tolerant(AppendXRefStream(out, kObjects, entries, kObjects + 1, layout, "/Root 1 0 R"));
  EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
}

// An update that redraws the page, written as a stream over a table and as a
// table over a stream.
TEST(XRefStream, UpdatesMixTablesAndStreams) {
  const std::string classic = OnePage().Build();
  const std::string redrawn = "<< /Length 14 >>\nstream\n0 0 20 20 re f\nendstream";
  const MemoryImport expected = Tolerant(OnePage("0 0 20 20 re f").Build());
  ASSERT_EQ(expected.status, PDFStatusOK);

  // Stream over table.
  {
    std::string out = classic;
    const int64_t content = static_cast<int64_t>(out.size());
    out += "3 0 obj\n" + redrawn + "\nendobj\n";
    const int64_t self = static_cast<int64_t>(out.size());
    StreamLayout layout;
    layout.index = "/Index [3 1 5 1]";
    const std::string file =
        AppendXRefStream(out, 5, {{1, static_cast<uint64_t>(content), 0}, {1, static_cast<uint64_t>(self), 0}}, 6,
                         layout, "/Root 1 0 R /Prev " + std::to_string(PdfBuilder::StartXRefOf(classic)));
    const MemoryImport got = Tolerant(file);
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    EXPECT_EQ(got.calls, expected.calls);
  }
  // Table over stream.
  {
    const std::string base = AsXRefStream(classic, kObjects);
    PdfBuilder::Options options;
    options.size = 6;
    const std::string file = PdfBuilder::AppendUpdate(base, {{3, redrawn}}, options);
    const MemoryImport got = Tolerant(file);
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    EXPECT_EQ(got.calls, expected.calls);
  }
}

// A hybrid file: the table leaves the page's contents out, its /XRefStm lists them.
TEST(XRefStream, HybridFileReadsTheTableThenItsStream) {
  const std::string classic = OnePage().Build();
  std::string out = classic.substr(0, classic.rfind("xref\n"));
  const int64_t stream = static_cast<int64_t>(out.size());
  StreamLayout layout;
  layout.index = "/Index [3 1]";
  std::string withStream =
      AppendXRefStream(out, 5, {{1, static_cast<uint64_t>(PdfBuilder::ObjectOffset(classic, 3)), 0}}, 6, layout, "");
  withStream = withStream.substr(0, withStream.rfind("startxref\n"));
  const int64_t table = static_cast<int64_t>(withStream.size());
  auto entry = [](int64_t offset, const char* kind) {
    std::string digits = std::to_string(offset);
    return std::string(10 - digits.size(), '0') + digits + (kind[0] == 'f' ? " 65535 f \n" : " 00000 n \n");
  };
  withStream += "xref\n0 3\n" + entry(0, "f");
  for (int n = 1; n < 3; ++n) withStream += entry(PdfBuilder::ObjectOffset(classic, n), "n");
  withStream += "4 1\n" + entry(PdfBuilder::ObjectOffset(classic, 4), "n");
  withStream += "trailer\n<< /Size 6 /Root 1 0 R /XRefStm " + std::to_string(stream) + " >>\nstartxref\n" +
                std::to_string(table) + "\n%%EOF\n";
  const MemoryImport got = Tolerant(withStream);
  EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
  EXPECT_EQ(got.calls, Tolerant(classic).calls);
  // Without the stream's entries the contents are missing: the strict reader
  // never looks at /XRefStm.
  EXPECT_NE(ImportFromMemory(withStream).status, PDFStatusOK);
}

struct Hostile {
  const char* name;
  StreamLayout layout;
  const char* reason;
};

// Each stream fails its check before anything is allocated; the table is
// then rebuilt from the objects of the file, which reads like the original.
TEST(XRefStream, HostileStreamsFailBeforeAllocatingAndAreRebuilt) {
  StreamLayout count31;
  count31.index = "/Index [0 2147483648]";
  count31.sizeOverride = 2147483648;
  StreamLayout size31;
  size31.sizeOverride = 2147483648;
  size31.index = "/Index [0 6]";
  StreamLayout index31;
  index31.index = "/Index [0 6 6 2147483642]";
  StreamLayout wide;
  wide.widths = {4, 8, 4};
  wide.dataOverride = std::string(10, '\1');
  StreamLayout tooWide;
  tooWide.widths = {1, 9, 1};
  StreamLayout noOffsetField;
  noOffsetField.widths = {1, 0, 1};
  StreamLayout shortRows;
  shortRows.predictor = 12;
  shortRows.deflate = true;
  shortRows.encodedOverride = std::string(7, '\0');
  StreamLayout tiff;
  tiff.extra = "/DecodeParms << /Predictor 2 /Columns 4 >>";
  StreamLayout badIndex;
  badIndex.index = "/Index [0 3 4]";
  StreamLayout negative;
  negative.index = "/Index [-1 6]";
  const std::vector<Hostile> cases = {
      {"entry count 2^31", count31, "xref-stream-short"},
      {"size 2^31", size31, "xref-size-past-file-size"},
      {"subsection count past /Size", index31, "xref-stream-index-range"},
      {"W [4 8 4] in ten bytes", wide, "xref-stream-short"},
      {"W field of nine bytes", tooWide, "xref-stream-w"},
      {"no offset field", noOffsetField, "xref-stream-w"},
      {"predictor rows cut short", shortRows, "xref-stream-predictor-rows"},
      {"TIFF predictor", tiff, "xref-stream-predictor"},
      {"odd /Index", badIndex, "xref-stream-index"},
      {"negative /Index", negative, "xref-stream-index-range"},
  };
  const std::string classic = OnePage().Build();
  const MemoryImport expected = Tolerant(classic);
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(AsXRefStream(classic, kObjects, c.layout));
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    EXPECT_STREQ(got.repaired ? got.repaired : "", c.reason);
    EXPECT_EQ(got.calls, expected.calls);
  }
}

TEST(XRefStream, PrevLoopThroughStreamsIsRebuilt) {
  const std::string classic = OnePage().Build();
  std::string out = classic.substr(0, classic.rfind("xref\n"));
  const std::vector<XRefStreamEntry> entries = ClassicEntries(classic, kObjects, out.size());
  const std::string self = std::to_string(out.size());
  const MemoryImport loop =
      Tolerant(AppendXRefStream(out, kObjects, entries, kObjects + 1, {}, "/Root 1 0 R /Prev " + self));
  EXPECT_EQ(loop.status, PDFStatusOK) << (loop.reason ? loop.reason : "");
  EXPECT_STREQ(loop.repaired ? loop.repaired : "", "xref-prev-cycle");
  EXPECT_EQ(loop.calls, Tolerant(classic).calls);
}

}  // namespace
