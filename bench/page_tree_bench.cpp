// Reading page trees of many leaves: one /Kids array holding every leaf, and
// a tree of intermediate nodes of 1000 kids each. Both must grow linearly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fuzz/PDFFuzzDocument.h"
#include "import/CPDFDocument.h"

namespace {

// References to count consecutive object numbers: Kids(3, 2) gives "3 0 R 4 0 R ".
std::string Kids(int first, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::to_string(first + i) + " 0 R ";
  return out;
}

// Objects: 1 catalog, 2 root, then either the leaves or the nodes followed by the leaves.
std::string BuildTree(int leaves, bool flat) {
  std::vector<std::string> bodies;
  bodies.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  // Set on the root alone, so the leaves have to inherit their page size and resources from it.
  const std::string inherited = " /MediaBox [0 0 612 792] /Resources << /Font << /F1 1 0 R >> >>";
  const std::string count = " /Count " + std::to_string(leaves);
  if (flat) {
    bodies.push_back("<< /Type /Pages /Kids [" + Kids(3, leaves) + "]" + count + inherited + " >>");
    for (int i = 0; i < leaves; ++i) bodies.push_back("<< /Type /Page /Parent 2 0 R >>");
  } else {
    // Rounded up: 2500 leaves need 3 nodes, objects 3 to 5, and the leaves start at object 6. The
    // last node gets the remaining 500.
    const int nodes = (leaves + 999) / 1000;
    bodies.push_back("<< /Type /Pages /Kids [" + Kids(3, nodes) + "]" + count + inherited + " >>");
    const int firstLeaf = 3 + nodes;
    for (int n = 0; n < nodes; ++n) {
      const int kids = std::min(1000, leaves - n * 1000);
      bodies.push_back("<< /Type /Pages /Parent 2 0 R /Kids [" + Kids(firstLeaf + n * 1000, kids) + "] /Count " +
                       std::to_string(kids) + " >>");
    }
    // Leaves must be added after all the nodes, since the /Kids arrays already refer to them from
    // firstLeaf on. Leaf 1000 is the first kid of the second node, so its parent is object 4.
    for (int i = 0; i < leaves; ++i) {
      bodies.push_back("<< /Type /Page /Parent " + std::to_string(3 + i / 1000) + " 0 R >>");
    }
  }
  return PDFFuzzDocument(bodies, "/Root 1 0 R");
}

// The file is built once, outside the timed loop; each iteration opens it anew from memory, so
// nothing read by one document helps the next.
void ReadTree(benchmark::State& state, bool flat) {
  const std::string file = BuildTree(static_cast<int>(state.range(0)), flat);
  for (auto _ : state) {
    PDFOpenRequest request;
    request.memory = reinterpret_cast<const uint8_t*>(file.data());
    request.memorySize = file.size();
    CPDFDocument document(&request);
    const bool ok = document.Ok() && document.ReadTrailer() && document.BuildPageList();
    if (!ok) state.SkipWithError("the tree was not read");
    benchmark::DoNotOptimize(document.PageList());
  }
  // Gives the leaf count as the n against which Complexity() fits the times.
  state.SetComplexityN(state.range(0));
}

void BM_FlatKids(benchmark::State& state) { ReadTree(state, true); }
void BM_TwoLevels(benchmark::State& state) { ReadTree(state, false); }

}  // namespace

// The largest case puts a million references into a single /Kids array.
BENCHMARK(BM_FlatKids)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TwoLevels)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
