// Halftones and spot functions: what is accepted, refused and kept, and how
// far each subtype reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "resources/CPDFExponentialInterpolationFunction.h"
#include "resources/CPDFExtGState.h"
#include "resources/CPDFHalftone.h"
#include "resources/CPDFStandardFunction.h"
#include "support/Outcome.h"

namespace {

// Left open on purpose: no closing brackets and no /SpotFunction, so each user adds its own
// entries and the close. /Type has to stay at the front, because the table below shows a
// dictionary with /HalftoneType ahead of /Type refused as halftone-type-missing.
const std::string kType1 = "/Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45";

// The refused rows mostly differ from an accepted one in a single entry, so the expected reason
// points at one check. For example, the exponential spot function loads with /FunctionType first
// and fails with function-type-not-first once /Domain is put before it. Keep that one difference
// when adding a row, or another check may fire first.
TEST(Halftone, SubtypesAndRefusals) {
  struct Case {
    std::string body;  // object 1; object 2 is a function, object 3 a type 5 halftone
    PDFStatus status;
    // Empty on accepted rows; it becomes a null pointer when the outcome is compared.
    std::string reason;
  } cases[] = {
      {"<< " + kType1 + " /SpotFunction /Round >>", PDFStatusOK, ""},
      {"<< /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >>", PDFStatusSyntax, "halftone-type-missing"},
      {"<< /HalftoneType 1 /Type /Halftone /Frequency 60 /Angle 45 /SpotFunction /Round >>", PDFStatusSyntax,
       "halftone-type-missing"},
      {"<< /Type /Pattern /HalftoneType 1 >>", PDFStatusSyntax, "halftone-type"},
      {"<< /Type /Halftone >>", PDFStatusSyntax, "halftone-subtype-missing"},
      {"<< /Type /Halftone /HalftoneType 2 >>", PDFStatusSyntax, "halftone-subtype"},
      {"<< " + kType1 + " /SpotFunction /Euclid >>", PDFStatusSyntax, "halftone-spot-function-name"},
      {"<< " + kType1 + " /SpotFunction [/SimpleDot /Round] >>", PDFStatusSyntax, "array-where-dictionary-expected"},
      {"<< " + kType1 + " /SpotFunction << /FunctionType 2 /Domain [-1 1 -1 1] /N 1 >> >>", PDFStatusOK, ""},
      {"<< " + kType1 + " /SpotFunction << /FunctionType 4 /Domain [-1 1 -1 1] /Range [-1 1] >> >>", PDFStatusSyntax,
       "function-type-4"},
      {"<< " + kType1 + " /SpotFunction << /Domain [-1 1 -1 1] /FunctionType 2 /N 1 >> >>", PDFStatusSyntax,
       "function-type-not-first"},
      {"<< " + kType1 + " /SpotFunction /InvertedDouble /TransferFunction /Identity >>", PDFStatusOK, ""},
      {"<< " + kType1 + " /SpotFunction /Round /TransferFunction /Default >>", PDFStatusSyntax,
       "halftone-transfer-name"},
      {"<< " + kType1 + " /SpotFunction /Round /TransferFunction 2 0 R /AccurateScreens true >>", PDFStatusOK, ""},
      {"<< " + kType1 + " /SpotFunction /Round /AccurateScreens 1 >>", PDFStatusSyntax, "halftone-accurate-screens"},
      {"<< /Type /Halftone /HalftoneType 1 /Frequency 60 /SpotFunction /Round >>", PDFStatusSyntax,
       "halftone-key-missing"},
      {"<< " + kType1 + " >>", PDFStatusSyntax, "halftone-key-missing"},
      // Types 6, 10 and 16: the dictionary is passed over.
      {"<< /Type /Halftone /HalftoneType 6 /Width 2 /Height 2 /Anything [1 2] >>", PDFStatusOK, ""},
      {"<< /Type /Halftone /HalftoneType 10 /Xsquare 3 /Ysquare 2 >>", PDFStatusOK, ""},
      {"<< /Type /Halftone /HalftoneType 16 /Width 2 /Height 2 /Width2 1 /Height2 1 >>", PDFStatusOK, ""},
      // Their sizes are never read: a threshold array longer than its stream,
      // or of no size at all, is skipped like any other.
      {PdfBuilder::StreamBody("/Type /Halftone /HalftoneType 6 /Width 3 /Height 3", "12345678"), PDFStatusOK, ""},
      {PdfBuilder::StreamBody("/Type /Halftone /HalftoneType 16 /Width 2147483647 /Height 2147483647 /Width2 "
                              "2147483647 /Height2 2147483647",
                              "12"),
       PDFStatusOK, ""},
      {"<< /Type /Halftone /HalftoneType 6 /Width 0 /Height 2 >>", PDFStatusOK, ""},
      {"<< /Type /Halftone /HalftoneType 10 /Xsquare -1 /Ysquare x >>", PDFStatusOK, ""},
      {"<< /Type /Halftone /HalftoneType 5 /Default 3 0 R >>", PDFStatusOK, ""},
  };
  // Every row is opened as a file of its own, so a failed load leaves nothing behind for the next
  // row.
  for (const Case& c : cases) {
    // Object 2 serves the row whose /TransferFunction is 2 0 R. Object 3 is deliberately poor: its
    // /Default is a type 1 halftone without frequency, angle or spot function, which would be
    // refused if it were loaded as one. The type 5 row that names it still expects success, so a
    // type 5 halftone must not load its members.
    OpenedPdf pdf({c.body, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
                   "<< /Type /Halftone /HalftoneType 5 /Default << /Type /Halftone /HalftoneType 1 >> >>"});
    // Opening has to succeed even where the halftone is bad; the refusal under test must come from
    // LoadFrom below.
    ASSERT_TRUE(pdf.Opened());
    CPDFHalftone halftone;
    // The same call, with LoadKind::Dictionary, is used for the rows whose object 1 is a stream,
    // so the loader must accept the dictionary in front of stream data too.
    const bool ok = halftone.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
    EXPECT_TRUE(EndedWith(halftone, c.status, c.reason.empty() ? nullptr : c.reason.c_str())) << c.body;
    // The return value and the status are two reports of one result and must agree: true exactly
    // when the status is PDFStatusOK.
    EXPECT_EQ(ok, c.status == PDFStatusOK) << c.body;
  }
}

// Reads one fully filled type 1 halftone back through its accessors. The casts matter as much as
// the values, since they show which concrete class the loader built for each entry.
TEST(Halftone, Type1KeepsWhatItRead) {
  OpenedPdf pdf({"<< " + kType1 +
                 " /HalftoneName (Screen) /AccurateScreens true /SpotFunction << /FunctionType 2 /Domain [-1 1 -1 1]"
                 " /N 1 >> /TransferFunction /Identity >>"});
  ASSERT_TRUE(pdf.Opened());
  CPDFHalftone halftone;
  ASSERT_TRUE(halftone.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0))) << halftone.Status();
  const auto* type1 = dynamic_cast<const CPDFType1Halftone*>(halftone.Subtype());
  ASSERT_NE(type1, nullptr);
  // The string is kept as written in the file, parentheses included.
  EXPECT_EQ(type1->HalftoneName(), "(Screen)");
  EXPECT_DOUBLE_EQ(type1->Frequency(), 60);
  EXPECT_DOUBLE_EQ(type1->Angle(), 45);
  EXPECT_EQ(type1->AccurateScreens(), 1);
  const auto* custom = dynamic_cast<const CPDFCustomSpotFunction*>(type1->SpotFunction());
  ASSERT_NE(custom, nullptr);
  // A spot function given as a dictionary is held in two layers: the custom spot function, and
  // inside it the function object chosen by /FunctionType.
  const auto* type2 = dynamic_cast<const CPDFExponentialInterpolationFunction*>(custom->Type());
  ASSERT_NE(type2, nullptr);
  // Two numbers of /Domain make one input, so [-1 1 -1 1] gives 2. A spot function takes the x and
  // y of a point in the halftone cell.
  EXPECT_EQ(type2->InputCount(), 2u);
  // The name /Identity yields a function object, not a null pointer.
  EXPECT_NE(dynamic_cast<const CPDFIdentityFunction*>(type1->TransferFunction()), nullptr);
}

// The order of this list is part of the test: it must follow the enumerators behind Kind(), from 0
// for /Round to 20 for /InvertedDouble. A new name goes in at the position of its enumerator, or
// every later name fails.
TEST(Halftone, EveryPredefinedSpotFunctionName) {
  const char* names[] = {"/Round",
                         "/Diamond",
                         "/Ellipse",
                         "/EllipseA",
                         "/InvertedEllipseA",
                         "/EllipseB",
                         "/EllipseC",
                         "/InvertedEllipseC",
                         "/Line",
                         "/LineX",
                         "/LineY",
                         "/Square",
                         "/Cross",
                         "/Rhomboid",
                         "/DoubleDot",
                         "/InvertedDoubleDot",
                         "/SimpleDot",
                         "/InvertedSimpleDot",
                         "/CosineDot",
                         "/Double",
                         "/InvertedDouble"};
  int32_t expected = 0;
  for (const char* name : names) {
    auto spot = CPDFPredefinedSpotFunction::FromName(name);
    // Stops here on null, because the next line dereferences the pointer.
    ASSERT_NE(spot, nullptr) << name;
    EXPECT_EQ(static_cast<int32_t>(spot->Kind()), expected++) << name;
  }
  // Names are matched with their case, and an unknown name gives null instead of a default.
  EXPECT_EQ(CPDFPredefinedSpotFunction::FromName("/round"), nullptr);
  EXPECT_NE(CPDFPredefinedSpotFunction::FromName("/Round").get(), nullptr);
  // The factory must also pick the right class, which the Kind() check alone would not show.
  EXPECT_NE(dynamic_cast<CPDFSimpleDotSpotFunction*>(CPDFPredefinedSpotFunction::FromName("/SimpleDot").get()),
            nullptr);
}

// Halftones written inside a graphics state: the graphics state reads on
// with its own next key after the halftone.
TEST(Halftone, InPlaceHalftoneEndsAtItsOwnClose) {
  struct Case {
    std::string halftone;
    bool lineWidthRead;
  } cases[] = {
      {"<< " + kType1 + " /SpotFunction /Round >>", true},
      {"<< /Type /Halftone /HalftoneType 6 /Width 2 /Height 2 >>", true},
      {"<< /Type /Halftone /HalftoneType 10 /Xsquare 2 /TransferFunction << /FunctionType 2 /Domain [0 1] /N 1 >> "
       "/Ysquare 1 >>",
       true},
      // Type 5 written in place: nested dictionaries counted, values glued to
      // their closing brackets included.
      {"<< /Type /Halftone /HalftoneType 5 /Cyan << /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 15 "
       "/SpotFunction /Round >> /Default << /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction "
       "<< /FunctionType 2 /Domain [-1 1 -1 1] /N 1>>>> >>",
       true},
      {"3 0 R", true},
  };
  for (const Case& c : cases) {
    // /LW stands right after the halftone, so it is read only if the halftone's loader consumes
    // its own closing brackets and nothing more. Stopping at an inner close, or running on to the
    // outer one, would lose the line width. Object 2 is a filler that makes the type 5 halftone
    // object 3, the number the last row names.
    OpenedPdf pdf({"<< /HT " + c.halftone + " /LW 3 >>", "<< >>",
                   "<< /Type /Halftone /HalftoneType 5 /Cyan << /Type /Halftone /HalftoneType 1 >> "
                   "/Default << /HalftoneType 1 >> >>"});
    ASSERT_TRUE(pdf.Opened());
    CPDFExtGState state;
    ASSERT_TRUE(state.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0)))
        << c.halftone << " " << state.Status();
    // The types whose dictionary is passed over must still leave a halftone object in the state.
    EXPECT_NE(state.Halftone(), nullptr) << c.halftone;
    EXPECT_EQ(state.lineWidth.present, c.lineWidthRead) << c.halftone;
  }
}

// A halftone's transfer function that names the halftone's own graphics
// state object, or itself, ends at the nesting limit.
TEST(Halftone, SelfReferenceEndsAtTheNestingLimit) {
  // Object 1 leads to the halftone in object 2, which leads to the function in object 3, whose
  // /Functions is object 3 again. Each load of it therefore starts another, and the chain has no
  // end of its own.
  OpenedPdf pdf({"<< /HT 2 0 R >>", "<< " + kType1 + " /SpotFunction /Round /TransferFunction 3 0 R >>",
                 "<< /FunctionType 3 /Domain [0 1] /Functions 3 0 R /Bounds [] /Encode [0 1] >>"});
  ASSERT_TRUE(pdf.Opened());
  CPDFExtGState state;
  EXPECT_FALSE(state.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0)));
  // The failure arises deep in the function but has to reach the graphics state, the object the
  // caller asks, with its reason unchanged.
  EXPECT_TRUE(EndedWith(state, PDFStatusSyntax, "nesting-too-deep"));
}

}  // namespace
