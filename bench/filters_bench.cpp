// Decoder throughput. Flate is measured against zlib's own inflate into a
// buffer of the known decoded size on the same data, the bound it must stay
// close to; the other decoders report bytes per second of decoded output.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/CPDFBuffer.h"
#include "filters/CPDFCCITTDecoder.h"
#include "filters/CPDFFlateDecoder.h"
#include "filters/CPDFLZWDecoder.h"
#include "filters/CPDFRunLengthDecoder.h"
#include "filters/PDFASCII85.h"
#include "filters/PDFFaxCodes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Content-stream-like text: operators, numbers and words.
Bytes TextLike(size_t size) {
  static const char* words[] = {"BT", "ET",      "Tf",      "Tj",  "TJ",   "re", "f", "m", "l",  "S",   "q",  "Q",
                                "cm", "(Hello)", "(world)", "/F1", "/Im0", "Do", "0", "1", "12", "612", "792"};
  // The fixed seed gives the same bytes on each run, so results of separate runs can be compared.
  std::mt19937 random(1);
  Bytes out;
  out.reserve(size + 32);
  while (out.size() < size) {
    // About two tokens in three are words. The rest are numbers from 0 to 999.9, which to_string
    // writes with six decimals: a draw of 1234 gives "123.400000".
    const std::string w = random() % 3 ? words[random() % std::size(words)] : std::to_string(random() % 10000 / 10.0);
    out.insert(out.end(), w.begin(), w.end());
    out.push_back(random() % 8 ? ' ' : '\n');
  }
  // The last token usually overshoots, so it is cut to give exactly the size asked for.
  out.resize(size);
  return out;
}

// RGB samples of smooth gradients with a little noise.
Bytes ImageLike(size_t size) {
  std::mt19937 random(2);
  Bytes out(size);
  const size_t width = 3 * 1024;
  for (size_t i = 0; i < size; ++i) {
    const size_t x = i % width, y = i / width;
    // Dividing by 4 makes neighbouring pixels nearly equal and sets the channels 10 apart. At i =
    // 3074, x is 2 and y is 1, so the sample is 80 / 4 = 20 plus noise of 0 to 3. Large images
    // exceed 255 and wrap in the cast.
    out[i] = static_cast<uint8_t>((x / 3 + y / 2 + (i % 3) * 40) / 4 + random() % 4);
  }
  return out;
}

Bytes Deflate(const Bytes& data) {
  // In and out value for compress2: the room in the buffer before the call, the bytes written
  // after it. The bound is large enough for one call to finish.
  uLongf size = compressBound(data.size());
  Bytes out(size);
  compress2(out.data(), &size, data.data(), data.size(), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

struct FlateCase {
  Bytes encoded;
  size_t decoded = 0;
};

// Builds each data set once and keeps it, so the three Flate benchmarks measure identical input.
// An empty encoded marks an entry not built yet, which works because a zlib stream has at least a
// header. The reference stays valid as later entries are added, since map nodes do not move.
const FlateCase& FlateData(bool image, size_t size) {
  static std::map<std::pair<bool, size_t>, FlateCase> cache;
  FlateCase& c = cache[{image, size}];
  if (c.encoded.empty()) {
    c.encoded = Deflate(image ? ImageLike(size) : TextLike(size));
    c.decoded = size;
  }
  return c;
}

// zlib's inflate into a buffer of the known decoded size, freshly allocated
// as a decoder's result must be.
bool ZlibInflate(const FlateCase& c) {
  // Plain new[] leaves the bytes uninitialised, so no time goes into clearing them.
  std::unique_ptr<uint8_t[]> out(new uint8_t[c.decoded]);
  // The zeroed allocator fields make inflateInit use zlib's default allocation.
  z_stream zs{};
  inflateInit(&zs);
  zs.next_in = const_cast<Bytef*>(c.encoded.data());
  zs.avail_in = static_cast<uInt>(c.encoded.size());
  zs.next_out = out.get();
  zs.avail_out = static_cast<uInt>(c.decoded);
  // With Z_FINISH and room for the whole output, one call does all the work; any result but
  // Z_STREAM_END means the stream was damaged or longer than c.decoded.
  const bool ok = inflate(&zs, Z_FINISH) == Z_STREAM_END;
  inflateEnd(&zs);
  benchmark::DoNotOptimize(out.get());
  return ok;
}

// The output starts empty and the decoded size is not passed on, so the cost of growing the result
// is part of the measurement, unlike in ZlibInflate.
bool OurInflate(const FlateCase& c) {
  CPDFFlateDecoder decoder;
  Bytes out;
  const bool ok = decoder.Decode(c.encoded.data(), c.encoded.size(), out);
  benchmark::DoNotOptimize(out.data());
  return ok;
}

void BM_FlateOurs(benchmark::State& state) {
  const FlateCase& c = FlateData(state.range(1) != 0, static_cast<size_t>(state.range(0)));
  for (auto _ : state)
    if (!OurInflate(c)) state.SkipWithError("decode failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.decoded));
}

void BM_FlateZlib(benchmark::State& state) {
  const FlateCase& c = FlateData(state.range(1) != 0, static_cast<size_t>(state.range(0)));
  for (auto _ : state)
    if (!ZlibInflate(c)) state.SkipWithError("inflate failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.decoded));
}

// Both decoders in alternation, so that load on the machine affects both
// alike: "ours_over_zlib" is the ratio of their total times.
void BM_FlateRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const FlateCase& c = FlateData(state.range(1) != 0, static_cast<size_t>(state.range(0)));
  Clock::duration ours{}, zlib{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!OurInflate(c)) state.SkipWithError("decode failed");
    // One reading ends the first interval and starts the second, so no time falls between the two.
    const auto t1 = Clock::now();
    if (!ZlibInflate(c)) state.SkipWithError("inflate failed");
    const auto t2 = Clock::now();
    ours += t1 - t0;
    zlib += t2 - t1;
  }
  // Converted to seconds as double first, since dividing the durations themselves would give a
  // whole number. Below 1 means this decoder was faster than zlib.
  state.counters["ours_over_zlib"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(zlib);
  state.counters["ratio"] = static_cast<double>(c.decoded) / static_cast<double>(c.encoded.size());
}

// The order {size, image} must match the benchmarks, which read the size from range(0) and the
// kind of data from range(1).
void FlateSizes(benchmark::internal::Benchmark* b) {
  for (int64_t image : {0, 1})
    for (int64_t size : {int64_t{1} << 20, int64_t{16} << 20, int64_t{128} << 20}) b->Args({size, image});
  b->ArgNames({"bytes", "image"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_FlateZlib)->Apply(FlateSizes);
BENCHMARK(BM_FlateOurs)->Apply(FlateSizes);
BENCHMARK(BM_FlateRatio)->Apply(FlateSizes);

// LZW with early change, clearing the table when it fills.
Bytes LZWEncode(const Bytes& data) {
  Bytes out;
  uint64_t bits = 0;
  int count = 0, width = 9;
  auto put = [&](uint32_t code) {
    // Codes are packed from the high bit down. Fewer than 8 bits are left pending after each call,
    // so at most 19 are in use here, and older bits shifted off the top no longer matter. The
    // first code, 256 in 9 bits, gives the byte 0x80 and leaves one 0 bit pending.
    bits = bits << width | code;
    count += width;
    while (count >= 8) out.push_back(static_cast<uint8_t>(bits >> (count -= 8)));
  };
  std::unordered_map<uint32_t, uint32_t> table;
  // 256 clears the table and 257 ends the data, so new entries start at 258.
  uint32_t next = 258;
  put(256);
  // The input must not be empty.
  uint32_t w = data[0];
  for (size_t i = 1; i < data.size(); ++i) {
    // The code of the string so far and the next byte identify the longer string. Codes stay below
    // 4096, so keys fit in 20 bits and cannot collide.
    const uint32_t key = w << 8 | data[i];
    auto hit = table.find(key);
    if (hit != table.end()) {
      w = hit->second;
      continue;
    }
    put(w);
    table.emplace(key, next++);
    // Early change: when entry 511 has been added, next is 512 and the following code already
    // takes 10 bits, though no code above 511 has been written.
    if (next >= (1u << width) && width < 12) ++width;
    w = data[i];
    // The clear code must go out at the old width before width returns to 9. The pending w is a
    // single byte here, so it stays valid without the table.
    if (next == 4095) {
      put(256);
      table.clear();
      next = 258;
      width = 9;
    }
  }
  put(w);
  // The decoder gains an entry from the last code too, so it is counted here; otherwise the end
  // code could be written one bit too narrow.
  if (++next >= (1u << width) && width < 12) ++width;
  put(257);
  if (count > 0) out.push_back(static_cast<uint8_t>(bits << (8 - count)));
  return out;
}

void BM_LZW(benchmark::State& state) {
  static const Bytes data = TextLike(16 << 20);
  static const Bytes encoded = LZWEncode(data);
  {
    // Compares the full output once, outside the timed loop; the loop then tests just the
    // decoder's result flag.
    CPDFLZWDecoder decoder;
    Bytes out;
    if (!decoder.Decode(encoded.data(), encoded.size(), out) || out != data) state.SkipWithError("round trip failed");
  }
  for (auto _ : state) {
    CPDFLZWDecoder decoder;
    Bytes out;
    if (!decoder.Decode(encoded.data(), encoded.size(), out)) state.SkipWithError("decode failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_LZW)->Unit(benchmark::kMillisecond);

void BM_ASCII85(benchmark::State& state) {
  static const Bytes text = [] {
    const Bytes data = ImageLike(16 << 20);
    Bytes out;
    // 16 MiB is a multiple of 4, so there is no partial group at the end.
    for (size_t i = 0; i < data.size(); i += 4) {
      uint32_t v = uint32_t{data[i]} << 24 | uint32_t{data[i + 1]} << 16 | uint32_t{data[i + 2]} << 8 | data[i + 3];
      char group[5];
      // Digits in base 85 are taken from the lowest up, hence the backward loop. The bytes 0 0 0 1
      // become four '!' and one '"'.
      for (int k = 4; k >= 0; --k, v /= 85) group[k] = static_cast<char>('!' + v % 85);
      out.insert(out.end(), group, group + 5);
    }
    out.push_back('~');
    out.push_back('>');
    return out;
  }();
  for (auto _ : state) {
    CPDFBuffer buffer;
    // The decoder takes its input and leaves its output in the same buffer, so each iteration
    // needs a new copy of the text. That copy is timed as well.
    buffer.Assign(Bytes(text));
    if (!PDFDecodeASCII85(buffer)) state.SkipWithError("decode failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (16 << 20)));
}
BENCHMARK(BM_ASCII85)->Unit(benchmark::kMillisecond);

void BM_RunLength(benchmark::State& state) {
  static const Bytes encoded = [] {
    const Bytes data = ImageLike(16 << 20);
    Bytes out;
    for (size_t i = 0; i < data.size();) {
      size_t run = 1;
      while (i + run < data.size() && run < 128 && data[i + run] == data[i]) ++run;
      if (run > 1) {
        // Runs of 2 to 128 give the tags 255 down to 129, which leaves 128 free as the end mark.
        out.push_back(static_cast<uint8_t>(257 - run));
        out.push_back(data[i]);
      } else {
        // A literal stretch stops at the first byte equal to the one before it. A B C C C D
        // becomes 2 A B C, then 255 C for the other two, then 0 D.
        size_t n = 1;
        while (i + n < data.size() && n < 128 && data[i + n] != data[i + n - 1]) ++n;
        out.push_back(static_cast<uint8_t>(n - 1));
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
        run = n;
      }
      i += run;
    }
    out.push_back(128);
    return out;
  }();
  for (auto _ : state) {
    CPDFRunLengthDecoder decoder;
    Bytes out;
    if (!decoder.Decode(encoded.data(), encoded.size(), out)) state.SkipWithError("decode failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (16 << 20)));
}
BENCHMARK(BM_RunLength)->Unit(benchmark::kMillisecond);

// Fax data: vertical stripes of random widths, 2560 pixels wide. The first
// row is coded with runs, one-dimensionally throughout or with horizontal
// modes followed by vertical-0 rows in two dimensions.
constexpr int kFaxColumns = 2560, kFaxRows = 4096;

// Collects codes given as strings of '0' and '1', high bit first. Between calls count is 0 to 7,
// the number of bits not yet in out.
struct BitWriter {
  Bytes out;
  uint64_t bits = 0;
  int count = 0;
  void Put(const char* code) {
    for (; *code; ++code) {
      bits = bits << 1 | (*code == '1');
      if (++count == 8) {
        out.push_back(static_cast<uint8_t>(bits));
        count = 0;
      }
    }
  }
  void PutRun(bool black, int run) {
    auto codes = black ? PDFFaxBlackCodes() : PDFFaxWhiteCodes();
    // A run ends with a code below 64, even if that is 0: 200 is entry 66 (192) and then entry 8.
    // Stripes makes no run above 40, so its rows skip this loop.
    while (run >= 64) {
      const int makeUp = std::min(run / 64, 40);  // codes 64..2560 are entries 64..103
      Put(codes[63 + makeUp].bits);
      run -= makeUp * 64;
    }
    Put(codes[run].bits);
  }
  // Pads the last byte with zero bits. It does not reset count, so call it once, after the last
  // Put.
  Bytes Finish() {
    if (count) out.push_back(static_cast<uint8_t>(bits << (8 - count)));
    return out;
  }
};

// Runs alternate from white and add up to kFaxColumns exactly. FaxEncode reads them in pairs, so
// their number must be even.
std::vector<int> Stripes() {
  std::mt19937 random(3);
  std::vector<int> runs;
  for (int x = 0; x < kFaxColumns;) {
    int run = std::min<int>(1 + random() % 40, kFaxColumns - x);
    runs.push_back(run);
    x += run;
  }
  if (runs.size() % 2) runs.push_back(0);  // end on a black run, possibly empty
  return runs;
}

Bytes FaxEncode(bool twoDimensional) {
  const std::vector<int> runs = Stripes();
  BitWriter w;
  for (int row = 0; row < kFaxRows; ++row) {
    if (twoDimensional && row > 0) {
      // Each change of the row above, then Columns itself.
      int x = 0;
      // Runs of 10, 20, 2530 and 0 change colour at 10 and 30; the sum 2560 is the row's end and
      // is left to the Put below. The row takes three bits.
      for (size_t i = 0; i + 1 < runs.size(); ++i)
        if ((x += runs[i]) < kFaxColumns) w.Put("1");
      w.Put("1");
      continue;
    }
    for (size_t i = 0; i < runs.size(); i += 2) {
      // 001 announces a horizontal pair, a white run and then a black one.
      if (twoDimensional) w.Put("001");
      w.PutRun(false, runs[i]);
      // A one-dimensional row ends with its last run; a horizontal pair is whole.
      if (twoDimensional || runs[i + 1] > 0) w.PutRun(true, runs[i + 1]);
    }
  }
  return w.Finish();
}

void BM_CCITT(benchmark::State& state) {
  const bool twoDimensional = state.range(0) != 0;
  const Bytes encoded = FaxEncode(twoDimensional);
  for (auto _ : state) {
    CPDFCCITTDecoder decoder;
    Bytes out;
    if (!decoder.Decode(twoDimensional ? -1 : 0, kFaxColumns, kFaxRows, encoded.data(), encoded.size(), out))
      state.SkipWithError("decode failed");
  }
  // One bit per pixel: 320 bytes a row, 1310720 bytes per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFaxRows * kFaxColumns / 8));
}
BENCHMARK(BM_CCITT)->Arg(0)->Arg(1)->ArgName("2d")->Unit(benchmark::kMillisecond);

}  // namespace
