// Shading dictionaries: the seven types, colour stops computed from their
// functions, the radial focal point, mesh validation, and "sh".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "PdfBuilder.h"
#include "TracedImport.h"
#include "host/RecordingTarget.h"
#include "resources/CPDFGradientShading.h"
#include "resources/CPDFMeshShading.h"
#include "resources/CPDFShading.h"
#include "support/Outcome.h"

namespace {

// The cases write small PDF objects in memory, load object 1 as a shading and compare either the
// failure reason or the trace line a RecordingTarget makes of the resulting paint. CheckPaints
// runs tables of them through LoadedShading; later tests send whole pages through TracedImport,
// where the order of the host calls counts as well. Extra objects are numbered from 2 in the order
// given, which the references inside the cases depend on. kRedToBlue is the shared function: red
// at 0, blue at 1, with three outputs to fit DeviceRGB.
const char* kRedToBlue = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>";

// Object 1 is the shading; the others follow it.
struct LoadedShading {
  explicit LoadedShading(const std::string& shading, std::vector<std::string> others = {})
      : pdf(Bodies(shading, others)) {
    ok = pdf.Opened() && s.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  static std::vector<std::string> Bodies(const std::string& shading, std::vector<std::string> others) {
    others.insert(others.begin(), shading);
    return others;
  }
  // The paint as the trace shows it.
  std::string Paint() {
    PDFPaint paint;
    // Zeroed first, so that a field DescribePaint leaves alone reads as zero and not as stack
    // residue.
    std::memset(&paint, 0, sizeof paint);
    if (!s.DescribePaint(&paint)) return "failed " + std::to_string(s.Status());
    RecordingTarget target;
    target.SetFillPaint(&paint);
    return target.Lines().back();
  }
  // Declared before s, so it is built first and destroyed last: the parser is still there while
  // the shading exists.
  OpenedPdf pdf;
  CPDFShading s;
  bool ok = false;
};

struct PaintCase {
  std::string shading;
  std::vector<std::string> others;
  std::string paint;  // the SetFillPaint trace line, or "" when the load fails
  PDFStatus status;
  const char* reason;
};

// The expected status drives the check: PDFStatusOK means the load must succeed, anything else
// that it must fail for the given reason. The paint is compared only after a load that worked, so
// a failed shading is not asked to describe itself.
void CheckPaints(const std::vector<PaintCase>& cases) {
  for (const PaintCase& c : cases) {
    LoadedShading l(c.shading, c.others);
    EXPECT_EQ(l.ok, c.status == PDFStatusOK) << c.shading;
    EXPECT_TRUE(EndedWith(l.s, c.status, c.reason)) << c.shading;
    if (l.ok) {
      EXPECT_EQ(l.Paint(), c.paint) << c.shading;
    }
  }
}

TEST(Shading, AxialStopsFromItsFunctions) {
  const std::string axial = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] ";
  // Stop positions are percentages along the axis: in the stitching case the bound 0.5 gives
  // position 50. Its two parts give three stops, not four, because they share the middle one,
  // where the first part ends in the green the second begins with. An axial shading needs four
  // numbers in /Coords, two booleans in /Extend and two numbers in /Domain, so the shorter lists
  // are refused. The /BBox case runs from x 0 to x 0 and counts as empty although its height is
  // 10.
  CheckPaints({
      {axial + "/Function " + kRedToBlue + " >>",
       {},
       "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=DeviceRGB components=[0 0 0]} "
       "stops=[{position=0 values=[1 0 0]} {position=100 values=[0 0 1]}] matrix=null}",
       PDFStatusOK,
       nullptr},
      // A stitching function of two: three stops.
      {axial +
           "/Function << /FunctionType 3 /Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [0 1 0 1] >> >>",
       {"<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >>"},
       "SetFillPaint paint={kind=2 fillRule=0 stopCount=3 space={family=DeviceRGB components=[0 0 0]} "
       "stops=[{position=0 values=[1 0 0]} {position=50 values=[0 1 0]} {position=100 values=[0 0 1]}] matrix=null}",
       PDFStatusOK,
       nullptr},
      // One function per component: positions from the first, component j
      // of stop k from function j.
      {axial + "/Function [2 0 R 3 0 R 4 0 R] >>",
       {"<< /FunctionType 2 /Domain [0 1] /C0 [0.1] /C1 [0.2] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0.3] /C1 [0.4] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.6] /N 1 >>"},
       "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=DeviceRGB components=[0 0 0]} "
       "stops=[{position=0 values=[0.1 0.3 0.5]} {position=100 values=[0.2 0.4 0.6]}] matrix=null}",
       PDFStatusOK,
       nullptr},
      // A sampled function gives no stop values.
      {axial + "/Function 2 0 R >>",
       {PdfBuilder::StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [2] /BitsPerSample 8",
                               std::string("\xff\x00\x00\x00\x00\xff", 6))},
       "",
       PDFStatusSyntax,
       "function-sampled-stops"},
      // Outputs that do not fit the colour space.
      {axial + "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>",
       {},
       "",
       PDFStatusSyntax,
       "shading-function-outputs"},
      // Three functions for three components: the "]" is read as the third.
      {axial + "/Function [2 0 R 2 0 R] >>",
       {"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"},
       "",
       PDFStatusSyntax,
       "function-type-not-first"},
      // /Function needs the colour space first.
      {"<< /ShadingType 2 /Function 2 0 R /ColorSpace /DeviceRGB /Coords [0 0 1 0] >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-function-before-colorspace"},
      {axial + ">>", {}, "", PDFStatusSyntax, "shading-missing-key"},
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Function 2 0 R >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-missing-key"},
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1] /Function 2 0 R >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-coords"},
      {axial + "/Extend [true] /Function 2 0 R >>", {kRedToBlue}, "", PDFStatusSyntax, "shading-extend"},
      {axial + "/Extend [true 1] /Function 2 0 R >>", {kRedToBlue}, "", PDFStatusSyntax, "shading-extend"},
      {axial + "/Domain [0] /Function 2 0 R >>", {kRedToBlue}, "", PDFStatusSyntax, "shading-domain"},
      {axial + "/AntiAlias 1 /Function 2 0 R >>", {kRedToBlue}, "", PDFStatusSyntax, "shading-antialias"},
      // /AntiAlias is read at every occurrence, other keys at their first.
      {axial + "/AntiAlias true /AntiAlias yes /Function 2 0 R >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-antialias"},
      {axial + "/BBox [0 0 0 10] /Function 2 0 R >>", {kRedToBlue}, "", PDFStatusSyntax, "rectangle-empty"},
  });
}

TEST(Shading, RadialFocalPoint) {
  // The coordinates are x0 y0 r0 x1 y1 r1: two circles, each a centre and a radius.
  auto radial = [](const char* coords) {
    return std::string("<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords ") + coords + " /Function " + kRedToBlue +
           " >>";
  };
  auto paint = [](const char* focal) {
    return std::string(
               "SetFillPaint paint={kind=3 fillRule=0 stopCount=2 space={family=DeviceRGB components=[0 0 0]} "
               "stops=[{position=0 values=[1 0 0]} {position=100 values=[0 0 1]}] matrix=null focal=") +
           focal + "}";
  };
  // The focal point is the centre of the circle whose radius is 0. [10 20 0 30 40 50] gives [10
  // 20], [10 20 5 30 40 0] gives [30 40], and with radii 5 and 50 neither circle is a point, so
  // the trace shows [0 0]. A negative radius and a list of five numbers are refused at load.
  CheckPaints({
      {radial("[10 20 0 30 40 50]"), {}, paint("[10 20]"), PDFStatusOK, nullptr},
      {radial("[10 20 5 30 40 0]"), {}, paint("[30 40]"), PDFStatusOK, nullptr},
      {radial("[10 20 5 30 40 50]"), {}, paint("[0 0]"), PDFStatusOK, nullptr},
      // Both radii 0: nothing to paint.
      {radial("[10 20 0 30 40 0]"), {}, "SetFillPaint paint={kind=0 fillRule=0}", PDFStatusOK, nullptr},
      {radial("[10 20 -1 30 40 50]"), {}, "", PDFStatusSyntax, "shading-negative-radius"},
      {radial("[10 20 0 30 40]"), {}, "", PDFStatusSyntax, "shading-coords"},
  });
}

TEST(Shading, IndexedRefusedWhereEachTypeChecks) {
  // Highest index 1 means two palette entries of three bytes each, which the six hex bytes supply,
  // so the space itself is valid and the refusal is the shading's.
  const std::string indexed = "/ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>] ";
  // Some cases are wrong in two ways, and the reason shows which check comes first. The radial
  // /Pattern case also lacks /Function, yet reports the colour space. The axial case without
  // /Coords reports the missing key and not the indexed space. In the last case the reference
  // leads to CalGray with one component; the trace also shows blackPoint [0 0 0] and gamma 1,
  // which the dictionary does not give.
  CheckPaints({
      // Radial: at /ColorSpace, before any other key is read.
      {"<< /ShadingType 3 " + indexed + "/Coords [0 0 1 0 0 2] /Function 2 0 R >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-radial-colorspace"},
      {"<< /ShadingType 3 /ColorSpace [/Pattern /DeviceRGB] /Coords [0 0 1 0 0 2] >>",
       {},
       "",
       PDFStatusSyntax,
       "shading-radial-colorspace"},
      // Axial: at ">>", after the required keys.
      {"<< /ShadingType 2 " + indexed + "/Coords [0 0 1 0] /Function 2 0 R >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-axial-indexed"},
      {"<< /ShadingType 2 " + indexed + "/Function 2 0 R >>", {kRedToBlue}, "", PDFStatusSyntax, "shading-missing-key"},
      // A colour space by reference. An array holds as many functions as the
      // space has components: one here, and the token after it is taken as
      // the closing bracket, so surplus entries are passed over.
      {"<< /ShadingType 2 /ColorSpace 2 0 R /Coords [0 0 1 0] /Function [3 0 R 3 0 R] >>",
       {"[/CalGray << /WhitePoint [1 1 1] >>]", "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"},
       "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=CalGray components=[0] whitePoint=[1 1 1] "
       "blackPoint=[0 0 0] gamma=1} stops=[{position=0 values=[0]} {position=100 values=[1]}] matrix=null}",
       PDFStatusOK,
       nullptr},
  });
}

TEST(Shading, TypesAndTypeKey) {
  // Type 8 lies just past the last known type. The accepted case has a function that takes two
  // inputs, but its paint is a plain kind=1 colour and carries no stops. /Function is still
  // required, and /Matrix needs six numbers, so four are refused.
  CheckPaints({
      {"<< /ShadingType 8 /ColorSpace /DeviceRGB >>", {}, "", PDFStatusSyntax, "shading-type"},
      {"<< /ColorSpace /DeviceRGB >>", {}, "", PDFStatusSyntax, "shading-missing-type"},
      // A function-based shading reads the shared keys like the others and is
      // painted with its colour space's initial colour.
      {"<< /ShadingType 1 /ColorSpace /DeviceCMYK /Background [0 0 0 1] /BBox [0 0 10 10] /AntiAlias true "
       "/Domain [0 1 0 1] /Matrix [1 0 0 1 5 5] /Function 2 0 R >>",
       {"<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>"},
       "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceCMYK components=[0 0 0 1]}}",
       PDFStatusOK,
       nullptr},
      {"<< /ShadingType 1 /ColorSpace /DeviceRGB >>", {}, "", PDFStatusSyntax, "shading-missing-key"},
      {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [1 0 0 1] /Function 2 0 R >>",
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-matrix"},
  });
}

// A mesh stream of one byte with the given dictionary entries.
std::string Mesh(const std::string& entries) { return PdfBuilder::StreamBody(entries, "x"); }

TEST(Shading, MeshDecodeCountsAndData) {
  // The three widths that free-form and patch meshes require; the lattice cases spell out their
  // own because they have no flag.
  const std::string bits = "/BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 ";
  // A mesh that loads is described as an empty paint, so the accepted cases differ in what they
  // validate, not in what they paint.
  const char* none = "SetFillPaint paint={kind=0 fillRule=0}";
  // /Decode holds a minimum and a maximum for x, for y and then for each colour component, so 4 +
  // 2n numbers: 6 for DeviceGray, 10 for DeviceRGB, 12 for DeviceCMYK. A function replaces the
  // components with one parameter, which makes it 6 whatever the space. The lattice case with
  // /Function still needs 10 and fails with 6. The one data byte is shorter than a vertex, so
  // loading checks the dictionary and the stream, not that the vertices are complete.
  CheckPaints({
      // Coons patches in DeviceCMYK: 4 + 2 x 4 ranges without a function, 6 with one.
      {Mesh("/ShadingType 6 /ColorSpace /DeviceCMYK " + bits + "/Decode [0 1 0 1 0 1 0 1 0 1 0 1]"),
       {},
       none,
       PDFStatusOK,
       nullptr},
      {Mesh("/ShadingType 6 /ColorSpace /DeviceCMYK " + bits + "/Decode [0 1 0 1 0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-decode-count"},
      {Mesh("/ShadingType 6 /ColorSpace /DeviceCMYK " + bits + "/Decode [0 1 0 1 0 1] /Function 2 0 R"),
       {"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>"},
       none,
       PDFStatusOK,
       nullptr},
      {Mesh("/ShadingType 4 /ColorSpace /DeviceGray " + bits + "/Decode [0 1 0 1 0 1]"),
       {},
       none,
       PDFStatusOK,
       nullptr},
      {Mesh("/ShadingType 7 /ColorSpace /DeviceRGB " + bits + "/Decode [0 1 0 1 0 1 0 1 0 1]"),
       {},
       none,
       PDFStatusOK,
       nullptr},
      {Mesh("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-missing-key"},
      {Mesh("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 3 /BitsPerComponent 8 /BitsPerFlag 8 "
            "/Decode [0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-bits-per-coordinate"},
      {Mesh("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 32 /BitsPerFlag 8 "
            "/Decode [0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-bits-per-component"},
      {Mesh("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 1 "
            "/Decode [0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-bits-per-flag"},
      {Mesh("/ShadingType 4 /ColorSpace /DeviceGray " + bits + "/Decode []"),
       {},
       "",
       PDFStatusSyntax,
       "shading-decode-empty"},
      // No stream after the dictionary.
      {"<< /ShadingType 4 /ColorSpace /DeviceGray " + bits + "/Decode [0 1 0 1 0 1] /Length 1 >>",
       {},
       "",
       PDFStatusSyntax,
       "stream-keyword-missing"},
      // Lattices: no /BitsPerFlag, no /Function, /VerticesPerRow of 2 or more.
      {Mesh("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /VerticesPerRow 2 "
            "/Decode [0 1 0 1 0 1 0 1 0 1]"),
       {},
       none,
       PDFStatusOK,
       nullptr},
      {Mesh("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /VerticesPerRow 1 "
            "/Decode [0 1 0 1 0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-vertices-per-row"},
      {Mesh("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /VerticesPerRow 0 "
            "/Decode [0 1 0 1 0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-vertices-per-row"},
      {Mesh("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 "
            "/Decode [0 1 0 1 0 1 0 1 0 1]"),
       {},
       "",
       PDFStatusSyntax,
       "shading-missing-key"},
      // A lattice does not read /Function: its /Decode still needs a range per component.
      {Mesh("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /VerticesPerRow 2 "
            "/Function 2 0 R /Decode [0 1 0 1 0 1]"),
       {kRedToBlue},
       "",
       PDFStatusSyntax,
       "shading-decode-count"},
  });
  // The data are decoded, counted and released.
  LoadedShading l(PdfBuilder::StreamBody(
      "/ShadingType 4 /ColorSpace /DeviceGray " + bits + "/Decode [0 1 0 1 0 1] /Filter /FlateDecode",
      PdfBuilder::Deflate(std::string(300, '\x01'))));
  ASSERT_TRUE(l.ok) << l.s.Status();
  const auto* mesh = dynamic_cast<const CPDFMeshShading*>(l.s.Subtype());
  ASSERT_NE(mesh, nullptr);
  // The length is that of the inflated data, not of the compressed stream. One vertex is 8 flag,
  // 16 coordinate and 8 colour bits, or 4 bytes, so 300 bytes hold 75 vertices.
  EXPECT_EQ(mesh->DataLength(), 300u);
}

TEST(Shading, CheckMeshDataNeedsDataAndWidths) {
  CPDFFreeFormShading mesh;
  const uint8_t byte = 0;
  // Length and pointer are both valid, which leaves the absent widths as the cause of the refusal.
  EXPECT_FALSE(mesh.CheckMeshData(1, &byte));  // no bit widths read
  EXPECT_TRUE(EndedWith(mesh, PDFStatusSyntax, "shading-mesh-data"));
}

// A page that paints shading /Sh0 (object 5) with the given content.
std::string ShadingPage(const std::string& shading, const std::string& content, std::vector<std::string> more = {}) {
  PdfBuilder b;
  // One page takes up objects 1 to 4, so the shading added next gets number 5, the one the
  // resources name. Adding an object between these two calls would break that reference.
  b.AddSimplePages({content}, "", "<< /Shading << /Sh0 5 0 R >> >>");
  b.Add(shading);
  for (const std::string& body : more) b.Add(body);
  return b.Build();
}

TEST(Shading, ShOperatorSendsThreeCalls) {
  const std::string axial = std::string("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function ") +
                            "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>";
  const TracedImport t = TracedImport::OfBytes(ShadingPage(axial, "/Sh0 sh"));
  EXPECT_EQ(t.status, 0);
  // The list is compared whole, so neither an extra call nor another order passes. The gradient is
  // set, the fill is painted with shading=1, and a plain kind=1 colour is then set again, which
  // keeps the gradient out of later fills. That colour is DeviceGray 0, the fill colour a page
  // starts with.
  EXPECT_EQ(t.played, (std::vector<std::string>{
                          "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=DeviceGray components=[0]} "
                          "stops=[{position=0 values=[0]} {position=100 values=[1]}] matrix=null}",
                          "PaintPath stroke=0 fill=1 shading=1",
                          "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceGray components=[0]}}"}));

  // A mesh shading: an empty paint, then the same two calls.
  const TracedImport mesh = TracedImport::OfBytes(
      ShadingPage(Mesh("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                       "/Decode [0 1 0 1 0 1]"),
                  "/Sh0 sh"));
  EXPECT_EQ(mesh.status, 0);
  ASSERT_EQ(mesh.played.size(), 3u);
  EXPECT_EQ(mesh.played[0], "SetFillPaint paint={kind=0 fillRule=0}");

  // An unknown name; a shading that does not load fails the page before it plays.
  EXPECT_TRUE(
      EndedWith(TracedImport::OfBytes(ShadingPage(axial, "/Sh1 sh")), PDFStatusSyntax, "resource-name-unknown"));
  // The content never names the shading, so the failure comes from reading the page's resources.
  EXPECT_TRUE(
      EndedWith(TracedImport::OfBytes(ShadingPage("<< /ShadingType 9 >>", "0 0 m")), PDFStatusSyntax, "shading-type"));
  EXPECT_TRUE(EndedWith(TracedImport::OfBytes(ShadingPage(axial, "sh")), PDFStatusSyntax, "operands-missing"));
}

}  // namespace

namespace {

TEST(Shading, GhostscriptGradientsReachTheHost) {
  // Ghostscript's pdfwrite turns shfill and a shading pattern fill into two
  // pattern fills: the axial one covering the page, the radial one a triangle.
  const TracedImport t = TracedImport::OfFile(std::string(VEXPDF_TEST_DATA) + "/shadings/gs_gradients.pdf");
  EXPECT_EQ(t.status, 0);
  std::vector<std::string> gradients;
  // The prefix takes in every kind of paint. Plain colours are dropped below, so only the axial
  // and radial gradients are left to compare.
  for (const std::string& line : t.Matching("SetFillPaint paint={kind=")) {
    if (line.rfind("SetFillPaint paint={kind=2", 0) == 0 || line.rfind("SetFillPaint paint={kind=3", 0) == 0) {
      gradients.push_back(line);
    }
  }
  // Count and order are checked too: axial first, then radial. These pattern fills arrive with a
  // matrix, here the identity, where the sh operator sent matrix=null. A focal point of [250 500]
  // instead of [0 0] means that one of the two circles has radius 0, as in RadialFocalPoint.
  EXPECT_EQ(gradients,
            (std::vector<std::string>{
                "SetFillPaint paint={kind=2 fillRule=0 stopCount=2 space={family=DeviceRGB components=[0 0 0]} "
                "stops=[{position=0 values=[1 0 0]} {position=100 values=[0 0 1]}] matrix=[1 0 0 0 1 0 0 0 1]}",
                "SetFillPaint paint={kind=3 fillRule=0 stopCount=2 space={family=DeviceGray components=[0]} "
                "stops=[{position=0 values=[0]} {position=100 values=[1]}] matrix=[1 0 0 0 1 0 0 0 1] "
                "focal=[250 500]}"}));
}

}  // namespace
