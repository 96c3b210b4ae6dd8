// Writes the lines of a call trace, in the plain text form or as JSON objects.
// Both forms carry the same structure: the operation's name, then one keyed
// value per argument; values are integers, doubles, names, byte strings,
// digests, null, arrays and keyed objects.
//
// A trace runs to millions of lines, so the writer formats every value
// straight into one buffer of its own, which grows as needed and is handed on
// whole (Text, Clear): no line, value or stream is built on the way. Values
// and lines of a known maximum size can also be written through a pointer of
// the caller's (Direct, BeginDirectLine): every character stored through the
// writer's own members makes the compiler read them back, and those reads
// would cost more than the characters.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "host/PDFDigestMemo.h"
#include "host/ShortestDouble.h"

enum class PDFTraceFormat { Text, JsonLines };

class PDFTraceWriter {
 public:
  // At most this many characters for one integer or one double.
  static constexpr size_t kIntBytes = 24;
  static constexpr size_t kDoubleBytes = 32;

  explicit PDFTraceWriter(PDFTraceFormat format) : format_(format) {}
  PDFTraceWriter(const PDFTraceWriter&) = delete;
  PDFTraceWriter& operator=(const PDFTraceWriter&) = delete;

  bool Json() const { return format_ == PDFTraceFormat::JsonLines; }

  // Starts a line for an operation after what the buffer holds.
  void BeginLine(std::string_view operation);
  // Ends the line, without a line break.
  void EndLine() {
    if (Json()) Put('}');
  }
  // Ends the line with a line break.
  void EndLineBreak() {
    EndLine();
    Put('\n');
  }

  // A line written by the caller at the pointer returned, at most maxBytes
  // after what the buffer holds: the operation and its keyed values as
  // BeginLine, Key and the values would write them. EndDirectLine takes the
  // end of what was written; the line can go on with Key and EndLine.
  char* BeginDirectLine(size_t maxBytes) {
    lineStart_ = size_;
    depth_ = 0;
    hasValue_ = Bit(0);
    afterKey_ = false;
    return Reserve(maxBytes);
  }
  void EndDirectLine(const char* end) { Commit(end); }

  // After a direct line that ends with a key the caller wrote: the next
  // value is that key's.
  void AfterDirectKey() { afterKey_ = true; }

  // Names the next value inside the top level or an object. Inline, so that
  // a key written as a literal is copied as a constant-size block.
  PDFTraceWriter& Key(std::string_view key) {
    const bool separate = (hasValue_ & Bit(depth_)) != 0;
    Commit(PutKey(Reserve(key.size() + 4), key, !separate));
    hasValue_ |= Bit(depth_);
    afterKey_ = true;
    return *this;
  }

  void Int(int64_t value) {
    Direct(kIntBytes, [value](char* out) { return PutInt(out, value); });
  }
  // Shortest text that reads back as the same double; "nan", "inf", "-inf" as names.
  void Double(double value) {
    Direct(kDoubleBytes, [this, value](char* out) { return PutDouble(out, value); });
  }
  // A bare word in text (an enumeration value), a string in JSON.
  void Name(std::string_view name);
  // Bytes as a quoted string with escapes; null when bytes is null.
  void Bytes(const uint8_t* bytes, size_t length);
  // {length=N fnv1a64=HEX} of a block of bytes; null when bytes is null and length > 0.
  void Digest(const uint8_t* bytes, int64_t length);
  void Null() { Direct(4, PutNull); }
  void Doubles(const double* values, int64_t count);

  // Writes what write writes for the size bytes at bytes of the given kind,
  // the same text as last time when the bytes are the same as then: a
  // colour space's parameters come with every colour set in it, and their
  // digits cost far more than the comparison. The text must not depend on
  // anything but the values, and the writer must be in the same place in a
  // line each time (inside an object, after a key's value).
  template <typename Write>
  void Remembered(size_t kind, const unsigned char* bytes, size_t size, Write write);

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The next value, written by write(out) at out, at most maxBytes of it;
  // write returns the end of what it wrote.
  template <class Write>
  void Direct(size_t maxBytes, Write write) {
    BeforeValue();
    Commit(write(Reserve(maxBytes)));
  }

  // A key at out as Key writes it, after a separator unless it is the first
  // of its object; at most key.size() + 4 bytes.
  char* PutKey(char* out, std::string_view key, bool first) const {
    if (Json()) {
      if (!first) *out++ = ',';
      *out++ = '"';
    } else if (!first) {
      *out++ = ' ';
    }
    if (!key.empty()) std::memcpy(out, key.data(), key.size());
    out += key.size();
    if (Json()) {
      *out++ = '"';
      *out++ = ':';
    } else {
      *out++ = '=';
    }
    return out;
  }
  // A name at out as Name writes it; at most name.size() + 2 bytes.
  char* PutName(char* out, std::string_view name) const {
    if (Json()) *out++ = '"';
    if (!name.empty()) std::memcpy(out, name.data(), name.size());
    out += name.size();
    if (Json()) *out++ = '"';
    return out;
  }

  // Values written at out, each returning the end of its text.
  static char* PutInt(char* out, int64_t value) {
    // Most integers in a trace are flags and small counts.
    if (value >= 0 && value < 10) {
      *out = static_cast<char>('0' + value);
      return out + 1;
    }
    return std::to_chars(out, out + kIntBytes, value).ptr;
  }
  char* PutDouble(char* out, double value) const {
    if (std::isfinite(value)) return FormatShortestDouble(value, out, out + kDoubleBytes);
    return PutNotFinite(out, value);
  }
  // [v v] or [v,v] of count doubles, at most 2 + count * (kDoubleBytes + 1) bytes.
  char* PutDoubles(char* out, const double* values, int64_t count) const {
    const char separator = Json() ? ',' : ' ';
    *out++ = '[';
    for (int64_t i = 0; i < count; ++i) {
      if (i > 0) *out++ = separator;
      out = PutDouble(out, values[i]);
    }
    *out++ = ']';
    return out;
  }
  static char* PutNull(char* out) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }

  // What the buffer holds: the lines written since the last Clear.
  std::string_view Text() const { return std::string_view(buffer_.get(), size_); }
  // The line being written or last ended, from its operation on.
  std::string_view Line() const { return Text().substr(lineStart_); }
  void Clear() { size_ = lineStart_ = 0; }
  // Room for bytes in all before the buffer first grows, so that a writer
  // flushed at a known size never copies its buffer on the way there.
  void ReserveTotal(size_t bytes) {
    if (bytes > capacity_) Grow(bytes - size_);
  }

 private:
  // "nan", "inf" or "-inf" as a name.
  char* PutNotFinite(char* out, double value) const;
  static uint64_t Bit(uint32_t depth) { return uint64_t{1} << std::min<uint32_t>(depth, 63); }
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    // An array element.
    if ((hasValue_ & Bit(depth_)) != 0) Put(Json() ? ',' : ' ');
    hasValue_ |= Bit(depth_);
  }
  void Open(char bracket) {
    BeforeValue();
    Put(bracket);
    ++depth_;
    hasValue_ &= ~Bit(depth_);
  }
  void Close(char bracket) {
    Put(bracket);
    --depth_;
  }
  void Quoted(const uint8_t* bytes, size_t length);
  // Room for count more bytes; returns where they go.
  char* Reserve(size_t count) {
    if (capacity_ - size_ < count) Grow(count);
    return buffer_.get() + size_;
  }
  void Grow(size_t count);
  void Put(char c) { *Reserve(1) = c, ++size_; }
  void Put(std::string_view text);
  void Commit(const char* end) { size_ = static_cast<size_t>(end - buffer_.get()); }

  struct RememberedText {
    std::vector<unsigned char> bytes;  // empty: nothing remembered
    std::string text;
  };
  static constexpr size_t kRememberedKinds = 4;

  PDFTraceFormat format_;
  PDFDigestMemo digests_;
  std::array<RememberedText, kRememberedKinds> remembered_;
  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t lineStart_ = 0;
  // Bit d is set once the object or array open at depth d (the top level is
  // depth 0, an object) holds a value, so the next one needs a separator.
  // Records nest a few levels only.
  uint64_t hasValue_ = 0;
  uint32_t depth_ = 0;
  bool afterKey_ = false;
};

// 64-bit FNV-1a of a block of bytes: cheap, stable, and enough to tell data apart.
uint64_t PDFTraceDigest(const uint8_t* bytes, size_t length);

template <typename Write>
void PDFTraceWriter::Remembered(size_t kind, const unsigned char* bytes, size_t size, Write write) {
  if (kind >= kRememberedKinds || size == 0) return write();
  RememberedText& memo = remembered_[kind];
  if (memo.bytes.size() == size && std::memcmp(memo.bytes.data(), bytes, size) == 0) return Put(memo.text);
  const size_t start = size_;
  write();
  try {
    memo.bytes.assign(bytes, bytes + size);
    memo.text.assign(buffer_.get() + start, size_ - start);
  } catch (const std::bad_alloc&) {
    memo.bytes.clear();
  }
}
