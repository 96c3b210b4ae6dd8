// The SVG host: what a page's calls become as SVG elements, checked on the
// parsed document, and that no input makes a document an XML or SVG reader
// would refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "MiniXml.h"
#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "host/SvgPng.h"
#include "host/SvgTarget.h"

namespace {

// Imports a file through the export and returns the SVG of each page.
std::vector<std::string> ImportAsSvg(const std::string& pdf, const std::string& name) {
  // Pages are appended in the order the target delivers them, so the first page is pages[0].
  // Callers check the size before they index, because a failed import may leave the vector empty.
  std::vector<std::string> pages;
  SvgTarget target([&](size_t, const std::string& svg) {
    pages.push_back(svg);
    return true;
  });
  PDFImportParams params{};
  // The path stays in a local of its own because params.fileName holds just a pointer to its
  // characters, which must last until the import call returns.
  const std::string path = WriteTempFile(pdf, name);
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  // These are EXPECT checks because gtest's ASSERT macros need a function that returns void. A
  // failure is recorded and the pages gathered so far are still returned.
  EXPECT_EQ(ImportPDFFileToVektra(&params), 1);
  EXPECT_EQ(params.status, PDFStatusOK);
  return pages;
}

// Returns null when the text doesn't parse, after recording a failure that shows the parser's
// error and the SVG itself. Callers therefore need an ASSERT_NE before they use the root.
std::unique_ptr<XmlElement> Parse(const std::string& svg) {
  std::string error;
  auto root = ParseXml(svg, &error);
  EXPECT_NE(root, nullptr) << error << "\n" << svg;
  return root;
}

// Drives the host directly, for records whose operators a test file cannot
// yet produce and for hostile values no file would carry.
struct DirectPage {
  std::string svg;
  // The callback holds this object's address and writes into its svg member. A copied or moved
  // DirectPage would go on writing into the first object, so build it where it is used.
  SvgTarget target{[this](size_t, const std::string& page) {
    svg = page;
    return true;
  }};
  // One box serves as both page boxes. Its sides differ (200 by 100), so a quarter turn shows up
  // as a changed width.
  DirectPage(int32_t rotation = 0) {
    const PDFRect box{0, 0, 200, 100};
    target.BeginPage(&box, &box, rotation);
  }
  // Adds three corners and closes the path: Square(0, 0, 10) runs through (0, 0), (10, 0) and (10,
  // 10) and back to the start. It only builds the path; the caller paints it.
  void Square(double x, double y, double size) {
    const PDFPoint points[] = {{x, y}, {x + size, y}, {x + size, y + size}};
    target.MoveTo(&points[0]);
    target.LineTo(&points[1]);
    target.LineTo(&points[2]);
    target.ClosePath();
  }
  // EndPage has to come before the parse, since svg is empty until the target has handed the page
  // over.
  std::unique_ptr<XmlElement> Finish() {
    EXPECT_EQ(target.EndPage(), 1);
    return Parse(svg);
  }
};

// Components that aren't given stay zero from the value initialisation. The list must not be
// longer than the paint's component array, because the loop doesn't check the index.
PDFPaint Solid(int32_t family, std::initializer_list<double> components) {
  PDFPaint paint{};
  paint.kind = PDFPaintKindSolid;
  paint.color.family = family;
  size_t i = 0;
  for (double c : components) paint.color.components[i++] = c;
  return paint;
}

}  // namespace

TEST(SvgHost, PathsStrokesDashesAndClipsThroughTheExport) {
  PdfBuilder pdf;
  // The first group sets width 2, round caps and joins and a dash of 3 2 with phase 1, then fills
  // and strokes a triangle. The second fills a rectangle under a nonzero clip. The third line sets
  // an even-odd clip without a "q", so no "Q" ends it, and moves the origin only after the clip is
  // set.
  pdf.AddSimplePages({"q 2 w 1 J 1 j [3 2] 1 d 10 10 m 100 10 l 100 100 l h B Q\n"
                      "q 0 0 50 50 re W n 5 5 20 20 re f Q\n"
                      "0 0 60 60 re W* n 1 0 0 1 10 20 cm 0 0 5 5 re f*\n"},
                     "", "<< /ProcSet [/PDF] >>");
  const std::vector<std::string> pages = ImportAsSvg(pdf.Build(), "svg-paths");
  ASSERT_EQ(pages.size(), 1u);
  auto root = Parse(pages[0]);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Attribute("viewBox"), "0 0 612 792");

  const auto paths = root->All("path");
  // The stroked triangle, two rectangle fills, and the two clip paths.
  ASSERT_EQ(paths.size(), 5u);
  // The triangle is painted before any clip is set, so its path is first in the document. Its fill
  // is black because the content sets no colour and black is the initial one.
  const XmlElement& triangle = *paths[0];
  EXPECT_EQ(triangle.Attribute("d"), "M10 10 L100 10 L100 100 Z");
  EXPECT_EQ(triangle.Attribute("fill"), "#000000");
  EXPECT_EQ(triangle.Attribute("stroke-width"), "2");
  EXPECT_EQ(triangle.Attribute("stroke-linecap"), "round");
  EXPECT_EQ(triangle.Attribute("stroke-linejoin"), "round");
  EXPECT_EQ(triangle.Attribute("stroke-dasharray"), "3 2");
  EXPECT_EQ(triangle.Attribute("stroke-dashoffset"), "1");

  const auto clips = root->All("clipPath");
  ASSERT_EQ(clips.size(), 2u);
  // "W" must give the nonzero rule and "W*" the even-odd one. The rule is looked up on the shape
  // inside the clipPath element, not on the element itself.
  EXPECT_EQ(clips[0]->children.at(0)->Attribute("clip-rule"), "nonzero");
  EXPECT_EQ(clips[1]->children.at(0)->Attribute("clip-rule"), "evenodd");
  // Each clip holds what is drawn after it until its state is restored: the
  // first group ends with "Q", the second stays open to the end of the page.
  const auto groups = root->All("g");
  std::vector<const XmlElement*> clipped;
  for (const XmlElement* g : groups) {
    if (!g->Attribute("clip-path").empty()) clipped.push_back(g);
  }
  ASSERT_EQ(clipped.size(), 2u);
  // The reference is built from the id found in the document, so the test doesn't depend on how
  // the host names its clips.
  EXPECT_EQ(clipped[0]->Attribute("clip-path"), "url(#" + clips[0]->Attribute("id") + ")");
  ASSERT_EQ(clipped[0]->All("path").size(), 1u);
  // "5 5 20 20 re" gives a corner, a width and a height, so the far corner is (25, 25).
  EXPECT_EQ(clipped[0]->All("path")[0]->Attribute("d"), "M5 5 L25 5 L25 25 L5 25 Z");
  const auto last = clipped[1]->All("path");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]->Attribute("fill-rule"), "evenodd");
  // The "cm" came after the clip, so its translation belongs to the painted path. On the group it
  // would move the clip as well.
  EXPECT_EQ(last[0]->Attribute("transform"), "matrix(1 0 0 1 10 20)");
}

TEST(SvgHost, ColourImageAndGradientThroughTheExport) {
  PdfBuilder pdf;
  pdf.Reserve();  // the catalog and the page tree come first
  pdf.Reserve();
  // Two RGB pixels of three bytes each, red and then blue. The length 6 is passed explicitly
  // because the data holds NUL bytes, at which a plain C string would end.
  const int image = pdf.AddStream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
      "/ColorSpace /DeviceRGB",
      std::string("\xFF\x00\x00\x00\x00\xFF", 6));
  // An axial shading along x from 0 to 100. Exponent 1 makes the blend linear from red (C0) to
  // blue (C1), which fixes the first and last stops checked below.
  const int shading = pdf.Add(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  pdf.AddSimplePages({"0 1 1 0 k 10 10 50 50 re f\n"
                      "q 40 0 0 20 100 100 cm /Im1 Do Q\n"
                      "q 0 0 100 100 re W n /Sh1 sh Q\n"},
                     "",
                     "<< /XObject << /Im1 " + std::to_string(image) + " 0 R >> /Shading << /Sh1 " +
                         std::to_string(shading) + " 0 R >> >>");
  const std::vector<std::string> pages = ImportAsSvg(pdf.Build(), "svg-colour-image-gradient");
  ASSERT_EQ(pages.size(), 1u);
  auto root = Parse(pages[0]);
  ASSERT_NE(root, nullptr);

  const auto paths = root->All("path");
  // A lower bound is enough, because the clip rectangle of the third line is a path too. The CMYK
  // fill is drawn first and so is paths[0].
  ASSERT_GE(paths.size(), 1u);
  EXPECT_EQ(paths[0]->Attribute("fill"), "#ff0000");  // CMYK 0 1 1 0

  const auto images = root->All("image");
  // Raw samples can be embedded only after they are encoded as PNG. Where the build can't do that,
  // the number of images is left unchecked and the rest of the test still runs.
  if (SvgCanEncodePng()) {
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Attribute("transform"), "matrix(40 0 0 20 100 100)");
  }

  const auto gradients = root->All("linearGradient");
  ASSERT_EQ(gradients.size(), 1u);
  const auto stops = gradients[0]->All("stop");
  // The function may be sampled at more points than its two ends, so only the first and last stops
  // are compared.
  ASSERT_GE(stops.size(), 2u);
  EXPECT_EQ(stops.front()->Attribute("stop-color"), "#ff0000");
  EXPECT_EQ(stops.back()->Attribute("stop-color"), "#0000ff");
  // The gradient covers the clip region: a rectangle filled with it inside the clip group.
  const auto rects = root->All("rect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->Attribute("fill"), "url(#" + gradients[0]->Attribute("id") + ")");
}

TEST(SvgHost, PageBoxAndRotation) {
  struct Case {
    int32_t rotation;
    const char* width;
    const char* transform;
  };
  // The transforms take PDF's upward y axis to SVG's downward one and turn the page clockwise. On
  // the 200 by 100 page a point (x, y) goes to (x, 100 - y) at 0 degrees, to (y, x) at 90, to (200
  // - x, y) at 180 and to (100 - y, 200 - x) at 270. At 90 and 270 the sides change places, so the
  // width is 100.
  for (const Case& c :
       {Case{0, "200pt", "matrix(1 0 0 -1 0 100)"}, Case{90, "100pt", "matrix(0 1 1 0 0 0)"},
        Case{180, "200pt", "matrix(-1 0 0 1 200 0)"}, Case{270, "100pt", "matrix(0 -1 -1 0 100 200)"}}) {
    DirectPage page(c.rotation);
    auto root = page.Finish();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Attribute("width"), c.width) << c.rotation;
    EXPECT_EQ(root->children.at(0)->Attribute("transform"), c.transform) << c.rotation;
  }
}

TEST(SvgHost, ColoursInTheirOwnSpacesBecomeDisplayColours) {
  struct Case {
    PDFPaint paint;
    const char* fill;
  };
  // Tint 0.5 of an alternate colour that is pure magenta at full tint gives CMYK 0 0.5 0 0. Green
  // becomes 0.5 * 255 = 127.5, rounded to 128, hence #ff80ff.
  PDFPaint separation = Solid(PDFColorFamilySeparation, {0.5});
  separation.color.separation.colorant = "Spot";
  separation.color.separation.alternateFamily = PDFColorFamilyDeviceCMYK;
  separation.color.separation.alternate[1] = 1.0;  // full tint: magenta
  // Two entries of three bytes each. The paint selects entry 1, whose bytes 0, 255, 0 become
  // #00ff00.
  static const uint8_t table[] = {0, 0, 0, 0, 255, 0};
  PDFPaint indexed{};
  indexed.kind = PDFPaintKindSolid;
  indexed.color.family = PDFColorFamilyIndexed;
  indexed.color.indexed = {1, 2, 3, table};
  const Case cases[] = {
      {Solid(PDFColorFamilyDeviceGray, {0.5}), "#808080"},
      {Solid(PDFColorFamilyDeviceRGB, {1, 0.5, 0}), "#ff8000"},
      {Solid(PDFColorFamilyDeviceCMYK, {0, 1, 1, 0}), "#ff0000"},
      {Solid(PDFColorFamilyDeviceCMYK, {0, 0, 0, 1}), "#000000"},
      {separation, "#ff80ff"},
      {indexed, "#00ff00"},
  };
  for (const Case& c : cases) {
    // A new page for each case, so that no paint carries over from the case before.
    DirectPage page;
    page.target.SetFillPaint(&c.paint);
    page.Square(0, 0, 10);
    page.target.PaintPath(0, 1, 0);
    auto root = page.Finish();
    ASSERT_NE(root, nullptr);
    const auto paths = root->All("path");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->Attribute("fill"), c.fill) << "family " << c.paint.color.family;
  }
}

TEST(SvgHost, GradientsCarryTheirStops) {
  // Three component values per stop: red, then blue. The paint refers to these arrays by pointer,
  // so they have to outlive the calls that use it.
  static const double values[] = {1, 0, 0, 0, 0, 1};
  static const int32_t positions[] = {0, 100};
  for (int32_t kind : {PDFPaintKindAxial, PDFPaintKindRadial}) {
    PDFPaint paint{};
    paint.kind = kind;
    paint.gradient.stopCount = 2;
    paint.gradient.space.family = PDFColorFamilyDeviceRGB;
    paint.gradient.stopValues = values;
    paint.gradient.stopPositions = positions;
    // No path and no clip is set on this page, so the region to paint is the whole page. That is
    // why the rectangle below is 200 wide.
    DirectPage page;
    page.target.SetFillPaint(&paint);
    page.target.PaintPath(0, 1, 1);  // "sh": the paint over the clip region
    auto root = page.Finish();
    ASSERT_NE(root, nullptr);
    const auto gradients = root->All(kind == PDFPaintKindAxial ? "linearGradient" : "radialGradient");
    ASSERT_EQ(gradients.size(), 1u);
    const auto stops = gradients[0]->All("stop");
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0]->Attribute("stop-color"), "#ff0000");
    // Stop positions are percentages in the paint and fractions in SVG, so 100 becomes 1.
    EXPECT_EQ(stops[1]->Attribute("offset"), "1");
    EXPECT_EQ(stops[1]->Attribute("stop-color"), "#0000ff");
    const auto rects = root->All("rect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->Attribute("fill"), "url(#" + gradients[0]->Attribute("id") + ")");
    EXPECT_EQ(rects[0]->Attribute("width"), "200");
  }
}

TEST(SvgHost, ImagesAreEmbeddedInTheUnitSquare) {
  static const uint8_t gray[] = {0, 255, 128, 64};
  // Just the JPEG start and end markers. That is enough here, as the host is expected to embed DCT
  // data as it stands instead of decoding it.
  static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xD9};
  for (bool dct : {false, true}) {
    PDFImageInfo image{};
    image.width = 2;
    image.height = 2;
    image.bitsPerComponent = 8;
    image.colorSpace.family = PDFColorFamilyDeviceGray;
    image.samples = dct ? jpeg : gray;
    image.sampleCount = 4;
    image.dctEncoded = dct ? 1 : 0;
    DirectPage page;
    // The matrix is stored in rows of three, so this is 50 0 0 40 10 20 in PDF's order: the unit
    // square becomes 50 by 40 with its corner at (10, 20).
    const PDFMatrix scale{{50, 0, 0, 0, 40, 0, 10, 20, 1}};
    page.target.ConcatMatrix(&scale);
    page.target.PaintImage(&image);
    auto root = page.Finish();
    ASSERT_NE(root, nullptr);
    const auto images = root->All("image");
    if (!dct && !SvgCanEncodePng()) {
      EXPECT_TRUE(images.empty());
      continue;
    }
    // For the JPEG case the turned square starts at its upper edge: 20 + 40 = 60 with a vertical
    // scale of -40, so it still covers y from 20 to 60.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Attribute("width"), "1");
    // JPEG rows run top first, so its square is turned over.
    EXPECT_EQ(images[0]->Attribute("transform"), dct ? "matrix(50 0 0 -40 10 60)" : "matrix(50 0 0 40 10 20)");
    // The bytes FF D8 FF encode to "/9j/" in base64, so this prefix also shows that the JPEG data
    // begins unchanged.
    EXPECT_EQ(
        images[0]->Attribute("xlink:href").rfind(dct ? "data:image/jpeg;base64,/9j/" : "data:image/png;base64,", 0),
        0u);
  }
}

TEST(SvgHost, TextIsPlacedByTheTextMatrix) {
  DirectPage page;
  // The subset prefix before "+" must not reach the SVG, and "-Bold" must turn into a font weight
  // instead of staying in the family name.
  const PDFFontInfo font{"ABCDEF+Helvetica-Bold", PDFFontKindType1, 0, 0};
  page.target.BeginText();
  page.target.SetFont(&font);
  page.target.SetFontSize(10);
  page.target.MoveTextPosition(20, 30);
  const uint8_t bytes[] = {'H', 'i', ' ', '&', 0x93, 0};
  // The length 5 leaves out the closing NUL. The adjustment counts in thousandths of the font size
  // and is subtracted: -(-1000) / 1000 * 10 moves the text by 10.
  const PDFTextRun run{PDFTextEncodingFont, 0, -1000, bytes, 5};
  page.target.ShowText(&run);
  page.target.EndText();
  auto root = page.Finish();
  ASSERT_NE(root, nullptr);
  const auto texts = root->All("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Hi &\xE2\x80\x9C");  // 0x93 is a left double quote
  EXPECT_EQ(texts[0]->Attribute("font-family"), "Helvetica, Arial, sans-serif");
  EXPECT_EQ(texts[0]->Attribute("font-weight"), "bold");
  // The adjustment moves the string a font size to the right.
  EXPECT_EQ(texts[0]->Attribute("x"), "10");
  // The page group already turns the y axis over, so the text is turned back with -1 to stand
  // upright at (20, 30).
  EXPECT_EQ(texts[0]->Attribute("transform"), "matrix(1 0 0 -1 20 30)");
}

TEST(SvgHost, HostileValuesNeverMakeInvalidSvg) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  DirectPage page;
  const PDFMatrix wild{{nan, inf, 0, -inf, 1e300, 0, -1e300, nan, 1}};
  page.target.ConcatMatrix(&wild);
  // Besides NaN and the infinities these hold a value near the top of the double range, a
  // subnormal one and a negative zero, which number formatting can all trip over.
  const PDFPoint points[] = {{nan, inf}, {-inf, 1e308}, {1e-320, -0.0}};
  page.target.MoveTo(&points[0]);
  page.target.CurveTo(&points[0], &points[1], &points[2]);
  const double dash[] = {nan, -5, inf};
  page.target.SetDash(3, dash, 0);
  page.target.SetLineWidth(nan);
  page.target.PaintPath(1, 1, 0);
  // The quote, angle brackets and ampersand would end the attribute or open a tag if the font name
  // were written without escaping.
  const PDFFontInfo font{"Evil\"<Font>&", PDFFontKindTrueType, 0, 0};
  page.target.SetFont(&font);
  page.target.SetFontSize(inf);
  // "<" and "&" need escaping, 0x01 is not allowed in XML 1.0 even as a character reference, and
  // "]]>" may not stand in character data.
  const uint8_t bytes[] = {'<', '&', 0x01, '"', 0x7F, 0xFF, ']', ']', '>', 0};
  const PDFTextRun run{PDFTextEncodingFont, 0, nan, bytes, 9};
  page.target.ShowText(&run);
  // A high surrogate without its partner, then "A", then U+FFFE and U+0000. Except for the "A",
  // none of these is a legal XML character.
  const uint8_t utf16[] = {0xD8, 0x00, 0x00, 0x41, 0xFF, 0xFE, 0x00, 0x00, 0};
  const PDFTextRun wide{PDFTextEncodingUTF16BE, 0, 0, utf16, 8};
  // The size is finite again, so this run tests the characters and not the size.
  page.target.SetFontSize(12);
  page.target.ShowText(&wide);
  auto root = page.Finish();
  ASSERT_NE(root, nullptr);
  // Parsing alone would miss these: "nan" in an attribute is well-formed XML, but not a number an
  // SVG reader accepts.
  for (const char* bad : {"nan", "inf", "NaN", "e+300"}) EXPECT_EQ(page.svg.find(bad), std::string::npos) << bad;

  // Where rsvg-convert is installed, it must accept the file too.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
    const std::string path = WriteTempFile(page.svg, "svg-hostile.svg");
    EXPECT_EQ(std::system(("rsvg-convert -o '" + path + ".png' '" + path + "' 2>/dev/null").c_str()), 0) << page.svg;
  }
}
