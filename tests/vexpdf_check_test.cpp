/*
 * Builds small PDFs in memory, writes them to temporary files, runs the vexpdf tool on them and
 * compares its exit code and printed text. The fixture helpers give the same two-page document
 * with optional page or trailer entries, so a test can break one thing at a time. Where a byte
 * offset is expected, the test builds the same bytes again and measures them instead of
 * hard-coding a number. Exit code 0 stands for success, 1 for a file that failed and 2 for a wrong
 * command line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PdfBuilder.h"
#include "ToolRun.h"

namespace {

// The trailer text written here already holds /Root, so callers pass only the additional entries.
// The result depends on the arguments alone, which lets a test rebuild a file's bytes to work out
// offsets in it.
std::string FixtureBytes(const std::string& pageExtra, const std::string& trailerExtra = "") {
  PdfBuilder b;
  b.AddSimplePages({"0 0 m", "1 1 l"}, pageExtra, "<< >>");
  PdfBuildOptions options;
  options.trailerExtra = "/Root 1 0 R " + trailerExtra;
  return b.Build(options);
}

std::string Fixture(const std::string& name, const std::string& pageExtra, const std::string& trailerExtra = "") {
  return WriteTempFile(FixtureBytes(pageExtra, trailerExtra), name);
}

TEST(VexpdfCheck, ReportsEachFileAndSummarises) {
  const std::string good = Fixture("good.pdf", "");
  const std::string rotated = Fixture("rotated.pdf", "/Rotate 45");
  const std::string encrypted = Fixture("encrypted.pdf", "",
                                        "/Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O (" + std::string(32, 'o') +
                                            ") /U (" + std::string(32, 'u') + ") >>");

  ToolRun one = RunVexpdf("check --structure " + good);
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.out, good + ": readable\n1 of 1 files readable\n");

  // One readable file does not rescue the run: a single failure makes the exit code 1. The report
  // keeps the order of the arguments.
  ToolRun three = RunVexpdf("check --structure " + good + " " + rotated + " " + encrypted);
  EXPECT_EQ(three.exitCode, 1);
  // Each failure names the check and where it fired: the line of the page
  // dictionary (object 4) that holds /Rotate, the trailer that holds /Encrypt.
  const std::string rotatedLine =
      std::to_string(PdfBuilder::ObjectOffset(FixtureBytes("/Rotate 45"), 4) + int64_t{8});  // after "4 0 obj\n"
  const std::string encryptedBytes =
      FixtureBytes("", "/Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O (" + std::string(32, 'o') + ") /U (" +
                           std::string(32, 'u') + ") >>");
  // The search runs from the end and gives the offset of the keyword itself, which is the place
  // the tool reports for a trailer problem.
  const std::string trailer = std::to_string(encryptedBytes.rfind("trailer\n"));
  EXPECT_EQ(three.out, good + ": readable\n" + rotated + ": status 8 PDFStatusSyntax\n" +
                           "  reason: rotate-not-multiple-of-90 (object 4, offset " + rotatedLine + ")\n" + encrypted +
                           ": status 13 PDFStatusNoDecryption\n  reason: decryption-unavailable (offset " + trailer +
                           ")\n1 of 3 files readable\n");

  // A structural check has no player to hand the pages to, so even the good file carries status
  // 19. Scripts have to look at "readable", which is also what the exit code follows here.
  ToolRun json = RunVexpdf("check --structure --json " + good + " " + rotated);
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(json.out,
            "{\"file\":\"" + good +
                "\",\"status\":19,\"statusName\":\"PDFStatusInternal\",\"reason\":\"no-player\",\"readable\":true}\n" +
                "{\"file\":\"" + rotated +
                "\",\"status\":8,\"statusName\":\"PDFStatusSyntax\",\"reason\":\"rotate-not-multiple-of-90\","
                "\"object\":4,\"offset\":" +
                rotatedLine + ",\"readable\":false}\n");
}

TEST(VexpdfCheck, FullCheckPlaysEveryPage) {
  const std::string good = Fixture("full-good.pdf", "");
  // Readable as a structure, but its second page's content has "ID" outside
  // an inline image.
  PdfBuilder bad;
  bad.AddSimplePages({"0 0 m", "1 1 l ID"}, "", "<< >>");
  const std::string content = WriteTempFile(bad.Build(), "full-bad-content.pdf");

  // Without playing the content, the stray "ID" goes unnoticed and the file passes.
  EXPECT_EQ(RunVexpdf("check --structure " + content).exitCode, 0);
  // With three jobs the files may finish in any order, yet the report must follow the command
  // line. The good file is named twice, and each mention gets its own line and counts in "2 of 3".
  ToolRun run = RunVexpdf("check --jobs 3 " + good + " " + content + " " + good);
  EXPECT_EQ(run.exitCode, 1);
  // Object 5 is the second page's content stream.
  EXPECT_EQ(run.out, good + ": ok\n" + content +
                         ": status 8 PDFStatusSyntax\n  reason: inline-image-outside (object 5)\n" + good +
                         ": ok\n2 of 3 files ok\n");
  ToolRun json = RunVexpdf("check --json " + good);
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(json.out,
            "{\"file\":\"" + good + "\",\"status\":0,\"statusName\":\"PDFStatusOK\",\"reason\":null,\"ok\":true}\n");
}

TEST(VexpdfTrace, PrintsEveryCallThenTheResult) {
  const std::string good = Fixture("trace.pdf", "");
  ToolRun text = RunVexpdf("trace " + good + " --pages 2");
  EXPECT_EQ(text.exitCode, 0);
  // Calling rfind with position 0 can match only at the start, so this is a prefix test. The rest
  // of the BeginPage line is left open.
  EXPECT_EQ(text.out.rfind("BeginDocument\nDeclareFonts count=0 fonts=null cancel=0\nBeginPage ", 0), 0u);
  EXPECT_NE(text.out.find("\nLineTo point=[1 1]\nEndPage\nEndDocument\nresult=1 status=0 statusName=PDFStatusOK\n"),
            std::string::npos);
  EXPECT_EQ(text.out.find("MoveTo"), std::string::npos) << "page 1 is not selected";
  EXPECT_EQ(RunVexpdf("trace " + good + " --read-whole").out, RunVexpdf("trace " + good).out);

  // The document has two pages, so page 3 does not exist. BeginDocument has already been printed
  // by then, and the result line follows it directly, without DeclareFonts or EndDocument.
  ToolRun json = RunVexpdf("trace --json " + good + " --pages 3");
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(json.out,
            "{\"op\":\"BeginDocument\"}\n{\"result\":0,\"status\":19,\"statusName\":\"PDFStatusInternal\","
            "\"reason\":\"page-slot-empty\"}\n");
  EXPECT_EQ(RunVexpdf("trace " + good + " --pages 1,x").exitCode, 2);
  EXPECT_EQ(RunVexpdf("trace").exitCode, 2);
}

TEST(VexpdfTrace, ReadmeCommandTracesTheSample) {
  std::ifstream readme(std::string(VEXPDF_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << readme.rdbuf();
  // An unreadable README leaves the text empty and stops the test here too.
  ASSERT_NE(text.str().find("vexpdf trace examples/sample.pdf"), std::string::npos);

  ToolRun run = RunVexpdf("trace " + std::string(VEXPDF_SOURCE_DIR) + "/examples/sample.pdf");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("BeginDocument\nDeclareFonts count=3 fonts=[{name=\"Helvetica\" kind=0 index=0}"
                          " {name=\"Times-Bold\" kind=0 index=1} {name=\"HeiseiMin-W3\" kind=3 index=2 cmap=33}]"
                          " cancel=0\nBeginPage ",
                          0),
            0u)
      << run.out;
  size_t pages = 0;
  // The search resumes one character on, not after the whole match, because neighbouring matches
  // share a newline: "\nEndPage\nEndPage\n" matches at 0 and again at 8.
  for (size_t at = run.out.find("\nEndPage\n"); at != std::string::npos; at = run.out.find("\nEndPage\n", at + 1)) {
    ++pages;
  }
  EXPECT_EQ(pages, 4u);
  EXPECT_NE(run.out.find("\nShowText "), std::string::npos) << "the sample shows text";
  const std::string end = "\nEndPage\nEndDocument\nresult=1 status=0 statusName=PDFStatusOK\n";
  // This has to stop the test on short output, since the unsigned subtraction below would wrap and
  // substr would throw.
  ASSERT_GE(run.out.size(), end.size());
  EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
}

TEST(VexpdfCheck, UsageErrors) {
  EXPECT_EQ(RunVexpdf("check").exitCode, 2);
  EXPECT_EQ(RunVexpdf("check --structure").exitCode, 2);
  EXPECT_EQ(RunVexpdf("check --jobs 0 x.pdf").exitCode, 2);
  EXPECT_EQ(RunVexpdf("check --structure --bogus x.pdf").exitCode, 2);
}

TEST(VexpdfInfo, ReportsRealValues) {
  const std::string good = Fixture("info.pdf", "");
  ToolRun info = RunVexpdf("info --json " + good);
  EXPECT_EQ(info.exitCode, 0);
  EXPECT_EQ(info.out,
            "{\"status\":0,\"statusName\":\"PDFStatusOK\",\"reason\":null,\"version\":\"1.4\",\"pages\":2,"
            "\"encrypted\":false}\n");
  // Only /V differs from the encrypted fixture of the check test: /V 1 gets as far as status 13
  // there, while /V 2 is turned down with status 10.
  const std::string unsupported = Fixture("v2.pdf", "",
                                          "/Encrypt << /Filter /Standard /V 2 /R 2 /P -4 /O (" + std::string(32, 'o') +
                                              ") /U (" + std::string(32, 'u') + ") >>");
  info = RunVexpdf("info --json " + unsupported);
  EXPECT_EQ(info.exitCode, 1);
  EXPECT_NE(info.out.find("\"status\":10,\"statusName\":\"PDFStatusUnsupportedEncryption\""), std::string::npos)
      << info.out;
}

}  // namespace
