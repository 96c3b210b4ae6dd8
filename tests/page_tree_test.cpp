#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "import/CPDFPlatform.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// 1 catalog, 2 root, 3 and 4 intermediate nodes, 5..7 leaves:
//   root(2) -> [node 3 -> [leaf 5, node 4 -> [leaf 6]], leaf 7]
struct Tree {
  // The leaves have no box or resources of their own by default and inherit both from here. A test
  // that replaces this text must supply both again, or the walk ends with "page-no-mediabox" or
  // "page-no-resources".
  std::string rootExtra = "/MediaBox [0 0 612 792] /Resources << /ProcSet [/PDF] >>";
  std::string node3Extra, node4Extra, leaf5Extra, leaf6Extra, leaf7Extra;
  std::string version = "1.4";
  std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>";
  std::string trailerExtra = "/Root 1 0 R";
  // Kept as text and independent of the kids, so a test can make it disagree with the three
  // leaves.
  std::string rootCount = "3";
  std::string object8;  // an extra object, when given
  std::string Build() const {
    PdfBuilder b(version);
    b.Add(catalog);
    b.Add("<< /Type /Pages /Kids [3 0 R 7 0 R] /Count " + rootCount + " " + rootExtra + " >>");
    b.Add("<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 4 0 R] /Count 2 " + node3Extra + " >>");
    b.Add("<< /Type /Pages /Parent 3 0 R /Kids [6 0 R] /Count 1 " + node4Extra + " >>");
    b.Add("<< /Type /Page /Parent 3 0 R " + leaf5Extra + " >>");
    b.Add("<< /Type /Page /Parent 4 0 R " + leaf6Extra + " >>");
    b.Add("<< /Type /Page /Parent 2 0 R " + leaf7Extra + " >>");
    // Added last because the seven objects before it fix its number at 8, which is how the cases
    // refer to it.
    if (!object8.empty()) b.Add(object8);
    PdfBuildOptions options;
    options.trailerExtra = trailerExtra;
    return b.Build(options);
  }
};

// A missing rectangle becomes an empty vector, which differs from a box of four numbers, so a
// comparison fails with a readable message instead of reading through null.
std::vector<int32_t> Box(const CPDFRectangle* r) {
  if (r == nullptr) return {};
  return {r->llx, r->lly, r->urx, r->ury};
}

TEST(PageTree, WalksEveryLevelInDocumentOrder) {
  DocumentOver d(Tree{}.Build());
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  EXPECT_EQ(d.document->PageCount(), 3u);
  ASSERT_EQ(d.document->PageList()->PagesAdded(), 3u);
  // Slots count from 0 while page numbers and positions count from 1. With no selection the two
  // run together, so leaf 6, nested deepest, must come out as slot 1 and page 2.
  for (uint32_t slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(d.Page(slot)->number, slot + 1);
    EXPECT_EQ(d.Page(slot)->position, slot + 1);
  }
}

TEST(PageTree, CheckWalksEveryNodeAndEndsAtDelivery) {
  // The import returns 0 even for the faulty tree below, so its result does not reveal the fault.
  // The caller has to judge by the failure record that is read right after the call.
  auto scrivo = [](const std::string& file) {
    const std::string path = WriteTempFile(file, "tree.pdf");
    PDFImportParams params{};
    // The parameters hold a bare pointer into path, so path must stay alive until the import has
    // returned.
    params.fileName = path.c_str();
    const int32_t result = ImportPDFFileToScrivo(&params);
    EXPECT_EQ(result, 0);
    return PDFLastFailure();
  };
  // A fault in the deepest leaf shows that the check reached it.
  Tree faulty;
  faulty.leaf6Extra = "/Rotate 45";
  const PDFFailure failure = scrivo(faulty.Build());
  EXPECT_TRUE(EndedWith(failure, PDFStatusSyntax, "rotate-not-multiple-of-90"));
  // Object 6 is the leaf under node 4. The place shows that the fault was found in the leaf itself
  // and not blamed on one of its ancestors.
  EXPECT_EQ(failure.place.object, 6u);
}

// A page's thumbnail is a reference kept as it stands; its piece dictionary
// is passed over whole, nested dictionaries and all, so the keys after it are
// still read.
TEST(PageTree, ThumbnailAndPieceDictionary) {
  // The /Rotate 90 after each key under test is a probe: if the walk took too few or too many
  // tokens for the value before it, the rotation would be lost. The cases without an object 8 must
  // fail or pass on the form of the entry alone.
  struct Case {
    std::string leaf;     // the entries of the second page
    std::string object8;  // an object the entries may name
    const char* reason;   // null: the walk succeeds
    uint32_t thumb = 0;   // the thumbnail's object number, when there is one
  } cases[] = {
      {"/Thumb 8 0 R /Rotate 90", "<< /Length 0 >>", nullptr, 8},
      {"/Thumb 8 /Rotate 90", "", "thumb-not-reference"},
      {"/Thumb [8 0 R] /Rotate 90", "", "thumb-not-reference"},
      {"/PieceInfo << /App << /LastModified (D:2024) /Private << /Data [1 2] >> >> >> /Rotate 90", "", nullptr},
      {"/PieceInfo 8 0 R /Rotate 90", "<< /App << /Private 1 >> >>", nullptr},
      {"/PieceInfo [1 2] /Rotate 90", "", "array-where-dictionary-expected"},
      {"/PieceInfo 8 0 R /Rotate 90", "[/App]", "array-where-dictionary-expected"},
  };
  for (const Case& c : cases) {
    Tree t;
    t.leaf6Extra = c.leaf;
    t.object8 = c.object8;
    DocumentOver d(t.Build());
    EXPECT_EQ(d.BuildPages(), c.reason == nullptr) << c.leaf;
    EXPECT_TRUE(EndedWith(*d.document, c.reason == nullptr ? PDFStatusOK : PDFStatusSyntax, c.reason)) << c.leaf;
    // A refused file is judged by its status and reason; the page checks below apply to a
    // completed walk.
    if (c.reason != nullptr) continue;
    // Slot 1 is leaf 6, the page that received the entries of the case.
    const CPDFPage* page = d.Page(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rotate, 90) << c.leaf;
    EXPECT_EQ(page->thumb != nullptr ? page->thumb->Number() : 0u, c.thumb) << c.leaf;
    // The text of the case doubles as the expectation, so a new case with a piece dictionary has
    // to put /PieceInfo first.
    EXPECT_EQ(page->pieceInfo != nullptr, c.leaf.starts_with("/PieceInfo")) << c.leaf;
  }
}

TEST(PageTree, AttributesPassDownThroughEveryLevel) {
  Tree t;
  t.rootExtra = "/MediaBox [0 0 612 792] /Rotate 90 /Resources << /ProcSet [/Text] >>";
  // Node 3 is above leaves 5 and 6 but beside leaf 7, so this crop box must reach the first two
  // pages and leave the third without one.
  t.node3Extra = "/CropBox [10 10 600 780]";
  // Both entries replace what the root gave. Resources are not merged: leaf 6 ends with /ImageB
  // alone and has lost the /Text that leaf 5 still inherits.
  t.node4Extra = "/Rotate 0 /Resources << /ProcSet [/ImageB] >>";
  // The box checks that fractions are cut off and not rounded, 10.5 to 10 and 20.9 to 20. The
  // rotation checks that a negative multiple of 90 is kept as written, not turned into 270.
  t.leaf7Extra = "/MediaBox [0 0 10.5 20.9] /Rotate -90";
  DocumentOver d(t.Build());
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  CPDFPage* p1 = d.Page(0);  // leaf 5 under node 3
  CPDFPage* p2 = d.Page(1);  // leaf 6 under node 4 under node 3
  CPDFPage* p3 = d.Page(2);  // leaf 7 under the root
  EXPECT_EQ(Box(p1->mediaBox.get()), (std::vector<int32_t>{0, 0, 612, 792}));
  EXPECT_EQ(Box(p1->cropBox.get()), (std::vector<int32_t>{10, 10, 600, 780}));
  EXPECT_EQ(p1->rotate, 90);
  EXPECT_TRUE(p1->resources->procSetText);
  EXPECT_EQ(Box(p2->mediaBox.get()), (std::vector<int32_t>{0, 0, 612, 792}));
  EXPECT_EQ(Box(p2->cropBox.get()), (std::vector<int32_t>{10, 10, 600, 780}));
  EXPECT_EQ(p2->rotate, 0) << "an explicit 0 is not overridden";
  EXPECT_TRUE(p2->resources->procSetImageB);
  EXPECT_FALSE(p2->resources->procSetText);
  EXPECT_EQ(Box(p3->mediaBox.get()), (std::vector<int32_t>{0, 0, 10, 20}));
  EXPECT_EQ(p3->cropBox, nullptr);
  EXPECT_EQ(p3->rotate, -90);
}

// Most cases here expect a refusal, but some expect PDFStatusOK with a null reason. These mark the
// border of a rule, such as the same trim box under two versions.
TEST(PageTree, Refusals) {
  struct Case {
    const char* what;
    Tree tree;
    PDFStatus status;
    const char* reason;
  };
  // Each case starts from a fresh valid Tree and applies its change to that, so the change
  // accounts for the outcome and cases cannot affect each other.
  auto with = [](auto change) {
    Tree t;
    change(t);
    return t;
  };
  // The box [0 0 0.5 0.5] counts as empty because its corners are cut to whole numbers, which
  // leaves a width of 0.
  const Case cases[] = {
      {"rotate 45", with([](Tree& t) { t.leaf6Extra = "/Rotate 45"; }), PDFStatusSyntax, "rotate-not-multiple-of-90"},
      {"rotate 270", with([](Tree& t) { t.leaf6Extra = "/Rotate 270"; }), PDFStatusOK, nullptr},
      {"box of zero width", with([](Tree& t) { t.leaf5Extra = "/MediaBox [0 0 0.5 0.5]"; }), PDFStatusSyntax,
       "rectangle-empty"},
      {"box of three numbers", with([](Tree& t) { t.leaf5Extra = "/MediaBox [0 0 5]"; }), PDFStatusSyntax,
       "rectangle-not-four-numbers"},
      {"trim box before 1.3", with([](Tree& t) {
         // Under 1.2 the empty trim box does not disturb the walk. The next case has the same box
         // under 1.3, where it is checked like the other boxes and refused.
         t.version = "1.2";
         t.leaf6Extra = "/TrimBox [0 0 0 0]";
       }),
       PDFStatusOK, nullptr},
      {"trim box from 1.3", with([](Tree& t) {
         t.version = "1.3";
         t.leaf6Extra = "/TrimBox [0 0 0 0]";
       }),
       PDFStatusSyntax, "rectangle-empty"},
      {"leaf with kids", with([](Tree& t) { t.leaf6Extra = "/Kids []"; }), PDFStatusSyntax, "page-tree-kids-count"},
      {"a repeated /Parent is passed over", with([](Tree& t) { t.leaf6Extra = "/Parent 3 0 R"; }), PDFStatusOK,
       nullptr},
      {"no media box anywhere", with([](Tree& t) { t.rootExtra = "/Resources << >>"; }), PDFStatusSyntax,
       "page-no-mediabox"},
      {"no resources anywhere", with([](Tree& t) { t.rootExtra = "/MediaBox [0 0 1 1]"; }), PDFStatusSyntax,
       "page-no-resources"},
      {"catalog of type pages", with([](Tree& t) { t.catalog = "<< /Type /Pages /Pages 2 0 R >>"; }), PDFStatusSyntax,
       "catalog-type"},
      {"dictionary value before pages", with([](Tree& t) {
         // The order of the keys decides here: with a nested dictionary ahead of /Pages the key is
         // not found, while the next case has the nested dictionary after it and succeeds.
         t.catalog = "<< /Type /Catalog /ViewerPreferences << /HideToolbar true >> /Pages 2 0 R >>";
       }),
       PDFStatusSyntax, "catalog-no-pages"},
      {"dictionary value after pages",
       with([](Tree& t) { t.catalog = "<< /Type /Catalog /Pages 2 0 R /ViewerPreferences << /A 1 >> >>"; }),
       PDFStatusOK, nullptr},
      {"root is a page", with([](Tree& t) {
         // Object 8 has its own box and resources and no /Parent, so being a page is its only
         // fault. In the following case the catalog names leaf 5, whose /Parent is reported first.
         t.catalog = "<< /Type /Catalog /Pages 8 0 R >>";
         t.object8 = "<< /Type /Page /MediaBox [0 0 1 1] /Resources << >> >>";
       }),
       PDFStatusSyntax, "page-as-root"},
      {"root is a page with a parent", with([](Tree& t) { t.catalog = "<< /Type /Catalog /Pages 5 0 R >>"; }),
       PDFStatusSyntax, "root-has-parent"},
      {"root with a parent", with([](Tree& t) { t.rootExtra += " /Parent 1 0 R"; }), PDFStatusSyntax,
       "root-has-parent"},
      {"root /Count 0", with([](Tree& t) { t.rootCount = "0"; }), PDFStatusSyntax, "root-count-zero"},
      {"no root", with([](Tree& t) { t.trailerExtra = "/Info 1 0 R"; }), PDFStatusSyntax, "trailer-no-root"},
  };
  for (const Case& c : cases) {
    DocumentOver d(c.tree.Build());
    // The result is not looked at, because the table mixes successes and refusals and the status
    // compared below covers both.
    d.BuildPages();
    EXPECT_TRUE(EndedWith(*d.document, c.status, c.reason)) << c.what;
  }
}

TEST(PageTree, StructuralFaultsInsideTheTree) {
  // Each fault sits below the root and is only found by the walk.
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 1 1] /Resources << >> >>");
  b.Add("<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] >>");  // no /Count
  b.Add("<< /Type /Page /Parent 3 0 R >>");
  DocumentOver noCount(b.Build());
  EXPECT_FALSE(noCount.BuildPages());
  EXPECT_TRUE(EndedWith(*noCount.document, PDFStatusSyntax, "page-tree-kids-count"));

  b.Set(3, "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 >>");
  b.Set(4, "<< /Type /Page /Parent 2 0 R >>");  // names its grandparent
  DocumentOver wrongParent(b.Build());
  EXPECT_FALSE(wrongParent.BuildPages());
  EXPECT_TRUE(EndedWith(*wrongParent.document, PDFStatusSyntax, "parent-mismatch"));

  b.Set(4, "<< /Type /Page /Parent 3 0 R >>");
  b.Set(2, "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 1 /MediaBox [0 0 1 1] /Resources << >> >>");
  DocumentOver surplus(b.Build());
  EXPECT_FALSE(surplus.BuildPages());
  EXPECT_TRUE(EndedWith(*surplus.document, PDFStatusInternal, "page-list-slots-full")) << "more leaves than /Count";
}

TEST(PageSelection, LeavesPastTheCount) {
  // /Count 2 over `leaves` leaves: the leaf after the count is still numbered
  // and may be dropped or selected; the one after that fails.
  struct Case {
    int leaves;
    std::vector<uint32_t> selection;
    std::vector<uint32_t> numbers;  // of the slots, when the walk succeeds
    const char* reason;
  } cases[] = {
      {3, {1}, {1}, nullptr},
      {3, {3}, {3}, nullptr},
      {3, {}, {}, "page-list-slots-full"},
      {3, {1, 2}, {}, "page-list-slots-full"},
      {4, {1}, {}, "page-list-overfull"},
  };
  for (const Case& c : cases) {
    PdfBuilder b;
    std::string kids;
    for (int i = 0; i < c.leaves; ++i) kids += std::to_string(3 + i) + " 0 R ";
    b.Add("<< /Type /Catalog /Pages 2 0 R >>");
    b.Add("<< /Type /Pages /Kids [" + kids + "] /Count 2 /MediaBox [0 0 1 1] /Resources << >> >>");
    for (int i = 0; i < c.leaves; ++i) b.Add("<< /Type /Page /Parent 2 0 R >>");
    DocumentOver d(b.Build(), c.selection);
    const std::string name = std::to_string(c.leaves) + " leaves, " + ::testing::PrintToString(c.selection);
    EXPECT_EQ(d.BuildPages(), c.reason == nullptr) << name;
    EXPECT_TRUE(EndedWith(*d.document, c.reason == nullptr ? PDFStatusOK : PDFStatusInternal, c.reason)) << name;
    if (c.reason != nullptr) continue;
    std::vector<uint32_t> numbers;
    for (size_t slot = 0; d.Page(slot) != nullptr; ++slot) numbers.push_back(d.Page(slot)->number);
    EXPECT_EQ(numbers, c.numbers) << name;
  }
}

// Whether the walk of root 2 -> node 3, whose /Kids are written as given,
// ends with status 8 and this reason.
::testing::AssertionResult KidsEndWith(const char* kids, const char* reason) {
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 1 1] /Resources << >> >>");
  // The text goes in with its own brackets, or without them, so that a case can also damage the
  // array's delimiters. Object 4 is a correct leaf of node 3, which gives the cases one valid kid
  // to name.
  b.Add(std::string("<< /Type /Pages /Parent 2 0 R /Kids ") + kids + " /Count 1 >>");
  b.Add("<< /Type /Page /Parent 3 0 R >>");
  DocumentOver d(b.Build());
  // Success is reported apart, since comparing the reason would not say plainly that the walk went
  // through.
  if (d.BuildPages()) return ::testing::AssertionFailure() << "the walk succeeded";
  return EndedWith(*d.document, PDFStatusSyntax, reason);
}

TEST(PageTree, KidsNamingAnAncestorFail) {
  // A kid that names an ancestor (or its own node) is walked with the wrong
  // parent, so its /Parent no longer matches: the walk ends instead of looping.
  struct Case {
    // Node 3 is written with /Parent 2. When it appears among its own kids it is visited as a
    // child of 3, and 2 does not match 3. In the last case leaf 4 is accepted first, so the check
    // also holds after a good kid.
    const char* kids;
    const char* reason;
  } loops[] = {
      {"[2 0 R]", "page-tree-node-keys-missing"},  // the root has no /Parent at all
      {"[3 0 R]", "parent-mismatch"},
      {"[4 0 R 3 0 R]", "parent-mismatch"},
  };
  for (const auto& [kids, reason] : loops) EXPECT_TRUE(KidsEndWith(kids, reason)) << kids;
}

TEST(PageTree, MalformedKidsFailAfterTheWholeArrayIsRead) {
  // The array's own failures come first, then its length, then the first
  // malformed triple.
  struct Case {
    // Several cases carry two faults to fix their order. "[3 0 X 4 0]" has five tokens and a bad
    // triple, and the count wins; "[3 0 X 3 0 R]x" has a bad triple and a glued bracket, and the
    // bracket wins.
    const char* kids;
    const char* reason;
  } cases[] = {
      {"[3 0 R 4 0]", "references-not-triples"}, {"[3 0 X]", "reference-malformed"},
      {"[0 0 R]", "reference-malformed"},        {"[3 0 R 3 0 X 3 0 R]", "reference-malformed"},
      {"[3 0 X 4 0]", "references-not-triples"}, {"[3 0 X 3 0 R]x", "array-closing-glued"},
      {"3 0 X", "array-opening-missing"},
  };
  for (const auto& [kids, reason] : cases) EXPECT_TRUE(KidsEndWith(kids, reason)) << kids;
}

TEST(PageTree, Contents) {
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 1 1] /Resources << >> >>");
  b.Add("<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>");
  b.Add("<< /Type /Page /Parent 2 0 R /Contents [7 0 R 8 0 R 7 0 R] >>");
  b.Add("<< /Type /Page /Parent 2 0 R >>");
  b.Add("[7 0 R 8 0 R]");
  b.AddStream("", "0 0 m");
  b.AddStream("", "1 1 l");
  DocumentOver d(b.Build());
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  // The page names object 6, which is an array, and the list holds what that array contains and
  // not the reference to the array itself.
  EXPECT_EQ(d.Page(0)->contents, (std::vector<CPDFReference>{{7, 0}, {8, 0}}));
  // Stream 7 stays in the list twice, since content pieces are run in sequence and dropping a
  // repeat would change what is drawn.
  EXPECT_EQ(d.Page(1)->contents, (std::vector<CPDFReference>{{7, 0}, {8, 0}, {7, 0}}));
  EXPECT_TRUE(d.Page(2)->contents.empty());

  b.Set(3, "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>");
  // Leaving out /Contents is accepted, as page 3 showed above, but an array that is present and
  // empty is refused. Object 3 now names a stream directly, and the walk must get past it to reach
  // this fault.
  b.Set(5, "<< /Type /Page /Parent 2 0 R /Contents [] >>");
  DocumentOver empty(b.Build());
  EXPECT_FALSE(empty.BuildPages());
  EXPECT_TRUE(EndedWith(*empty.document, PDFStatusSyntax, "references-not-triples"));
}

// The sink is a plain function that receives nothing but the text, so it has no way to find a
// local list. Each case must clear this one before it starts.
std::vector<std::string> debugMessages;
void CaptureDebugMessage(const char* message) { debugMessages.emplace_back(message); }

TEST(PageTree, SeparationInfoIsReportedOnTheDebugChannelFromVersion13) {
  struct Case {
    const char* version;
    // Two messages stand for node 3 and leaf 5. Leaf 5 repeats the key and still counts once, and
    // leaf 6 adds none although it lies under node 3, so the key is not inherited.
    size_t messages;
  } cases[] = {{"1.2", 0}, {"1.3", 2}, {"1.7", 2}};
  for (const Case& c : cases) {
    Tree t;
    t.version = c.version;
    // Once per node that has the key, however often it is written.
    t.node3Extra = "/SeparationInfo 1 0 R";
    t.leaf5Extra = "/SeparationInfo 1 0 R /SeparationInfo 2 0 R";
    debugMessages.clear();
    const PDFDebugSink previous = PDFSetDebugSink(CaptureDebugMessage);
    DocumentOver d(t.Build());
    const bool built = d.BuildPages();
    // The former sink is put back before anything is asserted, so later tests do not write into
    // this list.
    PDFSetDebugSink(previous);
    EXPECT_TRUE(built) << c.version << ": " << d.Status();
    EXPECT_EQ(debugMessages.size(), c.messages) << c.version;
    for (const std::string& message : debugMessages) EXPECT_EQ(message, "This page has SeparationInfo dictionary");
  }
}

// A seven-page document with a flat tree.
std::string SevenPages() {
  PdfBuilder b;
  b.AddSimplePages(std::vector<std::string>(7, "0 0 m"), "", "<< >>");
  return b.Build();
}

TEST(PageSelection, KeepsTheSelectedPagesInDocumentOrder) {
  struct Case {
    // The number of entries sets the number of slots. {4, 4} asks for two slots, but page 4 is met
    // once, so the second stays empty; {9} names a page the file lacks and leaves its one slot
    // empty. An empty selection means every page.
    std::vector<uint32_t> selection;
    std::vector<uint32_t> numbers;  // page numbers by slot, 0 for an empty slot
    PDFStatus status;
  } cases[] = {
      {{}, {1, 2, 3, 4, 5, 6, 7}, PDFStatusOK},
      {{3, 1}, {1, 3}, PDFStatusOK},
      {{2, 5}, {2, 5}, PDFStatusOK},
      {{4, 4}, {4, 0}, PDFStatusOK},
      {{9}, {0}, PDFStatusOK},
      {{7, 7, 7, 7, 7, 7, 7}, {1, 2, 3, 4, 5, 6, 7}, PDFStatusOK},  // as many as there are: every page
      {{1, 2, 3, 4, 5, 6, 7, 1}, {}, PDFStatusInternal},
  };
  for (const Case& c : cases) {
    DocumentOver d(SevenPages(), c.selection);
    EXPECT_EQ(d.BuildPages(), c.status == PDFStatusOK);
    // The one refusal: more pages asked for than the document has.
    EXPECT_TRUE(EndedWith(*d.document, c.status, c.status == PDFStatusOK ? nullptr : "selection-too-long"))
        << ::testing::PrintToString(c.selection);
    if (c.status != PDFStatusOK) continue;
    CPDFPageList* list = d.document->PageList();
    ASSERT_EQ(list->SlotCount(), c.numbers.size());
    std::vector<uint32_t> numbers;
    for (size_t slot = 0; slot < list->SlotCount(); ++slot)
      numbers.push_back(list->Page(slot) ? list->Page(slot)->number : 0);
    EXPECT_EQ(numbers, c.numbers) << ::testing::PrintToString(c.selection);
    // Counts the leaves the walk passed, selected or not, so it stays 7 even when a single slot
    // was asked for.
    EXPECT_EQ(list->PagesMet(), 7u);
  }
}

TEST(PageSelection, ListRefusesImpossibleRequests) {
  const uint32_t numbers[] = {1, 2};
  // The accepted requests have at least one slot and no more slots than pages. A null selection
  // goes only with as many slots as pages, so {3, 3} passes and {3, 2} does not.
  struct Case {
    uint32_t total, slots;
    const uint32_t* selected;
    bool ok;
  } cases[] = {
      {3, 2, numbers, true},  {3, 3, nullptr, true},  {0, 0, nullptr, false},
      {3, 4, numbers, false}, {3, 2, nullptr, false}, {3, 0, numbers, false},
  };
  for (const Case& c : cases) {
    CPDFPageList list;
    EXPECT_EQ(list.Create(c.total, c.slots, c.selected), c.ok) << c.total << " " << c.slots;
  }
  CPDFPageList list;
  ASSERT_TRUE(list.Create(1, 1, nullptr));
  // A null page is refused with the same reason as a surplus one, although the list's single slot
  // is still free.
  EXPECT_FALSE(list.AddPage(nullptr));
  EXPECT_TRUE(EndedWith(list, PDFStatusInternal, "page-list-overfull"));
}

TEST(PageTreeLimits, DeepTreeFailsCleanly) {
  PdfBuilder b;
  const int depth = 300;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  // Node n (2..depth+1) has the single kid n+1; the last one is a leaf.
  for (int n = 2; n <= depth + 1; ++n) {
    // The loop variable equals the object number because the catalog took 1. The root gets no
    // /Parent, which would be refused before the depth mattered, and the leaf added after the loop
    // becomes object 302.
    std::string parent = n == 2 ? "" : " /Parent " + std::to_string(n - 1) + " 0 R";
    std::string extra = n == 2 ? " /MediaBox [0 0 1 1] /Resources << >>" : "";
    b.Add("<< /Type /Pages" + parent + " /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1" + extra + " >>");
  }
  b.Add("<< /Type /Page /Parent " + std::to_string(depth + 1) + " 0 R >>");
  DocumentOver d(b.Build());
  EXPECT_FALSE(d.BuildPages());
  EXPECT_TRUE(EndedWith(*d.document, PDFStatusSyntax, "nesting-too-deep"));
}

TEST(PageTreeLimits, KidsNamedOverAndOverRunOutOfBudget) {
  // Three levels of 2000 kids each, all naming the same node below: a few
  // kilobytes that would ask for billions of node reads.
  PdfBuilder b;
  // Writes the same reference 2000 times, six bytes each, so three levels multiply to 8 billion
  // visits of the bottom node.
  auto kids = [](int number) {
    std::string out;
    for (int i = 0; i < 2000; ++i) out += std::to_string(number) + " 0 R ";
    return out;
  };
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  // A /Count the file could hold, so that the walk is what fails.
  b.Add("<< /Type /Pages /Kids [" + kids(3) + "] /Count 1000 /MediaBox [0 0 1 1] /Resources << >> >>");
  b.Add("<< /Type /Pages /Parent 2 0 R /Kids [" + kids(4) + "] /Count 1 >>");
  b.Add("<< /Type /Pages /Parent 3 0 R /Kids [" + kids(5) + "] /Count 1 >>");
  // Each read of the bottom node costs its kilobyte, so the budget ends the walk soon.
  b.Add("<< /Type /Pages /Parent 4 0 R /Kids [] /Count 1 /Padding (" + std::string(1000, 'p') + ") >>");
  // The bottom node has no kids, so no leaf is ever met. Otherwise a full page list could end the
  // walk before the budget does.
  DocumentOver d(b.Build());
  EXPECT_FALSE(d.BuildPages());
  EXPECT_TRUE(EndedWith(*d.document, PDFStatusSyntax, "page-tree-work-budget"));
}

TEST(PageTreeLimits, PagesShareOneParsedResourceDictionary) {
  // A thousand pages naming one /Resources object of 50 KB, and a thousand
  // inheriting 2000 font entries from their parent: each dictionary is parsed
  // once and every page holds the same one.
  const int pages = 1000;
  std::string kids, entries;
  // The leaves start at 4 because object 3 is added in both cases, as the shared resources in the
  // first and as an empty dictionary that keeps the numbering in the second.
  for (int i = 0; i < pages; ++i) kids += std::to_string(4 + i) + " 0 R ";
  for (int i = 0; i < 2000; ++i) entries += "/F" + std::to_string(i) + " 1 0 R ";
  struct Case {
    std::string rootResources, object3, leafResources;
  } cases[] = {
      {"", "<< /Padding [" + std::string(50000, '1') + "] /ProcSet [/PDF] >>", " /Resources 3 0 R"},
      {" /Resources << /Font << " + entries + ">> >>", "<< >>", ""},
  };
  for (const Case& c : cases) {
    PdfBuilder b;
    b.Add("<< /Type /Catalog /Pages 2 0 R >>");
    b.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " /MediaBox [0 0 1 1]" +
          c.rootResources + " >>");
    b.Add(c.object3);
    for (int i = 0; i < pages; ++i) b.Add("<< /Type /Page /Parent 2 0 R" + c.leafResources + " >>");
    DocumentOver d(b.Build());
    ASSERT_TRUE(d.BuildPages()) << d.Status() << c.leafResources;
    // Compares the pointers held by the first and the last page, so two equal but separately
    // parsed dictionaries would fail.
    EXPECT_EQ(d.Page(0)->resources, d.Page(pages - 1)->resources);
    // A thousand pages and one more holder make 1001. A higher count means that something else
    // keeps the dictionary alive, a lower one that some pages have a copy.
    EXPECT_EQ(d.Page(0)->resources.use_count(), pages + 1) << "the pages and the root or the list of shared ones";
  }
}

TEST(PageTreeLimits, OneLeafNamedOverAndOverRunsOutOfBudget) {
  // 200,000 kids naming one leaf that inherits 2000 font entries: every kid
  // would be a page record of its own.
  PdfBuilder b;
  std::string kids, entries;
  // The kids alone take 1.2 MB, so a /Count of 200,000 does not exceed the file size, and it
  // matches the kids, so the list cannot overflow either. The budget is what remains to stop the
  // walk.
  for (int i = 0; i < 200000; ++i) kids += "3 0 R ";
  for (int i = 0; i < 2000; ++i) entries += "/F" + std::to_string(i) + " 1 0 R ";
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [" + kids + "] /Count 200000 /MediaBox [0 0 1 1] /Resources << /Font << " + entries +
        ">> >> >>");
  b.Add("<< /Type /Page /Parent 2 0 R >>");
  DocumentOver d(b.Build());
  EXPECT_FALSE(d.BuildPages());
  EXPECT_TRUE(EndedWith(*d.document, PDFStatusSyntax, "page-tree-work-budget"));
}

TEST(PageTreeLimits, ACountFarBeyondTheLeavesAllocatesNothing) {
  // The list's slots come into being as leaves arrive: a /Count of two
  // thousand million in a file of a few hundred bytes costs nothing here,
  // and delivery fails at the first empty slot.
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R] /Count 2000000000 /MediaBox [0 0 1 1] /Resources << >> >>");
  b.Add("<< /Type /Page /Parent 2 0 R >>");
  DocumentOver d(b.Build());
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  EXPECT_NE(d.Page(0), nullptr);
  EXPECT_EQ(d.Page(1), nullptr);
  EXPECT_EQ(d.document->PageList()->Total(), 2000000000u);
}

TEST(PageTreeLimits, ManyLeavesInOneKidsArray) {
  const int leaves = 20000;
  PdfBuilder b;
  std::string kids;
  for (int i = 0; i < leaves; ++i) kids += std::to_string(3 + i) + " 0 R ";
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(leaves) +
        " /MediaBox [0 0 1 1] /Resources << /Font << /F1 1 0 R /F2 2 0 R >> >> >>");
  for (int i = 0; i < leaves; ++i) b.Add("<< /Type /Page /Parent 2 0 R >>");
  // Counterpart of the budget tests: 20,000 kids that are separate objects must pass. The
  // selection has two slots, so page 19999 lands in slot 1 even though nearly all the leaves are
  // skipped.
  DocumentOver d(b.Build(), {2, 19999});
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  EXPECT_EQ(d.Page(1)->number, 19999u);
  EXPECT_EQ(d.Page(1)->resources->FontCount(), 2u);
}

}  // namespace
