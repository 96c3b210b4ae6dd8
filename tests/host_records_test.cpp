// The host records' layout and the recording host's trace lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "VexPDFImport.h"
#include "host/DiscardingTarget.h"
#include "host/PDFTraceWriter.h"
#include "host/RecordingTarget.h"

namespace {

// Feeds hand-built records to a recording host and compares the trace lines it writes, in whole,
// with expected text. Records go in by pointer, the target turns them into a line as the call is
// made, and the test reads the result back through Lines(), Text() or a stream. Calls that matter
// in both formats run through one pair of targets, so text and JSON are checked against the same
// input. Further tests cover the digest that stands in for bulk data, the rules that make a call
// fail, and the host that accepts calls without recording. Field order, number format and escapes
// are all part of what is compared.
PDFColor Gray(double value) {
  PDFColor color{};
  color.family = PDFColorFamilyDeviceGray;
  color.deviceGray.gray = value;
  return color;
}

// The lambda given to Both runs twice, once per target, so anything it changes through a reference
// capture carries over from the text run into the JSON run.
struct Recorded {
  RecordingTarget text{PDFTraceFormat::Text};
  RecordingTarget json{PDFTraceFormat::JsonLines};
  template <class Call>
  void Both(Call call) {
    call(text);
    call(json);
  }
};

TEST(HostRecordsTest, SimpleCallsInBothFormats) {
  Recorded r;
  PDFRect media{0, 0, 612, 792};
  PDFRect crop{10, 20, 600.5, 780};
  // 0.1 has no exact binary form. The expected 0.1, rather than 0.10000000000000001, pins down
  // that numbers are written in short form.
  const double dash[] = {3, 0.1};
  PDFPoint a{1, 2}, b{-3.5, 4}, c{1e20, 0};
  r.Both([&](RecordingTarget& t) {
    t.BeginDocument();
    t.BeginPage(&media, &crop, 90);
    t.SetDash(2, dash, 1);
    // A null array is written as null, which keeps it distinct from an empty list.
    t.SetDash(0, nullptr, 0);
    t.CurveTo(&a, &b, &c);
    t.MoveTextPosition(0, -12.25);
    t.PaintPath(1, 0, 0);
  });
  EXPECT_EQ(r.text.Text(),
            "BeginDocument\n"
            "BeginPage media=[0 0 612 792] crop=[10 20 600.5 780] rotation=90\n"
            "SetDash count=2 lengths=[3 0.1] phase=1\n"
            "SetDash count=0 lengths=null phase=0\n"
            "CurveTo control1=[1 2] control2=[-3.5 4] end=[1e+20 0]\n"
            "MoveTextPosition tx=0 ty=-12.25\n"
            "PaintPath stroke=1 fill=0 shading=0\n");
  EXPECT_EQ(r.json.Text(),
            "{\"op\":\"BeginDocument\"}\n"
            "{\"op\":\"BeginPage\",\"media\":[0,0,612,792],\"crop\":[10,20,600.5,780],\"rotation\":90}\n"
            "{\"op\":\"SetDash\",\"count\":2,\"lengths\":[3,0.1],\"phase\":1}\n"
            "{\"op\":\"SetDash\",\"count\":0,\"lengths\":null,\"phase\":0}\n"
            "{\"op\":\"CurveTo\",\"control1\":[1,2],\"control2\":[-3.5,4],\"end\":[1e+20,0]}\n"
            "{\"op\":\"MoveTextPosition\",\"tx\":0,\"ty\":-12.25}\n"
            "{\"op\":\"PaintPath\",\"stroke\":1,\"fill\":0,\"shading\":0}\n");
}

TEST(HostRecordsTest, FontsAndTextInBothFormats) {
  Recorded r;
  // The last field is the cmap, written just for the Type0 font: 5 shows up in the trace, while
  // the 77 on the Type1 font must not.
  PDFFontInfo fonts[] = {{"Helvetica", PDFFontKindType1, 0, 77}, {"Ryumin-Light", PDFFontKindType0, 1, 5}};
  const uint8_t bytes[] = {'A', '"', 0xFE, 0};
  PDFTextRun run{PDFTextEncodingFont, 0, -120, bytes, 3};
  r.Both([&](RecordingTarget& t) {
    // Declared inside the lambda so that both formats start from 0, the value the line prints.
    int32_t cancel = 0;
    t.DeclareFonts(2, fonts, &cancel);
    t.SetFont(&fonts[1]);
    t.ShowText(&run);
  });
  EXPECT_EQ(r.text.Text(),
            "DeclareFonts count=2 fonts=[{name=\"Helvetica\" kind=0 index=0} "
            "{name=\"Ryumin-Light\" kind=3 index=1 cmap=5}] cancel=0\n"
            "SetFont font={name=\"Ryumin-Light\" kind=3 index=1 cmap=5}\n"
            "ShowText run={encoding=0 adjustment=-120 length=3 bytes=\"A\\\"\\xfe\"}\n");
  EXPECT_EQ(r.json.Lines().at(2),
            "{\"op\":\"ShowText\",\"run\":{\"encoding\":0,\"adjustment\":-120,\"length\":3,"
            "\"bytes\":\"A\\\"\\u00fe\"}}");
}

// The family picks which parameters are printed. Several cases put a stray value in a slot beyond
// the component count, to show that the count or family limits what is read.
TEST(HostRecordsTest, ColourFamiliesCarryTheirParameters) {
  struct Case {
    PDFColor color;
    const char* expected;
  };
  static const char* const colorants[] = {"Cyan", "Spot#1"};
  static const double deviceNValues[] = {0.5, 1};
  static const uint8_t table[] = {1, 2, 3, 4, 5, 6};
  static const uint8_t profile[] = {'a', 'b', 'c'};
  static const double range[] = {0, 1, -1, 1, 0, 2};
  Case cases[10] = {};
  cases[0] = {Gray(0.25), "{family=DeviceGray components=[0.25]}"};
  cases[1].color.family = PDFColorFamilyDeviceCMYK;
  cases[1].color.deviceCMYK = {0.1, 0.2, 0.3, 0.4};
  cases[1].expected = "{family=DeviceCMYK components=[0.1 0.2 0.3 0.4]}";
  cases[2].color.family = PDFColorFamilyCalGray;
  cases[2].color.calGray = {0.5, {0.95, 1, 1.09}, {0, 0, 0}, 2.2};
  cases[2].expected = "{family=CalGray components=[0.5] whitePoint=[0.95 1 1.09] blackPoint=[0 0 0] gamma=2.2}";
  cases[3].color.family = PDFColorFamilyCalRGB;
  cases[3].color.calRGB = {1, 2, 3, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
  cases[3].expected =
      "{family=CalRGB components=[1 2 3] whitePoint=[4 5 6] blackPoint=[7 8 9] gamma=[10 11 12] "
      "matrix=[1 0 0 0 1 0 0 0 1]}";
  cases[4].color.family = PDFColorFamilyLab;
  cases[4].color.lab = {50, -10, 20, {0.9, 1, 1.1}, {0, 0, 0}, {-100, 100, -100, 100}};
  cases[4].expected =
      "{family=Lab components=[50 -10 20] whitePoint=[0.9 1 1.1] blackPoint=[0 0 0] range=[-100 100 -100 100]}";
  cases[5].color.family = PDFColorFamilyICCBased;
  // Three components are declared, so the 9 in the fourth slot stays out of the line. The range
  // holds a pair per component, six numbers here, and the profile appears as length and digest.
  cases[5].color.iccBased = {{0.1, 0.2, 0.3, 9}, 3, 3, profile, range};
  cases[5].expected =
      "{family=ICCBased componentCount=3 components=[0.1 0.2 0.3] profile={length=3 fnv1a64=e71fa2190541574b} "
      "range=[0 1 -1 1 0 2]}";
  cases[6].color.family = PDFColorFamilySeparation;
  // The alternate colour has four slots but DeviceRGB uses three, so 99 must not appear.
  cases[6].color.separation = {0.75, "Gold", PDFColorFamilyDeviceRGB, {1, 0.8, 0, 99}};
  cases[6].expected =
      "{family=Separation components=[0.75] colorant=\"Gold\" alternateFamily=DeviceRGB alternate=[1 0.8 0]}";
  cases[7].color.family = PDFColorFamilyDeviceN;
  cases[7].color.deviceN = {2, colorants, deviceNValues};
  cases[7].expected = "{family=DeviceN colorantCount=2 colorants=[\"Cyan\" \"Spot#1\"] components=[0.5 1]}";
  cases[8].color.family = PDFColorFamilyIndexed;
  // The record carries no table length; the writer derives it as 2 entries times 3 base
  // components, giving the length=6 expected below.
  cases[8].color.indexed = {1, 2, 3, table};
  cases[8].expected =
      "{family=Indexed index=1 entryCount=2 baseComponents=3 table={length=6 fnv1a64=9746a713f3a6584a}}";
  // A family without a name is written as its number, with no components.
  cases[9].color.family = 42;
  cases[9].expected = "{family=42}";
  for (const Case& c : cases) {
    // A fresh target per case keeps the line under test at index 0.
    RecordingTarget target;
    EXPECT_EQ(target.SetStrokeColor(&c.color), 1);
    EXPECT_EQ(target.Lines().at(0), std::string("SetStrokeColor color=") + c.expected);
  }
}

TEST(HostRecordsTest, DigestIsFnv1a64) {
  const uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(PDFTraceDigest(abc, 3), 0xe71fa2190541574bull);
  // With no bytes the hash stays at its FNV-1a starting value, and a null pointer is accepted
  // because the length is 0.
  EXPECT_EQ(PDFTraceDigest(nullptr, 0), 0xcbf29ce484222325ull);
}

TEST(HostRecordsTest, GradientPaintListsItsStops) {
  // Two stops of three DeviceRGB components, stored back to back: stop 0 takes values 0 to 2 and
  // stop 1 takes values 3 to 5. A different space family would change the stride.
  const double values[] = {1, 0, 0, 0, 0, 1};
  const int32_t positions[] = {0, 100};
  PDFMatrix matrix{{2, 0, 0, 0, 2, 0, 5, 6, 1}};
  PDFPaint paint{};
  paint.kind = PDFPaintKindRadial;
  paint.fillRule = 1;
  paint.gradient.stopCount = 2;
  // Only the family is set, so the space prints with components of zero.
  paint.gradient.space.family = PDFColorFamilyDeviceRGB;
  paint.gradient.stopValues = values;
  paint.gradient.stopPositions = positions;
  paint.gradient.matrix = &matrix;
  paint.gradient.focal = {3, 4};
  Recorded r;
  r.Both([&](RecordingTarget& t) { t.SetFillPaint(&paint); });
  EXPECT_EQ(r.text.Lines().at(0),
            "SetFillPaint paint={kind=3 fillRule=1 stopCount=2 space={family=DeviceRGB components=[0 0 0]} "
            "stops=[{position=0 values=[1 0 0]} {position=100 values=[0 0 1]}] matrix=[2 0 0 0 2 0 5 6 1] "
            "focal=[3 4]}");
  EXPECT_EQ(r.json.Lines().at(0),
            "{\"op\":\"SetFillPaint\",\"paint\":{\"kind\":3,\"fillRule\":1,\"stopCount\":2,"
            "\"space\":{\"family\":\"DeviceRGB\",\"components\":[0,0,0]},"
            "\"stops\":[{\"position\":0,\"values\":[1,0,0]},{\"position\":100,\"values\":[0,0,1]}],"
            "\"matrix\":[2,0,0,0,2,0,5,6,1],\"focal\":[3,4]}}");
  // Clears the gradient's pointers and the fill rule before the record is reused. The solid line
  // then shows fillRule=0 and a colour in place of stops, matrix and focal point.
  paint = {};
  paint.kind = PDFPaintKindSolid;
  paint.color = Gray(0);
  RecordingTarget solid;
  solid.SetFillPaint(&paint);
  EXPECT_EQ(solid.Lines().at(0), "SetFillPaint paint={kind=1 fillRule=0 color={family=DeviceGray components=[0]}}");
}

TEST(HostRecordsTest, ImageAndPostScriptAsCountAndDigest) {
  const uint8_t samples[] = {'a', 'b', 'c'};
  const uint8_t mask[] = {0xFF};
  PDFImageInfo image{};
  image.width = 3;
  image.height = 1;
  image.bitsPerComponent = 8;
  image.colorSpace = Gray(0);
  image.sampleCount = 3;
  image.samples = samples;
  image.maskKind = PDFMaskKindImage;
  image.maskWidth = 1;
  image.maskHeight = 1;
  image.maskSampleCount = 1;
  image.maskSamples = mask;
  image.maskBitsPerSample = 8;
  image.renderingIntent = 1;
  // The same three bytes as the image samples, so both lines must show the same length and digest.
  PDFPostScriptData ps{3, samples};
  RecordingTarget target;
  target.PaintImage(&image);
  target.PlayPostScript(&ps);
  EXPECT_EQ(target.Text(),
            "PaintImage image={width=3 height=1 bitsPerComponent=8 colorSpace={family=DeviceGray components=[0]} "
            "samples={length=3 fnv1a64=e71fa2190541574b} maskKind=2 maskWidth=1 maskHeight=1 "
            "maskSamples={length=1 fnv1a64=af64724c8602eb6e} maskBitsPerSample=8 interpolate=0 renderingIntent=1 "
            "dctEncoded=0}\n"
            "PlayPostScript data={length=3 fnv1a64=e71fa2190541574b}\n");
}

TEST(HostRecordsTest, RefusesByNameOccurrenceAndCancels) {
  struct Case {
    // A rule holds an operation name, an occurrence counted from 1, and a cancel flag. An empty
    // name matches any operation, and occurrence 0 matches every time.
    RecordingTarget::Refusal rule;
    int refusedCall;  // 0-based index of the one refused call among the six below; -1 none
  };
  const Case cases[] = {
      {{"MoveTo", 2, 0}, 3},   // second MoveTo
      {{"MoveTo", 3, 0}, -1},  // there is no third
      {{"", 2, 0}, 1},         // second call of any kind
      {{"EndPath", 0, 0}, 5},  // every EndPath
  };
  for (const Case& c : cases) {
    RecordingTarget target;
    target.Refuse(c.rule);
    PDFPoint p{0, 0};
    // A braced list is evaluated left to right, so the index in results is also the order of the
    // calls. The second MoveTo is therefore index 3.
    int32_t results[] = {target.MoveTo(&p), target.LineTo(&p),  target.ClosePath(),
                         target.MoveTo(&p), target.SaveState(), target.EndPath()};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(results[i], i == c.refusedCall ? 0 : 1) << c.rule.operation << i;
    EXPECT_EQ(target.RefusedCount(), c.refusedCall < 0 ? 0 : 1);
  }
  RecordingTarget target;
  // The third field makes the refused call also set the caller's cancel flag. The line shows
  // cancel=0, the value on entry, and reports the change separately as setCancel=1.
  target.Refuse({"DeclareFonts", 1, 1});
  int32_t cancel = 0;
  EXPECT_EQ(target.DeclareFonts(0, nullptr, &cancel), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(target.Lines().at(0), "DeclareFonts count=0 fonts=null cancel=0 refused=1 setCancel=1");
}

TEST(HostRecordsTest, WritesLinesToAStream) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    RecordingTarget target(PDFTraceFormat::JsonLines, file);
    // JSON has no literal for NaN or infinity, so both are written as strings.
    target.SetLineWidth(std::nan(""));
    target.SetCharSpacing(-INFINITY);
    // With a stream given, lines go there and are not kept in memory, yet the calls are still
    // counted.
    EXPECT_TRUE(target.Lines().empty());
    EXPECT_EQ(target.CallCount(), 2);
  }
  // C requires repositioning between writing and reading the same stream. The target has gone out
  // of scope by now and left the file open, so the test closes it.
  std::rewind(file);
  char buffer[256] = {};
  size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(buffer, n),
            "{\"op\":\"SetLineWidth\",\"width\":\"nan\"}\n{\"op\":\"SetCharSpacing\",\"spacing\":\"-inf\"}\n");
}

TEST(HostRecordsTest, DiscardingTargetAcceptsEverything) {
  DiscardingTarget target;
  int32_t cancel = 0;
  EXPECT_EQ(target.DeclareFonts(0, nullptr, &cancel), 1);
  // Even a null record is accepted with 1, and the cancel flag is left as it was.
  EXPECT_EQ(target.SetFillPaint(nullptr), 1);
  EXPECT_EQ(cancel, 0);
}

}  // namespace
