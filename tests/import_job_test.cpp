// End-to-end imports through the export with the recording host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "host/RecordingTarget.h"
#include "support/Outcome.h"

namespace {

using Lines = std::vector<std::string>;

// What one import left behind: the outcome from the export and the recorded calls. Tests compare
// either the raw lines or one of the two reduced forms below.
struct Imported {
  int32_t result = 0;
  int32_t status = 0;
  const char* reason = nullptr;
  Lines lines;

  // The calls without the opening burst of each page, which other tests cover.
  Lines Calls() const {
    // Compared position by position, so the order here is the order the calls must arrive in.
    static const char* kBurst[] = {
        "SetFlatness",         "SetLineCap",         "SetLineJoin",        "SetDash",
        "SetLineWidth",        "SetMiterLimit",      "SetStrokeOverprint", "SetFillOverprint",
        "SetStrokeAdjustment", "SetRenderingIntent", "SetStrokeColor",     "SetFillPaint"};
    Lines out;
    for (size_t i = 0; i < lines.size(); ++i) {
      out.push_back(lines[i]);
      if (lines[i].rfind("BeginPage", 0) == 0) {
        // Counts how many of the expected calls follow in the right order and stops at the first
        // that does not. With 11 matches the check below fails, and only those 11 are left out, so
        // the stray call still shows in the result.
        size_t burst = 0;
        while (burst < 12 && i + 1 + burst < lines.size() && lines[i + 1 + burst].rfind(kBurst[burst], 0) == 0) ++burst;
        // An EXPECT and not an ASSERT, because ASSERT macros work only in functions that return
        // void.
        EXPECT_EQ(burst, 12u) << "opening burst after " << lines[i];
        // Leaves i on the last call of the burst; the loop's own increment then moves past it.
        i += burst;
      }
    }
    return out;
  }
  // Only the names of the calls.
  Lines Names() const {
    Lines out;
    // A line without arguments has no space, so find gives npos and substr keeps the whole line,
    // as with "EndPage".
    for (const std::string& line : Calls()) out.push_back(line.substr(0, line.find(' ')));
    return out;
  }
};

// Runs one import from a file on disk, since the export takes a file name. An empty page list asks
// for the whole document; refusals make the recording host turn down chosen calls.
Imported Import(const std::string& bytes, std::vector<uint32_t> pages = {},
                std::vector<RecordingTarget::Refusal> refusals = {}) {
  // Numbers the files import-1.pdf, import-2.pdf and so on, so that imports within one run do not
  // overwrite each other's input.
  static int counter = 0;
  const std::string path = WriteTempFile(bytes, "import-" + std::to_string(++counter) + ".pdf");
  RecordingTarget target;
  // Has to happen before the export runs, as even the first call, BeginDocument, may be the one to
  // refuse.
  for (auto& refusal : refusals) target.Refuse(refusal);
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.pageCount = static_cast<uint32_t>(pages.size());
  // Null together with a count of 0 means every page.
  params.pages = pages.empty() ? nullptr : pages.data();
  params.target = static_cast<IPDFImportTarget*>(&target);
  Imported out;
  out.result = ImportPDFFileToVektra(&params);
  out.status = params.status;
  out.reason = PDFLastFailure().reason;
  // Copied out because the recording target is local and is gone when this function returns.
  out.lines = target.Lines();
  return out;
}

const std::string kHelvetica = PdfBuilder::StandardFont("Helvetica");
const std::string kCourier = PdfBuilder::StandardFont("Courier");

// Pages whose content draws a line to x = page number, so the order is visible.
std::string NumberedPages(int count, const std::string& resources = "<< >>") {
  PdfBuilder builder;
  builder.Reserve();
  builder.Reserve();
  std::vector<std::string> contents;
  // Page 2 gets "0 0 m 2 0 l S", which the host records as "LineTo point=[2 0]".
  for (int i = 1; i <= count; ++i) contents.push_back("0 0 m " + std::to_string(i) + " 0 l S");
  builder.AddSimplePages(contents, "", resources);
  return builder.Build();
}

// Pins the complete sequence: fonts are declared once, ahead of the first page, even when there
// are none, and in that case the list is null. Each page is closed before the next begins, and
// EndDocument comes last.
TEST(ImportJob, CallOrderOfAMultiPageFile) {
  Imported run = Import(NumberedPages(2));
  ASSERT_EQ(run.status, PDFStatusOK);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.Calls(),
            (Lines{"BeginDocument", "DeclareFonts count=0 fonts=null cancel=0",
                   "BeginPage media=[0 0 612 792] crop=[0 0 612 792] rotation=0", "MoveTo point=[0 0]",
                   "LineTo point=[1 0]", "PaintPath stroke=1 fill=0 shading=0", "EndPage",
                   "BeginPage media=[0 0 612 792] crop=[0 0 612 792] rotation=0", "MoveTo point=[0 0]",
                   "LineTo point=[2 0]", "PaintPath stroke=1 fill=0 shading=0", "EndPage", "EndDocument"}));
}

// Page numbers count from 1, and a selection only says which pages are wanted: {3, 1} is delivered
// as 1, then 3. Naming page 2 twice fails after BeginDocument because a slot stays empty. Four
// entries for a three-page file are refused earlier, before the host hears anything.
TEST(ImportJob, PageSelection) {
  const std::string file = NumberedPages(3);
  struct Case {
    std::vector<uint32_t> pages;
    PDFStatus status;
    Lines lineTos;                 // LineTo calls in delivery order
    bool begun;                    // BeginDocument was sent
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {{3, 1}, PDFStatusOK, {"LineTo point=[1 0]", "LineTo point=[3 0]"}, true},
      {{2, 2}, PDFStatusInternal, {}, true, "page-slot-empty"},
      {{1, 2, 3, 1}, PDFStatusInternal, {}, false, "selection-too-long"},
      {{3, 2, 1}, PDFStatusOK, {"LineTo point=[1 0]", "LineTo point=[2 0]", "LineTo point=[3 0]"}, true},
  };
  for (const Case& c : cases) {
    Imported run = Import(file, c.pages);
    EXPECT_TRUE(EndedWith(run, c.status, c.reason));
    Lines lineTos;
    for (const std::string& line : run.lines) {
      if (line.rfind("LineTo", 0) == 0) lineTos.push_back(line);
    }
    EXPECT_EQ(lineTos, c.lineTos);
    // The emptiness test comes first because a selection refused up front leaves no line to index.
    EXPECT_EQ(!run.lines.empty() && run.lines[0] == "BeginDocument", c.begun);
    if (c.status != PDFStatusOK) {
      EXPECT_EQ(run.result, 0);
      // EndDocument tells the host that the import is complete, so a failed one must not send it.
      EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "EndDocument"), 0);
    }
  }
}

TEST(ImportJob, ACountBeyondTheLeavesFailsAtTheFirstEmptySlot) {
  // However large the count, the host sees the document begin, then status
  // 19: the font table is gathered from every slot before any page.
  for (const char* count : {"3", "1000", "2000000000"}) {
    PdfBuilder builder;
    builder.Add("<< /Type /Catalog /Pages 2 0 R >>");
    builder.Add(std::string("<< /Type /Pages /Kids [3 0 R] /Count ") + count +
                " /MediaBox [0 0 10 10] /Resources << >> >>");
    // This single leaf is valid, with its box and resources inherited from the node above. The
    // failure can therefore come only from the slots that /Count promises and no page fills.
    builder.Add("<< /Type /Page /Parent 2 0 R >>");
    Imported run = Import(builder.Build());
    EXPECT_TRUE(EndedWith(run, PDFStatusInternal, "page-slot-empty")) << count;
    EXPECT_EQ(run.Calls(), Lines{"BeginDocument"}) << count;
  }
}

// Fonts are gathered from the resources, not from use: the contents here are just "q Q" and never
// select a font, yet each file declares one.
TEST(ImportJob, FontTable) {
  // Imports the file and checks the one DeclareFonts call.
  auto expectDeclared = [](const std::string& file, const std::string& fonts) {
    Imported run = Import(file);
    EXPECT_EQ(run.status, PDFStatusOK);
    // The first line is BeginDocument, so the font table is at index 1. The size check keeps an
    // import that ended early from being indexed past its end.
    EXPECT_EQ(run.lines.size() > 1 ? run.lines[1] : "", "DeclareFonts count=1 fonts=[" + fonts + "] cancel=0");
    return run;
  };
  // Two pages sharing one font reference: one table entry.
  {
    PdfBuilder builder;
    builder.Reserve();
    builder.Reserve();
    const int font = builder.Add(kHelvetica);
    builder.AddSimplePages({"q Q", "q Q"}, "", "<< /Font << /F1 " + std::to_string(font) + " 0 R >> >>");
    expectDeclared(builder.Build(), "{name=\"Helvetica\" kind=0 index=0}");
  }
  // Two pages with different fonts under the same resource name: one entry, the first.
  {
    PdfBuilder builder;
    builder.Reserve();
    builder.Reserve();
    const int helvetica = builder.Add(kHelvetica);
    const int courier = builder.Add(kCourier);
    const int c1 = builder.AddStream("", "q Q");
    const int c2 = builder.AddStream("", "q Q");
    const int p1 = builder.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents " + std::to_string(c1) +
                               " 0 R /Resources << /Font << /F1 " + std::to_string(helvetica) + " 0 R >> >> >>");
    const int p2 = builder.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents " + std::to_string(c2) +
                               " 0 R /Resources << /Font << /F1 " + std::to_string(courier) + " 0 R >> >> >>");
    // The pages had to name 2 0 R as their parent before that object could be written, because its
    // /Kids needs their numbers. Reserving 1 and 2 first and setting them last breaks that circle.
    builder.Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
    builder.Set(2, "<< /Type /Pages /Kids [" + std::to_string(p1) + " 0 R " + std::to_string(p2) + " 0 R] /Count 2 >>");
    expectDeclared(builder.Build(), "{name=\"Helvetica\" kind=0 index=0}");
  }
  // A font written in place in a resource dictionary that two pages share.
  {
    PdfBuilder builder;
    builder.Reserve();
    builder.Reserve();
    const int resources = builder.Add("<< /Font << /F1 /Inline /Subtype /Type1 /BaseFont /Times-Bold >> >> >>");
    builder.AddSimplePages({"q Q", "q Q"}, "", std::to_string(resources) + " 0 R");
    expectDeclared(builder.Build(), "{name=\"Times-Bold\" kind=0 index=0}");
  }
  // The same, inherited from the page tree node: both pages' entries share
  // one font object, which the first page moves into the list.
  {
    PdfBuilder builder;
    builder.Reserve();
    builder.Reserve();
    const int c1 = builder.AddStream("", "q Q");
    const int c2 = builder.AddStream("", "q Q");
    const int p1 = builder.Add("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(c1) + " 0 R >>");
    const int p2 = builder.Add("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(c2) + " 0 R >>");
    builder.Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
    builder.Set(2, "<< /Type /Pages /Kids [" + std::to_string(p1) + " 0 R " + std::to_string(p2) +
                       " 0 R] /Count 2 /MediaBox [0 0 10 10]"
                       " /Resources << /Font << /F1 /Inline /Subtype /Type1 /BaseFont /Courier >> >> >> >>");
    const Imported run = expectDeclared(builder.Build(), "{name=\"Courier\" kind=0 index=0}");
    // The second page must still import although its entry shares the font that the first one
    // already moved away.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "EndPage"), 2);
  }
}

TEST(ImportJob, MediaBoxWithoutAreaFailsBeforeBeginPage) {
  PdfBuilder builder;
  builder.Reserve();
  builder.Reserve();
  // The corners are taken as written and not sorted: [10 0 0 10] runs from x = 10 to x = 0, a
  // width of -10, and counts as empty, although the swapped corners would enclose 100 square
  // units.
  builder.AddSimplePages({"0 0 m"}, "/CropBox [10 0 0 10]", "<< >>");
  Imported run = Import(builder.Build());
  EXPECT_TRUE(EndedWith(run, PDFStatusSyntax, "page-box-empty"));
  // DeclareFonts is still sent, since the fonts of all pages are gathered before the first page's
  // boxes are checked.
  EXPECT_EQ(run.Names(), (Lines{"BeginDocument", "DeclareFonts"}));

  // Nothing is reserved here, so the numbers follow from the order of the calls: content 1, page
  // 2, page tree 3, catalog 4. The page's /Parent 3 0 R relies on that, and reordering these lines
  // would break it.
  PdfBuilder media;
  const int content = media.AddStream("", "0 0 m");
  const int page = media.Add("<< /Type /Page /Parent 3 0 R /MediaBox [10 0 0 10] /Contents " + std::to_string(content) +
                             " 0 R /Resources << >> >>");
  media.Add("<< /Type /Pages /Kids [" + std::to_string(page) + " 0 R] /Count 1 >>");
  media.Set(4, "<< /Type /Catalog /Pages 3 0 R >>");
  PdfBuilder::Options options;
  // The catalog is object 4 in this file, so the trailer has to name it.
  options.trailerExtra = "/Root 4 0 R";
  Imported mediaRun = Import(media.Build(options));
  EXPECT_TRUE(EndedWith(mediaRun, PDFStatusSyntax, "page-box-empty"));
  EXPECT_EQ(mediaRun.Names(), (Lines{"BeginDocument", "DeclareFonts"}));
}

TEST(ImportJob, ContentsArrayByReferenceSharesOneGraphicsState) {
  PdfBuilder builder;
  builder.Reserve();
  builder.Reserve();
  // Neither stream is balanced alone: the q stands here and its Q in the next one. With a separate
  // state for each stream, that Q would have nothing to restore.
  const int first = builder.AddStream("", "q 5 w");
  const int second = builder.AddStream("", "Q 0 0 m");
  const int array = builder.Add("[" + std::to_string(first) + " 0 R " + std::to_string(second) + " 0 R]");
  // There is no /CropBox, so the crop box reported with BeginPage equals the media box.
  const int page = builder.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> /Contents " +
                               std::to_string(array) + " 0 R >>");
  builder.Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.Set(2, "<< /Type /Pages /Kids [" + std::to_string(page) + " 0 R] /Count 1 >>");
  Imported run = Import(builder.Build());
  ASSERT_EQ(run.status, PDFStatusOK);
  // The Q of the second stream restores the width set in the first: the
  // burst is sent once and the state carries over.
  EXPECT_EQ(run.Calls(), (Lines{"BeginDocument", "DeclareFonts count=0 fonts=null cancel=0",
                                "BeginPage media=[0 0 10 10] crop=[0 0 10 10] rotation=0", "SaveState", "SaveStateDone",
                                "SetLineWidth width=5", "RestoreState", "RestoreStateDone", "SetLineWidth width=1",
                                "MoveTo point=[0 0]", "EndPage", "EndDocument"}));
}

// The two DeclareFonts rows refuse the same call and differ only in the cancel value the host
// writes: 1 ends as cancelled, 0 as refused. Calls that frame the document or a page have reasons
// of their own, while a drawing call such as LineTo gives the general "host-refused".
TEST(ImportJob, HostRefusals) {
  const std::string file = NumberedPages(2);
  struct Case {
    // Holds the operation, which occurrence of it to refuse, and the cancel value. {"EndPage", 2,
    // 0} lets page 1 finish and refuses the end of page 2.
    RecordingTarget::Refusal refusal;
    PDFStatus status;
    std::string lastCall;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {{"DeclareFonts", 1, 1}, PDFStatusCancelled, "DeclareFonts", "host-declare-fonts"},
      {{"DeclareFonts", 1, 0}, PDFStatusHostRefused, "DeclareFonts", "host-declare-fonts"},
      {{"BeginPage", 1, 0}, PDFStatusHostRefused, "BeginPage", "host-begin-page"},
      {{"BeginDocument", 1, 0}, PDFStatusHostRefused, "BeginDocument", "host-begin-document"},
      {{"EndPage", 2, 0}, PDFStatusHostRefused, "EndPage", "host-end-page"},
      {{"EndDocument", 1, 0}, PDFStatusHostRefused, "EndDocument", "host-end-document"},
      {{"LineTo", 1, 0}, PDFStatusHostRefused, "LineTo", "host-refused"},
  };
  for (const Case& c : cases) {
    Imported run = Import(file, {}, {c.refusal});
    EXPECT_EQ(run.result, 0) << c.refusal.operation;
    EXPECT_TRUE(EndedWith(run, c.status, c.reason)) << c.refusal.operation;
    ASSERT_FALSE(run.lines.empty());
    // The refused call must be the last one recorded; no closing EndPage or EndDocument may follow
    // it.
    EXPECT_EQ(run.lines.back().substr(0, run.lines.back().find(' ')), c.lastCall) << c.refusal.operation;
  }
}

TEST(ImportJob, RefusingAnyCallEndsTheImportAtThatCall) {
  // Two pages with fonts, paths and a state change, so that every kind of
  // call the import makes so far is refused once.
  PdfBuilder builder;
  builder.Reserve();
  builder.Reserve();
  const int font = builder.Add(kHelvetica);
  builder.AddSimplePages({"q 2 w 0 0 m 1 0 l S Q", "0 0 m 2 0 l h f"}, "",
                         "<< /Font << /F1 " + std::to_string(font) + " 0 R >> >>");
  const std::string file = builder.Build();
  // A run without refusals supplies the list of calls to refuse, so the loop below adapts by
  // itself when the import sends more of them.
  const Imported full = Import(file);
  ASSERT_EQ(full.status, PDFStatusOK);
  // k is the number of the call counted from 1, and the empty operation name in the refusal
  // matches calls of every kind. For k = 2 the host accepts BeginDocument and refuses
  // DeclareFonts.
  for (size_t k = 1; k <= full.lines.size(); ++k) {
    // The cancel flag is written only by a refused DeclareFonts.
    const Imported run = Import(file, {}, {{"", static_cast<int64_t>(k), 1}});
    const bool declare = full.lines[k - 1].rfind("DeclareFonts", 0) == 0;
    EXPECT_EQ(run.result, 0) << full.lines[k - 1];
    EXPECT_EQ(run.status, declare ? PDFStatusCancelled : PDFStatusHostRefused) << full.lines[k - 1];
    // The calls before it, then the refused call itself and nothing after.
    Lines expected(full.lines.begin(), full.lines.begin() + static_cast<std::ptrdiff_t>(k));
    // The recorder adds this suffix to the refused line, so the copied line needs it before the
    // two lists can be equal.
    expected.back() += declare ? " refused=1 setCancel=1" : " refused=1";
    EXPECT_EQ(run.lines, expected);
  }
}

TEST(ImportJob, PageWithoutContentsHasNothingBetweenBeginAndEndPage) {
  PdfBuilder builder;
  builder.Reserve();
  builder.Reserve();
  const int page = builder.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> >>");
  builder.Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.Set(2, "<< /Type /Pages /Kids [" + std::to_string(page) + " 0 R] /Count 1 >>");
  Imported run = Import(builder.Build());
  ASSERT_EQ(run.status, PDFStatusOK);
  Lines names;
  // Works on the raw lines because Calls() expects twelve opening calls after every BeginPage and
  // would report their absence as a failure.
  for (const std::string& line : run.lines) names.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(names, (Lines{"BeginDocument", "DeclareFonts", "BeginPage", "EndPage", "EndDocument"}))
      << "no opening burst";
}

TEST(ImportJob, ThousandsOfPagesAndALargeSelection) {
  constexpr uint32_t kPages = 3000;
  PdfBuilder builder;
  builder.Reserve();
  builder.Reserve();
  const int font = builder.Add(kHelvetica);
  std::vector<std::string> contents;
  for (uint32_t i = 1; i <= kPages; ++i) contents.push_back(std::to_string(i) + " 0 m");
  builder.AddSimplePages(contents, "", "<< /Font << /F1 " + std::to_string(font) + " 0 R >> >>");
  // Every page but the first, last to first.
  std::vector<uint32_t> pages;
  // Runs from 3000 down to 2, which makes 2999 entries. Stopping at 2 also keeps the unsigned
  // counter away from wrapping below zero.
  for (uint32_t i = kPages; i >= 2; --i) pages.push_back(i);
  Imported run = Import(builder.Build(), pages);
  ASSERT_EQ(run.status, PDFStatusOK);
  // All the selected pages share one font reference, and the table still has a single entry.
  EXPECT_EQ(run.lines[1], "DeclareFonts count=1 fonts=[{name=\"Helvetica\" kind=0 index=0}] cancel=0");
  Lines moves;
  for (const std::string& line : run.lines) {
    if (line.rfind("MoveTo", 0) == 0) moves.push_back(line);
  }
  // Guards the indexing below, which assumes one MoveTo for each selected page.
  ASSERT_EQ(moves.size(), kPages - 1);
  // Page 2 comes first, at index 0, and page 3000 last, at index 2998, the reverse of the order
  // asked for. The ASSERT stops at the first mismatch, so a wrong order does not print thousands
  // of failures.
  for (uint32_t i = 2; i <= kPages; ++i) {
    ASSERT_EQ(moves[i - 2], "MoveTo point=[" + std::to_string(i) + " 0]") << "delivered in document order";
  }
}

}  // namespace
