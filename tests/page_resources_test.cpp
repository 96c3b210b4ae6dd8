/*
 * Checks how a page's /Resources dictionary is read: which entry forms are accepted, where each
 * category ends and which reason a malformed one leaves behind. The page tests build a one-page
 * file through ResourcesOver, which walks its pages, and then look at the parsed categories or at
 * the document's final status. Keys placed after a category serve as markers: if a ">>" or "]" is
 * taken wrongly, the marker goes missing. Further tests load a colour space straight from an
 * object, look resources up by name, and register colour spaces in the document's store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PdfBuilder.h"
#include "resources/CPDFColorSpace.h"
#include "resources/CPDFDocumentStore.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// A one-page file whose page has the given /Resources; objects 5 to 12 are
// the given bodies (or small dictionaries).
struct ResourcesOver {
  explicit ResourcesOver(const std::string& resources, std::vector<std::string> objects = {}) {
    PdfBuilder b;
    b.AddSimplePages({"0 0 m"}, "", resources);
    // Pads the list to eight with Helvetica fonts and would cut a longer one. With one body given,
    // object 5 is that body and 6 to 12 are fonts, so a test may name any of them without
    // supplying it.
    objects.resize(8, PdfBuilder::StandardFont("Helvetica"));
    for (const std::string& body : objects) b.Add(body);
    d = std::make_unique<DocumentOver>(b.Build());
    // The result is kept rather than asserted, since some tests expect the walk to fail and then
    // examine the document's status.
    ok = d->BuildPages();
  }
  // Dereferences page 0 and its resources without a check, so a test must first establish that the
  // walk succeeded.
  CPDFPageResources& R() { return *d->Page(0)->resources; }
  std::unique_ptr<DocumentOver> d;
  bool ok = false;
};

TEST(PageResources, ReferenceFormAndProcSet) {
  ResourcesOver r("<< /Font << /F1 5 0 R /F2 7 0 R >> /ProcSet [/PDF /Text] >>");
  ASSERT_TRUE(r.ok) << r.d->Status();
  // The count is asserted, not merely expected, because the next lines dereference the entries.
  ASSERT_EQ(r.R().FontCount(), 2u);
  EXPECT_EQ(r.R().Font(0)->Name(), "/F1");
  // The second entry names object 7 rather than 6, so a number derived from the entry's position
  // would not match.
  EXPECT_EQ(r.R().Font(1)->Reference(), CPDFReference(7, 0));
  // An index equal to the count gives null instead of reaching past the entries.
  EXPECT_EQ(r.R().Font(2), nullptr);
  EXPECT_TRUE(r.R().procSetPDF);
  EXPECT_TRUE(r.R().procSetText);
  EXPECT_FALSE(r.R().procSetImageB);
}

TEST(PageResources, CategoryByReferenceIsFollowedAndReadingContinues) {
  // Object 12 is the eighth extra object.
  ResourcesOver r("<< /Font 12 0 R /ProcSet 11 0 R >>",
                  {"", "", "", "", "", "", "[/ImageC /ImageI]", "<< /F1 5 0 R >>"});
  ASSERT_TRUE(r.ok) << r.d->Status();
  ASSERT_EQ(r.R().FontCount(), 1u);
  EXPECT_EQ(r.R().Font(0)->Reference(), CPDFReference(5, 0));
  // The flags come from object 11, the seventh body. /ProcSet stands after /Font, so they also
  // show that reading returned to the page's dictionary after following object 12.
  EXPECT_TRUE(r.R().procSetImageC);
  EXPECT_TRUE(r.R().procSetImageI);
}

TEST(PageResources, EmptyCategoryAndDirectColorSpace) {
  // An empty category is not a failure: it counts zero entries, and /ProcSet after it is still
  // reached.
  ResourcesOver empty("<< /XObject << >> /ProcSet [/PDF] >>");
  ASSERT_TRUE(empty.ok) << empty.d->Status();
  EXPECT_EQ(empty.R().XObjectCount(), 0u);
  EXPECT_TRUE(empty.R().procSetPDF);

  ResourcesOver single("<< /ColorSpace << /CS0 /DeviceRGB >> /ProcSet [/PDF] >>");
  ASSERT_TRUE(single.ok) << single.d->Status();
  ASSERT_EQ(single.R().ColorSpaceCount(), 1u);
  // An entry written in place carries its own object. This must hold before Object() is
  // dereferenced below.
  ASSERT_TRUE(single.R().ColorSpace(0)->HasObject());
  EXPECT_EQ(single.R().ColorSpace(0)->Object()->FamilyName(), "/DeviceRGB");
  EXPECT_NE(single.R().ColorSpace(0)->Object()->Family(), nullptr);
  EXPECT_EQ(single.R().ColorSpace(0)->Object()->Name(), "/CS0");
  EXPECT_TRUE(single.R().procSetPDF);

  // With a second entry after one written in place, the walk still succeeds, so the count and the
  // missing /ProcSet flag are what tell this case from the one above.
  ResourcesOver two("<< /ColorSpace << /CS0 /DeviceRGB /CS1 /DeviceGray >> /ProcSet [/PDF] >>");
  ASSERT_TRUE(two.ok) << two.d->Status();
  EXPECT_EQ(two.R().ColorSpaceCount(), 1u);
  EXPECT_FALSE(two.R().procSetPDF) << "the category's >> ended the resource dictionary";
}

TEST(PageResources, FontWrittenInPlaceLeavesThePageKeysAfterIt) {
  // The font's keys run to the /Font dictionary's ">>"; the ">>" of
  // /Resources and the page's /Contents after it are still read.
  ResourcesOver r("<< /Font << /F1 /X /Subtype /Type1 /BaseFont /Helvetica >> >>");
  ASSERT_TRUE(r.ok) << r.d->Status();
  ASSERT_EQ(r.R().FontCount(), 1u);
  EXPECT_TRUE(r.R().Font(0)->HasObject());
  // /Contents belongs to the page, so finding its one stream shows that exactly two \">>\" were
  // used up: one for /Font, one for /Resources.
  EXPECT_EQ(r.d->Page(0)->contents.size(), 1u);
}

TEST(PageResources, ColorSpaceWrittenFlatEndsWithItsOwnParameters) {
  // The ">>" after the parameters is the colour space's; the category's own
  // comes next, and the keys after /ColorSpace are read.
  for (const std::string space :
       {"/CalGray << /WhitePoint [1 1 1] >>",
        "/Separation /S /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>", "/DeviceRGB"}) {
    // /Font is the marker here. If the colour space left its own ">>" unread, that would close the
    // category early and the font would not be counted; if it took one too many, the category
    // would run on into /Font.
    ResourcesOver r("<< /ColorSpace << /CS0 " + space + " >> /Font << /F1 5 0 R >> >>");
    ASSERT_TRUE(EndedWith(*r.d->document, PDFStatusOK, nullptr)) << space;
    ASSERT_EQ(r.R().ColorSpaceCount(), 1u) << space;
    EXPECT_EQ(r.R().FontCount(), 1u) << space;
    EXPECT_EQ(r.d->Page(0)->contents.size(), 1u) << space;
  }
}

// References are read in groups of four: name, number, generation, R. "/F1 5 0 R /F2" has five
// tokens, so it is refused as a whole. The two /Shading rows differ in their keys: the complete
// shading is accepted in place, the one without its other keys is not.
TEST(PageResources, Refusals) {
  struct Case {
    std::string resources;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< /Font << /F1 << /Type /Font >> >> >>", PDFStatusSyntax, "dictionary-where-other-expected"},
      {"<< /Font << /F1 5 0 R /F2 >> >>", PDFStatusSyntax, "resource-entries-not-quadruples"},
      {"<< /Font [ /F1 5 0 R ] >>", PDFStatusSyntax, "resource-reference"},
      {"<< /ProcSet /PDF >>", PDFStatusSyntax, "resource-not-array-or-reference"},
      {"<< /Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function << "
       "/FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >> /Font << /F1 5 0 R >> >>",
       PDFStatusOK},
      // A shading written in place is parsed where it stands.
      {"<< /Shading << /Sh1 << /ShadingType 2 >> >> /Font << /F1 5 0 R >> >>", PDFStatusSyntax, "shading-missing-key"},
  };
  for (const Case& c : cases) {
    ResourcesOver r(c.resources);
    // The document is examined instead of R(), which may have no page behind it after a refusal.
    // The row that succeeds leaves its reason null.
    EXPECT_TRUE(EndedWith(*r.d->document, c.status, c.reason)) << c.resources;
  }
}

TEST(PageResources, DirectArrayColorSpaceEndsAtItsCategory) {
  // The array's "]" is taken with it: the category's own ">>" follows, and
  // the keys after /ColorSpace, and the page's after /Resources, are read.
  for (const std::string space :
       {"[/ICCBased 6 0 R]", "[/ICCBased 6 0 R ]", "[ /CalRGB << /WhitePoint [1 1 1] >> ]", "[/DeviceRGB]",
        "[/Indexed /DeviceRGB 0 <000000>]", "[/Indexed /DeviceGray 1 <00 FF>]", "[/Pattern /DeviceRGB]"}) {
    // The empty dictionary becomes object 5, so that the profile stream lands on object 6, the
    // number the /ICCBased arrays name.
    ResourcesOver r("<< /ColorSpace << /CS0 " + space + " >> /Font << /F1 5 0 R >> >>",
                    {"<< >>", PdfBuilder::StreamBody("/N 1", "icc")});
    ASSERT_TRUE(EndedWith(*r.d->document, PDFStatusOK, nullptr)) << space;
    ASSERT_EQ(r.R().ColorSpaceCount(), 1u) << space;
    EXPECT_EQ(r.R().FontCount(), 1u) << space;
    EXPECT_EQ(r.d->Page(0)->contents.size(), 1u) << space;
  }
}

// The version matters as much as the family: /CalGray is refused in a 1.0 file and /DeviceN in a
// 1.2 file, both with the version reason, while a name that is no known family fails with a reason
// of its own.
TEST(ColorSpace, FamilyNamesAndVersions) {
  struct Case {
    std::string body;
    std::string version;
    std::string family;
    bool interpreted;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"/DeviceRGB", "1.4", "/DeviceRGB", true, PDFStatusOK},
      {"[/DeviceGray]", "1.4", "/DeviceGray", true, PDFStatusOK},
      {"[ /CalCMYK << /WhitePoint [1 1 1] >> ]", "1.4", "/CalCMYK", true, PDFStatusOK},
      {"[/CalRGB << /WhitePoint [0.9 1 1.1] /Matrix [1 0 0 0 1 0 0 0 1] >>]", "1.4", "/CalRGB", true, PDFStatusOK},
      {"[/Indexed [/DeviceRGB] 1 <000000ffffff>]", "1.4", "/Indexed", true, PDFStatusOK},
      {"[/CalGray << >>]", "1.0", "/CalGray", false, PDFStatusSyntax, "colorspace-version"},
      {"[/DeviceN [/A /B] /DeviceCMYK 3 0 R]", "1.2", "/DeviceN", false, PDFStatusSyntax, "colorspace-version"},
      {"/Unknown", "1.4", "/Unknown", false, PDFStatusSyntax, "colorspace-family"},
      {"<< /Type /ColorSpace >>", "1.4", "", false, PDFStatusSyntax, "dictionary-where-other-expected"},
  };
  for (const Case& c : cases) {
    // No page tree is needed: the body is object 1, loaded directly below, and the two empty
    // dictionaries are objects 2 and 3, so the /DeviceN row has an object 3 to name.
    PdfBuilder b(c.version);
    b.Add(c.body);
    b.Add("<< >>");
    b.Add("<< >>");
    DocumentOver d(b.Build());
    ASSERT_TRUE(d.document->Ok());
    CPDFColorSpace space;
    EXPECT_EQ(space.LoadFrom(d.document->Parser(), LoadKind::NotDictionary, CPDFReference(1, 0)),
              c.status == PDFStatusOK)
        << c.body;
    EXPECT_TRUE(EndedWith(space, c.status, c.reason)) << c.body;
    // The family columns are compared for rows that load; a refused row is finished once its
    // status and reason match.
    if (c.status != PDFStatusOK) continue;
    EXPECT_EQ(space.FamilyName(), c.family);
    EXPECT_EQ(space.Family() != nullptr, c.interpreted) << c.body;
  }
}

TEST(PageResources, FindByCategory) {
  ResourcesOver r("<< /Font << /F1 5 0 R /F1 6 0 R >> /ColorSpace << /CS0 /DeviceGray >> >>");
  ASSERT_TRUE(r.ok) << r.d->Status();
  CPDFPageResources& res = r.R();
  CPDFFont* font = nullptr;
  int32_t index = -1;
  // Marks the second /F1, so the index returned tells which entry was found: 4 would mean the
  // later one, 0 the first.
  res.Font(1)->SetIndex(4);
  EXPECT_TRUE(res.FindFont("/F1", font, index));
  // The lookup succeeds and yet gives no font object, because the entry is a reference; the index
  // is the useful result. The colour space below is written in place and does give an object.
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(index, 0) << "the first entry of that name wins";
  CPDFColorSpace* space = nullptr;
  EXPECT_TRUE(res.FindColorSpace("/CS0", space, index));
  EXPECT_NE(space, nullptr);
  // Names are compared with case, and a miss leaves its reason on the resources object itself.
  EXPECT_FALSE(res.FindFont("/f1", font, index));
  EXPECT_TRUE(EndedWith(res, PDFStatusSyntax, "resource-name-unknown"));
  EXPECT_FALSE(res.FindColorSpace(nullptr, space, index));
  // The null name is reported as an internal failure, replacing the syntax failure left by the
  // miss before it.
  EXPECT_TRUE(EndedWith(res, PDFStatusInternal, "null-argument"));
}

// A page names the same resource again and again; every lookup still gives
// the entry of the name asked for, as it stands at that moment.
TEST(PageResources, RepeatedAndAlternatingLookupsFindEachName) {
  // The names are chosen to be easily confused: /F1 begins /F10, and the long name is also asked
  // for with its last letter in the other case.
  ResourcesOver r("<< /Font << /F1 5 0 R /F2 6 0 R /F10 7 0 R /ANameOfMoreThanSixteenBytes 8 0 R >> >>");
  ASSERT_TRUE(r.ok) << r.d->Status();
  CPDFPageResources& res = r.R();
  res.Font(0)->SetIndex(7);
  res.Font(1)->SetIndex(9);
  res.Font(2)->SetIndex(11);
  res.Font(3)->SetIndex(13);
  // Hits are repeated, alternated and separated by misses, so an answer carried over from the
  // previous lookup would show. An expected -1 stands for a miss.
  const std::pair<const char*, int32_t> lookups[] = {{"/F1", 7},
                                                     {"/F1", 7},
                                                     {"/F2", 9},
                                                     {"/F1", 7},
                                                     {"/F10", 11},
                                                     {"/F3", -1},
                                                     {"/F1", 7},
                                                     {"/F", -1},
                                                     {"/F1", 7},
                                                     {"", -1},
                                                     {"/ANameOfMoreThanSixteenBytes", 13},
                                                     {"/ANameOfMoreThanSixteenBytes", 13},
                                                     {"", -1},
                                                     {"/ANameOfMoreThanSixteenByteS", -1},
                                                     {"/F2", 9}};
  for (const auto& [name, expected] : lookups) {
    CPDFFont* font = nullptr;
    // Reset for each lookup, so a hit that failed to write the index could not pass on the
    // previous value.
    int32_t index = -1;
    EXPECT_EQ(res.FindFont(name, font, index), expected >= 0) << name;
    if (expected >= 0) {
      EXPECT_EQ(index, expected) << name;
    }
  }
  // Changed after /F1 has been found several times with 7. The next lookup must give 3, so an
  // index remembered from an earlier lookup would fail.
  res.Font(0)->SetIndex(3);
  CPDFFont* font = nullptr;
  int32_t index = -1;
  ASSERT_TRUE(res.FindFont("/F1", font, index));
  EXPECT_EQ(index, 3);
}

TEST(DocumentStore, SharesColorSpacesByReference) {
  ResourcesOver r("<< /ColorSpace << /A 5 0 R /B 6 0 R /C 5 0 R >> >>",
                  {"/DeviceGray", "[/CalRGB << /WhitePoint [1 1 1] >>]"});
  ASSERT_TRUE(r.ok) << r.d->Status();
  CPDFDocumentStore& store = r.d->document->Store();
  // Registration order fixes the indexes: /A brings in object 5 as 0, /B object 6 as 1, and /C
  // names object 5 again and gets 0. Three entries thus leave two colour spaces in the store.
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(store.RegisterColorSpace(*r.R().ColorSpace(i))) << store.Status();
  EXPECT_EQ(store.ColorSpaces().Count(), 2u);
  EXPECT_EQ(r.R().ColorSpace(0)->Index(), 0);
  EXPECT_EQ(r.R().ColorSpace(1)->Index(), 1);
  EXPECT_EQ(r.R().ColorSpace(2)->Index(), 0);
  EXPECT_EQ(store.ColorSpaces().At(0)->FamilyName(), "/DeviceGray");
  EXPECT_EQ(store.ColorSpaces().At(1)->FamilyName(), "/CalRGB");

  CPDFDocumentStore unset;
  EXPECT_FALSE(unset.SetParser(nullptr));
  EXPECT_TRUE(EndedWith(unset, PDFStatusInternal, "null-argument"));
  // The refused SetParser left the store without a parser, so registering fails with a different
  // reason, even for an entry the other store accepted.
  EXPECT_FALSE(unset.RegisterColorSpace(*r.R().ColorSpace(0)));
  EXPECT_TRUE(EndedWith(unset, PDFStatusInternal, "store-no-parser"));
}

}  // namespace
