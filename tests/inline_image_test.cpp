// Inline images and "Do": the PaintImage records the host receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ImageDigest.h"
#include "PdfBuilder.h"
#include "VexPDFImport.h"
#include "content/CPDFContentInterpreter.h"
#include "host/RecordingTarget.h"
#include "import/CVektraPlayer.h"
#include "support/Outcome.h"

namespace {

using Lines = std::vector<std::string>;

// Runs content directly through the interpreter and the player into a recording host, with no PDF
// file around it. Each test case takes a fresh one, so neither a failure status nor recorded calls
// carry over.
struct Page {
  // Begin sends the opening burst that Played() cuts off. Its result is kept in a member so that
  // the test can assert it.
  Page() { begun = interpreter.Begin(); }
  bool Run(const std::string& text) {
    // Passes the length along, because image samples are raw bytes and may include zeros.
    return interpreter.Run(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  // The calls after the twelve of the opening burst.
  Lines Played() const {
    const Lines& all = target.Lines();
    // A burst cut short gives an empty list, as begin() + 12 would otherwise lie past the end.
    return all.size() < 12 ? Lines{} : Lines(all.begin() + 12, all.end());
  }
  // The declaration order matters: members are built from top to bottom, the player takes the
  // address of the target and the interpreter that of the player. On destruction the users go
  // first.
  RecordingTarget target;
  CVektraPlayer player{&target};
  // The page has no resources behind it, so Do fails here with do-no-resources. Tests that need
  // resources go through a whole file instead.
  CPDFContentInterpreter interpreter{&player, nullptr, nullptr, nullptr};
  bool begun = false;
};

const std::string kGray = "{family=DeviceGray components=[0]}";

// Builds the line the recorder writes for an image. The samples must be passed in the order the
// host gets them, last row first, and appear in the line only as a digest. The tail can be
// replaced by rows that change interpolation or intent.
std::string Painted(int width, int height, int bits, const std::string& space, const std::string& samples,
                    const std::string& tail = "interpolate=0 renderingIntent=1") {
  return "PaintImage image={width=" + std::to_string(width) + " height=" + std::to_string(height) +
         " bitsPerComponent=" + std::to_string(bits) + " colorSpace=" + space + " samples=" + ImageDigest(samples) +
         " maskKind=0 " + tail + " dctEncoded=0}";
}

// The host takes rows from bottom to top: "1234" with height 2 is the rows "12" and "34" and
// arrives as "3412". In the CMYK row the first and last four bytes trade places, while the two
// spare bytes stay in the middle.
TEST(InlineImage, Delivered) {
  struct Case {
    const char* what;
    std::string content;
    std::string painted;
  };
  // An indexed space has one entry more than its highest index: 1 over RGB gives 2 entries of 3
  // bytes, so a table of 6. These tables are built with an explicit length because they contain
  // zero bytes, at which a plain literal would end.
  const Case cases[] = {
      {"gray, CR LF EI", "BI /W 2 /H 2 /BPC 8 /CS /G ID 1234\r\nEI", Painted(2, 2, 8, kGray, "3412")},
      {"CR EI, full names", "BI /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray ID\n1234\rEI",
       Painted(2, 2, 8, kGray, "3412")},
      // Filters are not applied: the host gets the hexadecimal text.
      {"ASCIIHex samples as written", "BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 0A0B>\r\nEI",
       Painted(2, 1, 8, kGray, "0A0B>")},
      // An image mask is DeviceGray with one component, whatever /CS says.
      {"image mask with RGB", "BI /W 2 /H 2 /BPC 8 /IM true /CS /RGB ID abcd\r\nEI", Painted(2, 2, 8, kGray, "cdab")},
      {"RGB rows", "BI /W 1 /H 3 /BPC 8 /CS /RGB ID abcdefghi\r\nEI",
       Painted(1, 3, 8, "{family=DeviceRGB components=[0 0 0]}", "ghidefabc")},
      // Rows counted from the end when the data is longer than the rows.
      {"CMYK with spare bytes", "BI /W 1 /H 2 /BPC 8 /CS /CMYK ID 1234xx5678\r\nEI",
       Painted(1, 2, 8, "{family=DeviceCMYK components=[0 0 0 1]}", "5678xx1234")},
      {"1-bit rows", "BI /W 8 /H 3 /BPC 1 /IM true /D [1 0] ID abc\r\nEI", Painted(8, 3, 1, kGray, "cba")},
      {"indexed", "BI /W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <FF000000FF00>] ID \x01\x02\r\nEI",
       Painted(2, 1, 8,
               "{family=Indexed index=0 entryCount=2 baseComponents=3 table=" +
                   ImageDigest(std::string("\xFF\x00\x00\x00\xFF\x00", 6)) + "}",
               "\x01\x02")},
      {"indexed table over tokens", "BI /W 2 /H 1 /BPC 8 /CS [ /Indexed /DeviceGray 2 < 00 7F FF > ] ID xy\r\nEI",
       Painted(2, 1, 8,
               "{family=Indexed index=0 entryCount=3 baseComponents=1 table=" +
                   ImageDigest(std::string("\x00\x7F\xFF", 3)) + "}",
               "xy")},
      {"flags and intent", "BI /W 1 /H 1 /BPC 4 /CS /G /I true /Intent /Saturation ID x\r\nEI",
       Painted(1, 1, 4, kGray, "x", "interpolate=1 renderingIntent=3")},
      // A key is taken once, whichever spelling comes first.
      {"repeated key", "BI /W 1 /Width 9 /H 1 /BPC 8 /CS /G ID x\r\nEI", Painted(1, 1, 8, kGray, "x")},
      // The width is not used to cut rows: any width is passed on.
      {"width 0", "BI /W 0 /H 2 /BPC 8 /CS /G ID 1234\r\nEI", Painted(0, 2, 8, kGray, "3412")},
      {"negative width", "BI /W -3 /H 2 /BPC 8 /CS /G ID 1234\r\nEI", Painted(-3, 2, 8, kGray, "3412")},
  };
  for (const Case& c : cases) {
    Page page;
    ASSERT_TRUE(page.begun);
    // The reason is null when nothing failed, and streaming a null char pointer is undefined,
    // hence the replacement by an empty string.
    EXPECT_TRUE(page.Run(c.content)) << c.what << " " << page.interpreter.Status() << " "
                                     << (page.interpreter.Reason() ? page.interpreter.Reason() : "");
    // Compares the whole list, so an extra call beside the PaintImage fails too.
    EXPECT_EQ(page.Played(), Lines{c.painted}) << c.what;
  }
}

TEST(InlineImage, Refused) {
  struct Case {
    std::string content;
    const char* reason;
  };
  // The end of the data needs a carriage return before EI: CR LF and CR alone pass in the test
  // above, while a bare line feed or a space is refused here. The start is strict as well, as ID
  // may not be followed by a carriage return. An indexed table must have exactly the size its
  // highest index calls for: 1 over gray means two bytes, so three are refused at the missing
  // close.
  const Case cases[] = {
      {"BI /W 2 /H 2 /BPC 8 /CS /G ID 1234\nEI", "inline-image-no-terminator"},
      {"BI /W 2 /H 2 /BPC 8 /CS /G ID 1234 EI", "inline-image-no-terminator"},
      {"BI /W 2 /H 2 /BPC 8 /CS /G ID\r1234\r\nEI", "inline-image-data-start"},
      {"BI /W 2 /H 2 /BPC 8 /CS /G ID 12\rEIx", "inline-image-no-ei"},
      {"BI /W 2 /H 2 /CS /G ID 1234\r\nEI", "inline-image-incomplete"},
      {"BI /W 2 /H 2 /BPC 8 ID 1234\r\nEI", "inline-image-incomplete"},
      {"BI /W 2 /H 0 /BPC 8 /CS /G ID 1234\r\nEI", "image-height"},
      {"BI /W 2 /H 2 /BPC 3 /CS /G ID 1234\r\nEI", "inline-image-bits-per-component"},
      // The data end inside the decode array, or before it.
      {"BI /W 2 /H 2 /BPC 8 /CS /G /D [1 0", "array-unterminated"},
      {"BI /W 2 /H 2 /BPC 8 /CS /G /D", "array-unterminated"},
      {"BI /W 2 /H 2 /BPC 8 /IM yes ID 1234\r\nEI", "inline-image-flag"},
      {"BI /W 2 /H 2 /BPC 8 /CS /G /Intent /Vivid ID 1234\r\nEI", "inline-image-intent"},
      {"BI /W 2 /H 2 /BPC 8 /CS /CS0 ID 1234\r\nEI", "inline-image-color-space-name"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /Lab 1 <000000>] ID xy\r\nEI", "inline-image-indexed-base"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /G 256 <00>] ID xy\r\nEI", "inline-image-indexed-hival"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /G -1 <00>] ID xy\r\nEI", "inline-image-indexed-hival"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /G 1 (ab)] ID xy\r\nEI", "inline-image-indexed-table"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /G 1 <0G01>] ID xy\r\nEI", "inline-image-indexed-digit"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /G 1 <000102>] ID xy\r\nEI", "inline-image-indexed-close"},
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /G 1 <00", "inline-image-indexed-table"},
      {"BI /W 2 /H 2 /BPC 8", "inline-image-no-id"},
  };
  for (const Case& c : cases) {
    Page page;
    ASSERT_TRUE(page.begun);
    EXPECT_FALSE(page.Run(c.content)) << c.content;
    EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusSyntax, c.reason)) << c.content;
    // Checks run before anything is painted, so the host must not see part of a refused image.
    EXPECT_TRUE(page.Played().empty()) << c.content;
  }
}

TEST(InlineImage, WithoutEIEndsAfterOnePass) {
  // Megabytes of carriage returns and near-terminators: one pass, status 8.
  std::string content = "BI /W 1 /H 1 /BPC 8 /CS /G ID ";
  // Adds five bytes 262,144 times, about 1.3 MB. Each round offers two beginnings of a terminator,
  // CR LF E and CR E, that never reach the I. A search that went back to rescan the data after
  // each of them would take time growing with the square of the length.
  for (int i = 0; i < 1 << 18; ++i) content += "\r\nE\rE";
  Page page;
  EXPECT_FALSE(page.Run(content));
  EXPECT_STREQ(page.interpreter.Reason(), "inline-image-no-terminator");
}

TEST(InlineImage, RefusedPaintIsStatus15) {
  Page page;
  // Refuses the first PaintImage without asking to cancel.
  page.target.Refuse({"PaintImage", 1, 0});
  EXPECT_FALSE(page.Run("BI /W 1 /H 1 /BPC 8 /CS /G ID x\r\nEI"));
  EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusHostRefused, "host-refused"));
}

// After EI the interpreter has to resume at the very next byte; skipping too little or too much
// would spoil the operands of the m that follows.
TEST(InlineImage, OperatorsAfterTheImageRunOn) {
  Page page;
  EXPECT_TRUE(page.Run("BI /W 1 /H 1 /BPC 8 /CS /G ID x\r\nEI 1 2 m"));
  EXPECT_EQ(page.Played(), (Lines{Painted(1, 1, 8, kGray, "x"), "MoveTo point=[1 2]"}));
}

TEST(DoOperator, NeedsResourcesAndAName) {
  Page page;
  EXPECT_FALSE(page.Run("/Im1 Do"));
  EXPECT_TRUE(EndedWith(page.interpreter, PDFStatusSyntax, "do-no-resources"));
  // This page has no resources either, yet the reason is the missing operand, so operands are
  // checked before resources.
  Page none;
  EXPECT_FALSE(none.Run("Do"));
  EXPECT_TRUE(EndedWith(none.interpreter, PDFStatusSyntax, "operands-missing"));
}

// The outcome of an import of a whole file, in which only PaintImage calls keep their arguments.
struct Imported {
  int32_t status = 0;
  const char* reason = nullptr;
  Lines calls;  // without the page's opening burst
};

// One page whose /XObject resources are objects 3, 4 and 5 as given.
// Further objects follow the XObjects, for the further resources to name.
Imported ImportWithXObjects(const std::string& content, const std::vector<std::string>& xObjects,
                            const std::string& moreResources = "", const std::vector<std::string>& others = {}) {
  PdfBuilder builder;
  // With 1 and 2 taken, the first object added below gets number 3.
  builder.Reserve();
  builder.Reserve();
  std::string names;
  for (size_t i = 0; i < xObjects.size(); ++i) {
    const int number = builder.Add(xObjects[i]);
    // The first XObject becomes /X1 with object 3, the second /X2 with object 4.
    names += "/X" + std::to_string(i + 1) + " " + std::to_string(number) + " 0 R ";
  }
  // Added before the pages bring objects of their own, so the numbers can be foreseen: with no
  // XObjects, these start at 3, which tests rely on when they write 3 0 R.
  for (const std::string& other : others) builder.Add(other);
  builder.AddSimplePages({content}, "", "<< /XObject << " + names + ">> " + moreResources + " >>");
  static int counter = 0;
  const std::string path = WriteTempFile(builder.Build(), "do-" + std::to_string(++counter) + ".pdf");
  RecordingTarget target;
  PDFImportParams params{};
  params.fileName = path.c_str();
  params.target = static_cast<IPDFImportTarget*>(&target);
  ImportPDFFileToVektra(&params);
  Imported out;
  out.status = params.status;
  out.reason = PDFLastFailure().reason;
  const Lines& all = target.Lines();
  for (size_t i = 0; i < all.size(); ++i) {
    const bool painted = all[i].rfind("PaintImage", 0) == 0;
    out.calls.push_back(painted ? all[i] : all[i].substr(0, all[i].find(' ')));
    // Skips the opening burst by count, without looking at it. A page with no content has no
    // burst, and calls after its BeginPage would be lost here.
    if (all[i].rfind("BeginPage", 0) == 0) i += 12;
  }
  return out;
}

// Two rows of one byte, so the reversal of the rows shows as "ba".
const std::string kImage =
    PdfBuilder::StreamBody("/Subtype /Image /Width 1 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray", "ab");
// The form's content would fill a rectangle if it were run, which makes its absence from the
// recorded calls meaningful.
const std::string kForm = PdfBuilder::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "0 0 1 1 re f");

TEST(DoOperator, ImagesPaintFormsDoNot) {
  // The form stands between two uses of the same image: it must add no call, and it must not stop
  // the second painting.
  const Imported imported = ImportWithXObjects("/X1 Do /X2 Do /X1 Do", {kImage, kForm});
  EXPECT_EQ(imported.status, PDFStatusOK);
  const std::string painted = Painted(1, 2, 8, kGray, "ba");
  EXPECT_EQ(imported.calls,
            (Lines{"BeginDocument", "DeclareFonts", "BeginPage", painted, painted, "EndPage", "EndDocument"}));
}

TEST(InlineImage, NamedColourSpaceOfThePage) {
  const std::string table = ImageDigest(std::string("\x00\xFF", 2));
  const std::string indexed = "{family=Indexed index=0 entryCount=2 baseComponents=1 table=" + table + "}";
  // Written in place, and through a reference into the document's list.
  const Imported direct = ImportWithXObjects("BI /W 2 /H 2 /BPC 8 /CS /CS0 ID abcd\r\nEI", {},
                                             "/ColorSpace << /CS0 [/Indexed /DeviceGray 1 <00FF>] >>");
  EXPECT_EQ(direct.status, PDFStatusOK);
  // Index 3 follows BeginDocument, DeclareFonts and BeginPage. at() throws if the import ended
  // earlier, where [] would read past the end.
  EXPECT_EQ(direct.calls.at(3), Painted(2, 2, 8, indexed, "cdab"));
  // Only /CS1 is used by the image: six bytes over height 2 give rows of three, so "abcdef"
  // arrives as "defabc".
  const Imported referenced =
      ImportWithXObjects("BI /W 1 /H 2 /BPC 8 /CS /CS1 ID abcdef\r\nEI", {}, "/ColorSpace << /CS0 3 0 R /CS1 4 0 R >>",
                         {"[/Indexed /DeviceGray 1 <00FF>]", "/DeviceRGB"});
  EXPECT_EQ(referenced.status, PDFStatusOK);
  EXPECT_EQ(referenced.calls.at(3), Painted(1, 2, 8, "{family=DeviceRGB components=[0 0 0]}", "defabc"));
}

TEST(DoOperator, FailuresStopThePage) {
  struct Case {
    const char* content;
    std::vector<std::string> xObjects;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  };
  // The second row has empty content and still fails, which is possible only if loading does not
  // wait for a Do. The form listed before the bad image is fine, so the reason belongs to the
  // image.
  const Case cases[] = {
      {"/X9 Do", {kImage}, PDFStatusSyntax, "do-unknown-xobject"},
      // Every XObject of the page is loaded before the content runs.
      {"",
       {kForm, PdfBuilder::StreamBody("/Subtype /Image /Width 1 /Height 1", "a")},
       PDFStatusSyntax,
       "image-missing-size"},
  };
  for (const Case& c : cases) {
    const Imported imported = ImportWithXObjects(c.content, c.xObjects);
    EXPECT_TRUE(EndedWith(imported, c.status, c.reason)) << c.content;
    // The page must not be reported as finished, whether the failure came before its content or in
    // the middle of it.
    EXPECT_EQ(std::count(imported.calls.begin(), imported.calls.end(), "EndPage"), 0) << c.content;
  }
}

}  // namespace
