/*
 * Implements the growing buffer, the start of a line and the longer values. A value first lets
 * BeforeValue settle the separator, then reserves its largest possible size, writes through the
 * pointer it gets and commits the real end. That pointer is valid only until the buffer grows, so
 * nothing else may reserve space before the commit.
 */
#include "host/PDFTraceWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

void PDFTraceWriter::Grow(size_t count) {
  // Doubling limits how often the text is copied: with 4000 of 4096 bytes used, a request for 200
  // gives 8192. The old buffer is released only after the new one exists, so a failed allocation
  // leaves the text intact.
  const size_t capacity = std::max<size_t>({size_ + count, capacity_ * 2, 4096});
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (size_ > 0) std::memcpy(grown.get(), buffer_.get(), size_);
  buffer_ = std::move(grown);
  capacity_ = capacity;
}

void PDFTraceWriter::Put(std::string_view text) {
  char* out = Reserve(text.size());
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  size_ += text.size();
}

void PDFTraceWriter::BeginLine(std::string_view operation) {
  lineStart_ = size_;
  if (format_ == PDFTraceFormat::JsonLines) Put("{\"op\":\"");
  Put(operation);
  if (format_ == PDFTraceFormat::JsonLines) Put('"');
  depth_ = 0;
  // The operation counts as the first value, so the first key gets a separator.
  hasValue_ = Bit(0);
  afterKey_ = false;
}

char* PDFTraceWriter::PutNotFinite(char* out, double value) const {
  // NaN is tested first: it compares false with 0 and would come out as "inf".
  return PutName(out, std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
}

void PDFTraceWriter::Name(std::string_view name) {
  Direct(name.size() + 2, [this, name](char* out) { return PutName(out, name); });
}

void PDFTraceWriter::Quoted(const uint8_t* bytes, size_t length) {
  Put('"');
  // At most six bytes of text per byte, a block at a time.
  constexpr size_t kBlock = 4096;
  for (size_t start = 0; start < length; start += kBlock) {
    const size_t stop = std::min(length, start + kBlock);
    char* out = Reserve(6 * (stop - start));
    for (size_t i = start; i < stop; ++i) {
      const uint8_t c = bytes[i];
      if (c == '"' || c == '\\') {
        *out++ = '\\';
        *out++ = static_cast<char>(c);
      } else if (c >= 0x20 && c < 0x7F) {
        *out++ = static_cast<char>(c);
      } else {
        if (format_ == PDFTraceFormat::Text) {
          *out++ = '\\';
          *out++ = 'x';
        } else {
          // JSON strings are Unicode: each byte is written as the code point
          // of the same value, so the bytes can be recovered exactly.
          std::memcpy(out, "\\u00", 4);
          out += 4;
        }
        *out++ = kHex[c >> 4];
        *out++ = kHex[c & 15];
      }
    }
    Commit(out);
  }
  Put('"');
}

void PDFTraceWriter::Bytes(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr) return Null();
  BeforeValue();
  Quoted(bytes, length);
}

void PDFTraceWriter::Digest(const uint8_t* bytes, int64_t length) {
  if (bytes == nullptr && length > 0) return Null();
  const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
  const uint64_t digest = digests_.Digest(bytes, size);
  char hex[16];
  // Takes four bits at a time from the top, with shifts of 60, 56 and down to 0, so leading zeros
  // are kept.
  for (int i = 0; i < 16; ++i) hex[i] = kHex[(digest >> (60 - 4 * i)) & 15];
  BeginObject();
  Key("length").Int(length);
  Key("fnv1a64").Name(std::string_view(hex, sizeof hex));
  EndObject();
}

void PDFTraceWriter::Doubles(const double* values, int64_t count) {
  if (values == nullptr && count > 0) return Null();
  // Arrays of a record's size written in one go; longer ones value by value.
  constexpr int64_t kDirectCount = 64;
  if (count <= kDirectCount) {
    const int64_t n = std::max<int64_t>(count, 0);
    // For 64 values this reserves 2 + 64 * 33 = 2114 bytes.
    const size_t bytes = 2 + static_cast<size_t>(n) * (kDoubleBytes + 1);
    return Direct(bytes, [this, values, n](char* out) { return PutDoubles(out, values, n); });
  }
  BeginArray();
  for (int64_t i = 0; i < count; ++i) Double(values[i]);
  EndArray();
}

uint64_t PDFTraceDigest(const uint8_t* bytes, size_t length) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < length; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}
