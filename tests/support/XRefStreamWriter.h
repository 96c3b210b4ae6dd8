// Writes cross-reference streams and object streams for tests: the entries
// with any /W layout and PNG predictor, a classic file's table replaced by a
// stream, and a classic file's objects moved into object streams.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct StreamLayout {
  std::vector<int> widths = {1, 2, 1};
  int predictor = 1;    // 1: none; 10..15: PNG (15 cycles through every tag)
  bool deflate = true;  // FlateDecode, else the entries stand as they are
  std::string extra;    // further dictionary entries (/Index, /Prev, ...)
  std::string index;    // "/Index [...]" entries written; all objects when empty
  int64_t sizeOverride = 0;
  std::string dataOverride;     // the decoded entries, when given
  std::string encodedOverride;  // the predicted entries, when given
  std::vector<int> tags;        // with a PNG predictor: the tag of each row in turn
};

struct XRefStreamEntry {
  int type;
  uint64_t second;
  uint64_t third;
};

// Rows of `columns` bytes, each encoded with a PNG tag (one byte per pixel):
// the given tags in turn, or without them with predictor 10 to 14 one tag for
// every row and with 15 the tags 0 to 4 in turn.
std::string PNGPredict(const std::string& raw, size_t columns, int predictor, const std::vector<int>& tags = {});

// `value` as a big-endian field of `width` bytes.
std::string XRefField(uint64_t value, int width);

// Appends an xref stream object `number` listing `entries` (object numbers
// from 0, or as layout.index says) and the startxref ending.
std::string AppendXRefStream(std::string out, int number, const std::vector<XRefStreamEntry>& entries, int64_t size,
                             const StreamLayout& layout, const std::string& trailerKeys);

// A classic file up to its (last) "xref" table.
std::string BeforeTable(const std::string& classic);

// The entries of object 0, the classic file's objects 1 to count - 1 and a
// stream written at streamOffset as object count.
std::vector<XRefStreamEntry> ClassicEntries(const std::string& classic, int count, size_t streamOffset);

// The classic file's objects with its table replaced by a stream (object
// number `count`, the next free one).
std::string AsXRefStream(const std::string& classic, int count, const StreamLayout& layout = {});

// The body of object `number` in a file PdfBuilder wrote (between its header
// line and "endobj").
std::string ObjectBody(const std::string& file, int number);

// An object stream object (its body: dictionary and stream) holding the
// objects in order. `extra` adds dictionary entries; `header` replaces the
// "number offset" pairs and `first` the /First value when given.
struct StoredObject {
  int number;
  std::string body;
};
struct ObjectStreamLayout {
  bool deflate = true;
  std::string extra;
  std::string header;  // replaces the pairs
  int64_t count = -1;  // replaces /N
  int64_t first = -1;  // replaces /First
  std::string type = "/ObjStm";
};
std::string ObjectStreamBody(const std::vector<StoredObject>& objects, const ObjectStreamLayout& layout = {});

// The classic file (objects 1 to count - 1) rewritten as qpdf writes it: the
// objects in `stored` moved into object stream `count`, the others left in
// the file, and a cross-reference stream (object count + 1) listing all.
std::string WithObjectStream(const std::string& classic, int count, const std::set<int>& stored,
                             const ObjectStreamLayout& layout = {}, const StreamLayout& xref = {});

// Appends an update section written as an xref stream (object size - 1, /W
// [1 4 1]): the objects, and a /Prev to the base file's startxref.
std::string AppendXRefStreamUpdate(const std::string& base, const std::map<int, std::string>& objects, int size);
