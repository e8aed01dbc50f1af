// The companion's deck over a big note file: loading (in order and shuffled), the timer step and
// what each paint asks of the deck.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "flashpal/logic/word_deck.h"

namespace wordkit {
namespace {

class MemoryNote final : public NoteFileAccess {
 public:
  explicit MemoryNote(std::string bytes) : bytes_(std::move(bytes)) {}
  FileRead ReadAll(std::u16string_view) override { return {bytes_, {}}; }
  std::optional<FileError> WriteAll(std::u16string_view, std::string_view) override {
    return std::nullopt;
  }

 private:
  std::string bytes_;
};

class SilentPrompts final : public Prompts {
 public:
  void ShowMessage(std::u16string_view) override {}
  bool AskYesNo(std::u16string_view, std::u16string_view) override { return false; }
  std::optional<std::u16string> AskOpenPath(const FileDialogRequest&) override { return {}; }
  std::optional<std::u16string> AskSavePath(const FileDialogRequest&) override { return {}; }
  void ReportFileError(const FileError&) override {}
};

class EmptyProfile final : public ProfileStore {
 public:
  std::int32_t ReadInt(std::string_view, std::string_view, std::int32_t fallback) override {
    return fallback;
  }
  std::u16string ReadString(std::string_view, std::string_view,
                            std::u16string_view fallback) override {
    return std::u16string(fallback);
  }
  void WriteInt(std::string_view, std::string_view, std::int32_t) override {}
  void WriteString(std::string_view, std::string_view, std::u16string_view) override {}
  void RemoveKey(std::string_view, std::string_view) override {}
};

struct DeckRig {
  explicit DeckRig(std::size_t words, int randomOrder)
      : files(EncodeNoteFile(bench::MakeRealisticBook(words))),
        deck(settings, {profile, random, files, prompts, [] { return std::int64_t{1}; }},
             "http://dict.test") {
    settings.randomOrder = randomOrder;
    settings.dictionaryOpen = 1;
    settings.webFind = 1;
  }
  CompanionSettings settings;
  EmptyProfile profile;
  StandardRandomSource random;
  MemoryNote files;
  SilentPrompts prompts;
  CWordDeck deck;
};

void BM_LoadDeck(benchmark::State& state) {
  DeckRig rig(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.deck.Load(u"notebook.note"));
  }
  state.counters["words"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadDeck)
    ->ArgNames({"words", "random"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// One timer step with the dictionary following, then the texts the bubble paints.
void BM_TickAndPaint(benchmark::State& state) {
  DeckRig rig(100000, 1);
  rig.deck.Load(u"notebook.note");
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.deck.Tick());
    benchmark::DoNotOptimize(rig.deck.LinesForLevel(2));
  }
}
BENCHMARK(BM_TickAndPaint);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();
