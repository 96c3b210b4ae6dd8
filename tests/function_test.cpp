/*
 * Checks how PDF functions of types 0, 2 and 3 load, and how they report gradient stops and a full
 * tint colour; types 1 and 4 are expected to be refused. The table tests turn object bodies into a
 * small PDF, load object 1 as the function through LoadedFunction, and compare the outcome with
 * the row. Calls report failure by returning false and by leaving a status and reason on the
 * function object, so tests that make several calls on one function set the status back to OK in
 * between. The last test skips the loader and parses from the parser's current position, where the
 * function is given by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenedPdf.h"
#include "document/CPDFParser.h"
#include "resources/CPDFSampledFunction.h"
#include "resources/CPDFStandardFunction.h"
#include "resources/CPDFStandardFunctionType.h"
#include "support/Outcome.h"

namespace {

// Object 1 is the function; further bodies are objects 2, 3, ...
struct LoadedFunction {
  // Uses EXPECT_TRUE because the ASSERT macros return from the enclosing function, which a
  // constructor does not allow. A PDF that did not open therefore still reaches LoadFrom, and the
  // test reports both failures.
  explicit LoadedFunction(std::vector<std::string> bodies) : pdf(bodies) {
    EXPECT_TRUE(pdf.Opened());
    // The bodies are numbered from 1, so the function under test has to be the first one. The
    // result goes into ok instead of being checked here, since many rows expect the load to fail.
    ok = function.LoadFrom(pdf.parser, LoadKind::Dictionary, CPDFReference(1, 0));
  }
  // Declared before function, so it is built first and destroyed last: the parser outlives the
  // function that was loaded through it.
  OpenedPdf pdf;
  CPDFStandardFunction function;
  bool ok = false;
};

// Turns a null reason into an empty string, because building a std::string from a null pointer is
// undefined. Tests can then compare or print the reason of an object that has none.
std::string Reason(const CPDFObject& object) { return object.Reason() ? object.Reason() : ""; }

// Puts /FunctionType ahead of the caller's keys, since a type key in a later place is refused with
// "function-type-not-first". The order within keys is kept as written, and several rows depend on
// it. Data holding zero bytes must come as a std::string with an explicit length, as in
// std::string("\x00\xff", 2); a bare literal would end at its first zero.
std::string Sampled(const std::string& keys, const std::string& data) {
  return PdfBuilder::StreamBody("/FunctionType 0 " + keys, data);
}

// Runs from black at 0 to red at 1. Having three outputs, it also serves as the subfunction that a
// one-output /Range must not accept.
const std::string kRed = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 0 0] /N 1 >>";
const std::string kGreen = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [0 1 0] /N 1 >>";
// Runs the other way from kRed and kGreen: the colour is in /C0 and black in /C1. As the last of
// three subfunctions, it shows whether a stop took the start or the end value, giving 0 0 1 at its
// own bound and 0 0 0 at the final stop.
const std::string kBlue = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 0 0] /N 1 >>";

// Writes the type key first, as the parser demands, and leaves the order of the rest to the
// caller. Subfunctions named in keys are numbered by their place in the bodies: "2 0 R" is the
// second body.
std::string Stitching(const std::string& keys) { return "<< /FunctionType 3 " + keys + " >>"; }

// Mixes refused rows with accepted neighbours, so that a check that became too strict fails as
// well as one that became too lax. Checks between two keys are tried with the keys in both orders
// where either order is legal: /Size [2 2] against a one-input /Domain is refused whichever comes
// first, as is a bound of 1.5 outside [0 1]. /Encode before /Domain and /Decode before /Range are
// refused for their order alone in type 0.
TEST(Function, ParseRefusals) {
  struct Case {
    // Body 0 becomes object 1, the function itself. In the row with "/Functions 3 0 R", kRed is
    // object 2 and the array "[2 0 R 2 0 R]" is object 3, so reordering the bodies changes what
    // the references mean.
    std::vector<std::string> bodies;
    PDFStatus status;
    // Empty in the rows that expect PDFStatusOK; the loop turns that into a null pointer, meaning
    // that no reason is expected.
    std::string reason;
  } cases[] = {
      {{"<< /Domain [0 1] /FunctionType 2 /N 1 >>"}, PDFStatusSyntax, "function-type-not-first"},
      {{"<< /FunctionType 1 /Domain [0 1] >>"}, PDFStatusSyntax, "function-type"},
      {{"<< /FunctionType 4 /Domain [0 1] /Range [0 1] /Length 5 >>"}, PDFStatusSyntax, "function-type-4"},
      // Intervals.
      {{"<< /FunctionType 2 /Domain [1 0] /N 1 >>"}, PDFStatusSyntax, "function-domain"},
      {{"<< /FunctionType 2 /Domain [0 1 2] /N 1 >>"}, PDFStatusSyntax, "function-domain"},
      {{"<< /FunctionType 2 /Domain [] /N 1 >>"}, PDFStatusSyntax, "function-domain"},
      {{"<< /FunctionType 2 /Domain [0 1] /Range [0 1 1 0] /N 1 >>"}, PDFStatusSyntax, "function-range"},
      // Type 2: required keys and the widths of C0, C1 and /Range.
      {{"<< /FunctionType 2 /Domain [0 1] >>"}, PDFStatusSyntax, "function-key-missing"},
      {{"<< /FunctionType 2 /N 1 >>"}, PDFStatusSyntax, "function-key-missing"},
      {{"<< /FunctionType 2 /Domain [0 1] /C0 [] /N 1 >>"}, PDFStatusSyntax, "function-c-count"},
      {{"<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1] /N 1 >>"}, PDFStatusSyntax, "function-c-count"},
      {{"<< /FunctionType 2 /Domain [0 1] /Range [0 1 0 1] /C0 [0] /N 1 >>"}, PDFStatusSyntax, "function-c-count"},
      {{"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /Range [0 1] /N 1 >>"}, PDFStatusSyntax, "function-range-count"},
      {{"<< /FunctionType 2 /Domain [0 1] /C1 [1 1] /Range [0 1 0 1 0 1] /N 1 >>"},
       PDFStatusSyntax,
       "function-range-count"},
      {{"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /Range [0 1 0 1 0 1] /N 1 >>"}, PDFStatusOK, ""},
      // Type 0: key order, required keys, values, table size against the data.
      {{Sampled("/Encode [0 1] /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8", "ab")},
       PDFStatusSyntax,
       "function-encode-before-domain"},
      {{Sampled("/Domain [0 1] /Encode [0 1] /Range [0 1] /Size [2] /BitsPerSample 8", "ab")}, PDFStatusOK, ""},
      {{Sampled("/Size [2] /Encode [0 1] /Domain [0 1] /Range [0 1] /BitsPerSample 8", "ab")},
       PDFStatusSyntax,
       "function-encode-before-domain"},
      {{Sampled("/Domain [0 1] /Encode [0 1 2 3] /Range [0 1] /Size [2] /BitsPerSample 8", "ab")},
       PDFStatusSyntax,
       "function-encode-count"},
      {{Sampled("/Domain [0 1] /Size [2] /BitsPerSample 8", "ab")}, PDFStatusSyntax, "function-key-missing"},
      {{Sampled("/Domain [0 1] /Decode [0 1] /Range [0 1] /Size [2] /BitsPerSample 8", "ab")},
       PDFStatusSyntax,
       "function-decode-before-range"},
      {{Sampled("/Domain [0 1] /Range [0 1] /Decode [0 1 0 1] /Size [2] /BitsPerSample 8", "ab")},
       PDFStatusSyntax,
       "function-decode-count"},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [2 2] /BitsPerSample 8", "abcd")},
       PDFStatusSyntax,
       "function-size-count"},
      {{Sampled("/Size [2 2] /Domain [0 1] /Range [0 1] /BitsPerSample 8", "abcd")},
       PDFStatusSyntax,
       "function-size-count"},
      {{Sampled("/Size [2 2] /Domain [0 1 0 1] /Range [0 1] /BitsPerSample 8", "abcd")}, PDFStatusOK, ""},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 3", "ab")},
       PDFStatusSyntax,
       "function-bits-per-sample"},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 /Order 2", "ab")},
       PDFStatusSyntax,
       "function-order"},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 /Order 3", "ab")}, PDFStatusOK, ""},
      // The table is never evaluated: its size and the data need not agree.
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [0] /BitsPerSample 8", "ab")}, PDFStatusOK, ""},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [-3] /BitsPerSample 8", "ab")}, PDFStatusOK, ""},
      {{Sampled("/Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1] /Size [2147483647 2147483647 2147483647 "
                "2147483647] /BitsPerSample 32",
                "ab")},
       PDFStatusOK,
       ""},
      {{Sampled("/Domain [0 1] /Range [0 1 0 1] /Size [2] /BitsPerSample 16", "abcdefg")}, PDFStatusOK, ""},
      {{Sampled("/Domain [0 1] /Range [0 1 0 1] /Size [2] /BitsPerSample 16", "a")}, PDFStatusOK, ""},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 4", "ab")}, PDFStatusOK, ""},
      {{"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 >>"},
       PDFStatusSyntax,
       "function-key-missing"},
      // Type 3.
      {{Stitching("/Domain [0 1] /Functions [2 0 R] /Encode [0 1]"), kRed}, PDFStatusSyntax, "function-bounds-missing"},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 2 0 R] /Bounds [1.5] /Encode [0 1 0 1]"), kRed},
       PDFStatusSyntax,
       "function-bounds-domain"},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 2 0 R] /Bounds [-0.5] /Encode [0 1 0 1]"), kRed},
       PDFStatusSyntax,
       "function-bounds-domain"},
      {{Stitching("/Bounds [1.5] /Domain [0 1] /Functions [2 0 R 2 0 R] /Encode [0 1 0 1]"), kRed},
       PDFStatusSyntax,
       "function-bounds-domain"},
      {{Stitching("/Bounds [0.5] /Domain [0 1] /Functions [2 0 R 2 0 R] /Encode [0 1 0 1]"), kRed}, PDFStatusOK, ""},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 2 0 R 2 0 R] /Bounds [0.5 0.25] /Encode [0 1 0 1 0 1]"), kRed},
       PDFStatusSyntax,
       "function-bounds-order"},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 2 0 R] /Bounds [0.5] /Encode [0 1]"), kRed},
       PDFStatusSyntax,
       "function-encode-count"},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 2 0 R] /Bounds [0.5]"), kRed},
       PDFStatusSyntax,
       "function-key-missing"},
      {{Stitching("/Domain [0 1 0 1] /Functions [2 0 R 2 0 R] /Bounds [0.5] /Encode [0 1 0 1]"), kRed},
       PDFStatusSyntax,
       "function-stitching-inputs"},
      {{Stitching("/Domain [0 1] /Functions 2 0 R /Bounds [0.5] /Encode [0 1 0 1]"), kRed},
       PDFStatusSyntax,
       "function-functions-not-array"},
      {{Stitching("/Domain [0 1] /Functions 3 0 R /Bounds [0.5] /Encode [0 1 0 1]"), kRed, "[2 0 R 2 0 R]"},
       PDFStatusOK,
       ""},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [0 1 0 1]"), kRed,
        "<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>"},
       PDFStatusSyntax,
       "function-stitching-subfunction"},
      {{Stitching("/Domain [0 1] /Range [0 1] /Functions [2 0 R] /Bounds [] /Encode [0 1]"), kRed},
       PDFStatusSyntax,
       "function-stitching-subfunction"},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [0 1 0 1]"), kRed,
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1] >>"},
       PDFStatusSyntax,
       "function-type-4"},
      // A function that names itself, directly or through another, ends at the nesting limit.
      {{Stitching("/Domain [0 1] /Functions [1 0 R 1 0 R] /Bounds [0.5] /Encode [0 1 0 1]")},
       PDFStatusSyntax,
       "nesting-too-deep"},
      {{Stitching("/Domain [0 1] /Functions 2 0 R /Bounds [] /Encode [0 1]"),
        Stitching("/Domain [0 1] /Functions [1 0 R] /Bounds [] /Encode [0 1]")},
       PDFStatusSyntax,
       "nesting-too-deep"},
  };
  // A new PDF and function are made for each row, so no status or half-read state carries over.
  // The checks are EXPECTs, so one failing row does not hide those after it; the first body is
  // printed to identify it.
  for (const Case& c : cases) {
    LoadedFunction loaded(c.bodies);
    EXPECT_TRUE(EndedWith(loaded.function, c.status, c.reason.empty() ? nullptr : c.reason.c_str())) << c.bodies[0];
    // The return value and the status are separate signals, and callers may look at either one.
    // This catches a load that returns true with an error set, or false with an OK status.
    EXPECT_EQ(loaded.ok, c.status == PDFStatusOK) << c.bodies[0];
    // No type object is kept from a failed parse.
    if (c.status != PDFStatusOK) {
      // A function that was never loaded also answers 0 here, so a failed load has to look the
      // same from outside, even when the error came after the type was already known.
      EXPECT_EQ(loaded.function.GetStopCount(), 0u) << c.bodies[0];
    }
  }
}

// Runs the three queries on each loaded function in a fixed order: stop positions, stop values,
// full tint. They can fail independently. For example, a domain of [0.5 0.5] refuses positions and
// tint but still yields values, while a nested function with too many stops refuses the values
// alone.
TEST(Function, StopsAndFullTint) {
  struct Case {
    std::vector<std::string> bodies;
    // Outputs also sizes the buffers below, so a wrong number here would upset the overrun checks
    // too. A type 2 function without /C0, /C1 and /Range has 0 outputs; with /Range [0 1 0 1] it
    // has 2, and its missing colours are filled in as 0 0 and 1 1.
    uint32_t inputs, outputs;
    // Whole percentages across the domain, including both ends. Bounds of 0.25 and 0.5 in [0 1]
    // give 0, 25, 50, 100, and a bound of 0.333333 gives 33.
    std::vector<int32_t> positions;  // empty: the call fails with positionsStatus
    // Laid out stop by stop, with all outputs of one stop together: 4 stops of 3 outputs make 12
    // numbers. With kRed, kGreen and kBlue, the first three stops take each subfunction's start
    // and the fourth takes kBlue's end.
    std::vector<double> values;      // empty: the call fails with valuesStatus
    // Not always the value at the last stop. With /Encode [0 1 1 0] the final stop is black, yet
    // the tint expected is kGreen's 0 1 0. For the two-output sampled row, the last bytes 0x33 and
    // 0x66 give 51/255 = 0.2 and 102/255 = 0.4; the second is multiplied by a range width of 2 and
    // a decode width of 2, giving 1.6.
    std::vector<double> tint;        // empty: the call fails with tintStatus
    PDFStatus positionsStatus = PDFStatusOK;
    PDFStatus valuesStatus = PDFStatusOK;
    PDFStatus tintStatus = PDFStatusOK;
    // Follows the call order, so later reasons go unchecked. In the sampled row with two inputs
    // both the values and the tint fail, and the reason listed is the one from the values.
    std::string reason = "";  // of the first failing call
  } cases[] = {
      {{kRed}, 1, 3, {0, 100}, {0, 0, 0, 1, 0, 0}, {1, 0, 0}},
      {{"<< /FunctionType 2 /Domain [0 2] /C0 [0 0 0] /C1 [1 0 0] /N 1 >>"},
       1,
       3,
       {0, 100},
       {0, 0, 0, 1, 0, 0},
       {0.5, 0, 0}},
      {{"<< /FunctionType 2 /Domain [-2 -1] /C0 [0.5] /C1 [0.25] /N 2 >>"}, 1, 1, {0, 100}, {0.5, 0.25}, {0.25}},
      {{"<< /FunctionType 2 /Domain [0 1] /Range [0 1 0 1] /N 1 >>"}, 1, 2, {0, 100}, {0, 0, 1, 1}, {1, 1}},
      {{"<< /FunctionType 2 /Domain [0 1] /Range [0 1 0 1] /C1 [0.5 0.25] /N 1 >>"},
       1,
       2,
       {0, 100},
       {0, 0, 0.5, 0.25},
       {0.5, 0.25}},
      {{"<< /FunctionType 2 /Domain [0 1] /N 1 >>"},
       1,
       0,
       {0, 100},
       {},
       {},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusSyntax,
       "function-no-c"},
      {{"<< /FunctionType 2 /Domain [0 1] /C0 [0 1] /N 1 >>"},
       1,
       2,
       {0, 100},
       {},
       {},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusSyntax,
       "function-no-c"},
      {{"<< /FunctionType 2 /Domain [1 1] /C0 [0] /C1 [1] /N 1 >>"},
       1,
       1,
       {0, 100},
       {0, 1},
       {},
       PDFStatusOK,
       PDFStatusOK,
       PDFStatusSyntax,
       "function-domain-empty"},
      {{"<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >>"},
       2,
       1,
       {0, 100},
       {0, 1},
       {},
       PDFStatusOK,
       PDFStatusOK,
       PDFStatusSyntax,
       "function-inputs"},
      // Stitching: positions from the bounds, values from the subfunctions' starts.
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R 4 0 R] /Bounds [0.25 0.5] /Encode [0 1 0 1 0 1]"), kRed,
        kGreen, kBlue},
       1,
       3,
       {0, 25, 50, 100},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0}},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 2 0 R] /Bounds [0.333333] /Encode [0 1 0 1]"), kRed},
       1,
       3,
       {0, 33, 100},
       {0, 0, 0, 0, 0, 0, 1, 0, 0},
       {1, 0, 0}},
      // A reversed /Encode gives the subfunction's end value at its starting stop.
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [1 0 0 1]"), kRed, kGreen},
       1,
       3,
       {0, 50, 100},
       {1, 0, 0, 0, 0, 0, 0, 1, 0},
       {0, 1, 0}},
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [0 1 1 0]"), kRed, kGreen},
       1,
       3,
       {0, 50, 100},
       {0, 0, 0, 0, 1, 0, 0, 0, 0},
       {0, 1, 0}},
      {{Stitching("/Domain [0 4] /Functions [2 0 R] /Bounds [] /Encode [0 1]"), kRed},
       1,
       3,
       {0, 100},
       {0, 0, 0, 1, 0, 0},
       {1, 0, 0}},
      {{Stitching("/Domain [0 1] /Functions 2 0 R /Bounds [] /Encode [0 1]"), kRed},
       1,
       3,
       {0, 100},
       {0, 0, 0, 1, 0, 0},
       {1, 0, 0}},
      {{Stitching("/Domain [0 1] /Functions << /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [1] /N 1 >> /Bounds []"
                  " /Encode [0 1]")},
       1,
       1,
       {0, 100},
       {0.5, 1},
       {1}},
      {{Stitching("/Domain [0 1] /Functions [ << /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [1] /N 1 >> ]"
                  " /Bounds [] /Encode [0 1]")},
       1,
       1,
       {0, 100},
       {0.5, 1},
       {1}},
      // The full tint of a stitching function on a point is refused, its stops are not.
      {{Stitching("/Domain [0.5 0.5] /Functions [2 0 R] /Bounds [] /Encode [0 1]"), kRed},
       1,
       3,
       {},
       {0, 0, 0, 1, 0, 0},
       {},
       PDFStatusSyntax,
       PDFStatusOK,
       PDFStatusSyntax,
       "function-domain-empty"},
      // A nested stitching function of two stops takes the place of one subfunction.
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [0 1 0 1]"), kRed,
        Stitching("/Domain [0 1] /Functions [4 0 R] /Bounds [] /Encode [1 0]"), kGreen},
       1,
       3,
       {0, 50, 100},
       {0, 0, 0, 0, 1, 0, 0, 0, 0},
       {0, 1, 0}},
      // One of three stops would write past the outer stops: refused.
      {{Stitching("/Domain [0 1] /Functions [2 0 R 3 0 R] /Bounds [0.5] /Encode [0 1 0 1]"), kRed,
        Stitching("/Domain [0 1] /Functions [4 0 R 4 0 R] /Bounds [0.5] /Encode [0 1 0 1]"), kGreen},
       1,
       3,
       {0, 50, 100},
       {},
       {0, 1, 0},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusOK,
       "function-nested-stops"},
      // Sampled: no stop values; the full tint is the last sample at 8 bits.
      {{Sampled("/Domain [0 1] /Range [0 1] /Decode [0 1] /Size [2] /BitsPerSample 8", std::string("\x00\xff", 2))},
       1,
       1,
       {0, 100},
       {},
       {1.0},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusOK,
       "function-sampled-stops"},
      {{Sampled("/Domain [0 1] /Range [0 1] /Decode [0 1] /Size [2] /BitsPerSample 16",
                std::string("\x00\xff\xff\xff", 4))},
       1,
       1,
       {0, 100},
       {},
       {0.0},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusOK,
       "function-sampled-stops"},
      // Data shorter than the table: the last sample is the last byte there is.
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8", "\xff")},
       1,
       1,
       {0, 100},
       {},
       {1.0},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusOK,
       "function-sampled-stops"},
      {{Sampled("/Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 16", "\xff\xff")},
       1,
       1,
       {0, 100},
       {},
       {0.0},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusOK,
       "function-sampled-stops"},
      // Each output scaled by its range width times its decode width.
      {{Sampled("/Domain [0 1] /Range [0 1 0 2] /Size [2] /BitsPerSample 8", std::string("\x00\x00\x33\x66", 4))},
       1,
       2,
       {0, 100},
       {},
       {0.2, 1.6},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusOK,
       "function-sampled-stops"},
      {{Sampled("/Domain [0 1 0 1] /Range [0 1] /Size [1 1] /BitsPerSample 8", "a")},
       2,
       1,
       {0, 100},
       {},
       {},
       PDFStatusOK,
       PDFStatusSyntax,
       PDFStatusSyntax,
       "function-sampled-stops"},
  };
  for (const Case& c : cases) {
    LoadedFunction loaded(c.bodies);
    CPDFStandardFunction& f = loaded.function;
    // Stops the whole test instead of going on to the next row, because the queries that follow
    // mean nothing on a function that did not load.
    ASSERT_TRUE(loaded.ok) << c.bodies[0] << " " << f.Status() << " " << Reason(f);
    EXPECT_EQ(f.GetInputCount(), c.inputs) << c.bodies[0];
    EXPECT_EQ(f.GetOutputCount(), c.outputs) << c.bodies[0];
    // The getters write into memory the caller provides and receive no length, so this count has
    // to be read first; it sizes both the positions and the values buffer.
    const uint32_t stops = f.GetStopCount();
    std::string firstReason;
    // Run after each query. Once a reason is stored, later calls leave it alone, so it does not
    // matter whether an old reason is still readable after the status has been reset.
    auto note = [&] {
      if (firstReason.empty() && f.Reason()) firstReason = f.Reason();
    };

    std::vector<int32_t> positions(stops);
    EXPECT_EQ(f.GetStopPositions(positions.data()), c.positionsStatus == PDFStatusOK) << c.bodies[0];
    EXPECT_EQ(f.Status(), c.positionsStatus) << c.bodies[0];
    if (c.positionsStatus == PDFStatusOK) {
      EXPECT_EQ(positions, c.positions) << c.bodies[0];
    }
    note();

    // Without this reset, an error left by the positions call would still show when the status of
    // the values call is compared.
    f.SetStatus(PDFStatusOK);
    // One element more than the result needs, holding -7, a number no row expects. For 4 stops of
    // 3 outputs that is 13 elements. size_t{stops} widens the product before it is multiplied.
    std::vector<double> values(size_t{stops} * c.outputs + 1, -7.0);
    EXPECT_EQ(f.GetStopValues(values.data()), c.valuesStatus == PDFStatusOK) << c.bodies[0];
    EXPECT_EQ(f.Status(), c.valuesStatus) << c.bodies[0];
    // Checked for failed calls too, since a refused call may already have written something. This
    // matters most for the nested function with three stops, which would not fit in the place of
    // one subfunction.
    EXPECT_EQ(values.back(), -7.0) << "written past the stops: " << c.bodies[0];
    // Takes the guard off again so that the vector has the same length as the expected list.
    values.pop_back();
    if (c.valuesStatus == PDFStatusOK) {
      EXPECT_EQ(values, c.values) << c.bodies[0];
    }
    note();

    f.SetStatus(PDFStatusOK);
    std::vector<double> tint(c.outputs + 1, -7.0);
    // The tint is a single colour, so its buffer holds one number per output plus the guard,
    // however many stops there are.
    EXPECT_EQ(f.GetFullTintColor(tint.data()), c.tintStatus == PDFStatusOK) << c.bodies[0];
    EXPECT_EQ(f.Status(), c.tintStatus) << c.bodies[0];
    EXPECT_EQ(tint.back(), -7.0) << "written past the outputs: " << c.bodies[0];
    tint.pop_back();
    if (c.tintStatus == PDFStatusOK) {
      // Has to hold before the loop, which indexes c.tint by the length of tint; a row with too
      // few numbers would otherwise be read past its end.
      ASSERT_EQ(tint.size(), c.tint.size());
      // Compared with a tolerance of a few units in the last place, because tints can come from
      // scaling, such as 102/255 times 4, and need not match a decimal literal bit for bit.
      for (size_t j = 0; j < tint.size(); ++j) EXPECT_DOUBLE_EQ(tint[j], c.tint[j]) << c.bodies[0];
    }
    note();
    // For rows in which all three calls succeed, the expected reason is empty, so this also fails
    // if a successful call leaves a reason behind.
    EXPECT_EQ(firstReason, c.reason) << c.bodies[0];
  }
}

// Covers two kinds of misuse by the calling code, a function never loaded and a null output
// pointer. Both are reported as PDFStatusInternal, unlike the PDFStatusSyntax given for faults in
// the document.
TEST(Function, MissingOutputsAndTypeObject) {
  CPDFStandardFunction empty;
  EXPECT_EQ(empty.GetInputCount(), 0u);
  EXPECT_EQ(empty.GetOutputCount(), 0u);
  EXPECT_EQ(empty.GetStopCount(), 0u);
  double value = 0;
  // The pointer is valid here, so the refusal can come only from the function not being loaded,
  // and the reason has to say so.
  EXPECT_FALSE(empty.GetFullTintColor(&value));
  EXPECT_TRUE(EndedWith(empty, PDFStatusInternal, "function-not-loaded"));

  for (const std::string& body : {kRed, Stitching("/Domain [0 1] /Functions [2 0 R] /Bounds [] /Encode [0 1]"),
                                  Sampled("/Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8", "ab")}) {
    // kRed is added as object 2 for the stitching body, whose /Functions names 2 0 R. The other
    // two bodies do not refer to it.
    LoadedFunction loaded({body, kRed});
    ASSERT_TRUE(loaded.ok) << body;
    EXPECT_FALSE(loaded.function.GetStopPositions(nullptr)) << body;
    EXPECT_TRUE(EndedWith(loaded.function, PDFStatusInternal, "function-no-output")) << body;
    // Clears the first failure, so the status seen next must have been set by the tint call
    // itself, even though both calls give the same reason.
    loaded.function.SetStatus(PDFStatusOK);
    EXPECT_FALSE(loaded.function.GetFullTintColor(nullptr)) << body;
    EXPECT_TRUE(EndedWith(loaded.function, PDFStatusInternal, "function-no-output")) << body;
  }
}

// A function met by reference where the caller has not followed it.
TEST(Function, ParseFollowsAReference) {
  // Object 1 holds a reference followed by another token, and object 2 is the function it names.
  // Object 4 refers to object 3, an array, for the failing half of the test.
  OpenedPdf pdf({"2 0 R /Next", kRed, "[ 1 2 ]", "3 0 R"});
  ASSERT_TRUE(pdf.At(1));
  CPDFStandardFunction function;
  ASSERT_TRUE(function.Parse(pdf.parser)) << function.Status();
  EXPECT_EQ(function.GetOutputCount(), 3u);
  // Reading on must give the token after "2 0 R" in object 1. If Parse left the parser inside
  // object 2, a caller in the middle of a dictionary would carry on in the wrong place.
  ASSERT_NE(pdf.parser.NextToken(), nullptr);
  EXPECT_EQ(pdf.parser.Token(), "/Next");

  ASSERT_TRUE(pdf.At(4));
  // A fresh function, so that the reason checked below cannot come from the parse that succeeded.
  // The reference itself resolves; what is refused is the array at its end.
  CPDFStandardFunction notDictionary;
  EXPECT_FALSE(notDictionary.Parse(pdf.parser));
  EXPECT_EQ(Reason(notDictionary), "function-not-dictionary");
}

}  // namespace
