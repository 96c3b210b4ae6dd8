// Graphics state parameter dictionaries: their checks, what they keep, what
// "gs" sends to the host, and how pages share them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "TracedImport.h"
#include "content/CPDFGraphicsState.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFExtGState.h"
#include "resources/CPDFExtGStateList.h"
#include "resources/CPDFHalftone.h"
#include "resources/CPDFStandardFunction.h"
#include "support/Outcome.h"

namespace {

using Lines = std::vector<std::string>;

// With /C0 0, /C1 1 and /N 1 this returns its input, 0.25 for 0.25, yet it loads as a function
// object. Kinds tells it from /Identity by class, not by result.
const std::string kFunction = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";
const std::string kFont = PdfBuilder::StandardFont("Helvetica");

// Object 1 is the graphics state, 2 a function, 3 a font; more bodies follow.
struct LoadedState {
  // Bodies puts the state first, so it is object 1 and matches the reference given both to the
  // constructor of state and to LoadFrom. The first extra body becomes object 4.
  explicit LoadedState(const std::string& body, std::vector<std::string> more = {})
      : pdf(Bodies(body, std::move(more))) {
    // EXPECT because gtest's ASSERT returns from the function, which a constructor does not allow;
    // a file that failed to open is reported and the load is still tried.
    EXPECT_TRUE(pdf.Opened());
    ok = state.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  // Static because it runs in the initializer of pdf, before the members exist.
  static std::vector<std::string> Bodies(const std::string& body, std::vector<std::string> more) {
    std::vector<std::string> bodies = {body, kFunction, kFont};
    bodies.insert(bodies.end(), more.begin(), more.end());
    return bodies;
  }
  OpenedPdf pdf;
  CPDFExtGState state{"/GS1", CPDFReference(1, 0)};
  // What LoadFrom returned, kept so that tests can check it against the status left on state.
  bool ok = false;
};

TEST(ExtGState, ValuesAcceptedAndRefused) {
  // Rows come in pairs around a limit where there is one: /FL 100 loads, while 101 and -1 do not.
  // /ML refuses 0 but takes -4. A /TR array needs four entries, counted as entries and not as
  // tokens: [2 0 R 2 0 R /Identity] is seven tokens but three entries. A reference without its R
  // in that array ends as an internal failure, the other refusals as syntax failures.
  struct Case {
    std::string body;
    PDFStatus status;
    std::string reason;
  } cases[] = {
      {"<< /LW 2 >>", PDFStatusOK, ""},
      {"<< /Type /ExtGState /LW 2 >>", PDFStatusOK, ""},
      {"<< /Type /Pattern >>", PDFStatusSyntax, "extgstate-type"},
      {"<< /LC 3 >>", PDFStatusSyntax, "extgstate-lc"},
      {"<< /LJ -1 >>", PDFStatusSyntax, "extgstate-lj"},
      {"<< /ML 0 >>", PDFStatusSyntax, "extgstate-ml"},
      {"<< /ML -4 >>", PDFStatusOK, ""},
      {"<< /FL 101 >>", PDFStatusSyntax, "extgstate-fl"},
      {"<< /FL -1 >>", PDFStatusSyntax, "extgstate-fl"},
      {"<< /FL 100 >>", PDFStatusOK, ""},
      {"<< /SM 1.5 >>", PDFStatusSyntax, "extgstate-sm"},
      {"<< /SM -0.1 >>", PDFStatusSyntax, "extgstate-sm"},
      {"<< /SM 0.02 >>", PDFStatusOK, ""},
      {"<< /LW -1 >>", PDFStatusSyntax, "extgstate-lw"},
      {"<< /SA 1 >>", PDFStatusSyntax, "extgstate-sa"},
      {"<< /OP /true >>", PDFStatusSyntax, "extgstate-op"},
      {"<< /op yes >>", PDFStatusSyntax, "extgstate-op"},
      {"<< /RI /Vivid >>", PDFStatusSyntax, "rendering-intent"},
      {"<< /D [0 0] 0 >>", PDFStatusSyntax, "extgstate-dash-zero"},
      {"<< /D [] 0 >>", PDFStatusSyntax, "extgstate-dash-zero"},
      {"<< /D [3 -1] 0 >>", PDFStatusSyntax, "extgstate-dash-length"},
      {"<< /BG /Default >>", PDFStatusSyntax, "extgstate-bg"},
      {"<< /BG2 /Identity >>", PDFStatusSyntax, "extgstate-bg2"},
      {"<< /UCR /Default >>", PDFStatusSyntax, "extgstate-ucr"},
      {"<< /UCR2 /Identity >>", PDFStatusSyntax, "extgstate-ucr2"},
      {"<< /BG 2 0 R /BG2 /Default /UCR /Identity /UCR2 2 0 R >>", PDFStatusOK, ""},
      {"<< /BG << /FunctionType 4 /Domain [0 1] /Range [0 1] >> >>", PDFStatusSyntax, "function-type-4"},
      {"<< /TR /Default >>", PDFStatusSyntax, "extgstate-tr-name"},
      {"<< /TR [/Identity /Identity /Identity] >>", PDFStatusSyntax, "extgstate-tr-count"},
      {"<< /TR [2 0 R 2 0 R /Identity] >>", PDFStatusSyntax, "extgstate-tr-count"},
      {"<< /TR [/Identity /Identity /Identity 2 0] >>", PDFStatusInternal, "extgstate-tr-reference"},
      {"<< /TR [/Identity /Identity /Identity 0 0 R] >>", PDFStatusSyntax, "extgstate-tr-reference"},
      {"<< /TR [/Identity /Identity /Identity 4 0 R] >>", PDFStatusSyntax, "function-type-4"},
      {"<< /HT /Halftone1 >>", PDFStatusSyntax, "extgstate-ht-name"},
      {"<< /HT /Default >>", PDFStatusOK, ""},
      {"<< /HTP 1 >>", PDFStatusOK, ""},
      {"<< /Font [3 0 R 0] >>", PDFStatusSyntax, "extgstate-font-size"},
      {"<< /Font [3 0 R] >>", PDFStatusSyntax, "extgstate-font-count"},
      {"<< /Font [3 0 X 12] >>", PDFStatusSyntax, "extgstate-font-reference"},
      {"<< /Font [3 0 R 12] >>", PDFStatusOK, ""},
      // A repeated key: the second occurrence and its value are passed over.
      {"<< /LC 1 /LC 7 >>", PDFStatusOK, ""},
      // Unknown keys and their values are passed over.
      {"<< /AIS false /CA 0.5 /ca 0.5 /BM /Normal /SMask /None /LW 1 >>", PDFStatusOK, ""},
  };
  for (const Case& c : cases) {
    // The extra body is object 4, a type 4 function, which the row with 4 0 R needs: the reference
    // is well formed there and the failure comes from loading its target.
    LoadedState loaded(c.body, {"<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>"});
    // An empty reason in the table stands for no reason and is passed to EndedWith as null.
    EXPECT_TRUE(EndedWith(loaded.state, c.status, c.reason.empty() ? nullptr : c.reason.c_str())) << c.body;
    EXPECT_EQ(loaded.ok, c.status == PDFStatusOK) << c.body;
  }
}

TEST(ExtGState, DashForms) {
  // A single 0 and an empty inner bracket both give no lengths while dashGiven is still set, so a
  // solid line that was asked for differs from no /D at all. A 0 is kept when another length is
  // positive, as in [0 2.5]; ValuesAcceptedAndRefused covers [0 0], which is refused.
  struct Case {
    std::string body;
    std::vector<double> lengths;
    int32_t phase;
  } cases[] = {
      {"<< /D [0] 4 >>", {}, 4},
      {"<< /D [3] 2 >>", {3}, 2},
      {"<< /D [3 2] 1 >>", {3, 2}, 1},
      {"<< /D [0 2.5] 0 >>", {0, 2.5}, 0},
      // The inner "[" is one element, read as 0; the "]" after the phase is passed over.
      {"<< /D [[] 0] /LW 3 >>", {}, 0},
  };
  for (const Case& c : cases) {
    LoadedState loaded(c.body);
    // Stops the test at the first row that does not load, since the fields below would not be
    // meaningful.
    ASSERT_TRUE(loaded.ok) << c.body << " " << loaded.state.Status();
    EXPECT_TRUE(loaded.state.dashGiven) << c.body;
    EXPECT_EQ(loaded.state.dashLengths, c.lengths) << c.body;
    EXPECT_EQ(loaded.state.dashPhase, c.phase) << c.body;
  }
  // Loaded apart from the table, which has no column for the width: /LW being present shows that
  // reading went on correctly after the extra closing bracket.
  LoadedState nested("<< /D [[] 0] /LW 3 >>");
  EXPECT_TRUE(nested.state.lineWidth.present);
}

// 'I' an identity, 'F' a standard function, 'D' a /Default entry.
std::string Kinds(const CPDFExtGState& state, bool second) {
  std::string out;
  const auto& entries = second ? state.Transfer2() : state.Transfer();
  for (size_t i = 0; i < entries.size(); ++i) {
    // A null entry is expected in /TR2 alone, where the flag at the same index marks it as
    // /Default. For /TR the && stops before the flags are indexed. A null without a flag gives
    // '?', which no row expects, so it shows up as a mismatch.
    if (entries[i] == nullptr)
      out += second && state.Transfer2Default()[i] ? 'D' : '?';
    else
      out += dynamic_cast<const CPDFStandardFunction*>(entries[i].get()) != nullptr ? 'F' : 'I';
  }
  return out;
}

TEST(ExtGState, TransferForms) {
  // A single name, reference or dictionary gives one entry and an array gives four: [/Identity
  // /Default 2 0 R /Default] becomes IDFD. /Default is kept for /TR2, while
  // ValuesAcceptedAndRefused shows /TR refusing it.
  struct Case {
    std::string body;
    std::string tr, tr2;
  } cases[] = {
      {"<< /TR [/Identity 2 0 R /Identity /Identity] >>", "IFII", ""},
      {"<< /TR /Identity >>", "I", ""},
      {"<< /TR 2 0 R >>", "F", ""},
      {"<< /TR << /FunctionType 2 /Domain [0 1] /N 2 >> >>", "F", ""},
      {"<< /TR [2 0 R 2 0 R 2 0 R 2 0 R] >>", "FFFF", ""},
      {"<< /TR2 [/Default /Identity /Identity /Identity] >>", "", "DIII"},
      {"<< /TR2 [/Identity /Default 2 0 R /Default] >>", "", "IDFD"},
      {"<< /TR2 /Default >>", "", "D"},
      {"<< /TR2 /Anything >>", "", "I"},
      {"<< /TR2 2 0 R /TR /Identity >>", "I", "F"},
  };
  for (const Case& c : cases) {
    LoadedState loaded(c.body);
    ASSERT_TRUE(loaded.ok) << c.body << " " << loaded.state.Status();
    // Both keys are checked in each row, the absent one against an empty string, so a value stored
    // under the wrong key is caught.
    EXPECT_EQ(Kinds(loaded.state, false), c.tr) << c.body;
    EXPECT_EQ(Kinds(loaded.state, true), c.tr2) << c.body;
  }
}

TEST(ExtGState, KeptValues) {
  // /HTP is written as two bare numbers and the halftone as an inline dictionary, so the keys
  // after them also test that each value is consumed to its end and no further.
  LoadedState loaded(
      "<< /Font [3 0 R 12] /HTP 3 4 /SM 0.25 /OPM 1 /HT << /Type /Halftone /HalftoneType 1 /Frequency 60"
      " /Angle 45 /SpotFunction /Round >> /BG2 /Default /LW 3 >>");
  ASSERT_TRUE(loaded.ok) << loaded.state.Status();
  const CPDFExtGState& s = loaded.state;
  // An ASSERT guards the test against going on with a font that was not kept; the one on Halftone
  // further down does the same before the pointer is followed.
  ASSERT_NE(s.Font(), nullptr);
  EXPECT_EQ(s.FontSize(), 12);
  EXPECT_EQ(s.halftonePhase[0], 3);
  EXPECT_EQ(s.halftonePhase[1], 4);
  EXPECT_DOUBLE_EQ(s.smoothness.value, 0.25);
  EXPECT_EQ(s.overprintMode.value, 1);
  ASSERT_NE(s.Halftone(), nullptr);
  // The concrete class is checked because /HalftoneType 1 decides which subtype object is made.
  EXPECT_NE(dynamic_cast<const CPDFType1Halftone*>(s.Halftone()->Subtype()), nullptr);
  EXPECT_TRUE(s.BlackGeneration2Default());
  // The key after the halftone dictionary is still read.
  EXPECT_TRUE(s.lineWidth.present);
}

// What Apply sends to the host from the initial graphics state.
struct Applied {
  // Loads the body, registers the refusals and then applies, all during construction. The refusals
  // have to be in place before Apply, since that is when the host calls are made.
  explicit Applied(const std::string& body, std::vector<RecordingTarget::Refusal> refusals = {}) : loaded(body) {
    for (auto& refusal : refusals) target.Refuse(refusal);
    EXPECT_TRUE(loaded.ok) << body << " " << loaded.state.Status();
    ok = loaded.state.Apply(&state, &player);
  }
  LoadedState loaded;
  RecordingTarget target;
  // Holds the address of target, which is therefore declared before it and destroyed after it.
  CVektraPlayer player{&target};
  // Left at its initial values, so what is sent is the difference between the dictionary and the
  // defaults.
  CPDFGraphicsState state;
  bool ok = false;
};

TEST(ExtGState, ApplySendsChangesInItsOrder) {
  // The row whose values equal the current ones also shows the defaults: flatness 0, cap 0, join
  // 0, miter limit 10, both overprints off, stroke adjustment on and relative colorimetric intent.
  // The phase sent may differ from the one loaded: [3] 2 keeps phase 2 in DashForms but goes out
  // with phase 0, while [3 2] 1 goes out with 1.
  struct Case {
    std::string body;
    Lines sent;
  } cases[] = {
      {"<< /LW 2 >>", {"SetLineWidth width=2"}},
      // Already the current width.
      {"<< /LW 1 >>", {}},
      // Every parameter that reaches the host, written in reverse: sent in a fixed order.
      {"<< /RI /Saturation /SA false /op true /OP true /ML 4 /LW 0.5 /D [3 2] 1 /LJ 1 /LC 2 /FL 50 >>",
       {"SetFlatness flatness=50", "SetLineCap cap=2", "SetLineJoin join=1", "SetDash count=2 lengths=[3 2] phase=1",
        "SetLineWidth width=0.5", "SetMiterLimit limit=4", "SetStrokeOverprint enabled=1", "SetFillOverprint enabled=1",
        "SetStrokeAdjustment enabled=0", "SetRenderingIntent intent=3"}},
      // Values equal to the current ones are not sent; the dash always is.
      {"<< /FL 0 /LC 0 /LJ 0 /ML 10 /OP false /op false /SA true /RI /RelativeColorimetric /D [0] 3 >>",
       {"SetDash count=0 lengths=null phase=0"}},
      {"<< /D [3] 2 >>", {"SetDash count=1 lengths=[3] phase=0"}},
      {"<< /D [[] 0] >>", {"SetDash count=0 lengths=null phase=0"}},
      {"<< /ML -4 >>", {"SetMiterLimit limit=-4"}},
      {"<< /LW 2 /LW 3 >>", {"SetLineWidth width=2"}},
      // Kept but never sent.
      {"<< /BG 2 0 R /BG2 2 0 R /UCR /Identity /UCR2 /Default /TR /Identity /TR2 /Default /HT /Default /HTP 1 2"
       " /SM 0.5 /OPM 1 /Font [3 0 R 12] >>",
       {}},
  };
  for (const Case& c : cases) {
    Applied applied(c.body);
    EXPECT_TRUE(applied.ok) << c.body << " " << applied.loaded.state.Status();
    EXPECT_EQ(applied.target.Lines(), c.sent) << c.body;
  }
}

TEST(ExtGState, RefusedDashLeavesEarlierChangesApplied) {
  // The refusal hits SetDash, fourth in the sending order after flatness, cap and join. The width
  // comes after it and is not reached.
  Applied applied("<< /FL 5 /LC 1 /LJ 2 /D [3] 0 /LW 4 >>", {{"SetDash", 1}});
  EXPECT_FALSE(applied.ok);
  EXPECT_TRUE(EndedWith(applied.loaded.state, PDFStatusHostRefused, "host-refused"));
  // There is no rollback: the three values accepted before the refusal stay in the graphics state,
  // in step with what the host was told.
  EXPECT_EQ(applied.state.flatness, 5);
  EXPECT_EQ(applied.state.lineCap, 1);
  EXPECT_EQ(applied.state.lineJoin, 2);
  // Still the default 1, not the 4 of the dictionary, because Apply stopped at the dash.
  EXPECT_EQ(applied.state.lineWidth, 1.0);
  // The refused call is recorded too, marked refused=1, and is the last line.
  EXPECT_EQ(applied.target.Lines(), (Lines{"SetFlatness flatness=5", "SetLineCap cap=1", "SetLineJoin join=2",
                                           "SetDash count=1 lengths=[3] phase=0 refused=1"}));
}

TEST(ExtGState, MissingArgumentsAreInternal) {
  LoadedState loaded("<< /LW 2 >>");
  CPDFGraphicsState state;
  // The dictionary and the graphics state are valid here, so the null player is what is reported.
  // The failure is stored on the CPDFExtGState, not on the CPDFGraphicsState.
  EXPECT_FALSE(loaded.state.Apply(&state, nullptr));
  EXPECT_TRUE(EndedWith(loaded.state, PDFStatusInternal, "extgstate-apply-arguments"));
}

TEST(ExtGStateList, ResourcesNamingOneObjectShareIt) {
  OpenedPdf pdf({"<< /LW 2 >>", "<< /LW 3 >>"});
  ASSERT_TRUE(pdf.Opened());
  CPDFExtGStateList list;
  CPDFExtGStateResource first, second, other;
  first.SetName("/GS1");
  first.SetReference(CPDFReference(1, 0));
  // Another name for object 1. The list has to match on the reference, since a match on the name
  // would load the object twice.
  second.SetName("/GSa");
  second.SetReference(CPDFReference(1, 0));
  other.SetName("/GS2");
  other.SetReference(CPDFReference(2, 0));
  ASSERT_TRUE(list.FindOrLoad(first, pdf.parser));
  // Loaded between the two uses of object 1, so that the third call must find an entry that is not
  // the latest one.
  ASSERT_TRUE(list.FindOrLoad(other, pdf.parser));
  // Taken after both objects are loaded; an unchanged count after the next call proves that the
  // parser read nothing more.
  const uint64_t read = pdf.parser.BytesRead();
  ASSERT_TRUE(list.FindOrLoad(second, pdf.parser));
  EXPECT_EQ(pdf.parser.BytesRead(), read) << "the second FindOrLoad loads nothing";
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(first.Index(), 0);
  // FindOrLoad writes the position in the list into the resource, so both names for object 1 hold
  // index 0 and object 2 has index 1.
  EXPECT_EQ(second.Index(), 0);
  EXPECT_EQ(other.Index(), 1);
  EXPECT_DOUBLE_EQ(list.At(0)->lineWidth.value, 2.0);
}

// A two-page document: objects 1 catalog, 2 pages, 3 and 5 pages, 4 and 6
// their contents, then the bodies given.
std::string TwoPages(const std::string& resources, const std::string& first, const std::string& second,
                     const std::vector<std::string>& objects) {
  // Two pages take up objects 1 to 6, so the first body added below is object 7 and the second is
  // 8; the resource strings in the tests rely on these numbers.
  PdfBuilder b;
  b.AddSimplePages({first, second}, "", resources);
  for (const std::string& body : objects) b.Add(body);
  return b.Build();
}

TEST(ExtGStateOperator, ChangesReachTheHostInOrderAndOnlyWhenTheyChange) {
  // The second dictionary shares width 2 with the first. On page one the width is thus already set
  // and is not sent again, while on page two it differs from the default 1 and is sent. /BG and
  // /SM are loaded but leave no line in the trace.
  const std::string file = TwoPages("<< /ExtGState << /GS1 7 0 R /GS2 8 0 R /Same 7 0 R >> >>",
                                    "/GS1 gs /GS1 gs /GS2 gs 0 0 m 1 1 l S /Same gs", "/GS2 gs",
                                    {"<< /Type /ExtGState /LW 2 /LC 1 /D [4 1] 0 >>",
                                     "<< /LW 2 /LJ 2 /FL 10 /RI /Perceptual /BG /Identity /SM 0.5 >>"});
  const TracedImport traced = TracedImport::OfBytes(file);
  ASSERT_EQ(traced.status, PDFStatusOK);
  EXPECT_EQ(traced.played, (Lines{"SetLineCap cap=1", "SetDash count=2 lengths=[4 1] phase=0", "SetLineWidth width=2",
                                  // The same dictionary again: only the dash, which is sent whenever given.
                                  "SetDash count=2 lengths=[4 1] phase=0",
                                  // The width is already 2; flatness before join, the intent last.
                                  "SetFlatness flatness=10", "SetLineJoin join=2", "SetRenderingIntent intent=2",
                                  "MoveTo point=[0 0]", "LineTo point=[1 1]", "PaintPath stroke=1 fill=0 shading=0",
                                  // Another name for the first dictionary.
                                  "SetDash count=2 lengths=[4 1] phase=0",
                                  // The second page starts from the defaults again.
                                  "SetFlatness flatness=10", "SetLineJoin join=2", "SetLineWidth width=2",
                                  "SetRenderingIntent intent=2"}));
}

TEST(ExtGStateOperator, NameWithoutEntryFails) {
  // The first page names an entry that exists and the second does not, so the import as a whole
  // returns 0 even though a good page came first.
  const std::string file = TwoPages("<< /ExtGState << /GS1 7 0 R >> >>", "/GS1 gs", "/GS9 gs", {"<< /LW 2 >>"});
  const TracedImport traced = TracedImport::OfBytes(file);
  EXPECT_EQ(traced.result, 0);
  EXPECT_TRUE(EndedWith(traced, PDFStatusSyntax, "gs-name-unknown"));
}

TEST(ExtGStateOperator, PageWithoutExtGStateResourcesFails) {
  // The resource dictionary is present but has no /ExtGState; the operator gives the same reason
  // as for a name missing from an existing one.
  const std::string file = TwoPages("<< >>", "0 0 m", "/GS1 gs", {});
  EXPECT_TRUE(EndedWith(TracedImport::OfBytes(file), PDFStatusSyntax, "gs-name-unknown"));
}

// Every resource is loaded before the content runs: a broken dictionary
// fails the page even when no "gs" names it.
TEST(ExtGStateOperator, UnusedBrokenDictionaryFailsThePage) {
  const std::string file = TwoPages("<< /ExtGState << /GS1 7 0 R >> >>", "0 0 m", "0 0 m", {"<< /LC 9 >>"});
  EXPECT_TRUE(EndedWith(TracedImport::OfBytes(file), PDFStatusSyntax, "extgstate-lc"));
}

}  // namespace
