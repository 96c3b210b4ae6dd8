// Gathering the font table: n distinct fonts, each named by its own resource
// entry and then by a second entry with the same reference. Must grow
// linearly with n.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "document/CPDFParser.h"
#include "fuzz/PDFFuzzDocument.h"
#include "resources/CPDFFontList.h"

namespace {

void RegisterFonts(benchmark::State& state) {
  const int fonts = static_cast<int>(state.range(0));
  std::vector<std::string> bodies(static_cast<size_t>(fonts), "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  const std::string file = PDFFuzzDocument(bodies, "/Root 1 0 R");
  std::vector<std::string> names;
  for (int i = 0; i < fonts; ++i) names.push_back("/F" + std::to_string(i));
  for (auto _ : state) {
    CPDFParser parser;
    if (!parser.Open(reinterpret_cast<const uint8_t*>(file.data()), file.size()) || !parser.CheckHeader() ||
        !parser.ReadXRefChain()) {
      state.SkipWithError("document did not open");
      return;
    }
    CPDFFontList list;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < fonts; ++i) {
        CPDFFontResource entry;
        entry.SetName(names[static_cast<size_t>(i)] + (pass == 0 ? "" : "b"));
        entry.SetReference(CPDFReference(static_cast<uint32_t>(i + 1), 0));
        if (!list.Register(entry, parser)) {
          state.SkipWithError("registration failed");
          return;
        }
      }
    }
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetComplexityN(fonts);
}

}  // namespace

BENCHMARK(RegisterFonts)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);
