/*
 * Plays text operators and compares, line by line, the calls that reach a recording host. The
 * first group runs short content streams straight through the content interpreter: it calls a
 * player that copies text runs and passes each call on to the recording target, whose trace is
 * then read without its opening burst. Those tests are largely tables of content, expected calls,
 * final status and operands left over. The second group writes complete files to disk and imports
 * them, which also covers how fonts are declared and numbered across pages. The fixture strings
 * hold fixed object numbers, so objects must be added in the order those numbers expect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PdfBuilder.h"
#include "SampleDocument.h"
#include "VexPDFImport.h"
#include "content/CPDFContentInterpreter.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"
#include "import/PDFHostOperations.h"
#include "resources/CPDFDocumentStore.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

using Lines = std::vector<std::string>;

// Passes every call on to the host and keeps the bytes of each text run
// together with the NULs the host is promised after them.
class RunKeepingPlayer final : public CPDFPlayer {
 public:
  explicit RunKeepingPlayer(IPDFImportTarget* target) : inner_(target) {}
// Each host operation gets an override that hands its arguments to Keep before forwarding them, so
// a run is kept even when the host then refuses it. The leading 0 gives Keep a first argument for
// operations that have none of their own.
#define FORWARD(slot, name, params, args) \
  int32_t name params override {          \
    Keep(0 VEXPDF_HOST_THEN args);        \
    return inner_.name args;              \
  }
  VEXPDF_HOST_OPERATIONS(FORWARD)
#undef FORWARD
  std::vector<std::string> runs;

 private:
  // Takes the arguments of the other operations and drops them. For a const PDFTextRun* both
  // overloads match exactly and the one that is not a template wins; a pointer to a non-const run
  // would land here and nothing would be kept.
  template <class... Args>
  void Keep(int, Args...) {}
  void Keep(int, const PDFTextRun* run) {
    // The run's length leaves out the closing NULs, so they are added to the number of bytes
    // copied: two for UTF-16, one otherwise. A two-byte UTF-16 run is kept as four bytes.
    const size_t nuls = run->encoding == PDFTextEncodingUTF16BE ? 2 : 1;
    runs.emplace_back(reinterpret_cast<const char*>(run->bytes), static_cast<size_t>(run->length) + nuls);
  }
  CVektraPlayer inner_;
};

// The object numbers in these strings are fixed: Helvetica must be object 3, the Type0 font object
// 4 and its descendant object 5. Both fixtures below reserve 1 and 2 first to make that so.
const std::string kHelvetica = PdfBuilder::StandardFont("Helvetica");
// The expected lines name this font ExampleMincho, without the ABCDEF+ prefix.
const char* const kMincho =
    "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+ExampleMincho /Encoding /Identity-H"
    " /DescendantFonts [5 0 R] >>";
const char* const kDescendant = "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ExampleMincho >>";
const char* const kResources = "<< /Font << /F1 3 0 R /F2 4 0 R >> >>";
// A font written in place is the only entry of its /Font dictionary.
const char* const kInlineFont = "<< /Font << /F3 /Inline /Subtype /Type1 /BaseFont /Courier >> >>";

// NoResources hands the interpreter a null resources pointer, although the page itself has a
// /Resources dictionary.
enum class Fonts { Registered, Unregistered, NoResources };

// One page whose resources name /F1 Helvetica and /F2 a Type0 font (or, with
// kInlineFont, /F3 Courier written in place). Registered as delivery does
// it, they are entries of the font table; unregistered, /F3 still holds its
// own font and the others no index.
struct TextPage {
  explicit TextPage(Fonts fonts = Fonts::Registered, std::vector<RecordingTarget::Refusal> refusals = {},
                    const char* resourcesText = kResources) {
    PdfBuilder b("1.4");
    // Numbers 1 and 2 are set aside so that the fonts that follow become objects 3, 4 and 5, as
    // kResources and kMincho refer to them.
    b.Reserve();
    b.Reserve();
    b.Add(kHelvetica);
    b.Add(kMincho);
    b.Add(kDescendant);
    b.AddSimplePages({"q Q"}, "", resourcesText);
    document = std::make_unique<DocumentOver>(b.Build());
    ready = document->BuildPages() && document->Page(0) != nullptr;
    // The interpreter stays null on this path and Run dereferences it, so ready has to be true
    // before Run is called.
    if (!ready) return;
    CPDFDocumentStore& store = document->document->Store();
    CPDFPageResources* resources = document->Page(0)->resources.get();
    // Registration has to come before the interpreter runs, because "Tf" sends the table index
    // that the resource entry holds at that moment.
    if (fonts == Fonts::Registered) ready = ready && store.RegisterFonts(*resources);
    if (fonts == Fonts::NoResources) resources = nullptr;
    for (auto& refusal : refusals) target.Refuse(refusal);
    interpreter = std::make_unique<CPDFContentInterpreter>(&player, &store, resources, &document->Parser());
    ready = ready && interpreter->Begin();
  }
  // Runs exactly the content's bytes, so that a read past them is caught.
  bool Run(const std::string& content) {
    // The bytes are copied to a buffer of their exact size because a std::string keeps a NUL after
    // its last character, which would hide a read one byte too far.
    const std::vector<uint8_t> bytes(content.begin(), content.end());
    return interpreter->Run(bytes.data(), bytes.size());
  }
  // The calls after the opening burst.
  Lines Played() const {
    const Lines& all = target.Lines();
    // The opening burst is 12 calls. If it grows or shrinks, this number must follow, or every
    // expected list is shifted. A trace shorter than the burst counts as nothing played.
    return all.size() < 12 ? Lines{} : Lines(all.begin() + 12, all.end());
  }

  // Members are destroyed in reverse order, so the interpreter goes before the player, target and
  // document it was given pointers to. Keep it declared after them.
  std::unique_ptr<DocumentOver> document;
  RecordingTarget target;
  RunKeepingPlayer player{&target};
  std::unique_ptr<CPDFContentInterpreter> interpreter;
  bool ready = false;
};

// What "BT" sends.
const Lines kBegin = {"BeginText",
                      "SetTextMatrix matrix=[1 0 0 0 1 0 0 0 1]",
                      "SetTextLineMatrix matrix=[1 0 0 0 1 0 0 0 1]",
                      "SetCharSpacing spacing=0",
                      "SetWordSpacing spacing=0",
                      "SetHorizontalScaling percent=100",
                      "SetTextLeading leading=0",
                      "SetTextRise rise=0",
                      "SetTextRenderMode mode=0"};

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A ShowText line; bytes as the trace writes them.
std::string Shown(const std::string& bytes, size_t length, const std::string& adjustment = "0", int encoding = 0) {
  // The length counts the run's real bytes while the text is in the trace's escaped form, so the
  // two can differ: the three bytes backslash, n, a are traced as two backslashes, n, a, with
  // length 3.
  return "ShowText run={encoding=" + std::to_string(encoding) + " adjustment=" + adjustment +
         " length=" + std::to_string(length) + " bytes=\"" + bytes + "\"}";
}

// One row of a table: the content to run and all that must be true afterwards. The defaults
// describe a run that succeeds and uses up its operands.
struct Case {
  std::string content;
  Lines played;  // after the opening burst
  PDFStatus status = PDFStatusOK;
  const char* reason = nullptr;  // the check that fires
  // Shows how far a refused operator got: a check that fires before the operands are taken leaves
  // them on the stack, and surplus operands stay there after a success too.
  size_t operandsLeft = 0;
};

void Check(const std::vector<Case>& cases, Fonts fonts = Fonts::Registered, const char* resources = kResources) {
  for (const Case& c : cases) {
    // A new page for each case, so that leading, render mode, font or an open text object cannot
    // carry over from the row before.
    TextPage page(fonts, {}, resources);
    // A failed assertion returns from Check alone: the remaining rows are skipped, but the test
    // that called it goes on.
    ASSERT_TRUE(page.ready) << c.content << " " << page.document->Status();
    EXPECT_EQ(page.Run(c.content), c.status == PDFStatusOK) << c.content;
    EXPECT_TRUE(EndedWith(*page.interpreter, c.status, c.reason)) << c.content;
    EXPECT_EQ(page.Played(), c.played) << c.content;
    EXPECT_EQ(page.interpreter->Operands().Count(), c.operandsLeft) << c.content;
  }
}

// An operator refused for its place leaves its operands untouched, hence 6 left for "Tm" and 3 for
// the double quote. Calls sent before the refusal stay in the trace, so "BT BT" still shows one
// full "BT".
TEST(TextOperators, TextObjectsAndTheInTextChecks) {
  Check({
      {"1 Tc", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"BT BT", kBegin, PDFStatusSyntax, "operator-inside-text"},
      {"ET", {}, PDFStatusSyntax, "operator-outside-text"},
      {"BT ET BT ET", Join({kBegin, {"EndText"}, kBegin, {"EndText"}})},
      {"BT 1 Td ET", kBegin, PDFStatusSyntax, "operands-missing", 1},
      {"BT ET 0 0 Td", Join({kBegin, {"EndText"}}), PDFStatusSyntax, "operator-outside-text", 2},
      {"1 Tw", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"1 Tz", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"1 TL", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"1 Ts", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"1 0 0 1 0 0 Tm", {}, PDFStatusSyntax, "operator-outside-text", 6},
      {"T*", {}, PDFStatusSyntax, "operator-outside-text"},
      {"(x) Tj", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"(x) '", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"[(x)] TJ", {}, PDFStatusSyntax, "operator-outside-text", 1},
      {"1 2 (x) \"", {}, PDFStatusSyntax, "operator-outside-text", 3},
      // "Tf" and "Tr" need no text object.
      {"/F1 12 Tf 2 Tr",
       {"SetFont font={name=\"Helvetica\" kind=0 index=0}", "SetFontSize size=12", "SetTextRenderMode mode=2"}},
      // A text object stays open to the end of the page's streams.
      {"BT", kBegin},
  });
}

// "TD" sets the leading to the negated ty and then moves, so "0 -14 TD" gives leading 14 and the
// next "T*" moves by -14. With leading 0 the negation yields negative zero, traced as "-0". "Tm"
// takes the last six operands a b c d e f, leaving the 9 of the longer row, and sends the rows [a
// b 0], [c d 0], [e f 1] as both the text matrix and the line matrix.
TEST(TextOperators, ParametersLeadingAndPositions) {
  Check({
      {"BT 0 -14 TD T* ET", Join({kBegin,
                                  {"SetTextLeading leading=14", "MoveTextPosition tx=0 ty=-14",
                                   "MoveTextPosition tx=0 ty=-14", "EndText"}})},
      // The leading is that of "TL" or "TD"; "BT" and "ET" set it back to 0.
      {"BT 20 TL T* 3 4 Td T*", Join({kBegin,
                                      {"SetTextLeading leading=20", "MoveTextPosition tx=0 ty=-20",
                                       "MoveTextPosition tx=3 ty=4", "MoveTextPosition tx=0 ty=-20"}})},
      {"BT 20 TL ET BT T*",
       Join({kBegin, {"SetTextLeading leading=20", "EndText"}, kBegin, {"MoveTextPosition tx=0 ty=-0"}})},
      // Spacing and rise are sent whether or not they change.
      {"BT 2 Tc 3 Tw 4 Ts 2 Tc 0 Tw 90 Tz 90 Tz",
       Join({kBegin,
             {"SetCharSpacing spacing=2", "SetWordSpacing spacing=3", "SetTextRise rise=4", "SetCharSpacing spacing=2",
              "SetWordSpacing spacing=0", "SetHorizontalScaling percent=90", "SetHorizontalScaling percent=90"}})},
      {"BT 0 Tz", Join({kBegin, {"SetHorizontalScaling percent=0"}})},
      {"BT -1 Tz", kBegin, PDFStatusSyntax, "text-negative-scaling"},
      {"BT 1 2 3 4 5 6 Tm",
       Join({kBegin, {"SetTextMatrix matrix=[1 2 0 3 4 0 5 6 1]", "SetTextLineMatrix matrix=[1 2 0 3 4 0 5 6 1]"}})},
      {"BT 9 1 2 3 4 5 6 Tm",
       Join({kBegin, {"SetTextMatrix matrix=[1 2 0 3 4 0 5 6 1]", "SetTextLineMatrix matrix=[1 2 0 3 4 0 5 6 1]"}}),
       PDFStatusOK, nullptr, 1},
      {"BT 1 2 3 4 5 Tm", kBegin, PDFStatusSyntax, "operands-missing", 5},
  });
}

// The mode is compared with the current one, which "BT" has just set to 0; that is why "0 Tr"
// directly after it sends nothing. A fraction is cut off (2.9 becomes 2), and the result must lie
// between 0 and 7. The operand is already taken when the range check fires, so none is left.
TEST(TextOperators, RenderModeIsSentWhenItChanges) {
  Check({
      {"BT 2 Tr 2 Tr", Join({kBegin, {"SetTextRenderMode mode=2"}})},
      {"BT 0 Tr 7 Tr 0 Tr", Join({kBegin, {"SetTextRenderMode mode=7", "SetTextRenderMode mode=0"}})},
      // "BT" sends mode 0 and starts from it again.
      {"BT 3 Tr ET BT 3 Tr",
       Join({kBegin, {"SetTextRenderMode mode=3", "EndText"}, kBegin, {"SetTextRenderMode mode=3"}})},
      {"2.9 Tr", {"SetTextRenderMode mode=2"}},
      {"8 Tr", {}, PDFStatusSyntax, "text-render-mode"},
      {"-1 Tr", {}, PDFStatusSyntax, "text-render-mode"},
  });
}

// The text passes through two layers of escaping: C++ halves the backslashes of the content, and
// the trace doubles those of the run. Escaped parentheses and backslashes lose their backslash,
// while "\n" stays as two bytes. Octal \377 is 255 and passes; \400 would be 256 and is refused.
// The lone x fails as too short because one character cannot hold both delimiters.
TEST(TextOperators, LiteralStrings) {
  Check({
      {"BT (Hello) Tj", Join({kBegin, {Shown("Hello", 5)}})},
      // A backslash before any other character keeps both bytes.
      {"BT (\\na) Tj", Join({kBegin, {Shown("\\\\na", 3)}})},
      {"BT (\\t\\r\\b\\f) Tj", Join({kBegin, {Shown("\\\\t\\\\r\\\\b\\\\f", 8)}})},
      {"BT (\\101) Tj", Join({kBegin, {Shown("A", 1)}})},
      {"BT (\\000\\377x) Tj", Join({kBegin, {Shown("\\x00\\xffx", 3)}})},
      {"BT (\\(x\\)\\\\) Tj", Join({kBegin, {Shown("(x)\\\\", 4)}})},
      {"BT () Tj", Join({kBegin, {Shown("", 0)}})},
      // Longer strings are copied eight bytes at a time up to an escape.
      {"BT (exactly8) Tj", Join({kBegin, {Shown("exactly8", 8)}})},
      {"BT (abcdefg\\(hijklmnop) Tj", Join({kBegin, {Shown("abcdefg(hijklmnop", 17)}})},
      {"BT (abcdefgh\\101ijklmnop\\\\) Tj", Join({kBegin, {Shown("abcdefghAijklmnop\\\\", 18)}})},
      {"BT (a\\nbcdefghijklmnopqrstuvwxyz) Tj", Join({kBegin, {Shown("a\\\\nbcdefghijklmnopqrstuvwxyz", 28)}})},
      // Octal codes have exactly three digits and stay within a byte.
      {"BT (\\12a) Tj", kBegin, PDFStatusSyntax, "text-string-octal", 1},
      {"BT (\\12) Tj", kBegin, PDFStatusSyntax, "text-string-octal", 1},
      {"BT (\\400) Tj", kBegin, PDFStatusSyntax, "text-string-octal", 1},
      {"BT (\\1) Tj", kBegin, PDFStatusSyntax, "text-string-octal", 1},
      // A line end after a backslash joins the lines.
      {"BT (ab\\\r\ncd) Tj", Join({kBegin, {Shown("abcd", 4)}})},
      // Not strings at all.
      {"BT 12 Tj", kBegin, PDFStatusSyntax, "text-not-a-string", 1},
      {"BT x Tj", kBegin, PDFStatusSyntax, "text-string-short", 1},
  });
}

// A leading FEFF, in either case, is removed and switches the run to encoding 1, so <FEFF0041> has
// length 2. An odd number of digits is completed with a 0: <414> becomes 41 40, or "A@". <FEF>
// becomes FE F0, which is no mark, and stays in encoding 0.
TEST(TextOperators, HexadecimalStrings) {
  Check({
      {"BT <48656C6C6F> Tj", Join({kBegin, {Shown("Hello", 5)}})},
      {"BT <48656c6C6f> Tj", Join({kBegin, {Shown("Hello", 5)}})},
      {"BT <FEFF0041> Tj", Join({kBegin, {Shown("\\x00A", 2, "0", 1)}})},
      {"BT <feFf0041> Tj", Join({kBegin, {Shown("\\x00A", 2, "0", 1)}})},
      {"BT <FEFF> Tj", Join({kBegin, {Shown("", 0, "0", 1)}})},
      {"BT <FEF> Tj", Join({kBegin, {Shown("\\xfe\\xf0", 2)}})},
      {"BT <414> Tj", Join({kBegin, {Shown("A@", 2)}})},
      {"BT <> Tj", Join({kBegin, {Shown("", 0)}})},
      // Line ends inside are dropped by the tokenizer; other white space is refused.
      {"BT <41\n42> Tj", Join({kBegin, {Shown("AB", 2)}})},
      {"BT <41 42> Tj", kBegin, PDFStatusSyntax, "text-hex-digit", 1},
      {"BT <4G> Tj", kBegin, PDFStatusSyntax, "text-hex-digit", 1},
  });
}

// The single quote moves to the next line and then shows its string. The double quote first sends
// its first operand as word spacing and its second as character spacing. The string is decoded
// last, so with <4G> the spacing and the move have already reached the host and the three operands
// are gone when the check fires.
TEST(TextOperators, QuoteOperators) {
  Check({
      {"BT 10 TL (x) '", Join({kBegin, {"SetTextLeading leading=10", "MoveTextPosition tx=0 ty=-10", Shown("x", 1)}})},
      {"BT 10 TL 1 2 (y) \"", Join({kBegin,
                                    {"SetTextLeading leading=10", "SetWordSpacing spacing=1",
                                     "SetCharSpacing spacing=2", "MoveTextPosition tx=0 ty=-10", Shown("y", 1)}})},
      {"BT 1 (y) \"", kBegin, PDFStatusSyntax, "operands-missing", 2},
      {"BT 1 2 <4G> \"",
       Join({kBegin, {"SetWordSpacing spacing=1", "SetCharSpacing spacing=2", "MoveTextPosition tx=0 ty=-0"}}),
       PDFStatusSyntax, "text-hex-digit"},
  });
}

// The array is one operand, and its strings are sent as they are found, each with the adjustment
// that stands before it. The adjustment falls back to 0 after a string, so in [(A)(B)<43>] all
// three have 0. A bad digit in a later string therefore does not take back the runs before it, and
// the array stays on the stack. After an escaped backslash the parenthesis closes the string;
// after a single backslash it does not.
TEST(TextOperators, ShowTextArrays) {
  Check({
      {"BT [(A) -250 (B)] TJ", Join({kBegin, {Shown("A", 1), Shown("B", 1, "-250")}})},
      {"BT [1 2 3] TJ", kBegin},
      {"BT [] TJ", kBegin},
      // Only the first number before a string counts; a trailing one is ignored.
      {"BT [-100 (A) 5 6 <42> 7] TJ", Join({kBegin, {Shown("A", 1, "-100"), Shown("B", 1, "5")}})},
      {"BT [(A)(B)<43>] TJ", Join({kBegin, {Shown("A", 1), Shown("B", 1), Shown("C", 1)}})},
      {"BT [(a\\)b) 3.5 (c)] TJ", Join({kBegin, {Shown("a)b", 3), Shown("c", 1, "3.5")}})},
      {"BT [(a\\\\) 3 (c)] TJ", Join({kBegin, {Shown("a\\\\", 2), Shown("c", 1, "3")}})},
      {"BT [(a(b<) 2 (c)] TJ", Join({kBegin, {Shown("a(b<", 4), Shown("c", 1, "2")}})},
      {"BT [<41> -7(b>)] TJ", Join({kBegin, {Shown("A", 1), Shown("b>", 2, "-7")}})},
      // As Ghostscript writes them: no space after a string or an array.
      {"BT (Ag)Tj [(Hello \\(w)10.0073(orld\\) from)]TJ",
       Join({kBegin, {Shown("Ag", 2), Shown("Hello (w", 8), Shown("orld) from", 10, "10.0073")}})},
      // A string still open at the end is ignored.
      {"BT [(x) <41] TJ", Join({kBegin, {Shown("x", 1)}})},
      {"BT (x) TJ", kBegin, PDFStatusSyntax, "text-array-brackets", 1},
      {"BT [(a) <4G>] TJ", Join({kBegin, {Shown("a", 1)}}), PDFStatusSyntax, "text-hex-digit", 1},
  });
}

// Names are matched with their case, so /f1 is not /F1. The operands left show the order of the
// steps: the size is taken first, the name stays on the stack until its entry is found, and the
// size is checked for its sign after the font is sent.
TEST(TextOperators, FontsByTableIndex) {
  Check({
      {"/F1 12 Tf /F2 9.5 Tf /F1 1 Tf",
       {"SetFont font={name=\"Helvetica\" kind=0 index=0}", "SetFontSize size=12",
        "SetFont font={name=\"ExampleMincho\" kind=3 index=1 cmap=46}", "SetFontSize size=9.5",
        "SetFont font={name=\"Helvetica\" kind=0 index=0}", "SetFontSize size=1"}},
      {"/F9 12 Tf", {}, PDFStatusSyntax, "resource-name-unknown", 1},
      {"/f1 12 Tf", {}, PDFStatusSyntax, "resource-name-unknown", 1},
      // The font is sent before its size is refused.
      {"/F1 -1 Tf", {"SetFont font={name=\"Helvetica\" kind=0 index=0}"}, PDFStatusSyntax, "text-negative-font-size"},
      {"12 Tf", {}, PDFStatusSyntax, "operands-missing", 1},
  });
  Check({{"/F3 12 Tf", {"SetFont font={name=\"Courier\" kind=0 index=0}", "SetFontSize size=12"}}}, Fonts::Registered,
        kInlineFont);
  // Before registration, an entry that holds its own font is sent with index
  // -1, and an entry without one names no table entry yet.
  Check({{"/F3 12 Tf", {"SetFont font={name=\"Courier\" kind=0 index=-1}", "SetFontSize size=12"}}},
        Fonts::Unregistered, kInlineFont);
  // The name is found, so it has left the stack by the time the missing index is refused; no
  // operand remains.
  Check({{"/F1 12 Tf", {}, PDFStatusSyntax, "font-index"}}, Fonts::Unregistered);
  // Without resources the lookup cannot start, so the name is still on the stack.
  Check({{"/F1 12 Tf", {}, PDFStatusSyntax, "text-font-no-resources", 1}}, Fonts::NoResources);
}

TEST(TextOperators, RunsEndWithTheirNuls) {
  static const char kContent[] = "BT (a\0b) Tj <FEFF0041> Tj [(xy) 5 <7A>] TJ";
  TextPage page;
  // The content holds a NUL, so it is built from the array's size; building it from the pointer
  // alone would end it after "(a". The 1 taken off is the array's own terminator.
  ASSERT_TRUE(page.Run(std::string(kContent, sizeof kContent - 1)));
  // The lengths are 3+1, 2+2, 2+1 and 1+1. The second run is UTF-16 without its FEFF mark, hence
  // two closing NULs.
  EXPECT_EQ(page.player.runs, (std::vector<std::string>{std::string("a\0b\0", 4), std::string("\0A\0\0", 4),
                                                        std::string("xy\0", 3), std::string("z\0", 2)}));
}

TEST(TextOperators, HostRefusalStopsTheText) {
  // The content makes each of these calls. It has no "Tr", so the render mode it sends comes from
  // "BT".
  for (const char* operation : {"BeginText", "SetTextRenderMode", "ShowText", "SetFont", "EndText", "SetTextLeading"}) {
    TextPage page(Fonts::Registered, {{operation, 1}});
    ASSERT_TRUE(page.ready);
    EXPECT_FALSE(page.Run("BT /F1 12 Tf 14 TL (a) Tj ET")) << operation;
    EXPECT_EQ(page.interpreter->Status(), PDFStatusHostRefused) << operation;
    // The refusal must end the run with its own status, not be passed over or reported as a syntax
    // error.
    EXPECT_EQ(page.target.RefusedCount(), 1) << operation;
  }
}

TEST(TextOperators, BadInputEndsCleanly) {
  // 262144 bytes in a single string, to run the copying over a large length.
  std::string longString(1 << 18, 'a');
  std::string manyStrings = "[";
  for (int i = 0; i < 20000; ++i) manyStrings += "(a) -1 ";
  std::string manyEscapes;
  // Each round is six bytes that decode to two, "(A": 600000 bytes in, 200000 out, with no stretch
  // of plain characters between the escapes.
  for (int i = 0; i < 100000; ++i) manyEscapes += "\\(\\101";
  // The number of runs is compared here in place of the traced lines, which would be very long for
  // these inputs.
  struct Bad {
    std::string content;
    PDFStatus status;
    size_t runs;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"BT (" + longString + ") Tj", PDFStatusOK, 1},
      {"BT " + manyStrings + "] TJ", PDFStatusOK, 20000},
      {"BT (" + manyEscapes + ") Tj", PDFStatusOK, 1},
      // Unbalanced parentheses, and strings the data ends inside.
      {"BT (a(b)) Tj", PDFStatusSyntax, 0, "string-nested-parenthesis"},
      {"BT (abc\\", PDFStatusSyntax, 0, "string-unterminated"},
      {"BT (abc\\)", PDFStatusSyntax, 0, "string-unterminated"},
      {"BT (" + longString, PDFStatusSyntax, 0, "string-unterminated"},
      {"BT <414", PDFStatusSyntax, 0, "hex-string-unterminated"},
      // An array the data ends inside is dropped with its unfinished line.
      {"BT " + manyStrings, PDFStatusOK, 0},
  };
  for (const Bad& c : cases) {
    TextPage page;
    ASSERT_TRUE(page.ready);
    // Messages quote the first 40 characters, since some contents are hundreds of thousands of
    // bytes long.
    EXPECT_EQ(page.Run(c.content), c.status == PDFStatusOK) << c.content.substr(0, 40);
    EXPECT_TRUE(EndedWith(*page.interpreter, c.status, c.reason)) << c.content.substr(0, 40);
    EXPECT_EQ(page.player.runs.size(), c.runs) << c.content.substr(0, 40);
  }
}

}  // namespace

namespace {

// Imports a whole file through the export with a recording host.
Lines ImportLines(const std::string& file, int32_t* status) {
  static int counter = 0;
  // The counter gives each import in this process its own file name, so one call does not
  // overwrite the file of another.
  const std::string path = WriteTempFile(file, "text-" + std::to_string(++counter) + ".pdf");
  RecordingTarget target;
  PDFImportParams params{};
  // This points into path, which has to live until the import returns.
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  ImportPDFFileToVektra(&params);
  *status = params.status;
  return target.Lines();
}

Lines Matching(const Lines& lines, std::initializer_list<const char*> prefixes) {
  Lines out;
  for (const std::string& line : lines) {
    for (const char* prefix : prefixes) {
      // The search from position 0 matches at the start of the line or not at all. A line is added
      // once for each prefix it begins with, so the prefixes passed together must not overlap.
      // "SetFont " carries its space to keep "SetFontSize" out.
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
  }
  return out;
}

// Indexes follow the order in which the pages first name each font: Helvetica 0, ExampleMincho 1,
// then Courier 2 from the second page. The third page lists the first two in reverse, yet they
// keep their indexes because they are the same objects.
TEST(TextImport, FontsAreDeclaredOnceAndSelectedByIndex) {
  PdfBuilder b("1.4");
  b.Reserve();
  b.Reserve();
  b.Add(kHelvetica);   // 3
  b.Add(kMincho);      // 4
  b.Add(kDescendant);  // 5
  // The pages refer to streams 9, 10 and 11 before those exist, so the three pages and then the
  // three streams must be added in exactly this order.
  b.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + std::string(kResources) +
        " /Contents 9 0 R >>");  // 6
  b.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + std::string(kInlineFont) +
        " /Contents 10 0 R >>");  // 7
  b.Add(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F2 4 0 R /F1 3 0 R >> >>"
      " /Contents 11 0 R >>");  // 8
  // The first string decodes to 12 bytes: the octal code, both escaped parentheses and the doubled
  // backslash give one byte each, while "\n" stays as two. The hexadecimal string has no FEFF
  // mark, so its four bytes go out in encoding 0.
  b.AddStream("", "BT /F1 12 Tf 72 700 Td (Caf\\351 \\(1\\)\\\\ \\n) Tj /F2 10 Tf <00410042> Tj ET");
  b.AddStream("", "BT /F3 9 Tf [(x) -20 <FEFF00E9>] TJ ET");
  b.AddStream("", "BT /F2 5 Tf /F1 6 Tf ET");
  // The two reserved numbers are filled in last, once the page numbers 6 to 8 are settled.
  b.Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Set(2, "<< /Type /Pages /Kids [6 0 R 7 0 R 8 0 R] /Count 3 >>");
  int32_t status = -1;
  const Lines lines = ImportLines(b.Build(), &status);
  ASSERT_EQ(status, PDFStatusOK);
  EXPECT_EQ(Matching(lines, {"DeclareFonts", "SetFont ", "ShowText", "BeginPage"}),
            (Lines{"DeclareFonts count=3 fonts=[{name=\"Helvetica\" kind=0 index=0} "
                   "{name=\"ExampleMincho\" kind=3 index=1 cmap=46} {name=\"Courier\" kind=0 index=2}] cancel=0",
                   "BeginPage media=[0 0 612 792] crop=[0 0 612 792] rotation=0",
                   "SetFont font={name=\"Helvetica\" kind=0 index=0}",
                   "ShowText run={encoding=0 adjustment=0 length=12 bytes=\"Caf\\xe9 (1)\\\\ \\\\n\"}",
                   "SetFont font={name=\"ExampleMincho\" kind=3 index=1 cmap=46}",
                   "ShowText run={encoding=0 adjustment=0 length=4 bytes=\"\\x00A\\x00B\"}",
                   "BeginPage media=[0 0 612 792] crop=[0 0 612 792] rotation=0",
                   "SetFont font={name=\"Courier\" kind=0 index=2}",
                   "ShowText run={encoding=0 adjustment=0 length=1 bytes=\"x\"}",
                   "ShowText run={encoding=1 adjustment=-20 length=2 bytes=\"\\x00\\xe9\"}",
                   "BeginPage media=[0 0 612 792] crop=[0 0 612 792] rotation=0",
                   "SetFont font={name=\"ExampleMincho\" kind=3 index=1 cmap=46}",
                   "SetFont font={name=\"Helvetica\" kind=0 index=0}"}));
  // Confirms that all three pages were played to their end, which the list above does not show.
  EXPECT_EQ(Matching(lines, {"EndPage"}).size(), 3u);
}

// Ties the test to the content of the sample: its first and last font selections and its number of
// text runs. Adding or removing text there means changing the 11 here, and adding fonts may change
// the index 2.
TEST(TextImport, SampleDocumentShowsTextInStandardAndCompositeFonts) {
  int32_t status = -1;
  const Lines lines = ImportLines(SampleDocument(), &status);
  ASSERT_EQ(status, PDFStatusOK);
  const Lines fonts = Matching(lines, {"SetFont "});
  EXPECT_EQ(fonts.front(), "SetFont font={name=\"Helvetica\" kind=0 index=0}");
  EXPECT_EQ(fonts.back(), "SetFont font={name=\"HeiseiMin-W3\" kind=3 index=2 cmap=33}");
  EXPECT_EQ(Matching(lines, {"ShowText"}).size(), 11u);
}

}  // namespace
