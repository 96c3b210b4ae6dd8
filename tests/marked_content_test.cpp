// Marked content, compatibility sections, glyph metrics, "PS", and the
// property lists of a page's resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "TracedImport.h"
#include "content/CPDFContentInterpreter.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"
#include "resources/CPDFDocumentStore.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// operandsLeft is the depth of the operand stack after the run, for failing contents too; reason
// stays null where the status is PDFStatusOK.
struct OperandCase {
  const char* content;
  PDFStatus status;
  size_t operandsLeft;
  const char* reason = nullptr;  // the check that fires
};

TEST(MarkedContent, OperatorsConsumeTheirOperandsAndSendNothing) {
  // Operators of fixed arity take operands from the top and leave deeper ones alone: "9 1 2 3 4 5
  // 6 d1" uses six and leaves the 9, "1 2 3 d0" uses two and leaves one. A failing operator
  // consumes nothing: "1 2 3 4 5 d1" is one short and still has all five.
  const OperandCase cases[] = {
      {"/Tag BMC EMC", PDFStatusOK, 0},
      {"1 /Tag BMC", PDFStatusOK, 1},
      {"/Tag MP", PDFStatusOK, 0},
      {"(%!PS) PS", PDFStatusOK, 0},
      // "BDC" and "DP" take everything below them too.
      {"1 2 3 /Tag /P0 BDC", PDFStatusOK, 0},
      {"1 2 /Tag /P0 DP", PDFStatusOK, 0},
      {"7 BX EX EMC", PDFStatusOK, 1},
      {"1 2 3 d0", PDFStatusOK, 1},
      {"9 1 2 3 4 5 6 d1", PDFStatusOK, 1},
      // Too few operands.
      {"BMC", PDFStatusSyntax, 0, "operands-missing"},
      {"MP", PDFStatusSyntax, 0, "operands-missing"},
      {"PS", PDFStatusSyntax, 0, "operands-missing"},
      {"/Tag BDC", PDFStatusSyntax, 1, "operands-missing"},
      {"/Tag DP", PDFStatusSyntax, 1, "operands-missing"},
      {"1 d0", PDFStatusSyntax, 1, "operands-missing"},
      {"1 2 3 4 5 d1", PDFStatusSyntax, 5, "operands-missing"},
  };
  for (const OperandCase& c : cases) {
    RecordingTarget target;
    CVektraPlayer player(&target);
    // With null for the other three arguments, BDC and DP must still accept the name /P0, although
    // nothing here gives it a property list.
    CPDFContentInterpreter interpreter(&player, nullptr, nullptr, nullptr);
    ASSERT_TRUE(interpreter.Begin());
    // Begin() may already have sent lines, so the run is measured against this count and not
    // against zero.
    const size_t burst = target.Lines().size();
    const std::string text = c.content;
    const bool ok = interpreter.Run(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_EQ(ok, c.status == PDFStatusOK) << c.content;
    EXPECT_TRUE(EndedWith(interpreter, c.status, c.reason)) << c.content;
    EXPECT_EQ(interpreter.Operands().Count(), c.operandsLeft) << c.content;
    EXPECT_EQ(target.Lines().size(), burst) << c.content;
  }
}

// A page with the given /Resources, content and further objects from 5 on.
std::string PageWith(const std::string& resources, const std::string& content,
                     const std::vector<std::string>& objects) {
  // A single page takes numbers 1 to 4, so AddSimplePages has to run before the Add calls: the
  // first body in objects then becomes 5 and the next 6, which references such as "5 0 R" in
  // resources count on.
  PdfBuilder b;
  b.AddSimplePages({content}, "", resources);
  for (const std::string& body : objects) b.Add(body);
  return b.Build();
}

// The body of /P0 closes three dictionaries in a row, so a reader that stopped at the first ">>"
// would leave two open. The file is read once through the store, to look at the lists themselves,
// and once as a whole import.
TEST(PropertyList, NestedDictionariesAreReadToTheirEnd) {
  // Objects: 1 catalog, 2 pages, 3 page, 4 content, then 5 and 6.
  const std::string file = PageWith("<< /Properties << /P0 5 0 R /P1 6 0 R >> >>", "/OC /P0 BDC 0 0 m EMC",
                                    {"<< /MCID 3 /Nested << /A 1 /Deeper << /B [1 2] >> >> >>", "<< /Type /OCG >>"});
  DocumentOver d(file);
  ASSERT_TRUE(d.BuildPages()) << d.Status();
  CPDFPage& page = *d.Page(0);
  CPDFDocumentStore& store = d.document->Store();
  ASSERT_EQ(page.resources->PropertyCount(), 2u);
  for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(store.RegisterProperty(*page.resources->Property(i))) << store.Status();
  EXPECT_EQ(store.Properties().Count(), 2u);
  // The index follows the order of registration: the second list registered has index 1.
  EXPECT_EQ(page.resources->Property(1)->Index(), 1);

  const TracedImport traced = TracedImport::OfBytes(file);
  EXPECT_EQ(traced.status, 0);
  EXPECT_EQ(traced.played, std::vector<std::string>{"MoveTo point=[0 0]"});
}

TEST(PropertyList, WrittenInPlaceAndBroken) {
  // A property list written in place is held by its entry.
  DocumentOver inPlace(PageWith("<< /Properties << /P0 << /MCID 1 /K << >> >> >> >>", "0 0 m", {}));
  ASSERT_TRUE(inPlace.BuildPages()) << inPlace.Status();
  ASSERT_EQ(inPlace.Page(0)->resources->PropertyCount(), 1u);
  EXPECT_TRUE(inPlace.Page(0)->resources->Property(0)->HasObject());

  // Opened without end: the tokens run out and the page fails cleanly.
  const TracedImport endless = TracedImport::OfBytes(
      PageWith("<< /Properties << /P0 5 0 R >> >>", "0 0 m", {"<< /A << /B << /C << /D 1 endobj"}));
  // Four dictionaries are opened and none is closed. The content never names /P0, so the error has
  // to come from reading the resources, not from an operator that uses them.
  EXPECT_EQ(endless.result, 0);
  EXPECT_NE(endless.status, 0);
  // A property list that is not a dictionary.
  const TracedImport array = TracedImport::OfBytes(PageWith("<< /Properties << /P0 5 0 R >> >>", "0 0 m", {"[1 2]"}));
  EXPECT_TRUE(EndedWith(array, PDFStatusSyntax, "array-where-dictionary-expected"));
}

TEST(PostScriptXObject, DoHandsTheHostItsBytes) {
  const std::string file =
      PageWith("<< /XObject << /PS0 5 0 R /Fm0 6 0 R >> >>", "/Fm0 Do /PS0 Do",
               {PdfBuilder::StreamBody("/Type /XObject /Subtype /PS /Filter /ASCII85Decode", ",p?)`~>"),
                PdfBuilder::StreamBody("/Subtype /Form /BBox [0 0 1 1]", "0 0 m")});
  const TracedImport traced = TracedImport::OfBytes(file);
  EXPECT_EQ(traced.status, 0);
  ASSERT_EQ(traced.played.size(), 1u);
  // rfind at position 0 is a prefix test. Five ASCII85 digits make four bytes, so length=4 shows
  // that the host gets the decoded data and not the seven characters stored in the stream.
  EXPECT_EQ(traced.played[0].rfind("PlayPostScript data={length=4", 0), 0u) << traced.played[0];
  EXPECT_TRUE(EndedWith(TracedImport::OfBytes(file, {"PlayPostScript"}), PDFStatusHostRefused, "host-refused"));
}

}  // namespace

namespace {

TEST(OperatorTable, EveryOperatorHasItsHandler) {
  // Each operator with as many operands as it needs at least, inside a text
  // object where it must be: none may fail for want of a handler.
  const char* names[] = {"b",  "B",  "b*", "B*", "f",   "F",   "f*", "s",   "S",  "n",  "h",  "W",   "W*", "m",  "l",
                         "c",  "v",  "y",  "re", "cm",  "q",   "Q",  "w",   "J",  "j",  "M",  "i",   "ri", "d",  "gs",
                         "CS", "cs", "SC", "sc", "SCN", "scn", "G",  "g",   "RG", "rg", "K",  "k",   "BT", "ET", "Tc",
                         "Tw", "Tz", "TL", "Ts", "Tf",  "Tr",  "Td", "TD",  "Tm", "T*", "Tj", "TJ",  "'",  "\"", "Do",
                         "BI", "ID", "EI", "sh", "BMC", "MP",  "PS", "BDC", "DP", "BX", "EX", "EMC", "d0", "d1"};
  for (const char* name : names) {
    const CPDFContentInterpreter::Operator* op = CPDFContentInterpreter::FindOperator(name);
    ASSERT_NE(op, nullptr) << name;
    std::string content = op->text == CPDFContentInterpreter::TextRule::Inside ? "BT " : "";
    // Every operand is the name /N, whatever type the operator wants, so d0 runs as "/N /N d0".
    for (uint8_t i = 0; i < op->minOperands; ++i) content += "/N ";
    content += name;
    RecordingTarget target;
    CVektraPlayer player(&target);
    CPDFContentInterpreter interpreter(&player, nullptr, nullptr, nullptr);
    ASSERT_TRUE(interpreter.Begin());
    interpreter.Run(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    // Names where numbers belong may end the run with some other error, so the result of Run is
    // ignored and only PDFStatusInternal counts as a failure.
    EXPECT_NE(interpreter.Status(), PDFStatusInternal)
        << content << " " << (interpreter.Reason() ? interpreter.Reason() : "");
  }
}

}  // namespace
