/*
 * Checks how the device colour spaces describe their initial colour, when two colours count as the
 * same, and that the graphics state stack has a fixed depth. The colour tests work on raw PDFColor
 * memory: one helper fills it with a marker to expose bytes that were not written, the other
 * clears it so that a pair differs only in what a test changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/CPDFGraphicsState.h"
#include "resources/CPDFDeviceColorSpace.h"
#include "support/Outcome.h"

namespace {

// The marker bytes remain wherever DescribeColor writes nothing, which the caller relies on.
PDFColor Described(CPDFColorSpaceFamily& family) {
  PDFColor color;
  std::memset(&color, 0xAB, sizeof color);
  EXPECT_TRUE(family.DescribeColor(&color));
  return color;
}

TEST(DeviceColorSpaces, DescribeThemselves) {
  CPDFDeviceGrayColorSpace gray;
  CPDFDeviceRGBColorSpace rgb;
  CPDFDeviceCMYKColorSpace cmyk;
  struct Case {
    CPDFColorSpaceFamily* family;
    int32_t code;
    int32_t count;
    // Each initial colour is black; in CMYK that takes a 1 in the last component.
    double components[4];
  } cases[] = {
      {&gray, PDFColorFamilyDeviceGray, 1, {0}},
      {&rgb, PDFColorFamilyDeviceRGB, 3, {0, 0, 0}},
      {&cmyk, PDFColorFamilyDeviceCMYK, 4, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    PDFColor color = Described(*c.family);
    EXPECT_EQ(color.family, c.code);
    EXPECT_EQ(c.family->GetComponentCount(), c.count);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(color.components[i], c.components[i]);
    // Bytes beyond the family's fields keep what they held.
    unsigned char after;
    // The components start at byte 8 and take 8 bytes each, so the first untouched byte is at 16
    // for gray, 32 for RGB and 40 for CMYK.
    std::memcpy(&after, reinterpret_cast<const unsigned char*>(&color) + 8 + 8 * c.count, 1);
    EXPECT_EQ(after, 0xAB);
    // Starting from -1 shows up an output that the call leaves unset, as 0 is an expected answer
    // for rule.
    int32_t kind = -1, rule = -1, family = -1;
    EXPECT_TRUE(c.family->GetPaintKind(&kind, &rule));
    EXPECT_EQ(kind, PDFPaintKindSolid);
    EXPECT_EQ(rule, 0);
    EXPECT_TRUE(c.family->GetFamily(&family));
    EXPECT_EQ(family, c.code);
    EXPECT_TRUE(c.family->IsDevice());
    EXPECT_FALSE(c.family->IsPattern() || c.family->IsIndexed() || c.family->IsCIEBased() || c.family->IsSpecial());
  }
}

PDFColor Zeroed(int32_t family) {
  PDFColor color;
  std::memset(&color, 0, sizeof color);
  // Must follow the memset, which would wipe it.
  color.family = family;
  return color;
}

TEST(GraphicsState, ColourRule) {
  PDFColor gray = Zeroed(PDFColorFamilyDeviceGray);
  PDFColor negativeZero = gray;
  // Equal to 0.0 as a number but not in its bytes, so a bytewise comparison would fail here.
  negativeZero.deviceGray.gray = -0.0;
  // Bytes past the gray value do not take part.
  negativeZero.components[1] = 5.0;
  EXPECT_TRUE(CPDFGraphicsState::SameColor(gray, negativeZero));
  EXPECT_FALSE(CPDFGraphicsState::SameColor(gray, Zeroed(PDFColorFamilyDeviceRGB)));

  PDFColor cmyk = Zeroed(PDFColorFamilyDeviceCMYK), cmyk2 = cmyk;
  cmyk2.deviceCMYK.black = 1.0;
  EXPECT_FALSE(CPDFGraphicsState::SameColor(cmyk, cmyk2));

  PDFColor cal = Zeroed(PDFColorFamilyCalRGB), cal2 = cal;
  // The last matrix element, so a comparison that stops early would miss it.
  cal2.calRGB.matrix[8] = 1.0;
  EXPECT_FALSE(CPDFGraphicsState::SameColor(cal, cal2));
  EXPECT_TRUE(CPDFGraphicsState::SameColor(cal, cal));

  PDFColor lab = Zeroed(PDFColorFamilyLab), lab2 = lab;
  lab2.lab.range[3] = 100.0;
  EXPECT_FALSE(CPDFGraphicsState::SameColor(lab, lab2));

  PDFColor calGray = Zeroed(PDFColorFamilyCalGray), calGray2 = calGray;
  calGray2.calGray.gamma = 2.2;
  EXPECT_FALSE(CPDFGraphicsState::SameColor(calGray, calGray2));

  // Separations compare their colorant names as text.
  std::string cyan1 = "Cyan", cyan2 = "Cyan";
  PDFColor sep = Zeroed(PDFColorFamilySeparation), sep2 = sep;
  // Two separate strings give different pointers to equal text. Both must outlive the comparisons,
  // since the colour holds only the pointer.
  sep.separation.colorant = cyan1.c_str();
  sep2.separation.colorant = cyan2.c_str();
  EXPECT_TRUE(CPDFGraphicsState::SameColor(sep, sep2));
  sep2.separation.tint = 0.5;
  EXPECT_FALSE(CPDFGraphicsState::SameColor(sep, sep2));

  for (int32_t family : {6, 8, 9, 10}) {
    PDFColor same = Zeroed(family);
    // Even a colour compared with itself is not the same for these family codes.
    EXPECT_FALSE(CPDFGraphicsState::SameColor(same, same)) << family;
  }
}

TEST(GraphicsState, StackIsBounded) {
  CPDFGraphicsStateStack stack;
  CPDFGraphicsState state;
  // The two dash lengths mark the state so that it can be recognised on the stack.
  state.SetDashLengths({3, 2});
  for (size_t i = 0; i < CPDFGraphicsStateStack::kMaxDepth; ++i) ASSERT_TRUE(stack.Push(state));
  EXPECT_FALSE(stack.Push(state));
  EXPECT_TRUE(EndedWith(stack, PDFStatusSyntax, "save-depth-limit"));
  // The refused push leaves the earlier entries readable.
  EXPECT_EQ(stack.Top()->DashCount(), 2);
}

}  // namespace
