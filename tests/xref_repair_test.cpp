// Damaged cross-reference data in the tolerant mode: the table is rebuilt from
// the objects of the file and the import delivers what the undamaged file
// delivers. The strict mode fails each of them as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "import/PDFLastFailure.h"
#include "support/MemoryImport.h"
#include "support/PdfBuilder.h"

namespace {

// Two pages: catalog 1, pages 2, then contents 3 with page 4, contents 5 with page 6.
PdfBuilder TwoPages(const std::string& second = "1 1 5 5 re S") {
  PdfBuilder builder;
  // The helpers and tests below rely on this numbering: ShortTable leaves out numbers from 4 on,
  // and the update case replaces object 5, the second page's contents.
  builder.AddSimplePages({"0 0 10 10 re f", second}, "", "<< >>");
  return builder;
}
constexpr int kObjects = 7;  // object numbers 0 to 6

MemoryImport Tolerant(const std::string& file) {
  RecordFixture(file);
  return ImportFromMemory(file, true, PDFImportTolerant);
}

// One 20-byte table line: ten digits of offset, then ten bytes of generation, kind and line end.
// Offset 15 in use gives "0000000015 00000 n " and a newline. The offset must be non-negative with
// at most ten digits, as the unsigned 10 - digits.size() would wrap round otherwise.
std::string Entry(int64_t offset, bool free) {
  std::string digits = std::to_string(offset);
  return std::string(10 - digits.size(), '0') + digits + (free ? " 65535 f \n" : " 00000 n \n");
}

// The file up to its table, then a table of objects 0 to count - 1 only.
std::string ShortTable(const std::string& file, int count) {
  std::string out = file.substr(0, file.rfind("xref\n"));
  const int64_t table = static_cast<int64_t>(out.size());
  out += "xref\n0 " + std::to_string(count) + "\n" + Entry(0, true);
  // Offsets measured in the whole file still hold here, because the bytes kept in front of the new
  // table have not moved.
  for (int n = 1; n < count; ++n) out += Entry(PdfBuilder::ObjectOffset(file, n), false);
  // /Size agrees with the entries written, so the table is consistent in itself. With a count of 4
  // it ends at object 3, and the page tree's reference to page 4 finds no entry.
  out += "trailer\n<< /Size " + std::to_string(count) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) +
         "\n%%EOF\n";
  return out;
}

// The file's objects listed by a cross-reference stream whose data is cut short.
std::string BrokenXRefStream(const std::string& file) {
  std::string out = file.substr(0, file.rfind("xref\n"));
  const int64_t at = static_cast<int64_t>(out.size());
  const std::string data = "\x01\x00\x0f\x00\x01\x00";
  // /W [1 2 1] makes entries of four bytes and /Size 8 asks for eight of them, 32 bytes, far more
  // than data holds. /Length gives the true size of the data, so the stream itself is well formed
  // and only the entries run out.
  out += std::to_string(kObjects) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(kObjects + 1) +
         " /W [1 2 1] /Root 1 0 R /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
         "\nendstream\nendobj\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
  return out;
}

// Erases the last startxref and its number but keeps the %%EOF after them, so the end marker is
// still found. In a file with an update only the newest startxref goes. Both markers must be
// present: erase throws if startxref is not found.
std::string WithoutStartXRef(const std::string& file) {
  std::string out = file;
  const size_t at = out.rfind("startxref\n");
  out.erase(at, out.rfind("%%EOF") - at);
  return out;
}

// One way to damage a file and what each mode reports for it. The strict reason can differ from
// the tolerant cause, as the two modes may stop at different checks on the same bytes.
struct Damage {
  const char* name;
  // Called in the loop, one case at a time. The lambdas capture the test's locals by reference, so
  // they must run before the test returns.
  std::function<std::string()> make;
  const char* cause;  // the check that found the data wrong
  PDFStatus strictStatus;
  const char* strictReason;
  std::string undamaged;  // the file whose calls the repaired one delivers
};

TEST(XRefRepair, DamagedFilesReadLikeTheUndamagedOnes) {
  const PdfBuilder builder = TwoPages();
  const std::string file = builder.Build();
  auto with = [&builder](const PdfBuilder::Options& options) { return builder.Build(options); };
  PdfBuilder::Options pastEnd;
  pastEnd.startxref = static_cast<int64_t>(file.size()) + 1000;
  PdfBuilder::Options intoObject;
  // Three bytes into "2 0 obj" is the space before "obj", where neither the xref keyword nor an
  // object header starts. The tolerant mode reports a bad stream header there, the strict mode a
  // missing keyword.
  intoObject.startxref = PdfBuilder::ObjectOffset(file, 2) + 3;
  PdfBuilder::Options shifted;
  // Starts at 1 because object 0 is the free entry and has no place in the file.
  for (int n = 1; n < kObjects; ++n) shifted.offsetDelta[n] = 3;
  PdfBuilder::Options swapped;
  const int64_t third = PdfBuilder::ObjectOffset(file, 3);
  const int64_t fourth = PdfBuilder::ObjectOffset(file, 4);
  // With objects 3 and 4 at 100 and 160, the deltas are +60 and -60: entry 3 leads to 160 and
  // entry 4 to 100. Both offsets reach a well-formed header, so only comparing the object number
  // shows the mistake.
  swapped.offsetDelta = {{3, fourth - third}, {4, third - fourth}};
  PdfBuilder::Options noEOF;
  noEOF.omitEOF = true;
  PdfBuilder::Options noRoot;
  noRoot.trailerExtra = "";
  // An update redraws the second page; its startxref is lost. The later
  // definition of the contents wins.
  const std::string redrawn = "<< /Length 14 >>\nstream\n0 0 20 20 re f\nendstream";
  const std::string updated = PdfBuilder::AppendUpdate(file, {{5, redrawn}});
  // Built in one go with the new drawing. A rebuild that kept the first definition of object 5
  // would draw "1 1 5 5 re S" and the calls would differ.
  const std::string updatedLook = TwoPages("0 0 20 20 re f").Build();

  const std::vector<Damage> cases = {
      {"no startxref", [&] { return WithoutStartXRef(file); }, "startxref-out-of-range", PDFStatusSyntax,
       "startxref-out-of-range", file},
      {"no %%EOF", [&] { return with(noEOF); }, "eof-missing", PDFStatusSyntax, "eof-missing", file},
      {"startxref past the end", [&] { return with(pastEnd); }, "startxref-out-of-range", PDFStatusSyntax,
       "startxref-out-of-range", file},
      {"startxref into an object", [&] { return with(intoObject); }, "xref-stream-header", PDFStatusSyntax,
       "xref-keyword-missing", file},
      {"entries three bytes off", [&] { return with(shifted); }, "object-header-mismatch", PDFStatusSyntax,
       "object-header-mismatch", file},
      {"entries of two objects swapped", [&] { return with(swapped); }, "object-header-mismatch", PDFStatusSyntax,
       "object-header-mismatch", file},
      {"table shorter than the objects", [&] { return ShortTable(file, 4); }, "object-not-in-xref", PDFStatusSyntax,
       "object-not-in-xref", file},
      {"no table and no trailer, a catalog", [&] { return file.substr(0, file.rfind("xref\n")); }, "eof-missing",
       PDFStatusSyntax, "eof-missing", file},
      {"trailer without /Root", [&] { return with(noRoot); }, "trailer-no-root", PDFStatusSyntax, "trailer-no-root",
       file},
      {"cross-reference stream cut short", [&] { return BrokenXRefStream(file); }, "xref-stream-short",
       PDFStatusInternal, "end-of-data", file},
      {"update whose startxref is lost", [&] { return WithoutStartXRef(updated); }, "startxref-out-of-range",
       PDFStatusSyntax, "startxref-out-of-range", updatedLook},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = c.make();
    const MemoryImport expected = Tolerant(c.undamaged);
    // Stops the whole test if the undamaged file fails, since comparing the damaged file's calls
    // with those of a failed import would prove nothing.
    ASSERT_EQ(expected.status, PDFStatusOK);
    EXPECT_EQ(expected.repaired, nullptr);
    const MemoryImport got = Tolerant(damaged);
    EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
    EXPECT_STREQ(got.repaired ? got.repaired : "(not repaired)", c.cause);
    EXPECT_EQ(got.calls, expected.calls);
    // The same bytes without the tolerant option: the import must fail, and no repair may be
    // reported.
    const MemoryImport strict = ImportFromMemory(damaged, true);
    EXPECT_EQ(strict.status, c.strictStatus);
    EXPECT_STREQ(strict.reason ? strict.reason : "", c.strictReason);
    EXPECT_EQ(strict.repaired, nullptr);
  }
}

// A file the tolerant mode must give up on, with the reason it reports.
struct Hostile {
  const char* name;
  std::string file;
  PDFStatus status;
  const char* reason;
};

TEST(XRefRepair, FilesThatCannotBeRebuiltFailWithAReason) {
  const std::string header = "%PDF-1.4\n";
  std::string repeated = header;
  // Each header stands on a line of its own, so object 1 is found, but no definition of it is a
  // catalog.
  for (int i = 0; i < 1000000; ++i) repeated += "1 0 obj\n";
  std::string glued = header;
  // Here every "obj" but the last runs straight into the next digit, as in "1 0 obj1 0 obj", and
  // the expected reason is that no object was found at all.
  for (int i = 0; i < 1000000; ++i) glued += "1 0 obj";
  const std::string noCatalog = header + "1 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n" +
                                "2 0 obj\n<< /Length 0 >>\nstream\n\nendstream\nendobj\n" + std::string(100, ' ') +
                                "\n";
  const std::string noObjects = header + std::string(200, 'x') + "\n%%EOF\n";
  // One catalog numbered far past anything a table of one object needs.
  const std::string farNumber = header + std::string(2 << 20, ' ') + "\n2000000 0 obj\n<< /Type /Catalog >>\nendobj\n";
  // The last file is over 2 MiB long, so the number 2000000 is below its size in bytes, and a
  // check of the number against the file size alone would let it through.
  const std::vector<Hostile> cases = {
      {"\"1 0 obj\" a million times", repeated, PDFStatusSyntax, "repair-no-catalog"},
      {"\"1 0 obj\" a million times, glued", glued, PDFStatusSyntax, "repair-no-objects"},
      {"objects but no catalog and no trailer", noCatalog, PDFStatusSyntax, "repair-no-catalog"},
      {"no object at all", noObjects, PDFStatusSyntax, "repair-no-objects"},
      {"one object numbered two million", farNumber, PDFStatusSyntax, "repair-no-objects"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryImport got = ImportFromMemory(c.file, false, PDFImportTolerant);
    EXPECT_EQ(got.status, c.status);
    EXPECT_STREQ(got.reason ? got.reason : "", c.reason);
    // A rebuild that fails leaves no cause behind; the reason alone tells what happened.
    EXPECT_EQ(got.repaired, nullptr);
  }
}

// Stream data that holds what looks like object 1, a catalog, after the real one.
std::string WithFakeHeaderInStream(bool directLength) {
  PdfBuilder builder = TwoPages();
  // The leading newline puts the fake header at the start of a line, like a real one. Page tree 77
  // does not exist, so taking this catalog for object 1 cannot go unnoticed.
  const std::string fake = "\n1 0 obj\n<< /Type /Catalog /Pages 77 0 R >>\nendobj\n\xff\xfe binary";
  if (directLength) {
    builder.AddStream("", fake);
  } else {
    // The number is reserved first because the stream's dictionary must name it before the length
    // object gets its value. The length counts the fake text only, not the newline before
    // endstream.
    const int length = builder.Reserve();
    builder.Add("<< /Length " + std::to_string(length) + " 0 R >>\nstream\n" + fake + "\nendstream");
    builder.Set(length, std::to_string(fake.size()));
  }
  return WithoutStartXRef(builder.Build());
}

TEST(XRefRepair, StreamDataOfADirectLengthIsPassedOver) {
  // The plain two pages serve as the reference: no page refers to the added stream, so it must not
  // change the calls.
  const MemoryImport expected = Tolerant(TwoPages().Build());
  const MemoryImport got = Tolerant(WithFakeHeaderInStream(true));
  EXPECT_EQ(got.status, PDFStatusOK) << (got.reason ? got.reason : "");
  EXPECT_STREQ(got.repaired ? got.repaired : "", "startxref-out-of-range");
  EXPECT_EQ(got.calls, expected.calls);
}

// With an indirect /Length the data is read through, and the header found
// there, later in the file, stands for object 1: its catalog names a page
// tree that does not exist, and the import fails.
TEST(XRefRepair, StreamDataOfAnIndirectLengthIsReadThrough) {
  const MemoryImport got = Tolerant(WithFakeHeaderInStream(false));
  EXPECT_EQ(got.status, PDFStatusSyntax);
  // The cause is set although the import fails: the rebuild itself succeeded, and the failure came
  // later, from the objects it found.
  EXPECT_STREQ(got.repaired ? got.repaired : "", "startxref-out-of-range");
}

TEST(XRefRepair, StrictModeNeverRebuilds) {
  // The tolerant mode reads this very file in the test of the direct length above, so the failure
  // here is due to the mode alone.
  const MemoryImport strict = ImportFromMemory(WithFakeHeaderInStream(true));
  EXPECT_EQ(strict.status, PDFStatusSyntax);
  EXPECT_STREQ(strict.reason ? strict.reason : "", "startxref-out-of-range");
  EXPECT_EQ(strict.repaired, nullptr);
}

// The exports keep the notice for the calling thread, until the next call.
TEST(XRefRepair, LastCallTellsWhetherItRebuilt) {
  const std::string file = TwoPages().Build();
  const std::string damaged = WriteTempFile(WithoutStartXRef(file), "repair-last-call.pdf");
  const std::string sound = WriteTempFile(file, "repair-last-call-sound.pdf");
  PDFFileInfoParams info{};
  info.fileName = damaged.c_str();
  // For this call the import options travel in the field named unused.
  info.unused = PDFImportTolerant;
  EXPECT_EQ(GetPDFFileInfo(&info), 1);
  EXPECT_EQ(info.pageCount, 2u);
  const PDFRepairNotice notice = PDFLastRepair();
  EXPECT_STREQ(notice.cause ? notice.cause : "", "startxref-out-of-range");
  // Catalog, page tree, two contents and two pages; the free object 0 is not counted.
  EXPECT_EQ(notice.objects, 6u);
  PDFImportParams params{};
  params.fileName = sound.c_str();
  params.options = PDFImportTolerant;
  // A tolerant import of a sound file must clear the notice left by the call before. The import's
  // own result is not checked here, only the notice.
  ImportPDFFileToScrivo(&params);
  EXPECT_EQ(PDFLastRepair().cause, nullptr);
  params.fileName = damaged.c_str();
  // Sets the notice again, so that the null after the strict call below shows it was cleared and
  // not merely still empty.
  ImportPDFFileToScrivo(&params);
  EXPECT_NE(PDFLastRepair().cause, nullptr);
  params.options = 0;
  ImportPDFFileToScrivo(&params);
  EXPECT_EQ(PDFLastRepair().cause, nullptr);
}

}  // namespace
