// The recording host's lines as they are written: to a stream or kept, and
// through its short path for simple operations or through the writer's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "host/PDFDigestMemo.h"
#include "host/PDFTraceRecords.h"
#include "host/PDFTraceWriter.h"
#include "host/RecordingTarget.h"

namespace {

// One call of every operation, with values that take each form: integers,
// short and long decimals, scientific, -0, NaN and infinities, null records.
void CallEveryOperation(RecordingTarget& t) {
  static const PDFRect media{0, 0, 612, 792};
  static const PDFMatrix matrix{{1, 0, -0.0, 0.5, 1e-7, 1e21, 28.25, -612.125, 1}};
  // Values at the edges of number formatting: 1.0 / 3 and 0.1 + 0.2 need 16 and 17 digits to read
  // back exactly, 5e-324 is the smallest positive double, and -1e5 is shorter in scientific form
  // while 123456789 is not.
  static const PDFMatrix odd{{NAN, INFINITY, -INFINITY, 1.0 / 3, 0.1 + 0.2, 1e300, 5e-324, 123456789, -1e5}};
  static const PDFPoint a{1, 2}, b{-3.5, 4}, c{1e20, 0};
  static const double dash[] = {3, 0.1};
  static PDFFontInfo font{"Helvetica", PDFFontKindType1, 0, 0};
  static const uint8_t bytes[] = {'H', 'i', 0x01};
  static const PDFTextRun run{PDFTextEncodingFont, 0, -120, bytes, 3};
  static const uint8_t data[] = {'%', '!'};
  static const PDFPostScriptData ps{2, data};
  PDFColor gray{};
  gray.family = PDFColorFamilyDeviceGray;
  gray.deviceGray.gray = 0.5;
  PDFPaint paint{};
  paint.kind = PDFPaintKindSolid;
  paint.color = gray;
  PDFImageInfo image{};
  image.width = 1;
  image.height = 1;
  image.bitsPerComponent = 8;
  image.colorSpace = gray;
  image.sampleCount = 1;
  image.samples = data;
  int32_t cancel = 0;

  t.BeginDocument();
  t.DeclareFonts(1, &font, &cancel);
  t.BeginPage(&media, nullptr, 90);
  t.ConcatMatrix(&matrix);
  t.ConcatMatrix(&odd);
  t.ConcatMatrix(nullptr);
  t.SaveState();
  t.SaveStateDone();
  t.PaintImage(&image);
  t.PlayPostScript(&ps);
  t.BeginText();
  t.SetTextMatrix(&matrix);
  t.SetTextLineMatrix(&odd);
  t.SetCharSpacing(-0.0);
  t.SetWordSpacing(NAN);
  t.SetHorizontalScaling(100);
  t.SetTextLeading(-INFINITY);
  t.SetTextRise(INFINITY);
  t.SetFont(&font);
  t.SetFontSize(12.5);
  t.MoveTextPosition(0, -12.25);
  t.ShowText(&run);
  t.SetTextRenderMode(7);
  t.EndText();
  t.SetFlatness(0);
  t.SetLineCap(-1);
  t.SetLineJoin(2147483647);
  t.SetDash(2, dash, 1);
  t.SetDash(0, nullptr, 0);
  t.SetLineWidth(0.001);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating it would
  // not give an int constant; the result is the smallest int32_t.
  t.SetMiterLimit(-2147483647 - 1);
  t.SetStrokeOverprint(1);
  t.SetFillOverprint(0);
  t.SetStrokeAdjustment(1);
  t.SetRenderingIntent(3);
  t.MoveTo(&a);
  t.LineTo(nullptr);
  t.CurveTo(&a, &b, &c);
  t.CurveTo(nullptr, &b, nullptr);
  t.ClosePath();
  t.PaintPath(1, 0, 0);
  t.EndPath();
  t.SetClip(1);
  t.SetStrokeColor(&gray);
  t.SetFillPaint(&paint);
  t.RestoreStateDone();
  t.RestoreState();
  t.EndPage();
  t.EndDocument();
}

// Runs every operation against a target that writes to a temporary file, then reads the whole file
// back. If no file can be made, the returned text equals no trace, so the comparison fails and
// shows the cause.
std::string Streamed(PDFTraceFormat format, const std::vector<RecordingTarget::Refusal>& refusals) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "no temporary file";
  {
    // The inner block ends the target's life before the file is read, so whatever its destructor
    // may still write is included. The rewind that follows is also what C requires between writing
    // to a stream and reading from it.
    RecordingTarget target(format, file);
    for (const RecordingTarget::Refusal& refusal : refusals) target.Refuse(refusal);
    CallEveryOperation(target);
  }
  std::string text;
  std::rewind(file);
  char block[4096];
  // Appends by the count read, not up to a zero byte, so a short last block and any zero bytes
  // come through unchanged.
  for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
  std::fclose(file);
  return text;
}

// The counterpart of Streamed: without a file the target keeps its lines, and Text gives them as
// one string with a newline after each.
std::string Kept(PDFTraceFormat format, const std::vector<RecordingTarget::Refusal>& refusals) {
  RecordingTarget target(format);
  for (const RecordingTarget::Refusal& refusal : refusals) target.Refuse(refusal);
  CallEveryOperation(target);
  return target.Text();
}

TEST(TraceWriterTest, StreamedLinesAreTheKeptLines) {
  // No refusals, refusals for some named operations, and a rule with an empty operation name.
  // CallEveryOperation ignores what the calls return, so a refusal does not cut the run short.
  const std::vector<std::vector<RecordingTarget::Refusal>> rules = {
      {},
      {{"MoveTo", 1, 0}, {"ConcatMatrix", 0, 0}, {"DeclareFonts", 1, 5}, {"EndDocument", 1, 0}},
      {{"", 0, 0}},
  };
  for (PDFTraceFormat format : {PDFTraceFormat::Text, PDFTraceFormat::JsonLines}) {
    for (const auto& refusals : rules) {
      const std::string kept = Kept(format, refusals);
      EXPECT_EQ(Streamed(format, refusals), kept);
      // One newline for each of the 49 calls, under every rule set: a refused call still leaves
      // its line. Without this check, two equally incomplete traces would pass as equal.
      EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 49);
    }
  }
}

// The recording host writes the simple operations' lines in one go; the
// writer's keys and values write the same text.
TEST(TraceWriterTest, ShortLinesAreWhatTheKeysWrite) {
  for (PDFTraceFormat format : {PDFTraceFormat::Text, PDFTraceFormat::JsonLines}) {
    RecordingTarget target(format);
    target.Refuse({"LineTo", 1, 0});
    CallEveryOperation(target);
    const std::vector<std::string>& lines = target.Lines();
    // An assertion rather than an expectation, since the fixed indexes below would read past the
    // end of a shorter list.
    ASSERT_EQ(lines.size(), 49u);
    // Builds the expected line through the general path: a new writer for each line, the keys and
    // values the caller writes, then EndLine before the text is taken. The text is copied into a
    // string because the writer ends with the lambda.
    auto line = [format](auto write) {
      PDFTraceWriter out(format);
      write(out);
      out.EndLine();
      return std::string(out.Line());
    };
    // These repeat the values in CallEveryOperation and must change together with them, or the
    // expected lines describe other calls.
    static const PDFMatrix matrix{{1, 0, -0.0, 0.5, 1e-7, 1e21, 28.25, -612.125, 1}};
    static const PDFMatrix odd{{NAN, INFINITY, -INFINITY, 1.0 / 3, 0.1 + 0.2, 1e300, 5e-324, 123456789, -1e5}};
    const PDFRect media{0, 0, 612, 792};
    const PDFPoint a{1, 2}, b{-3.5, 4}, c{1e20, 0};
    EXPECT_EQ(lines[0], line([](PDFTraceWriter& out) { out.BeginLine("BeginDocument"); }));
    EXPECT_EQ(lines[2], line([&](PDFTraceWriter& out) {
                out.BeginLine("BeginPage");
                PDFTraceRect(out.Key("media"), &media);
                // The page was begun without a crop box, so the key is still written, with a null
                // record as its value.
                PDFTraceRect(out.Key("crop"), nullptr);
                out.Key("rotation").Int(90);
              }));
    EXPECT_EQ(lines[4], line([&](PDFTraceWriter& out) {
                out.BeginLine("ConcatMatrix");
                out.Key("matrix").Doubles(odd.m, 9);
              }));
    EXPECT_EQ(lines[5], line([&](PDFTraceWriter& out) {
                out.BeginLine("ConcatMatrix");
                out.Key("matrix").Null();
              }));
    EXPECT_EQ(lines[11], line([&](PDFTraceWriter& out) {
                out.BeginLine("SetTextMatrix");
                out.Key("matrix").Doubles(matrix.m, 9);
              }));
    EXPECT_EQ(lines[13], line([&](PDFTraceWriter& out) {
                out.BeginLine("SetCharSpacing");
                out.Key("spacing").Double(-0.0);
              }));
    EXPECT_EQ(lines[14], line([&](PDFTraceWriter& out) {
                out.BeginLine("SetWordSpacing");
                // The comparison is between texts, so NaN can be checked here; as numbers, two NaN
                // values would never compare equal.
                out.Key("spacing").Double(NAN);
              }));
    EXPECT_EQ(lines[20], line([&](PDFTraceWriter& out) {
                out.BeginLine("MoveTextPosition");
                out.Key("tx").Double(0);
                out.Key("ty").Double(-12.25);
              }));
    EXPECT_EQ(lines[30], line([&](PDFTraceWriter& out) {
                out.BeginLine("SetMiterLimit");
                out.Key("limit").Int(-2147483647 - 1);
              }));
    EXPECT_EQ(lines[36], line([&](PDFTraceWriter& out) {
                out.BeginLine("LineTo");
                PDFTracePoint(out.Key("point"), nullptr);
                // The refusal comes after the operation's own keys, and its value is the 1 given
                // to Refuse above.
                out.Key("refused").Int(1);
              }));
    EXPECT_EQ(lines[37], line([&](PDFTraceWriter& out) {
                out.BeginLine("CurveTo");
                PDFTracePoint(out.Key("control1"), &a);
                PDFTracePoint(out.Key("control2"), &b);
                PDFTracePoint(out.Key("end"), &c);
              }));
    EXPECT_EQ(lines[40], line([&](PDFTraceWriter& out) {
                out.BeginLine("PaintPath");
                out.Key("stroke").Int(1);
                out.Key("fill").Int(0);
                out.Key("shading").Int(0);
              }));
  }
}

// Compares with literal text, where the test above compares two ways of writing. It pins the
// format itself, so a change that alters both paths alike is still noticed.
TEST(TraceWriterTest, LinesCarryEveryFormOfValue) {
  RecordingTarget target(PDFTraceFormat::JsonLines);
  CallEveryOperation(target);
  EXPECT_EQ(target.Lines().at(3), "{\"op\":\"ConcatMatrix\",\"matrix\":[1,0,-0,0.5,1e-07,1e+21,28.25,-612.125,1]}");
  // JSON has no literals for NaN and the infinities, so they appear as quoted strings among the
  // numbers; the text form below writes the same words bare.
  EXPECT_EQ(target.Lines().at(4),
            "{\"op\":\"ConcatMatrix\",\"matrix\":[\"nan\",\"inf\",\"-inf\",0.3333333333333333,0.30000000000000004,"
            "1e+300,5e-324,123456789,-1e+05]}");
  RecordingTarget text;
  CallEveryOperation(text);
  EXPECT_EQ(text.Lines().at(4),
            "ConcatMatrix matrix=[nan inf -inf 0.3333333333333333 0.30000000000000004 1e+300 5e-324 123456789 -1e+05]");
  EXPECT_EQ(text.Lines().at(38), "CurveTo control1=null control2=[-3.5 4] end=null");
}

// The parameters of a CIE-based space are written once and repeated while
// they stay the same: each line is the one a fresh writer gives, when spaces
// of one family alternate, differ in one bit of one parameter, or when the
// components alone change.
TEST(TraceWriterTest, RepeatedSpaceParametersAreTheirOwnText) {
  PDFColor rgb{};
  rgb.family = PDFColorFamilyCalRGB;
  rgb.calRGB = {0.25, 0.5, 0.75, {0.9505, 1, 1.089}, {0, 0, 0}, {1.8, 1.8, 1.8}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
  PDFColor other = rgb;
  // The next double above 1, differing only in the last bit of the mantissa. Its text is
  // 1.0000000000000002, so repeating the text for 1 would be wrong.
  other.calRGB.matrix[8] = std::nextafter(1.0, 2.0);
  PDFColor negativeZero = rgb;
  // -0.0 == 0.0 is true, yet the two are written "-0" and "0". Deciding by numeric equality that
  // the parameters are unchanged would repeat the wrong text.
  negativeZero.calRGB.blackPoint[1] = -0.0;
  PDFColor brighter = rgb;
  brighter.calRGB.a = 1;
  PDFColor gray{};
  gray.family = PDFColorFamilyCalGray;
  gray.calGray = {0.5, {0.9505, 1, 1.089}, {0, 0, 0}, 2.2};
  PDFColor lab{};
  lab.family = PDFColorFamilyLab;
  lab.lab = {50, 10, -10, {0.9505, 1, 1.089}, {0, 0, 0}, {-100, 100, -100, 100}};
  for (const PDFTraceFormat format : {PDFTraceFormat::JsonLines, PDFTraceFormat::Text}) {
    RecordingTarget target(format);
    std::vector<std::string> expected;
    // The order matters: rgb twice in a row allows a repeat, each variant then follows different
    // parameters, and gray, lab, gray, rgb, lab returns to families after others have come
    // between.
    for (const PDFColor* color : {&rgb, &rgb, &other, &rgb, &negativeZero, &brighter, &gray, &lab, &gray, &rgb, &lab}) {
      target.SetStrokeColor(color);
      // A target made for this one colour has nothing remembered, so its line is written in full
      // and serves as the expected one.
      RecordingTarget fresh(format);
      fresh.SetStrokeColor(color);
      expected.push_back(fresh.Lines().at(0));
    }
    EXPECT_EQ(target.Lines(), expected);
  }
}

// A remembered digest stands only for the very same bytes: blocks of one
// length that differ in their last byte, more blocks than the memo holds,
// blocks too large to copy and the empty block all get their own digest.
TEST(TraceWriterTest, RememberedDigestsAreTheDigestsOfTheBytes) {
  std::vector<std::vector<uint8_t>> blocks;
  for (int i = 0; i < 6; ++i) {
    // Block i is filled with 7 * i and ends in i: block 2 is 3143 bytes of 14 followed by a 2. All
    // six have the same length, so length alone cannot tell them apart.
    std::vector<uint8_t> block(3144, static_cast<uint8_t>(7 * i));
    block.back() = static_cast<uint8_t>(i);
    blocks.push_back(block);
  }
  // One byte over the limit, the smallest size that is too large for the memo to copy.
  blocks.emplace_back(PDFDigestMemo::kLargestBlock + 1, uint8_t{1});
  // An empty vector's data() may be null, so the memo and PDFTraceDigest must both accept a null
  // pointer with length 0.
  blocks.emplace_back();
  PDFDigestMemo memo;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < blocks.size(); ++i) {
      // Back and forth, so that blocks are found both remembered and replaced.
      const std::vector<uint8_t>& block = blocks[round % 2 == 0 ? i : blocks.size() - 1 - i];
      // In round 1 the blocks run backwards, so the "block" in the message is the loop position:
      // position 0 is then blocks[7], the empty one.
      EXPECT_EQ(memo.Digest(block.data(), block.size()), PDFTraceDigest(block.data(), block.size()))
          << "round " << round << " block " << i;
      // Asked again at once, with no other block in between, so a remembered digest is checked as
      // well as a newly computed one.
      EXPECT_EQ(memo.Digest(block.data(), block.size()), PDFTraceDigest(block.data(), block.size()));
    }
  }
  // A block changed in place after it was remembered.
  std::vector<uint8_t> profile(blocks[0]);
  const uint64_t before = memo.Digest(profile.data(), profile.size());
  // Address and length stay the same and one bit changes, so a memo that compared only those two
  // would return the old digest.
  profile[1000] ^= 1;
  EXPECT_NE(memo.Digest(profile.data(), profile.size()), before);
  EXPECT_EQ(memo.Digest(profile.data(), profile.size()), PDFTraceDigest(profile.data(), profile.size()));
}

}  // namespace
