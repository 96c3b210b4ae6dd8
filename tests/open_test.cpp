// Opening a document: arguments, file access, size limits and the header line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "import/CPDFDocument.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"

namespace {

// The bytes go to DocumentOver and not through a path, so file access plays no part in this
// status. The temporary document is gone once the status is returned.
PDFStatus OpenStatus(const std::string& bytes) { return DocumentOver(bytes).Status(); }

// The smallest file that opens: a header, one free entry and a trailer,
// padded with a comment line to exactly `total` bytes.
std::string MinimalFile(size_t total, const std::string& header = "%PDF-1.4") {
  const std::string head = header + "\n";
  const std::string tail = "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 >>\nstartxref\n";
  const std::string end = "\n%%EOF\n";
  // The leading "%" keeps the padding line a PDF comment at any length. With the default header
  // the first pass gives 81 bytes: 9 for the header line, 2 for the padding line, 61 for the tail,
  // 2 offset digits and 7 for the end. A total of 127 therefore adds 46 characters.
  std::string padding = "%";
  // The number after startxref is the length of the body, which is where xref begins, so it must
  // be worked out again when the padding grows. Its digits count towards the size too, hence the
  // file is rebuilt and measured on each pass. For totals of 127 and 128 the offsets are 57 and
  // 58.
  for (;;) {
    const std::string body = head + padding + "\n";
    std::string file = body + tail + std::to_string(body.size()) + end;
    // A total smaller than the unpadded file returns that file as it is, which also keeps the
    // subtraction below from wrapping around.
    if (file.size() >= total) return file;
    padding.append(total - file.size(), 'x');
  }
}

// The request holds a bare pointer into path. That is enough here because the document is a
// temporary that ends with the return statement, before path can go away.
PDFStatus OpenFileStatus(const std::string& path, uint32_t options = 0) {
  PDFOpenRequest request;
  request.fileName = path.c_str();
  request.options = options;
  return CPDFDocument(&request).Status();
}

TEST(OpenSize, FilesBelow128BytesAreRefused) {
  // The limit is probed one byte to either side, so the sizes are asserted first; an error in the
  // padding would otherwise look like a wrong limit.
  ASSERT_EQ(MinimalFile(127).size(), 127u);
  ASSERT_EQ(MinimalFile(128).size(), 128u);
  const std::string small = WriteTempFile(MinimalFile(127), "size127.pdf");
  const std::string enough = WriteTempFile(MinimalFile(128), "size128.pdf");
  // Both ways of reading must apply the same limit. The zero is written as unsigned because the
  // elements of a braced list in a range-based for must share one type.
  for (uint32_t options : {0u, PDFImportReadWholeFile}) {
    EXPECT_EQ(OpenFileStatus(small, options), PDFStatusBadFileSize);
    EXPECT_EQ(OpenFileStatus(enough, options), PDFStatusOK);
  }
  EXPECT_EQ(OpenStatus(MinimalFile(127)), PDFStatusBadFileSize);
  EXPECT_EQ(OpenStatus(MinimalFile(128)), PDFStatusOK);
  // No bytes at all counts as a size failure, both in memory and on disk, and not as a bad header.
  EXPECT_EQ(OpenStatus(""), PDFStatusBadFileSize);
  EXPECT_EQ(OpenFileStatus(WriteTempFile("", "empty.pdf")), PDFStatusBadFileSize);
}

TEST(OpenHeader, FirstLineDecidesTheKindOfFile) {
  struct Case {
    std::string header;
    PDFStatus status;
    // The version is compared for accepted headers only, so the zeros in the refused rows are
    // fillers.
    int32_t major, minor;
    // Several causes share one status, so the reason tells them apart. It also shows where the
    // limits lie: "%PDF-1." is refused for ending at the dot, while "%PDF-1.x" has something after
    // it and reads as 1.0.
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"%PDF-1.4", PDFStatusOK, 1, 4},
      {"%PDF-2.0", PDFStatusOK, 2, 0},
      {"%PDF-1.7 trailing words", PDFStatusOK, 1, 7},
      {"%PDF-..1.3", PDFStatusOK, 1, 3},  // dots at the start are skipped
      {"%PDF-1.x", PDFStatusOK, 1, 0},    // no digits reads as 0
      {"%PDF-1.12.5", PDFStatusOK, 1, 12},
      {"%!PS-Adobe-3.0", PDFStatusPostScript, 0, 0, "header-not-pdf"},
      {"%!PS-Adobe-", PDFStatusPostScript, 0, 0, "header-not-pdf"},
      {"%!PS-Adobe-2.0 EPSF-1.2 %PDF-1.4", PDFStatusPostScript, 0, 0, "header-not-pdf"},
      {"%!PS-Adob", PDFStatusNotPDF, 0, 0, "header-not-pdf"},
      {"%!PS", PDFStatusNotPDF, 0, 0, "header-not-pdf"},
      {"%pdf-1.4", PDFStatusNotPDF, 0, 0, "header-not-pdf"},
      {" %PDF-1.4", PDFStatusNotPDF, 0, 0, "header-not-pdf"},
      {"GIF89a", PDFStatusNotPDF, 0, 0, "header-not-pdf"},
      {"", PDFStatusNotPDF, 0, 0, "header-not-pdf"},
      {"%PDF-", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF-1", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF-1.", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF-.", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF-0.9", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF--1.4", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF-1.-1", PDFStatusSyntax, 0, 0, "header-version"},
      {"%PDF-99999999999.1", PDFStatusSyntax, 0, 0, "header-version"},
  };
  for (const Case& c : cases) {
    // A size of 200 keeps each case above the 128-byte limit, even with an empty header, so that
    // the header check is the one that decides.
    DocumentOver doc(MinimalFile(200, c.header));
    EXPECT_TRUE(EndedWith(*doc.document, c.status, c.reason)) << c.header;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(doc.Parser().MajorVersion(), c.major) << c.header;
      EXPECT_EQ(doc.Parser().MinorVersion(), c.minor) << c.header;
    }
  }
}

// The 208 bytes pass the size limit and begin like a PDF, but no line ever ends. The result is an
// internal error, neither a syntax error nor "not a PDF".
TEST(OpenHeader, HeaderWithoutAnyLineEndRunsOutOfData) {
  EXPECT_EQ(OpenStatus("%PDF-1.4" + std::string(200, ' ')), PDFStatusInternal);
}

TEST(OpenArguments, RequestMustBeUsable) {
  EXPECT_TRUE(EndedWith(CPDFDocument(nullptr), PDFStatusBadArgument, "request-no-file"));
  PDFOpenRequest noName;
  EXPECT_EQ(CPDFDocument(&noName).Status(), PDFStatusBadArgument);

  const std::string path = WriteTempFile(PdfBuilder().Build(), "arguments.pdf");
  const uint32_t pages[] = {1, 2};
  // The page list is a pointer and a count that must be given together. Either half alone is a bad
  // argument, even though the file itself can be opened.
  PDFOpenRequest countOnly;
  countOnly.fileName = path.c_str();
  countOnly.pageCount = 2;
  EXPECT_EQ(CPDFDocument(&countOnly).Status(), PDFStatusBadArgument);
  PDFOpenRequest pointerOnly;
  pointerOnly.fileName = path.c_str();
  pointerOnly.pages = pages;
  EXPECT_EQ(CPDFDocument(&pointerOnly).Status(), PDFStatusBadArgument);
  // The copy keeps the file name and the count of 2, so the added pointer is the only difference
  // from the refused request.
  PDFOpenRequest both = countOnly;
  both.pages = pages;
  EXPECT_EQ(CPDFDocument(&both).Status(), PDFStatusOK);
}

TEST(OpenFile, MissingFileAndFolderCannotBeOpened) {
  // Adding a suffix to a file just written gives a path whose folder exists but whose last part
  // does not.
  const std::string missing = WriteTempFile("x", "exists.pdf") + ".missing";
  EXPECT_EQ(OpenFileStatus(missing), PDFStatusOpenFailed);
  EXPECT_EQ(OpenFileStatus(missing, PDFImportReadWholeFile), PDFStatusOpenFailed);
  const std::string folder = std::filesystem::path(WriteTempFile("x", "folder-marker")).parent_path().string();
  EXPECT_EQ(OpenFileStatus(folder), PDFStatusOpenFailed);
  // An empty name is still a name: it passes the argument check and fails at opening, unlike the
  // request without a name in RequestMustBeUsable.
  EXPECT_EQ(OpenFileStatus(""), PDFStatusOpenFailed);
}

// A named pipe has no size to map or read, and opening it must not wait for
// a writer.
TEST(OpenFile, PipeIsRefusedWithoutWaiting) {
  const std::string fifo = WriteTempFile("x", "pipe-marker") + ".fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The pipe counts as opened but without a usable size, so the status differs from that of a
  // missing file. An open that waited for a writer would hang the test here.
  EXPECT_EQ(OpenFileStatus(fifo), PDFStatusBadFileSize);
  EXPECT_EQ(OpenFileStatus(fifo, PDFImportReadWholeFile), PDFStatusBadFileSize);
  ::unlink(fifo.c_str());
}

// Each way that opening the file fails names its check. A sysfs attribute
// claims 4096 bytes, reads back a few and cannot be mapped, so it provokes the
// read and map failures where the machine has one.
TEST(OpenFile, FailuresNameTheirCheck) {
  const std::string missing = WriteTempFile("x", "reasons-exists.pdf") + ".missing";
  const std::string folder = std::filesystem::path(missing).parent_path().string();
  const std::string small = WriteTempFile(MinimalFile(127), "reasons-127.pdf");
  const std::string fifo = WriteTempFile("x", "reasons-pipe-marker") + ".fifo";
  ::unlink(fifo.c_str());
  // mkfifo fails if the path exists, so a pipe left behind by an interrupted run is removed first.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sysfs = "/sys/devices/system/cpu/online";
  struct Case {
    std::string path;
    uint32_t options;
    PDFStatus status;
    // The short file and the pipe both end with PDFStatusBadFileSize; only the reason shows which
    // of the two checks fired.
    const char* reason;
  } cases[] = {
      {missing, 0, PDFStatusOpenFailed, "file-open"},
      {folder, PDFImportReadWholeFile, PDFStatusOpenFailed, "file-open"},
      {small, 0, PDFStatusBadFileSize, "file-too-short"},
      {fifo, 0, PDFStatusBadFileSize, "file-size"},
      {sysfs, PDFImportReadWholeFile, PDFStatusReadFailed, "file-read-short"},
      {sysfs, 0, PDFStatusMapFailed, "file-map"},
  };
  for (const Case& c : cases) {
    struct stat info {};
    // Where the attribute is absent or reports under 128 bytes, the size check would fire before
    // any read or map, so the case is skipped. The path is compared first, so stat runs for this
    // case alone, and st_size is looked at only after stat succeeds.
    if (c.path == sysfs && (::stat(sysfs.c_str(), &info) != 0 || info.st_size < 128)) continue;
    PDFOpenRequest request;
    request.fileName = c.path.c_str();
    request.options = c.options;
    CPDFDocument document(&request);
    EXPECT_TRUE(EndedWith(document, c.status, c.reason)) << c.path;
  }
  ::unlink(fifo.c_str());
}

// Mapping the file and reading it whole give the same document.
TEST(OpenFile, ReadWholeAndMappedAgree) {
  PdfBuilder builder;
  builder.AddSimplePages({"0 0 m 10 10 l S", "BT ET"});
  const std::string good = builder.Build();
  PdfBuilder::Options broken;
  broken.omitEOF = true;
  // The set mixes a plain file, one without its end marker, one with an appended update and a
  // PostScript file, so agreement is checked on refusals as well.
  const std::string files[] = {good, builder.Build(broken), PdfBuilder::AppendUpdate(good, {{3, "<< >>"}}),
                               "%!PS-Adobe-3.0\n" + std::string(200, '%')};
  int index = 0;
  for (const std::string& bytes : files) {
    // The index moves on while the name is built, so a failure message shows one more than the
    // number in the file name: agree0.pdf is reported as 1.
    const std::string path = WriteTempFile(bytes, "agree" + std::to_string(index++) + ".pdf");
    PDFOpenRequest mapped;
    mapped.fileName = path.c_str();
    PDFOpenRequest whole = mapped;
    whole.options = PDFImportReadWholeFile | 0xFFFFFFF0u;  // other bits are not examined
    CPDFDocument a(&mapped), b(&whole);
    // The same bytes given directly act as a third opinion on the status.
    DocumentOver c(bytes);
    ASSERT_EQ(a.Status(), b.Status()) << index;
    ASSERT_EQ(a.Status(), c.Status()) << index;
    // A refused file has no table worth comparing; its equal statuses are the whole result.
    if (!a.Ok()) continue;
    CPDFXRefTable& ta = a.Parser().XRefTable();
    CPDFXRefTable& tb = b.Parser().XRefTable();
    // Equal counts are asserted before the loop, because the count from one table is used to index
    // both.
    ASSERT_EQ(ta.EntryCount(), tb.EntryCount());
    for (uint32_t n = 0; n < ta.EntryCount(); ++n) {
      EXPECT_EQ(ta.GetEntry(n)->offset, tb.GetEntry(n)->offset) << n;
      EXPECT_EQ(ta.GetEntry(n)->type, tb.GetEntry(n)->type) << n;
    }
    EXPECT_EQ(a.Parser().DataLimit(), b.Parser().DataLimit());
  }
}

}  // namespace
