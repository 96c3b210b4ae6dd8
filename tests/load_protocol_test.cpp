/*
 * Checks how values are read from the token stream: loading by kind, following references,
 * collecting flat arrays and scanning dictionaries for known keys. Most tests give OpenedPdf a
 * list of strings that become objects 1, 2 and so on, and At moves the parser to one of them
 * before the read. Where the parser stands afterwards counts as much as the value, because the
 * next read starts there, so many tests end by asking for one more token. Failures are compared by
 * status and reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "document/CPDFDictionary.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "support/Outcome.h"

namespace {

// Records the first token Parse receives and reads to ">>" (or one token for
// a value that is not a dictionary).
class Probe final : public CPDFDictionary {
 public:
  // Load deals with references and opening brackets before it calls this, so first shows what Load
  // left to be read. It is copied at once, as token is overwritten below.
  bool Parse(CPDFParser& parser) override {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    first = token;
    // Stops at the first closing bracket of either sort and doesn't count nesting, so the test
    // values must be flat.
    while (std::string(token) != ">>" && std::string(token) != "]" && !single) {
      token = parser.NextToken();
      if (token == nullptr) return FailFrom(parser);
    }
    return true;
  }
  std::string first;
  // Set before Load for a bare value such as a name. It has no closing bracket, and the loop would
  // run on into whatever follows.
  bool single = false;
};

// Each row loads object 2 and checks which token Parse got and which one follows the load. After
// "1 0 R" the parser must be back behind the R, not inside object 1. For Any, a bracket written in
// place is taken only when white space follows it: "[ /Indexed" hands over "/Indexed", but
// "[/Indexed" hands over "[".
TEST(LoadProtocol, KindsAndPositionAfterTheLoad) {
  struct Case {
    std::string text;  // written as object 2; object 1 is '<</A 1>>'
    LoadKind kind;
    PDFStatus status;
    std::string first;             // first token Parse sees
    std::string after;             // the next token after the load
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"1 0 R /Next", LoadKind::Dictionary, PDFStatusOK, "/A", "/Next"},
      {"<< /A 1 >> /Next", LoadKind::Dictionary, PDFStatusOK, "/A", "/Next"},
      {"[1 2] /Next", LoadKind::Dictionary, PDFStatusSyntax, "", "", "array-where-dictionary-expected"},
      {"<< /A 1 >>", LoadKind::NotDictionary, PDFStatusSyntax, "", "", "dictionary-where-other-expected"},
      {"[ /Indexed ] /Next", LoadKind::Any, PDFStatusOK, "/Indexed", "/Next"},
      {"[/Indexed ] /Next", LoadKind::Any, PDFStatusOK, "[", "/Next"},
      {"[1 2] /Next", LoadKind::DictionaryOrArray, PDFStatusOK, "1", "/Next"},
  };
  for (const Case& c : cases) {
    OpenedPdf file({"<</A 1>>", c.text});
    ASSERT_TRUE(file.At(2));
    Probe probe;
    const bool ok = probe.Load(file.parser, c.kind, false);
    EXPECT_TRUE(EndedWith(probe, c.status, c.reason)) << c.text;
    // After a failed load the position isn't specified here, so only the outcome is compared.
    if (c.status != PDFStatusOK) continue;
    EXPECT_TRUE(ok);
    EXPECT_EQ(probe.first, c.first) << c.text;
    const char* next = file.parser.NextToken();
    // Fatal, since making a string from a null pointer is undefined.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::string(next), c.after) << c.text;
  }
}

TEST(LoadProtocol, AnyKindLeavesANameForParse) {
  OpenedPdf file({"/DeviceRGB /Next"});
  ASSERT_TRUE(file.At(1));
  Probe probe;
  // Without this Parse would go on past "/Next" looking for a closing bracket.
  probe.single = true;
  ASSERT_TRUE(probe.Load(file.parser, LoadKind::Any, false));
  EXPECT_EQ(probe.first, "/DeviceRGB");
}

// Unlike a value written in place, one reached through LoadFrom has its bracket taken even with no
// space after it. The parser then returns to where it stood, between "/Here" and "/There".
TEST(LoadProtocol, LoadFromConsumesAnyBracketAndComesBack) {
  OpenedPdf file({"[/Indexed ]", "/Here /There"});
  ASSERT_TRUE(file.At(2));
  ASSERT_STREQ(file.parser.NextToken(), "/Here");
  Probe probe;
  ASSERT_TRUE(probe.LoadFrom(file.parser, LoadKind::Any, CPDFReference(1, 0)));
  EXPECT_EQ(probe.first, "/Indexed");
  EXPECT_STREQ(file.parser.NextToken(), "/There");
}

TEST(LoadProtocol, ReferenceCycleHitsTheNestingLimit) {
  // Object 1 refers to itself: every Parse loads the value again.
  class Recursive final : public CPDFDictionary {
   public:
    bool Parse(CPDFParser& parser) override {
      // A new object on each level, so the failure at the deepest one has to be handed up step by
      // step until the outermost reports it. Without the limit this recursion would use up the
      // stack.
      Recursive inner;
      if (!inner.Load(parser, LoadKind::Dictionary, false)) return FailFrom(inner);
      return true;
    }
  };
  OpenedPdf file({"<< 1 0 R >>", "1 0 R"});
  ASSERT_TRUE(file.At(2));
  Recursive object;
  EXPECT_FALSE(object.Load(file.parser, LoadKind::Dictionary, false));
  EXPECT_TRUE(EndedWith(object, PDFStatusSyntax, "nesting-too-deep"));
}

// Object number 0 is refused, and so is a third token other than R. The file has five objects, so
// its table has entries 0 to 5 and "5 0 R" names the last valid one.
TEST(References, ReadAndLookAhead) {
  OpenedPdf file({"0 0 R", "1 0 obj", "12 0 R", "5 0 R", "42"});
  CPDFReference reference;
  ASSERT_TRUE(file.At(1));
  EXPECT_FALSE(reference.ReadReference(file.parser));
  EXPECT_TRUE(EndedWith(reference, PDFStatusSyntax, "reference-malformed"));
  ASSERT_TRUE(file.At(2));
  CPDFReference second;
  EXPECT_FALSE(second.ReadReference(file.parser));
  EXPECT_TRUE(EndedWith(second, PDFStatusSyntax, "reference-malformed"));
  // 12 is beyond a table of 6 entries: not a reference, nothing consumed.
  ASSERT_TRUE(file.At(3));
  EXPECT_FALSE(file.parser.IsReferenceAhead());
  EXPECT_STREQ(file.parser.NextToken(), "12");
  ASSERT_TRUE(file.At(4));
  int32_t value = 0;
  // Reads through the reference to the 42 in object 5 and comes back to object 4.
  ASSERT_TRUE(file.parser.ReadInteger(&value));
  EXPECT_EQ(value, 42);
  EXPECT_STREQ(file.parser.NextToken(), "endobj") << "the parser stands after R";
}

// Items are plain tokens, so a reference counts as three. Reading ends at the first "]": "[ [1 2]
// 3 ]" gives "[", "1" and "2", and the 3 is never reached.
TEST(TokenArrays, CollectFlatLists) {
  struct Case {
    std::string text;
    std::vector<std::string> items;
  } cases[] = {
      {"[1 0 R 2 0 R]", {"1", "0", "R", "2", "0", "R"}},
      {"[]", {}},
      {"[ [1 2] 3 ]", {"[", "1", "2"}},
      {"[/A\n/B ]", {"/A", "/B"}},
  };
  for (const Case& c : cases) {
    OpenedPdf file({c.text});
    ASSERT_TRUE(file.At(1));
    CPDFStringArray array;
    ASSERT_TRUE(array.ReadTokenArray(file.parser, "[", "]")) << c.text;
    std::vector<std::string> items;
    for (size_t i = 0; i < array.Count(); ++i) items.emplace_back(array.Item(i));
    EXPECT_EQ(items, c.items) << c.text;
    // One past the last item gives null, which holds for the empty array as well.
    EXPECT_EQ(array.Item(array.Count()), nullptr);
  }
}

TEST(TokenArrays, FollowAReferenceAndRefuseBadEnds) {
  OpenedPdf file({"[/X /Y]", "1 0 R /After", "/NotAnArray", "[a]b"});
  ASSERT_TRUE(file.At(2));
  CPDFStringArray array;
  ASSERT_TRUE(array.ReadTokenArray(file.parser, "[", "]"));
  EXPECT_EQ(array.Count(), 2u);
  // The items came from object 1, but reading goes on behind the reference in object 2.
  EXPECT_STREQ(file.parser.NextToken(), "/After");
  ASSERT_TRUE(file.At(3));
  EXPECT_FALSE(array.ReadTokenArray(file.parser, "[", "]"));
  EXPECT_TRUE(EndedWith(array, PDFStatusSyntax, "array-opening-missing"));
  CPDFStringArray closing;
  // An unsuitable bracket argument is the caller's mistake and not the file's, hence Internal and
  // not Syntax.
  EXPECT_FALSE(closing.ReadTokenArray(file.parser, "%", "]"));
  EXPECT_TRUE(EndedWith(closing, PDFStatusInternal, "array-arguments"));
}

TEST(DictionaryScanner, FirstOccurrenceOnlyAndNestedValuesPassedOver) {
  OpenedPdf file({"<< /A 1 /B << /A 2 >> /A 3 /C 4 >>"});
  ASSERT_TRUE(file.At(1));
  ASSERT_STREQ(file.parser.NextToken(), "<<");
  CPDFObject owner;
  static constexpr CPDFDictionaryKey kKeys[] = {{"/A", 0}, {"/C", 1}};
  CPDFDictionaryScanner scan(file.parser, owner, kKeys);
  std::vector<std::string> seen;
  // The usual loop: Next returns the number of a known key, or a negative value at the end. The
  // caller must then read the value itself, because Next leaves the parser in front of it.
  for (int key; (key = scan.Next()) >= 0;) {
    // The key is copied before the next token is read.
    std::string name(scan.Token());
    seen.push_back(name + "=" + file.parser.NextToken());
  }
  // The nested dictionary's ">>" ends the scan; its /A is a second occurrence.
  EXPECT_EQ(seen, (std::vector<std::string>{"/A=1"}));
  EXPECT_TRUE(scan.Ended());
  EXPECT_FALSE(scan.Seen(1));
  // The scan stopped behind the inner ">>", so the outer "/A 3" is still ahead.
  EXPECT_STREQ(file.parser.NextToken(), "/A");
}

// What a scan sees of dictionaries that end early, cut off by the end of the
// data or by their own ">>", and of stray values in the tolerant mode.
TEST(DictionaryScanner, EndsOfTheData) {
  // In strict mode a key with its value cut off is still reported, and the missing value appears
  // as "(none)". In tolerant mode stray values are skipped as a whole, so the /C inside "[3 /C 5]"
  // and "<< /C 6 >>" isn't taken and only "/C 4" is.
  struct Case {
    const char* text;
    bool tolerant;
    std::vector<std::string> seen;  // key=value, as the reader takes them
    const char* reason;             // null: ended at ">>"
  } cases[] = {
      {"<< /A 1 /B 2", false, {"/A=1"}, "end-of-data"},
      {"<< /A 1 /B << /X 2", false, {"/A=1"}, "end-of-data"},
      {"<< /A", false, {"/A=(none)"}, "end-of-data"},
      {"<< /A 1 /B 2", true, {"/A=1"}, "end-of-data"},
      {"<< /A 1 /B", true, {"/A=1"}, "end-of-data"},
      {"<< /A 1 /B [1 2", true, {"/A=1"}, "end-of-data"},
      // A key without a value at the end; stray values passed over whole.
      {"<< /A 1 /B >>", true, {"/A=1"}, nullptr},
      {"<< /A 1 2 [3 /C 5] << /C 6 >> /C 4 >>", true, {"/A=1", "/C=4"}, nullptr},
  };
  for (const Case& c : cases) {
    const std::string bytes = std::string(c.text) + "\n\n\n";
    // Opened on bare bytes, so the text can break off without an object or file structure around
    // it.
    CPDFParser parser;
    parser.SetTolerant(c.tolerant);
    ASSERT_TRUE(parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // Only a strict scan needs the opening "<<" read beforehand; a tolerant one starts in front of
    // it.
    if (!c.tolerant) {
      ASSERT_STREQ(parser.NextToken(), "<<");
    }
    CPDFObject owner;
    static constexpr CPDFDictionaryKey kKeys[] = {{"/A", 0}, {"/C", 1}};
    CPDFDictionaryScanner scan(parser, owner, kKeys);
    std::vector<std::string> seen;
    for (int key; (key = scan.Next()) >= 0;) {
      const std::string name(scan.Token());
      const char* value = parser.NextToken();
      seen.push_back(name + "=" + (value != nullptr ? value : "(none)"));
    }
    EXPECT_EQ(seen, c.seen) << c.text;
    EXPECT_EQ(scan.Failed(), c.reason != nullptr) << c.text;
    // The scan reports its failure on the owner it was given. Data that runs out counts as
    // Internal.
    EXPECT_TRUE(EndedWith(owner, c.reason != nullptr ? PDFStatusInternal : PDFStatusOK, c.reason)) << c.text;
  }
}

TEST(DictionaryScanner, RowsGiveTheirKeyAndSpellingsOfOneKeyAreEachTakenOnce) {
  OpenedPdf file({"<< /Long 1 /S 2 /Long 3 /Z 4 >>"});
  ASSERT_TRUE(file.At(1));
  ASSERT_STREQ(file.parser.NextToken(), "<<");
  CPDFObject owner;
  // Keys need not follow the rows' order; /S and /Long spell one key.
  static constexpr CPDFDictionaryKey kKeys[] = {{"/Z", 0}, {"/S", 7}, {"/Long", 7}};
  CPDFDictionaryScanner scan(file.parser, owner, kKeys);
  std::vector<std::string> seen;
  for (int key; (key = scan.Next()) >= 0;) {
    const std::string name = std::string(scan.Token()) + "=" + std::to_string(key);
    seen.push_back(name + ":" + file.parser.NextToken());
  }
  // The second "/Long" is dropped, yet "/S" still comes through with the same number 7. A caller
  // can therefore get one key twice and must decide which value wins.
  EXPECT_EQ(seen, (std::vector<std::string>{"/Long=7:1", "/S=7:2", "/Z=0:4"}));
  EXPECT_TRUE(scan.Seen(0));
  EXPECT_TRUE(scan.Seen(7));
  // Seen takes key numbers and not row positions: row 1 was met, but no row has the number 1.
  EXPECT_FALSE(scan.Seen(1));
}

}  // namespace
