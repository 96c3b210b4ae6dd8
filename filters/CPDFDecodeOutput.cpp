#include "filters/CPDFDecodeOutput.h"

#include <algorithm>

#include "filters/PDFDecodeLimit.h"

namespace {
constexpr uint64_t kMinimumStep = 64 * 1024;
// Beyond this an expectation reserves nothing more: a wrong guess must not
// exhaust a 32-bit address space; the result still grows geometrically.
constexpr uint64_t kLargestExpectation = uint64_t{256} << 20;
}  // namespace

CPDFDecodeOutput::CPDFDecodeOutput() : limit_(std::min<uint64_t>(PDFDecodeLimit(), SIZE_MAX / 2)) {}

void CPDFDecodeOutput::Expect(uint64_t size) {
  size = std::min({size, limit_, kLargestExpectation});
  if (size > bytes_.capacity()) bytes_.reserve(static_cast<size_t>(size));
}

bool CPDFDecodeOutput::Grow(uint64_t more) {
  if (more > limit_ - length_) return Fail(PDFStatusOutOfMemory, "decode-limit");
  const uint64_t needed = length_ + more;
  // Room grows by a quarter of what exists, so at most a quarter of the
  // result is ever zero-filled in vain; capacity doubles, so copies stay rare.
  const uint64_t step = std::max<uint64_t>(kMinimumStep, length_ / 4);
  const uint64_t size = std::min(limit_, std::max(needed, length_ + step));
  if (size > bytes_.capacity()) {
    const uint64_t capacity = std::min(limit_, std::max<uint64_t>(size, uint64_t{bytes_.capacity()} * 2));
    bytes_.reserve(static_cast<size_t>(capacity));
  }
  bytes_.resize(static_cast<size_t>(size));
  return true;
}

std::vector<uint8_t> CPDFDecodeOutput::Take() {
  bytes_.resize(length_);
  length_ = 0;
  std::vector<uint8_t> out;
  out.swap(bytes_);
  return out;
}
