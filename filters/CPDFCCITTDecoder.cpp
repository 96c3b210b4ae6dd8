#include "filters/CPDFCCITTDecoder.h"

#include <cstring>

#include "filters/CPDFBitReader.h"
#include "filters/CPDFDecodeOutput.h"
#include "filters/CPDFDecodeParms.h"
#include "filters/PDFFaxCodes.h"

namespace {

// Sets bits [from, to) of a row.
void FillBlack(uint8_t* row, uint32_t from, uint32_t to) {
  if (from >= to) return;
  uint32_t first = from >> 3;
  const uint32_t last = (to - 1) >> 3;
  const uint8_t head = static_cast<uint8_t>(0xFFu >> (from & 7));
  const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - ((to - 1) & 7)));
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first++] |= head;
  if (last > first) std::memset(row + first, 0xFF, last - first);
  row[last] |= tail;
}

class FaxRows {
 public:
  FaxRows(const uint8_t* input, size_t length, uint32_t columns) : bits_(input, length), columns_(columns) {
    changes_.reserve(columns + 4);
    reference_.reserve(columns + 4);
    // The line above the first row is all white.
    reference_.assign(3, columns);
  }

  // Decodes one row into its changing elements: even entries start black
  // runs, odd entries start white runs.
  bool OneDimensional();
  bool TwoDimensional();

  // Draws the row just decoded and makes it the reference line.
  void Render(uint8_t* row) {
    for (size_t i = 0; i < changes_.size(); i += 2)
      FillBlack(row, changes_[i], i + 1 < changes_.size() ? changes_[i + 1] : columns_);
    reference_.swap(changes_);
    reference_.insert(reference_.end(), 3, columns_);
  }

 private:
  // A run of one colour: make-up codes, then a terminating code. `limit` is
  // the most the run may add up to.
  bool ReadRun(bool black, bool skipEndOfLine, uint32_t limit, uint32_t& run);
  // Notes a colour change at pos. Two changes at one position cancel.
  void Change(uint32_t pos) {
    if (pos >= columns_) return;
    if (!changes_.empty() && changes_.back() == pos)
      changes_.pop_back();
    else
      changes_.push_back(pos);
  }

  CPDFBitReader bits_;
  uint32_t columns_;
  std::vector<uint32_t> changes_;
  std::vector<uint32_t> reference_;  // with three trailing copies of Columns
};

bool FaxRows::ReadRun(bool black, bool skipEndOfLine, uint32_t limit, uint32_t& run) {
  const PDFFaxSlot* table = black ? PDFFaxBlackLookup() : PDFFaxWhiteLookup();
  run = 0;
  for (;;) {
    const PDFFaxSlot& slot = table[bits_.Peek(kPDFFaxRunBits)];
    if (slot.length == 0 || !bits_.Consume(slot.length)) return false;
    if (slot.kind == PDFFaxEndOfLine) {
      if (skipEndOfLine) continue;
      return false;
    }
    if (static_cast<uint32_t>(slot.value) > limit - run) return false;
    run += static_cast<uint32_t>(slot.value);
    if (slot.kind == PDFFaxTerminating) return true;
  }
}

bool FaxRows::OneDimensional() {
  changes_.clear();
  uint32_t pos = 0;
  bool black = false;
  // A row ends only with a terminating code that reaches Columns: a make-up
  // code reaching it is still followed by its terminating code.
  for (;;) {
    uint32_t run = 0;
    if (!ReadRun(black, true, columns_ - pos, run)) return false;
    pos += run;
    Change(pos);
    black = !black;
    if (pos == columns_) return true;
  }
}

bool FaxRows::TwoDimensional() {
  changes_.clear();
  const PDFFaxSlot* modes = PDFFaxModeLookup();
  int64_t a0 = -1;  // before the first pixel
  bool black = false;
  size_t b = 0;  // index of b1 on the reference line
  while (a0 < static_cast<int64_t>(columns_)) {
    const PDFFaxSlot& mode = modes[bits_.Peek(kPDFFaxModeBits)];
    if (mode.length == 0 || !bits_.Consume(mode.length)) return false;
    // b1: the first change right of a0 to the colour opposite a0's.
    while (b > 0 && reference_[b - 1] > a0) --b;
    while (reference_[b] <= a0) ++b;
    if ((b & 1) != (black ? 1u : 0u)) ++b;
    const uint32_t b1 = reference_[b];
    const uint32_t b2 = reference_[b + 1];
    const uint32_t start = a0 < 0 ? 0 : static_cast<uint32_t>(a0);
    switch (mode.kind) {
      case PDFFaxPass:
        a0 = b2;
        break;
      case PDFFaxHorizontal: {
        uint32_t first = 0, second = 0;
        if (!ReadRun(black, false, columns_ - start, first)) return false;
        if (!ReadRun(!black, false, columns_ - start - first, second)) return false;
        Change(start + first);
        Change(start + first + second);
        a0 = start + first + second;
        break;
      }
      default: {
        const int64_t a1 = int64_t{b1} + mode.value;
        if (a1 < 0 || a1 < a0 || a1 > static_cast<int64_t>(columns_)) return false;
        Change(static_cast<uint32_t>(a1));
        a0 = a1;
        black = !black;
        break;
      }
    }
  }
  return true;
}

}  // namespace

bool CPDFCCITTDecoder::Decode(const CPDFDecodeParms& parms, const uint8_t* input, size_t length,
                              std::vector<uint8_t>& output) {
  return Decode(parms.K(), parms.Columns(), parms.Rows(), input, length, output);
}

bool CPDFCCITTDecoder::Decode(int32_t k, int32_t columns, int32_t rows, const uint8_t* input, size_t length,
                              std::vector<uint8_t>& output) {
  if (input == nullptr || length == 0 || !output.empty()) return Fail(PDFStatusInternal, "decoder-arguments");
  if (columns < 1 || columns > kMaxDimension || rows < 1 || rows > kMaxDimension)
    return Fail(PDFStatusBadData, "ccitt-dimensions");
  const size_t stride = Stride(columns);
  CPDFDecodeOutput result;
  if (uint64_t{stride} * static_cast<uint64_t>(rows) > result.Limit())
    return Fail(PDFStatusOutOfMemory, "ccitt-output-limit");

  FaxRows decoder(input, length, static_cast<uint32_t>(columns));
  for (int32_t row = 0; row < rows; ++row) {
    if (!(k < 0 ? decoder.TwoDimensional() : decoder.OneDimensional())) return Fail(PDFStatusBadData, "ccitt-bad-code");
    if (!result.AppendRun(0, stride)) return FailFrom(result);
    decoder.Render(result.End() - stride);
  }
  output = result.Take();
  return true;
}
