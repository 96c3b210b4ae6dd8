// Content interpreter throughput in bytes per second of content, at growing
// sizes, so a path that is not linear shows as a falling rate: ordinary path
// and state operators, single tokens (strings over many lines, arrays,
// hexadecimal strings) as long as the whole stream, the same tokens shown as
// text, and text operators.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "content/CPDFContentInterpreter.h"
#include "host/DiscardingTarget.h"
#include "import/CVektraPlayer.h"

namespace {

std::string Repeated(const std::string& open, const std::string& unit, const std::string& close, size_t size) {
  std::string out = open;
  out.reserve(size + unit.size() + close.size());
  while (out.size() < size) out += unit;
  out += close;
  return out;
}

std::string Content(int kind, size_t size) {
  switch (kind) {
    case 0:
      return Repeated("", "q 2 0 0 2 10 20 cm 1.5 w [3 2] 1 d 0 0 m 10 10 l 5 5 20 20 re f* Q\n", "", size);
    case 1:
      return Repeated("(", "some text over a line\\\n", ") 1 2 m", size);
    case 2:
      return Repeated("[", "(word) -120 \n", "] 1 2 m", size);
    case 3:
      return Repeated("<", "48656c6c6f\r\n", "> 1 2 m", size);
    // The same single tokens shown as text, and a stream of text operators.
    case 4:
      return Repeated("BT (", "some text over a line\\\n", ") Tj ET", size);
    case 5:
      return Repeated("BT [", "(word) -120 \n", "] TJ ET", size);
    case 6:
      return Repeated("BT <", "48656c6c6f\r\n", "> Tj ET", size);
    default:
      return Repeated("BT ", "(word) Tj 0 -14 TD (\\101\\(x\\)) ' T* [(a) 5 <62>] TJ 2 Tc 1 Tr\n", "ET", size);
  }
}

// Interprets the content once per iteration, with a host that takes every
// call and does nothing, and counts its bytes.
void RunInterpreter(benchmark::State& state, const std::string& content) {
  DiscardingTarget target;
  CVektraPlayer player(&target);
  for (auto _ : state) {
    CPDFContentInterpreter interpreter(&player, nullptr, nullptr, nullptr);
    if (!interpreter.Begin() || !interpreter.Run(reinterpret_cast<const uint8_t*>(content.data()), content.size())) {
      state.SkipWithError("content failed");
      break;
    }
    benchmark::DoNotOptimize(interpreter.Operands().Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(content.size()));
}

void BM_Content(benchmark::State& state) {
  const std::string content = Content(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
  RunInterpreter(state, content);
}
BENCHMARK(BM_Content)
    ->ArgNames({"kind", "bytes"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {1 << 16, 1 << 22}})
    ->Unit(benchmark::kMicrosecond);

// Path and state operators as a producer writes them: coordinates with a few
// decimals, varied so no two lines are alike, 19 operators per round.
std::string PathStateContent(size_t size, int64_t* operators) {
  std::string out;
  out.reserve(size + 256);
  char line[256];
  *operators = 0;
  for (int i = 0; out.size() < size; ++i) {
    const double x = (i * 7) % 500 + 0.25, y = (i * 13) % 700 + 0.5;
    const int n = std::snprintf(line, sizeof line,
                                "q %d w %.2f %.2f m %.2f %.2f l %.2f %.2f %.2f %.2f %.2f %.2f c h S Q\n"
                                "%.3f %.3f 20 10 re f\n1 0 0 1 %.1f %.1f cm %d J %d j 10 M\n",
                                1 + i % 4, x, y, x + 10.5, y + 3, x + 1, y + 2, x + 3, y + 4.75, x + 5, y, x, y,
                                i % 3 * 0.5, i % 5 * 0.25, i % 3, i % 3);
    out.append(line, static_cast<size_t>(n));
    *operators += 19;
  }
  return out;
}

// The interpreter alone on path and state operators, with a host that takes
// every call and does nothing: operators and bytes of content per second.
void BM_PathState(benchmark::State& state) {
  int64_t operators = 0;
  const std::string content = PathStateContent(static_cast<size_t>(state.range(0)), &operators);
  RunInterpreter(state, content);
  state.counters["operators"] = benchmark::Counter(
      static_cast<double>(operators) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["MBps"] = benchmark::Counter(
      static_cast<double>(content.size()) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathState)->ArgName("bytes")->Arg(1 << 16)->Arg(1 << 24)->Unit(benchmark::kMicrosecond);

// The tokenizer alone over the same content: the floor under the interpreter.
void BM_PathStateTokens(benchmark::State& state) {
  int64_t operators = 0;
  const std::string content = PathStateContent(static_cast<size_t>(state.range(0)), &operators);
  int64_t tokens = 0;
  for (auto _ : state) {
    CPDFContentScanner scanner;
    scanner.Open(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    struct Counter {
      int64_t& tokens;
      bool Number(std::string_view, double value) {
        benchmark::DoNotOptimize(value);
        ++tokens;
        return true;
      }
      bool Word(const CPDFContentScanner::Token& token) {
        benchmark::DoNotOptimize(token.text);
        ++tokens;
        return true;
      }
    } counter{tokens};
    scanner.ForEachToken(counter);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(content.size()));
  state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathStateTokens)->ArgName("bytes")->Arg(1 << 16)->Arg(1 << 24)->Unit(benchmark::kMicrosecond);

}  // namespace
