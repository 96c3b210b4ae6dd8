/*
 * Reads a decode parameter dictionary into fields. The scanner turns each recognised key into a
 * Key value, Parse takes one token for it, and the switch stores that token as a number or a flag.
 * Fields whose key is absent keep their values, apart from a final adjustment of the width, and a
 * failure leaves earlier entries stored.
 */
#include "filters/CPDFDecodeParms.h"

#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"

namespace {

enum Key {
  kK,
  kEndOfLine,
  kEncodedByteAlign,
  kColumns,
  kRows,
  kEndOfBlock,
  kBlackIs1,
  kDamagedRowsBeforeError,
  kPredictor,
  kColors,
  kBitsPerComponent,
  kEarlyChange,
};
// The rows from /K to /DamagedRowsBeforeError are the eight that kPrefixKeys counts, so adding or
// moving a row among them means changing that constant too.
constexpr CPDFDictionaryKey kKeys[] = {
    {"/K", kK},
    {"/EndOfLine", kEndOfLine},
    {"/EncodedByteAlign", kEncodedByteAlign},
    {"/Columns", kColumns},
    {"/Rows", kRows},
    {"/EndOfBlock", kEndOfBlock},
    {"/BlackIs1", kBlackIs1},
    {"/DamagedRowsBeforeError", kDamagedRowsBeforeError},
    {"/Predictor", kPredictor},
    {"/Colors", kColors},
    {"/BitsPerComponent", kBitsPerComponent},
    {"/EarlyChange", kEarlyChange},
};
// The fax rows are recognised by their beginning; the others whole.
constexpr size_t kPrefixKeys = 8;

}  // namespace

bool CPDFDecodeParms::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  scan.PrefixKeys(kPrefixKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view value = token;
    // A token that is no number converts to 0, so the zero checks below also catch a name given
    // for /Columns or /Colors.
    const int32_t number = PDFParseInt32(value);
    int32_t flag = 0;
    if (value == "true")
      flag = 1;
    else if (value != "false" &&
             (key == kEndOfLine || key == kEncodedByteAlign || key == kEndOfBlock || key == kBlackIs1))
      return Fail(PDFStatusSyntax, "decode-parms-not-boolean");
    switch (key) {
      case kK:
        k_ = number;
        break;
      case kEndOfLine:
        endOfLine_ = flag;
        break;
      case kEncodedByteAlign:
        encodedByteAlign_ = flag;
        break;
      case kColumns:
        // Only zero is refused here; CPDFCCITTDecoder::Decode applies its own range of 1 to 65535.
        if (number == 0) return Fail(PDFStatusSyntax, "decode-parms-columns");
        columns_ = number;
        break;
      case kRows:
        rows_ = number;
        break;
      case kEndOfBlock:
        endOfBlock_ = flag;
        break;
      case kBlackIs1:
        blackIs1_ = flag;
        break;
      case kDamagedRowsBeforeError:
        damagedRowsBeforeError_ = number;
        break;
      case kPredictor:
        predictor_ = number;
        break;
      case kColors:
        // More than four colours are accepted only from version 1.3 on.
        if (number == 0 || (number > 4 && !parser.VersionAtLeast(1, 3)))
          return Fail(PDFStatusSyntax, "decode-parms-colors");
        colors_ = number;
        break;
      case kBitsPerComponent:
        if (number != 1 && number != 2 && number != 4 && number != 8) return Fail(PDFStatusSyntax, "decode-parms-bits");
        bitsPerComponent_ = number;
        break;
      case kEarlyChange:
        earlyChange_ = number;
        break;
    }
  }
  // A negative key ends the loop whether the scan finished or failed, so Failed must tell the two
  // apart. The width rule comes after the loop because /Columns may follow /Predictor.
  if (scan.Failed()) return false;
  // Without prediction the row width is one sample, unless the dictionary
  // says otherwise: an explicit /Columns belongs to the fax decoder too.
  if (scan.Seen(kPredictor) && predictor_ == 1 && !scan.Seen(kColumns)) columns_ = 1;
  return true;
}
