// The command-line host: `vexpdf info --json` reports the statuses of the
// library, and the exit code tells success (0), failure (1) and misuse (2).
#include <gtest/gtest.h>

#include <string>

#include "support/PdfBuilder.h"
#include "support/ToolRun.h"

namespace {

TEST(VexpdfInfo, JsonReportsOpeningStatuses) {
  // The first case is only 15 bytes long and fails on its size. The others are padded past 200
  // bytes so that they get beyond the size test and fail on what their first bytes say.
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    const char* statusName;
  } cases[] = {
      {"info-short.pdf", "%PDF-1.4\n%%EOF\n", 5, "PDFStatusBadFileSize"},
      {"info-ps.pdf", "%!PS-Adobe-3.0\n" + std::string(200, '%') + "\n", 18, "PDFStatusPostScript"},
      {"info-text.pdf", std::string(200, 't') + "\nmore text\n", 9, "PDFStatusNotPDF"},
      {"info-header.pdf", "%PDF-\n" + std::string(200, '%') + "\n", 8, "PDFStatusSyntax"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteTempFile(c.bytes, c.name);
    ToolRun result = RunVexpdf("info --json " + Quote(path));
    EXPECT_EQ(result.exitCode, 1) << c.name;
    // The comma closes the number, so an expected 1 could not be satisfied by 18.
    EXPECT_TRUE(Contains(result.out, "\"status\":" + std::to_string(c.status) + ",")) << result.out;
    EXPECT_TRUE(Contains(result.out, std::string("\"statusName\":\"") + c.statusName + "\"")) << result.out;
    EXPECT_EQ(result.out.front(), '{') << result.out;
  }
  // A file is really written and ".missing" is added to its path, so the folder exists and only
  // the name is absent.
  ToolRun missing = RunVexpdf("info --json " + Quote(WriteTempFile("x", "info-gone") + ".missing"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(Contains(missing.out, "\"status\":4,")) << missing.out;
}

// The statuses of the cross-reference chain and of the trailer, as both
// `info --json` and `check --structure --json` report them.
TEST(VexpdfInfo, JsonReportsChainAndTrailerStatuses) {
  auto onePage = [](const PdfBuildOptions& options) {
    PdfBuilder b;
    b.AddSimplePages({"0 0 m"}, "", "<< >>");
    return b.Build(options);
  };
  const std::string k32(32, 'x');
  const std::string standard = "/Filter /Standard /P -4 /O (" + k32 + ") /U (" + k32 + ")";
  // The version parameter matters: the same /Encrypt entry counts as encryption under a 1.4 header
  // but is ignored under 1.0, as two of the cases below expect.
  auto withTrailer = [&](const std::string& extra, const std::string& version = "1.4") {
    PdfBuilder b(version);
    b.AddSimplePages({"0 0 m"}, "", "<< >>");
    PdfBuildOptions options;
    options.trailerExtra = "/Root 1 0 R " + extra;
    return b.Build(options);
  };
  PdfBuildOptions trailing, sameLine, loop;
  trailing.afterEOF = "junk\nmore junk\n";
  sameLine.trailerSameLine = true;
  // An update whose /Prev names its own section.
  loop.size = 5;
  // Any number will do for the first build, which serves only to find out where the new section
  // starts.
  loop.prev = 1;
  const std::string base = onePage({});
  // The section starts before the trailer that holds /Prev, so writing the real, longer number in
  // the second build does not move it. The assertion below confirms that the file points at
  // itself.
  loop.prev = PdfBuilder::StartXRefOf(PdfBuilder::AppendUpdate(base, {{4, "<< >>"}}, loop));
  const std::string looped = PdfBuilder::AppendUpdate(base, {{4, "<< >>"}}, loop);
  ASSERT_NE(looped.find("/Prev " + std::to_string(PdfBuilder::StartXRefOf(looped)) + " "), std::string::npos);

  // The two commands can disagree about one file. With /V 1 /R 2, info opens it (status 0,
  // encrypted true) but check ends with 13, as it cannot decrypt. In the /ID case, 30 hex digits
  // make 15 bytes where the second string has 16, and both commands answer 8.
  struct Case {
    const char* name;
    std::string bytes;
    int infoStatus;
    bool encrypted;
    int checkStatus;
    // Kept apart from checkStatus because 19 occurs with both values: it means readable when only
    // the player was lacking, and unreadable when opening itself ran off the data.
    bool readable;
  } cases[] = {
      {"chain-trailing.pdf", onePage(trailing), 0, false, 19, true},
      // Runs off the end of the data while opening: 19, but not readable.
      {"chain-same-line.pdf", onePage(sameLine), 19, false, 19, false},
      {"chain-loop.pdf", looped, 8, false, 8, false},
      {"trailer-v2.pdf", withTrailer("/Encrypt << " + standard + " /V 2 /R 2 >>"), 10, false, 10, false},
      {"trailer-r3.pdf", withTrailer("/Encrypt << " + standard + " /V 1 /R 3 >>"), 10, false, 10, false},
      {"trailer-v1r2.pdf", withTrailer("/Encrypt << " + standard + " /V 1 /R 2 >>"), 0, true, 13, false},
      {"trailer-v1r2-old.pdf", withTrailer("/Encrypt << " + standard + " /V 1 /R 2 >>", "1.0"), 0, false, 19, true},
      {"trailer-id30.pdf", withTrailer("/ID [<" + std::string(30, '0') + "> <" + std::string(32, '0') + ">]"), 8, false,
       8, false},
  };
  for (const Case& c : cases) {
    const std::string path = WriteTempFile(c.bytes, c.name);
    ToolRun info = RunVexpdf("info --json " + Quote(path));
    EXPECT_EQ(info.exitCode, c.infoStatus == 0 ? 0 : 1) << c.name;
    // In the info record the status comes first, hence the brace; in the check record it follows
    // the file name, hence the comma in the later test.
    EXPECT_TRUE(Contains(info.out, "{\"status\":" + std::to_string(c.infoStatus) + ",")) << c.name << info.out;
    EXPECT_TRUE(Contains(info.out, std::string("\"encrypted\":") + (c.encrypted ? "true" : "false"))) << info.out;
    ToolRun check = RunVexpdf("check --structure --json " + Quote(path));
    EXPECT_EQ(check.exitCode, c.readable ? 0 : 1) << c.name;
    EXPECT_TRUE(Contains(check.out, ",\"status\":" + std::to_string(c.checkStatus) + ",")) << c.name << check.out;
    EXPECT_TRUE(Contains(check.out, std::string("\"readable\":") + (c.readable ? "true" : "false"))) << check.out;
  }
}

// The page carries /SeparationInfo, which makes the library emit a debug message. Comparing the
// whole output, not searching in it, is what proves that no such text slipped in beside the JSON
// record.
TEST(VexpdfInfo, DiagnosticStaysOffStandardOutput) {
  PdfBuilder b("1.3");
  b.AddSimplePages({"0 0 m"}, "/SeparationInfo 1 0 R", "<< >>");
  const std::string path = WriteTempFile(b.Build(), "separation.pdf");
  ToolRun check = RunVexpdf("check --structure --json " + Quote(path));
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.out, "{\"file\":" + std::string("\"") + path +
                           "\",\"status\":19,\"statusName\":\"PDFStatusInternal\",\"reason\":\"no-player\","
                           "\"readable\":true}\n");
}

TEST(VexpdfInfo, ReadableFileExitsWithZero) {
  // The literals are joined by the compiler, so VEXPDF_SOURCE_DIR must be defined as a quoted
  // string.
  const std::string sample = VEXPDF_SOURCE_DIR "/examples/sample.pdf";
  ToolRun json = RunVexpdf("info --json " + Quote(sample));
  EXPECT_EQ(json.exitCode, 0) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"status\":0,")) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"version\":\"1.4\"")) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"pages\":4")) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"encrypted\":false")) << json.out;
  ToolRun text = RunVexpdf("info " + Quote(sample));
  EXPECT_EQ(text.exitCode, 0) << text.out;
  EXPECT_TRUE(Contains(text.out, "PDFStatusOK")) << text.out;
}

TEST(VexpdfInfo, MisuseExitsWithTwo) {
  // The empty string runs the tool with no arguments at all. The info command takes exactly one
  // file, so both none and two are misuse.
  for (const char* arguments : {"", "info", "info --json", "info a.pdf b.pdf", "info --bogus a.pdf", "frobnicate"}) {
    EXPECT_EQ(RunVexpdf(arguments).exitCode, 2) << arguments;
  }
  EXPECT_EQ(RunVexpdf("--help").exitCode, 0);
  EXPECT_EQ(RunVexpdf("--version").exitCode, 0);
}

}  // namespace
