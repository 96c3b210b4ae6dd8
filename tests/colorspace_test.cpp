// Colour spaces read from PDF syntax and described to the host: whole
// 176-byte records compared, with every byte a family does not own left at a
// marker value.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFCIEColorSpace.h"
#include "resources/CPDFColorSpace.h"
#include "resources/CPDFDeviceColorSpace.h"
#include "resources/CPDFDeviceNColorSpace.h"
#include "resources/CPDFDocumentStore.h"
#include "resources/CPDFICCBasedColorSpace.h"
#include "resources/CPDFIndexedColorSpace.h"
#include "resources/CPDFPageResources.h"
#include "resources/CPDFPatternColorSpace.h"
#include "resources/CPDFSeparationColorSpace.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// Bytes still holding this value after a description were not written, so a stray write shows up
// in the comparison.
constexpr unsigned char kMarker = 0xA5;

// Fills the padding as well as the fields, which the comparison of whole records with memcmp
// depends on.
PDFColor Marked() {
  PDFColor color;
  std::memset(&color, kMarker, sizeof color);
  return color;
}

// Object 1 is the colour space; the others follow it.
struct Loaded {
  // The body goes in front of the others, so it becomes object 1 and others[0] becomes object 2;
  // that is what "2 0 R" means in the cases below. The vector is taken by value, so the insertion
  // does not reach the caller's list. If the file does not open, nothing is loaded and ok stays
  // false.
  Loaded(const std::string& body, const std::string& version = "1.4", std::vector<std::string> others = {}) {
    others.insert(others.begin(), body);
    pdf = std::make_unique<OpenedPdf>(others, version);
    ok = pdf->Opened() && space.LoadFrom(pdf->parser, LoadKind::NotDictionary, CPDFReference(1, 0));
  }
  // Null when the space was loaded as another family. The cases use the result without a test, so
  // T has to match the family named in the body.
  template <class T>
  T* Family() const {
    return dynamic_cast<T*>(space.Family());
  }
  // Declared before the space, so it is destroyed after it: the parser outlives what was read
  // through it.
  std::unique_ptr<OpenedPdf> pdf;
  CPDFColorSpace space;
  bool ok = false;
};

// Turns a null reason into an empty string, which can be streamed into a message or compared.
std::string Reason(const CPDFObject& object) { return object.Reason() == nullptr ? "" : object.Reason(); }

// The content is 13 bytes long, the profileLength expected in the record of the three-component
// profile.
const std::string kICC3 = PdfBuilder::StreamBody("/N 3", "profile-bytes");

// For each case two records start out filled with the marker. The expect function sets just the
// fields the family owns in one, DescribeColor fills the other, and both are compared byte by
// byte. Pointer fields compare by address, so expect takes them from the loaded family: the record
// must point into the family's own storage and not at a copy.
TEST(ColorSpaceRecords, EachFamilyWritesExactlyItsFields) {
  struct Case {
    std::string body;
    std::vector<std::string> others;
    int32_t operands;
    std::function<void(PDFColor&, const Loaded&)> expect;
  } cases[] = {
      {"/DeviceGray",
       {},
       1,
       [](PDFColor& c, const Loaded&) {
         // Described before any colour is set, a space shows its initial colour; for gray that is
         // 0, black.
         c.family = 0;
         c.deviceGray.gray = 0;
       }},
      {"[/DeviceRGB]",
       {},
       3,
       [](PDFColor& c, const Loaded&) {
         c.family = 1;
         c.deviceRGB = {0, 0, 0};
       }},
      {"/DeviceCMYK",
       {},
       4,
       [](PDFColor& c, const Loaded&) {
         c.family = 2;
         // Black in CMYK is full K with no other ink, so the fourth component starts at 1, unlike
         // the zeros of gray and RGB.
         c.deviceCMYK = {0, 0, 0, 1};
       }},
      // A parameter dictionary after /CalCMYK is not read and stays unread.
      {"[/CalCMYK << /WhitePoint [1 1 1] >>]",
       {},
       4,
       [](PDFColor& c, const Loaded&) {
         // /CalCMYK is described as plain DeviceCMYK: same family number and same initial colour.
         c.family = 2;
         c.deviceCMYK = {0, 0, 0, 1};
       }},
      {"[/CalGray << /WhitePoint [0.9505 1 1.089] /BlackPoint [0.1 0.2 0.3] /Gamma 2.2 >>]",
       {},
       1,
       [](PDFColor& c, const Loaded&) {
         c.family = 3;
         c.calGray = {0, {0.9505, 1, 1.089}, {0.1, 0.2, 0.3}, 2.2};
       }},
      // Defaults: gammas 1 and the identity matrix.
      {"[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]",
       {},
       3,
       [](PDFColor& c, const Loaded&) {
         c.family = 4;
         c.calRGB = {0, 0, 0, {0.9505, 1, 1.089}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
       }},
      {"[/CalRGB << /Gamma [1.8 2 2.2] /WhitePoint [0.9 1.0 1.1] /Matrix [1 2 3 4 5 6 7 8 9] >>]",
       {},
       3,
       [](PDFColor& c, const Loaded&) {
         c.family = 4;
         // /Gamma stands before /WhitePoint here, so these keys may come in either order.
         c.calRGB = {0, 0, 0, {0.9, 1, 1.1}, {0, 0, 0}, {1.8, 2, 2.2}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
       }},
      {"[/Lab << /WhitePoint [0.9505 1 1.089] >>]",
       {},
       3,
       [](PDFColor& c, const Loaded&) {
         c.family = 5;
         c.lab = {0, 0, 0, {0.9505, 1, 1.089}, {0, 0, 0}, {-100, 100, -100, 100}};
       }},
      // Clamped to -128..127, then each minimum and maximum put in order.
      {"[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-200 200 50 -50] >>]",
       {},
       3,
       [](PDFColor& c, const Loaded&) {
         c.family = 5;
         // Traced: -200 becomes -128 and 200 becomes 127, while 50 and -50 are within the limits
         // and change places.
         c.lab = {0, 0, 0, {0.9505, 1, 1.089}, {0, 0, 0}, {-128, 127, -50, 50}};
       }},
      {"[/ICCBased 2 0 R]",
       {kICC3},
       3,
       [](PDFColor& c, const Loaded& l) {
         auto* icc = l.Family<CPDFICCBasedColorSpace>();
         c.family = 6;
         c.iccBased.components[0] = c.iccBased.components[1] = c.iccBased.components[2] = 0;
         // The fourth slot is written as 0 although the profile has three components, so it must
         // not keep the marker.
         c.iccBased.components[3] = 0;
         c.iccBased.componentCount = 3;
         c.iccBased.profileLength = 13;
         // These addresses belong to the family inside l, so the record is valid only as long as l
         // is.
         c.iccBased.profile = icc->Profile().data();
         c.iccBased.range = icc->Range().data();
       }},
      // Four components start as black.
      {"[/ICCBased 2 0 R]",
       {PdfBuilder::StreamBody("/N 4 /Range [0 1 0 1 0 1 0 2]", "cmyk")},
       4,
       [](PDFColor& c, const Loaded& l) {
         auto* icc = l.Family<CPDFICCBasedColorSpace>();
         c.family = 6;
         c.iccBased.components[0] = c.iccBased.components[1] = c.iccBased.components[2] = 0;
         c.iccBased.components[3] = 1;
         c.iccBased.componentCount = 4;
         c.iccBased.profileLength = 4;
         c.iccBased.profile = icc->Profile().data();
         c.iccBased.range = icc->Range().data();
       }},
      {"[/Indexed /DeviceRGB 1 <FF0000 00FF00>]",
       {},
       1,
       [](PDFColor& c, const Loaded& l) {
         c.family = 9;
         c.indexed.index = 0;
         // The highest index is 1, so there are two entries; with three base components each, the
         // table holds six bytes.
         c.indexed.entryCount = 2;
         c.indexed.baseComponents = 3;
         c.indexed.table = l.Family<CPDFIndexedColorSpace>()->Table()->Bytes().data();
       }},
      {"[/Pattern /DeviceRGB]",
       {},
       3,
       [](PDFColor& c, const Loaded&) {
         // A pattern space has no record of its own and describes its underlying space, here
         // DeviceRGB with its initial black.
         c.family = 1;
         c.deviceRGB = {0, 0, 0};
       }},
      // Without an underlying space nothing is written.
      {"[/Pattern]", {}, 0, [](PDFColor&, const Loaded&) {}},
      {"[/Separation /Spot#20Blue /DeviceCMYK 2 0 R]",
       {"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0.5 0 0.25] /N 1 >>"},
       1,
       [](PDFColor& c, const Loaded& l) {
         c.family = 7;
         // The tint starts at 1, full colorant, and the alternate colour already belongs to it:
         // with /N 1 the function gives /C1 at input 1, which is the array copied below.
         c.separation.tint = 1;
         c.separation.colorant = l.Family<CPDFSeparationColorSpace>()->Colorant().c_str();
         c.separation.alternateFamily = 2;
         const double full[4] = {1, 0.5, 0, 0.25};
         for (int i = 0; i < 4; ++i) c.separation.alternate[i] = full[i];
       }},
      {"[/DeviceN [/Cyan /Spot#20A] /DeviceCMYK 2 0 R]",
       {"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>"},
       2,
       [](PDFColor& c, const Loaded& l) {
         auto* n = l.Family<CPDFDeviceNColorSpace>();
         c.family = 8;
         c.deviceN.colorantCount = 2;
         // The address of the name array is not offered by the family, so a first description
         // supplies it. This case therefore proves that a later description gives the same
         // address; the names themselves are compared in ColorantNames. A failing ASSERT_TRUE
         // leaves just this lambda, not the test.
         PDFColor described = Marked();
         ASSERT_TRUE(n->DescribeColor(&described));
         c.deviceN.colorantNames = described.deviceN.colorantNames;
         // The components are the family's own value array, so colours set later appear through
         // the same pointer.
         c.deviceN.components = n->Values().data();
       }},
  };
  for (const Case& c : cases) {
    Loaded l(c.body, "1.4", c.others);
    ASSERT_TRUE(l.ok) << c.body << " status " << l.space.Status() << " " << Reason(l.space);
    // This counts the operands a colour takes, not the components of the base: an indexed space
    // takes one, whatever its table holds.
    EXPECT_EQ(l.space.GetComponentCount(), c.operands) << c.body;
    PDFColor expected = Marked();
    // Runs after the load because several cases need addresses that exist only in the loaded
    // family.
    c.expect(expected, l);
    PDFColor actual = Marked();
    ASSERT_TRUE(l.space.DescribeColor(&actual)) << c.body;
    EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(PDFColor)), 0) << c.body;
  }
}

// The base and operand counts differ for an indexed space: over DeviceCMYK the base has four
// components, yet a colour is one index. A pattern space passes on the base count for both, so
// over an indexed RGB space each answer is 3, and without an underlying space 0. Pattern spaces
// report paint kind 0, the others kind 1.
TEST(ColorSpaceRecords, FamilyAnswers) {
  struct Case {
    std::string body;
    int32_t base, operands, kind, family;  // family -1: GetFamily fails with 8
    bool pattern, indexed, device, cie, special;
  } cases[] = {
      {"/DeviceGray", 1, 1, 1, 0, false, false, true, false, false},
      {"/CalCMYK", 4, 4, 1, 2, false, false, true, false, false},
      {"[/CalGray << /WhitePoint [1 1 1] >>]", 1, 1, 1, 3, false, false, false, true, false},
      {"[/ICCBased 2 0 R]", 3, 3, 1, 6, false, false, false, true, false},
      {"[/Indexed /DeviceCMYK 0 <01020304>]", 4, 1, 1, 9, false, true, false, false, true},
      {"[/Pattern]", 0, 0, 0, -1, true, false, false, false, true},
      {"[/Pattern [/Indexed /DeviceRGB 0 <010203> ]]", 3, 3, 0, -1, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    Loaded l(c.body, "1.4", {kICC3});
    ASSERT_TRUE(l.ok) << c.body << " " << Reason(l.space);
    CPDFColorSpaceFamily& f = *l.space.Family();
    EXPECT_EQ(l.space.GetBaseComponentCount(), c.base) << c.body;
    EXPECT_EQ(l.space.GetComponentCount(), c.operands) << c.body;
    // Starting at -1, a value no case expects from a successful call, makes an output that was
    // never written fail its check.
    int32_t kind = -1, rule = -1, family = -1;
    EXPECT_TRUE(l.space.GetPaintKind(&kind, &rule));
    EXPECT_EQ(kind, c.kind) << c.body;
    EXPECT_EQ(rule, 0);
    EXPECT_EQ(f.GetFamily(&family), c.family >= 0) << c.body;
    if (c.family >= 0) {
      EXPECT_EQ(family, c.family) << c.body;
    }
    if (c.family < 0) {
      // GetFamily was called on the family, so its failure is looked for there and not in the
      // enclosing colour space.
      EXPECT_TRUE(EndedWith(f, PDFStatusSyntax, "colorspace-pattern-family"));
    }
    EXPECT_EQ(f.IsPattern(), c.pattern) << c.body;
    EXPECT_EQ(l.space.IsIndexed(), c.indexed) << c.body;
    EXPECT_EQ(f.IsDevice(), c.device) << c.body;
    EXPECT_EQ(f.IsCIEBased(), c.cie) << c.body;
    EXPECT_EQ(f.IsSpecial(), c.special) << c.body;
  }
  // No family yet: nothing to describe (19), no paint kind (8).
  CPDFColorSpace empty;
  PDFColor color = Marked();
  int32_t kind = 0, rule = 0;
  EXPECT_FALSE(empty.DescribeColor(&color));
  EXPECT_TRUE(EndedWith(empty, PDFStatusInternal, "colorspace-no-family"));
  // A fresh object keeps this call apart from the failure already recorded in empty.
  EXPECT_FALSE(CPDFColorSpace().GetPaintKind(&kind, &rule));
  // Asking for the count without a family is no error; it answers 0.
  EXPECT_EQ(empty.GetComponentCount(), 0);
}

// One load and how it must end; the version is that of the file holding the space.
struct Outcome {
  std::string body;
  std::string version;
  PDFStatus status;
  const char* reason;  // checked when not null
};

// The same others serve all cases of a call as objects 2 and up, so "2 0 R" means one thing
// throughout the list.
void ExpectOutcomes(const std::vector<Outcome>& cases, const std::vector<std::string>& others = {}) {
  for (const Outcome& c : cases) {
    Loaded l(c.body, c.version, others);
    EXPECT_EQ(l.ok, c.status == PDFStatusOK) << c.body << " in " << c.version;
    EXPECT_TRUE(EndedWith(l.space, c.status, c.reason)) << c.body << " in " << c.version;
  }
}

// Each gated family is tried in the last version that refuses it and the first that accepts it:
// 1.0 and 1.1 for the CIE-based ones and /CalCMYK, 1.1 and 1.2 for Separation, 1.2 and 1.3 for
// DeviceN. ICC-based, indexed and pattern spaces load at the top level even in 1.0. Family names
// are case-sensitive, so "/devicergb" is unknown.
TEST(ColorSpaceParse, TopLevelVersionGates) {
  const std::string wp = " << /WhitePoint [1 1 1] >>]";
  std::vector<Outcome> cases;
  // One parameter dictionary suits all four: /WhitePoint is the one key the CIE spaces require,
  // and /CalCMYK leaves its dictionary unread.
  for (const char* family : {"/CalGray", "/CalRGB", "/CalCMYK", "/Lab"}) {
    cases.push_back({std::string("[") + family + wp, "1.0", PDFStatusSyntax, "colorspace-version"});
    cases.push_back({std::string("[") + family + wp, "1.1", PDFStatusOK, nullptr});
  }
  // The function is written in place, so the ICC profile can be object 2 for the whole list.
  const std::string sep = "[/Separation /S /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]";
  const std::string devn = "[/DeviceN [/A] /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]";
  cases.insert(cases.end(), {
                                {"[/ICCBased 2 0 R]", "1.0", PDFStatusOK, nullptr},
                                {"[/Indexed /DeviceRGB 0 <000000>]", "1.0", PDFStatusOK, nullptr},
                                {"[/Pattern]", "1.0", PDFStatusOK, nullptr},
                                {sep, "1.1", PDFStatusSyntax, "colorspace-version"},
                                {sep, "1.2", PDFStatusOK, nullptr},
                                {devn, "1.2", PDFStatusSyntax, "colorspace-version"},
                                {devn, "1.3", PDFStatusOK, nullptr},
                                {"/Unknown", "1.4", PDFStatusSyntax, "colorspace-family"},
                                {"/devicergb", "1.4", PDFStatusSyntax, "colorspace-family"},
                            });
  ExpectOutcomes(cases, {kICC3});
}

// What may be nested depends on the place as well as the version. An ICC-based space loads at the
// top level in 1.0, but is refused as an indexed base or under a pattern in 1.2. Where a case
// should load, its table or tint function has to match the nested space, otherwise a later check
// would fail instead of the one being tested.
TEST(ColorSpaceParse, NestedSpacesPerPlace) {
  const std::string wp = " << /WhitePoint [1 1 1] >>";
  // Three outputs, to match the three components of the ICC-based alternate. The final "]" closes
  // the outer array, so callers append nothing after it.
  const std::string tint3 = " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>]";
  // (Brackets stand apart: the tokenizer gives ">>]]" as ">>]" and "]".)
  const std::string sepGray = "[/Separation /S /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> ]";
  const std::string devnGray = "[/DeviceN [/A] /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> ]";
  // The highest index is 0, so the table is a single entry: one byte for a gray base, three for
  // RGB, four for CMYK.
  auto indexed = [](const std::string& base, const std::string& table) {
    return "[/Indexed " + base + " 0 " + table + "]";
  };
  ExpectOutcomes(
      {
          // Indexed base: RGB and CMYK always; gray and CIE from 1.2; ICC-based and special from 1.3.
          {indexed("/DeviceRGB", "<000000>"), "1.0", PDFStatusOK, nullptr},
          {indexed("/DeviceCMYK", "<00000000>"), "1.1", PDFStatusOK, nullptr},
          {indexed("/DeviceGray", "<00>"), "1.1", PDFStatusSyntax, "colorspace-nested-family"},
          {indexed("/DeviceGray", "<00>"), "1.2", PDFStatusOK, nullptr},
          {indexed("[/CalGray" + wp + "]", "<00>"), "1.0", PDFStatusSyntax, "colorspace-nested-family"},
          {indexed("[/Lab" + wp + "]", "<000000>"), "1.2", PDFStatusOK, nullptr},
          {indexed("[/ICCBased 2 0 R]", "<000000>"), "1.2", PDFStatusSyntax, "colorspace-nested-family"},
          {indexed("[/ICCBased 2 0 R]", "<000000>"), "1.3", PDFStatusOK, nullptr},
          {indexed(sepGray, "<00>"), "1.2", PDFStatusSyntax, "colorspace-nested-family"},
          {indexed(sepGray, "<00>"), "1.3", PDFStatusOK, nullptr},
          {indexed("[/Indexed /DeviceRGB 0 <000000>]", "<00>"), "1.4", PDFStatusSyntax, "colorspace-nested-family"},
          {indexed("[/Pattern]", "<00>"), "1.4", PDFStatusSyntax, "colorspace-nested-family"},
          // Pattern underlying space.
          {"[/Pattern /DeviceGray]", "1.0", PDFStatusOK, nullptr},
          {"[/Pattern [/CalRGB" + wp + "]]", "1.0", PDFStatusSyntax, "colorspace-nested-family"},
          {"[/Pattern [/CalRGB" + wp + "]]", "1.1", PDFStatusOK, nullptr},
          {"[/Pattern " + sepGray + "]", "1.1", PDFStatusSyntax, "colorspace-nested-family"},
          {"[/Pattern " + sepGray + "]", "1.2", PDFStatusOK, nullptr},
          {"[/Pattern [/ICCBased 2 0 R]]", "1.2", PDFStatusSyntax, "colorspace-nested-family"},
          {"[/Pattern " + devnGray + "]", "1.3", PDFStatusOK, nullptr},
          {"[/Pattern [/Indexed /DeviceRGB 0 <000000> ] ]", "1.0", PDFStatusOK, nullptr},
          {"[/Pattern [/Pattern] ]", "1.4", PDFStatusSyntax, "colorspace-nested-family"},
          // Separation and DeviceN alternates: no special space.
          {"[/Separation /S [/ICCBased 2 0 R]" + tint3, "1.4", PDFStatusOK, nullptr},
          {"[/Separation /S [/Indexed /DeviceRGB 0 <000000>]" + tint3, "1.4", PDFStatusSyntax,
           "colorspace-nested-family"},
          {"[/DeviceN [/A] " + sepGray + tint3, "1.4", PDFStatusSyntax, "colorspace-nested-family"},
          {"[/Separation /S /Pattern" + tint3, "1.4", PDFStatusSyntax, "colorspace-nested-family"},
      },
      {kICC3});
  // The ICC-based /Alternate: a name with its parameters, any family but Pattern.
  ExpectOutcomes(
      {
          {"[/ICCBased 2 0 R]", "1.4", PDFStatusOK, nullptr},
      },
      {PdfBuilder::StreamBody("/N 1 /Alternate /Indexed /DeviceGray 1 <00FF>", "p")});
  // The two refusals have different reasons. Pattern is barred as a family, while the array is
  // refused for its form: DeviceRGB would have matched /N 3, but the alternate must start with a
  // name.
  ExpectOutcomes({{"[/ICCBased 2 0 R]", "1.4", PDFStatusSyntax, "colorspace-nested-family"}},
                 {PdfBuilder::StreamBody("/N 3 /Alternate /Pattern", "p")});
  ExpectOutcomes({{"[/ICCBased 2 0 R]", "1.4", PDFStatusSyntax, "colorspace-icc-alternate"}},
                 {PdfBuilder::StreamBody("/N 3 /Alternate [/DeviceRGB]", "p")});
}

TEST(ColorSpaceParse, NestedSpaceByReferenceAndItsBracket) {
  // A reference to an array; afterwards reading continues after the reference.
  Loaded l("[/Indexed 2 0 R 1 <0000FF 00FF00>]", "1.4", {"[/DeviceRGB]"});
  ASSERT_TRUE(l.ok) << Reason(l.space);
  // Two entries of three bytes come out right only if reading went on directly behind "2 0 R",
  // with the highest index 1 and then the string.
  EXPECT_EQ(l.Family<CPDFIndexedColorSpace>()->Table()->Bytes(), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0}));
  // A lookup string glued to the "]" of an inner array closes that array.
  Loaded glued("[/Pattern [/Indexed /DeviceGray 1 <00FF>] ]", "1.4");
  // Success also shows that the outer array still found its own bracket after the inner one was
  // closed.
  ASSERT_TRUE(glued.ok) << Reason(glued.space);
  // A malformed reference.
  Loaded bad("[/Pattern 0 0 R]");
  // Object number 0 cannot be referred to, so the failure comes from the reference itself and not
  // from a missing object.
  EXPECT_TRUE(EndedWith(bad.space, PDFStatusSyntax, "colorspace-reference"));
}

TEST(ColorSpaceParse, CIEDictionaryChecks) {
  // The middle white point value must be 1, so 0.99 is refused, and the first may not be 0. A
  // missing /WhitePoint gives the same reason as a bad one, but a wrong number of elements has a
  // reason of its own. Gamma may be 0 but not negative, and for /CalRGB one negative element is
  // enough to fail. In the last case [1 2 1] would be refused if it were read as the white point.
  ExpectOutcomes({
      {"[/CalGray << /WhitePoint [0.9 1.0 1.1] >>]", "1.4", PDFStatusOK, nullptr},
      {"[/CalGray << /WhitePoint [0.9 1 1.1] /Gamma 0 >>]", "1.4", PDFStatusOK, nullptr},
      {"[/CalGray << /WhitePoint [0.9 0.99 1.1] >>]", "1.4", PDFStatusSyntax, "colorspace-whitepoint"},
      {"[/CalGray << /WhitePoint [0 1 1.1] >>]", "1.4", PDFStatusSyntax, "colorspace-whitepoint"},
      {"[/CalRGB << /Gamma [1 1 1] >>]", "1.4", PDFStatusSyntax, "colorspace-whitepoint"},
      {"[/CalGray << /WhitePoint [1 1] >>]", "1.4", PDFStatusSyntax, "colorspace-array-length"},
      {"[/CalGray << /WhitePoint [1 1 1] /BlackPoint [0 -0.1 0] >>]", "1.4", PDFStatusSyntax, "colorspace-blackpoint"},
      {"[/CalGray << /WhitePoint [1 1 1] /Gamma -1 >>]", "1.4", PDFStatusSyntax, "colorspace-gamma"},
      {"[/CalRGB << /WhitePoint [1 1 1] /Gamma [1 -2 1] >>]", "1.4", PDFStatusSyntax, "colorspace-gamma"},
      {"[/CalRGB << /WhitePoint [1 1 1] /Matrix [1 0 0 1] >>]", "1.4", PDFStatusSyntax, "colorspace-array-length"},
      {"[/Lab << /WhitePoint [1 1 1] /Range [0 1 0] >>]", "1.4", PDFStatusSyntax, "colorspace-array-length"},
      // Each key is taken at its first occurrence; the second is passed over.
      {"[/CalGray << /WhitePoint [1 1 1] /WhitePoint [1 2 1] >>]", "1.4", PDFStatusOK, nullptr},
  });
  // The Lab ranges are normalised; the first /WhitePoint counts.
  Loaded lab("[/Lab << /Range [300 -300 10 20] /WhitePoint [0.5 1 0.5] /WhitePoint [9 9 9] >>]");
  ASSERT_TRUE(lab.ok);
  const double* range = lab.Family<CPDFLabColorSpace>()->Range();
  // 300 and -300 are clamped to 127 and -128 and then exchanged, while 10 and 20 are in range and
  // in order. The pointer carries no length, so the four values are copied into a vector to
  // compare them.
  EXPECT_EQ(std::vector<double>(range, range + 4), (std::vector<double>{-128, 127, 10, 20}));
  // The second array, [9 9 9], would fail the white point check, so neither its values nor its
  // error may appear.
  EXPECT_EQ(lab.Family<CPDFLabColorSpace>()->WhitePoint()[0], 0.5);
}

// The order of the keys matters in a profile dictionary. /Range holds two numbers per component
// and needs /N before it. /Alternate is compared with the count known so far, so "/Alternate
// /DeviceRGB /N 3" fails although three components would match. With no keys that depend on it, a
// missing /N is reported like an unsupported one.
TEST(ColorSpaceParse, ICCBasedProfiles) {
  struct Case {
    std::string body;  // object 2 is the profile stream, or what stands in its place
    PDFStatus status;
    const char* reason;
  } cases[] = {
      {PdfBuilder::StreamBody("/N 2", "p"), PDFStatusSyntax, "colorspace-icc-n"},
      {PdfBuilder::StreamBody("/Alternate /DeviceRGB /N 3", "p"), PDFStatusSyntax, "colorspace-icc-alternate-count"},
      {PdfBuilder::StreamBody("/Range [0 1 0 1 0 1] /N 3", "p"), PDFStatusSyntax, "colorspace-icc-range-before-n"},
      {PdfBuilder::StreamBody("/N 3 /Range [0 1 0 1]", "p"), PDFStatusSyntax, "colorspace-array-length"},
      {PdfBuilder::StreamBody("/N 3 /Alternate /DeviceCMYK", "p"), PDFStatusSyntax, "colorspace-icc-alternate-count"},
      {PdfBuilder::StreamBody("/Alternate /DeviceRGB", "p"), PDFStatusSyntax, "colorspace-icc-alternate-count"},
      {PdfBuilder::StreamBody("", "p"), PDFStatusSyntax, "colorspace-icc-n"},
      {"<< /N 3 >>\nstream\np\nendstream", PDFStatusSyntax, "colorspace-icc-length"},
      {"<< /N 3 /Length 1 >>", PDFStatusSyntax, "stream-keyword-missing"},
      {"[/DeviceRGB]", PDFStatusSyntax, "colorspace-icc-not-stream"},
      {PdfBuilder::StreamBody("/N 3 /Alternate /CalRGB << /WhitePoint [1 1 1] >>", "p"), PDFStatusOK, nullptr},
      {PdfBuilder::StreamBody("/N 3 /Filter /FlateDecode", PdfBuilder::Deflate("a profile")), PDFStatusOK, nullptr},
  };
  for (const Case& c : cases) {
    // The case's body becomes object 2, so one outer array serves for good streams and for the
    // things wrongly put in their place.
    Loaded l("[/ICCBased 2 0 R]", "1.4", {c.body});
    EXPECT_TRUE(EndedWith(l.space, c.status, c.reason)) << c.body;
  }
  // Written in place, the profile is no stream.
  Loaded inPlace("[/ICCBased /DeviceRGB]");
  EXPECT_EQ(Reason(inPlace.space), "colorspace-icc-not-stream");
  // Defaults: alternate per N, ranges 0 to 1; a flate profile is decoded.
  Loaded n3("[/ICCBased 2 0 R]", "1.4",
            {PdfBuilder::StreamBody("/N 3 /Filter /FlateDecode", PdfBuilder::Deflate("a profile"))});
  ASSERT_TRUE(n3.ok);
  auto* icc = n3.Family<CPDFICCBasedColorSpace>();
  // With no /Alternate, three components select DeviceRGB.
  EXPECT_NE(dynamic_cast<CPDFDeviceRGBColorSpace*>(icc->Alternate()), nullptr);
  // Two numbers per component, so /N 3 gives six.
  EXPECT_EQ(icc->Range(), (std::vector<double>{0, 1, 0, 1, 0, 1}));
  // The stored bytes are the decoded ones, so profileLength in a record counts them and not the
  // compressed data.
  EXPECT_EQ(std::string(icc->Profile().begin(), icc->Profile().end()), "a profile");
}

// The table needs (highest index + 1) times the base components, so index 1 over DeviceRGB means
// six bytes. One hex digit too many leaves something other than ">" after the sixth byte and fails
// as table-end; one too few puts ">" where a digit is due and fails as table-digit. The highest
// index has to lie in 0 to 255. A stream may be longer than needed: gray with index 2 needs three
// bytes, so "abcd" is kept whole and "ab" is too short.
TEST(ColorSpaceParse, IndexedTables) {
  struct Case {
    std::string body;
    std::vector<std::string> others;
    PDFStatus status;
    const char* reason;
    std::vector<uint8_t> table;
  } cases[] = {
      {"[/Indexed /DeviceRGB 1 <FF0000 00FF00>]", {}, PDFStatusOK, nullptr, {255, 0, 0, 0, 255, 0}},
      {"[/Indexed /DeviceRGB 1 < FF00 0000 FF 00 >]", {}, PDFStatusOK, nullptr, {255, 0, 0, 0, 255, 0}},
      {"[/Indexed /DeviceRGB 1 <ff0000\n00ff00>]", {}, PDFStatusOK, nullptr, {255, 0, 0, 0, 255, 0}},
      {"[/Indexed /DeviceRGB 1 <FF000000FF00>]", {}, PDFStatusOK, nullptr, {255, 0, 0, 0, 255, 0}},
      {"[/Indexed /DeviceGray 0 <7f> ]", {}, PDFStatusOK, nullptr, {127}},
      {"[/Indexed /DeviceRGB 1 <FF0000 00FF000>]", {}, PDFStatusSyntax, "colorspace-table-end", {}},
      {"[/Indexed /DeviceRGB 1 <FF0000 00FF0>]", {}, PDFStatusSyntax, "colorspace-table-digit", {}},
      {"[/Indexed /DeviceRGB 1 <FF0000 00FG00>]", {}, PDFStatusSyntax, "colorspace-table-digit", {}},
      {"[/Indexed /DeviceRGB 1 <FF0000 00FF00 > ]", {}, PDFStatusOK, nullptr, {255, 0, 0, 0, 255, 0}},
      {"[/Indexed /DeviceRGB 256 <00>]", {}, PDFStatusSyntax, "colorspace-indexed-hival", {}},
      {"[/Indexed /DeviceRGB -1 <00>]", {}, PDFStatusSyntax, "colorspace-indexed-hival", {}},
      {"[/Indexed /DeviceRGB 0 (abc)]", {}, PDFStatusSyntax, "colorspace-table-form", {}},
      {"[/Indexed [/DeviceN [/A /B] /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>] 0 <0000>]",
       {},
       PDFStatusInternal,
       "colorspace-table-components",
       {}},
      // Stream lookups: at least the table's bytes, all of them kept.
      {"[/Indexed /DeviceGray 2 2 0 R]",
       {PdfBuilder::StreamBody("", "abcd")},
       PDFStatusOK,
       nullptr,
       {'a', 'b', 'c', 'd'}},
      {"[/Indexed /DeviceGray 2 2 0 R]",
       {PdfBuilder::StreamBody("", "ab")},
       PDFStatusSyntax,
       "colorspace-table-short",
       {}},
      {"[/Indexed /DeviceRGB 0 2 0 R]",
       {PdfBuilder::StreamBody("/Filter /FlateDecode", PdfBuilder::Deflate("xyz"))},
       PDFStatusOK,
       nullptr,
       {'x', 'y', 'z'}},
      // A string by reference is no stream.
      {"[/Indexed /DeviceGray 1 2 0 R]", {"<00FF>"}, PDFStatusSyntax, "colorspace-table-form", {}},
      // The hival may be given by reference.
      {"[/Indexed /DeviceGray 2 0 R <0011>]", {"1"}, PDFStatusOK, nullptr, {0x00, 0x11}},
  };
  for (const Case& c : cases) {
    Loaded l(c.body, "1.4", c.others);
    EXPECT_TRUE(EndedWith(l.space, c.status, c.reason)) << c.body;
    // A failed load need not have an indexed family, so the table is looked at only after success.
    if (c.status != PDFStatusOK) continue;
    auto* indexed = l.Family<CPDFIndexedColorSpace>();
    EXPECT_EQ(indexed->Table()->Bytes(), c.table) << c.body;
  }
  Loaded one("[/Indexed /DeviceRGB 0 <010203>]");
  ASSERT_TRUE(one.ok);
  // The number of entries is one more than the highest index, so index 0 still gives one.
  EXPECT_EQ(one.Family<CPDFIndexedColorSpace>()->Table()->EntryCount(), 1);
}

// An escape is "#" and two hex digits, decoded in one pass: in "/A#2341" the "#23" becomes "#",
// and the "41" after it stays text instead of forming a new escape. A "#" with fewer than two
// characters behind it is kept as it is, but "#G0" has two and they are not hex, so it fails.
// "#00" is refused with a status of its own; in the C string a record carries, that byte would end
// the name early.
TEST(ColorSpaceParse, ColorantNames) {
  struct Case {
    std::string token;
    PDFStatus status;
    std::string name;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"/Spot#20Blue", PDFStatusOK, "Spot Blue"},
      {"/A#2341", PDFStatusOK, "A#41"},
      {"/Spot#00", PDFStatusInternal, "", "colorspace-colorant-nul"},
      {"/Spot#2", PDFStatusOK, "Spot#2"},
      {"/Spot#", PDFStatusOK, "Spot#"},
      {"/Spot#G0", PDFStatusSyntax, "", "colorspace-colorant-escape"},
      {"/#41#42", PDFStatusOK, "AB"},
      {"/", PDFStatusSyntax, "", "colorspace-colorant-name"},
      {"Spot", PDFStatusSyntax, "", "colorspace-colorant-name"},
  };
  for (const Case& c : cases) {
    // A new owner for each case, so a failure recorded for one name cannot be taken for the next
    // one's.
    CPDFObject owner;
    std::string name;
    EXPECT_EQ(PDFDecodeColorantName(c.token, name, owner), c.status == PDFStatusOK) << c.token;
    EXPECT_TRUE(EndedWith(owner, c.status, c.reason)) << c.token;
    if (c.status == PDFStatusOK) {
      EXPECT_EQ(name, c.name) << c.token;
    }
  }
  // Through a separation and a DeviceN space.
  const std::string tint = " << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]";
  Loaded sep("[/Separation /Spot#20Blue /DeviceGray" + tint);
  ASSERT_TRUE(sep.ok) << Reason(sep.space);
  EXPECT_EQ(sep.Family<CPDFSeparationColorSpace>()->Colorant(), "Spot Blue");
  Loaded nul("[/Separation /A#00 /DeviceGray" + tint);
  // The decoder's failure has to arrive unchanged in the outer colour space, status and reason
  // alike.
  EXPECT_TRUE(EndedWith(nul.space, PDFStatusInternal, "colorspace-colorant-nul"));
  Loaded devn("[/DeviceN [/A#2341 /B] /DeviceGray" + tint);
  ASSERT_TRUE(devn.ok) << Reason(devn.space);
  // Each name is decoded separately and the order of the array is kept, since colour values are
  // matched to colorants by position.
  EXPECT_EQ(devn.Family<CPDFDeviceNColorSpace>()->Colorants(), (std::vector<std::string>{"A#41", "B"}));
  Loaded empty("[/DeviceN [] /DeviceCMYK 7 0 R]");
  // Object 7 is not in this file, so the reason also shows that the empty list is refused before
  // the function is looked up.
  EXPECT_TRUE(EndedWith(empty.space, PDFStatusSyntax, "colorspace-devicen-empty"));
}

// A separation's function must take one input and give as many outputs as the alternate has
// components. So three outputs fail against DeviceCMYK, and a /Domain with two pairs fails as two
// inputs. FullTint holds four values, and those the alternate does not use stay 0. In the stitched
// case the reversed /Encode pair would lead to 0.9, so 0.7 shows that it is not applied. DeviceN
// loads with two colorants over a one-input function, because it makes neither check.
TEST(ColorSpaceParse, TintTransforms) {
  const std::string type2 = "<< /FunctionType 2 /Domain [0 2] /C0 [0 0 0] /C1 [1 0.5 0.25] /N 1 >>";
  struct Case {
    std::string body;
    std::vector<std::string> others;
    PDFStatus status;
    const char* reason;
    std::vector<double> fullTint;
  } cases[] = {
      // The full-tint colour is the function's at the top of its domain.
      {"[/Separation /S /DeviceRGB " + type2 + " ]", {}, PDFStatusOK, nullptr, {0.5, 0.25, 0.125, 0}},
      {"[/Separation /S /DeviceRGB 2 0 R]", {type2}, PDFStatusOK, nullptr, {0.5, 0.25, 0.125, 0}},
      {"[/Separation /S /DeviceGray 2 0 R]",
       {"<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 4 0 R] /Bounds [0.5] /Encode [0 1 1 0] >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0.2] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0.9] /C1 [0.7] /N 1 >>"},
       PDFStatusOK,
       nullptr,
       {0.7, 0, 0, 0}},  // the last subfunction's full tint; /Encode does not enter it
      {"[/Separation /S /DeviceCMYK " + type2 + " ]", {}, PDFStatusSyntax, "colorspace-tint-outputs", {}},
      {"[/Separation /S /DeviceRGB 2 0 R]",
       {"<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>"},
       PDFStatusSyntax,
       "colorspace-tint-inputs",
       {}},
      {"[/Separation /S /DeviceGray 2 0 R]",
       {PdfBuilder::StreamBody("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ }")},
       PDFStatusSyntax,
       "function-type-4",
       {}},
      // DeviceN keeps its function unevaluated and its counts untested.
      {"[/DeviceN [/A /B] /DeviceRGB " + type2 + " ]", {}, PDFStatusOK, nullptr, {}},
  };
  for (const Case& c : cases) {
    Loaded l(c.body, "1.4", c.others);
    EXPECT_TRUE(EndedWith(l.space, c.status, c.reason)) << c.body;
    // An empty list marks the DeviceN case, where the cast to a separation space below would give
    // null.
    if (c.status != PDFStatusOK || c.fullTint.empty()) continue;
    const double* full = l.Family<CPDFSeparationColorSpace>()->FullTint();
    EXPECT_EQ(std::vector<double>(full, full + 4), c.fullTint) << c.body;
  }
}

TEST(ColorSpaceParse, SelfReferenceEndsAtTheNestingLimit) {
  // The profile's alternate is an ICC-based space with the same profile.
  Loaded icc("[/ICCBased 2 0 R]", "1.4", {PdfBuilder::StreamBody("/N 3 /Alternate /ICCBased 2 0 R", "p")});
  // Object 2 names itself as its alternate's profile, and each step is valid taken alone, so the
  // limit on depth is what ends the loading.
  EXPECT_TRUE(EndedWith(icc.space, PDFStatusSyntax, "colorspace-depth"));
  // A chain through a pattern, an indexed base and a separation alternate.
  Loaded chain("[/Pattern 2 0 R]", "1.4",
               {"[/Indexed 3 0 R 0 <00>]", "[/Separation /S 4 0 R 1 0 R]", "[/ICCBased 5 0 R]",
                PdfBuilder::StreamBody("/N 1 /Alternate /ICCBased 5 0 R", "p")});
  // The path runs from object 1 through 2, 3 and 4 to the profile in 5, which then repeats itself.
  // Each family is allowed where it stands in 1.4, so no nesting rule can fire before the depth
  // check. The separation's function, a reference back to object 1, is not reached because the
  // alternate is read first.
  EXPECT_TRUE(EndedWith(chain.space, PDFStatusSyntax, "colorspace-depth"));
}

TEST(ColorSpaceList, TwoPagesShareOneObjectLoadedOnce) {
  // Each page has its own /Resources; both name object 7.
  PdfBuilder b;
  b.AddSimplePages({"0 0 m", "0 0 m"}, "", "<< /ColorSpace << /A 7 0 R /B 8 0 R >> >>");
  // The two pages use up objects 1 to 6, so these three become 7, 8 and 9, the numbers used in the
  // resources and in the spaces.
  b.Add("[/ICCBased 9 0 R]");
  b.Add("[/Indexed 7 0 R 0 <000000>]");
  b.Add(PdfBuilder::StreamBody("/N 3", "profile"));
  DocumentOver d(b.Build());
  // Pages and their resources exist only after this call, so it has to come before Page is used.
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  CPDFDocumentStore& store = d.document->Store();
  for (size_t page = 0; page < 2; ++page) {
    CPDFPageResources& r = *d.Page(page)->resources;
    ASSERT_EQ(r.ColorSpaceCount(), 2u);
    // Registering the second page's spaces must find the entries made for the first: the indexes
    // are again 0 and 1, and the count checked after the loop is still 2. Objects 7 and 8 are
    // therefore recognised by reference, not by the page that names them.
    for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(store.RegisterColorSpace(*r.ColorSpace(i))) << Reason(store);
    EXPECT_EQ(r.ColorSpace(0)->Index(), 0);
    EXPECT_EQ(r.ColorSpace(1)->Index(), 1);
  }
  // The indexed space read its base through the same reference, but nested
  // spaces belong to their owner: the list holds the two named objects only.
  ASSERT_EQ(store.ColorSpaces().Count(), 2u);
  EXPECT_EQ(store.ColorSpaces().At(0)->Name(), "/A");
  EXPECT_EQ(store.ColorSpaces().At(0)->Reference(), CPDFReference(7, 0));
  EXPECT_TRUE(store.ColorSpaces().At(1)->IsIndexed());
}

}  // namespace
