/*
 * Turns classic files made by PdfBuilder into ones with cross-reference streams and object
 * streams. Objects are located by text search, and a list of entries records where each one lies
 * in the new output. AppendXRefStream then encodes that list and appends it as the last object.
 * Entries must follow object number order, and the stream's own entry comes last, holding the
 * output length just before the stream is appended.
 */
#include "XRefStreamWriter.h"

#include <cstdlib>

#include "PdfBuilder.h"

namespace {

// Picks the neighbour closest to left + up - upLeft, with ties going to left, then up. For left
// 10, up 20 and upLeft 15 the estimate is 15, so upLeft wins.
int Paeth(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

}  // namespace

// Each row gains a leading tag byte naming its filter, so the output grows by one byte per row.
// The column count must be at least 1.
std::string PNGPredict(const std::string& raw, size_t columns, int predictor, const std::vector<int>& tags) {
  std::string out;
  std::string previous(columns, '\0');
  for (size_t row = 0; row * columns < raw.size(); ++row) {
    std::string current = raw.substr(row * columns, columns);
    // A short last row is filled with zeros to full width.
    current.resize(columns, '\0');
    // Predictor 15 cycles through filters 0 to 4 by row, while 12 uses filter 2 throughout. Given
    // tags override both, and a tag outside 1 to 4 leaves the bytes unchanged.
    int tag = predictor == 15 ? static_cast<int>(row % 5) : predictor - 10;
    if (!tags.empty()) tag = tags[row % tags.size()];
    out += static_cast<char>(tag);
    for (size_t j = 0; j < columns; ++j) {
      const int x = static_cast<uint8_t>(current[j]);
      const int left = j > 0 ? static_cast<uint8_t>(current[j - 1]) : 0;
      const int up = static_cast<uint8_t>(previous[j]);
      const int upLeft = j > 0 ? static_cast<uint8_t>(previous[j - 1]) : 0;
      const int guess = tag == 1   ? left
                        : tag == 2 ? up
                        : tag == 3 ? (left + up) / 2
                        : tag == 4 ? Paeth(left, up, upLeft)
                                   : 0;
      // Differences wrap modulo 256: a byte of 5 with a guess of 10 is stored as 251.
      out += static_cast<char>((x - guess) & 0xff);
    }
    // The unfiltered row is kept, because a decoder predicts from bytes it has already restored.
    previous = current;
  }
  return out;
}

// Writes the highest byte first, so 300 in two bytes is 01 2C. Width 0 writes nothing, and a
// narrow field drops the high bytes. Positions past the eighth byte are set to zero because
// shifting a 64-bit value that far is undefined.
std::string XRefField(uint64_t value, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out += static_cast<char>(i >= 8 ? 0 : (value >> (8 * i)) & 0xff);
  return out;
}

std::string AppendXRefStream(std::string out, int number, const std::vector<XRefStreamEntry>& entries, int64_t size,
                             const StreamLayout& layout, const std::string& trailerKeys) {
  std::string raw;
  for (const XRefStreamEntry& e : entries) {
    raw += XRefField(static_cast<uint64_t>(e.type), layout.widths[0]) + XRefField(e.second, layout.widths[1]) +
           XRefField(e.third, layout.widths[2]);
  }
  // The overrides act at different stages: this one is still predicted and deflated, while
  // encodedOverride replaces the predicted bytes and is only deflated. The dictionary goes on
  // describing the layout either way.
  if (!layout.dataOverride.empty()) raw = layout.dataOverride;
  size_t columns = 0;
  for (int w : layout.widths) columns += static_cast<size_t>(w);
  std::string dict = "/Type /XRef /Size " + std::to_string(layout.sizeOverride ? layout.sizeOverride : size) + " /W [" +
                     std::to_string(layout.widths[0]) + " " + std::to_string(layout.widths[1]) + " " +
                     std::to_string(layout.widths[2]) + "] " + layout.index + " " + trailerKeys + " " + layout.extra;
  std::string data = raw;
  if (layout.predictor >= 10) {
    data = PNGPredict(raw, columns, layout.predictor, layout.tags);
    dict += " /DecodeParms << /Predictor " + std::to_string(layout.predictor) + " /Columns " + std::to_string(columns) +
            " >>";
  }
  if (!layout.encodedOverride.empty()) data = layout.encodedOverride;
  if (layout.deflate) {
    data = PdfBuilder::Deflate(data);
    dict += " /Filter /FlateDecode";
  }
  // The stream's offset is fixed before its header is appended, and startxref repeats it.
  const int64_t at = static_cast<int64_t>(out.size());
  out += std::to_string(number) + " 0 obj\n<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" +
         data + "\nendstream\nendobj\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
  return out;
}

// The newline before the keyword keeps "startxref" from matching, and adding 1 retains that
// newline in the result. Without a table the result is empty.
std::string BeforeTable(const std::string& classic) { return classic.substr(0, classic.rfind("\nxref\n") + 1); }

// The count is one above the last object number, and every number from 1 up to it must exist in
// the file. The new stream takes the count itself as its number.
std::vector<XRefStreamEntry> ClassicEntries(const std::string& classic, int count, size_t streamOffset) {
  std::vector<XRefStreamEntry> entries = {{0, 0, 65535}};
  for (int n = 1; n < count; ++n)
    entries.push_back({1, static_cast<uint64_t>(PdfBuilder::ObjectOffset(classic, n)), 0});
  entries.push_back({1, streamOffset, 0});
  return entries;
}

std::string AsXRefStream(const std::string& classic, int count, const StreamLayout& layout) {
  const std::string out = BeforeTable(classic);
  return AppendXRefStream(out, count, ClassicEntries(classic, count, out.size()), count + 1, layout, "/Root 1 0 R");
}

// The object must exist, and its body ends at the first "endobj" that starts a line.
std::string ObjectBody(const std::string& file, int number) {
  const size_t begin = static_cast<size_t>(PdfBuilder::ObjectOffset(file, number));
  const size_t body = file.find('\n', begin) + 1;
  return file.substr(body, file.find("\nendobj", body) - body);
}

std::string ObjectStreamBody(const std::vector<StoredObject>& objects, const ObjectStreamLayout& layout) {
  std::string header;
  std::string data;
  for (const StoredObject& object : objects) {
    // Offsets are relative to the first body, so they are read before the body is added. A 10-byte
    // body for object 1 followed by object 2 gives "1 0 2 11 ".
    header += std::to_string(object.number) + " " + std::to_string(data.size()) + " ";
    data += object.body + "\n";
  }
  if (!layout.header.empty()) header = layout.header;
  const int64_t count = layout.count >= 0 ? layout.count : static_cast<int64_t>(objects.size());
  // Bodies start right after the header, so its length is the value unless the layout sets one; 0
  // counts as set.
  const int64_t first = layout.first >= 0 ? layout.first : static_cast<int64_t>(header.size());
  std::string stream = header + data;
  std::string dict =
      "/Type " + layout.type + " /N " + std::to_string(count) + " /First " + std::to_string(first) + " " + layout.extra;
  if (layout.deflate) {
    stream = PdfBuilder::Deflate(stream);
    dict += " /Filter /FlateDecode";
  }
  return "<< " + dict + " /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
}

// With count 6 and objects 2 and 4 stored, the object stream becomes object 6, the cross-reference
// stream 7 and the size 8.
std::string WithObjectStream(const std::string& classic, int count, const std::set<int>& stored,
                             const ObjectStreamLayout& layout, const StreamLayout& xref) {
  std::string out = classic.substr(0, static_cast<size_t>(PdfBuilder::ObjectOffset(classic, 1)));
  std::vector<XRefStreamEntry> entries = {{0, 0, 65535}};
  std::vector<StoredObject> objects;
  for (int n = 1; n < count; ++n) {
    if (stored.count(n) != 0) {
      // A type 2 entry holds the object stream's number and the position inside it, so the
      // position is read before the object is pushed.
      entries.push_back({2, static_cast<uint64_t>(count), objects.size()});
      objects.push_back({n, ObjectBody(classic, n)});
      continue;
    }
    entries.push_back({1, out.size(), 0});
    out += std::to_string(n) + " 0 obj\n" + ObjectBody(classic, n) + "\nendobj\n";
  }
  entries.push_back({1, out.size(), 0});
  out += std::to_string(count) + " 0 obj\n" + ObjectStreamBody(objects, layout) + "\nendobj\n";
  entries.push_back({1, out.size(), 0});
  return AppendXRefStream(out, count + 1, entries, count + 2, xref, "/Root 1 0 R");
}

std::string AppendXRefStreamUpdate(const std::string& base, const std::map<int, std::string>& objects, int size) {
  std::string out = base;
  std::vector<XRefStreamEntry> entries;
  std::string index;
  for (const auto& [number, body] : objects) {
    entries.push_back({1, out.size(), 0});
    index += std::to_string(number) + " 1 ";
    out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  // The stream takes the last number below size, so size must exceed every updated number by at
  // least two. Updating object 3 with size 8 gives "/Index [3 1 7 1]".
  const int self = size - 1;
  entries.push_back({1, out.size(), 0});
  StreamLayout layout;
  layout.widths = {1, 4, 1};
  layout.index = "/Index [" + index + std::to_string(self) + " 1]";
  return AppendXRefStream(out, self, entries, size, layout,
                          "/Root 1 0 R /Prev " + std::to_string(PdfBuilder::StartXRefOf(base)));
}
