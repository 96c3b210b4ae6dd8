// Cross-reference sections: finding them from the end of the file, reading
// them newest first along /Prev, and locating objects through them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "support/DocumentOver.h"
#include "support/Outcome.h"
#include "support/PdfBuilder.h"

namespace {

::testing::AssertionResult Opens(const std::string& bytes, PDFStatus status, const char* reason) {
  // The temporary DocumentOver lives until the end of this full expression, so the document is
  // still there while EndedWith reads its status and reason. A null reason goes with PDFStatusOK.
  return EndedWith(*DocumentOver(bytes).document, status, reason);
}

// Objects 1 catalog, 2 page tree, 3 content stream, 4 page.
PdfBuilder OnePage() {
  PdfBuilder builder;
  // One content string yields the four objects, so with the free entry 0 the trailer says /Size 5
  // and the table header is "0 5". Many tests below search for exactly those texts, so another
  // page or object here would break their replacements.
  builder.AddSimplePages({"0 0 m 612 792 l S"});
  return builder;
}

// Changes the first match only. A missing `from` fails the test but returns the text unchanged, so
// a case cannot quietly run on an unedited file. Edits that change the length are harmless only
// behind the last offset the file relies on; the callers here edit at or after the xref keyword.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Finds the newest copy of an object by searching from the end, where an update has appended it.
// The leading line feed keeps 4 from matching inside "14 0 obj"; adding 1 then steps over it to
// the number itself. The result is -1 if there is no such header line.
int64_t LastObjectOffset(const std::string& file, int number) {
  const size_t at = file.rfind("\n" + std::to_string(number) + " 0 obj\n");
  return at == std::string::npos ? -1 : static_cast<int64_t>(at + 1);
}

TEST(XRefRead, IndexesEveryObject) {
  const std::string file = OnePage().Build();
  DocumentOver doc(file);
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  CPDFXRefTable& table = doc.Parser().XRefTable();
  // Five entries for four objects: the count follows /Size and includes the free entry 0.
  ASSERT_EQ(table.EntryCount(), 5u);
  EXPECT_EQ(table.Start(), PdfBuilder::StartXRefOf(file));
  EXPECT_EQ(table.GetEntry(0)->type, 'f');
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(table.GetEntry(n)->offset, PdfBuilder::ObjectOffset(file, n)) << n;
    EXPECT_EQ(table.GetEntry(n)->type, 'n') << n;
  }
  // Number 5 is the first one past entries 0 to 4. The lookup returns null and also leaves its
  // error on the table, which the next check reads, so the valid lookups come first.
  EXPECT_EQ(table.GetEntry(5), nullptr);
  EXPECT_TRUE(EndedWith(table, PDFStatusSyntax, "object-number-out-of-range"));
  EXPECT_EQ(doc.Parser().NewestTrailerOffset(), static_cast<int64_t>(file.rfind("trailer\n")));
  // A successful seek reads past the header line, so the parser's current line is already the
  // first line of the object's body.
  ASSERT_TRUE(doc.Parser().SeekToObject(CPDFReference(4, 0)));
  // The 15 characters include the space after /Page, which tells the page from the /Pages node.
  EXPECT_EQ(doc.Parser().Line().substr(0, 15), "<< /Type /Page ");
  EXPECT_EQ(doc.Parser().CurrentObject(), CPDFReference(4, 0));
}

TEST(XRefRead, LinesAfterTheLastEOFAreExcluded) {
  PdfBuilder::Options options;
  options.afterEOF = "junk after the end\r\nmore junk\n";
  const std::string file = OnePage().Build(options);
  DocumentOver doc(file);
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  const int64_t eofLine = static_cast<int64_t>(file.rfind("%%EOF"));
  // The limit is the offset of the last readable byte, not one past it: %%EOF has five characters,
  // so its last one is at +4.
  EXPECT_EQ(doc.Parser().DataLimit(), eofLine + 4);  // the final "F"
  // With the limit at +4, an offset of +6 is refused, and the refusal is recorded on the parser
  // for the next check.
  EXPECT_FALSE(doc.Parser().SeekTo(eofLine + 6));
  EXPECT_TRUE(EndedWith(doc.Parser(), PDFStatusSyntax, "offset-out-of-range"));

  // An entry pointing into the excluded lines is refused.
  const std::string junk = "junk after the end";
  // The delta is added to the offset written for object 4, so it is the target minus the true
  // offset: with the object at 300 and the junk at 700 it would be 400. Entries have a fixed
  // width, so the rebuilt file keeps the layout measured here.
  options.offsetDelta[4] = static_cast<int64_t>(file.find(junk)) - PdfBuilder::ObjectOffset(file, 4);
  EXPECT_TRUE(Opens(OnePage().Build(options), PDFStatusSyntax, "xref-entry-offset-past-end"));

  // A last line of one byte is passed over once.
  options.offsetDelta.clear();
  // The same options object is reused, so the delta for object 4 has to be cleared first or this
  // build would fail for the earlier reason.
  options.afterEOF = "x";
  EXPECT_TRUE(Opens(OnePage().Build(options), PDFStatusOK, nullptr));
  // The explicit length of 7 keeps the final zero byte, which a plain C string would drop. Mixed
  // CR, LF and CR LF ends must all be passed over on the way back to %%EOF.
  options.afterEOF = std::string("\r\r\n\r\n\r\0", 7);
  EXPECT_TRUE(Opens(OnePage().Build(options), PDFStatusOK, nullptr));
  // Nothing but line ends follows the header here, so the backward search has to give up with an
  // error once it runs out of file.
  EXPECT_TRUE(
      Opens("%PDF-1.4\n" + std::string(200, '\r') + std::string("\n\r\r\r\0", 5), PDFStatusSyntax, "eof-missing"));

  // Any number of trailing lines, of any length.
  options.afterEOF = std::string(300000, 'z') + "\n" + std::string(2000, '\n');
  EXPECT_TRUE(Opens(OnePage().Build(options), PDFStatusOK, nullptr));
}

TEST(XRefRead, EndOfFileMustBeFound) {
  const std::string good = OnePage().Build();
  const int64_t start = PdfBuilder::StartXRefOf(good);
  PdfBuilder::Options noEOF;
  noEOF.omitEOF = true;
  PdfBuilder::Options zero, past, notXRef;
  zero.startxref = 0;
  past.startxref = static_cast<int64_t>(good.size()) + 10;
  // This offset lies inside the file, so it passes the range check and fails only when the line
  // found there is not the xref keyword.
  notXRef.startxref = PdfBuilder::ObjectOffset(good, 1);
  struct Case {
    const char* what;
    std::string file;
    PDFStatus status;
    const char* reason;
  } cases[] = {
      {"no %%EOF", OnePage().Build(noEOF), PDFStatusSyntax, "eof-missing"},
      {"%%EOF with a trailing space", Replace(good, "%%EOF\n", "%%EOF \n"), PDFStatusSyntax, "eof-missing"},
      {"startxref keyword missing", Replace(good, "startxref\n", "startxrez\n"), PDFStatusSyntax, "startxref-missing"},
      {"startxref value missing", Replace(good, "startxref\n" + std::to_string(start) + "\n", "startxref\n"),
       PDFStatusSyntax, "startxref-out-of-range"},
      {"startxref 0", OnePage().Build(zero), PDFStatusSyntax, "startxref-out-of-range"},
      {"startxref past the end", OnePage().Build(past), PDFStatusSyntax, "startxref-out-of-range"},
      {"startxref not at xref", OnePage().Build(notXRef), PDFStatusSyntax, "xref-keyword-missing"},
      {"CR LF line ends at the end",
       Replace(good, "startxref\n" + std::to_string(start) + "\n%%EOF\n",
               "startxref\r\n" + std::to_string(start) + "\r\n%%EOF\r\n"),
       PDFStatusOK, nullptr},
      {"no line end after %%EOF", good.substr(0, good.size() - 1), PDFStatusOK, nullptr},
  };
  for (const Case& c : cases) EXPECT_TRUE(Opens(c.file, c.status, c.reason)) << c.what;
}

TEST(XRefChain, NewestDefinitionWins) {
  const std::string base = OnePage().Build();
  // The update redefines an existing number, so /Size stays 5; the lambda only builds the options
  // in place.
  const std::string updated = PdfBuilder::AppendUpdate(base, {{4, "<< /Type /Page /Parent 2 0 R >>"}}, [] {
    PdfBuilder::Options o;
    o.size = 5;
    return o;
  }());
  DocumentOver doc(updated);
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  CPDFXRefTable& table = doc.Parser().XRefTable();
  EXPECT_EQ(table.Start(), PdfBuilder::StartXRefOf(updated));
  // The two helpers look at different copies: this one finds the appended object 4, while
  // ObjectOffset on the base gives the old one. Entries 1 to 3 are absent from the update and can
  // only come from the base table through /Prev.
  EXPECT_EQ(table.GetEntry(4)->offset, LastObjectOffset(updated, 4));
  EXPECT_NE(table.GetEntry(4)->offset, PdfBuilder::ObjectOffset(base, 4));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(table.GetEntry(n)->offset, PdfBuilder::ObjectOffset(base, n)) << n;
  EXPECT_EQ(doc.Parser().NewestTrailerOffset(), static_cast<int64_t>(updated.rfind("trailer\n")));
}

TEST(XRefChain, PrevBeforeSizeIsNotFollowed) {
  PdfBuilder::Options options;
  options.size = 5;
  options.prevBeforeSize = true;
  const std::string updated = PdfBuilder::AppendUpdate(OnePage().Build(), {{4, "<< >>"}}, options);
  DocumentOver doc(updated);
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  CPDFXRefTable& table = doc.Parser().XRefTable();
  EXPECT_TRUE(table.GetEntry(4)->IsDefined());
  // The update lists object 4 alone. As the older table is not read, entries 1 to 3 exist because
  // of /Size but stay undefined, and opening the file still succeeds.
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(table.GetEntry(n)->IsDefined()) << n;
}

// An update whose /Prev names its own section.
std::string SelfLoop(const std::string& base, const std::map<int, std::string>& objects) {
  PdfBuilder::Options options;
  options.size = 5;
  options.prev = 1;
  const std::string first = PdfBuilder::AppendUpdate(base, objects, options);
  options.prev = PdfBuilder::StartXRefOf(first);
  return PdfBuilder::AppendUpdate(base, objects, options);
}

TEST(XRefChain, PrevLoopFails) {
  const std::string looped = SelfLoop(OnePage().Build(), {{4, "<< >>"}});
  // Proves that the file really loops before the error is tested. The space after the number stops
  // a longer offset with the same leading digits from matching.
  ASSERT_NE(looped.find("/Prev " + std::to_string(PdfBuilder::StartXRefOf(looped)) + " "), std::string::npos);
  EXPECT_TRUE(Opens(looped, PDFStatusSyntax, "xref-prev-cycle"));
}

TEST(XRefChain, PrevLoopOverALongSectionEndsAtOnce) {
  // A section of many one-entry subsections that names itself as /Prev: each
  // pass over it costs its whole length, so it must not be read again and again.
  std::string base = OnePage().Build();
  std::string looped = SelfLoop(base, {{4, "<< >>"}});
  const size_t xref = static_cast<size_t>(PdfBuilder::StartXRefOf(looped));
  const size_t trailer = looped.find("trailer\n", xref);
  // "xref\n" is five bytes, so this is everything between the keyword line and the trailer:
  // subsection headers together with their entries.
  const std::string subsection = looped.substr(xref + 5, trailer - xref - 5);
  std::string many;
  for (int i = 0; i < 40000; ++i) many += subsection;
  // The copies go in after the keyword, so the section's own offset is unchanged and both
  // startxref and /Prev still lead to it.
  looped.replace(xref + 5, trailer - xref - 5, many);
  DocumentOver doc(looped);
  EXPECT_TRUE(EndedWith(*doc.document, PDFStatusSyntax, "xref-prev-cycle"));
  // Each section is read once: the bytes taken into lines stay within a few
  // times the file, where reading the cycle again and again would take
  // thousands of times.
  EXPECT_LT(doc.Parser().BytesRead(), 3 * looped.size());
}

TEST(XRefTrailer, TrailerKeywordMustStandAlone) {
  PdfBuilder::Options options;
  // This ends as running out of data, not as a bad trailer: the keyword is not accepted on a
  // shared line, and the reader goes on to the end looking for it.
  options.trailerSameLine = true;
  EXPECT_TRUE(Opens(OnePage().Build(options), PDFStatusInternal, "end-of-data"));
  const std::string good = OnePage().Build();
  EXPECT_TRUE(Opens(Replace(good, "trailer\n<<", "trailer\n/Size 5\n<<"), PDFStatusSyntax, "trailer-not-dictionary"));
  // The dictionary may follow after empty lines and comments.
  EXPECT_TRUE(Opens(Replace(good, "trailer\n<<", "trailer\n\n% c\n<<"), PDFStatusOK, nullptr));
  // The inserted dictionary closes at once, and the rest of the old one is left behind it as stray
  // text. Opening succeeds because reading stops at the first closing brackets; it also shows that
  // no space is needed after "<<".
  EXPECT_TRUE(Opens(Replace(good, "trailer\n<< ", "trailer\n<</Size 5 >>\n"), PDFStatusOK, nullptr));
}

TEST(XRefTrailer, SizeIsCheckedBeforeAllocating) {
  const std::string good = OnePage().Build();
  struct Case {
    const char* size;
    PDFStatus status;
    const char* reason;
  } cases[] = {
      {"0", PDFStatusSyntax, "trailer-size-zero"},
      {"x", PDFStatusSyntax, "trailer-size-zero"},
      {"3", PDFStatusSyntax, "xref-subsection-range"},  // the subsection runs past /Size
      {"5", PDFStatusOK, nullptr},
      {"6", PDFStatusOK, nullptr},
      {"-1", PDFStatusOutOfMemory, "xref-size-negative"},
      {"-4294967295", PDFStatusOutOfMemory, "xref-size-negative"},
      {"-4294967296", PDFStatusOutOfMemory, "xref-size-negative"},  // 0 in the low 32 bits
      // More entries than the file has bytes: allowed up to a floor.
      {"100000", PDFStatusOK, nullptr},
      {"1048576", PDFStatusOK, nullptr},
      {"1048577", PDFStatusOutOfMemory, "xref-size-past-file-size"},
      {"4294967295", PDFStatusOutOfMemory, "xref-size-past-file-size"},
      {"4294967296", PDFStatusOutOfMemory, "xref-size-past-file-size"},
      {"99999999999999999999999", PDFStatusOutOfMemory, "xref-size-past-file-size"},
  };
  // The table keeps its five entries whatever /Size says, so 3 passes the size check and fails
  // later at the subsection, while 6 merely leaves an entry undefined. The values around 2^32 show
  // that the size is judged before any narrowing: 4294967296 would be 0 in 32 bits, yet it is
  // reported as too large.
  for (const Case& c : cases) {
    EXPECT_TRUE(Opens(Replace(good, "/Size 5 ", "/Size " + std::string(c.size) + " "), c.status, c.reason)) << c.size;
  }
  // Key names are compared whole, so /Sizes does not count as /Size.
  EXPECT_TRUE(Opens(Replace(good, "/Size 5 ", "/Sizes 5 "), PDFStatusSyntax, "trailer-no-size"));
  EXPECT_TRUE(Opens(Replace(good, "/Size 5 ", "/Size\n5\n"), PDFStatusOK, nullptr));
}

TEST(XRefSection, BadSectionsFail) {
  const std::string good = OnePage().Build();
  char entry1[32];
  // Builds the exact 20-byte line for object 1: ten digits, a space, five digits, a space, the
  // letter, a space and a line feed. In the cases below, the first 16 characters therefore stop
  // before the letter and leave two words, and the first 18 end right after it.
  std::snprintf(entry1, sizeof entry1, "%010lld 00000 n \n", static_cast<long long>(PdfBuilder::ObjectOffset(good, 1)));
  const std::string entry = entry1;
  struct Case {
    const char* what;
    std::string from, to;
    PDFStatus status;
    const char* reason;
  } cases[] = {
      {"count 0", "xref\n0 5\n", "xref\n0 0\n", PDFStatusSyntax, "xref-subsection-range"},
      {"negative count", "xref\n0 5\n", "xref\n0 -1\n", PDFStatusSyntax, "xref-subsection-range"},
      {"count past /Size", "xref\n0 5\n", "xref\n0 6\n", PDFStatusSyntax, "xref-subsection-range"},
      {"first past /Size", "xref\n0 5\n", "xref\n4294967295 5\n", PDFStatusSyntax, "xref-subsection-range"},
      {"first + count overflows", "xref\n0 5\n", "xref\n9223372036854775807 9223372036854775807\n", PDFStatusSyntax,
       "xref-subsection-range"},
      {"count overflows", "xref\n0 5\n", "xref\n0 99999999999999999999999\n", PDFStatusSyntax, "xref-subsection-range"},
      {"negative first", "xref\n0 5\n", "xref\n-1 5\n", PDFStatusSyntax, "xref-subsection-range"},
      {"one word", "xref\n0 5\n", "xref\n05\n", PDFStatusSyntax, "xref-subsection-header"},
      {"no xref keyword", "xref\n0 5\n", "xre \n0 5\n", PDFStatusSyntax, "xref-keyword-missing"},
      {"entry with two words", entry, entry.substr(0, 16) + "\n", PDFStatusSyntax, "xref-entry-fields"},
      {"entry past the file", entry, "9999999999 00000 n \n", PDFStatusSyntax, "xref-entry-offset-past-end"},
      {"free entry past the file", "0000000000 65535 f \n", "9999999999 65535 f \n", PDFStatusSyntax,
       "xref-entry-offset-past-end"},
      {"entry with CR LF", entry, entry.substr(0, 18) + " \r\n", PDFStatusOK, nullptr},
      {"entry with only LF", entry, entry.substr(0, 18) + "\n", PDFStatusOK, nullptr},
      {"two subsections", "xref\n0 5\n0000000000 65535 f \n", "xref\n0 1\n0000000000 65535 f \n1 4\n", PDFStatusOK,
       nullptr},
  };
  // Each case edits a fresh copy at or behind the xref keyword, so startxref and the object
  // offsets stay right and only the edited part can fail. The line-end cases make entries of 21
  // and 19 bytes, which shows that entries are read as lines and not in steps of 20.
  for (const Case& c : cases) EXPECT_TRUE(Opens(Replace(good, c.from, c.to), c.status, c.reason)) << c.what;
}

TEST(XRefSection, ZeroOffsetInUseIsStoredAsFree) {
  PdfBuilder builder = OnePage();
  PdfBuilder::Options options;
  // Subtracting the object's own offset makes the written value exactly 0. That takes a build to
  // measure and a second to apply it.
  options.offsetDelta[3] = -PdfBuilder::ObjectOffset(builder.Build(), 3);
  const std::string file = builder.Build(options);
  // Confirms that the file itself says in use, so the 'f' found below comes from the reader and
  // not from the builder.
  ASSERT_NE(file.find("0000000000 00000 n"), std::string::npos);
  DocumentOver doc(file);
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  EXPECT_EQ(doc.Parser().XRefTable().GetEntry(3)->type, 'f');
  EXPECT_EQ(doc.Parser().XRefTable().GetEntry(3)->offset, 0);
  EXPECT_EQ(doc.Parser().XRefTable().GetEntry(4)->type, 'n');
}

TEST(XRefObjects, HeaderLineMustMatchTheReference) {
  PdfBuilder builder = OnePage();
  builder.AddRaw("5 0 obj << /Type /Font >>\n/OnTheNextLine\nendobj\n");
  builder.AddRaw("6 0 objects\n<< >>\nendobj\n");
  builder.AddRaw("7 1 obj\n<< >>\nendobj\n");
  builder.AddRaw("8 -1 obj\n<< >>\nendobj\n");
  PdfBuilder::Options options;
  const std::string plain = builder.Build();
  // Entry 4 is made to point at object 3, whose header is well formed but carries another number.
  // The plain build supplies both offsets, and a delta changes only digits, so they hold for the
  // second build.
  options.offsetDelta[4] = PdfBuilder::ObjectOffset(plain, 3) - PdfBuilder::ObjectOffset(plain, 4);
  DocumentOver doc(builder.Build(options));
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  CPDFParser& parser = doc.Parser();

  // A value on the header line is never read: the object starts on the next line.
  ASSERT_TRUE(parser.SeekToObject(CPDFReference(5, 0)));
  EXPECT_STREQ(parser.NextToken(), "/OnTheNextLine");

  // Numbers 0 to 8 have entries, so 9 fails at the table, while the other failures come from
  // comparing the header line with the reference.
  struct Case {
    CPDFReference reference;
    const char* reason;  // null: found
  } cases[] = {
      {CPDFReference(3, 0), nullptr},
      {CPDFReference(4, 0), "object-header-mismatch"},  // entry 4 leads to object 3
      {CPDFReference(6, 0), "object-header-mismatch"},
      {CPDFReference(7, 0), "object-header-mismatch"},
      {CPDFReference(7, 1), nullptr},
      // Both generations are read into 32 bits: -1 is 4294967295.
      {CPDFReference(8, 4294967295u), nullptr},
      {CPDFReference(8, 0), "object-header-mismatch"},
      {CPDFReference(9, 0), "object-not-in-xref"},
      {CPDFReference(0, 0), "object-header-mismatch"},  // the free entry 0 leads to the header line
  };
  for (const Case& c : cases) {
    // One parser serves every case and keeps the outcome of the last seek, so it is reset here;
    // otherwise an earlier failure could be taken for this case's result.
    parser.SetStatus(PDFStatusOK);
    EXPECT_EQ(parser.SeekToObject(c.reference), c.reason == nullptr) << c.reference.Number();
    EXPECT_TRUE(EndedWith(parser, c.reason == nullptr ? PDFStatusOK : PDFStatusSyntax, c.reason))
        << c.reference.Number() << " " << c.reference.Generation();
  }
}

TEST(XRefLines, LinesOfAnyLength) {
  // 1048576 letters and two parentheses on a single line, so line and token storage must grow to
  // fit.
  const std::string longString = "(" + std::string(1 << 20, 'a') + ")";
  PdfBuilder builder = OnePage();
  builder.Add("<< /Long " + longString + " /After 1 >>");
  PdfBuilder::Options options;
  // The long trailer line is read during opening, so it is tested before the long object line is
  // reached.
  options.trailerExtra = "/Root 1 0 R /Padding " + std::string(200000, 'p');
  DocumentOver doc(builder.Build(options));
  ASSERT_EQ(doc.Status(), PDFStatusOK);
  CPDFParser& parser = doc.Parser();
  ASSERT_TRUE(parser.SeekToObject(CPDFReference(5, 0)));
  EXPECT_STREQ(parser.NextToken(), "<<");
  EXPECT_STREQ(parser.NextToken(), "/Long");
  // The string comes back as one token with its parentheses, and comparing with a std::string
  // compares the contents. The /After that follows shows that reading stopped exactly at the
  // closing parenthesis.
  EXPECT_EQ(parser.NextToken(), longString);
  EXPECT_STREQ(parser.NextToken(), "/After");
}

}  // namespace
