// The tolerant reading mode (PDFImportTolerant): how the bit reaches the
// readers, and what vexpdf does with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "content/CPDFContentScanner.h"
#include "document/CPDFParser.h"
#include "support/MemoryImport.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"
#include "support/SampleDocument.h"
#include "support/ToolRun.h"

namespace {

// One check in StrictSyntaxFailureSuggestsTheFlag expects this text. The checks for its absence
// would still pass if the tool's wording changed, so keep it in step with what vexpdf prints.
const char kHint[] = "--tolerant may read this file";

TEST(TolerantSwitch, EveryCommandTakesTheFlag) {
  const std::string sample = Quote(WriteTempFile(SampleDocument(), "tolerant-sample.pdf"));
  // The empty file only serves to get a temporary path; with ".d" added it names an output folder
  // that does not collide with the file.
  const std::string folder = Quote(WriteTempFile("", "tolerant-svg") + ".d");
  for (const std::string& command : {"info " + sample, "check " + sample, "check --structure " + sample,
                                     "trace " + sample, "svg " + sample + " -o " + folder}) {
    // With true as the second argument the captured text holds standard error as well as standard
    // output, so the hint is looked for in both.
    const ToolRun strict = RunVexpdf(command, true);
    const ToolRun tolerant = RunVexpdf(command + " --tolerant", true);
    EXPECT_EQ(strict.exitCode, 0) << command << "\n" << strict.out;
    EXPECT_EQ(tolerant.exitCode, 0) << command << "\n" << tolerant.out;
    EXPECT_FALSE(Contains(strict.out, kHint)) << command;
  }
  // The sample is strict syntax: both modes deliver the same calls.
  EXPECT_EQ(RunVexpdf("trace " + sample, true).out, RunVexpdf("trace " + sample + " --tolerant", true).out);
}

// A strict run that fails with 8 or 19 points at the flag, on standard error
// only; a tolerant run, and other statuses, do not.
TEST(TolerantSwitch, StrictSyntaxFailureSuggestsTheFlag) {
  // The first file has the "%PDF-" mark with no version number after it, the second has no mark at
  // all. Only the first is to earn the hint, which therefore depends on the status and not on
  // failure alone.
  const std::string header = Quote(WriteTempFile("%PDF-\n" + std::string(200, '%') + "\n", "tolerant-header.pdf"));
  const std::string notPdf = Quote(WriteTempFile(std::string(200, 't') + "\nmore\n", "tolerant-text.pdf"));
  for (const std::string& command : {"info " + header, "check " + header, "trace " + header}) {
    const ToolRun strict = RunVexpdf(command, true);
    EXPECT_EQ(strict.exitCode, 1) << command;
    EXPECT_TRUE(Contains(strict.out, kHint)) << command << "\n" << strict.out;
    EXPECT_FALSE(Contains(RunVexpdf(command + " --tolerant", true).out, kHint)) << command;
    EXPECT_FALSE(Contains(RunVexpdf(command).out, kHint)) << "standard output keeps its format";
  }
  EXPECT_FALSE(Contains(RunVexpdf("info " + notPdf, true).out, kHint));
}

// A file read through a rebuilt cross-reference table is noticed on standard
// error by every command, and in the record of info --json.
TEST(TolerantSwitch, RebuiltTableIsNoticed) {
  PdfBuilder builder;
  builder.AddSimplePages({"0 0 10 10 re f"}, "", "<< >>");
  PdfBuilder::Options lost;
  // Writes 40 as the cross-reference offset, which falls short of the table. The same 40 comes
  // back in the JSON record below, next to the count of the objects written for one page; a
  // further object changes both expected texts.
  lost.startxref = 40;
  const std::string damaged = Quote(WriteTempFile(builder.Build(lost), "tolerant-repaired.pdf"));
  const std::string sound = Quote(WriteTempFile(builder.Build(), "tolerant-sound.pdf"));
  const std::string folder = Quote(WriteTempFile("", "tolerant-repaired-svg") + ".d");
  const char notice[] = "repaired: cross-reference table rebuilt from 4 objects: xref-stream-header";
  for (const std::string command : {"info ", "check ", "check --structure ", "trace ", "svg "}) {
    const std::string tail = command == "svg " ? " -o " + folder : "";
    const ToolRun repaired = RunVexpdf(command + damaged + tail + " --tolerant", true);
    EXPECT_EQ(repaired.exitCode, 0) << command << "\n" << repaired.out;
    EXPECT_TRUE(Contains(repaired.out, notice)) << command << "\n" << repaired.out;
    EXPECT_FALSE(Contains(RunVexpdf(command + damaged + tail + " --tolerant").out, notice)) << command;
    // The colon matters: the svg folder is named "tolerant-repaired-svg", where a hyphen follows
    // "repaired", so its path cannot be taken for the notice.
    EXPECT_FALSE(Contains(RunVexpdf(command + sound + tail + " --tolerant", true).out, "repaired:")) << command;
    EXPECT_EQ(RunVexpdf(command + damaged + tail, true).exitCode, 1) << command;
  }
  // The closing braces in the expected text also pin "repaired" as the last member of the record.
  const ToolRun json = RunVexpdf("info --json --tolerant " + damaged);
  EXPECT_TRUE(Contains(json.out, ",\"repaired\":{\"cause\":\"xref-stream-header\",\"offset\":40,\"objects\":4}}"))
      << json.out;
  EXPECT_FALSE(Contains(RunVexpdf("info --json --tolerant " + sound).out, "repaired"));
}

// GetPDFFileInfo reads bit 1 of its unread field and nothing else there.
TEST(TolerantSwitch, FileInfoReadsOnlyBitOne) {
  const std::string path = WriteTempFile(SampleDocument(), "tolerant-info.pdf");
  // The sample reads the same in both modes, so the answer must not depend on the value: no bits,
  // either flag alone, or all 32 bits. A call that refused unknown bits would fail at the last
  // one.
  for (uint32_t unused : {0u, PDFImportReadWholeFile, PDFImportTolerant, 0xFFFFFFFFu}) {
    PDFFileInfoParams params{};
    params.fileName = path.c_str();
    params.unused = unused;
    EXPECT_EQ(GetPDFFileInfo(&params), 1) << unused;
    EXPECT_EQ(params.status, PDFStatusOK) << unused;
    EXPECT_EQ(params.pageCount, 4u) << unused;
    EXPECT_EQ(params.unused, unused) << "the record's field is not written";
  }
}

}  // namespace

namespace {

using Tokens = std::vector<std::string>;

// Collects tokens until NextToken returns null, then checks that the null came from the end of the
// data and not from a syntax error. The added line ends are white space and give no token.
Tokens TolerantTokens(const std::string& text) {
  const std::string bytes = text + "\n\n\n";
  CPDFParser parser;
  parser.SetTolerant(true);
  parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  Tokens out;
  while (const char* token = parser.NextToken()) out.emplace_back(token);
  EXPECT_TRUE(EndedWith(parser, PDFStatusInternal, "end-of-data")) << "tokens end at the end of data: " << text;
  return out;
}

// Strings stay as written, escapes and line ends included. In "(a (b) \) c)/N" the inner pair is
// counted and the escaped bracket is not, so the token ends at the third closing bracket. The text
// with a zero byte is given its length, 14, since the literal alone would end at that byte.
TEST(TolerantTokens, SplitAtDelimitersAndWhiteSpace) {
  struct Case {
    std::string text;
    Tokens expected;
  } cases[] = {
      {"/Resources<</ProcSet[/PDF/Text]>>", {"/Resources", "<<", "/ProcSet", "[", "/PDF", "/Text", "]", ">>"}},
      {std::string("/A\t/B\f/C\r/D\0/E", 14), {"/A", "/B", "/C", "/D", "/E"}},
      {"2]] R>> 1>>>>", {"2", "]", "]", "R", ">>", "1", ">>", ">>"}},
      {"/MediaBox[0 0 612.5 -792]", {"/MediaBox", "[", "0", "0", "612.5", "-792", "]"}},
      {"5 0 obj<</Length 3 0 R>>stream", {"5", "0", "obj", "<<", "/Length", "3", "0", "R", ">>", "stream"}},
      {"1 0 R% comment /X\n/Y", {"1", "0", "R", "/Y"}},
      {"{1 add}", {"{", "1", "add", "}"}},
      {"/Name#20x/N2", {"/Name#20x", "/N2"}},
      {"(a (b) \\) c)/N", {"(a (b) \\) c)", "/N"}},
      {"(x\\\\)/N", {"(x\\\\)", "/N"}},
      {"(one\ntwo>>)>>", {"(one\ntwo>>)", ">>"}},
      {"<48 65\n6c>/X", {"<48 65\n6c>", "/X"}},
      {"<<>>", {"<<", ">>"}},
      {"[(a)<62>]", {"[", "(a)", "<62>", "]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TolerantTokens(c.text), c.expected) << c.text;
}

// A string cut off by the end gives no partial token: the first call already returns null. Status
// and reason are those of a normal end, so they do not tell the two apart.
TEST(TolerantTokens, UnclosedStringEndsWithTheData) {
  const std::string bytes = "(never closed\n\n\n";
  CPDFParser parser;
  parser.SetTolerant(true);
  parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(parser.NextToken(), nullptr);
  EXPECT_TRUE(EndedWith(parser, PDFStatusInternal, "end-of-data"));
}

// One page drawing a line, then written the ways real producers write it.
struct Quirk {
  const char* name;
  std::string file;
};

// Object numbers follow the order of the Add calls: catalog 1, page tree 2, page 3, content 4. The
// bodies refer to these numbers, so a new object has to come after the stream. With rawPage the
// text follows "3 0 obj" directly, which lets a case put the value on that line.
std::string Page(const std::string& pageBody, const PdfBuildOptions& options = {}, bool rawPage = false) {
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  if (rawPage)
    b.AddRaw("3 0 obj" + pageBody + "\nendobj\n");
  else
    b.Add(pageBody);
  b.AddStream("", "0 0 m 10 10 l S");
  return b.Build(options);
}

const char kPlainPage[] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> >>";

// Changes the first match only; for "xref\n" that is the keyword of the table, as "startxref"
// comes after it. A missing pattern fails the test but returns the text unchanged, because replace
// at npos would throw.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each file has to satisfy two tests: the strict mode refuses it, and the tolerant mode reads it
// with the same calls as the plain page. A new entry must keep the page's drawing and still break
// the strict syntax.
std::vector<Quirk> Quirks() {
  PdfBuildOptions sameLine;
  sameLine.trailerSameLine = true;
  PdfBuildOptions literalId;
  // Both identifiers are the same 16 bytes: once as characters, once in hexadecimal from 30 for
  // "0" to 66 for "f".
  literalId.trailerExtra = "/Root 1 0 R /ID [(0123456789abcdef)<30313233343536373839616263646566>]";
  const std::string plain = Page(kPlainPage);
  // In the last three files a key's name also stands as a value. A plain search for /Contents
  // would stop at the one after /Tabs and find /Parent behind it; reading in pairs makes that one
  // the value of /Tabs and goes on to "/Contents 4 0 R".
  return {
      {"glued", Page("<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 4 0 R/Resources<</ProcSet[/PDF]>>>>")},
      {"nested-values", Page("<< /Type /Page /Group << /S /Transparency /CS /DeviceRGB >> /Trans << >> "
                             "/Annots [ << /A [ 1 [ 2 ] ] >> ] /Parent 2 0 R /MediaBox [0 0 200 200] "
                             "/Contents 4 0 R /Resources << /ProcSet [/PDF] >> >>")},
      {"value-on-obj-line", Page(std::string(" ") + kPlainPage, {}, true)},
      {"trailer-same-line", Page(kPlainPage, sameLine)},
      {"blank-lines-in-xref", Replace(Replace(plain, "\ntrailer", "\n\n  \ntrailer\n"), "xref\n", "xref\n\n")},
      {"tabs-in-xref", Replace(plain, "0000000000 65535 f", "0000000000\t65535 f")},
      {"literal-id", Page(kPlainPage, literalId)},
      // Name values that are keys of the dictionary they stand in.
      {"value-named-like-a-key", Page("<< /Type /Page /Tabs /Contents /Parent 2 0 R /MediaBox [0 0 200 200] "
                                      "/Contents 4 0 R /Resources << >> >>")},
      {"value-named-type", Page("<< /Group /Type /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] "
                                "/Contents 4 0 R /Resources << >> >>")},
      {"repeated-key-with-name-value", Page("<< /Type /Page /Type /MediaBox /Parent 2 0 R /MediaBox [0 0 200 200] "
                                            "/Contents 4 0 R /Resources << >> >>")},
  };
}

TEST(TolerantFiles, ProducerSyntaxImportsWithTheBit) {
  // Read in the strict mode, so the tolerant results are measured against the other mode's calls
  // and not against their own.
  const MemoryImport reference = ImportFromMemory(Page(kPlainPage), true);
  ASSERT_EQ(reference.status, PDFStatusOK) << (reference.reason ? reference.reason : "");
  for (const Quirk& quirk : Quirks()) {
    RecordFixture(quirk.file);  // seeds for the fuzz targets
    const MemoryImport tolerant = ImportFromMemory(quirk.file, true, PDFImportTolerant);
    EXPECT_EQ(tolerant.status, PDFStatusOK) << quirk.name << ": " << (tolerant.reason ? tolerant.reason : "");
    EXPECT_EQ(tolerant.calls, reference.calls) << quirk.name;
  }
  // The plain file reads the same in both modes.
  EXPECT_EQ(ImportFromMemory(Page(kPlainPage), true, PDFImportTolerant).calls, reference.calls);
}

// An inline image's keys and values alternate too: /I is the abbreviation
// of /Interpolate and of /Indexed. A second spelling of a key taken already
// is passed over with its value.
TEST(TolerantFiles, InlineImageNameValuesAreNotKeys) {
  auto file = [](const std::string& image) {
    PdfBuilder b;
    b.Add("<< /Type /Catalog /Pages 2 0 R >>");
    b.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> >>");
    b.AddStream("", image);
    return b.Build();
  };
  // Two by two samples of one 8-bit gray component take 4 bytes, the characters 1234 after ID.
  const MemoryImport plain =
      ImportFromMemory(file("BI /W 2 /H 2 /BPC 8 /CS /G ID 1234\r\nEI"), true, PDFImportTolerant);
  ASSERT_EQ(plain.status, PDFStatusOK) << (plain.reason ? plain.reason : "");
  // Each text adds one pair to the plain image and must change nothing. /ColorSpace repeats /CS,
  // so its value /I is dropped. /Unknown takes /I with it; read as a key, /I would swallow /H.
  // /Width repeats /W and takes the first /H, which leaves "/H 2" as the height.
  for (const char* image :
       {"BI /W 2 /H 2 /BPC 8 /CS /G /ColorSpace /I ID 1234\r\nEI",
        "BI /W 2 /Unknown /I /H 2 /BPC 8 /CS /G ID 1234\r\nEI", "BI /W 2 /Width /H /H 2 /BPC 8 /CS /G ID 1234\r\nEI"}) {
    const MemoryImport run = ImportFromMemory(file(image), true, PDFImportTolerant);
    EXPECT_EQ(run.status, PDFStatusOK) << image << ": " << (run.reason ? run.reason : "");
    EXPECT_EQ(run.calls, plain.calls) << image;
  }
}

TEST(TolerantFiles, StrictModeStillRefusesThem) {
  for (const Quirk& quirk : Quirks()) {
    const MemoryImport strict = ImportFromMemory(quirk.file);
    EXPECT_NE(strict.status, PDFStatusOK) << quirk.name;
  }
}

}  // namespace

namespace {

// Unlike CPDFParser, the content scanner ends with PDFStatusOK at the end of the data. Tokens are
// copied by length, so a zero byte inside one would not cut it short. No line end is added: the
// last word is closed by the end itself.
Tokens ContentTokens(const std::string& text, bool tolerant) {
  CPDFContentScanner scanner;
  scanner.SetTolerant(tolerant);
  scanner.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  Tokens out;
  while (const char* token = scanner.NextContentToken()) out.emplace_back(token, scanner.TokenLength());
  EXPECT_EQ(scanner.Status(), PDFStatusOK) << text;
  return out;
}

// An array comes back as one token, while the marks of a dictionary are tokens of their own. The
// literal with the zero byte is written in two pieces because "\03" would be a single octal
// escape; its length is 8 bytes.
TEST(TolerantContent, WordsEndAtDelimiters) {
  struct Case {
    std::string text;
    Tokens expected;
  } cases[] = {
      {"BT/F1 12 Tf(a(b)c)Tj ET", {"BT", "/F1", "12", "Tf", "(a(b)c)", "Tj", "ET"}},
      {"q[1 2]0 d Q", {"q", "[1 2]", "0", "d", "Q"}},
      {"/P<</MCID 0>>BDC", {"/P", "<<", "/MCID", "0", ">>", "BDC"}},
      {std::string("1\f2\0"
                   "3 re",
                   8),
       {"1", "2", "3", "re"}},
      {"(two\nlines)Tj", {"(two\nlines)", "Tj"}},
      {"(a\\)b)(c\\\\)(d\\\n)Tj", {"(a\\)b)", "(c\\\\)", "(d\\\n)", "Tj"}},
      {"0 0 m%c\n1 1 l", {"0", "0", "m", "1", "1", "l"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentTokens(c.text, true), c.expected) << c.text;
  // Strict words stay glued.
  EXPECT_EQ(ContentTokens("/F1 12 Tf/F2 1 Tf", false), (Tokens{"/F1", "12", "Tf/F2", "1", "Tf"}));
}

// The tolerant scanner counts brackets outside strings and ends the array when the outermost one
// closes; the strict one stops at the first closing bracket outside a string. Joined lines get no
// space between them, so "1\n2" becomes 12. In the array that is cut off, the line with the 3 is
// not completed and the 3 is lost.
TEST(TolerantContent, ArraysNest) {
  struct Case {
    std::string text;
    Tokens tolerant;
    Tokens strict;
  } cases[] = {
      {"[1 [2 3] 4] 0 d", {"[1 [2 3] 4]", "0", "d"}, {"[1 [2 3]", "4]", "0", "d"}},
      {"[(a]) [(b)] (c)] TJ", {"[(a]) [(b)] (c)]", "TJ"}, {"[(a]) [(b)]", "(c)", "]", "TJ"}},
      {"[[[1]]]", {"[[[1]]]"}, {"[[[1]", "]]"}},
      // A bracket inside a string is text; line ends between lines are joined.
      {"[(x [) 1] n", {"[(x [) 1]", "n"}, {"[(x [) 1]", "n"}},
      {"[[1\n2] 3]", {"[[12] 3]"}, {"[[12]", "3]"}},
      {"/P <</A [1 [2]] /B 3>> BDC",
       {"/P", "<<", "/A", "[1 [2]]", "/B", "3", ">>", "BDC"},
       {"/P", "<</A", "[1 [2]", "]", "/B", "3>>", "BDC"}},
      // An array cut off by the end keeps the lines it completed.
      {"[1 [2]\n3", {"[1 [2]"}, {"[1 [2]", "3"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContentTokens(c.text, true), c.tolerant) << c.text;
    EXPECT_EQ(ContentTokens(c.text, false), c.strict) << c.text;
  }
}

}  // namespace

namespace {

// Returns an empty string when the file cannot be opened, which the callers catch with
// ASSERT_FALSE before they import anything.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  // Binary mode, since translated line ends would shift the byte offsets that a cross-reference
  // table holds.
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

// Files of real producers (tests/data/tolerant/make_tolerant_fixtures.sh),
// with classic cross-reference tables and (pdfTeX, dvipdfmx, qpdf) with
// object streams: each reads whole in the tolerant mode, and all but
// tiff2pdf's fail the strict reading. What they
// draw is compared with mutool by the test TolerantFiles.AgreeWithMutool
// (tools/compare_mutool.py).
TEST(TolerantFiles, RealProducersImport) {
  const struct {
    const char* name;
    bool readsStrictly;
  } files[] = {{"cairo.pdf", false},     {"dvipdfmx.pdf", false},    {"groff.pdf", false},    {"gs.pdf", false},
               {"img2pdf.pdf", false},   {"mpl.pdf", false},         {"mutool.pdf", false},   {"pdftex.pdf", false},
               {"qpdf.pdf", false},      {"pdfseparate.pdf", false}, {"pdfunite.pdf", false}, {"pil.pdf", false},
               {"reportlab.pdf", false}, {"tiff2pdf.pdf", true}};
  for (const auto& [name, readsStrictly] : files) {
    const std::string file = ReadFile(std::string(VEXPDF_SOURCE_DIR "/tests/data/tolerant/") + name);
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_EQ(ImportFromMemory(file).status == PDFStatusOK, readsStrictly) << name;
    const MemoryImport tolerant = ImportFromMemory(file, true, PDFImportTolerant);
    EXPECT_EQ(tolerant.status, PDFStatusOK) << name << ": " << (tolerant.reason ? tolerant.reason : "");
    // Guards against an import that reports success but delivers next to nothing.
    EXPECT_GT(tolerant.calls.size(), 10u) << name;
  }
}

// The same files with a startxref that points at the header: the table is
// rebuilt, from the object streams too, and reads like the one written.
TEST(TolerantFiles, RealProducersRepaired) {
  for (const char* name : {"cairo.pdf", "dvipdfmx.pdf", "gs.pdf", "pdftex.pdf", "qpdf.pdf", "reportlab.pdf"}) {
    const std::string file = ReadFile(std::string(VEXPDF_SOURCE_DIR "/tests/data/tolerant/") + name);
    ASSERT_FALSE(file.empty()) << name;
    // The last one is taken, since an updated PDF can hold several. Everything before it stays in
    // place, so the reader only loses the way to the table.
    const size_t at = file.rfind("startxref");
    ASSERT_NE(at, std::string::npos) << name;
    const std::string damaged = file.substr(0, at) + "startxref\n9\n%%EOF\n";
    const MemoryImport repaired = ImportFromMemory(damaged, true, PDFImportTolerant);
    EXPECT_EQ(repaired.status, PDFStatusOK) << name << ": " << (repaired.reason ? repaired.reason : "");
    EXPECT_NE(repaired.repaired, nullptr) << name;
    const std::vector<std::string> calls = ImportFromMemory(file, true, PDFImportTolerant).calls;
    EXPECT_EQ(repaired.calls, calls) << name;
    // Without the cross-reference stream, which is the trailer too: the
    // catalog is found in its object stream.
    const size_t stream = file.rfind("/XRef");
    // The cut below needs a cross-reference stream to remove and an object stream that can hold
    // the catalog; files without both are done.
    if (stream == std::string::npos || file.find("/ObjStm") == std::string::npos) continue;
    // Goes back from /XRef to the " obj" that opens the same object and cuts there, which leaves
    // its two numbers: "endobj\n57 0 obj" becomes "endobj\n57 0". The next line drops that rest
    // after the last line end. The startxref that followed is gone too.
    const std::string cut = file.substr(0, file.rfind(" obj", stream));
    const MemoryImport found = ImportFromMemory(cut.substr(0, cut.find_last_of('\n') + 1), true, PDFImportTolerant);
    EXPECT_EQ(found.status, PDFStatusOK) << name << ": " << (found.reason ? found.reason : "");
    EXPECT_EQ(found.calls, calls) << name;
  }
}

// rfind with position 0 looks only at the start of the call, so this is a prefix test; longer
// names that begin with the prefix are counted as well.
size_t CountCalls(const std::vector<std::string>& calls, const std::string& prefix) {
  size_t count = 0;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) ++count;
  return count;
}

// Resource entries written in place and by reference in one category, and a
// device space named by "cs" without any /ColorSpace entry.
TEST(TolerantFiles, DirectResourceEntriesAndDeviceSpaceNames) {
  PdfBuilder b;
  b.Add("<< /Type /Catalog /Pages 2 0 R >>");
  b.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << "
      "/ExtGState << /A << /Type /ExtGState /LW 3 >> /B 5 0 R /C << /LW 7 >> >> >> >>");
  b.AddStream("", "/A gs /B gs /C gs /DeviceRGB cs 1 0 0 sc /DeviceCMYK CS 0 0 0 1 SC 0 0 m 9 9 l S");
  // Has to be the fifth object, because /B refers to "5 0 R".
  b.Add("<< /Type /ExtGState /LW 5 >>");
  const std::string file = b.Build();
  EXPECT_NE(ImportFromMemory(file).status, PDFStatusOK);
  const MemoryImport tolerant = ImportFromMemory(file, true, PDFImportTolerant);
  ASSERT_EQ(tolerant.status, PDFStatusOK) << (tolerant.reason ? tolerant.reason : "");
  EXPECT_EQ(CountCalls(tolerant.calls, "SetLineWidth"), 4u) << "the opening value and one per gs";
}

}  // namespace
