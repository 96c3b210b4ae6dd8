/*
 * Runs content-stream text through CPDFContentInterpreter and compares, line by line, what reaches
 * the host. A Page wires a RecordingTarget behind a CVektraPlayer and calls Begin once; Run then
 * feeds it any number of streams, with operands, graphics state and saved states carrying over
 * between them. The table tests hand their cases to Check, which builds a new Page per case and
 * looks at the outcome, the recorded calls and the operands left over. The later tests reach into
 * the interpreter's state directly, set its limits against large inputs, or make the host refuse a
 * call. The last one feeds Run from streams loaded out of a PDF rather than from literal text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "Outcome.h"
#include "content/CPDFContentInterpreter.h"
#include "content/CPDFPageContent.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"

namespace {

using Lines = std::vector<std::string>;

// What Begin sends, in this order. Played() drops this many lines by count, so adding or removing
// an entry here shifts the expectations of the whole file. The values are also the baseline for
// later operators: "1 w" sends nothing because the width is already 1, and a restore to the
// outermost state goes back to them.
const Lines kBurst = {
    "SetFlatness flatness=0",
    "SetLineCap cap=0",
    "SetLineJoin join=0",
    "SetDash count=0 lengths=null phase=0",
    "SetLineWidth width=1",
    "SetMiterLimit limit=10",
    "SetStrokeOverprint enabled=0",
    "SetFillOverprint enabled=0",
    "SetStrokeAdjustment enabled=1",
    "SetRenderingIntent intent=1",
    "SetStrokeColor color={family=DeviceGray components=[0]}",
    "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceGray components=[0]}}",
};

// One page: a recording host behind the player, and its interpreter.
struct Page {
  // Refusals have to be registered before Begin, because the calls of the burst count as
  // occurrences too: the first SetLineWidth is the default one, so "2 w" is the second. The result
  // of Begin is stored rather than asserted, since some cases want the burst itself to fail.
  explicit Page(std::vector<RecordingTarget::Refusal> refusals = {}) {
    for (auto& refusal : refusals) target.Refuse(refusal);
    begun = interpreter.Begin();
  }
  // The bytes are passed with a length and belong to the caller, so they may be gone once Run
  // returns. Calling it again continues the same page instead of starting a new one.
  bool Run(const std::string& text) {
    return interpreter.Run(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  // The calls after the opening burst.
  Lines Played() const {
    // A burst cut short by a refusal leaves fewer than twelve lines; without this check the start
    // of the range would lie beyond its end. Such a page has played nothing.
    const Lines& all = target.Lines();
    return all.size() < kBurst.size() ? Lines{}
                                      : Lines(all.begin() + static_cast<std::ptrdiff_t>(kBurst.size()), all.end());
  }
  // The order of these three members matters: the player takes the address of the target and the
  // interpreter that of the player, so each is built after the one it points to and destroyed
  // before it.
  RecordingTarget target;
  CVektraPlayer player{&target};
  CPDFContentInterpreter interpreter{&player, nullptr, nullptr, nullptr};
  bool begun = false;
};

TEST(ContentInterpreter, OpeningBurstIsTheTwelveDefaults) {
  Page page;
  ASSERT_TRUE(page.begun);
  EXPECT_EQ(page.target.Lines(), kBurst);
  // The burst is not repeated between the streams of a page.
  EXPECT_TRUE(page.Run("q"));
  EXPECT_TRUE(page.Run("Q"));
  // "q" and "Q" record two calls each, so 12 + 4 = 16 lines. A burst repeated by the second stream
  // would make it 28.
  EXPECT_EQ(page.target.Lines().size(), kBurst.size() + 4);
}

// A null player is reported by Begin, not by the constructor. A valid player without Begin fails
// in Run, before any call is made to the host.
TEST(ContentInterpreter, NeedsAPlayerAndBegin) {
  CPDFContentInterpreter none(nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(none.Begin());
  EXPECT_TRUE(EndedWith(none, PDFStatusInternal, "interpreter-begin"));
  RecordingTarget target;
  CVektraPlayer player(&target);
  CPDFContentInterpreter notBegun(&player, nullptr, nullptr, nullptr);
  EXPECT_FALSE(notBegun.Run(reinterpret_cast<const uint8_t*>("q"), 1));
  EXPECT_TRUE(EndedWith(notBegun, PDFStatusInternal, "interpreter-not-begun"));
  EXPECT_TRUE(target.Lines().empty());
}

TEST(ContentInterpreter, TableHoldsEveryOperator) {
  const char* names[] = {"b",  "B",  "b*", "B*", "f",   "F",   "f*", "s",   "S",  "n",  "h",  "W",   "W*", "m",  "l",
                         "c",  "v",  "y",  "re", "cm",  "q",   "Q",  "w",   "J",  "j",  "M",  "i",   "ri", "d",  "gs",
                         "CS", "cs", "SC", "sc", "SCN", "scn", "G",  "g",   "RG", "rg", "K",  "k",   "BT", "ET", "Tc",
                         "Tw", "Tz", "TL", "Ts", "Tf",  "Tr",  "Td", "TD",  "Tm", "T*", "Tj", "TJ",  "'",  "\"", "Do",
                         "BI", "ID", "EI", "sh", "BMC", "MP",  "PS", "BDC", "DP", "BX", "EX", "EMC", "d0", "d1"};
  // The set guards the list itself: a name typed twice would pass the lookup and hide one that is
  // missing. With 74 distinct names found and a table count of 74, an operator added to the table
  // must be added here as well.
  std::set<std::string> distinct;
  for (const char* name : names) {
    ASSERT_NE(CPDFContentInterpreter::FindOperator(name), nullptr) << name;
    distinct.insert(name);
  }
  EXPECT_EQ(distinct.size(), 74u);
  EXPECT_EQ(CPDFContentInterpreter::OperatorCount(), 74u);
  // The lookup matches the whole token exactly, so a prefix ("T"), a longer word ("qq") or a
  // trailing blank ("m ") finds nothing. "true" and "null" are not operators either, which is why
  // they can end up as operands.
  for (const char* other : {"true", "null", "BT/F1", "T", "qq", "", "m "}) {
    EXPECT_EQ(CPDFContentInterpreter::FindOperator(other), nullptr) << other;
  }
}

// One row of a table test. The played lines leave out the opening burst, and the reason stays null
// for a run that succeeds.
struct Case {
  const char* content;
  Lines played;
  PDFStatus status;
  // Counted after failed runs too, which shows how far an operator got: "1 2 3 c" leaves 3 because
  // the count is checked before anything is taken, while "3 J" leaves 0 because the value is taken
  // before its range is checked.
  size_t operandsLeft;
  const char* reason = nullptr;  // the check that fires
};

// The new Page keeps one case from affecting the next. A failed ASSERT returns from this function
// alone, so the caller's loop still goes on to the remaining rows.
void Check(const Case& c) {
  Page page;
  ASSERT_TRUE(page.begun);
  const bool ok = page.Run(c.content);
  EXPECT_EQ(ok, c.status == PDFStatusOK) << c.content;
  EXPECT_TRUE(EndedWith(page.interpreter, c.status, c.reason)) << c.content;
  EXPECT_EQ(page.Played(), c.played) << c.content;
  EXPECT_EQ(page.interpreter.Operands().Count(), c.operandsLeft) << c.content;
}

// An operator takes its operands from the top of the stack and leaves any surplus below: "1 2 3 m"
// moves to 2 3 and leaves the 1. An operand that is not a number reads as 0, so "true 4 m" moves
// to 0 4. A parenthesis or line end inside a string needs a backslash before it, otherwise the run
// fails.
TEST(ContentInterpreter, StreamsAndTokens) {
  const Case cases[] = {
      {"", {}, PDFStatusOK, 0},
      {"  % nothing but a comment\r\n\t", {}, PDFStatusOK, 0},
      // "BT/F1" is one operand, not the text operator.
      {"BT/F1 5 m", {"MoveTo point=[0 5]"}, PDFStatusOK, 0},
      {"1 2 3 m", {"MoveTo point=[2 3]"}, PDFStatusOK, 1},
      {"true 4 m", {"MoveTo point=[0 4]"}, PDFStatusOK, 0},
      {"(a(b) 1 2 m", {}, PDFStatusSyntax, 0, "string-nested-parenthesis"},
      {"(a\\(b) 1 2 m", {"MoveTo point=[1 2]"}, PDFStatusOK, 1},
      {"(a\nb) 1 2 m", {}, PDFStatusSyntax, 0, "string-line-end"},
      {"(a\\\nb) 1 2 m", {"MoveTo point=[1 2]"}, PDFStatusOK, 1},
      {"ID", {}, PDFStatusSyntax, 0, "inline-image-outside"},
      {"1 EI", {}, PDFStatusSyntax, 1, "inline-image-outside"},
      // "T*" right before a string is still the operator (outside a text
      // object it fails as such).
      {"T*(x) Tj", {}, PDFStatusSyntax, 0, "operator-outside-text"},
      {"1 2 m 3", {"MoveTo point=[1 2]"}, PDFStatusOK, 1},
      {"'x 1 2 m", {"MoveTo point=[1 2]"}, PDFStatusOK, 1},
  };
  for (const Case& c : cases) Check(c);
}

// PaintPath does not carry the fill rule; it travels in the fill paint, which is sent again when
// the rule changes. In "s b* F B*" the rule goes 0, 1, 0, 1, giving three SetFillPaint calls, and
// "s" does not touch it. For curves, "v" takes the current point as its first control point and
// "y" uses its end point as the second. "cm" widens six numbers to a 3x3 matrix, with the offset
// 10 20 in the last row.
TEST(ContentInterpreter, PathsAndPainting) {
  const Case cases[] = {
      {"10 20 m 30 40 l S",
       {"MoveTo point=[10 20]", "LineTo point=[30 40]", "PaintPath stroke=1 fill=0 shading=0"},
       PDFStatusOK,
       0},
      {"0 0 10 20 re f",
       {"MoveTo point=[0 0]", "LineTo point=[10 0]", "LineTo point=[10 20]", "LineTo point=[0 20]", "ClosePath",
        "PaintPath stroke=0 fill=1 shading=0"},
       PDFStatusOK,
       0},
      {"f f* f*",
       {"PaintPath stroke=0 fill=1 shading=0",
        "SetFillPaint paint={kind=1 fillRule=1 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=0 fill=1 shading=0", "PaintPath stroke=0 fill=1 shading=0"},
       PDFStatusOK,
       0},
      {"f* B",
       {"SetFillPaint paint={kind=1 fillRule=1 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=0 fill=1 shading=0",
        "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=1 fill=1 shading=0"},
       PDFStatusOK,
       0},
      {"s b* F B* n W W* h",
       {"ClosePath", "PaintPath stroke=1 fill=0 shading=0", "ClosePath",
        "SetFillPaint paint={kind=1 fillRule=1 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=1 fill=1 shading=0",
        "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=0 fill=1 shading=0",
        "SetFillPaint paint={kind=1 fillRule=1 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=1 fill=1 shading=0", "EndPath", "SetClip evenOdd=0", "SetClip evenOdd=1", "ClosePath"},
       PDFStatusOK,
       0},
      {"10 10 m 20 20 30 30 v",
       {"MoveTo point=[10 10]", "CurveTo control1=[10 10] control2=[20 20] end=[30 30]"},
       PDFStatusOK,
       0},
      {"1 2 3 4 5 6 c 7 8 9 10 y 11 12 13 14 v",
       {"CurveTo control1=[1 2] control2=[3 4] end=[5 6]", "CurveTo control1=[7 8] control2=[9 10] end=[9 10]",
        "CurveTo control1=[9 10] control2=[11 12] end=[13 14]"},
       PDFStatusOK,
       0},
      // "re" leaves the current point alone.
      {"5 5 m 0 0 1 1 re 2 2 3 3 v",
       {"MoveTo point=[5 5]", "MoveTo point=[0 0]", "LineTo point=[1 0]", "LineTo point=[1 1]", "LineTo point=[0 1]",
        "ClosePath", "CurveTo control1=[5 5] control2=[2 2] end=[3 3]"},
       PDFStatusOK,
       0},
      {"2 0 0 2 10 20 cm", {"ConcatMatrix matrix=[2 0 0 0 2 0 10 20 1]"}, PDFStatusOK, 0},
      {"1 m", {}, PDFStatusSyntax, 1, "operands-missing"},
      {"1 2 3 c", {}, PDFStatusSyntax, 3, "operands-missing"},
      {"1 2 3 re", {}, PDFStatusSyntax, 3, "operands-missing"},
  };
  for (const Case& c : cases) Check(c);
}

// Width, miter limit, cap and join are sent when they differ from the current value, so "2 w 2 w"
// gives one call. The miter limit loses its fraction before that comparison: 1.5 becomes 1, and
// the following "1 M" is no change. The ranges include their ends, as 100 for flatness passes and
// 101 fails.
TEST(ContentInterpreter, GeneralGraphicsState) {
  const Case cases[] = {
      {"1 w", {}, PDFStatusOK, 0},
      {"2 w 2 w", {"SetLineWidth width=2"}, PDFStatusOK, 0},
      {"-1 w", {}, PDFStatusSyntax, 0, "line-width-negative"},
      {"1.5 M 1 M", {"SetMiterLimit limit=1"}, PDFStatusOK, 0},
      {"2 J 0 j 1 j", {"SetLineCap cap=2", "SetLineJoin join=1"}, PDFStatusOK, 0},
      {"3 J", {}, PDFStatusSyntax, 0, "operand-out-of-range"},
      {"-1 j", {}, PDFStatusSyntax, 0, "operand-out-of-range"},
      {"50 i 0 i", {"SetFlatness flatness=50", "SetFlatness flatness=0"}, PDFStatusOK, 0},
      {"100 i", {"SetFlatness flatness=100"}, PDFStatusOK, 0},
      {"101 i", {}, PDFStatusSyntax, 0, "operand-out-of-range"},
      {"-1 i", {}, PDFStatusSyntax, 0, "operand-out-of-range"},
      {"/Perceptual ri /RelativeColorimetric ri /AbsoluteColorimetric ri /Saturation ri",
       {"SetRenderingIntent intent=2", "SetRenderingIntent intent=1", "SetRenderingIntent intent=0",
        "SetRenderingIntent intent=3"},
       PDFStatusOK,
       0},
      {"/Vivid ri", {}, PDFStatusSyntax, 0, "operand-out-of-range"},
      {"w", {}, PDFStatusSyntax, 0, "operands-missing"},
  };
  for (const Case& c : cases) Check(c);
}

// Unlike "w", "d" sends its pattern even when nothing changed. With two lengths the phase loses
// its fraction, 1.9 becoming 1; with one length or none it arrives as 0, as in "[3] 2 d". A single
// zero length means a solid line, but two zeros are an error. In "[(a]b) 3]" the bracket inside
// the string does not close the array.
TEST(ContentInterpreter, DashPatterns) {
  const Case cases[] = {
      {"[] 5 d", {"SetDash count=0 lengths=null phase=0"}, PDFStatusOK, 0},
      {"[0] 5 d", {"SetDash count=0 lengths=null phase=0"}, PDFStatusOK, 0},
      {"[   ] 5 d", {"SetDash count=0 lengths=null phase=0"}, PDFStatusOK, 0},
      {"[0 0] 0 d", {}, PDFStatusSyntax, 0, "dash-all-zero"},
      {"[3] 2 d", {"SetDash count=1 lengths=[3] phase=0"}, PDFStatusOK, 0},
      {"[3 2] 1 d", {"SetDash count=2 lengths=[3 2] phase=1"}, PDFStatusOK, 0},
      {"[ 3 2 ] 1 d", {"SetDash count=2 lengths=[3 2] phase=1"}, PDFStatusOK, 0},
      {"[3 0.5] 1.9 d [3 0.5] 1 d",
       {"SetDash count=2 lengths=[3 0.5] phase=1", "SetDash count=2 lengths=[3 0.5] phase=1"},
       PDFStatusOK,
       0},
      {"[3 -2] 0 d", {}, PDFStatusSyntax, 0, "dash-length-negative"},
      // A malformed array stays on the stack; the phase is gone.
      {"5 0 d", {}, PDFStatusSyntax, 1, "dash-not-array"},
      // Words that are not numbers read as 0, whatever they hold; tabs do not
      // separate.
      {"[(a]b) 3] 1 d", {"SetDash count=2 lengths=[0 3] phase=1"}, PDFStatusOK, 0},
      {"[3\t2] 1 d", {"SetDash count=1 lengths=[3] phase=0"}, PDFStatusOK, 0},
      // An array split across lines joins the digits on either side.
      {"[1\n2] 0 d", {"SetDash count=1 lengths=[12] phase=0"}, PDFStatusOK, 0},
      {"0 d", {}, PDFStatusSyntax, 1, "operands-missing"},
  };
  for (const Case& c : cases) Check(c);
}

// After RestoreStateDone the interpreter sends the saved values that differ from the current ones,
// and nothing for the rest. In "q q 2 w Q Q" the inner "Q" sends width 1 and the outer one finds
// no difference. A "Q" with nothing saved still makes its two calls and succeeds.
TEST(ContentInterpreter, SaveAndRestore) {
  const Case cases[] = {
      {"q Q", {"SaveState", "SaveStateDone", "RestoreState", "RestoreStateDone"}, PDFStatusOK, 0},
      {"Q", {"RestoreState", "RestoreStateDone"}, PDFStatusOK, 0},
      {"q 2 w Q",
       {"SaveState", "SaveStateDone", "SetLineWidth width=2", "RestoreState", "RestoreStateDone",
        "SetLineWidth width=1"},
       PDFStatusOK,
       0},
      // Everything that changed comes back in a fixed order.
      {"q /Perceptual ri [2] 0 d 5 M 3 w 1 j 2 J 7 i Q",
       {"SaveState", "SaveStateDone", "SetRenderingIntent intent=2", "SetDash count=1 lengths=[2] phase=0",
        "SetMiterLimit limit=5", "SetLineWidth width=3", "SetLineJoin join=1", "SetLineCap cap=2",
        "SetFlatness flatness=7", "RestoreState", "RestoreStateDone", "SetFlatness flatness=0", "SetLineCap cap=0",
        "SetLineJoin join=0", "SetLineWidth width=1", "SetDash count=0 lengths=null phase=0", "SetMiterLimit limit=10",
        "SetRenderingIntent intent=1"},
       PDFStatusOK,
       0},
      // The fill rule is not part of the saved state.
      {"q f* Q f*",
       {"SaveState", "SaveStateDone", "SetFillPaint paint={kind=1 fillRule=1 color={family=DeviceGray components=[0]}}",
        "PaintPath stroke=0 fill=1 shading=0", "RestoreState", "RestoreStateDone",
        "PaintPath stroke=0 fill=1 shading=0"},
       PDFStatusOK,
       0},
      {"q q 2 w Q Q",
       {"SaveState", "SaveStateDone", "SaveState", "SaveStateDone", "SetLineWidth width=2", "RestoreState",
        "RestoreStateDone", "SetLineWidth width=1", "RestoreState", "RestoreStateDone"},
       PDFStatusOK,
       0},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ContentInterpreter, RestoreAlwaysResendsOutOfLineColours) {
  Page page;
  PDFColor& fill = page.interpreter.State().fillColor;
  // Set before the "q", so the saved and the current colour are identical and a resend cannot come
  // from a difference in value.
  fill.family = PDFColorFamilyIndexed;
  fill.indexed = PDFColorIndexed{0, 0, 1, nullptr};
  EXPECT_TRUE(page.Run("q Q Q"));
  const Lines played = page.Played();
  // Two calls for "q", two for the first "Q" plus its SetFillPaint at index 4, and two for the
  // second "Q", which has no saved copy and so resends nothing.
  ASSERT_EQ(played.size(), 7u);
  EXPECT_EQ(played[4].rfind("SetFillPaint paint={kind=1 fillRule=0 color={family=Indexed", 0), 0u) << played[4];
  EXPECT_EQ(played[6], "RestoreStateDone");
}

// Builds a colour for direct assignment to the state. Clearing the whole struct first leaves
// unlisted components and the members of other families at zero. There is no bounds check, so a
// caller must not list more values than the components array holds.
PDFColor Colour(int32_t family, std::initializer_list<double> components) {
  PDFColor color;
  std::memset(&color, 0, sizeof color);
  color.family = family;
  size_t i = 0;
  for (double c : components) color.components[i++] = c;
  return color;
}

TEST(ContentInterpreter, RestoreBringsBackColoursAndFlagsInOrder) {
  const std::string gray = "{family=DeviceGray components=[0]}";
  Page page;
  // The "f*" sets the fill rule to 1 before the save, so the lines below can show that it survives
  // the restore along with the colour.
  ASSERT_TRUE(page.Run("f* q"));
  // What colour operators and "gs" would change, set directly.
  CPDFGraphicsState& state = page.interpreter.State();
  // Direct writes send nothing to the host; they merely make the current state differ from the
  // saved one. The reference is used again after the next "Q", so a restore has to write into this
  // same object rather than replace it.
  state.strokeColor = Colour(PDFColorFamilyDeviceRGB, {1, 0, 0});
  state.fillColor = Colour(PDFColorFamilyDeviceCMYK, {0, 0, 0, 1});
  state.strokeOverprint = 1;
  state.fillOverprint = 1;
  state.strokeAdjustment = 0;
  state.renderingIntent = 3;
  page.interpreter.FillPaint().kind = PDFPaintKindNone;
  // The "Q" puts the defaults back and the new "q" saves them, so the next round starts from black
  // with the flags at their defaults.
  ASSERT_TRUE(page.Run("Q q"));
  // Equal values of the same family are no change: -0 is 0.
  state.strokeColor = Colour(PDFColorFamilyDeviceGray, {-0.0});
  // A real difference next to the -0 stroke colour: the last "Q" resends the fill paint but not
  // the stroke colour.
  state.fillColor = Colour(PDFColorFamilyDeviceGray, {0.5});
  ASSERT_TRUE(page.Run("Q"));
  EXPECT_EQ(page.Played(),
            (Lines{"SetFillPaint paint={kind=1 fillRule=1 color=" + gray + "}", "PaintPath stroke=0 fill=1 shading=0",
                   "SaveState", "SaveStateDone", "RestoreState", "RestoreStateDone", "SetStrokeColor color=" + gray,
                   // The paint becomes a solid colour again; the fill rule stays.
                   "SetFillPaint paint={kind=1 fillRule=1 color=" + gray + "}", "SetStrokeOverprint enabled=0",
                   "SetFillOverprint enabled=0", "SetStrokeAdjustment enabled=1", "SetRenderingIntent intent=1",
                   "SaveState", "SaveStateDone", "RestoreState", "RestoreStateDone",
                   "SetFillPaint paint={kind=1 fillRule=1 color=" + gray + "}"}));
  EXPECT_EQ(page.interpreter.SavedStates().Count(), 0u);
}

TEST(ContentInterpreter, OperandTextIsBoundedAcrossStreams) {
  // One large operand, left on the stack by a stream that a page names twice.
  const std::string stream(CPDFOperandStack::kMaxOperandBytes / 2 + 1, '1');
  // The stream is one token of half the limit plus one byte, so a single copy fits and two do not:
  // with a limit of 100, 51 bytes pass and 102 fail. The token that goes over is not pushed, which
  // leaves the count at 1.
  Page page;
  EXPECT_TRUE(page.Run(stream));
  EXPECT_FALSE(page.Run(stream));
  EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusSyntax, "operand-text-limit"));
  EXPECT_EQ(page.interpreter.Operands().Count(), 1u);
  EXPECT_TRUE(page.Played().empty());
}

// The end of a stream also ends its last token, so "7" and "8" stay two operands and do not join
// to 78. The "Q" of the second stream restores what the first one saved.
TEST(ContentInterpreter, StateCarriesAcrossStreams) {
  Page page;
  EXPECT_TRUE(page.Run("q 2 w 7"));
  EXPECT_TRUE(page.Run("8 m Q"));
  EXPECT_EQ(page.Played(), (Lines{"SaveState", "SaveStateDone", "SetLineWidth width=2", "MoveTo point=[7 8]",
                                  "RestoreState", "RestoreStateDone", "SetLineWidth width=1"}));
}

TEST(ContentInterpreter, OperandsOutliveTheirStream) {
  // Operands left over hold tokens as written in the stream and tokens the
  // scanner rewrote (line ends removed); the stream's bytes are gone before
  // the next stream takes them.
  Page page;
  // Later operators take these from the end: "m" gets 5 6, "d" the array and its phase 0, then the
  // first "Tj" shows "cd" and the second "ab". The array reads as 23 because its line end is
  // removed.
  std::string first = "BT (a\\\nb) (cd) [2\n3] 0 5 6";
  ASSERT_TRUE(page.Run(first));
  // The length stays the same, so the old bytes are overwritten in place, and an operand still
  // pointing into this string would read as x's.
  first.assign(first.size(), 'x');
  EXPECT_TRUE(page.Run("m d Tj Tj ET"));
  EXPECT_EQ(page.interpreter.Operands().Count(), 0u);
  const Lines played = page.Played();
  // Guards the end() - 5 below. Just the last five lines are compared, which leaves out whatever
  // "BT" sends.
  ASSERT_GE(played.size(), 5u);
  EXPECT_EQ(Lines(played.end() - 5, played.end()),
            (Lines{"MoveTo point=[5 6]", "SetDash count=1 lengths=[23] phase=0",
                   "ShowText run={encoding=0 adjustment=0 length=2 bytes=\"cd\"}",
                   "ShowText run={encoding=0 adjustment=0 length=2 bytes=\"ab\"}", "EndText"}));
}

// Saves still open at the end of a stream are no error in themselves. The limit is exact: 65536
// pass and one more fails. The counts are literals, so a changed limit shows up here.
TEST(ContentInterpreter, UnbalancedSavesAreBoundedFarBeyondRealFiles) {
  struct SaveCase {
    size_t saves;
    bool ok;
  } cases[] = {{4097, true}, {65536, true}, {65537, false}};
  for (const SaveCase& c : cases) {
    Page page;
    std::string content;
    for (size_t i = 0; i < c.saves; ++i) content += "q\n";
    EXPECT_EQ(page.Run(content), c.ok) << c.saves;
    EXPECT_TRUE(EndedWith(page.interpreter, c.ok ? PDFStatusOK : PDFStatusSyntax, c.ok ? nullptr : "save-depth-limit"))
        << c.saves;
  }
}

TEST(ContentInterpreter, DashArraysHeldBySavedStatesAreBounded) {
  // 2200 saves each pinning a distinct dash array of 1000 lengths hold 17 MB;
  // saved and restored one at a time, or saved over and over with one array,
  // they hold next to nothing.
  std::string dash = "[";
  for (int i = 0; i < 1000; ++i) dash += "1 ";
  dash += "] 0 d";
  // The first step parses a new array before each save, so every save holds its own. The second
  // frees its copy at once, and the third saves the one array set at the start, which counts as
  // shared.
  struct DashCase {
    std::string step;
    PDFStatus status;
  } cases[] = {{dash + " q\n", PDFStatusSyntax}, {dash + " q Q\n", PDFStatusOK}, {"q\n", PDFStatusOK}};
  for (const DashCase& c : cases) {
    Page page;
    std::string content = dash + "\n";
    // 2200 saves stay far below the 65536 allowed, so the depth limit cannot be what stops the
    // first case.
    for (int i = 0; i < 2200; ++i) content += c.step;
    page.Run(content);
    EXPECT_TRUE(EndedWith(page.interpreter, c.status, c.status == PDFStatusOK ? nullptr : "saved-dash-limit"))
        << c.step.substr(c.step.size() - 4);
  }
}

// Works in reasonable time and memory because saved states share the dash array; a copy of 200000
// lengths for each save would not.
TEST(ContentInterpreter, DeepSavesOfALongDashStayCheap) {
  Page page;
  std::string content = "[";
  for (int i = 0; i < 200000; ++i) content += "1 ";
  content += "] 0 d\n";
  for (size_t i = 0; i < CPDFGraphicsStateStack::kMaxDepth; ++i) content += "q\n";
  for (size_t i = 0; i < CPDFGraphicsStateStack::kMaxDepth; ++i) content += "Q\n";
  EXPECT_TRUE(page.Run(content));
  EXPECT_EQ(page.interpreter.State().DashCount(), 200000);
  // One SetDash, then two calls for each "q" and two for each "Q". A dash resent by a restore
  // would raise the count.
  EXPECT_EQ(page.Played().size(), 1 + 4 * CPDFGraphicsStateStack::kMaxDepth);
}

TEST(ContentInterpreter, SurplusOperandsAreBounded) {
  Page page;
  std::string content;
  // The loop includes its upper bound, so it writes one operand more than the stack allows.
  for (size_t i = 0; i <= CPDFOperandStack::kMaxOperands; ++i) content += "1 ";
  EXPECT_FALSE(page.Run(content));
  EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusSyntax, "operands-too-many"));
}

TEST(ContentInterpreter, HostRefusalStopsThePage) {
  struct Refused {
    const char* operation;
    // Counted over the whole page, burst included. For "q 2 w 3 w Q 2 w" the line widths are 1
    // (burst), 2, 3 and then 1 again from the restore, so occurrence 3 stops at "3 w" after 4
    // calls and occurrence 4 inside "Q" after 7.
    int64_t occurrence;
    const char* content;
    size_t played;  // calls after the burst, the refused one included
  } cases[] = {
      {"SetFlatness", 1, "", 0},
      {"SetFillPaint", 1, "", 0},
      {"MoveTo", 1, "1 2 m 3 4 l", 1},
      {"LineTo", 2, "0 0 1 1 re f", 3},
      {"SaveStateDone", 1, "q 2 w", 2},
      {"SetLineWidth", 3, "q 2 w 3 w Q 2 w", 4},
      {"SetLineWidth", 4, "q 2 w 3 w Q 2 w", 7},
      {"SetFillPaint", 2, "f* f", 1},
      {"PaintPath", 1, "f", 1},
  };
  for (const Refused& c : cases) {
    Page page({{c.operation, c.occurrence}});
    // When the burst is refused, Run is skipped here; the later Run must fail as well without
    // reaching the host.
    const bool ok = page.begun && page.Run(c.content);
    EXPECT_FALSE(ok) << c.operation << " " << c.content;
    EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusHostRefused, "host-refused")) << c.operation;
    // A count of 1 shows that the refused call is not tried again.
    EXPECT_EQ(page.target.RefusedCount(), 1) << c.operation;
    EXPECT_EQ(page.Played().size(), c.played) << c.operation << " " << c.content;
    // Nothing further reaches the host once the page has failed.
    const size_t calls = page.target.Lines().size();
    EXPECT_FALSE(page.Run("1 2 m"));
    EXPECT_EQ(page.target.Lines().size(), calls);
  }
}

TEST(ContentInterpreter, RestoreRefusedKeepsTheSavedCopy) {
  // The third SetLineWidth is the one "Q" sends to bring back width 1, after the burst's and that
  // of "2 w".
  Page page({{"SetLineWidth", 3}});
  EXPECT_FALSE(page.Run("q 2 w Q"));
  EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusHostRefused, "host-refused"));
  // The saved copy is dropped after its values have been resent, so a refusal on the way leaves it
  // on the stack. The current state already holds the restored width by then, as the next check
  // shows.
  EXPECT_EQ(page.interpreter.SavedStates().Count(), 1u);
  EXPECT_EQ(page.interpreter.State().lineWidth, 1.0);
}

}  // namespace

namespace {

TEST(PageContent, StreamsOfAPageRunThroughOneInterpreter) {
  // The bodies become objects 1, 2 and 3. In the run-length data the byte 6 means that 7 literal
  // bytes follow, "q 1 2 m", and 0x80 ends the data.
  OpenedPdf pdf({PdfBuilder::StreamBody("/Filter /RunLengthDecode", "\x06q 1 2 m\x80"),
                 PdfBuilder::StreamBody("", "3 4 l Q"), "<< /Length 0 >>\nstream\n\nendstream"});
  ASSERT_TRUE(pdf.Opened());
  Page page;
  CPDFPageContent content;
  ASSERT_TRUE(content.LoadFrom(pdf.parser, LoadKind::DictionaryOrArray, CPDFReference(1, 0)));
  EXPECT_TRUE(page.interpreter.Run(content));
  ASSERT_TRUE(content.LoadFrom(pdf.parser, LoadKind::DictionaryOrArray, CPDFReference(2, 0)));
  // The same content object is loaded again, and the new bytes replace those of the first stream
  // instead of being added to them.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(content.Data()), content.Size()), "3 4 l Q");
  EXPECT_TRUE(page.interpreter.Run(content));
  EXPECT_EQ(page.Played(), (Lines{"SaveState", "SaveStateDone", "MoveTo point=[1 2]", "LineTo point=[3 4]",
                                  "RestoreState", "RestoreStateDone"}));
  // A zero /Length is refused, and the interpreter does not run a failed load.
  EXPECT_FALSE(content.LoadFrom(pdf.parser, LoadKind::DictionaryOrArray, CPDFReference(3, 0)));
  EXPECT_TRUE(EndedWith(content, PDFStatusSyntax, "stream-length"));
  // The interpreter takes over the status and reason of the failed load, so a caller can read the
  // cause from the interpreter alone.
  EXPECT_FALSE(page.interpreter.Run(content));
  EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusSyntax, "stream-length"));
}

}  // namespace
