// Forms played inline in the tolerant mode, through the export; strict
// reading passes them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"

namespace {

// Objects 1 to 4: a catalog, its page tree, one page with these resources, and
// the page's content stream. Forms and the rest follow from object 5.
PdfBuilder OnePage(const std::string& resources, const std::string& contents) {
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << " + resources + " >> >>");
  b.AddStream("", contents);
  return b;
}

// Page 3 draws /Fa. Fa (5) has its own resources: a graphics state and /Fb.
// Fb (6) has none, so it finds /Fc among the page's; Fc (7) fills a square.
std::string NestedForms() {
  PdfBuilder b = OnePage("/XObject << /Fa 5 0 R /Fc 7 0 R >>", "/Fa Do");
  b.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [2 0 0 2 10 20] "
      "/Resources << /ExtGState << /G1 8 0 R >> /XObject << /Fb 6 0 R >> >>",
      "/G1 gs /Fb Do");
  b.AddStream("/Subtype /Form /BBox [0 0 50 50]", "/Fc Do");
  b.AddStream("/Subtype /Form /BBox [0 0 5 5]", "0 0 5 5 re f");
  b.Add("<< /Type /ExtGState /LW 7 >>");
  return b.Build();
}

// Form 5 names itself.
std::string FormCycle() {
  PdfBuilder b = OnePage("/XObject << /X 5 0 R >>", "/X Do");
  b.AddStream("/Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /X 5 0 R >> >>", "0 0 1 1 re S /X Do");
  return b.Build();
}

size_t CountPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
    return call.compare(0, prefix.size(), prefix) == 0;
  }));
}

TEST(FormXObjects, NestedThreeDeepWithOwnAndPageResources) {
  const MemoryImport run = ImportFromMemory(NestedForms(), true, PDFImportTolerant);
  ASSERT_EQ(run.status, PDFStatusOK) << (run.reason ? run.reason : "");
  // From the first SaveState on: each form saves, concatenates its matrix,
  // clips to its box; Fa's own graphics state applies inside it only.
  const auto first = std::find(run.calls.begin(), run.calls.end(), "SaveState");
  ASSERT_NE(first, run.calls.end());
  const std::vector<std::string> played(first, run.calls.end());
  auto open = [](const std::string& matrix, const std::string& side) {
    return std::vector<std::string>{"SaveState",
                                    "SaveStateDone",
                                    "ConcatMatrix matrix=[" + matrix + "]",
                                    "MoveTo point=[0 0]",
                                    "LineTo point=[" + side + " 0]",
                                    "LineTo point=[" + side + " " + side + "]",
                                    "LineTo point=[0 " + side + "]",
                                    "ClosePath",
                                    "SetClip evenOdd=0",
                                    "EndPath"};
  };
  std::vector<std::string> expected = open("2 0 0 0 2 0 10 20 1", "100");
  expected.push_back("SetLineWidth width=7");
  for (const auto& part : {open("1 0 0 0 1 0 0 0 1", "50"), open("1 0 0 0 1 0 0 0 1", "5")}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  const std::vector<std::string> square = {"MoveTo point=[0 0]",
                                           "LineTo point=[5 0]",
                                           "LineTo point=[5 5]",
                                           "LineTo point=[0 5]",
                                           "ClosePath",
                                           "PaintPath stroke=0 fill=1 shading=0",
                                           "RestoreState",
                                           "RestoreStateDone",
                                           "RestoreState",
                                           "RestoreStateDone",
                                           "RestoreState",
                                           "RestoreStateDone",
                                           "SetLineWidth width=1",
                                           "EndPage",
                                           "EndDocument"};
  expected.insert(expected.end(), square.begin(), square.end());
  EXPECT_EQ(played, expected);
}

TEST(FormXObjects, CycleEndsAtTheDepthLimit) {
  const MemoryImport run = ImportFromMemory(FormCycle(), true, PDFImportTolerant);
  EXPECT_TRUE(EndedWith(run, PDFStatusSyntax, "form-nesting-too-deep"));
  EXPECT_STREQ(run.reason, "form-nesting-too-deep");
  // Sixteen forms were opened, each having stroked its square, before the cut.
  EXPECT_EQ(CountPrefix(run.calls, "SaveStateDone"), 16u);
  EXPECT_EQ(CountPrefix(run.calls, "PaintPath stroke=1"), 16u);
}

// A form that leaves a "q" open has it closed when the form ends.
TEST(FormXObjects, UnbalancedSaveEndsWithTheForm) {
  PdfBuilder b = OnePage("/XObject << /F 5 0 R >>", "/F Do 3 w");
  b.AddStream("/Subtype /Form", "q q 5 w");
  const MemoryImport run = ImportFromMemory(b.Build(), true, PDFImportTolerant);
  ASSERT_EQ(run.status, PDFStatusOK) << (run.reason ? run.reason : "");
  EXPECT_EQ(CountPrefix(run.calls, "SaveStateDone"), 3u);
  EXPECT_EQ(CountPrefix(run.calls, "RestoreStateDone"), 3u);
  EXPECT_EQ(CountPrefix(run.calls, "SetLineWidth width=3"), 1u);
}

// Forms drawing forms sixteen times over, five levels deep: 69,905 plays
// asked for, more than one page may run. The page ends with its reason after
// exactly the plays allowed.
TEST(FormXObjects, FanOutEndsAtTheWorkLimit) {
  PdfBuilder b = OnePage("/XObject << /A 5 0 R >>", "/A Do");
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "/N Do ";
  for (int level = 0; level < 4; ++level) {
    b.AddStream("/Subtype /Form /Resources << /XObject << /N " + std::to_string(6 + level) + " 0 R >> >>", sixteen);
  }
  b.AddStream("/Subtype /Form", "BX EX");
  const MemoryImport run = ImportFromMemory(b.Build(), true, PDFImportTolerant);
  EXPECT_TRUE(EndedWith(run.status, run.reason, PDFStatusSyntax, "form-work-limit"));
  EXPECT_EQ(CountPrefix(run.calls, "SaveStateDone"), 65536u);
  EXPECT_EQ(CountPrefix(run.calls, "EndPage"), 0u);
}

// A form's own /Resources may hold graphics states written in place, beside
// ones given by reference.
TEST(FormXObjects, OwnResourcesWithGraphicsStatesInPlace) {
  PdfBuilder b = OnePage("/XObject << /F 5 0 R >>", "/F Do");
  b.AddStream(
      "/Subtype /Form /Resources << /ExtGState << /A << /Type /ExtGState /LW 4 >> /B 6 0 R /C << /LW 6 >> >> >>",
      "/A gs /B gs /C gs");
  b.Add("<< /Type /ExtGState /LW 5 >>");
  const MemoryImport run = ImportFromMemory(b.Build(), true, PDFImportTolerant);
  ASSERT_TRUE(EndedWith(run.status, run.reason, PDFStatusOK, nullptr));
  for (const char* width : {"4", "5", "6"}) {
    EXPECT_EQ(CountPrefix(run.calls, std::string("SetLineWidth width=") + width), 1u) << width;
  }
}

// Fonts that only forms name: /F2 in form 5's own resources, /F3 written in
// place in those of form 6, which form 5 draws. They are declared with the
// page's /F1 before the page begins, and the forms' text selects them there.
TEST(FormXObjects, FontsOnlyFormsNameAreDeclared) {
  PdfBuilder b = OnePage("/Font << /F1 7 0 R >> /XObject << /Fa 5 0 R >>", "BT /F1 10 Tf (a) Tj ET /Fa Do");
  b.AddStream("/Subtype /Form /Resources << /Font << /F2 8 0 R /F1 7 0 R >> /XObject << /Fb 6 0 R >> >>",
              "BT /F2 11 Tf (b) Tj /F1 9 Tf (c) Tj ET /Fb Do");
  b.AddStream("/Subtype /Form /Resources << /Font << /F3 " + PdfBuilder::StandardFont("Courier") + " >> >>",
              "BT /F3 12 Tf (d) Tj ET");
  b.Add(PdfBuilder::StandardFont("Helvetica"));
  b.Add(PdfBuilder::StandardFont("Times-Roman"));
  const std::string file = b.Build();
  const MemoryImport run = ImportFromMemory(file, true, PDFImportTolerant);
  ASSERT_TRUE(EndedWith(run.status, run.reason, PDFStatusOK, nullptr));
  auto font = [](const char* name, int index) {
    return std::string("{name=\"") + name + "\" kind=0 index=" + std::to_string(index) + "}";
  };
  ASSERT_GE(run.calls.size(), 3u);
  EXPECT_EQ(run.calls[1], "DeclareFonts count=3 fonts=[" + font("Helvetica", 0) + " " + font("Times-Roman", 1) + " " +
                              font("Courier", 2) + "] cancel=0");
  EXPECT_EQ(run.calls[2].rfind("BeginPage", 0), 0u);
  std::vector<std::string> selected;
  for (const std::string& call : run.calls) {
    if (call.rfind("SetFont font=", 0) == 0) selected.push_back(call.substr(13));
  }
  EXPECT_EQ(selected, (std::vector<std::string>{font("Helvetica", 0), font("Times-Roman", 1), font("Helvetica", 0),
                                                font("Courier", 2)}));
  // Strict reading reads no form: only the page's font is declared.
  const MemoryImport strict = ImportFromMemory(file, true);
  ASSERT_TRUE(EndedWith(strict.status, strict.reason, PDFStatusOK, nullptr));
  EXPECT_EQ(strict.calls[1], "DeclareFonts count=1 fonts=[" + font("Helvetica", 0) + "] cancel=0");
}

TEST(FormXObjects, StrictReadingPassesFormsOver) {
  for (const std::string& file : {NestedForms(), FormCycle()}) {
    const MemoryImport run = ImportFromMemory(file, true);
    ASSERT_EQ(run.status, PDFStatusOK) << (run.reason ? run.reason : "");
    EXPECT_EQ(CountPrefix(run.calls, "SaveState"), 0u);
    EXPECT_EQ(CountPrefix(run.calls, "MoveTo"), 0u);
  }
}

}  // namespace
