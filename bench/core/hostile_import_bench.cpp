// SPDX-License-Identifier: GPL-3.0-or-later
// Imports that hostile files once stalled: Anki's HTML turned into text for floods of '&',
// "<a" and "<!--" that never close, and of entities, and KVTML documents with one huge text,
// attribute, comment or element name. Each runs at growing sizes; the time per byte
// (bytes_per_second) stays level and the fitted complexity is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/html_text.h"
#include "formats/import_kvtml.h"

namespace wordkit::formats {
namespace {

std::u16string Flood(std::u16string_view unit, std::size_t units) {
  std::u16string text;
  text.reserve(units);
  while (text.size() + unit.size() <= units) {
    text += unit;
  }
  return text;
}

void HtmlFlood(benchmark::State& state, std::u16string_view unit) {
  const std::u16string html = Flood(unit, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(HtmlToText(html));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size() * 2));
  state.SetComplexityN(state.range(0));
}

void BM_HtmlAmpersands(benchmark::State& state) {
  HtmlFlood(state, u"&");
}
void BM_HtmlOpenTags(benchmark::State& state) {
  HtmlFlood(state, u"<a");
}
void BM_HtmlOpenComments(benchmark::State& state) {
  HtmlFlood(state, u"<!--");
}
void BM_HtmlNamedEntities(benchmark::State& state) {
  HtmlFlood(state, u"&eacute;&hellip;&middot;");
}
void BM_HtmlRuby(benchmark::State& state) {
  const std::u16string html =
      Flood(u"<ruby>水<rt>みず</rt></ruby>", static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(HtmlToTextWithRuby(html));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size() * 2));
  state.SetComplexityN(state.range(0));
}

void KvtmlNode(benchmark::State& state, const std::string& before, const std::string& after,
               char fill) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string document =
      "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><entries>"
      "<entry id=\"0\"><translation id=\"0\">" +
      before + std::string(size, fill) + after + "</translation></entry></entries></kvtml>\n";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImportKvtml(document, {}));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
  state.SetComplexityN(state.range(0));
}

void BM_KvtmlText(benchmark::State& state) {
  KvtmlNode(state, "<text>", "</text>", 'x');
}
void BM_KvtmlAttribute(benchmark::State& state) {
  KvtmlNode(state, "<text a=\"", "\">w</text>", 'x');
}
void BM_KvtmlComment(benchmark::State& state) {
  KvtmlNode(state, "<text>w</text><!--", "-->", 'x');
}
void BM_KvtmlElementName(benchmark::State& state) {
  KvtmlNode(state, "<text>w</text><x", "/>", 'x');
}

constexpr std::int64_t kSmallest = 1 << 16;
constexpr std::int64_t kLargest = 1 << 20;
constexpr std::int64_t kLargestNode = 8 << 20;  // below libxml2's limit of 10,000,000 bytes

BENCHMARK(BM_HtmlAmpersands)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Complexity();
BENCHMARK(BM_HtmlOpenTags)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Complexity();
BENCHMARK(BM_HtmlOpenComments)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Complexity();
BENCHMARK(BM_HtmlNamedEntities)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Complexity();
BENCHMARK(BM_HtmlRuby)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Complexity();
BENCHMARK(BM_KvtmlText)->RangeMultiplier(8)->Range(1 << 17, kLargestNode)->Complexity();
BENCHMARK(BM_KvtmlAttribute)->RangeMultiplier(8)->Range(1 << 17, kLargestNode)->Complexity();
BENCHMARK(BM_KvtmlComment)->RangeMultiplier(8)->Range(1 << 17, kLargestNode)->Complexity();
// Names beyond libxml2's 50,000 bytes are refused as soon as they pass it.
BENCHMARK(BM_KvtmlElementName)->RangeMultiplier(8)->Range(1 << 12, 1 << 24)->Complexity();

}  // namespace
}  // namespace wordkit::formats

BENCHMARK_MAIN();
