/*
 * Assembles PDF text from numbered object bodies and makes the compressed data and update sections
 * that go with it. Bodies collect in a vector whose position gives the object number, and nothing
 * is laid out until Build, which notes each object's offset as it writes and then emits the table,
 * trailer and ending from those offsets. AppendUpdate reuses the same three helpers after an
 * existing file. The rest searches built files, writes bytes to disk, or sizes a document against
 * the decode budget.
 */
#include "PdfBuilder.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "filters/PDFDecodeLimit.h"

namespace {

// Cross-reference entries have a fixed width of 20 bytes, so the offset is zero-padded to ten
// digits: 17 becomes 0000000017, and " 00000 n " plus the newline supplies the other ten.
std::string Pad10(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%010lld", static_cast<long long>(value));
  return text;
}

// With withFree, size is one more than the highest object number, so size 4 writes "0 4" and
// entries 0 to 3. Without it, size is not read and only the numbers in offsets appear.
std::string XRefSection(const std::map<int, int64_t>& offsets, int size, bool withFree) {
  std::string out = "xref\n";
  if (withFree) {
    // One subsection covering everything, free entries where no object is.
    out += "0 " + std::to_string(size) + "\n";
    // Object 0 is never a real object; it heads the free list with generation 65535.
    out += "0000000000 65535 f \n";
    for (int n = 1; n < size; ++n) {
      auto it = offsets.find(n);
      if (it == offsets.end())
        out += "0000000000 65535 f \n";
      else
        out += Pad10(it->second) + " 00000 n \n";
    }
    return out;
  }
  // Update sections: one subsection per object.
  for (const auto& [number, offset] : offsets) {
    out += std::to_string(number) + " 1\n" + Pad10(offset) + " 00000 n \n";
  }
  return out;
}

// An explicit options.size wins over the computed one, which lets a test write a /Size that
// disagrees with the table. The order of /Size and /Prev changes only when prevBeforeSize is set.
std::string Trailer(const PdfBuilder::Options& options, int size) {
  std::string sizeText = "/Size " + std::to_string(options.size.value_or(size));
  std::string prevText = options.prev ? "/Prev " + std::to_string(*options.prev) : "";
  std::string keys = options.prevBeforeSize ? prevText + " " + sizeText : sizeText + " " + prevText;
  std::string out = options.trailerSameLine ? "trailer <<" : "trailer\n<<";
  out += " " + keys + " " + options.trailerExtra + " >>\n";
  return out;
}

// afterEOF is appended even when the %%EOF line is omitted, so the two options combine freely.
std::string Ending(const PdfBuilder::Options& options, int64_t xrefOffset) {
  std::string out = "startxref\n" + std::to_string(options.startxref.value_or(xrefOffset)) + "\n";
  if (!options.omitEOF) out += "%%EOF\n";
  out += options.afterEOF;
  return out;
}

}  // namespace

int PdfBuilder::Add(const std::string& body) {
  bodies_.emplace_back(body);
  return static_cast<int>(bodies_.size());
}

// The text must carry the number this call returns, and must begin with its header line, because
// Build records the offset of the text's first byte.
int PdfBuilder::AddRaw(const std::string& text) {
  bodies_.emplace_back(text);
  raw_.insert(static_cast<int>(bodies_.size()));
  return static_cast<int>(bodies_.size());
}

// The empty slot keeps its number, so other bodies can refer to it before Set fills it. If it
// stays empty, Build writes no object and the table lists the number as free.
int PdfBuilder::Reserve() {
  bodies_.emplace_back(std::nullopt);
  return static_cast<int>(bodies_.size());
}

// Setting a number past the end leaves the slots between empty: Set(5) after two objects leaves 3
// and 4 reserved. The raw mark is dropped because the new body needs the usual header and endobj
// around it.
void PdfBuilder::Set(int number, const std::string& body) {
  if (number < 1) throw std::invalid_argument("object numbers start at 1");
  if (bodies_.size() < static_cast<size_t>(number)) bodies_.resize(static_cast<size_t>(number));
  bodies_[static_cast<size_t>(number - 1)] = body;
  raw_.erase(number);
}

// /Length counts the data alone; the newline before endstream is not part of it.
std::string PdfBuilder::StreamBody(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string PdfBuilder::StandardFont(const std::string& baseFont) {
  return "<< /Type /Font /Subtype /Type1 /BaseFont /" + baseFont + " >>";
}

std::string PdfBuilder::Deflate(const std::string& data, int level, const std::string& dictionary) {
  z_stream zs{};
  deflateInit(&zs, level);
  // zlib accepts a preset dictionary for a zlib stream only between deflateInit and the first
  // deflate call.
  if (!dictionary.empty())
    deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.data()), static_cast<uInt>(dictionary.size()));
  // The buffer is sized for the worst case up front, so one Z_FINISH call can complete the stream;
  // it is cut to total_out afterwards.
  std::string out(deflateBound(&zs, data.size()) + 16, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string PdfBuilder::DeflateRepeated(const std::string& chunk, uint64_t times, const std::string& tail) {
  // After a full flush the compressor forgets what came before, so every
  // later copy of the chunk compresses to the same bytes.
  z_stream zs{};
  deflateInit(&zs, Z_BEST_COMPRESSION);
  auto run = [&](const std::string& input, int flush) {
    std::string out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    // A completely filled buffer means zlib may hold more output, so the same flush is repeated
    // until space is left over.
    do {
      char buffer[1 << 16];
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
    return out;
  };
  // The first run also carries the zlib header, so it cannot serve as the repeated piece. The
  // second run has no header and is the one copied: times 3 gives the first run, the copy twice,
  // then the tail.
  std::string out = times > 0 ? run(chunk, Z_FULL_FLUSH) : std::string();
  const std::string copy = times > 1 ? run(chunk, Z_FULL_FLUSH) : std::string();
  for (uint64_t i = 1; i < times; ++i) out += copy;
  std::string end = run(tail, Z_FINISH);
  deflateEnd(&zs);
  // The checksum covers every copy, not only the two compressed.
  const uLong one =
      adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
  uLong sum = adler32(0, nullptr, 0);
  // Combining checksums needs only the chunk's checksum and length, so the cost grows with the
  // number of copies and not with their bytes.
  for (uint64_t i = 0; i < times; ++i) sum = adler32_combine(sum, one, static_cast<z_off_t>(chunk.size()));
  sum = adler32(sum, reinterpret_cast<const Bytef*>(tail.data()), static_cast<uInt>(tail.size()));
  // The last four bytes are zlib's own Adler-32, which saw at most two chunks. They are replaced
  // by the full sum, most significant byte first as the format requires.
  end.resize(end.size() - 4);
  for (int shift = 24; shift >= 0; shift -= 8) end += static_cast<char>((sum >> shift) & 0xFF);
  return out + end;
}

int PdfBuilder::AddStream(const std::string& entries, const std::string& data) {
  return Add(StreamBody(entries, data));
}

// Objects 1 and 2 are overwritten at the end, so a caller adding its own objects first must
// reserve both. Each stream precedes its page: on an empty builder, two contents give streams 3
// and 5 and pages 4 and 6.
std::vector<int> PdfBuilder::AddSimplePages(const std::vector<std::string>& contents, const std::string& pageExtra,
                                            const std::string& resources) {
  if (bodies_.size() < 2) {
    bodies_.resize(2);
  }
  std::vector<int> pages;
  std::string kids;
  for (const std::string& content : contents) {
    int stream = AddStream("", content);
    std::string res = resources.empty() ? "" : " /Resources " + resources;
    int page = Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]" + res + " /Contents " +
                   std::to_string(stream) + " 0 R " + pageExtra + " >>");
    pages.push_back(page);
    kids += std::to_string(page) + " 0 R ";
  }
  Set(1, "<< /Type /Catalog /Pages 2 0 R >>");
  Set(2, "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  return pages;
}

std::string PdfBuilder::Build(const Options& options) const {
  std::string out = "%PDF-" + version_ + "\n%\xE2\xE3\xCF\xD3 padding so that every fixture passes the minimum size\n";
  std::map<int, int64_t> offsets;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (!bodies_[i]) continue;
    const int number = static_cast<int>(i + 1);
    offsets[number] = static_cast<int64_t>(out.size());
    if (raw_.count(number) != 0)
      out += *bodies_[i];
    else
      out += std::to_string(number) + " 0 obj\n" + *bodies_[i] + "\nendobj\n";
  }
  // Deltas alter only the table, not the bytes: an object at 120 with delta 1 is listed at 121. A
  // reserved number named here gains an in-use entry at the delta itself, since its map value
  // starts at 0.
  for (const auto& [number, delta] : options.offsetDelta) offsets[number] += delta;
  const int64_t xrefOffset = static_cast<int64_t>(out.size());
  // Object 0 counts towards the size, hence one more than the number of slots.
  const int size = static_cast<int>(bodies_.size()) + 1;
  out += XRefSection(offsets, size, true);
  out += Trailer(options, size);
  out += Ending(options, xrefOffset);
  return out;
}

std::string PdfBuilder::AppendUpdate(const std::string& base, const std::map<int, std::string>& objects,
                                     Options options) {
  // The base is kept byte for byte and the update follows it, so the new offsets count from the
  // start of the whole file.
  std::string out = base;
  std::map<int, int64_t> offsets;
  int maxNumber = 0;
  for (const auto& [number, body] : objects) {
    offsets[number] = static_cast<int64_t>(out.size());
    out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    maxNumber = std::max(maxNumber, number);
  }
  for (const auto& [number, delta] : options.offsetDelta) offsets[number] += delta;
  const int64_t xrefOffset = static_cast<int64_t>(out.size());
  // options is a by-value copy, so filling in defaults here leaves the caller's options unchanged.
  if (!options.prev) options.prev = StartXRefOf(base);
  if (!options.size) options.size = std::max<int64_t>(maxNumber + 1, 1);
  out += XRefSection(offsets, 0, false);
  out += Trailer(options, static_cast<int>(*options.size));
  out += Ending(options, xrefOffset);
  return out;
}

int64_t PdfBuilder::StartXRefOf(const std::string& file) {
  // Searching from the end finds the newest section of an updated file. The 10 below is the length
  // of the keyword with its newline; without a match the result is 0.
  size_t at = file.rfind("startxref\n");
  if (at == std::string::npos) return 0;
  return std::stoll(file.substr(at + 10));
}

int64_t PdfBuilder::ObjectOffset(const std::string& file, int number) {
  // The leading newline keeps object 1 from matching inside "11 0 obj", and the + 1 below steps
  // over it. The first match wins, so an updated file yields the base's copy; -1 means none.
  std::string header = "\n" + std::to_string(number) + " 0 obj\n";
  size_t at = file.find(header);
  return at == std::string::npos ? -1 : static_cast<int64_t>(at + 1);
}

std::string WriteTempFile(const std::string& bytes, const std::string& name) {
  namespace fs = std::filesystem;
  // The process id separates test processes running at once; within one process, reusing a name
  // overwrites the earlier file.
  fs::path dir = fs::temp_directory_path() / ("vexpdf-tests-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path path = dir / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  RecordFixture(bytes);
  return path.string();
}

void RecordFixture(const std::string& bytes) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("VEXPDF_FIXTURE_DIR");
  if (dir == nullptr || *dir == '\0') return;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a: equal fixtures share one file
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pdf", static_cast<unsigned long long>(hash));
  // Errors from creating the folder and from the rename are dropped, so they do not fail the
  // calling test.
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  // Tests run in parallel processes: write aside, then rename into place.
  const fs::path target = fs::path(dir) / name;
  // The process id keeps two processes recording equal bytes from writing the same partial file.
  const fs::path part = fs::path(dir) / (std::string(name) + "." + std::to_string(::getpid()));
  {
    // The inner block closes the stream, flushing it, before the rename exposes the file under its
    // final name.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  fs::rename(part, target, ignored);
}

std::string PdfBuilder::SpendingTheDecodeBudget(uint64_t& times, const std::vector<std::vector<size_t>>& pages,
                                                const std::vector<std::string>& streams) {
  const std::string mebibyte(1 << 20, ' ');
  // Objects 1 to 3 are the catalog, page tree and first page, followed by the listed pages. With
  // two of those, the MiB is object 6 and streams[0] is object 7.
  const int first = 4 + static_cast<int>(pages.size());  // the MiB's object; streams follow it
  auto build = [&](uint64_t count) {
    PdfBuilder pdf;
    pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (size_t i = 0; i <= pages.size(); ++i) kids += std::to_string(3 + i) + " 0 R ";
    pdf.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size() + 1) + " >>");
    std::string contents;
    for (uint64_t i = 0; i < count; ++i) contents += std::to_string(first) + " 0 R ";
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << >> /Contents [";
    pdf.Add(page + contents + "] >>");
    for (const std::vector<size_t>& listed : pages) {
      contents.clear();
      for (size_t index : listed) contents += std::to_string(first + 1 + static_cast<int>(index)) + " 0 R ";
      pdf.Add(page + contents + "] >>");
    }
    pdf.AddStream("/Filter /FlateDecode", Deflate(mebibyte));
    for (const std::string& data : streams) pdf.AddStream("/Filter /FlateDecode", Deflate(data));
    return pdf.Build();
  };
  if (times != 0) return build(times);
  std::string file = build(times = 1);
  // The budget is computed from the file size, and each extra reference lengthens the file. The
  // document is therefore rebuilt until the count it was built with equals the whole MiBs its own
  // size allows.
  while (PDFDocumentDecodeBudget(file.size()) / mebibyte.size() != times) {
    times = PDFDocumentDecodeBudget(file.size()) / mebibyte.size();
    file = build(times);
  }
  return file;
}
