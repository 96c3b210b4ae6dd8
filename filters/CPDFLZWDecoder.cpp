#include "filters/CPDFLZWDecoder.h"

#include "filters/CPDFBitReader.h"
#include "filters/CPDFDecodeOutput.h"

bool CPDFLZWDecoder::Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& output) {
  if (input == nullptr || length == 0 || !output.empty()) return Fail(PDFStatusInternal, "decoder-arguments");
  if (length < 4) return Fail(PDFStatusBadData, "lzw-too-short");
  table_.fill(0);
  stack_.fill(0);
  for (uint32_t byte = 0; byte < 256; ++byte) table_[byte] = byte;

  CPDFDecodeOutput result;
  result.Expect(uint64_t{length} * 4);
  CPDFBitReader reader(input, length);
  int width = 9;
  uint32_t next = kFirstFree;
  uint32_t threshold = 511;
  // A stream should begin with a clear code. One that does not starts from
  // code 0 as its previous code, so its first code adds an entry like any other.
  uint32_t previous = 0;
  uint8_t previousFirst = 0;  // first byte of the previous code's string

  // Writes the string of `code` and returns its first byte. Entries left from
  // before a clear code can link back on themselves: a string longer than
  // the stack is malformed data.
  auto emit = [&](uint32_t code, uint8_t& first) -> bool {
    size_t depth = 0;
    while (code >= kFirstFree) {
      if (depth == stack_.size()) return Fail(PDFStatusBadData, "lzw-string-loop");
      stack_[depth++] = static_cast<uint16_t>(table_[code] & 0xFF);
      code = table_[code] >> 16;
    }
    first = static_cast<uint8_t>(code);
    if (!result.Reserve(depth + 1)) return FailFrom(result);
    uint8_t* out = result.End();
    *out++ = first;
    for (size_t i = depth; i > 0; --i) *out++ = static_cast<uint8_t>(stack_[i - 1]);
    result.Advance(depth + 1);
    return true;
  };

  for (;;) {
    uint32_t code = 0;
    // A stream must say where it ends; running out of codes first is truncation.
    if (!reader.Read(width, code)) return Fail(PDFStatusBadData, "lzw-no-end");
    if (code == kEndOfData) break;
    uint8_t first = 0;
    if (code == kClearTable) {
      // The code after a clear is read at 9 bits and extends nothing. The
      // table keeps its old entries, so that code may name one of them.
      width = 9;
      next = kFirstFree;
      threshold = 511;
      if (!reader.Read(width, code)) return Fail(PDFStatusBadData, "lzw-no-end");
      if (code == kEndOfData) break;
      if (!emit(code, first)) return false;
      previous = code;
      previousFirst = first;
      continue;
    }
    if (code < next) {
      if (!emit(code, first)) return false;
      if (next < kTableEnd) table_[next] = (previous << 16) | first;
    } else if (code == next) {
      // The code being defined: previous string plus its own first byte.
      first = previousFirst;
      table_[next] = (previous << 16) | first;
      if (!emit(code, first)) return false;
    } else {
      return Fail(PDFStatusBadData, "lzw-code-ahead");
    }
    // A full table stays as it is until the next clear code; codes keep
    // naming its entries.
    if (next < kTableEnd) {
      ++next;
      if (next == threshold && next != kTableEnd - 1) {
        ++width;
        threshold = (1u << width) - 1;
      }
    }
    previous = code;
    previousFirst = first;
  }
  output = result.Take();
  return true;
}
