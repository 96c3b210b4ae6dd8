/*
 * Builds small PDFs in memory, loads their first object and compares success, status, reason and
 * decoded bytes with tables of expected results. Streams go through CPDFStreamDictionary, which
 * brings together the length, the filter list, the decode parameters and the decoders; the
 * parameters and the filter list are also read on their own. Each case opens its own document, so
 * cases don't affect one another. The exception is the active encryption, which is shared state:
 * the test that sets it must clear it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "document/CPDFParser.h"
#include "filters/CPDFDecodeParms.h"
#include "filters/CPDFEncrypt.h"
#include "filters/CPDFFilterList.h"
#include "filters/CPDFStreamDictionary.h"
#include "support/Outcome.h"

namespace {

// ASCII85 of the text with "~>", broken into lines of `width` characters.
std::string ASCII85(const std::string& text, size_t width, const char* lineEnd = "\r\n") {
  // Four bytes, high byte first, become five base-85 digits. A last group of n bytes is filled up
  // with zeros and keeps n + 1 digits, so 61 bytes give 15 * 5 + 2 = 77. A group of zeros is
  // written as "!!!!!", not in the short form "z".
  std::string out, line;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t value = 0;
    size_t n = std::min<size_t>(4, text.size() - i);
    // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the bytes already
    // shifted in.
    for (size_t k = 0; k < 4; ++k) value = value << 8 | (k < n ? static_cast<uint8_t>(text[i + k]) : 0);
    char group[5];
    // The remainder gives the lowest digit first, so the group is filled from its end.
    for (int k = 4; k >= 0; --k, value /= 85) group[k] = static_cast<char>('!' + value % 85);
    line.append(group, n + 1);
  }
  // Line ends go between lines only; "~>" follows the last digit directly.
  for (size_t i = 0; i < line.size(); i += width)
    out += line.substr(i, width) + (i + width < line.size() ? lineEnd : "");
  return out + "~>";
}

// What a test needs after the stream and its document are destroyed. The data is copied, but
// reason is a bare pointer, so the text behind it has to outlive the stream.
struct Loaded {
  bool ok;
  PDFStatus status;
  std::string data;
  const char* reason;
};

// Loads the stream of object 1 through the plain stream dictionary.
Loaded LoadStreamObject(const std::string& body, const std::vector<std::string>& more = {},
                        const std::string& version = "1.4") {
  // The body becomes object 1 and the strings in more follow from object 2, which is how a body
  // can refer to "2 0 R".
  std::vector<std::string> bodies{body};
  bodies.insert(bodies.end(), more.begin(), more.end());
  OpenedPdf pdf(bodies, version);
  // ASSERT_TRUE returns without a value and can't be used in a function that returns one.
  EXPECT_TRUE(pdf.Opened());
  CPDFStreamDictionary stream;
  bool ok = stream.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  const auto& bytes = stream.Data().Bytes();
  return {ok, stream.Status(), std::string(bytes.begin(), bytes.end()), stream.Reason()};
}

// For cases about filters. Those that need a particular /Length or keyword line pass a handwritten
// body to LoadStreamObject.
Loaded LoadStreamWith(const std::string& entries, const std::string& data) {
  return LoadStreamObject(PdfBuilder::StreamBody(entries, data));
}

const std::string kText = "BT /F1 12 Tf (Hello) Tj ET\n";
// The cut LZW case keeps the first five of these nine bytes and so has no end code.
const std::string kLZW("\x80\x0B\x60\x50\x22\x0C\x0C\x85\x01", 9);

TEST(StreamPipeline, FilterChains) {
  const std::string flate = PdfBuilder::Deflate(kText);
  // Broken by CR LF after every 20 digits. The table shows that line ends are removed only when
  // ASCII85 is the first filter: after Flate the same kind of break reaches the decoder and fails
  // as a bad digit.
  const std::string text85 = ASCII85(flate, 20);
  struct Case {
    const char* name;
    // In the RunLength row \x02 copies three bytes, \xFE repeats the next one 257 - 254 = 3 times
    // and \x80 ends the data. Its literal is split after \x02 because a, b and c are hex digits
    // and would be read as part of the escape.
    std::string entries, data;
    PDFStatus status;
    // Empty for each failing case, even where an earlier stage had already produced output. The
    // fax row expects 8 bytes: 10 columns need 2 bytes, a row is filled up to 4, and there are 2
    // rows.
    std::string decoded;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"no filter", "", kText, PDFStatusOK, kText},
      {"single name", "/Filter /FlateDecode", flate, PDFStatusOK, kText},
      {"one-element array", "/Filter [/FlateDecode]", flate, PDFStatusOK, kText},
      {"spaced array", "/Filter [ /FlateDecode ]", flate, PDFStatusOK, kText},
      {"ASCII85 then Flate, line breaks removed", "/Filter [/ASCII85Decode /FlateDecode]", text85, PDFStatusOK, kText},
      {"ASCII85 after Flate keeps its line breaks", "/Filter [/FlateDecode /ASCII85Decode]",
       PdfBuilder::Deflate(ASCII85(kText, 10, "\n")), PDFStatusBadASCII85, "", "ascii85-digit"},
      {"ASCII85 after Flate without line breaks", "/Filter [/FlateDecode /ASCII85Decode]",
       PdfBuilder::Deflate(ASCII85(kText, 1000)), PDFStatusOK, kText},
      // The codes of "-----A---B" with the early change; /EarlyChange is not
      // consulted, so 0 reads the same codes.
      {"LZW", "/Filter /LZWDecode", kLZW, PDFStatusOK, "-----A---B"},
      {"LZW, /EarlyChange 0", "/Filter /LZWDecode /DecodeParms << /EarlyChange 0 >>", kLZW, PDFStatusOK, "-----A---B"},
      {"ASCII85 then LZW", "/Filter [/ASCII85Decode /LZWDecode]", ASCII85(kLZW, 8), PDFStatusOK, "-----A---B"},
      {"cut LZW", "/Filter /LZWDecode", kLZW.substr(0, 5), PDFStatusBadData, "", "lzw-no-end"},
      {"RunLength", "/Filter /RunLengthDecode",
       std::string("\x02"
                   "abc\xFE"
                   "x\x80"),
       PDFStatusOK, "abcxxx"},
      {"DCT passed through", "/Filter /DCTDecode", "\xFF\xD8 jpeg", PDFStatusOK, "\xFF\xD8 jpeg"},
      {"DCT after Flate", "/Filter [/FlateDecode /DCTDecode]", PdfBuilder::Deflate("\xFF\xD8"), PDFStatusOK,
       "\xFF\xD8"},
      {"CCITT with parameters", "/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 10 /Rows 2 >>",
       std::string("\xFF", 1), PDFStatusOK, std::string(8, '\0')},
      {"CCITT without parameters", "/Filter /CCITTFaxDecode", std::string("\xFF", 1), PDFStatusBadData, "",
       "ccitt-dimensions"},
      {"cut Flate", "/Filter /FlateDecode", flate.substr(0, flate.size() / 2), PDFStatusBadData, "", "flate-data"},
      {"ASCIIHexDecode", "/Filter /ASCIIHexDecode", "48656c6c6f>", PDFStatusSyntax, "", "filter-unknown"},
      {"abbreviated name", "/Filter /Fl", flate, PDFStatusSyntax, "", "filter-unknown"},
      {"unknown name in an array", "/Filter [/FlateDecode /Crypt]", flate, PDFStatusSyntax, "", "filter-unknown"},
      {"empty array", "/Filter []", kText, PDFStatusSyntax, "", "filter-list-empty"},
      {"filter by reference", "/Filter 2 0 R", flate, PDFStatusSyntax, "", "filter-list-not-array"},
      {"decode parameters array", "/Filter /FlateDecode /DecodeParms [<< /Predictor 1 >>]", flate, PDFStatusSyntax, "",
       "array-where-dictionary-expected"},
      {"empty Flate output into a second stage", "/Filter [/FlateDecode /RunLengthDecode]", PdfBuilder::Deflate(""),
       PDFStatusInternal, "", "decoder-arguments"},
  };
  for (const Case& c : cases) {
    Loaded r = LoadStreamWith(c.entries, c.data);
    EXPECT_TRUE(EndedWith(r.status, r.reason, c.status, c.reason)) << c.name;
    // The return value and the status must agree: true exactly when the status is PDFStatusOK.
    EXPECT_EQ(r.ok, c.status == PDFStatusOK) << c.name;
    EXPECT_EQ(r.data, c.decoded) << c.name;
  }
}

// Line ends are taken out of ASCII85 text wherever they stand: in runs of
// any length, on either side of an eight-byte boundary, first and last. Bytes
// that merely share bits with CR or LF stay, and are no ASCII85 digits.
TEST(StreamPipeline, ASCII85LineEndsAnywhere) {
  // One byte more than 15 full groups, so the last group is a partial one of two digits.
  const std::string text(61, 'x');
  std::string longRun;  // past 32 bytes, with a CR among LFs at every place of a word
  // The CRs stand at 4, 13, 22, 31 and 40. Being nine apart, each falls one place further in an
  // eight-byte word than the one before.
  for (size_t i = 0; i < 41; ++i) longRun += i % 9 == 4 ? '\r' : '\n';
  for (const std::string& lineEnd :
       {std::string("\n"), std::string("\r"), std::string("\r\n"), std::string(7, '\n'),
        std::string("\r\n\r\n\r\n\r\n\r"), std::string("\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"), longRun}) {
    // Width and lead shift the line ends against the word boundaries, and the leads of 33 and 70
    // put more than 32 bytes with nothing to keep ahead of the first digit.
    for (size_t width = 1; width <= 17; ++width) {
      for (const size_t lead : {size_t{0}, size_t{3}, size_t{6}, size_t{9}, size_t{33}, size_t{70}}) {
        const std::string data = std::string(lead, '\n') + ASCII85(text, width, lineEnd.c_str());
        Loaded r = LoadStreamWith("/Filter /ASCII85Decode", data);
        EXPECT_TRUE(r.ok) << width << " " << lead;
        EXPECT_EQ(r.data, text) << width << " " << lead;
      }
    }
  }
  // 0x8A and 0x8D are LF and CR with the top bit set; the others differ from LF or CR in one or
  // two low bits or in bit 4. A comparison that ignored such a bit would drop them and let the
  // load succeed.
  for (const char* other : {"\x8A", "\x8D", "\x0B", "\x1A", "\x0E"}) {
    Loaded r = LoadStreamWith("/Filter /ASCII85Decode", "87cURD]i,\"" + std::string(other) + "Ebo80~>");
    EXPECT_TRUE(EndedWith(r.status, r.reason, PDFStatusBadASCII85, "ascii85-digit")) << int(other[0] & 0xFF);
  }
}

TEST(StreamPipeline, LengthAndKeyword) {
  struct Case {
    const char* name;
    // Written out in full, because the length and the keyword line are what varies. /Length and
    // not endstream decides where the data ends, and the data starts on the line after the
    // keyword.
    std::string body;
    PDFStatus status;
    std::string decoded;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"length by reference", "<< /Length 2 0 R >>\nstream\nabcdef\nendstream", PDFStatusOK, "abcd"},
      {"length 0", "<< /Length 0 >>\nstream\nabc\nendstream", PDFStatusSyntax, "", "stream-length"},
      {"negative length", "<< /Length -3 >>\nstream\nabc\nendstream", PDFStatusSyntax, "", "stream-length"},
      {"no length", "<< /Filter /FlateDecode >>\nstream\nabc\nendstream", PDFStatusSyntax, "", "stream-no-length"},
      {"length past the data", "<< /Length 100000 >>\nstream\nabc\nendstream", PDFStatusSyntax, "",
       "bytes-out-of-range"},
      {"shorter length truncates", "<< /Length 2 >>\nstream\nabc\nendstream", PDFStatusOK, "ab"},
      {"no stream keyword", "<< /Length 3 >>\nendstream\nabc", PDFStatusSyntax, "", "stream-keyword-missing"},
      {"keyword after the dictionary on its line", "<< /Length 3 >> stream\nabc\nendstream", PDFStatusOK, "abc"},
      {"data on the keyword's line is skipped", "<< /Length 3 >>\nstream xyz\nabc\nendstream", PDFStatusOK, "abc"},
      {"CR LF after the keyword", "<< /Length 3 >>\nstream\r\nabc\nendstream", PDFStatusOK, "abc"},
      {"later /Length ignored", "<< /Length 3 /Length 1 >>\nstream\nabc\nendstream", PDFStatusOK, "abc"},
  };
  for (const Case& c : cases) {
    // The extra string is object 2, the number 4. The first case takes its length from there and
    // gets four of the six bytes, "abcd".
    Loaded r = LoadStreamObject(c.body, std::vector<std::string>{"4"});
    EXPECT_TRUE(EndedWith(r.status, r.reason, c.status, c.reason)) << c.name;
    EXPECT_EQ(r.data, c.decoded) << c.name;
  }
}

struct Parms {
  bool ok;
  PDFStatus status;
  CPDFDecodeParms parms;
};

// Fills a parameter and returns void, as ASSERT_TRUE requires.
void LoadParms(const std::string& text, Parms& out, const std::string& version = "1.4") {
  OpenedPdf pdf(std::vector<std::string>{text}, version);
  ASSERT_TRUE(pdf.Opened());
  out.ok = out.parms.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  out.status = out.parms.Status();
}

TEST(DecodeParms, DefaultsAndColumns) {
  struct Case {
    std::string text;
    // An explicit /Columns wins. Without one the value is 1728, except with /Predictor 1, where it
    // is 1.
    int32_t columns;
  } cases[] = {
      {"<< >>", 1728},
      {"<< /Predictor 1 >>", 1},
      {"<< /Predictor 12 >>", 1728},
      {"<< /Predictor 1 /Columns 40 >>", 40},
      {"<< /Columns 40 >>", 40},
  };
  for (const Case& c : cases) {
    Parms p;
    LoadParms(c.text, p);
    ASSERT_TRUE(p.ok) << c.text;
    EXPECT_EQ(p.parms.Columns(), c.columns) << c.text;
  }
  Parms d;
  LoadParms("<< >>", d);
  EXPECT_EQ(d.parms.K(), 0);
  EXPECT_EQ(d.parms.Rows(), 0);
  EXPECT_EQ(d.parms.EndOfBlock(), 1);
  EXPECT_EQ(d.parms.Colors(), 1);
  EXPECT_EQ(d.parms.BitsPerComponent(), 8);
  EXPECT_EQ(d.parms.EarlyChange(), 1);
}

TEST(DecodeParms, KeysAndValues) {
  Parms p;
  // /Kx is taken for K and sets -1, which the later /K 5 doesn't replace; /RowsPlus sets Rows in
  // the same way. Booleans are read back as 1.
  LoadParms("<< /Kx -1 /K 5 /RowsPlus 20 /EndOfLine true /BlackIs1 true /Colors 3 /BitsPerComponent 4 >>", p);
  ASSERT_TRUE(p.ok) << p.status;
  EXPECT_EQ(p.parms.K(), -1) << "a key is recognised by its beginning, first occurrence only";
  EXPECT_EQ(p.parms.Rows(), 20);
  EXPECT_EQ(p.parms.EndOfLine(), 1);
  EXPECT_EQ(p.parms.BlackIs1(), 1);
  EXPECT_EQ(p.parms.Colors(), 3);
  EXPECT_EQ(p.parms.BitsPerComponent(), 4);

  Parms exact;
  // Matching by beginning would show here: /ColorsX 0 would be refused like /Colors 0 below, and
  // /PredictorX 1 would turn the columns into 1.
  LoadParms("<< /PredictorX 1 /ColorsX 0 >>", exact);
  EXPECT_TRUE(exact.ok) << "predictor keys match whole tokens only";
  EXPECT_EQ(exact.parms.Columns(), 1728);

  struct Bad {
    // The version matters for /Colors: 5 is refused in a 1.2 file and accepted in a 1.3 file.
    std::string text, version;
    PDFStatus status;
  } bad[] = {
      {"<< /BitsPerComponent 16 >>", "1.4", PDFStatusSyntax},
      {"<< /Columns 0 >>", "1.4", PDFStatusSyntax},
      {"<< /Colors 0 >>", "1.4", PDFStatusSyntax},
      {"<< /Colors 5 >>", "1.2", PDFStatusSyntax},
      {"<< /Colors 5 >>", "1.3", PDFStatusOK},
      {"<< /EndOfBlock 1 >>", "1.4", PDFStatusSyntax},
  };
  for (const Bad& b : bad) {
    Parms q;
    LoadParms(b.text, q, b.version);
    EXPECT_EQ(q.status, b.status) << b.text << " " << b.version;
  }
}

TEST(StreamPipeline, ActiveEncryptionRefusesStreams) {
  // /O and /U are strings of 32 bytes in this revision of the standard handler.
  const std::string k32(32, 'a');
  OpenedPdf pdf(
      {PdfBuilder::StreamBody("", "abc"), "<< /Filter /Standard /V 1 /R 2 /P -4 /O (" + k32 + ") /U (" + k32 + ") >>"});
  ASSERT_TRUE(pdf.Opened());
  CPDFEncrypt encrypt;
  ASSERT_TRUE(encrypt.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(2, 0)));
  // Registers a pointer to a local object, so it has to be cleared before that object goes out of
  // scope; otherwise later loads would still see it.
  CPDFEncrypt::SetActive(&encrypt);
  CPDFStreamDictionary stream;
  // EXPECT and not ASSERT: a failure here must not return before ClearActive runs.
  EXPECT_FALSE(stream.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0)));
  CPDFEncrypt::ClearActive();
  EXPECT_TRUE(EndedWith(stream, PDFStatusNoDecryption, "decryption-no-key"));
  // The stream's bytes must not be handed out undecrypted after the refusal.
  EXPECT_TRUE(stream.Data().Bytes().empty());
}

TEST(FilterList, CodesInOrder) {
  OpenedPdf pdf(std::vector<std::string>{"[/ASCII85Decode /LZWDecode /CCITTFaxDecode]"});
  // Parse gets only the parser, so the parser has to stand at the array first.
  ASSERT_TRUE(pdf.At(1));
  CPDFFilterList list;
  ASSERT_TRUE(list.Parse(pdf.parser));
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.CodeAt(0), PDFFilterASCII85);
  EXPECT_EQ(list.CodeAt(2), PDFFilterCCITTFax);
  // An index past the end gives PDFFilterNone; the list holds three codes, at 0 to 2.
  EXPECT_EQ(list.CodeAt(3), PDFFilterNone);
  EXPECT_TRUE(list.Contains(PDFFilterLZW));
  EXPECT_FALSE(list.Contains(PDFFilterFlate));
  EXPECT_FALSE(CPDFFilterList().Contains(PDFFilterFlate));
}

}  // namespace
