// Image sample preparation in bytes per second of samples, at growing sizes,
// so a step that is not linear shows as a falling rate: PNG predictors undone
// (rows tagged Sub, Up, Average and Paeth in turn), rows reversed, and inline
// images of growing size found and painted through the interpreter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/CPDFContentInterpreter.h"
#include "host/DiscardingTarget.h"
#include "import/CVektraPlayer.h"
#include "resources/PDFImageSamples.h"

namespace {

constexpr size_t kRowBytes = 3 * 1000;  // RGB, 1000 samples wide

std::vector<uint8_t> TaggedRows(size_t rows) {
  std::vector<uint8_t> out;
  out.reserve(rows * (kRowBytes + 1));
  for (size_t r = 0; r < rows; ++r) {
    out.push_back(static_cast<uint8_t>(1 + r % 4));
    for (size_t j = 0; j < kRowBytes; ++j) out.push_back(static_cast<uint8_t>(r * 7 + j * 13));
  }
  return out;
}

void BM_UndoPredictors(benchmark::State& state) {
  const size_t rows = static_cast<size_t>(state.range(0));
  const std::vector<uint8_t> tagged = TaggedRows(rows);
  PDFPredictedRows geometry;
  geometry.expected = rows * kRowBytes;
  geometry.bytesPerPixel = 3;
  geometry.rowSize = kRowBytes;
  CPDFObject owner;
  for (auto _ : state) {
    std::vector<uint8_t> data = tagged;
    benchmark::DoNotOptimize(PDFUndoPNGPredictors(data, geometry, owner));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * geometry.expected));
}
BENCHMARK(BM_UndoPredictors)->RangeMultiplier(8)->Range(8, 4096);

void BM_ReverseRows(benchmark::State& state) {
  const size_t rows = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> data(rows * kRowBytes, 0x5A);
  for (auto _ : state) {
    PDFReverseImageRows(data.data(), data.size(), kRowBytes, static_cast<int32_t>(rows));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReverseRows)->RangeMultiplier(8)->Range(8, 4096);

void BM_InlineImage(benchmark::State& state) {
  const size_t rows = static_cast<size_t>(state.range(0));
  // Sample bytes with many carriage returns that do not end the data.
  std::string samples(rows * kRowBytes, 'x');
  for (size_t i = 0; i < samples.size(); i += 7) samples[i] = '\r';
  const std::string content = "BI /W 1000 /H " + std::to_string(rows) + " /BPC 8 /CS /RGB ID " + samples + "\r\nEI";
  DiscardingTarget target;
  CVektraPlayer player(&target);
  for (auto _ : state) {
    CPDFContentInterpreter interpreter(&player, nullptr, nullptr, nullptr);
    interpreter.Begin();
    benchmark::DoNotOptimize(interpreter.Run(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_InlineImage)->RangeMultiplier(8)->Range(8, 4096);

}  // namespace
