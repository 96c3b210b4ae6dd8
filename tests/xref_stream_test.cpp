// Cross-reference streams in the tolerant mode: every /W layout and PNG
// predictor, /Index, hybrid files, updates mixing tables and streams, and the
// hostile counts that must fail before anything is allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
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
  std::string out = BeforeTable(classic);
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
  std::string out = BeforeTable(classic);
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

// A file small enough that one-byte offsets reach every object: a catalog,
// a page tree and an empty page, with a classic table.
std::string Tiny() {
  const std::string bodies[] = {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                "<</Type/Page/Parent 2 0 R/MediaBox[0 0 9 9]/Resources<<>>>>"};
  std::string out = "%PDF-1.5\n";
  std::string table = "xref\n0 4\n0000000000 65535 f \n";
  for (int n = 1; n <= 3; ++n) {
    const std::string digits = std::to_string(out.size());
    table += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    out += std::to_string(n) + " 0 obj\n" + bodies[n - 1] + "\nendobj\n";
  }
  const std::string at = std::to_string(out.size());
  return out + table + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + at + "\n%%EOF\n";
}

std::string Layout(const std::vector<int>& w) {
  return "W [" + std::to_string(w[0]) + " " + std::to_string(w[1]) + " " + std::to_string(w[2]) + "]";
}

// Every width from 0 to 4 bytes in each field (the offset field at least 1;
// a type field of width 0 makes every entry type 1), for a table of objects
// in the file and, where entries can name an object stream and an index, for
// objects stored in an object stream.
TEST(XRefStream, EveryFieldWidthFromZeroToFour) {
  const std::string tiny = Tiny();
  const std::string classic = OnePage().Build();
  const MemoryImport tinyExpected = Tolerant(tiny);
  const MemoryImport classicExpected = Tolerant(classic);
  ASSERT_EQ(tinyExpected.status, PDFStatusOK);
  for (int type = 0; type <= 4; ++type) {
    for (int offset = 1; offset <= 4; ++offset) {
      for (int generation = 0; generation <= 4; ++generation) {
        StreamLayout layout;
        layout.widths = {type, offset, generation};
        SCOPED_TRACE(Layout(layout.widths));
        // One-byte offsets need the tiny file: every object before byte 256.
        const bool small = offset == 1;
        const std::string& base = small ? tiny : classic;
        const int count = small ? 4 : kObjects;
        const MemoryImport& expected = small ? tinyExpected : classicExpected;
        const std::string file = AsXRefStream(base, count, layout);
        if (small) {
          ASSERT_LT(file.rfind(" 0 obj\n<< /Type /XRef"), 256u);
        }
        const MemoryImport got = Tolerant(file);
        EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
        EXPECT_EQ(got.calls, expected.calls);
        if (type == 0 || generation == 0) continue;
        const std::string stored = WithObjectStream(
            base, count, small ? std::set<int>{1, 2, 3} : std::set<int>{1, 2, 4}, ObjectStreamLayout{}, layout);
        if (small) {
          ASSERT_LT(stored.rfind(" 0 obj\n<< /Type /XRef"), 256u);
        }
        const MemoryImport fromStream = Tolerant(stored);
        EXPECT_EQ(fromStream.status, PDFStatusOK) << (fromStream.reason ? fromStream.reason : "");
        EXPECT_EQ(fromStream.calls, expected.calls);
      }
    }
  }
}

// Each PNG row carries its own tag, whatever /Predictor says: rows of one
// tag, every tag in turn, and mixes in other orders, against entries of
// several widths; and no predictor at all.
TEST(XRefStream, PredictorRowTags) {
  const std::string classic = OnePage().Build();
  const MemoryImport expected = Tolerant(classic);
  struct Case {
    const char* name;
    int predictor;
    std::vector<int> tags;
  };
  const std::vector<Case> cases = {
      {"no predictor", 1, {}},
      {"None", 10, {}},
      {"Sub", 11, {}},
      {"Up", 12, {}},
      {"Average", 13, {}},
      {"Paeth", 14, {}},
      {"optimum: each tag in turn", 15, {}},
      {"optimum: Paeth to None", 15, {4, 3, 2, 1, 0}},
      {"optimum: Up and Sub", 15, {2, 1}},
      {"declared Up, rows of every tag", 12, {0, 4, 1, 3, 2}},
      {"declared None, rows of Paeth", 10, {4}},
  };
  for (const Case& c : cases) {
    for (const std::vector<int>& widths : {std::vector<int>{1, 2, 1}, {1, 4, 2}, {2, 3, 0}, {0, 2, 0}}) {
      SCOPED_TRACE(std::string(c.name) + " " + Layout(widths));
      StreamLayout layout;
      layout.widths = widths;
      layout.predictor = c.predictor;
      layout.tags = c.tags;
      const MemoryImport got = Tolerant(AsXRefStream(classic, kObjects, layout));
      EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
      EXPECT_EQ(got.calls, expected.calls);
    }
  }
}

// Which entry wins in a hybrid file, for the contents (object 3), written
// twice in the file: the old drawing A of the classic file and a new one, B.
// The table's objects in use stay; its free entries, and the objects it does
// not list, are taken from the /XRefStm stream.
TEST(XRefStream, HybridEntryPrecedence) {
  const std::string classic = OnePage().Build();
  const std::string drawingB = "0 0 20 20 re f";
  enum Entry { kAbsent, kFree, kA, kB };
  auto hybrid = [&](Entry table, Entry stream) {
    std::string out = BeforeTable(classic);
    const int64_t a = PdfBuilder::ObjectOffset(classic, 3);
    const int64_t b = static_cast<int64_t>(out.size());
    out += "3 0 obj\n" + PdfBuilder::StreamBody("", drawingB) + "\nendobj\n";
    const int64_t streamAt = static_cast<int64_t>(out.size());
    StreamLayout layout;
    layout.index = stream == kAbsent ? "/Index [5 1]" : "/Index [3 1 5 1]";
    std::vector<XRefStreamEntry> entries;
    if (stream != kAbsent) {
      entries.push_back({stream == kFree ? 0 : 1,
                         static_cast<uint64_t>(stream == kFree ? 0
                                               : stream == kA  ? a
                                                               : b),
                         0});
    }
    entries.push_back({1, static_cast<uint64_t>(streamAt), 0});
    out = AppendXRefStream(out, 5, entries, 6, layout, "");
    out = out.substr(0, out.rfind("startxref\n"));
    const int64_t tableAt = static_cast<int64_t>(out.size());
    auto line = [](int64_t offset, char kind) {
      const std::string digits = std::to_string(offset);
      return std::string(10 - digits.size(), '0') + digits + (kind == 'f' ? " 65535 f \n" : " 00000 n \n");
    };
    out += "xref\n0 3\n" + line(0, 'f');
    for (int n = 1; n < 3; ++n) out += line(PdfBuilder::ObjectOffset(classic, n), 'n');
    if (table != kAbsent) out += "3 1\n" + (table == kFree ? line(0, 'f') : line(table == kA ? a : b, 'n'));
    out += "4 1\n" + line(PdfBuilder::ObjectOffset(classic, 4), 'n');
    out += "trailer\n<< /Size 6 /Root 1 0 R /XRefStm " + std::to_string(streamAt) + " >>\nstartxref\n" +
           std::to_string(tableAt) + "\n%%EOF\n";
    return out;
  };
  struct Case {
    const char* name;
    Entry table;
    Entry stream;
    Entry shown;
  };
  const std::vector<Case> cases = {
      {"table free, stream B: B", kFree, kB, kB}, {"table absent, stream B: B", kAbsent, kB, kB},
      {"table A, stream B: A", kA, kB, kA},       {"table B, stream A: B", kB, kA, kB},
      {"table A, stream free: A", kA, kFree, kA}, {"table B, stream absent: B", kB, kAbsent, kB},
      {"table free, stream A: A", kFree, kA, kA},
  };
  const MemoryImport showsA = Tolerant(classic);
  const MemoryImport showsB = Tolerant(OnePage(drawingB).Build());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(hybrid(c.table, c.stream));
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    EXPECT_EQ(got.calls, (c.shown == kA ? showsA : showsB).calls);
  }
}

// Chains of update sections in every order of tables and streams; each
// update redraws the page, the newest drawing shows.
TEST(XRefStream, UpdateChainsMixingTablesAndStreams) {
  auto redraw = [](int size) {
    return "<< /Length " + std::to_string(std::string("0 0 ").size() + std::to_string(size).size() * 2 + 8) +
           " >>\nstream\n0 0 " + std::to_string(size) + " " + std::to_string(size) + " re f\nendstream";
  };
  struct Case {
    const char* name;
    std::string sections;  // oldest first: 't' table, 's' stream
  };
  const std::vector<Case> cases = {
      {"table, stream", "ts"},          {"stream, table", "st"},          {"table, stream, table", "tst"},
      {"stream, table, stream", "sts"}, {"stream, stream, table", "sst"}, {"table, table, stream", "tts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = c.sections[0] == 't' ? OnePage().Build() : AsXRefStream(OnePage().Build(), kObjects);
    int size = kObjects + 1;
    int drawn = 10;
    for (size_t i = 1; i < c.sections.size(); ++i) {
      drawn += 10;
      ++size;  // every stream section takes a number of its own; tables leave it free
      if (c.sections[i] == 't') {
        PdfBuilder::Options options;
        options.size = size;
        file = PdfBuilder::AppendUpdate(file, {{3, redraw(drawn)}}, options);
      } else {
        file = AppendXRefStreamUpdate(file, {{3, redraw(drawn)}}, size);
      }
    }
    const MemoryImport got = Tolerant(file);
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    const std::string content = "0 0 " + std::to_string(drawn) + " " + std::to_string(drawn) + " re f";
    EXPECT_EQ(got.calls, Tolerant(OnePage(content).Build()).calls);
  }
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
  std::string out = BeforeTable(classic);
  const std::vector<XRefStreamEntry> entries = ClassicEntries(classic, kObjects, out.size());
  const std::string self = std::to_string(out.size());
  const MemoryImport loop =
      Tolerant(AppendXRefStream(out, kObjects, entries, kObjects + 1, {}, "/Root 1 0 R /Prev " + self));
  EXPECT_EQ(loop.status, PDFStatusOK) << (loop.reason ? loop.reason : "");
  EXPECT_STREQ(loop.repaired ? loop.repaired : "", "xref-prev-cycle");
  EXPECT_EQ(loop.calls, Tolerant(classic).calls);
}

// /Prev chains that come back through streams, and through a stream and a
// table: the chain stops at the first section it meets again.
TEST(XRefStream, PrevLoopsThroughSeveralSections) {
  const std::string classic = OnePage().Build();
  const MemoryImport expected = Tolerant(classic);
  // The oldest section, a stream whose /Prev is filled in once the newer
  // section's offset is known (ten digits either way).
  const std::string placeholder = "/Prev 0000000000";
  StreamLayout older;
  older.extra = placeholder;
  const std::string base = AsXRefStream(classic, kObjects, older);
  auto closed = [&](std::string file, int64_t newer) {
    const std::string digits = std::to_string(newer);
    file.replace(file.find(placeholder), placeholder.size(), "/Prev " + std::string(10 - digits.size(), '0') + digits);
    return file;
  };
  PdfBuilder::Options options;
  options.size = kObjects + 1;
  struct Case {
    const char* name;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"stream, stream, back",
       closed(AppendXRefStreamUpdate(base, {}, kObjects + 2), static_cast<int64_t>(base.size()))},
      {"stream, table, back",
       closed(PdfBuilder::AppendUpdate(base, {{3, ObjectBody(classic, 3)}}, options),
              PdfBuilder::StartXRefOf(PdfBuilder::AppendUpdate(base, {{3, ObjectBody(classic, 3)}}, options)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(c.file);
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    EXPECT_STREQ(got.repaired ? got.repaired : "", "xref-prev-cycle");
    EXPECT_EQ(got.calls, expected.calls);
  }
}

}  // namespace
