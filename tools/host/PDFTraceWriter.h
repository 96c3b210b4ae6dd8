// Builds one line of a call trace, in the plain text form or as a JSON object.
// Both forms carry the same structure: the operation's name, then one keyed
// value per argument; values are integers, doubles, names, byte strings,
// digests, null, arrays and keyed objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class PDFTraceFormat { Text, JsonLines };

class PDFTraceWriter {
 public:
  PDFTraceWriter(PDFTraceFormat format, const char* operation);

  // Names the next value inside the top level or an object.
  PDFTraceWriter& Key(const char* key);

  void Int(int64_t value);
  // Shortest text that reads back as the same double; "nan", "inf", "-inf" as names.
  void Double(double value);
  // A bare word in text (an enumeration value), a string in JSON.
  void Name(const char* name);
  // Bytes as a quoted string with escapes; null when bytes is null.
  void Bytes(const uint8_t* bytes, size_t length);
  // {length=N fnv1a64=HEX} of a block of bytes; null when bytes is null and length > 0.
  void Digest(const uint8_t* bytes, int64_t length);
  void Null();
  void Doubles(const double* values, int64_t count);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();

  // The finished line, without a line break.
  std::string Finish();

 private:
  void BeforeValue();
  void Quoted(const uint8_t* bytes, size_t length);

  PDFTraceFormat format_;
  std::string line_;
  // One entry per open object or array (the top level is an object): true once
  // it holds a value, so the next one needs a separator.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};

// 64-bit FNV-1a of a block of bytes: cheap, stable, and enough to tell data apart.
uint64_t PDFTraceDigest(const uint8_t* bytes, size_t length);
