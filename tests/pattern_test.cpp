// Tiling and shading patterns, their resources and their paints.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "PdfBuilder.h"
#include "TracedImport.h"
#include "content/CPDFContentInterpreter.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFPattern.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// A gradient from black at 0 to white at 1, written as a direct dictionary so that it can stand
// inside a pattern or serve as an object of its own.
const char* kAxial =
    "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>";

// A tiling pattern is a stream, so its body needs data after the dictionary, while the shading
// patterns in these tests are plain dictionaries.
std::string Tiling(const std::string& entries, const std::string& data = "0 0 10 10 re f") {
  return PdfBuilder::StreamBody("/PatternType 1 " + entries, data);
}

// Leaves out /Resources, which a tiling pattern must have, so callers append their own. The blank
// at the end keeps the two apart.
const char* kCell = "/PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 ";

// Object 1 is the pattern; the others follow it.
struct LoadedPattern {
  // The pattern is loaded only when the file opened; otherwise ok is false and the pattern is left
  // as constructed.
  explicit LoadedPattern(std::vector<std::string> bodies, const std::string& version = "1.4") : pdf(bodies, version) {
    ok = pdf.Opened() && p.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  std::string Paint() {
    PDFPaint paint;
    // Clearing the structure gives fields that DescribePaint does not set a known value, so the
    // recorded text is the same on each run.
    std::memset(&paint, 0, sizeof paint);
    if (!p.DescribePaint(&paint)) return "failed " + std::to_string(p.Status());
    RecordingTarget target;
    target.SetFillPaint(&paint);
    // The recorder turns the call into a line of text, which lets the tests compare a whole paint
    // as one string. The line is returned by value, as the recorder ends with this function.
    return target.Lines().back();
  }
  OpenedPdf pdf;
  CPDFPattern p;
  bool ok = false;
};

TEST(Pattern, ShadingPatternPassesItsMatrix) {
  LoadedPattern withMatrix({std::string("<< /PatternType 2 /Shading ") + kAxial + " /Matrix [2 0 0 2 10 20] >>"});
  ASSERT_TRUE(withMatrix.ok) << withMatrix.p.Status();
  // The six numbers of /Matrix become three rows of three, with 0, 0 and 1 as the third column: [2
  // 0 0 2 10 20] gives 2 0 0, 0 2 0, 10 20 1. The stops are placed on a scale from 0 to 100.
  EXPECT_EQ(withMatrix.Paint(),
            "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=DeviceGray components=[0]} "
            "stops=[{position=0 values=[0]} {position=100 values=[1]}] matrix=[2 0 0 0 2 0 10 20 1]}");
  PDFPaint paint;
  ASSERT_TRUE(withMatrix.p.DescribePaint(&paint));
  // The paint points at the matrix inside the pattern and holds no copy, so the pattern has to
  // outlive any use of the paint.
  EXPECT_EQ(paint.gradient.matrix, &withMatrix.p.Subtype()->Matrix());

  LoadedPattern identity({"<< /PatternType 2 /Shading 2 0 R >>", kAxial});
  ASSERT_TRUE(identity.ok) << identity.p.Status();
  EXPECT_NE(identity.Paint().find("matrix=[1 0 0 0 1 0 0 0 1]"), std::string::npos) << identity.Paint();

  // Over a mesh shading: an empty paint without a matrix.
  LoadedPattern mesh({"<< /PatternType 2 /Shading 2 0 R >>",
                      PdfBuilder::StreamBody("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 "
                                             "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 1 0 1 0 1]",
                                             "x")});
  ASSERT_TRUE(mesh.ok) << mesh.p.Status();
  EXPECT_EQ(mesh.Paint(), "SetFillPaint paint={kind=0 fillRule=0}");
}

TEST(Pattern, TilingPatternIsParsedWholeAndPaintsNothing) {
  // The /Pattern entry names object 1, which is this pattern itself. Loading must still come to an
  // end, so such an entry cannot simply be followed while the resources are read.
  LoadedPattern tiling({Tiling(std::string(kCell) + "/Resources << /ColorSpace << /CS0 2 0 R >> /ExtGState << /GS0 3 0 "
                                                    "R >> /Font << /F1 4 0 R >> /Pattern << /P0 1 0 R >> >>",
                               "0 0 10 10 re f"),
                        "[/Indexed /DeviceRGB 1 <000000FFFFFF>]", "<< /Type /ExtGState /LW 2 >>", "<< /Type /Font >>"});
  ASSERT_TRUE(tiling.ok) << tiling.p.Status() << " " << (tiling.p.Reason() ? tiling.p.Reason() : "");
  EXPECT_EQ(tiling.Paint(), "SetFillPaint paint={kind=0 fillRule=0}");
  // A cast to a reference throws if the pattern is of another kind, so a wrong subtype fails the
  // test here.
  const auto& cell = dynamic_cast<const CPDFTilingPattern&>(*tiling.p.Subtype());
  EXPECT_EQ(cell.PaintType(), 1);
  EXPECT_EQ(cell.BBox().urx, 10);
  // The content is a run of bytes with a size, so the length is passed and no terminating zero is
  // relied on.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cell.Content().Data()), cell.Content().Size()), "0 0 10 10 re f");
  // Its colour spaces are loaded into the pattern's own list.
  ASSERT_EQ(cell.Resources().ColorSpaces().size(), 1u);
  EXPECT_EQ(cell.Resources().ColorSpaceList().Count(), 1u);
  ASSERT_EQ(cell.Resources().ExtGStates().size(), 1u);
  // The entry keeps the reference it was written with, while the list checked next holds the
  // loaded object.
  EXPECT_EQ(cell.Resources().ExtGStates()[0].Reference(), CPDFReference(3, 0));
  EXPECT_EQ(cell.Resources().ExtGStateList().Count(), 1u);
}

TEST(Pattern, TilingResourcesAreNotSharedWithThePage) {
  // Page and pattern name the same graphics state (object 7): the store and
  // the pattern each load their own.
  PdfBuilder b;
  // One simple page takes objects 1 to 4, so the bodies added below become 5 to 8, the numbers
  // used in the resource texts.
  b.AddSimplePages({"/GS0 gs /Pattern cs /P0 scn"}, "", "<< /ExtGState << /GS0 7 0 R >> /Pattern << /P0 5 0 R >> >>");
  b.Add(Tiling(std::string(kCell) + "/Resources 6 0 R"));
  b.Add("<< /ExtGState << /GS0 7 0 R >> /XObject << /Im0 8 0 R >> >>");
  b.Add("<< /Type /ExtGState /LW 3 >>");
  b.Add(PdfBuilder::StreamBody("/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "a"));
  DocumentOver d(b.Build());
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  CPDFDocumentStore& store = d.document->Store();
  CPDFPageResources& r = *d.Page(0)->resources;
  ASSERT_TRUE(store.RegisterExtGState(*r.ExtGState(0)));
  ASSERT_TRUE(store.RegisterPattern(*r.Pattern(0))) << store.Status();
  // Still one after the pattern is registered: the graphics state came from the page, and the
  // pattern's copy did not enter the store.
  EXPECT_EQ(store.ExtGStates().Count(), 1u);
  const auto& cell = dynamic_cast<const CPDFTilingPattern&>(*store.Patterns().At(0)->Subtype());
  EXPECT_EQ(cell.Resources().ExtGStateList().Count(), 1u);
  // Both come from object 7, so the test compares addresses to show that they are two separate
  // objects.
  EXPECT_NE(cell.Resources().ExtGStateList().At(0), store.ExtGStates().At(0));
  EXPECT_EQ(cell.Resources().XObjectList().Count(), 1u);
}

TEST(Pattern, Refusals) {
  struct Case {
    // The first body is the pattern, and further ones are objects 2, 3 and so on. The order of
    // checks matters too: a /Matrix of four numbers is reported even though that pattern also
    // lacks its /Shading.
    std::vector<std::string> bodies;
    const char* reason;
  } cases[] = {
      {{"<< /Shading 2 0 R >>"}, "pattern-missing-type"},
      {{"<< /PatternType 3 >>"}, "pattern-type"},
      {{"<< /PatternType 2 /Matrix [1 0 0 1] >>"}, "pattern-matrix"},
      {{"<< /PatternType 2 /Matrix [1 0 0 1 0 0] >>"}, "pattern-missing-shading"},
      {{Tiling("/PaintType 3 /TilingType 1 /BBox [0 0 1 1] /Resources << >>")}, "pattern-paint-type"},
      {{Tiling("/PaintType 1 /TilingType 4 /BBox [0 0 1 1] /Resources << >>")}, "pattern-tiling-type"},
      {{Tiling("/PaintType 1 /TilingType 1 /BBox [0 0 1 1]")}, "pattern-missing-key"},
      {{Tiling(std::string(kCell) + "/Resources << /ColorSpace << /CS0 [/ICCBased 2 0 R] >> >>")},
       "pattern-resource-entries"},
      {{Tiling(std::string(kCell) + "/Resources << /ExtGState << /GS0 2 0 >> >>")}, "pattern-resource-entries"},
      {{Tiling(std::string(kCell) + "/Resources << /ProcSet /PDF >>")}, "pattern-procset"},
      // No stream after the dictionary.
      {{std::string("<< /PatternType 1 ") + kCell + "/Resources << >> /Length 3 >>"}, "stream-keyword-missing"},
      // A stitching function of a shading pattern that names itself ends at the nesting limit.
      {{"<< /PatternType 2 /Shading 2 0 R >>",
        "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function 3 0 R >>",
        "<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R] /Bounds [] /Encode [0 1] >>"},
       "nesting-too-deep"},
  };
  for (const Case& c : cases) {
    LoadedPattern l(c.bodies);
    EXPECT_FALSE(l.ok) << c.bodies[0];
    EXPECT_TRUE(EndedWith(l.p, PDFStatusSyntax, c.reason)) << c.bodies[0];
  }
  // /Shading in a tiling pattern's resources is a key from 1.3 on; before, its
  // value is passed over token by token, and its ">>" ends the resources, the
  // next one the pattern before its /Length.
  const std::string shadingKey = Tiling(std::string(kCell) + "/Resources << /Shading << /Sh0 2 0 R >> >>");
  // Both versions load the same text, so the header version alone decides the outcome. The older
  // one is kept in a variable because its failure is examined afterwards.
  EXPECT_TRUE(LoadedPattern({shadingKey}, "1.3").ok);
  const LoadedPattern old({shadingKey}, "1.2");
  EXPECT_FALSE(old.ok);
  EXPECT_TRUE(EndedWith(old.p, PDFStatusSyntax, "pattern-missing-key"));
}

// A page whose /Pattern resources hold /P0 (object 5, a shading pattern) and
// /P1 (object 6, a tiling pattern), painted by the given content.
std::string PatternPage(const std::string& content) {
  PdfBuilder b;
  // The page takes objects 1 to 4, which makes the three bodies that follow 5, 6 and 7, as the
  // resources name them.
  b.AddSimplePages({content}, "", "<< /Pattern << /P0 5 0 R /P1 6 0 R >> /ColorSpace << /CS0 7 0 R >> >>");
  b.Add(std::string("<< /PatternType 2 /Shading ") + kAxial + " >>");
  // Paint type 2 is an uncoloured cell whose colour is given when it is selected. /CS0 therefore
  // names a pattern space with an underlying gray space for that operand.
  b.Add(Tiling(std::string("/PaintType 2 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 ") + "/Resources << >>"));
  b.Add("[/Pattern /DeviceGray]");
  return b.Build();
}

TEST(Pattern, SelectedAsTheFillPaint) {
  const std::string gradient =
      "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=DeviceGray components=[0]} "
      "stops=[{position=0 values=[0]} {position=100 values=[1]}] matrix=[1 0 0 0 1 0 0 0 1]}";
  const TracedImport shading = TracedImport::OfBytes(PatternPage("/Pattern cs /P0 scn 0 0 5 5 re f"));
  EXPECT_EQ(shading.status, 0);
  EXPECT_EQ(shading.Matching("SetFillPaint").back(), gradient);
  // The last call played is the fill of the rectangle, so the gradient was set before the path was
  // painted.
  EXPECT_EQ(shading.played.back(), "PaintPath stroke=0 fill=1 shading=0");

  // An uncoloured tiling pattern: an empty paint, and the colour operand
  // below the name stays on the stack for a later operator to take.
  const TracedImport tiling = TracedImport::OfBytes(PatternPage("/CS0 cs 5 /P1 scn 1 m"));
  EXPECT_EQ(tiling.status, 0);
  EXPECT_EQ(tiling.Matching("SetFillPaint").back(), "SetFillPaint paint={kind=0 fillRule=0}");
  // The 5 left by scn and the 1 pushed after it are the two operands of the move, which is why the
  // point is [5 1].
  EXPECT_EQ(tiling.played.back(), "MoveTo point=[5 1]");

  // The stroking form looks the pattern up and sends nothing.
  const TracedImport stroke = TracedImport::OfBytes(PatternPage("/Pattern CS /P0 SCN"));
  EXPECT_EQ(stroke.status, 0);
  // The search is narrowed to gradient paints, because a fill paint of another kind would not show
  // that the stroking pattern had been sent.
  EXPECT_TRUE(stroke.Matching("SetFillPaint paint={kind=2").empty());
  // An unknown name fails in the stroking form as well, which proves that the name is looked up
  // although no paint is sent.
  EXPECT_TRUE(
      EndedWith(TracedImport::OfBytes(PatternPage("/Pattern CS /P9 SCN")), PDFStatusSyntax, "resource-name-unknown"));
  EXPECT_TRUE(
      EndedWith(TracedImport::OfBytes(PatternPage("/Pattern cs /P9 scn")), PDFStatusSyntax, "resource-name-unknown"));
  // Within a pattern space the operator needs a name, so an empty operand stack is refused with
  // its own reason and not as an unknown name.
  EXPECT_TRUE(EndedWith(TracedImport::OfBytes(PatternPage("/Pattern cs scn")), PDFStatusSyntax, "scn-pattern-operand"));
}

}  // namespace
