// The three exported entry points: argument checks, what each writes back into
// the host record, and the statuses of opening as the host sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VexPDFImport.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"

namespace {

// The byte 0xA5 four times: a 32-bit field of a record filled with that byte equals this value
// until something writes to it.
constexpr uint32_t kUntouched = 0xA5A5A5A5u;

// Fills the whole record with the pattern first and then sets the inputs, so status and the
// reserved fields still hold the pattern when the call starts, and a status found afterwards was
// written by the call.
PDFImportParams ImportRecord(const char* file) {
  PDFImportParams params;
  std::memset(&params, 0xA5, sizeof params);
  params.fileName = file;
  params.options = 0;
  params.pageCount = 0;
  params.pages = nullptr;
  params.target = nullptr;
  return params;
}

// The file name is the one input set here; the other fields keep the pattern and show what the
// call wrote.
PDFFileInfoParams InfoRecord(const char* file) {
  PDFFileInfoParams params;
  std::memset(&params, 0xA5, sizeof params);
  params.fileName = file;
  return params;
}

// One page with one stroked line, complete enough to pass the opening checks, so the tests using
// it fail for the reason they set up.
std::string Readable() {
  PdfBuilder builder;
  builder.AddSimplePages({"0 0 m 10 10 l S"}, "", "<< >>");
  return builder.Build();
}

TEST(Exports, NullRecordReturnsZero) {
  EXPECT_EQ(ImportPDFFileToVektra(nullptr), 0);
  EXPECT_EQ(ImportPDFFileToScrivo(nullptr), 0);
  EXPECT_EQ(GetPDFFileInfo(nullptr), 0);
}

TEST(Exports, NullFileNameIsABadArgument) {
  PDFImportParams import = ImportRecord(nullptr);
  import.target = &import;  // never called: the call is refused first
  EXPECT_EQ(ImportPDFFileToVektra(&import), 0);
  EXPECT_EQ(import.status, PDFStatusBadArgument);
  EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusBadArgument, "argument-missing"));
  EXPECT_EQ(import.reserved, kUntouched);
  EXPECT_EQ(import.security1, kUntouched);

  import = ImportRecord(nullptr);
  EXPECT_EQ(ImportPDFFileToScrivo(&import), 0);
  EXPECT_EQ(import.status, PDFStatusBadArgument);
  EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusBadArgument, "argument-missing"));

  // A new record for each call, so that a status left by the previous call cannot satisfy the next
  // check.
  PDFFileInfoParams info = InfoRecord(nullptr);
  EXPECT_EQ(GetPDFFileInfo(&info), 0);
  EXPECT_EQ(info.status, PDFStatusBadArgument);
  EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusBadArgument, "argument-missing"));
  // The cast compares the field as unsigned with the pattern, whatever its own signedness.
  EXPECT_EQ(static_cast<uint32_t>(info.major), kUntouched);
  EXPECT_EQ(info.pageCount, kUntouched);
  EXPECT_EQ(static_cast<uint32_t>(info.reserved2), kUntouched);
}

TEST(Exports, VektraNeedsACallbackObject) {
  // The file is readable, which leaves the null target from ImportRecord as the missing argument.
  const std::string path = WriteTempFile(Readable(), "vektra-target.pdf");
  PDFImportParams params = ImportRecord(path.c_str());
  EXPECT_EQ(ImportPDFFileToVektra(&params), 0);
  EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusBadArgument, "argument-missing"));
}

TEST(Exports, PageCountAndPagesGoTogether) {
  const std::string path = WriteTempFile(Readable(), "selection.pdf");
  const uint32_t pages[] = {1};
  PDFImportParams params = ImportRecord(path.c_str());
  // A count of 2 with null pages is refused here, and pages with a count of 0 below. Zero and null
  // together are accepted, as ScrivoStopsAtDelivery shows by getting past this check.
  params.pageCount = 2;
  EXPECT_EQ(ImportPDFFileToScrivo(&params), 0);
  EXPECT_EQ(params.status, PDFStatusBadArgument);
  EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusBadArgument, "request-page-selection"));

  // Building the record again puts the count back to 0, so that pages is the half that stands
  // alone.
  params = ImportRecord(path.c_str());
  params.pages = pages;
  EXPECT_EQ(ImportPDFFileToScrivo(&params), 0);
  EXPECT_EQ(params.status, PDFStatusBadArgument);
  EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusBadArgument, "request-page-selection"));
}

// A file that passes every check still ends at the delivery step when there
// is no player to deliver to; Scrivo never reads the callback object (the
// record has none).
TEST(Exports, ScrivoStopsAtDelivery) {
  const std::string path = WriteTempFile(Readable(), "scrivo.pdf");
  // Runs with the whole-file option off and on, since both ways of reading must end alike.
  for (uint32_t options : {0u, PDFImportReadWholeFile}) {
    PDFImportParams params = ImportRecord(path.c_str());
    params.options = options;
    EXPECT_EQ(ImportPDFFileToScrivo(&params), 0);
    EXPECT_EQ(params.status, PDFStatusInternal);
    EXPECT_TRUE(EndedWith(PDFLastFailure(), PDFStatusInternal, "no-player"));
    EXPECT_EQ(params.reserved, kUntouched);
    EXPECT_EQ(params.security2, kUntouched);
  }
}

TEST(Exports, OpeningFailuresReachTheHost) {
  PdfBuilder::Options noEOF;
  noEOF.omitEOF = true;
  PdfBuilder builder;
  builder.AddSimplePages({"0 0 m"});
  // The rows fail at successive checks. short.pdf has a header and an end marker but is 9 + 100 +
  // 7 = 116 bytes and fails on size, while text.pdf, at 6 + 200 + 1 = 207 bytes, gets as far as
  // the header check. Two rows share the reason "header-not-pdf" and differ in status, so both are
  // compared.
  struct Case {
    const char* name;
    std::string bytes;  // empty: the file does not exist
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"missing.pdf", "", PDFStatusOpenFailed, "file-open"},
      {"short.pdf", "%PDF-1.4\n" + std::string(100, '%') + "\n%%EOF\n", PDFStatusBadFileSize, "file-too-short"},
      {"postscript.pdf", "%!PS-Adobe-3.0\n" + std::string(200, '%') + "\n", PDFStatusPostScript, "header-not-pdf"},
      {"text.pdf", "Hello\n" + std::string(200, 'x') + "\n", PDFStatusNotPDF, "header-not-pdf"},
      {"header.pdf", "%PDF-\n" + std::string(200, 'x') + "\n", PDFStatusSyntax, "header-version"},
      {"noeof.pdf", builder.Build(noEOF), PDFStatusSyntax, "eof-missing"},
  };
  for (const Case& c : cases) {
    std::string path = WriteTempFile(c.bytes.empty() ? "x" : c.bytes, c.name);
    // The file is written under the plain name to get a usable path; the suffix then makes the
    // path name a file that was not created.
    if (c.bytes.empty()) path += ".gone";
    for (uint32_t options : {0u, PDFImportReadWholeFile}) {
      PDFImportParams import = ImportRecord(path.c_str());
      import.options = options;
      EXPECT_EQ(ImportPDFFileToScrivo(&import), 0) << c.name;
      EXPECT_EQ(import.status, c.status) << c.name;
      EXPECT_TRUE(EndedWith(PDFLastFailure(), c.status, c.reason)) << c.name;
    }
    // Outside the options loop, because this call is made once per file and its record sets no
    // options.
    PDFFileInfoParams info = InfoRecord(path.c_str());
    EXPECT_EQ(GetPDFFileInfo(&info), 0) << c.name;
    EXPECT_EQ(info.status, c.status) << c.name;
    EXPECT_TRUE(EndedWith(PDFLastFailure(), c.status, c.reason)) << c.name;
    // When opening fails only the status is written.
    EXPECT_EQ(static_cast<uint32_t>(info.major), kUntouched) << c.name;
    EXPECT_EQ(static_cast<uint32_t>(info.encrypted), kUntouched) << c.name;
    EXPECT_EQ(static_cast<uint32_t>(info.reserved2), kUntouched) << c.name;
  }
}

}  // namespace
