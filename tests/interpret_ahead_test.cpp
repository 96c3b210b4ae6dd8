// Pages interpreted ahead on other threads: the host cannot tell, except by
// time. Whatever the workers make, the calls, records, status, reason and
// place are those of the calling thread alone; pages whose calls a log does
// not keep, and every failure, are played on the calling thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "PdfBuilder.h"
#include "content/CPDFCallLog.h"
#include "filters/PDFDecodeLimit.h"
#include "host/RecordingTarget.h"
#include "import/CPDFInterpretAhead.h"
#include "import/CVektraPlayer.h"
#include "support/MemoryImport.h"

namespace {

constexpr uint32_t kAhead = PDFImportInterpretAhead;
// Documents long enough for workers to start.
constexpr int kPages = 40;

bool WorkersHere() { return CPDFInterpretAhead::WorkersFor(kPages) > 0; }

// Operators of every kind the log keeps, different on every page.
std::string KeptOperators(int page, int repeats = 60) {
  std::string text;
  for (int i = 0; i < repeats; ++i) {
    const std::string n = std::to_string(page * 100 + i);
    text += "q 1 0 0 1 " + n + " 5 cm [" + std::to_string(i % 4 + 1) + " 2] " + std::to_string(i % 3) + " d " + n +
            " 0 m 5 " + n + " l 1 2 3 4 5 6 c h S Q\n";
    text += "BT /F1 " + std::to_string(8 + i % 5) + " Tf 1 0 0 1 " + n + " 700 Tm 12 TL (Line " + n +
            ") Tj [(A) -120 <FEFF0042> 30 (C)] TJ 0.5 Tc 1 Tw (next) ' 2 1 (quoted) \" 3 Tr 2 Ts 90 Tz ET\n";
    text += "0." + std::to_string(i % 10) +
            " 0.5 0.25 rg 0.3 G 0 0.1 0.2 0.3 k 0.4 0 0 0 K /Sep cs 0.5 scn /DN CS 0.1 0.9 SCN "
            "/ICC cs 0.2 0.4 0.6 scn /Ind cs 1 sc /Cal CS 0.1 0.2 0.3 SC /LabCS cs 50 10 -10 sc 0 0 10 10 re f* "
            "0 0 5 5 re W n /OC /P0 BDC EMC 2 J 1 j 4 M 3 i /Perceptual ri\n";
  }
  return text;
}

// Every resource in an object of its own, as the strict reading wants them.
const char* kResources =
    "<< /Font << /F1 16 0 R >> /ColorSpace << /Sep 17 0 R /DN 18 0 R /ICC 19 0 R /Ind 20 0 R /Cal 21 0 R "
    "/LabCS 22 0 R /Pat 23 0 R >> /Pattern << /P0 12 0 R >> /Shading << /Sh0 13 0 R >> "
    "/XObject << /Im 14 0 R /Fm 15 0 R >> >>";

// Pages of the kept operators and, among them, pages with what is left to
// the calling thread: a pattern, a shading, an image, an inline image.
struct Page {
  std::vector<std::string> streams;
  bool flate = true;
};

std::string Document(const std::vector<Page>& pages) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  const int tree = pdf.Add("");
  for (int i = 3; i <= 9; ++i) pdf.Add("<< >>");                                    // spare numbers
  pdf.Add("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>");  // 10
  pdf.AddStream("/N 3", std::string(64, 'p'));                                      // 11
  pdf.Add("<< /PatternType 2 /Shading 13 0 R >>");                                  // 12
  pdf.Add(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function "  // 13
      "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>");
  pdf.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
                "\x10\x20");                                                            // 14
  pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S");  // 15
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");                    // 16
  pdf.Add("[/Separation /Spot /DeviceCMYK 10 0 R]");                                    // 17
  pdf.Add("[/DeviceN [/C1 /C2] /DeviceRGB 10 0 R]");                                    // 18
  pdf.Add("[/ICCBased 11 0 R]");                                                        // 19
  pdf.Add("[/Indexed /DeviceRGB 1 <FF000000FF00>]");                                    // 20
  pdf.Add("[/CalRGB << /WhitePoint [0.95 1 1.09] /Gamma [2.2 2.2 2.2] >>]");            // 21
  pdf.Add("[/Lab << /WhitePoint [0.95 1 1.09] /Range [-100 100 -100 100] >>]");         // 22
  pdf.Add("[/Pattern]");                                                                // 23
  std::string kids;
  for (const Page& page : pages) {
    std::string contents;
    for (const std::string& stream : page.streams) {
      const int number =
          page.flate ? pdf.AddStream("/Filter /FlateDecode", PdfBuilder::Deflate(stream)) : pdf.AddStream("", stream);
      contents += std::to_string(number) + " 0 R ";
    }
    if (!contents.empty()) contents = " /Contents [" + contents + "]";
    kids += std::to_string(pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " +
                                   std::string(kResources) + contents + " >>")) +
            " 0 R ";
  }
  pdf.Set(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  return pdf.Build();
}

std::vector<Page> VariedPages(int count, int repeats = 60) {
  std::vector<Page> pages;
  for (int i = 0; i < count; ++i) {
    Page page;
    page.streams = {KeptOperators(i, repeats)};
    if (i % 4 == 1) page.streams.push_back("q 2 w 0 0 m 9 9 l S Q /Fm Do\n");  // two streams, one state
    if (i % 6 == 3) page.streams.push_back(" ");                               // a stream without operators
    if (i == 4) page.streams.push_back("/Pat cs /P0 scn 0 0 5 5 re f\n");
    if (i == 7) page.streams.push_back("/Sh0 sh\n");
    if (i == 9) page.streams.push_back("/Im Do\n");
    if (i == 10) page.streams.push_back("BI /W 2 /H 2 /BPC 8 /CS /G ID 1234\r\nEI\n");
    page.flate = i % 5 != 2;
    pages.push_back(page);
  }
  pages.push_back(Page{{}, true});  // a page without content
  return pages;
}

MemoryImport Import(const std::string& file, uint32_t options,
                    const std::vector<RecordingTarget::Refusal>& refusals = {}, const std::vector<uint32_t>& pages = {},
                    unsigned aheadWorkers = 0) {
  RecordingTarget target;
  for (const RecordingTarget::Refusal& refusal : refusals) target.Refuse(refusal);
  MemoryImport outcome = ImportIntoTarget(file, target, options, pages, aheadWorkers);
  outcome.calls = target.Lines();
  return outcome;
}

void ExpectSame(const MemoryImport& ahead, const MemoryImport& here, const std::string& what) {
  EXPECT_EQ(ahead.status, here.status) << what;
  EXPECT_STREQ(ahead.reason != nullptr ? ahead.reason : "", here.reason != nullptr ? here.reason : "") << what;
  EXPECT_EQ(ahead.object, here.object) << what;
  ASSERT_EQ(ahead.calls.size(), here.calls.size()) << what;
  for (size_t i = 0; i < here.calls.size(); ++i) {
    ASSERT_EQ(ahead.calls[i], here.calls[i]) << what << " call " << i;
  }
}

TEST(InterpretAheadThreads, CallsAndOutcomeAreThoseOfTheCallingThreadAlone) {
  struct Case {
    const char* what;
    std::vector<Page> pages;
    PDFStatus status;
  };
  std::vector<Case> cases;
  cases.push_back({"varied pages", VariedPages(kPages), PDFStatusOK});
  std::vector<Page> broken = VariedPages(kPages);
  broken[11].streams[0] += "0 0 m ID\n";  // fails on the worker and here
  cases.push_back({"a content failure", broken, PDFStatusSyntax});
  std::vector<Page> unknown = VariedPages(kPages);
  unknown[6].streams.push_back("/F9 12 Tf\n");  // a font the page does not have
  cases.push_back({"an unknown font", unknown, PDFStatusSyntax});
  for (const Case& c : cases) {
    const std::string file = Document(c.pages);
    const MemoryImport here = Import(file, 0);
    EXPECT_EQ(here.status, c.status) << c.what << " " << (here.reason ? here.reason : "") << " object " << here.object;
    EXPECT_GT(here.calls.size(), 16u * 60u * 20u) << c.what;
    for (const uint32_t options : {kAhead, kAhead | PDFImportDecodeAhead, kAhead | PDFImportReadWholeFile}) {
      const MemoryImport ahead = Import(file, options);
      ExpectSame(ahead, here, std::string(c.what) + " options " + std::to_string(options));
      // The pages with a pattern, a shading, an image or an inline image
      // are played here, and so is every page after a failure.
      if (WorkersHere() && c.status == PDFStatusOK) {
        EXPECT_GT(ahead.interpretedAhead, 0u) << c.what;
        EXPECT_LE(ahead.interpretedAhead, c.pages.size() - 4) << c.what;
      }
    }
  }
}

TEST(InterpretAheadThreads, AStreamThatFailsToLoadComesAfterTheCallsBeforeIt) {
  // Page 1 draws one MiB of spaces as many times as the document's decode
  // budget allows. A worker reading the document on its own has budget left
  // for what follows; here the first stream that does not fit, page 3's
  // second, fails after the calls of the streams before it.
  // Page 2's second stream: a MiB, with something drawn at its end.
  const std::string path = "0 0 m 1 1 l S";
  const std::string drawn = std::string((1 << 20) - path.size(), ' ') + path;
  std::vector<std::vector<size_t>> laterPages(kPages, {0});
  laterPages[1] = {0, 1};
  uint64_t times = 0;
  const std::string file = PdfBuilder::SpendingTheDecodeBudget(
      times, laterPages, {"q 2 w 0 0 m 5 5 l S Q [3 1] 0 d 0.5 g 1 1 8 8 re f", drawn});
  const MemoryImport here = Import(file, 0);
  EXPECT_EQ(here.status, PDFStatusOutOfMemory);
  EXPECT_STREQ(here.reason, "document-decode-budget");
  for (int round = 0; round < 5; ++round) ExpectSame(Import(file, kAhead), here, "the budget spent");
}

TEST(InterpretAheadThreads, ARefusalAnywhereEndsTheJobThere) {
  const std::string file = Document(VariedPages(kPages, 6));
  const MemoryImport whole = Import(file, 0);
  ASSERT_EQ(whole.status, PDFStatusOK);
  const int64_t calls = static_cast<int64_t>(whole.calls.size());
  for (int64_t n = 1; n <= calls; n += calls / 97 + 1) {
    const std::vector<RecordingTarget::Refusal> refusal = {{"", n, 0}};
    ExpectSame(Import(file, kAhead, refusal), Import(file, 0, refusal), "refused call " + std::to_string(n));
  }
  for (const char* operation : {"EndPage", "BeginPage", "ShowText", "SetFillPaint"}) {
    const std::vector<RecordingTarget::Refusal> refusal = {{operation, 5, 0}};
    ExpectSame(Import(file, kAhead, refusal), Import(file, 0, refusal), operation);
  }
}

TEST(InterpretAheadThreads, ShortDocumentsStartNoWorkerUnlessTold) {
  for (const int pages : {1, 2, 5}) {
    const std::string file = Document(VariedPages(pages, 6));
    const MemoryImport here = Import(file, 0);
    const MemoryImport ahead = Import(file, kAhead);
    ExpectSame(ahead, here, std::to_string(pages) + " pages");
    EXPECT_EQ(ahead.interpretedAhead, 0u);
    // Told to, workers take every page they reach, the first ones too.
    const MemoryImport told = Import(file, kAhead, {}, {}, 2);
    ExpectSame(told, here, std::to_string(pages) + " pages, two workers");
    EXPECT_GT(told.interpretedAhead, 0u);
  }
}

TEST(InterpretAheadThreads, DeviceNValuesCarryFromPageToPage) {
  // A DeviceN colour's values live in its colour space, which every page
  // shares: "Q" sends the colour again, with the values an earlier page set.
  // Such pages are the calling thread's; the pages between them are not.
  std::vector<Page> pages;
  for (int i = 0; i < 12; ++i) {
    Page page;
    const std::string tint = "0." + std::to_string(i % 9 + 1);
    page.streams = {i % 3 == 2 ? "0 0 m 5 5 l S 0." + std::to_string(i) + " g 1 1 2 2 re f\n"
                               : "/DN CS q 0.5 w Q " + tint + " " + tint + " SCN 0 0 m 9 9 l S q Q\n"};
    pages.push_back(page);
  }
  const std::string file = Document(pages);
  const MemoryImport here = Import(file, 0);
  ASSERT_EQ(here.status, PDFStatusOK);
  for (int round = 0; round < 3; ++round) {
    const MemoryImport told = Import(file, kAhead, {}, {}, 2);
    ExpectSame(told, here, "DeviceN");
    EXPECT_GT(told.interpretedAhead, 0u);
  }
}

TEST(InterpretAheadThreads, SelectedPagesAndTheTolerantReading) {
  const std::string file = Document(VariedPages(kPages + 4, 6));
  std::vector<uint32_t> selection;
  for (uint32_t page = kPages + 4; page > 4; --page) selection.push_back(page % 7 == 3 ? page - 2 : page);
  ExpectSame(Import(file, kAhead, {}, selection), Import(file, 0, {}, selection), "selected pages");
  // The tolerant reading plays forms from the file while it interprets: it
  // is never interpreted ahead.
  const MemoryImport tolerant = Import(file, PDFImportTolerant | kAhead);
  ExpectSame(tolerant, Import(file, PDFImportTolerant), "tolerant");
  EXPECT_EQ(tolerant.interpretedAhead, 0u);
}

// The log plays each call it keeps with the values it was given, and
// refuses those it does not keep.
TEST(CallLog, PlaysEveryKeptCallAsMade) {
  RecordingTarget direct;
  RecordingTarget played;
  CVektraPlayer directPlayer(&direct);
  CVektraPlayer playedPlayer(&played);
  CPDFCallLog log;

  const PDFMatrix matrix = {{1, 2, 0, 3, 4, 0, 5, 6, 1}};
  const PDFMatrix other = {{1, 2, 0, 3, 9, 0, 5, 6, 1}};
  const PDFPoint point = {1.5, -2.25};
  uint8_t bytes[] = {'a', 'b', 0, 'c', 0, 0};
  const PDFTextRun run = {PDFTextEncodingFont, 0, -120.0, bytes, 4};
  const PDFTextRun wide = {PDFTextEncodingUTF16BE, 0, 0.0, bytes, 4};
  const PDFFontInfo font = {"Helvetica", PDFFontKindType1, 0, 0};
  const double lengths[] = {3, 1.5};
  const double components[] = {0.25, 0.75, 0.5};
  const char* const names[] = {"C1", "C2", "C3"};
  PDFColor gray{};
  gray.family = PDFColorFamilyDeviceGray;
  gray.deviceGray.gray = 0.5;
  PDFColor deviceN{};
  deviceN.family = PDFColorFamilyDeviceN;
  deviceN.deviceN.colorantCount = 3;
  deviceN.deviceN.colorantNames = names;
  deviceN.deviceN.components = components;
  PDFPaint paint{};
  paint.kind = PDFPaintKindSolid;
  paint.fillRule = 1;
  paint.color = deviceN;
  PDFPaint solid{};
  solid.kind = PDFPaintKindSolid;
  solid.color = gray;
  PDFPaint none{};
  PDFPaint gradient{};
  gradient.kind = PDFPaintKindAxial;
  const PDFImageInfo image{};
  const PDFPostScriptData postScript{};
  const PDFRect box = {0, 0, 10, 10};
  int32_t cancel = 0;

  auto both = [&](auto call) {
    EXPECT_EQ(call(log), 1);
    call(directPlayer);
  };
  both([&](CPDFPlayer& p) { return p.SaveState(); });
  both([&](CPDFPlayer& p) { return p.ConcatMatrix(&matrix); });
  both([&](CPDFPlayer& p) { return p.SetTextMatrix(&other); });
  both([&](CPDFPlayer& p) { return p.SetTextLineMatrix(&matrix); });
  ASSERT_TRUE(log.EndPart());
  both([&](CPDFPlayer& p) { return p.MoveTo(&point); });
  both([&](CPDFPlayer& p) { return p.CurveTo(&point, &point, &point); });
  both([&](CPDFPlayer& p) { return p.SetDash(2, lengths, 1); });
  both([&](CPDFPlayer& p) { return p.SetDash(0, nullptr, 0); });
  both([&](CPDFPlayer& p) { return p.ShowText(&run); });
  both([&](CPDFPlayer& p) { return p.ShowText(&wide); });
  both([&](CPDFPlayer& p) { return p.SetFont(&font); });
  both([&](CPDFPlayer& p) { return p.MoveTextPosition(1e300, -0.0); });
  both([&](CPDFPlayer& p) { return p.SetStrokeColor(&gray); });
  both([&](CPDFPlayer& p) { return p.SetFillPaint(&solid); });
  both([&](CPDFPlayer& p) { return p.SetFillPaint(&none); });
  both([&](CPDFPlayer& p) { return p.SetFillPaint(&solid); });
  both([&](CPDFPlayer& p) { return p.PaintPath(1, 1, 0); });
  ASSERT_TRUE(log.EndPart());
  // Not kept: the page's and the document's calls, gradients, DeviceN
  // colours, images and PostScript.
  EXPECT_EQ(log.SetFillPaint(&gradient), 0);
  EXPECT_EQ(log.SetStrokeColor(&deviceN), 0);
  EXPECT_EQ(log.SetFillPaint(&paint), 0);
  EXPECT_EQ(log.PaintImage(&image), 0);
  EXPECT_EQ(log.PlayPostScript(&postScript), 0);
  EXPECT_EQ(log.BeginPage(&box, &box, 0), 0);
  EXPECT_EQ(log.DeclareFonts(1, &font, &cancel), 0);
  EXPECT_EQ(log.CallCount(), 17u);

  // What a record points to is copied: the caller's storage may change.
  bytes[1] = 'x';
  const std::vector<std::string> made = direct.Lines();
  ASSERT_EQ(log.PartCount(), 2u);
  EXPECT_FALSE(log.Play(1, playedPlayer));  // parts are played in order
  ASSERT_TRUE(log.Play(0, playedPlayer));
  ASSERT_TRUE(log.Play(1, playedPlayer));
  EXPECT_EQ(played.Lines(), made);

  // A refusal stops the playing at that call.
  log.Clear();
  ASSERT_EQ(log.SaveState(), 1);
  ASSERT_EQ(log.ShowText(&run), 1);
  ASSERT_EQ(log.RestoreState(), 1);
  ASSERT_TRUE(log.EndPart());
  RecordingTarget refusing;
  refusing.Refuse({"ShowText", 1, 0});
  CVektraPlayer refusingPlayer(&refusing);
  EXPECT_FALSE(log.Play(0, refusingPlayer));
  EXPECT_EQ(refusing.CallCount(), 2);
}

TEST(CallLog, ALogPastItsLimitOrStoppedRefusesTheCall) {
  CPDFCallLog log;
  std::atomic<bool> stop{false};
  log.SetLimits(64 * 8, &stop);
  const PDFPoint point = {1, 2};
  int32_t accepted = 0;
  for (int i = 0; i < 100; ++i) accepted += log.MoveTo(&point);
  EXPECT_GT(accepted, 10);
  EXPECT_LT(accepted, 30);
  log.Clear();
  EXPECT_EQ(log.MoveTo(&point), 1);
  stop = true;
  EXPECT_EQ(log.MoveTo(&point), 0);
}

}  // namespace
