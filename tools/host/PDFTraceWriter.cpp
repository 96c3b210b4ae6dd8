#include "host/PDFTraceWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/ShortestDouble.h"

PDFTraceWriter::PDFTraceWriter(PDFTraceFormat format, const char* operation) : format_(format) {
  if (format_ == PDFTraceFormat::Text) {
    line_ = operation;
  } else {
    line_ = "{\"op\":\"";
    line_ += operation;
    line_ += '"';
  }
  hasValue_.push_back(true);
}

PDFTraceWriter& PDFTraceWriter::Key(const char* key) {
  if (format_ == PDFTraceFormat::Text) {
    if (hasValue_.back()) line_ += ' ';
    line_ += key;
    line_ += '=';
  } else {
    if (hasValue_.back()) line_ += ',';
    line_ += '"';
    line_ += key;
    line_ += "\":";
  }
  hasValue_.back() = true;
  afterKey_ = true;
  return *this;
}

void PDFTraceWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // An array element.
  if (hasValue_.back()) line_ += format_ == PDFTraceFormat::Text ? ' ' : ',';
  hasValue_.back() = true;
}

void PDFTraceWriter::Int(int64_t value) {
  BeforeValue();
  line_ += std::to_string(value);
}

void PDFTraceWriter::Double(double value) {
  if (std::isnan(value)) return Name("nan");
  if (std::isinf(value)) return Name(value < 0 ? "-inf" : "inf");
  BeforeValue();
  char text[32];
  line_.append(text, FormatShortestDouble(value, text, text + sizeof text));
}

void PDFTraceWriter::Name(const char* name) {
  BeforeValue();
  if (format_ == PDFTraceFormat::Text) {
    line_ += name;
  } else {
    line_ += '"';
    line_ += name;
    line_ += '"';
  }
}

void PDFTraceWriter::Quoted(const uint8_t* bytes, size_t length) {
  static const char kHex[] = "0123456789abcdef";
  line_ += '"';
  for (size_t i = 0; i < length; ++i) {
    uint8_t c = bytes[i];
    if (c == '"' || c == '\\') {
      line_ += '\\';
      line_ += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      line_ += static_cast<char>(c);
    } else if (format_ == PDFTraceFormat::Text) {
      line_ += "\\x";
      line_ += kHex[c >> 4];
      line_ += kHex[c & 15];
    } else {
      // JSON strings are Unicode: each byte is written as the code point of
      // the same value, so the bytes can be recovered exactly.
      line_ += "\\u00";
      line_ += kHex[c >> 4];
      line_ += kHex[c & 15];
    }
  }
  line_ += '"';
}

void PDFTraceWriter::Bytes(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr) return Null();
  BeforeValue();
  Quoted(bytes, length);
}

void PDFTraceWriter::Digest(const uint8_t* bytes, int64_t length) {
  if (bytes == nullptr && length > 0) return Null();
  size_t size = length > 0 ? static_cast<size_t>(length) : 0;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(PDFTraceDigest(bytes, size)));
  BeginObject();
  Key("length").Int(length);
  Key("fnv1a64").Name(hex);
  EndObject();
}

void PDFTraceWriter::Null() {
  BeforeValue();
  line_ += "null";
}

void PDFTraceWriter::Doubles(const double* values, int64_t count) {
  if (values == nullptr && count > 0) return Null();
  BeginArray();
  for (int64_t i = 0; i < count; ++i) Double(values[i]);
  EndArray();
}

void PDFTraceWriter::BeginObject() {
  BeforeValue();
  line_ += '{';
  hasValue_.push_back(false);
}

void PDFTraceWriter::EndObject() {
  line_ += '}';
  hasValue_.pop_back();
}

void PDFTraceWriter::BeginArray() {
  BeforeValue();
  line_ += '[';
  hasValue_.push_back(false);
}

void PDFTraceWriter::EndArray() {
  line_ += ']';
  hasValue_.pop_back();
}

std::string PDFTraceWriter::Finish() {
  if (format_ == PDFTraceFormat::JsonLines) line_ += '}';
  return std::move(line_);
}

uint64_t PDFTraceDigest(const uint8_t* bytes, size_t length) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < length; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}
