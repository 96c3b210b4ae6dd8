// Image, form and PostScript XObjects as the page's XObject list loads them,
// and the image records the host receives for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageDigest.h"
#include "OpenedPdf.h"
#include "host/RecordingTarget.h"
#include "resources/CPDFImageXObject.h"
#include "resources/CPDFXObject.h"
#include "resources/CPDFXObjectList.h"
#include "support/Outcome.h"

namespace {

// Object 1 loaded as an XObject, the way the page's list loads it.
struct Loaded {
  // The bodies become objects 1, 2 and so on, so a second body is reached as 2 0 R. The load
  // result is kept in ok instead of being asserted, because the refusal tests expect it to be
  // false.
  explicit Loaded(const std::vector<std::string>& bodies) : pdf(bodies) {
    EXPECT_TRUE(pdf.Opened());
    ok = xObject.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  // The PaintImage line the recording host writes for the image.
  std::string Painted() {
    CPDFImageXObject* image = nullptr;
    // Failures come back as text, so a comparison with an expected line fails with the cause in
    // its message, and a test can expect a describe failure by its status.
    if (!xObject.GetImage(image)) return "no image";
    PDFImageInfo info{};
    if (!image->DescribeImage(&info)) return "describe failed: " + std::to_string(image->Status());
    RecordingTarget target;
    target.PaintImage(&info);
    return target.Lines().at(0);
  }
  // Declared before xObject, so the document and its parser are destroyed after the object loaded
  // from them.
  OpenedPdf pdf;
  CPDFXObject xObject{"/Im1", CPDFReference(1, 0)};
  bool ok = false;
};

// Callers pass no /Length here, unlike the bodies written out by hand further down.
std::string Image(const std::string& entries, const std::string& data) {
  return PdfBuilder::StreamBody("/Type /XObject /Subtype /Image " + entries, data);
}

const std::string kRGB = "{family=DeviceRGB components=[0 0 0]}";
// Also the space expected for image masks, whose dictionaries name no colour space.
const std::string kGray = "{family=DeviceGray components=[0]}";

// Builds the expected line. The samples must be given in the order the host receives them, which
// for decoded rows means bottom row first. The mask argument is the whole run of mask fields,
// starting with maskKind. Interpolate and rendering intent are fixed at 0 and 1, so an image that
// sets them needs its own text.
std::string Painted(int width, int height, int bits, const std::string& space, const std::string& samples,
                    const std::string& mask = "maskKind=0", int dct = 0) {
  return "PaintImage image={width=" + std::to_string(width) + " height=" + std::to_string(height) +
         " bitsPerComponent=" + std::to_string(bits) + " colorSpace=" + space + " samples=" + ImageDigest(samples) +
         " " + mask + " interpolate=0 renderingIntent=1 dctEncoded=" + std::to_string(dct) + "}";
}

// Three rows of two RGB samples, top row first as the file holds them.
const std::string kRows = std::string("\x10\x20\x30\x11\x21\x31", 6) + std::string("\x40\x50\x60\x41\x51\x61", 6) +
                          std::string("\x70\x80\x90\x71\x81\x91", 6);
const std::string kRGBEntries = "/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /FlateDecode";

// The same pixels are stored in several ways, and all of them must give one identical line. A
// predictor may change how rows are stored but not what the host sees.
TEST(ImageXObject, RowsBottomFirstWithAndWithoutPredictors) {
  // A row is 2 samples of 3 bytes, so 6 bytes. The host's data therefore starts with the file's
  // last row, 70 80 90 71 81 91.
  const std::string expected = Painted(2, 3, 8, kRGB, BottomRowFirst(kRows, 6));
  struct Case {
    const char* what;
    std::string entries;
    std::string data;
  };
  // Columns and colours have to agree with the image: 2 x 3 components of 8 bits give 6 bytes per
  // row, plus one tag byte in front of each row.
  const std::string parms = " /DecodeParms << /Predictor 12 /Columns 2 /Colors 3 >>";
  const Case cases[] = {
      {"no predictor", kRGBEntries, PdfBuilder::Deflate(kRows)},
      {"Up rows", kRGBEntries + parms, PdfBuilder::Deflate(PngFilter(kRows, 6, 3, {2}))},
      // The tag of each row decides, whatever /Predictor names.
      {"None Sub Up", kRGBEntries + parms, PdfBuilder::Deflate(PngFilter(kRows, 6, 3, {0, 1, 2}))},
      {"Average Paeth Sub", kRGBEntries + " /DecodeParms << /Predictor 15 /Columns 2 /Colors 3 >>",
       PdfBuilder::Deflate(PngFilter(kRows, 6, 3, {3, 4, 1}))},
      // Parameters as an array of one dictionary; a tag above 4 counts as 0.
      {"array of parameters", kRGBEntries + " /DecodeParms [<< /Predictor 10 /Columns 2 /Colors 3 >>]",
       PdfBuilder::Deflate(PngFilter(kRows, 6, 3, {7}))},
  };
  for (const Case& c : cases) {
    Loaded loaded({Image(c.entries, c.data)});
    // Stops the test here, since Painted has nothing useful to compare when the load failed.
    ASSERT_TRUE(loaded.ok) << c.what << " " << loaded.xObject.Status() << " " << loaded.xObject.Reason();
    EXPECT_EQ(loaded.Painted(), expected) << c.what;
  }
}

TEST(ImageXObject, PredictedRowsOfBitsEndOnAByte) {
  // Ten 1-bit samples per row take two bytes; four rows.
  const std::string rows = std::string("\xA5\xC0\x3C\x40\xFF\x80\x00\x00", 8);
  // Samples nine and ten occupy the top two bits of the second byte, and the low six bits are
  // padding. The filter's distance is 1 byte because PNG filters work on whole bytes even when a
  // pixel is smaller than that.
  Loaded loaded(
      {Image("/Width 10 /Height 4 /BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /FlateDecode "
             "/DecodeParms << /Predictor 15 /Columns 10 /BitsPerComponent 1 >>",
             PdfBuilder::Deflate(PngFilter(rows, 2, 1, {2, 1})))});
  ASSERT_TRUE(loaded.ok) << loaded.xObject.Reason();
  EXPECT_EQ(loaded.Painted(), Painted(10, 4, 1, kGray, BottomRowFirst(rows, 2)));
}

// Each case is meant to fail for one stated reason, so the rest of its dictionary is kept well
// formed. A new check placed earlier in the loader can change which reason is reported first.
TEST(ImageXObject, RefusedDictionariesAndData) {
  struct Case {
    const char* what;
    // Objects in number order: the first is the one loaded, and a mask named as 2 0 R is the
    // second.
    std::vector<std::string> bodies;
    PDFStatus status;
    const char* reason;
  };
  // Three tagged rows need 3 x (1 + 6) = 21 bytes. Cutting them to 20 is one short, and the 18
  // bytes of kRows without tags fall short too. For the 65535-wide case a single row would need 1
  // + 65535 x 3 = 196606 bytes, against the 4096 supplied.
  const std::string parms = " /DecodeParms << /Predictor 12 /Columns 2 /Colors 3 >>";
  // A correct stencil on its own: 2 one-bit samples round up to 1 byte per row, so two rows are
  // the 2 bytes "ab". Only the entry appended by a case is wrong.
  const std::string mask = "/Width 2 /Height 2 /BitsPerComponent 1 /ImageMask true ";
  // The counts follow the colour space: RGB needs 6 decode values, so 4 are refused, and
  // DeviceGray takes one colour key pair, so three pairs are refused. An image naming itself as
  // its soft mask would load without end; the nesting limit turns that into a syntax error.
  const Case cases[] = {
      {"three tags but one byte short",
       {Image(kRGBEntries + parms, PdfBuilder::Deflate(PngFilter(kRows, 6, 3, {2}).substr(0, 20)))},
       PDFStatusSyntax,
       "image-predictor-short"},
      {"untagged rows",
       {Image(kRGBEntries + parms, PdfBuilder::Deflate(kRows))},
       PDFStatusSyntax,
       "image-predictor-short"},
      // 65535 x 65535 RGB declared over a few bytes: refused before any row is touched.
      {"huge declared size",
       {Image("/Width 65535 /Height 65535 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /FlateDecode "
              "/DecodeParms << /Predictor 15 /Columns 65535 /Colors 3 >>",
              PdfBuilder::Deflate(std::string(4096, '\0')))},
       PDFStatusSyntax,
       "image-predictor-short"},
      {"negative columns",
       {Image(kRGBEntries + " /DecodeParms << /Predictor 12 /Columns -2 /Colors 3 >>", PdfBuilder::Deflate(kRows))},
       PDFStatusSyntax,
       "image-predictor-columns"},
      {"no bits per component",
       {Image("/Width 2 /Height 3 /ColorSpace /DeviceRGB", kRows)},
       PDFStatusSyntax,
       "image-missing-size"},
      {"width 0",
       {Image("/Width 0 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB", kRows)},
       PDFStatusSyntax,
       "image-width"},
      {"height below 0",
       {Image("/Width 2 /Height -3 /BitsPerComponent 8 /ColorSpace /DeviceRGB", kRows)},
       PDFStatusSyntax,
       "image-height"},
      {"16 bits",
       {Image("/Width 2 /Height 3 /BitsPerComponent 16 /ColorSpace /DeviceRGB", kRows)},
       PDFStatusSyntax,
       "image-bits-per-component"},
      {"no colour space",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8", kRows)},
       PDFStatusSyntax,
       "image-no-color-space"},
      {"image mask of 8 bits",
       {Image("/Width 2 /Height 2 /BitsPerComponent 8 /ImageMask true", "abcd")},
       PDFStatusSyntax,
       "image-mask-form"},
      {"image mask decode 0 0 1", {Image(mask + "/Decode [0 0 1]", "ab")}, PDFStatusSyntax, "image-decode"},
      {"image mask decode 0 0", {Image(mask + "/Decode [0 0]", "ab")}, PDFStatusSyntax, "image-decode"},
      {"RGB decode of 4 values",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Decode [0 1 0 1]", kRows)},
       PDFStatusSyntax,
       "image-decode"},
      {"interpolate yes", {Image(mask + "/Interpolate yes", "ab")}, PDFStatusSyntax, "image-interpolate"},
      {"unknown intent", {Image(mask + "/Intent /Vivid", "ab")}, PDFStatusSyntax, "rendering-intent"},
      {"colour key on gray",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceGray /Mask [0 10 0 10 0 10]", kRows)},
       PDFStatusSyntax,
       "image-color-key-pairs"},
      {"odd colour key",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceGray /Mask [0 10 0]", kRows)},
       PDFStatusSyntax,
       "image-color-key-count"},
      {"soft mask in RGB",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 2 0 R", kRows),
        Image("/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB", "abcdef")},
       PDFStatusSyntax,
       "image-soft-mask-format"},
      {"mask stream that is no stencil",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask 2 0 R", kRows),
        Image("/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray", "abcd")},
       PDFStatusSyntax,
       "image-mask-not-stencil"},
      {"a mask that is its own soft mask",
       {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 1 0 R", kRows)},
       PDFStatusSyntax,
       "nesting-too-deep"},
      {"no subtype",
       {"<< /Type /XObject /Width 2 /Length 3 >>\nstream\nabc\nendstream"},
       PDFStatusSyntax,
       "xobject-no-subtype"},
      {"unknown subtype",
       {"<< /Subtype /Picture /Length 3 >>\nstream\nabc\nendstream"},
       PDFStatusSyntax,
       "xobject-subtype"},
      {"empty PostScript",
       {"<< /Subtype /PS /Filter /FlateDecode /Length 8 >>\nstream\n" + PdfBuilder::Deflate("") + "\nendstream"},
       PDFStatusSyntax,
       "postscript-empty"},
  };
  for (const Case& c : cases) {
    // A new document and object per case, so an error left by one refusal cannot show up in the
    // next.
    Loaded loaded(c.bodies);
    EXPECT_FALSE(loaded.ok) << c.what;
    EXPECT_TRUE(EndedWith(loaded.xObject, c.status, c.reason)) << c.what;
    if (c.reason != nullptr) {
      // Repeats the reason check so that a mismatch prints both strings; a missing reason is
      // compared as empty text.
      EXPECT_STREQ(loaded.xObject.Reason() ? loaded.xObject.Reason() : "", c.reason) << c.what;
    }
  }
}

TEST(ImageXObject, HugeDeclaredSizeOverFewBytes) {
  // Without a predictor nothing is sized from the dictionary: the rows are
  // counted from the data, and 16 bytes hold no whole row of 65535 samples.
  const std::string data = "0123456789abcdef";
  Loaded loaded({Image("/Width 65535 /Height 65535 /BitsPerComponent 8 /ColorSpace /DeviceRGB", data)});
  ASSERT_TRUE(loaded.ok) << loaded.xObject.Reason();
  // One row would take 65535 x 3 = 196605 bytes, so there is no whole row to move and the 16 bytes
  // are expected in file order. The declared width and height are still reported unchanged.
  EXPECT_EQ(loaded.Painted(), Painted(65535, 65535, 8, kRGB, data));
}

TEST(ImageXObject, DCTDataIsPassedOnAsWritten) {
  // The length is given because the data contains zero bytes, at which a plain C string would end.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x02\x03\xFF\xD9", 16);
  // In the array form the Flate layer is undone and the JPEG layer is left alone, so both forms
  // must deliver the same 16 bytes.
  for (const std::string& filter : {std::string("/DCTDecode"), std::string("[/FlateDecode /DCTDecode]")}) {
    const std::string data = filter[0] == '[' ? PdfBuilder::Deflate(jpeg) : jpeg;
    Loaded loaded({Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter " + filter, data)});
    ASSERT_TRUE(loaded.ok) << filter << " " << loaded.xObject.Reason();
    // The bytes are expected without a row swap, since they are still encoded and have no rows to
    // reorder. dctEncoded=1 tells the host so.
    EXPECT_EQ(loaded.Painted(), Painted(2, 3, 8, kRGB, jpeg, "maskKind=0", 1)) << filter;
  }
}

TEST(ImageXObject, ImageMasksAndColourKeys) {
  // Two 1-bit rows of one byte each: reversed whole.
  Loaded mask({Image("/Width 8 /Height 2 /BitsPerComponent 1 /ImageMask true /Decode [1 0]", "\xF0\x0F")});
  ASSERT_TRUE(mask.ok) << mask.xObject.Reason();
  // A stencil is reported as one-bit DeviceGray with maskKind=0: it is the image itself here, not
  // a mask attached to another one.
  EXPECT_EQ(mask.Painted(), Painted(8, 2, 1, kGray, "\x0F\xF0"));

  // Three pairs of lowest and highest value, one for each RGB component. They are passed to the
  // host as a colour key, and the samples themselves stay as they are.
  Loaded key({Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [0 10 0 10 0 10]", kRows)});
  ASSERT_TRUE(key.ok) << key.xObject.Reason();
  EXPECT_EQ(key.Painted(), Painted(2, 3, 8, kRGB, BottomRowFirst(kRows, 6), "maskKind=1 colorKey=[0 10 0 10 0 10]"));
  // Only the first of /Mask and /SMask counts.
  Loaded first(
      {Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [1 2 3 4 5 6] /SMask 9 0 R", kRows)});
  // Object 9 does not exist in this document, so the load would fail if /SMask were followed after
  // /Mask had been taken.
  ASSERT_TRUE(first.ok) << first.xObject.Reason();
  EXPECT_EQ(first.Painted(), Painted(2, 3, 8, kRGB, BottomRowFirst(kRows, 6), "maskKind=1 colorKey=[1 2 3 4 5 6]"));
}

TEST(ImageXObject, SoftMaskInvertedAndBottomFirst) {
  // The explicit length keeps the leading zero byte.
  const std::string alpha("\x00\x40\x80\xFF", 4);  // two rows of two samples
  std::string inverted;
  // The row order is changed first and then each byte is complemented: 00 40 80 FF becomes 80 FF
  // 00 40 and then 7F 00 FF BF. The complement is computed as an int, and the cast keeps its low
  // byte.
  for (char c : BottomRowFirst(alpha, 2)) inverted.push_back(static_cast<char>(~c));
  Loaded loaded({Image(kRGBEntries + " /SMask 2 0 R", PdfBuilder::Deflate(kRows)),
                 Image("/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray", alpha)});
  ASSERT_TRUE(loaded.ok) << loaded.xObject.Reason();
  // The mask keeps its own size of 2 x 2 although the image is 2 x 3; it is not scaled to fit.
  EXPECT_EQ(loaded.Painted(), Painted(2, 3, 8, kRGB, BottomRowFirst(kRows, 6),
                                      "maskKind=2 maskWidth=2 maskHeight=2 maskSamples=" + ImageDigest(inverted) +
                                          " maskBitsPerSample=8"));
}

TEST(ImageXObject, MaskStreamIsAStencilOfOneBit) {
  // A /Mask stream that is an image mask: its rows reversed like the image's,
  // not inverted, reported with 1 bit per sample.
  Loaded loaded({Image(kRGBEntries + " /Mask 2 0 R", PdfBuilder::Deflate(kRows)),
                 Image("/Width 8 /Height 3 /BitsPerComponent 1 /ImageMask true", "\x01\x02\x03")});
  ASSERT_TRUE(loaded.ok) << loaded.xObject.Reason();
  // Eight one-bit samples make one byte per row, so 01 02 03 turns into 03 02 01. Inverted like a
  // soft mask it would have been FC FD FE.
  EXPECT_EQ(loaded.Painted(), Painted(2, 3, 8, kRGB, BottomRowFirst(kRows, 6),
                                      "maskKind=2 maskWidth=8 maskHeight=3 maskSamples=" + ImageDigest("\x03\x02\x01") +
                                          " maskBitsPerSample=1"));
}

TEST(ImageXObject, ColourSpacesOfTheImageDictionary) {
  const std::string samples("\x00\x01\x01\x00", 4);  // two rows of two indexes
  // The highest index is 1, which makes 2 entries of 3 bytes: red, then green. Each sample is one
  // index byte, so a row is 2 bytes, not the 6 that the base space would suggest.
  Loaded indexed(
      {Image("/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>]", samples)});
  ASSERT_TRUE(indexed.ok) << indexed.xObject.Reason();
  EXPECT_EQ(indexed.Painted(), Painted(2, 2, 8,
                                       "{family=Indexed index=0 entryCount=2 baseComponents=3 table=" +
                                           ImageDigest(std::string("\xFF\x00\x00\x00\xFF\x00", 6)) + "}",
                                       BottomRowFirst(samples, 2)));

  // Three components per sample from the profile's /N, given by reference.
  Loaded icc({Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace 2 0 R", kRows), "[/ICCBased 3 0 R]",
              PdfBuilder::StreamBody("/N 3", "profile")});
  ASSERT_TRUE(icc.ok) << icc.xObject.Reason();
  const std::string painted = icc.Painted();
  // Only parts of the line are searched for, which leaves the profile's digest and the range out
  // of the test. The samples digest still proves the component count, as rows of 2 x 3 bytes must
  // have been reversed.
  EXPECT_NE(painted.find("colorSpace={family=ICCBased componentCount=3 "), std::string::npos) << painted;
  EXPECT_NE(painted.find("samples=" + ImageDigest(BottomRowFirst(kRows, 6))), std::string::npos) << painted;

  // A pattern space has no components to count rows by.
  Loaded pattern({Image("/Width 2 /Height 3 /BitsPerComponent 8 /ColorSpace [/Pattern]", kRows)});
  // At 8 bits the pattern space is refused while loading. The one-bit image below gets through
  // loading and fails only when it is described, so success of the load does not promise a record
  // for the host.
  EXPECT_FALSE(pattern.ok);
  EXPECT_STREQ(pattern.xObject.Reason(), "image-no-components");
  Loaded patternBits({Image("/Width 8 /Height 3 /BitsPerComponent 1 /ColorSpace [/Pattern]", "abc")});
  ASSERT_TRUE(patternBits.ok) << patternBits.xObject.Reason();
  EXPECT_EQ(patternBits.Painted(), "describe failed: 8");
}

TEST(ImageXObject, FormsAndPostScript) {
  Loaded form({"<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 5 >>\nstream\n0 0 m\nendstream"});
  ASSERT_TRUE(form.ok);
  PDFXObjectKind kind{};
  ASSERT_TRUE(form.xObject.GetKind(kind));
  EXPECT_EQ(kind, PDFXObjectKind::Form);
  CPDFImageXObject* image = nullptr;
  // Asking a form for its image fails and also leaves the error on the object, even though it
  // loaded well. That is why the kind is read before this call.
  EXPECT_FALSE(form.xObject.GetImage(image));
  EXPECT_TRUE(EndedWith(form.xObject, PDFStatusSyntax, "xobject-not-image"));

  // There is no /Type here; /Subtype alone is enough to choose the kind.
  Loaded ps({"<< /Subtype /PS /Length 8 >>\nstream\n1 0 0 rg\nendstream"});
  ASSERT_TRUE(ps.ok);
  CPDFPostScriptXObject* postScript = nullptr;
  ASSERT_TRUE(ps.xObject.GetPostScript(postScript));
  PDFPostScriptData data{};
  ASSERT_TRUE(postScript->GetPostScriptData(&data));
  // The length from the record bounds the string, so no terminating zero is relied on.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data), static_cast<size_t>(data.length)), "1 0 0 rg");

  // An object that was not loaded answers with an internal status instead of a syntax one, because
  // no file content is to blame.
  CPDFXObject unparsed;
  EXPECT_FALSE(unparsed.GetKind(kind));
  EXPECT_TRUE(EndedWith(unparsed, PDFStatusInternal, "xobject-unparsed"));
}

// The list matches entries by reference, not by name: /Im1 and /Im2 both name object 1 and must
// end up sharing one loaded object.
TEST(XObjectList, LoadsEachReferenceOnce) {
  OpenedPdf pdf(
      {Image(kRGBEntries, PdfBuilder::Deflate(kRows)), "<< /Subtype /Form /Length 1 >>\nstream\nq\nendstream"});
  ASSERT_TRUE(pdf.Opened());
  CPDFXObjectList list;
  CPDFXObjectResource a, b, c;
  a.SetName("/Im1");
  a.SetReference(CPDFReference(1, 0));
  b.SetName("/Fm1");
  b.SetReference(CPDFReference(2, 0));
  c.SetName("/Im2");
  c.SetReference(CPDFReference(1, 0));
  ASSERT_TRUE(list.FindOrLoad(a, pdf.parser));
  ASSERT_TRUE(list.FindOrLoad(b, pdf.parser));
  ASSERT_TRUE(list.FindOrLoad(c, pdf.parser));
  // Three lookups leave two entries. Each resource is given the position of its object, so the
  // third gets index 0 again instead of 2.
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(a.Index(), 0);
  EXPECT_EQ(b.Index(), 1);
  EXPECT_EQ(c.Index(), 0);
  // Done last, because a failed load leaves its status and reason on the list itself.
  CPDFXObjectResource missing;
  missing.SetReference(CPDFReference(9, 0));
  EXPECT_FALSE(list.FindOrLoad(missing, pdf.parser));
  EXPECT_TRUE(EndedWith(list, PDFStatusSyntax, "object-not-in-xref"));
}

}  // namespace
