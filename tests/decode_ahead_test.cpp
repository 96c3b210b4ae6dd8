// The next page's content decoded on a second thread: the host cannot tell,
// except by time. A stream taken from the worker holds the bytes decoding it
// here gives, with the same charges; whatever the worker cannot match is
// decoded here, with the same outcome; a delivery that stops early joins the
// worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "OpenedPdf.h"
#include "PdfBuilder.h"
#include "content/CPDFPageContent.h"
#include "filters/CPDFDecodeAhead.h"
#include "filters/PDFDecodeLimit.h"
#include "host/RecordingTarget.h"
#include "import/CPDFDocument.h"
#include "import/CPDFInterpretAhead.h"
#include "import/CVektraPlayer.h"
#include "import/PDFHostOperations.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"

namespace {

// Path operators that differ from page to page, some kilobytes of them.
std::string PageOperators(int page, int count = 400) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(page) + " " + std::to_string(i) + " m " + std::to_string(i * 3 % 601) + ".5 " +
            std::to_string(page * 7 + i) + " l S\n";
  }
  return text;
}

CPDFReference Object(int number) { return CPDFReference(static_cast<uint32_t>(number), 0); }

// Loads object `number` as a content stream on pdf's parser, with ahead or not.
struct Loaded {
  bool ok = false;
  PDFStatus status = PDFStatusOK;
  std::string reason;
  std::string bytes;
  uint64_t budgetLeft = 0;
};

Loaded LoadContent(OpenedPdf& pdf, int number, CPDFDecodeAhead* ahead) {
  CPDFPageContent content;
  content.SetDecodeAhead(ahead);
  Loaded out;
  out.ok = content.LoadFrom(pdf.parser, LoadKind::DictionaryOrArray, Object(number));
  out.status = content.Status();
  out.reason = content.Reason() != nullptr ? content.Reason() : "";
  out.bytes.assign(reinterpret_cast<const char*>(content.Data()), content.Size());
  out.budgetLeft = pdf.parser.DecodeBudgetRemaining();
  return out;
}

struct StreamCase {
  const char* what;
  std::string entries;
  std::string data;
  bool taken;                    // whether the worker's bytes are used
  uint64_t limit = 0;            // the stream limit when the stream is loaded (0: the default)
  const char* reason = nullptr;  // the check that fires, when one must
};

// Each stream loaded after the worker was asked for it, and on a parser with
// no worker: the same outcome, bytes and budget left. The worker decodes
// with the limit of the moment it was asked; the limit when the stream is
// loaded decides.
void ExpectSameAsDecodedHere(const std::vector<StreamCase>& cases) {
  for (const StreamCase& c : cases) {
    // Object 2 holds the data's length, for an indirect /Length.
    const std::vector<std::string> bodies = {PdfBuilder::StreamBody(c.entries, c.data), std::to_string(c.data.size())};
    OpenedPdf ahead(bodies);
    OpenedPdf here(bodies);
    ASSERT_TRUE(ahead.Opened() && here.Opened()) << c.what;
    CPDFDecodeAhead worker(ahead.parser);
    worker.Submit({Object(1)}, ahead.parser);
    worker.Settle();
    CPDFDecodeLimitScope limit(c.limit);
    const Loaded a = LoadContent(ahead, 1, &worker);
    const Loaded h = LoadContent(here, 1, nullptr);
    EXPECT_EQ(worker.Taken(), c.taken ? 1u : 0u) << c.what;
    EXPECT_EQ(a.ok, h.ok) << c.what;
    EXPECT_EQ(a.status, h.status) << c.what;
    EXPECT_EQ(a.reason, h.reason) << c.what;
    if (c.reason != nullptr) {
      EXPECT_EQ(h.reason, c.reason) << c.what;
    }
    EXPECT_EQ(a.bytes, h.bytes) << c.what;
    EXPECT_EQ(a.budgetLeft, h.budgetLeft) << c.what;
  }
}

TEST(DecodeAheadThreads, StreamsTakenFromTheWorkerHoldTheBytesDecodedHere) {
  const std::string text = PageOperators(1, 4000);
  std::string corrupt = PdfBuilder::Deflate(text);
  corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x55);
  ExpectSameAsDecodedHere({
      {"flate", "/Filter /FlateDecode", PdfBuilder::Deflate(text), true},
      {"flate to nothing", "/Filter /FlateDecode", PdfBuilder::Deflate(""), true},
      {"flate named in an array", "/Filter [/FlateDecode]", PdfBuilder::Deflate(text), true},
      {"indirect length", "/Length 2 0 R /Filter /FlateDecode", PdfBuilder::Deflate(text), true},
      {"flate with parameters", "/Filter /FlateDecode /DecodeParms << /Predictor 1 >>", PdfBuilder::Deflate(text),
       false},
      {"flate twice", "/Filter [/FlateDecode /FlateDecode]", PdfBuilder::Deflate(PdfBuilder::Deflate(text)), false},
      {"plain", "", text, false},
      {"corrupt flate", "/Filter /FlateDecode", corrupt, false, 0, "flate-data"},
      {"cut short", "/Filter /FlateDecode", PdfBuilder::Deflate(text).substr(0, 100), false, 0, "flate-data"},
  });
}

TEST(DecodeAheadThreads, AResultLargerThanTheAllowanceHereIsDecodedHere) {
  // Exactly the result's size still fits.
  const std::string text = PageOperators(2, 2000);
  const std::string data = PdfBuilder::Deflate(text);
  ExpectSameAsDecodedHere({
      {"limit at the size", "/Filter /FlateDecode", data, true, text.size(), ""},
      {"limit a byte short", "/Filter /FlateDecode", data, false, text.size() - 1, "stream-decode-limit"},
      {"limit far below", "/Filter /FlateDecode", data, false, 100, "stream-decode-limit"},
  });
}

TEST(DecodeAheadThreads, OnlyTheSameObjectAndBytesAreTaken) {
  // Asked for object 1; object 2 has the very same dictionary and data but
  // is another object, so it is decoded here, and object 1 later still
  // finds its result.
  const std::string stream = PdfBuilder::StreamBody("/Filter /FlateDecode", PdfBuilder::Deflate(PageOperators(3)));
  OpenedPdf pdf({stream, stream});
  ASSERT_TRUE(pdf.Opened());
  CPDFDecodeAhead worker(pdf.parser);
  worker.Submit({Object(1)}, pdf.parser);
  worker.Settle();
  const Loaded second = LoadContent(pdf, 2, &worker);
  EXPECT_EQ(worker.Taken(), 0u);
  const Loaded first = LoadContent(pdf, 1, &worker);
  EXPECT_EQ(worker.Taken(), 1u);
  EXPECT_TRUE(first.ok && second.ok);
  EXPECT_EQ(first.bytes, second.bytes);
  // A result is taken once; the same object again is decoded here.
  const Loaded again = LoadContent(pdf, 1, &worker);
  EXPECT_EQ(worker.Taken(), 1u);
  EXPECT_EQ(again.bytes, first.bytes);
}

TEST(DecodeAheadThreads, ThePageBeforeIsDroppedAndStoppingJoinsABusyWorker) {
  // 30 MB of spaces from some kilobytes keep the worker busy for a while.
  const std::string large =
      PdfBuilder::StreamBody("/Filter /FlateDecode", PdfBuilder::Deflate(std::string(30 << 20, ' ')));
  auto small = [](int page) {
    return PdfBuilder::StreamBody("/Filter /FlateDecode", PdfBuilder::Deflate(PageOperators(page)));
  };
  OpenedPdf pdf({large, small(1), small(2), small(3)});
  ASSERT_TRUE(pdf.Opened());
  {
    CPDFDecodeAhead worker(pdf.parser);
    // Page 1 has objects 2 and 3; page 2 object 4. Page 1's object 3 is
    // still there while page 2 is asked for.
    worker.Submit({Object(2), Object(3)}, pdf.parser);
    worker.Settle();
    EXPECT_TRUE(LoadContent(pdf, 2, &worker).ok);
    worker.Submit({Object(4)}, pdf.parser);
    worker.Settle();
    EXPECT_TRUE(LoadContent(pdf, 3, &worker).ok);
    EXPECT_EQ(worker.Taken(), 2u);
    // Two pages on, page 2's object 4, never loaded, is gone: it is decoded
    // here.
    worker.Submit({Object(2)}, pdf.parser);
    worker.Submit({Object(1), Object(2)}, pdf.parser);
    EXPECT_TRUE(LoadContent(pdf, 4, &worker).ok);
    EXPECT_EQ(worker.Taken(), 2u);
  }  // joined while it may still be inflating object 1
  CPDFDecodeAhead idle(pdf.parser);
  EXPECT_FALSE(idle.Started());
  idle.Submit({}, pdf.parser);
  EXPECT_FALSE(idle.Started());
}

TEST(DecodeAheadThreads, AWorkerThatCaughtUpIsWokenForTheLaterPages) {
  // Pages asked for as delivery asks for them (up to kPagesAhead after the
  // one being played) and played slowly: the worker, asleep once it has
  // caught up, is woken again for the pages after and at the end of the
  // document, so nearly every page is taken from it.
  constexpr int kPages = 40;
  std::vector<std::string> streams;
  for (int page = 0; page < kPages; ++page) {
    streams.push_back(PdfBuilder::StreamBody("/Filter /FlateDecode", PdfBuilder::Deflate(PageOperators(page, 50))));
  }
  OpenedPdf pdf(streams);
  ASSERT_TRUE(pdf.Opened());
  CPDFDecodeAhead worker(pdf.parser);
  for (uint64_t current = 0; current < kPages; ++current) {
    for (uint64_t slot = std::max<uint64_t>(worker.LastSlot() + 1, current + 1);
         slot <= current + CPDFDecodeAhead::kPagesAhead && slot < kPages; ++slot) {
      worker.Submit({Object(static_cast<int>(slot) + 1)}, pdf.parser, slot, current);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_TRUE(LoadContent(pdf, static_cast<int>(current) + 1, &worker).ok);
  }
  // Page 1 is never asked for; a busy machine may keep the worker from a
  // page or two.
  EXPECT_GE(worker.Taken(), uint64_t{kPages} - 4);
}

TEST(DecodeAheadThreads, APageNamingAStreamManyTimesIsAskedForAFewHundredTimes) {
  // Every stream loaded looks through the streams asked for: a page that
  // names one stream 20,000 times gets kMostRequests of them decoded ahead,
  // and the rest decoded here, with the same bytes.
  OpenedPdf pdf({PdfBuilder::StreamBody("/Filter /FlateDecode", PdfBuilder::Deflate(PageOperators(1, 20)))});
  ASSERT_TRUE(pdf.Opened());
  CPDFDecodeAhead worker(pdf.parser);
  worker.Submit(std::vector<CPDFReference>(20000, Object(1)), pdf.parser, 1, 0);
  worker.Settle();
  const Loaded here = LoadContent(pdf, 1, nullptr);
  for (int i = 0; i < 20000; ++i) {
    const Loaded loaded = LoadContent(pdf, 1, &worker);
    ASSERT_TRUE(loaded.ok);
    ASSERT_EQ(loaded.bytes, here.bytes);
  }
  EXPECT_EQ(worker.Taken(), CPDFDecodeAhead::kMostRequests);
}

// pages[i] lists page i's content streams, each stream written with entries.
std::string Document(const std::vector<std::vector<std::string>>& pages, const std::string& entries, bool compress) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  const int tree = pdf.Reserve();
  std::string kids;
  for (const std::vector<std::string>& streams : pages) {
    std::string contents;
    for (const std::string& text : streams) {
      contents += std::to_string(pdf.AddStream(entries, compress ? PdfBuilder::Deflate(text) : text)) + " 0 R ";
    }
    kids += std::to_string(pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> "
                                   "/Contents [" +
                                   contents + "] >>")) +
            " 0 R ";
  }
  pdf.Set(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  return pdf.Build();
}

TEST(DecodeAheadThreads, FlatePagesDeliverTheCallsOfPlainOnes) {
  std::vector<std::vector<std::string>> pages;
  for (int page = 0; page < 24; ++page) {
    std::vector<std::string> streams = {PageOperators(page)};
    if (page % 3 == 1) streams.push_back(PageOperators(page + 100, 50));  // two streams, one graphics state
    if (page % 5 == 2) streams.insert(streams.begin(), "q 2 w Q\n");
    pages.push_back(streams);
  }
  const MemoryImport flate =
      ImportFromMemory(Document(pages, "/Filter /FlateDecode", true), true, PDFImportDecodeAhead);
  const MemoryImport plain = ImportFromMemory(Document(pages, "", false), true);
  EXPECT_EQ(flate.status, PDFStatusOK);
  EXPECT_EQ(plain.status, PDFStatusOK);
  EXPECT_GT(flate.calls.size(), 24u * 400u);
  EXPECT_EQ(flate.calls, plain.calls);
}

struct Outcome {
  PDFStatus status;
  std::string reason;
  uint32_t object;
  int64_t calls;
};

Outcome Import(const std::string& file, const std::vector<RecordingTarget::Refusal>& refusals = {}) {
  RecordingTarget target;
  for (const RecordingTarget::Refusal& refusal : refusals) target.Refuse(refusal);
  const MemoryImport outcome = ImportIntoTarget(file, target, PDFImportDecodeAhead);
  return {outcome.status, outcome.reason != nullptr ? outcome.reason : "", outcome.object, target.CallCount()};
}

TEST(DecodeAheadThreads, TheBudgetSpentByEarlierPagesStopsTheNextThere) {
  // Page 1 draws one MiB of spaces as many times as the document's budget
  // allows; page 2's MiB, decoded ahead, does not fit what is left.
  const std::string mebibyte = std::string(1 << 20, ' ');
  uint64_t times = 0;
  const std::string file = PdfBuilder::SpendingTheDecodeBudget(times, {{0}}, {mebibyte});
  const Outcome outcome = Import(file);
  EXPECT_EQ(outcome.status, PDFStatusOutOfMemory);
  EXPECT_EQ(outcome.reason, "document-decode-budget");
  EXPECT_EQ(outcome.object, 6u);
  // One page fewer on page 1: both pages fit.
  uint64_t fewer = times - 1;
  EXPECT_EQ(Import(PdfBuilder::SpendingTheDecodeBudget(fewer, {{0}}, {mebibyte})).status, PDFStatusOK);
}

TEST(DecodeAheadThreads, AFailureOrRefusalOnAPageJoinsTheWorker) {
  std::vector<std::vector<std::string>> pages;
  for (int page = 0; page < 6; ++page) pages.push_back({PageOperators(page, 3000)});
  std::vector<std::vector<std::string>> broken = pages;
  broken[1][0] += "0 0 m ID\n";
  const std::string file = Document(pages, "/Filter /FlateDecode", true);
  struct RefusalCase {
    RecordingTarget::Refusal refusal;
    const char* reason;
  };
  for (const RefusalCase& c : {RefusalCase{{"EndPage", 1, 0}, "host-end-page"},
                               RefusalCase{{"BeginPage", 2, 0}, "host-begin-page"}, RefusalCase{{"", 2000, 0}, ""}}) {
    const Outcome outcome = Import(file, {c.refusal});
    EXPECT_EQ(outcome.status, PDFStatusHostRefused) << c.refusal.operation;
    if (*c.reason != '\0') {
      EXPECT_EQ(outcome.reason, c.reason);
    }
  }
  const Outcome failed = Import(Document(broken, "/Filter /FlateDecode", true));
  EXPECT_EQ(failed.status, PDFStatusSyntax);
  EXPECT_EQ(Import(Document(broken, "", false)).reason, failed.reason);
}

#ifdef __linux__
int ThreadCount() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  int threads = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "Threads: %d", &threads) == 1) break;
  }
  std::fclose(status);
  return threads;
}

// A host that notes, at the end of each page, how many threads the process runs.
class ThreadCountingTarget final : public IPDFImportTarget {
 public:
#  define VEXPDF_COUNTING(slot, name, parameters, arguments)                        \
    int32_t name parameters override {                                              \
      if (std::strcmp(#name, "EndPage") == 0) most = std::max(most, ThreadCount()); \
      return Accept arguments;                                                      \
    }
  VEXPDF_HOST_OPERATIONS(VEXPDF_COUNTING)
#  undef VEXPDF_COUNTING

  int most = 0;

 private:
  template <class... Arguments>
  static int32_t Accept(Arguments...) {
    return 1;
  }
};

TEST(DecodeAheadThreads, OnlyTheOptionsStartThreads) {
  std::vector<std::vector<std::string>> pages;
  for (int page = 0; page < 40; ++page) pages.push_back({PageOperators(page, 100)});
  const std::string file = Document(pages, "/Filter /FlateDecode", true);
  // Sanitizers may run threads of their own (ThreadSanitizer starts one with
  // the first thread created), so the imports without the bit come first.
  const int before = ThreadCount();
  ASSERT_GT(before, 0);
  // Interpreting ahead needs two workers' worth of pages and processors, and not the
  // tolerant reading.
  const bool interpreters = CPDFInterpretAhead::WorkersFor(40) > 0;
  for (const uint32_t options : {0u, PDFImportTolerant, PDFImportTolerant | PDFImportInterpretAhead,
                                 PDFImportDecodeAhead, PDFImportInterpretAhead}) {
    ThreadCountingTarget target;
    EXPECT_EQ(ImportIntoTarget(file, target, options).status, PDFStatusOK) << options;
    if (options == PDFImportDecodeAhead || (options == PDFImportInterpretAhead && interpreters)) {
      EXPECT_GT(target.most, before) << options;
    } else {
      EXPECT_EQ(target.most, before) << options;
    }
  }
}
#endif

}  // namespace
