#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFFontList.h"

namespace {

std::string Standard(const std::string& name) { return "<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " >>"; }

TEST(FontList, SharesByReferenceThenByName) {
  // Objects 1 and 2 are two different fonts.
  OpenedPdf pdf({Standard("Helvetica"), Standard("Courier"), "<< /Subtype /Bogus >>"});
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  int32_t index = -1;
  ASSERT_TRUE(list.FindOrLoad("/F1", CPDFReference(1, 0), pdf.parser, index));
  EXPECT_EQ(index, 0);
  // The same reference under another name is the same font.
  ASSERT_TRUE(list.FindOrLoad("/F9", CPDFReference(1, 0), pdf.parser, index));
  EXPECT_EQ(index, 0);
  // Another font under a name already listed: the first one registered wins.
  ASSERT_TRUE(list.FindOrLoad("/F1", CPDFReference(2, 0), pdf.parser, index));
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(list.FindOrLoad("/F2", CPDFReference(2, 0), pdf.parser, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.Item(1)->Subtype()->BaseFont(), "Courier");
  EXPECT_EQ(list.Item(2), nullptr);
  EXPECT_EQ(list.Item(-1), nullptr);

  PDFFontInfo info{};
  ASSERT_TRUE(list.DescribeFont(1, &info));
  EXPECT_STREQ(info.name, "Courier");
  EXPECT_EQ(info.kind, PDFFontKindType1);
  EXPECT_EQ(info.index, 1);

  // A font that fails to load stays listed and gives the list its status.
  EXPECT_FALSE(list.FindOrLoad("/F3", CPDFReference(3, 0), pdf.parser, index));
  EXPECT_EQ(list.Status(), PDFStatusSyntax);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_FALSE(list.DescribeFont(2, &info));
  EXPECT_EQ(list.Status(), PDFStatusInternal) << "a font without subtype cannot describe itself";
  EXPECT_FALSE(list.DescribeFont(3, &info));
  EXPECT_EQ(list.Status(), PDFStatusSyntax) << "no font at that index";
}

TEST(FontList, FirstMatchInListOrderWins) {
  // /F1 is listed from object 1, /F2 from object 2; an entry /F1 -> 2 0 R
  // matches both ways and takes the earlier font.
  OpenedPdf pdf({Standard("Helvetica"), Standard("Courier")});
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  int32_t index = -1;
  ASSERT_TRUE(list.FindOrLoad("/F1", CPDFReference(1, 0), pdf.parser, index));
  ASSERT_TRUE(list.FindOrLoad("/F2", CPDFReference(2, 0), pdf.parser, index));
  ASSERT_TRUE(list.FindOrLoad("/F1", CPDFReference(2, 0), pdf.parser, index));
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(list.FindOrLoad("/F3", CPDFReference(2, 0), pdf.parser, index));
  EXPECT_EQ(index, 1);
}

TEST(FontList, AppendAndFindByName) {
  CPDFFontList list;
  int32_t index = -1;
  auto first = std::make_unique<CPDFFont>("/F1");
  const CPDFFont* probe = first.get();
  EXPECT_FALSE(list.FindByName(probe, index)) << "empty list";
  ASSERT_TRUE(list.Append(std::move(first), index));
  EXPECT_EQ(index, 0);
  CPDFFont same("/F1");
  CPDFFont other("/F2");
  CPDFFont unnamed(CPDFReference(4, 0));
  index = -1;
  EXPECT_TRUE(list.FindByName(&same, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(list.FindByName(&other, index));
  EXPECT_FALSE(list.FindByName(&unnamed, index));
  EXPECT_FALSE(list.FindByName(nullptr, index));
  EXPECT_FALSE(list.Append(nullptr, index));
  EXPECT_EQ(list.Status(), PDFStatusInternal);
}

TEST(FontList, ThousandsOfFontsInLinearTime) {
  constexpr int kFonts = 20000;
  std::vector<std::string> bodies;
  bodies.reserve(kFonts);
  for (int i = 0; i < kFonts; ++i) bodies.push_back(Standard("Courier"));
  OpenedPdf pdf(bodies);
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < kFonts; ++i) {
      int32_t index = -1;
      ASSERT_TRUE(list.FindOrLoad(("/F" + std::to_string(i)).c_str(), CPDFReference(i + 1, 0), pdf.parser, index));
      ASSERT_EQ(index, i);
    }
  }
  EXPECT_EQ(list.Count(), static_cast<size_t>(kFonts));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
