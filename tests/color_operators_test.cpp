// The colour operators end to end: files imported through the export, the
// calls seen by the recording host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "host/RecordingTarget.h"
#include "support/Outcome.h"

namespace {

using Lines = std::vector<std::string>;

struct Played {
  int32_t status = -1;
  const char* reason = nullptr;
  Lines calls;  // of the first page, after its opening burst, through EndPage
  Lines all;
};

// One page with the given content and resources; objects 5 on are `objects`.
// Objects 1 to 4 are the catalog, the page tree, the page and its content.
Played Play(const std::string& content, const std::string& resources, const std::vector<std::string>& objects = {},
            const std::string& version = "1.4") {
  PdfBuilder builder(version);
  builder.AddSimplePages({content}, "", resources);
  for (const std::string& body : objects) builder.Add(body);
  static int counter = 0;
  const std::string path = WriteTempFile(builder.Build(), "color-" + std::to_string(++counter) + ".pdf");
  RecordingTarget target;
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  ImportPDFFileToVektra(&params);
  Played out;
  out.status = params.status;
  out.reason = PDFLastFailure().reason;
  out.all = target.Lines();
  constexpr size_t kBurst = 12;
  for (size_t i = 0; i < out.all.size(); ++i) {
    if (out.all[i].rfind("BeginPage", 0) != 0) continue;
    for (size_t j = i + 1 + kBurst; j < out.all.size(); ++j) {
      out.calls.push_back(out.all[j]);
      if (out.all[j] == "EndPage") break;
    }
    break;
  }
  return out;
}

std::string Fill(const std::string& color, int kind = 1) {
  return "SetFillPaint paint={kind=" + std::to_string(kind) + " fillRule=0 color=" + color + "}";
}
std::string Stroke(const std::string& color) { return "SetStrokeColor color=" + color; }
// The start of a fill paint call, for records with digests in them.
std::string FillStart(const std::string& color) { return "SetFillPaint paint={kind=1 fillRule=0 color=" + color; }

const std::string kTint1 = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.1 0.2 0.3 0.4] /N 1 >>";

TEST(ColorOperators, DeviceShortcuts) {
  struct Case {
    std::string content;
    PDFStatus status;
    Lines calls;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"0.5 g", PDFStatusOK, {Fill("{family=DeviceGray components=[0.5]}"), "EndPage"}},
      {"1 0 0 RG", PDFStatusOK, {Stroke("{family=DeviceRGB components=[1 0 0]}"), "EndPage"}},
      {"0.1 0.2 0.3 0.4 k 1 G",
       PDFStatusOK,
       {Fill("{family=DeviceCMYK components=[0.1 0.2 0.3 0.4]}"), Stroke("{family=DeviceGray components=[1]}"),
        "EndPage"}},
      // The last operand is on top; surplus operands below stay on the stack.
      {"9 0 0.25 1 rg", PDFStatusOK, {Fill("{family=DeviceRGB components=[0 0.25 1]}"), "EndPage"}},
      {"1.5 g", PDFStatusSyntax, {}, "color-value-range"},
      {"-0.1 0 0 RG", PDFStatusSyntax, {}, "color-value-range"},
      {"0 0 0 K", PDFStatusSyntax, {}, "operands-missing"},
      {"0 0 0 1.01 k", PDFStatusSyntax, {}, "color-value-range"},
  };
  for (const Case& c : cases) {
    Played p = Play(c.content, "<< >>");
    EXPECT_TRUE(EndedWith(static_cast<PDFStatus>(p.status), p.reason, c.status, c.reason)) << c.content;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(p.calls, c.calls) << c.content;
    }
  }
}

TEST(ColorOperators, SelectingASpaceSendsNothingUntilAColour) {
  const std::string resources =
      "<< /ColorSpace << /CS0 5 0 R /CS1 6 0 R /CS2 7 0 R /CS3 8 0 R /CS4 9 0 R /CS5 10 0 R >> >>";
  const std::vector<std::string> objects = {
      "[/Indexed /DeviceRGB 3 <000000 FF0000 00FF00 0000FF>]",
      "[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]",
      "[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-50 50 -20 20] >>]",
      "[/Separation /Spot#20Blue /DeviceCMYK 11 0 R]",
      "[/ICCBased 12 0 R]",
      "[/DeviceN [/Cyan /Orange] /DeviceCMYK 11 0 R]",
      kTint1,
      PdfBuilder::StreamBody("/N 3", "profile"),
  };
  const std::string table = "table={length=12 fnv1a64=";
  struct Case {
    std::string content;
    PDFStatus status;
    Lines calls;                   // prefixes of the calls
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"/CS0 cs", PDFStatusOK, {"EndPage"}},
      {"/CS0 cs 3 sc", PDFStatusOK, {FillStart("{family=Indexed index=3 entryCount=4 baseComponents=3 " + table)}},
      {"/CS0 cs 4 sc", PDFStatusSyntax, {}, "color-index-range"},
      {"/CS0 CS 2.9 SC", PDFStatusOK, {Stroke("{family=Indexed index=2 ")}},
      {"/CS1 CS 0.1 0.2 0.3 SC",
       PDFStatusOK,
       {Stroke("{family=CalRGB components=[0.1 0.2 0.3] whitePoint=[0.9505 1 1.089] blackPoint=[0 0 0] "
               "gamma=[1 1 1] matrix=[1 0 0 0 1 0 0 0 1]}")}},
      {"/CS2 cs 100 -50 20 sc",
       PDFStatusOK,
       {Fill("{family=Lab components=[100 -50 20] whitePoint=[0.9505 1 1.089] blackPoint=[0 0 0] "
             "range=[-50 50 -20 20]}")}},
      {"/CS2 cs 50 0 21 sc", PDFStatusSyntax, {}, "color-value-range"},
      {"/CS2 cs 101 0 0 sc", PDFStatusSyntax, {}, "color-value-range"},
      {"/CS3 cs 0.5 scn",
       PDFStatusOK,
       {Fill("{family=Separation components=[0.5] colorant=\"Spot Blue\" alternateFamily=DeviceCMYK "
             "alternate=[0.1 0.2 0.3 0.4]}")}},
      // ICC-based colours need "SCN"/"scn".
      {"/CS4 CS 0.1 0.2 0.3 SC", PDFStatusSyntax, {}, "color-family-not-settable"},
      {"/CS4 CS 0.1 0.2 0.3 SCN",
       PDFStatusOK,
       {Stroke("{family=ICCBased componentCount=3 components=[0.1 0.2 0.3] profile={length=7 ")}},
      {"/CS4 cs 0.1 0.2 scn", PDFStatusSyntax, {}, "operands-too-few"},
      // DeviceN values are written into the space's own array.
      {"/CS5 cs 0.2 0.7 scn",
       PDFStatusOK,
       {Fill("{family=DeviceN colorantCount=2 colorants=[\"Cyan\" \"Orange\"] components=[0.2 0.7]}")}},
      {"/CS5 cs 0.2 0.7 sc", PDFStatusSyntax, {}, "color-family-not-settable"},
      {"/CS5 cs 0.2 1.7 scn", PDFStatusSyntax, {}, "color-value-range"},
      // A name the page's /ColorSpace does not hold, device names included.
      {"/CS9 cs", PDFStatusSyntax, {}, "colorspace-not-in-resources"},
      {"/DeviceGray cs", PDFStatusSyntax, {}, "colorspace-not-in-resources"},
  };
  for (const Case& c : cases) {
    Played p = Play(c.content, resources, objects);
    EXPECT_TRUE(EndedWith(static_cast<PDFStatus>(p.status), p.reason, c.status, c.reason)) << c.content;
    if (c.status != PDFStatusOK) continue;
    ASSERT_EQ(p.calls.size(), c.calls.size() + (c.calls.back() == "EndPage" ? 0 : 1)) << c.content;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(p.calls[i].substr(0, c.calls[i].size()), c.calls[i]) << c.content;
    }
  }
}

TEST(ColorOperators, DeviceNValuesAfterScnAndOperandsConsumed) {
  // Two colours of the same space: the second record shows the second values;
  // nothing is left on the stack for the "m" after it.
  Played p = Play("/N cs 0.2 0.7 scn 0.3 0.4 scn 1 2 m", "<< /ColorSpace << /N 5 0 R >> >>",
                  {"[/DeviceN [/A /B] /DeviceRGB 6 0 R]", kTint1});
  ASSERT_EQ(p.status, PDFStatusOK);
  EXPECT_EQ(p.calls, (Lines{Fill("{family=DeviceN colorantCount=2 colorants=[\"A\" \"B\"] components=[0.2 0.7]}"),
                            Fill("{family=DeviceN colorantCount=2 colorants=[\"A\" \"B\"] components=[0.3 0.4]}"),
                            "MoveTo point=[1 2]", "EndPage"}));
  // Too few operands.
  EXPECT_EQ(
      Play("/N cs 0.2 scn", "<< /ColorSpace << /N 5 0 R >> >>", {"[/DeviceN [/A /B] /DeviceRGB 6 0 R]", kTint1}).status,
      PDFStatusSyntax);
}

TEST(ColorOperators, PatternMode) {
  const std::string resources = "<< /ColorSpace << /P0 5 0 R /P1 6 0 R >> >>";
  const std::vector<std::string> objects = {"[/Pattern]", "[/Pattern /DeviceRGB]"};
  // "/Pattern" needs no resource; a "g" after it leaves pattern mode set, so
  // "scn" still takes a pattern name, and there is no pattern /P.
  Played byName = Play("/Pattern cs 0.5 g /P scn", resources, objects);
  EXPECT_TRUE(EndedWith(byName, PDFStatusSyntax, "resource-name-unknown"));
  EXPECT_EQ(byName.calls, (Lines{Fill("{family=DeviceGray components=[0.5]}")}));
  // A pattern space from the resources: the fill paint becomes kind 0 with
  // the next fill change, and its colour copy stays the previous one.
  Played space = Play("0.5 g /P0 cs 0 0 1 1 re f*", resources, objects);
  ASSERT_EQ(space.status, PDFStatusOK);
  EXPECT_EQ(space.calls[0], Fill("{family=DeviceGray components=[0.5]}"));
  EXPECT_EQ(space.calls.back(), "EndPage");
  EXPECT_NE(std::find(space.calls.begin(), space.calls.end(), "SetFillPaint paint={kind=0 fillRule=1}"),
            space.calls.end());
  // With an underlying space, "cs" describes it into the fill colour; a
  // stroke pattern space leaves the stroke colour alone.
  Played under = Play("/P1 cs 0 1 0 rg /P1 CS 0 G", resources, objects);
  ASSERT_EQ(under.status, PDFStatusOK);
  EXPECT_EQ(under.calls, (Lines{Fill("{family=DeviceRGB components=[0 1 0]}"),
                                Stroke("{family=DeviceGray components=[0]}"), "EndPage"}));
  // Leaving pattern mode: a colour space that is no pattern space.
  Played back = Play("/Pattern cs /C cs 0.25 sc", "<< /ColorSpace << /C /DeviceGray >> >>");
  ASSERT_EQ(back.status, PDFStatusOK);
  EXPECT_EQ(back.calls, (Lines{Fill("{family=DeviceGray components=[0.25]}"), "EndPage"}));
}

// A pattern's paint takes the place of the fill paint's colour copy. A "cs"
// that makes the paint solid again before any colour operator brings back the
// copy from before the pattern, so a fill-rule change sends a colour record
// and not the pattern's bytes read as one.
TEST(ColorOperators, SolidAgainAfterAPatternKeepsThePreviousColourCopy) {
  const std::string axial =
      "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >>";
  const std::string resources = "<< /ColorSpace << /RGB /DeviceRGB >> /Pattern << /P0 5 0 R >> >>";
  const std::string red = "{family=DeviceRGB components=[1 0 0]}";
  struct Case {
    std::string content;
    std::string copy;  // the colour of the fill paint sent by the fill-rule change
  } cases[] = {
      {"1 0 0 rg /Pattern cs /P0 scn /RGB cs 0 0 1 1 re f*", red},
      {"1 0 0 rg /Pattern cs /P0 scn /P0 scn /RGB cs 0 0 1 1 re f*", red},  // a second pattern hides nothing more
      {"/Pattern cs /P0 scn /RGB cs 0 0 1 1 re f*", "{family=DeviceGray components=[0]}"},  // the page's first copy
      {"1 0 0 rg /Pattern cs /P0 scn 0 1 0 rg /RGB cs 0 0 1 1 re f*", "{family=DeviceRGB components=[0 1 0]}"},
  };
  for (const Case& c : cases) {
    Played p = Play(c.content, resources, {axial});
    ASSERT_EQ(p.status, PDFStatusOK) << c.content;
    const std::string expected = "SetFillPaint paint={kind=1 fillRule=1 color=" + c.copy + "}";
    EXPECT_NE(std::find(p.calls.begin(), p.calls.end(), expected), p.calls.end()) << c.content;
  }
  // Without a pattern in between the copy is the previous colour, as before.
  Played plain = Play("1 0 0 rg /RGB cs 0 0 1 1 re f*", resources, {axial});
  ASSERT_EQ(plain.status, PDFStatusOK);
  EXPECT_NE(
      std::find(plain.calls.begin(), plain.calls.end(), "SetFillPaint paint={kind=1 fillRule=1 color=" + red + "}"),
      plain.calls.end());
}

TEST(ColorOperators, RestoreSendsColoursByTheColourRule) {
  const std::string resources = "<< /ColorSpace << /I 5 0 R /S 6 0 R >> >>";
  const std::vector<std::string> objects = {"[/Indexed /DeviceGray 1 <00FF>]", "[/Separation /Spot /DeviceCMYK 7 0 R]",
                                            kTint1};
  struct Case {
    std::string content;
    size_t restored;  // colour calls after RestoreStateDone
  } cases[] = {
      {"0.5 g q 0.5 g Q", 0},          // same gray
      {"0.5 g q 0.25 g Q", 1},         // different gray
      {"q 0 0 0 RG Q", 1},             // family differs (gray 0 against RGB 0 0 0)
      {"/I cs 1 sc q Q", 1},           // indexed colours are always sent
      {"/S CS 0.5 SC q 0.5 SC Q", 0},  // same colorant, same tint
      {"/S CS 0.5 SC q 0.6 SC Q", 1},
  };
  for (const Case& c : cases) {
    Played p = Play(c.content, resources, objects);
    ASSERT_EQ(p.status, PDFStatusOK) << c.content;
    auto done = std::find(p.calls.begin(), p.calls.end(), "RestoreStateDone");
    ASSERT_NE(done, p.calls.end());
    EXPECT_EQ(static_cast<size_t>(p.calls.end() - done) - 2, c.restored) << c.content;
  }
}

TEST(ColorOperators, TwoPagesShareOneColourSpaceObject) {
  PdfBuilder builder;
  builder.AddSimplePages({"/A cs 0.5 sc", "/B cs 0.25 sc"}, "", "<< /ColorSpace << /A 7 0 R /B 7 0 R >> >>");
  builder.Add("[/CalGray << /WhitePoint [1 1 1] /Gamma 2 >>]");
  const std::string path = WriteTempFile(builder.Build(), "color-shared.pdf");
  RecordingTarget target;
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  ASSERT_EQ(ImportPDFFileToVektra(&params), 1) << params.status;
  const std::string gray = "whitePoint=[1 1 1] blackPoint=[0 0 0] gamma=2}";
  EXPECT_NE(std::find(target.Lines().begin(), target.Lines().end(), Fill("{family=CalGray components=[0.5] " + gray)),
            target.Lines().end());
  EXPECT_NE(std::find(target.Lines().begin(), target.Lines().end(), Fill("{family=CalGray components=[0.25] " + gray)),
            target.Lines().end());
}

TEST(ColorOperators, PageColourSpacesLoadBeforeTheContent) {
  // A broken colour space fails the page even when no operator uses it.
  Played p = Play("0 0 m", "<< /ColorSpace << /A 5 0 R >> >>", {"[/CalGray << >>]"});
  EXPECT_TRUE(EndedWith(p, PDFStatusSyntax, "colorspace-whitepoint"));
  EXPECT_EQ(std::find(p.all.begin(), p.all.end(), "MoveTo point=[0 0]"), p.all.end());
}

}  // namespace
