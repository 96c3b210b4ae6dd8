// Builds small PDF files for tests, with cross-reference offsets computed from
// the bytes actually written, and the broken variants tests need.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct PdfBuildOptions {
  std::string trailerExtra = "/Root 1 0 R";  // keys after /Size
  bool omitEOF = false;
  std::string afterEOF;                // lines after "%%EOF"
  bool trailerSameLine = false;        // "trailer <<" on one line
  bool prevBeforeSize = false;         // only meaningful with prev
  std::optional<int64_t> prev;         // /Prev value to write
  std::map<int, int64_t> offsetDelta;  // added to an entry's offset
  std::optional<int64_t> startxref;    // overrides the computed value
  std::optional<int64_t> size;         // overrides /Size
};

class PdfBuilder {
 public:
  explicit PdfBuilder(std::string version = "1.4") : version_(std::move(version)) {}

  // Adds the next object with the given body (the text between the header
  // line and "endobj") and returns its number.
  int Add(const std::string& body);
  // Adds a stream object: dictionary entries (without << >>) plus /Length.
  int AddStream(const std::string& entries, const std::string& data);
  // Adds the next object written exactly as given, header line and "endobj"
  // included (for layouts the usual form cannot express, such as a value on
  // the header line); returns its number.
  int AddRaw(const std::string& text);
  // Replaces the body of an object already added, or reserves a number.
  void Set(int number, const std::string& body);
  int Reserve();
  static std::string StreamBody(const std::string& entries, const std::string& data);
  // The dictionary of a Type 1 font that names one of the standard fonts.
  static std::string StandardFont(const std::string& baseFont);
  // The data compressed as FlateDecode expects it (a zlib stream), at a
  // zlib level (-1 its default), with a preset dictionary when one is given.
  static std::string Deflate(const std::string& data, int level = -1, const std::string& dictionary = {});
  // The chunk repeated `times` times and then the tail, compressed as Deflate
  // does but built from one compressed copy of the chunk: decompression
  // bombs of gigabytes are made in milliseconds.
  static std::string DeflateRepeated(const std::string& chunk, uint64_t times, const std::string& tail = {});

  // A catalog, page tree and one page per content stream: objects
  // 1 catalog, 2 pages, then pages and contents; returns the page numbers.
  std::vector<int> AddSimplePages(const std::vector<std::string>& contents, const std::string& pageExtra = "",
                                  const std::string& resources = "");

  using Options = PdfBuildOptions;

  std::string Build() const { return Build(Options{}); }
  std::string Build(const Options& options) const;

  // Appends an update section to an existing file: new object bodies, a new
  // xref section and a trailer whose /Prev is the base file's startxref (or
  // options.prev when given).
  static std::string AppendUpdate(const std::string& base, const std::map<int, std::string>& objects,
                                  Options options = Options{});

  // The byte offset of the last "startxref" value in a built file.
  static int64_t StartXRefOf(const std::string& file);

  // A document whose first page draws one MiB of spaces (one Flate stream)
  // `times` times, then pages that list the Flate streams of `streams` by
  // their index there. With times 0, as many times as the document's decode
  // budget allows, which `times` then tells.
  static std::string SpendingTheDecodeBudget(uint64_t& times, const std::vector<std::vector<size_t>>& pages,
                                             const std::vector<std::string>& streams);
  // The offset where object n's header line starts in a built file.
  static int64_t ObjectOffset(const std::string& file, int number);

 private:
  std::string version_;
  std::vector<std::optional<std::string>> bodies_;  // index 0 = object 1
  std::set<int> raw_;                               // objects written verbatim
};

// Writes bytes to a fresh file under the test temp folder and returns its path.
// The bytes are also recorded as a fixture (RecordFixture).
std::string WriteTempFile(const std::string& bytes, const std::string& name);

// When the environment names a folder in VEXPDF_FIXTURE_DIR, writes the bytes
// there under a name derived from their content, so that the fuzz targets can
// start from every file the tests build.
void RecordFixture(const std::string& bytes);
