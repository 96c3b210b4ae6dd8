/*
 * Decodes ASCII85 text group by group into a separate bounded result, and replaces the buffer's
 * bytes only after the whole input has proved valid.
 */
#include "filters/PDFASCII85.h"

#include "document/CPDFBuffer.h"
#include "filters/CPDFDecodeOutput.h"

bool PDFDecodeASCII85(CPDFBuffer& buffer) {
  const uint8_t* data = buffer.Data();
  const size_t length = buffer.Size();
  if (length == 0) return buffer.Fail(PDFStatusInternal, "decoder-arguments");
  // The end marker counts only as the very last two bytes.
  const bool marked = length >= 2 && data[length - 2] == '~' && data[length - 1] == '>';

  CPDFDecodeOutput result;
  result.Expect(length);
  size_t at = 0;
  while (at < length) {
    const size_t left = length - at;
    // Shorthand for four zero bytes, valid only where a group starts; inside a group "z" becomes
    // digit 89 and is refused below.
    if (data[at] == 'z') {
      if (!result.AppendRun(0, 4)) return buffer.FailFrom(result);
      ++at;
      continue;
    }
    size_t group = 5;
    // Seven bytes left still hold a whole group plus "~>"; with a marker, five or six mean a final
    // group of three or four. Unmarked data passes only if it ends on a group boundary.
    if (!(left > 6 || (left >= 5 && !marked))) {
      if (!marked) return buffer.Fail(PDFStatusBadASCII85, "ascii85-no-end-marker");
      group = left - 2;
      if (group == 1) return buffer.Fail(PDFStatusBadASCII85, "ascii85-lone-final-digit");
      if (group == 0) break;  // "~>" right after a whole group
    }
    // A short final group is read as if padded with "u" to five characters.
    uint64_t value = 0;
    for (size_t k = 0; k < 5; ++k) {
      const int digit = (k < group ? data[at + k] : 'u') - '!';
      if (digit < 0 || digit > 84) return buffer.Fail(PDFStatusBadASCII85, "ascii85-digit");
      value = value * 85 + static_cast<uint64_t>(digit);
    }
    // Five digits can reach 4437053124, above 32 bits, hence the 64-bit value.
    if (value > 0xFFFFFFFFu) return buffer.Fail(PDFStatusBadASCII85, "ascii85-group-overflow");
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    // A final group of n characters gives n - 1 bytes: "5s~>" yields the value 1094984874, whose
    // top byte 65 is kept.
    const size_t produced = group == 5 ? 4 : group - 1;
    if (!result.Append(bytes, produced)) return buffer.FailFrom(result);
    at += group == 5 ? 5 : left;
  }
  if (result.Length() == 0) return buffer.Fail(PDFStatusBadASCII85, "ascii85-empty");
  buffer.Assign(result.Take());
  return true;
}
