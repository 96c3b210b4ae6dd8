/*
 * Expands run-length data into a bounded local result and hands it to the caller only when the end
 * byte is reached, so a failure leaves the output empty.
 */
#include "filters/CPDFRunLengthDecoder.h"

#include "filters/CPDFDecodeOutput.h"

bool CPDFRunLengthDecoder::Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output) {
  if (input == nullptr || length == 0 || !output.empty()) return Fail(PDFStatusInternal, "decoder-arguments");
  CPDFDecodeOutput result;
  result.Expect(uint64_t{length} * 2);
  size_t at = 0;
  while (at < length) {
    const unsigned code = input[at++];
    if (code == 128) {
      output = result.Take();
      return true;
    }
    if (code < 128) {
      const size_t count = code + 1;
      // Since at never exceeds length, the subtraction cannot wrap. Code 2, for example, needs
      // three more bytes.
      if (length - at < count) return Fail(PDFStatusBadData, "runlength-literal-cut-off");
      if (!result.Append(input + at, count)) return FailFrom(result);
      at += count;
    } else {
      if (at == length) return Fail(PDFStatusBadData, "runlength-repeat-cut-off");
      // Code 255 gives 2 copies, code 129 gives 128.
      if (!result.AppendRun(input[at++], 257 - code)) return FailFrom(result);
    }
  }
  return Fail(PDFStatusBadData, "runlength-no-end");
}
