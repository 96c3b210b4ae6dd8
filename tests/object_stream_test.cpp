// Objects stored in object streams (/Type /ObjStm), read in the tolerant
// mode: every kind of dictionary a page needs read from a stream as from the
// file, hybrid files and updates that mix them, and the hostile streams that
// must end with a status before anything is sized by their claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "support/MemoryImport.h"
#include "support/PdfBuilder.h"
#include "support/XRefStreamWriter.h"

namespace {

// Catalog 1, pages 2, contents 3 and page 4, contents 5 and page 6, the
// pages' shared resources 7 with a font 8 and a graphics state 9, and 10,
// the second contents' /Length: every object but the two streams can be
// stored in an object stream.
constexpr int kCount = 11;
const std::set<int> kStorable = {1, 2, 4, 6, 7, 8, 9, 10};

std::string TwoPages(const std::string& firstPageExtra = "") {
  PdfBuilder builder;
  builder.AddSimplePages({"BT /F1 12 Tf 10 10 Td (Hi) Tj ET 0 0 10 10 re f", "x"}, "", "7 0 R");
  const std::string second = "/G1 gs 0 0 20 20 re S";
  builder.Set(5, "<< /Length 10 0 R >>\nstream\n" + second + "\nendstream");
  builder.Add("<< /Font << /F1 8 0 R >> /ExtGState << /G1 9 0 R >> >>");
  builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  builder.Add("<< /Type /ExtGState /LW 2 >>");
  builder.Add(std::to_string(second.size()));
  if (!firstPageExtra.empty()) {
    builder.Set(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 7 0 R /Contents 3 0 R " +
                       firstPageExtra + " >>");
  }
  return builder.Build();
}

MemoryImport Tolerant(const std::string& file) {
  RecordFixture(file);
  return ImportFromMemory(file, true, PDFImportTolerant);
}

std::string Reason(const MemoryImport& got) { return got.reason != nullptr ? got.reason : ""; }

// A file of the given objects, each written in the file when it has a body
// and listed by its entry, and an xref stream (object `size` - 1) after them;
// type 1 entries get their object's offset, numbers not given are free.
struct Listed {
  int number;
  std::string body;  // empty: not in the file
  XRefStreamEntry entry = {1, 0, 0};
  int64_t shift = 0;  // added to a type 1 entry's offset
};

std::string FileOf(const std::vector<Listed>& objects, int size, const StreamLayout& xref = {}) {
  std::string out = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  std::vector<XRefStreamEntry> entries(static_cast<size_t>(size), XRefStreamEntry{0, 0, 0});
  for (const Listed& object : objects) {
    XRefStreamEntry entry = object.entry;
    if (!object.body.empty()) {
      if (entry.type == 1) entry.second = static_cast<uint64_t>(static_cast<int64_t>(out.size()) + object.shift);
      out += std::to_string(object.number) + " 0 obj\n" + object.body + "\nendobj\n";
    }
    entries[static_cast<size_t>(object.number)] = entry;
  }
  entries[static_cast<size_t>(size - 1)] = {1, out.size(), 0};
  return AppendXRefStream(out, size - 1, entries, size, xref, "/Root 1 0 R");
}

TEST(ObjectStream, StoredObjectsReadLikeTheFilesOwn) {
  const std::string classic = TwoPages();
  const MemoryImport expected = Tolerant(classic);
  ASSERT_EQ(expected.status, PDFStatusOK) << Reason(expected);
  struct Case {
    const char* name;
    std::set<int> stored;
    ObjectStreamLayout layout;
  };
  ObjectStreamLayout plain;
  plain.deflate = false;
  const std::vector<Case> cases = {
      {"every dictionary", kStorable, {}},
      {"every dictionary, no filter", kStorable, plain},
      {"the catalog alone", {1}, {}},
      {"page tree and pages", {2, 4, 6}, {}},
      {"resources, font and graphics state", {7, 8, 9}, {}},
      {"a stream's /Length", {10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(WithObjectStream(classic, kCount, c.stored, c.layout));
    EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
    EXPECT_EQ(got.calls, expected.calls);
  }
}

// The layouts producers write: objects in any order, pairs over several
// lines, values after the pairs on the same line, white space of every kind,
// the object stream's /Length itself an object in the file, two object
// streams where one extends the other.
TEST(ObjectStream, LayoutsOfTheHeaderAndData) {
  const std::string classic = TwoPages();
  const MemoryImport expected = Tolerant(classic);
  const std::string catalog = ObjectBody(classic, 1);
  const std::string pages = ObjectBody(classic, 2);
  const std::string page = ObjectBody(classic, 4);
  auto file = [&](const std::string& stream, const std::vector<Listed>& more = {}) {
    std::vector<Listed> objects = {{1, "", {2, 11, 0}}, {2, "", {2, 11, 1}},         {3, ObjectBody(classic, 3)},
                                   {4, "", {2, 11, 2}}, {5, ObjectBody(classic, 5)}, {11, stream}};
    for (int n : {6, 7, 8, 9, 10}) objects.push_back({n, ObjectBody(classic, n)});
    for (const Listed& m : more) objects.push_back(m);
    return FileOf(objects, 14);
  };
  auto streamOf = [](const std::string& header, const std::string& data, const std::string& extra = "") {
    return "<< /Type /ObjStm /N 3 /First " + std::to_string(header.size()) + " " + extra + " /Length " +
           std::to_string(header.size() + data.size()) + " >>\nstream\n" + header + data + "\nendstream";
  };
  // Objects 1, 2, 4 at the offsets of the data below.
  const std::string data = catalog + " " + pages + "\r\n" + page;
  const std::string p2 = std::to_string(catalog.size() + 1);
  const std::string p4 = std::to_string(catalog.size() + 1 + pages.size() + 2);
  struct Case {
    const char* name;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"pairs on one line", file(streamOf("1 0 2 " + p2 + " 4 " + p4 + " ", data))},
      {"pairs over lines", file(streamOf("1 0\n2 " + p2 + "\r\n4 " + p4 + "\n", data))},
      {"pairs with tabs and no final separator", file(streamOf("1\t0\t2\t" + p2 + "\f4\t" + p4, " " + data))},
      {"objects in reverse order", file(streamOf("1 " + std::to_string(page.size() + 1 + pages.size() + 1) + " 2 " +
                                                     std::to_string(page.size() + 1) + " 4 0 ",
                                                 page + " " + pages + " " + catalog))},
      {"/Length an object in the file",
       file("<< /Type /ObjStm /N 3 /First " + std::to_string(("1 0 2 " + p2 + " 4 " + p4 + " ").size()) +
                " /Length 12 0 R >>\nstream\n1 0 2 " + p2 + " 4 " + p4 + " " + data + "\nendstream",
            {{12, std::to_string(("1 0 2 " + p2 + " 4 " + p4 + " ").size() + data.size())}})},
      {"extends another object stream",
       file(streamOf("1 0 2 " + p2 + " 4 " + p4 + " ", data, "/Extends 12 0 R"),
            {{12, "<< /Type /ObjStm /N 0 /First 0 /Length 1 >>\nstream\n \nendstream"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(c.file);
    EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
    EXPECT_EQ(got.calls, expected.calls);
  }
}

// Decoded once for the document: a page tree of many pages stored in one
// object stream of two megabytes would spend the decode budget many times over
// if every page decoded it again.
TEST(ObjectStream, EachStreamIsDecodedOncePerDocument) {
  PdfBuilder builder;
  std::vector<std::string> contents(64, "0 0 10 10 re f");
  const std::vector<int> pages = builder.AddSimplePages(contents, "", "<< >>");
  const int count = pages.back() + 1;
  const std::string classic = builder.Build();
  std::set<int> stored(pages.begin(), pages.end());
  stored.insert({1, 2});
  const MemoryImport expected = ImportFromMemory(classic, true, PDFImportTolerant);
  // The page dictionaries, followed by two megabytes of blanks.
  std::vector<StoredObject> objects;
  std::vector<Listed> listed;
  for (int n = 1; n < count; ++n) {
    if (stored.count(n) != 0) {
      listed.push_back({n, "", {2, static_cast<uint64_t>(count), objects.size()}});
      objects.push_back({n, ObjectBody(classic, n)});
    } else {
      listed.push_back({n, ObjectBody(classic, n)});
    }
  }
  objects.back().body += "\n" + std::string(size_t{2} << 20, ' ');
  listed.push_back({count, ObjectStreamBody(objects)});
  const MemoryImport got = Tolerant(FileOf(listed, count + 2));
  EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
  EXPECT_EQ(got.calls, expected.calls);
}

// More object streams than the document keeps at once: each page in a stream
// of its own, read again after the cache has dropped it.
TEST(ObjectStream, ManyStreamsPassThroughABoundedCache) {
  PdfBuilder builder;
  const std::vector<int> pages = builder.AddSimplePages(std::vector<std::string>(300, "0 0 10 10 re f"), "", "<< >>");
  const std::string classic = builder.Build();
  const int count = pages.back() + 1;
  std::vector<Listed> listed;
  int next = count;
  for (int n = 1; n < count; ++n) {
    const bool stored = n == 1 || n == 2 || std::find(pages.begin(), pages.end(), n) != pages.end();
    if (!stored) {
      listed.push_back({n, ObjectBody(classic, n)});
      continue;
    }
    listed.push_back({n, "", {2, static_cast<uint64_t>(next), 0}});
    listed.push_back({next++, ObjectStreamBody({{n, ObjectBody(classic, n)}})});
  }
  StreamLayout wide;
  wide.widths = {1, 4, 2};  // offsets past 64 KiB
  const MemoryImport got = Tolerant(FileOf(listed, next + 1, wide));
  EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
  EXPECT_EQ(got.calls, ImportFromMemory(classic, true, PDFImportTolerant).calls);
}

// Page dictionaries compress well: five thousand pages stored in one object
// stream take some ten bytes of the file each, far fewer than the page tree
// walk and the reading of lines may spend per byte of a file that writes
// them out. The decoded object streams count as bytes of the file.
TEST(ObjectStream, CompactPagesStayWithinTheBudgets) {
  constexpr int kPages = 5000;
  std::vector<StoredObject> objects;
  std::string kids;
  for (int i = 0; i < kPages; ++i) kids += std::to_string(4 + i) + " 0 R ";
  objects.push_back({1, "<< /Type /Catalog /Pages 2 0 R >>"});
  objects.push_back({2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>"});
  std::vector<Listed> listed = {
      {1, "", {2, kPages + 4, 0}}, {2, "", {2, kPages + 4, 1}}, {3, PdfBuilder::StreamBody("", "0 0 5 5 re f")}};
  for (int i = 0; i < kPages; ++i) {
    listed.push_back({4 + i, "", {2, kPages + 4, objects.size()}});
    objects.push_back(
        {4 + i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> /Contents 3 0 R >>"});
  }
  listed.push_back({kPages + 4, ObjectStreamBody(objects)});
  StreamLayout wide;
  wide.widths = {1, 4, 2};
  const std::string file = FileOf(listed, kPages + 6, wide);
  ASSERT_LT(file.size(), size_t{16} * kPages);
  const MemoryImport got = Tolerant(file);
  EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
  EXPECT_EQ(std::count_if(got.calls.begin(), got.calls.end(),
                          [](const std::string& call) { return call.starts_with("BeginPage"); }),
            kPages);
}

// Only cross-reference streams store objects in object streams: a table
// entry whose type is "c" is an object at its offset like any other, in both
// modes, as the strict reader never looks at an entry's type.
TEST(ObjectStream, TableEntryOfAnotherTypeIsReadAtItsOffset) {
  const std::string classic = TwoPages();
  std::string file = classic;
  const std::string digits = std::to_string(PdfBuilder::ObjectOffset(classic, 8));
  const std::string entry = std::string(10 - digits.size(), '0') + digits + " 00000 n";
  file.replace(file.find(entry), entry.size(), entry.substr(0, entry.size() - 1) + "c");
  EXPECT_EQ(ImportFromMemory(file, true).calls, ImportFromMemory(classic, true).calls);
  EXPECT_EQ(Tolerant(file).calls, Tolerant(classic).calls);
}

TEST(ObjectStream, StrictModeDoesNotReadThem) {
  const std::string file = WithObjectStream(TwoPages(), kCount, kStorable);
  EXPECT_NE(ImportFromMemory(file).status, PDFStatusOK);
}

// Hybrid files keep a table for old readers and list the stored objects in
// the /XRefStm stream: the table's free entries are filled from the stream,
// and where the table has an object in use, the table's entry wins.
TEST(ObjectStream, HybridFiles) {
  const std::string classic = TwoPages();
  const MemoryImport expected = Tolerant(classic);
  // The second page as the stream would have it: another media box.
  const std::string other = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources 7 0 R /Contents 5 0 R >>";
  auto hybrid = [&](const std::set<int>& stored, bool tableHasSecondPage) {
    std::string out = classic.substr(0, static_cast<size_t>(PdfBuilder::ObjectOffset(classic, 1)));
    std::vector<int64_t> offsets(kCount + 2, 0);
    std::vector<StoredObject> objects;
    std::string index;
    std::vector<XRefStreamEntry> entries;
    for (int n = 1; n < kCount; ++n) {
      if (n == 6 && tableHasSecondPage) {
        offsets[6] = static_cast<int64_t>(out.size());
        out += "6 0 obj\n" + ObjectBody(classic, 6) + "\nendobj\n";
      }
      if (stored.count(n) != 0) {
        index += std::to_string(n) + " 1 ";
        entries.push_back({2, kCount, objects.size()});
        objects.push_back({n, n == 6 && tableHasSecondPage ? other : ObjectBody(classic, n)});
      } else if (!(n == 6 && tableHasSecondPage)) {
        offsets[static_cast<size_t>(n)] = static_cast<int64_t>(out.size());
        out += std::to_string(n) + " 0 obj\n" + ObjectBody(classic, n) + "\nendobj\n";
      }
    }
    offsets[kCount] = static_cast<int64_t>(out.size());
    out += std::to_string(kCount) + " 0 obj\n" + ObjectStreamBody(objects) + "\nendobj\n";
    const int64_t stream = static_cast<int64_t>(out.size());
    index += std::to_string(kCount) + " 2";
    entries.push_back({1, static_cast<uint64_t>(offsets[kCount]), 0});
    entries.push_back({1, static_cast<uint64_t>(stream), 0});
    StreamLayout layout;
    layout.index = "/Index [" + index + "]";
    out = AppendXRefStream(out, kCount + 1, entries, kCount + 2, layout, "");
    out = out.substr(0, out.rfind("startxref\n"));
    const int64_t table = static_cast<int64_t>(out.size());
    out += "xref\n0 " + std::to_string(kCount + 2) + "\n";
    for (int n = 0; n < kCount + 2; ++n) {
      const std::string digits = std::to_string(offsets[static_cast<size_t>(n)]);
      out += offsets[static_cast<size_t>(n)] == 0 ? "0000000000 65535 f \n"
                                                  : std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + std::to_string(kCount + 2) + " /Root 1 0 R /XRefStm " + std::to_string(stream) +
           " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return out;
  };
  struct Case {
    const char* name;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"table free, stream stored", hybrid(kStorable, false)},
      {"table in use wins over the stream", hybrid(kStorable, true)},
      {"only the font stored", hybrid({8}, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(c.file);
    EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
    EXPECT_EQ(got.calls, expected.calls);
  }
  // The strict reader sees only the table, whose stored objects are free.
  EXPECT_NE(ImportFromMemory(hybrid(kStorable, false)).status, PDFStatusOK);
}

// Updates that mix sections: a table over a file of object streams, and an
// xref stream with an object stream of its own over a classic file.
TEST(ObjectStream, UpdatesMixTablesAndStoredObjects) {
  const std::string classic = TwoPages();
  const std::string boxed = "/CropBox [0 0 300 300]";
  const MemoryImport expected = Tolerant(TwoPages(boxed));
  ASSERT_EQ(expected.status, PDFStatusOK) << Reason(expected);
  const std::string newPage = ObjectBody(TwoPages(boxed), 4);
  {
    SCOPED_TRACE("table over object streams");
    PdfBuilder::Options options;
    options.size = kCount + 2;
    const std::string file =
        PdfBuilder::AppendUpdate(WithObjectStream(classic, kCount, kStorable), {{4, newPage}}, options);
    const MemoryImport got = Tolerant(file);
    EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
    EXPECT_EQ(got.calls, expected.calls);
  }
  {
    SCOPED_TRACE("object stream over a table");
    std::string out = classic;
    const int64_t at = static_cast<int64_t>(out.size());
    out += std::to_string(kCount) + " 0 obj\n" + ObjectStreamBody({{4, newPage}}) + "\nendobj\n";
    const int64_t self = static_cast<int64_t>(out.size());
    StreamLayout layout;
    layout.index = "/Index [4 1 " + std::to_string(kCount) + " 2]";
    const std::string file = AppendXRefStream(
        out, kCount + 1, {{2, kCount, 0}, {1, static_cast<uint64_t>(at), 0}, {1, static_cast<uint64_t>(self), 0}},
        kCount + 2, layout, "/Root 1 0 R /Prev " + std::to_string(PdfBuilder::StartXRefOf(classic)));
    const MemoryImport got = Tolerant(file);
    EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
    EXPECT_EQ(got.calls, expected.calls);
  }
}

struct Hostile {
  const char* name;
  std::string file;
  PDFStatus status;
  const char* reason;
};

// OnePage's objects with the catalog (object 1) stored at index 0 of object
// stream 5, whose body is given; further objects (from 7 on, or replacing
// one of these) as given.
std::string CatalogIn(const std::string& stream, const std::vector<Listed>& more = {}, int size = 7,
                      XRefStreamEntry catalog = {2, 5, 0}) {
  static const std::string classic = [] {
    PdfBuilder builder;
    builder.AddSimplePages({"0 0 10 10 re f"}, "", "<< >>");
    return builder.Build();
  }();
  std::vector<Listed> objects = {{1, "", catalog},
                                 {2, ObjectBody(classic, 2)},
                                 {3, ObjectBody(classic, 3)},
                                 {4, ObjectBody(classic, 4)},
                                 {5, stream}};
  for (const Listed& m : more) {
    auto same = std::find_if(objects.begin(), objects.end(), [&](const Listed& o) { return o.number == m.number; });
    if (same != objects.end()) {
      *same = m;
    } else {
      objects.push_back(m);
    }
  }
  return FileOf(objects, size);
}

std::string RawObjectStream(const std::string& keys, const std::string& data) {
  return "<< /Type /ObjStm " + keys + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
         "\nendstream";
}

const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";

// Objects 1 (the catalog) and 7 (a number after it).
std::string SelfLengthHeader() { return "1 0 7 " + std::to_string(kCatalog.size() + 1) + " "; }

ObjectStreamLayout Keys(const std::string& extra) {
  ObjectStreamLayout layout;
  layout.extra = extra;
  return layout;
}

std::string Holding(const std::string& object, const std::string& extra = "") {
  return ObjectStreamBody({{1, object}}, Keys(extra));
}

// An object stream's own entry off by a few bytes: the table is rebuilt
// while the stream is being found for the object stored in it, and the
// object is then read from the stream found by the rebuild.
TEST(ObjectStream, WrongEntryOfAnObjectStreamIsRebuilt) {
  const std::string classic = TwoPages();
  std::vector<StoredObject> objects;
  std::vector<Listed> listed;
  for (int n = 1; n < kCount; ++n) {
    if (kStorable.count(n) != 0) {
      listed.push_back({n, "", {2, kCount, objects.size()}});
      objects.push_back({n, ObjectBody(classic, n)});
    } else {
      listed.push_back({n, ObjectBody(classic, n)});
    }
  }
  listed.push_back({kCount, ObjectStreamBody(objects), {1, 0, 0}, 3});
  const MemoryImport got = Tolerant(FileOf(listed, kCount + 2));
  EXPECT_EQ(got.status, PDFStatusOK) << Reason(got);
  EXPECT_STREQ(got.repaired ? got.repaired : "", "object-header-mismatch");
  EXPECT_EQ(got.calls, Tolerant(classic).calls);
}

TEST(ObjectStream, HostileStreamsEndWithAStatus) {
  ObjectStreamLayout notObjStm;
  notObjStm.type = "/XObject";
  // A chain of 40 object streams, each extending the next.
  std::vector<Listed> chain;
  for (int n = 7; n < 47; ++n) {
    chain.push_back({n, ObjectStreamBody({}, Keys(n < 46 ? "/Extends " + std::to_string(n + 1) + " 0 R" : ""))});
  }
  const std::vector<Hostile> cases = {
      {"a million objects in ten bytes", CatalogIn(RawObjectStream("/N 1000000 /First 5", "1 0  <<>>\n")),
       PDFStatusSyntax, "object-stream-count"},
      {"a million objects, /First past the data",
       CatalogIn(RawObjectStream("/N 1000000 /First 4000000", "1 0  <<>>\n")), PDFStatusSyntax, "object-stream-first"},
      {"negative /N", CatalogIn(RawObjectStream("/N -1 /First 4", "1 0 " + kCatalog)), PDFStatusSyntax,
       "object-stream-count"},
      {"no /First", CatalogIn(RawObjectStream("/N 1", "1 0 " + kCatalog)), PDFStatusSyntax, "object-stream-first"},
      {"not an object stream", CatalogIn(ObjectStreamBody({{1, kCatalog}}, notObjStm)), PDFStatusSyntax,
       "object-stream-type"},
      {"pairs that are not numbers", CatalogIn(RawObjectStream("/N 1 /First 4", "1 x " + kCatalog)), PDFStatusSyntax,
       "object-stream-pairs"},
      {"object number 0 in the pairs", CatalogIn(RawObjectStream("/N 1 /First 4", "0 0 " + kCatalog)), PDFStatusSyntax,
       "object-stream-pairs"},
      {"offset past the data", CatalogIn(RawObjectStream("/N 1 /First 7", "1 1000 " + kCatalog)), PDFStatusSyntax,
       "object-stream-offset"},
      {"offset of 2^64", CatalogIn(RawObjectStream("/N 1 /First 23", "1 18446744073709551616 " + kCatalog)),
       PDFStatusSyntax, "object-stream-pairs"},
      {"no data after the pairs", CatalogIn(RawObjectStream("/N 1 /First 4", "1 0 ")), PDFStatusSyntax,
       "object-stream-offset"},
      {"another object at the index", CatalogIn(RawObjectStream("/N 1 /First 4", "9 0 " + kCatalog)), PDFStatusSyntax,
       "object-stream-number-mismatch"},
      {"index past /N", CatalogIn(Holding(kCatalog), {}, 7, {2, 5, 1}), PDFStatusSyntax, "object-stream-index"},
      {"object stream entry free", CatalogIn(Holding(kCatalog), {}, 8, {2, 6, 0}), PDFStatusSyntax,
       "object-stream-missing"},
      {"object stream entry a dictionary", CatalogIn(Holding(kCatalog), {}, 7, {2, 2, 0}), PDFStatusSyntax,
       "object-stream-type"},
      {"object stream stored in an object stream",
       CatalogIn("", {{5, "", {2, 7, 0}}, {7, ObjectStreamBody({{5, Holding(kCatalog)}})}}, 9), PDFStatusSyntax,
       "object-stream-in-object-stream"},
      {"an object stream naming itself as its stream", CatalogIn("", {{5, "", {2, 5, 0}}}), PDFStatusSyntax,
       "object-stream-in-object-stream"},
      {"an object stream whose /Length is stored in itself",
       CatalogIn(RawObjectStream("/N 2 /First " + std::to_string(SelfLengthHeader().size()) + " /Length 7 0 R",
                                 SelfLengthHeader() + kCatalog + " 99"),
                 {{7, "", {2, 5, 1}}}, 9),
       PDFStatusSyntax, "object-stream-loop"},
      {"/Extends naming itself", CatalogIn(Holding(kCatalog, "/Extends 5 0 R")), PDFStatusSyntax, "object-stream-loop"},
      {"/Extends cycle",
       CatalogIn(Holding(kCatalog, "/Extends 7 0 R"), {{7, ObjectStreamBody({}, Keys("/Extends 5 0 R"))}}, 9),
       PDFStatusSyntax, "object-stream-loop"},
      {"/Extends chain of 40", CatalogIn(Holding(kCatalog, "/Extends 7 0 R"), chain, 48), PDFStatusSyntax,
       "object-stream-extends-deep"},
      {"/Extends naming a dictionary", CatalogIn(Holding(kCatalog, "/Extends 2 0 R")), PDFStatusSyntax,
       "object-stream-type"},
      {"/Extends naming a free object", CatalogIn(Holding(kCatalog, "/Extends 6 0 R"), {}, 8), PDFStatusSyntax,
       "object-stream-missing"},
      {"a stream stored in an object stream",
       CatalogIn(ObjectStreamBody({{1, kCatalog}, {3, ObjectBody(CatalogIn(Holding(kCatalog)), 3)}}),
                 {{3, "", {2, 5, 1}}}),
       PDFStatusSyntax, "stream-in-object-stream"},
      {"stored object named with generation 1",
       CatalogIn(ObjectStreamBody({{1, "<< /Type /Catalog /Pages 2 1 R >>"}, {2, ObjectBody(CatalogIn(""), 2)}}),
                 {{2, "", {2, 5, 1}}}),
       PDFStatusSyntax, "object-header-mismatch"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = Tolerant(c.file);
    EXPECT_EQ(got.status, c.status) << Reason(got);
    EXPECT_EQ(Reason(got), c.reason ? c.reason : "");
  }
}

}  // namespace
