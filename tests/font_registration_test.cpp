/*
 * Builds small documents of one or two pages, registers the pages' fonts in the document store and
 * checks which list index each resource entry receives. PagesWithResources writes the file, opens
 * it and builds the pages; RegisterAll then fills the store's font list and sets the index in each
 * entry, so indices mean something only after it has run. An entry takes the index of a listed
 * font with the same reference or the same name. Two tests go another way: one runs a whole import
 * against a recording host, the other uses a store that has no parser.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "host/RecordingTarget.h"
#include "resources/CPDFDocumentStore.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// A document whose pages have the given /Resources values, in order; the
// extra objects follow the pages and are numbered from 10 on.
struct PagesWithResources {
  // Pages are numbered from 3 and extra objects from 10, so at most seven pages fit before the two
  // ranges meet.
  PagesWithResources(const std::vector<std::string>& resources, const std::vector<std::string>& extra) {
    PdfBuilder b;
    std::string kids;
    for (size_t i = 0; i < resources.size(); ++i) {
      const int number = static_cast<int>(3 + i);
      b.Set(number, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources[i] + " >>");
      kids += std::to_string(number) + " 0 R ";
    }
    b.Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Set(2, "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(resources.size()) + " >>");
    for (size_t i = 0; i < extra.size(); ++i) b.Set(static_cast<int>(10 + i), extra[i]);
    file = b.Build();
    d = std::make_unique<DocumentOver>(file);
    // A constructor cannot use ASSERT, so the result is kept and each test that goes on to use the
    // pages checks ok first.
    ok = d->BuildPages();
  }
  // Registers every page's fonts as the delivery does.
  bool RegisterAll() {
    CPDFDocumentStore& store = d->document->Store();
    for (size_t slot = 0; d->Page(slot) != nullptr; ++slot) {
      // The first page that fails ends the walk, and the store keeps the reason.
      if (!store.RegisterFonts(*d->Page(slot)->resources)) return false;
    }
    return true;
  }
  CPDFFontList& Fonts() { return d->document->Store().Fonts(); }
  // Counts fonts in the order they are written on the page, so Entry(1, 0) is /F7 in the first
  // test. It returns the entry itself, which is how an index set by registration becomes visible.
  CPDFFontResource& Entry(size_t page, size_t i) { return *d->Page(page)->resources->Font(i); }

  std::unique_ptr<DocumentOver> d;
  bool ok = false;
  std::string file;
};

// A font that cannot be described gives an empty string, so a comparison with a real name fails.
std::string BaseFontAt(CPDFFontList& list, int32_t index) {
  PDFFontInfo info{};
  return list.DescribeFont(index, &info) ? info.name : "";
}

// Page 1 lists object 10 as 0 and object 11 as 1. Page 2 names them in reverse order, and /F7
// still finds object 11 by its reference, so its entries get 1 and 0.
TEST(FontRegistration, PagesSharingAFontReferenceShareOneEntry) {
  PagesWithResources p({"<< /Font << /F1 10 0 R /F2 11 0 R >> >>", "<< /Font << /F7 11 0 R /F1 10 0 R >> >>"},
                       {PdfBuilder::StandardFont("Helvetica"), PdfBuilder::StandardFont("Courier")});
  ASSERT_TRUE(p.ok) << p.d->Status();
  ASSERT_TRUE(p.RegisterAll()) << p.d->document->Store().Status();
  EXPECT_EQ(p.Fonts().Count(), 2u);
  EXPECT_EQ(p.Entry(0, 0).Index(), 0);
  EXPECT_EQ(p.Entry(0, 1).Index(), 1);
  EXPECT_EQ(p.Entry(1, 0).Index(), 1);
  EXPECT_EQ(p.Entry(1, 1).Index(), 0);
  std::vector<PDFFontInfo> table;
  ASSERT_TRUE(p.Fonts().DescribeFonts(table));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_STREQ(table[0].name, "Helvetica");
  EXPECT_STREQ(table[1].name, "Courier");
  EXPECT_EQ(table[1].index, 1);
}

// The references differ, so the match is by name alone: the second page's /F1 gets index 0 and
// Courier is not listed.
TEST(FontRegistration, SameResourceNameOnTwoPagesKeepsTheFirstFont) {
  PagesWithResources p({"<< /Font << /F1 10 0 R >> >>", "<< /Font << /F1 11 0 R >> >>"},
                       {PdfBuilder::StandardFont("Helvetica"), PdfBuilder::StandardFont("Courier")});
  ASSERT_TRUE(p.ok) << p.d->Status();
  ASSERT_TRUE(p.RegisterAll());
  ASSERT_EQ(p.Fonts().Count(), 1u);
  EXPECT_EQ(p.Entry(1, 0).Index(), 0);
  EXPECT_EQ(BaseFontAt(p.Fonts(), 0), "Helvetica");
}

TEST(FontRegistration, FontWrittenInPlaceOnTwoPagesIsListedOnce) {
  // Pages naming the same resource object share its dictionary and the font
  // written in place; pages with the same text written in place each hold
  // their own font, and the second is dropped in favour of the first.
  const std::string inPlace = "<< /Font << /F1 /Inline /Subtype /Type1 /BaseFont /Times-Bold >> >>";
  PagesWithResources shared({"10 0 R", "10 0 R"}, {inPlace});
  ASSERT_TRUE(shared.ok) << shared.d->Status();
  EXPECT_EQ(shared.d->Page(0)->resources, shared.d->Page(1)->resources);
  ASSERT_TRUE(shared.RegisterAll());
  EXPECT_EQ(shared.Fonts().Count(), 1u);
  // Registration moves the font out of the entry into the list. Both pages hold this same entry,
  // so the second pass meets it already emptied and must still leave index 0.
  EXPECT_FALSE(shared.Entry(1, 0).HasObject());
  EXPECT_EQ(shared.Entry(1, 0).Index(), 0);
  EXPECT_EQ(BaseFontAt(shared.Fonts(), 0), "Times-Bold");

  PagesWithResources copies({inPlace, inPlace}, {});
  ASSERT_TRUE(copies.ok) << copies.d->Status();
  // A weak pointer, because a shared one would itself keep the font alive and the expiry check
  // below could not succeed.
  std::weak_ptr<CPDFFont> second = copies.Entry(1, 0).SharedObject();
  ASSERT_NE(copies.Entry(0, 0).Object(), copies.Entry(1, 0).Object());
  ASSERT_TRUE(copies.RegisterAll());
  EXPECT_EQ(copies.Fonts().Count(), 1u);
  EXPECT_EQ(copies.Entry(1, 0).Index(), 0);
  EXPECT_TRUE(second.expired()) << "the second page's font is destroyed";
}

// /F1 registers, then /F2 fails for want of a /BaseFont. That reason is given although /FirstChar
// also stands without its companion keys.
TEST(FontRegistration, FailingFontStopsWithItsStatus) {
  PagesWithResources p({"<< /Font << /F1 10 0 R /F2 11 0 R >> >>"},
                       {PdfBuilder::StandardFont("Helvetica"), "<< /Type /Font /Subtype /TrueType /FirstChar 1 >>"});
  ASSERT_TRUE(p.ok) << p.d->Status();
  EXPECT_FALSE(p.RegisterAll());
  EXPECT_TRUE(EndedWith(p.d->document->Store(), PDFStatusSyntax, "font-no-basefont"));
}

TEST(FontRegistration, HostIsGivenOneRecordPerFontBeforeThePages) {
  PagesWithResources p({"<< /Font << /F1 10 0 R /F2 11 0 R >> >>", "<< /Font << /F1 12 0 R /F3 11 0 R >> >>"},
                       {PdfBuilder::StandardFont("ABCDEF+Helvetica"), PdfBuilder::StandardFont("Courier"),
                        PdfBuilder::StandardFont("Symbol")});
  const std::string path = WriteTempFile(p.file, "fonts.pdf");
  RecordingTarget target;
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = &target;
  ImportPDFFileToVektra(&params);
  const std::vector<std::string>& lines = target.Lines();
  ASSERT_GE(lines.size(), 2u) << params.status;
  // Page 2's /F1 is the first page's /F1: Symbol never reaches the host.
  EXPECT_EQ(lines[1],
            "DeclareFonts count=2 fonts=[{name=\"Helvetica\" kind=0 index=0} {name=\"Courier\" kind=0 index=1}]"
            " cancel=0");
}

TEST(FontRegistration, NeedsTheParser) {
  CPDFDocumentStore store;
  CPDFFontResource entry;
  entry.SetName("/F1");
  entry.SetReference(CPDFReference(5, 0));
  EXPECT_FALSE(store.RegisterFont(entry));
  EXPECT_TRUE(EndedWith(store, PDFStatusInternal, "store-no-parser"));
}

}  // namespace
