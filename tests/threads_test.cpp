// Different files imported on different threads at once give the results
// they give one at a time: the library keeps no state shared between calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "filters/PDFDecodeLimit.h"
#include "host/DiscardingTarget.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"

namespace {

// Pairs a written file with the status its import must end with, so a worker can check a result
// without knowing which file it drew.
struct File {
  std::string path;
  PDFStatus status;  // of a full import
};

// Yields one file per outcome, in a fixed order: a clean end, a refusal for encryption, and a
// syntax error from a stray ID operator in the content.
std::vector<File> Files() {
  std::vector<File> files;
  PdfBuilder good;
  good.AddSimplePages({"0 0 m 10 10 l S", "q 2 w Q"}, "", "<< >>");
  files.push_back({WriteTempFile(good.Build(), "threads-good.pdf"), PDFStatusOK});
  PdfBuilder encrypted;
  encrypted.AddSimplePages({"0 0 m"}, "", "<< >>");
  PdfBuilder::Options options;
  options.trailerExtra = "/Root 1 0 R /Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O (" + std::string(32, 'o') +
                         ") /U (" + std::string(32, 'u') + ") >>";
  files.push_back({WriteTempFile(encrypted.Build(options), "threads-encrypted.pdf"), PDFStatusNoDecryption});
  PdfBuilder broken;
  broken.AddSimplePages({"0 0 m ID"}, "", "<< >>");
  files.push_back({WriteTempFile(broken.Build(), "threads-broken.pdf"), PDFStatusSyntax});
  return files;
}

TEST(Threads, ConcurrentImportsOfDifferentFiles) {
  const std::vector<File> files = Files();
  constexpr int kThreads = 6;
  constexpr int kRounds = 30;
  // One slot per thread, sized before any thread starts. Workers write only their own element, so
  // the counts need no lock.
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Neighbouring threads start on different files: in round 0 thread 1 takes index 1 and
        // thread 2 index 2, while thread 3 wraps to index 0. Over 30 rounds each thread imports
        // each of the three files ten times.
        const File& file = files[static_cast<size_t>(t + round) % files.size()];
        DiscardingTarget target;
        PDFImportParams params{};
        params.fileName = file.path.c_str();
        params.target = static_cast<IPDFImportTarget*>(&target);
        ImportPDFFileToVektra(&params);
        if (params.status != file.status) ++mismatches[static_cast<size_t>(t)];
        PDFFileInfoParams info{};
        info.fileName = file.path.c_str();
        GetPDFFileInfo(&info);
        // The broken file must report 0 here, since its error lies in the page content and not in
        // encryption. One round can add two to the count.
        if (info.encrypted != (file.status == PDFStatusNoDecryption ? 1 : 0)) ++mismatches[static_cast<size_t>(t)];
      }
    });
  }
  // The workers hold files and mismatches by reference, so all must finish before the counts are
  // read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

TEST(Threads, ALoweredDecodeLimitStaysOnItsThread) {
  // A test lowers the limit on its own thread; an import on another thread
  // at the same time still decodes its 64 KiB stream.
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> /Contents 4 0 R >>");
  // 64 << 10 is 65536 decoded bytes, 64 times the lowered limit of 1024.
  pdf.AddStream("/Filter /FlateDecode", PdfBuilder::Deflate(std::string(64 << 10, ' ')));
  const std::string file = pdf.Build();
  // Stays in force until the test ends, so it covers both the other thread's import and the last
  // one on this thread.
  CPDFDecodeLimitScope lowered(1024);
  PDFStatus other = PDFStatusInternal;
  std::thread([&] { other = ImportFromMemory(file).status; }).join();
  EXPECT_EQ(other, PDFStatusOK);
  EXPECT_TRUE(EndedWith(ImportFromMemory(file), PDFStatusOutOfMemory, "stream-decode-limit"));
}

}  // namespace
