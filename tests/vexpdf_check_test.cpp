#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "PdfBuilder.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string out;
};

ToolRun Vexpdf(const std::string& arguments) {
  const std::string command = std::string(VEXPDF_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, ""};
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Fixture(const std::string& name, const std::string& pageExtra, const std::string& trailerExtra = "") {
  PdfBuilder b;
  b.AddSimplePages({"0 0 m", "1 1 l"}, pageExtra, "<< >>");
  PdfBuildOptions options;
  options.trailerExtra = "/Root 1 0 R " + trailerExtra;
  return WriteTempFile(b.Build(options), name);
}

TEST(VexpdfCheck, ReportsEachFileAndSummarises) {
  const std::string good = Fixture("good.pdf", "");
  const std::string rotated = Fixture("rotated.pdf", "/Rotate 45");
  const std::string encrypted = Fixture(
      "encrypted.pdf", "",
      "/Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O (" + std::string(32, 'o') + ") /U (" + std::string(32, 'u') +
          ") >>");

  ToolRun one = Vexpdf("check --structure " + good);
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.out, good + ": readable\n1 of 1 files readable\n");

  ToolRun three = Vexpdf("check --structure " + good + " " + rotated + " " + encrypted);
  EXPECT_EQ(three.exitCode, 1);
  EXPECT_EQ(three.out, good + ": readable\n" + rotated + ": status 8 PDFStatusSyntax\n" + encrypted +
                           ": status 13 PDFStatusNoDecryption\n1 of 3 files readable\n");

  ToolRun json = Vexpdf("check --structure --json " + good + " " + rotated);
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(json.out, "{\"file\":\"" + good + "\",\"status\":19,\"statusName\":\"PDFStatusInternal\",\"readable\":true}\n" +
                          "{\"file\":\"" + rotated +
                          "\",\"status\":8,\"statusName\":\"PDFStatusSyntax\",\"readable\":false}\n");
}

TEST(VexpdfCheck, UsageErrors) {
  EXPECT_EQ(Vexpdf("check").exitCode, 2);
  EXPECT_EQ(Vexpdf("check --structure").exitCode, 2);
  EXPECT_EQ(Vexpdf("check x.pdf").exitCode, 2);
  EXPECT_EQ(Vexpdf("check --structure --bogus x.pdf").exitCode, 2);
}

TEST(VexpdfInfo, ReportsRealValues) {
  const std::string good = Fixture("info.pdf", "");
  ToolRun info = Vexpdf("info --json " + good);
  EXPECT_EQ(info.exitCode, 0);
  EXPECT_EQ(info.out, "{\"status\":0,\"statusName\":\"PDFStatusOK\",\"version\":\"1.4\",\"pages\":2,\"encrypted\":false}\n");
  const std::string unsupported = Fixture(
      "v2.pdf", "",
      "/Encrypt << /Filter /Standard /V 2 /R 2 /P -4 /O (" + std::string(32, 'o') + ") /U (" + std::string(32, 'u') +
          ") >>");
  info = Vexpdf("info --json " + unsupported);
  EXPECT_EQ(info.exitCode, 1);
  EXPECT_NE(info.out.find("\"status\":10,\"statusName\":\"PDFStatusUnsupportedEncryption\""), std::string::npos)
      << info.out;
}

}  // namespace
