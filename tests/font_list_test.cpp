#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFFontList.h"
#include "support/Outcome.h"

namespace {

CPDFFontResource Entry(const std::string& name, uint32_t object) {
  CPDFFontResource entry;
  entry.SetName(name);
  entry.SetReference(CPDFReference(object, 0));
  return entry;
}

// Registers an entry naming `object` under `name` and returns the index it
// was given, or -1 on failure.
int32_t Register(CPDFFontList& list, CPDFParser& parser, const std::string& name, uint32_t object) {
  CPDFFontResource entry = Entry(name, object);
  entry.SetIndex(-1);
  return list.Register(entry, parser) ? entry.Index() : -1;
}

TEST(FontList, SharesByReferenceThenByName) {
  // Objects 1 and 2 are two different fonts.
  OpenedPdf pdf({PdfBuilder::StandardFont("Helvetica"), PdfBuilder::StandardFont("Courier"), "<< /Subtype /Bogus >>"});
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  EXPECT_EQ(Register(list, pdf.parser, "/F1", 1), 0);
  // The same reference under another name is the same font.
  EXPECT_EQ(Register(list, pdf.parser, "/F9", 1), 0);
  // Another font under a name already listed: the first one registered wins.
  EXPECT_EQ(Register(list, pdf.parser, "/F1", 2), 0);
  EXPECT_EQ(Register(list, pdf.parser, "/F2", 2), 1);
  EXPECT_EQ(list.Count(), 2u);

  PDFFontInfo info{};
  ASSERT_TRUE(list.DescribeFont(1, &info));
  EXPECT_STREQ(info.name, "Courier");
  EXPECT_EQ(info.kind, PDFFontKindType1);
  EXPECT_EQ(info.index, 1);

  // A font that fails to load stays listed and gives the list its status.
  EXPECT_EQ(Register(list, pdf.parser, "/F3", 3), -1);
  EXPECT_TRUE(EndedWith(list, PDFStatusSyntax, "font-subtype-unknown"));
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_FALSE(list.DescribeFont(2, &info));
  EXPECT_TRUE(EndedWith(list, PDFStatusInternal, "font-not-loaded")) << "a font without subtype cannot describe itself";
  EXPECT_FALSE(list.DescribeFont(3, &info));
  EXPECT_TRUE(EndedWith(list, PDFStatusSyntax, "font-index")) << "no font at that index";
}

TEST(FontList, FirstMatchInListOrderWins) {
  // /F1 is listed from object 1, /F2 from object 2; an entry /F1 -> 2 0 R
  // matches both ways and takes the earlier font.
  OpenedPdf pdf({PdfBuilder::StandardFont("Helvetica"), PdfBuilder::StandardFont("Courier")});
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  EXPECT_EQ(Register(list, pdf.parser, "/F1", 1), 0);
  EXPECT_EQ(Register(list, pdf.parser, "/F2", 2), 1);
  EXPECT_EQ(Register(list, pdf.parser, "/F1", 2), 0);
  EXPECT_EQ(Register(list, pdf.parser, "/F3", 2), 1);
}

TEST(FontList, FontsWrittenInPlaceAreListedByName) {
  OpenedPdf pdf({PdfBuilder::StandardFont("Helvetica")});
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  int32_t index = -1;
  CPDFFont probe("/F1");
  EXPECT_FALSE(list.FindByName(&probe, index)) << "empty list";

  CPDFFontResource first;
  first.SetName("/F1");
  auto inlineFont = std::make_shared<CPDFFont>("/F1");
  const CPDFFont* kept = inlineFont.get();
  first.SetObject(inlineFont);
  inlineFont.reset();
  ASSERT_TRUE(list.Register(first, pdf.parser));
  EXPECT_FALSE(first.HasObject());
  EXPECT_EQ(first.Index(), 0);
  EXPECT_EQ(list.At(0), kept);

  // A second font under the same name is dropped for the listed one.
  CPDFFontResource second;
  second.SetName("/F1");
  auto copy = std::make_shared<CPDFFont>("/F1");
  std::weak_ptr<CPDFFont> watch = copy;
  second.SetObject(std::move(copy));
  second.SetIndex(7);
  ASSERT_TRUE(list.Register(second, pdf.parser));
  EXPECT_FALSE(second.HasObject());
  EXPECT_TRUE(watch.expired()) << "the second copy is destroyed";
  EXPECT_EQ(second.Index(), 0);
  // A reference entry under that name finds the font written in place.
  EXPECT_EQ(Register(list, pdf.parser, "/F1", 1), 0);
  EXPECT_EQ(list.Count(), 1u);

  CPDFFont unnamed(CPDFReference(4, 0));
  EXPECT_FALSE(list.FindByName(&unnamed, index));
  EXPECT_FALSE(list.FindByName(nullptr, index));
  EXPECT_FALSE(list.Append(nullptr, index));
  EXPECT_TRUE(EndedWith(list, PDFStatusInternal, "font-missing"));
}

TEST(FontList, ThousandsOfFontsAreEachListedOnce) {
  constexpr int kFonts = 20000;
  std::vector<std::string> bodies(kFonts, PdfBuilder::StandardFont("Courier"));
  OpenedPdf pdf(bodies);
  ASSERT_TRUE(pdf.Opened());
  CPDFFontList list;
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < kFonts; ++i) {
      ASSERT_EQ(Register(list, pdf.parser, "/F" + std::to_string(i), static_cast<uint32_t>(i + 1)), i);
    }
  }
  EXPECT_EQ(list.Count(), static_cast<size_t>(kFonts));
}

}  // namespace
