// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary helper's request lines: one endless line fed in pieces as a pipe hands them
// over, set against the same bytes in lines of a real request's length. Both stay linear.
#include <benchmark/benchmark.h>

#include <string>

#include "core/bounded_lines.h"

namespace wordkit {
namespace {

constexpr std::size_t kPiece = 1 << 16;  // what one read of a pipe gives

void FeedInPieces(benchmark::State& state, const std::string& piece) {
  const auto total = static_cast<std::size_t>(state.range(0)) << 20;
  for (auto _ : state) {
    std::size_t lines = 0;
    BoundedLines splitter(
        1 << 20, [&](std::string_view) { ++lines; }, [&] { ++lines; });
    for (std::size_t fed = 0; fed < total; fed += piece.size()) {
      splitter.Feed(piece);
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

void BM_OneEndlessLine(benchmark::State& state) {
  FeedInPieces(state, std::string(kPiece, 'x'));
}

void BM_ShortRequestLines(benchmark::State& state) {
  std::string piece;
  while (piece.size() + 64 <= kPiece) {
    piece += std::string(63, 'x') + '\n';
  }
  FeedInPieces(state, piece);
}

BENCHMARK(BM_OneEndlessLine)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortRequestLines)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();
