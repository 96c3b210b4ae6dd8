// Reading page trees whose dictionaries are stored in object streams, in the
// tolerant mode: streams of 100 objects as qpdf writes them, and one stream
// holding every object, with each object on a line of its own or the whole
// stream on one line. All must grow linearly with the number of pages.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "VexPDFImport.h"
#include "import/CPDFDocument.h"

namespace {

std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  out.resize(size);
  return out;
}

// Big-endian number of fixed width, as cross-reference stream rows need: 258 in 4 bytes is 00 00
// 01 02.
std::string Field(uint64_t value, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// Objects: 1 catalog, 2 root, 3 the shared contents, 4 on the pages, then
// the object streams and the cross-reference stream.
std::string BuildFile(int pages, int perStream, bool oneLine) {
  // Object n is bodies[n - 1].
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(4 + i) + " 0 R ";
  bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  // The empty entry keeps the numbers of the pages after it in step.
  bodies.push_back("");  // object 3 is in the file
  for (int i = 0; i < pages; ++i) {
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(100 + i % 500) +
                     " 792] /Resources << >> /Contents 3 0 R >>");
  }
  const int objects = pages + 3;
  // Rounded up, and without object 3, which is stored outside the streams. For 1000 pages and 100
  // per stream, objects is 1003, the 1002 others need 11 streams, numbered 1004 to 1014, and the
  // cross-reference stream is 1015.
  const int streams = (objects - 1 + perStream - 1) / perStream;
  const int size = objects + streams + 2;
  // Every row starts as type 0, a free entry; row 0 stays so, the others are filled in below.
  std::vector<std::string> rows(static_cast<size_t>(size), Field(0, 1) + Field(0, 4) + Field(0, 4));
  std::string out = "%PDF-1.5\n";
  const std::string content = "0 0 10 10 re f";
  // The offset is taken before the object is appended, so that it points at the object's first
  // byte. The same order holds for each object written below.
  rows[3] = Field(1, 1) + Field(out.size(), 4) + Field(0, 4);
  out += "3 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream\nendobj\n";
  int number = 1;
  for (int s = 0; s < streams; ++s) {
    const int stream = objects + 1 + s;
    std::string header;
    std::string data;
    int k = 0;
    // number runs on from stream to stream, while k restarts and counts the objects stored in this
    // one. Skipping object 3 advances number but not k, so the indexes have no gap.
    for (; k < perStream && number <= objects; ++number) {
      if (number == 3) continue;
      // Type 2 row: the number of the containing stream and the index in it.
      rows[static_cast<size_t>(number)] =
          Field(2, 1) + Field(static_cast<uint64_t>(stream), 4) + Field(static_cast<uint64_t>(k), 4);
      // The offset is relative to the start of data, so it must be read before the body is added.
      header += std::to_string(number) + " " + std::to_string(data.size()) + " ";
      data += bodies[static_cast<size_t>(number - 1)] + (oneLine ? " " : "\n");
      ++k;
    }
    // Header and bodies are compressed as one; /First, the header's length before compression,
    // tells the reader where the bodies begin.
    const std::string encoded = Deflate(header + data);
    rows[static_cast<size_t>(stream)] = Field(1, 1) + Field(out.size(), 4) + Field(0, 4);
    out += std::to_string(stream) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(k) + " /First " +
           std::to_string(header.size()) + " /Filter /FlateDecode /Length " + std::to_string(encoded.size()) +
           " >>\nstream\n" + encoded + "\nendstream\nendobj\n";
  }
  const int xref = size - 1;
  // The cross-reference stream lists itself, so its row must be set before the rows are joined.
  rows[static_cast<size_t>(xref)] = Field(1, 1) + Field(out.size(), 4) + Field(0, 4);
  std::string table;
  for (const std::string& row : rows) table += row;
  const std::string encoded = Deflate(table);
  const size_t at = out.size();
  out += std::to_string(xref) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(size) +
         " /W [1 4 4] /Root 1 0 R /Filter /FlateDecode /Length " + std::to_string(encoded.size()) + " >>\nstream\n" +
         encoded + "\nendstream\nendobj\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
  return out;
}

// A perStream of 0 stands for one stream with every object: pages + 3 is more than the pages + 2
// objects to be stored.
void ReadTree(benchmark::State& state, int perStream, bool oneLine) {
  const int pages = static_cast<int>(state.range(0));
  const std::string file = BuildFile(pages, perStream == 0 ? pages + 3 : perStream, oneLine);
  for (auto _ : state) {
    // The request points into file, which outlives each document. Opening, reading and destroying
    // the document all fall within the timed iteration.
    PDFOpenRequest request;
    request.memory = reinterpret_cast<const uint8_t*>(file.data());
    request.memorySize = file.size();
    request.options = PDFImportTolerant;
    CPDFDocument document(&request);
    // The steps depend on each other in this order, and the first failure skips the rest.
    const bool ok = document.Ok() && document.ReadTrailer() && document.BuildPageList();
    if (!ok) state.SkipWithError("the tree was not read");
    benchmark::DoNotOptimize(document.PageList());
  }
  state.SetComplexityN(state.range(0));
}

void BM_StreamsOf100(benchmark::State& state) { ReadTree(state, 100, false); }
void BM_OneStream(benchmark::State& state) { ReadTree(state, 0, false); }
void BM_OneStreamOneLine(benchmark::State& state) { ReadTree(state, 0, true); }

}  // namespace

// Runs 1000, 10000 and 100000 pages. Complexity() without an argument reports the best-fitting
// curve, so growth other than linear shows in the result.
BENCHMARK(BM_StreamsOf100)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OneStream)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OneStreamOneLine)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
