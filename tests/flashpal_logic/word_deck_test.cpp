// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/word_deck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/note_codec.h"
#include "core/utf.h"
#include "tests/support/memory_book_versions.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/scripted_random.h"

namespace wordkit {
namespace {

using test_support::MemoryNoteFiles;
using test_support::NoteBytes;
using test_support::ProfileRead;
using test_support::ProfileWrite;
using test_support::PromptEvent;
using test_support::RecordingProfileStore;
using test_support::ScriptedPrompts;
using test_support::ScriptedRandom;

constexpr std::int64_t kNow = 1700000000;

class WordDeckTest : public ::testing::Test {
 protected:
  WordDeckTest()
      : deck(settings, {store, random, files, prompts, [] { return kNow * 1000; }}, kBase) {
    files.ExpectNoWrites();
  }

  // Loads the bytes as "notebook.note" and forgets the writes of the load.
  void LoadBytes(std::string bytes) {
    files.Put(u"notebook.note", std::move(bytes));
    ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
    store.ForgetWrites();
  }

  std::u16string Shown() const {
    const std::optional<WordEntryView> entry = deck.Current();
    return entry ? std::u16string(entry->word) : u"(nothing)";
  }

  std::vector<int> DicCountWrites() const {
    std::vector<int> counts;
    for (const ProfileWrite& write : store.Writes()) {
      if (write.section == "Talk" && write.key == "Dic_count") {
        counts.push_back(write.value);
      }
    }
    return counts;
  }

  static constexpr const char* kBase = "http://dict.test";

  CompanionSettings settings;
  RecordingProfileStore store;
  ScriptedRandom random;
  MemoryNoteFiles files;  // the companion never writes one: see the constructor
  ScriptedPrompts prompts;
  CWordDeck deck;
};

std::string ThreeWordsByTheWriter() {
  WordBook book;
  book.AddWord(u"見る", u"みる", u"보다");
  book.AddWord(u"食べる", u"たべる", u"먹다");
  book.AddWord(u"飲む", u"のむ", u"마시다");
  return EncodeNoteFile(book);
}

struct SequenceCase {
  const char* name;
  std::string bytes;
  std::vector<std::u16string> words;  // the deck's sequence after loading
  std::vector<std::u16string> shown;  // the current word at load, then after each tick
  std::vector<int> dicCounts;         // written by those ticks
};

TEST_F(WordDeckTest, TicksWalkTheFileInOrderAndWriteTheCounter) {
  const std::string three = ThreeWordsByTheWriter();
  std::string threeCrLf = three;
  threeCrLf.insert(threeCrLf.size() - 2, std::string("\r\0", 2));
  const std::vector<SequenceCase> cases = {
      {"three records",
       three,
       {u"見る", u"食べる", u"飲む"},
       {u"見る", u"食べる", u"飲む", u"見る", u"食べる"},
       {1, 2, 0, 1}},
      {"last record ended by CR LF",
       threeCrLf,
       {u"見る", u"食べる", u"飲む"},
       {u"見る", u"食べる"},
       {1}},
      {"single record", NoteBytes(u"w;y;m;1\n"), {u"w"}, {u"w", u"w", u"w"}, {0, 0}},
      {"duplicate words stay in the sequence",
       NoteBytes(u"x;ya;ma;1\r\ny;yb;mb;1\r\nx;yc;mc;1\n"),
       {u"x", u"y", u"x"},
       {u"x", u"y", u"x", u"x"},
       {1, 2, 0}},
      {"words out of the book's order, one named again",
       NoteBytes(u"b;yb;mb;1\r\na;ya;ma;1\r\nc;yc;mc;1\r\na;yd;md;1\n"),
       {u"b", u"a", u"c", u"a"},
       {u"b", u"a", u"c", u"a", u"b"},
       {1, 2, 3, 0}},
      {"a line without ';' is the empty word",
       NoteBytes(u"w;y;m;1\r\nabc\n"),
       {u"w", u""},
       {u"w", u"", u"w"},
       {1, 0}},
      {"only the byte-order mark", NoteBytes(u""), {}, {u"(nothing)", u"(nothing)"}, {0}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    store = RecordingProfileStore();  // each file starts from an empty profile
    LoadBytes(c.bytes);
    EXPECT_EQ(deck.Words(), c.words);
    std::vector<std::u16string> shown = {Shown()};
    for (std::size_t i = 1; i < c.shown.size(); ++i) {
      deck.Tick();
      shown.push_back(Shown());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(DicCountWrites(), c.dicCounts);
    EXPECT_TRUE(prompts.Events().empty());
  }
}

TEST_F(WordDeckTest, EveryOccurrenceOfAWordShowsItsFirstRecord) {
  LoadBytes(NoteBytes(u"x;ya;ma;1\r\ny;yb;mb;1\r\nx;yc;mc;1\n"));
  deck.Previous();
  ASSERT_EQ(deck.Position(), 2u);
  ASSERT_TRUE(deck.Current().has_value());
  EXPECT_EQ(deck.Current()->yomigana, u"ya");
  EXPECT_EQ(deck.Current()->meaning, u"ma");
}

TEST_F(WordDeckTest, ManualStepsWrapAndTouchNothingElse) {
  settings.dictionaryOpen = 1;
  settings.webFind = 1;
  settings.bubbleRandomPlace = 1;
  LoadBytes(NoteBytes(u"a;;;0\r\nb;;;0\r\nc;;;0\n"));

  std::vector<std::u16string> shown;
  deck.Previous();  // from the first to the last
  shown.push_back(Shown());
  deck.Next();  // from the last to the first
  shown.push_back(Shown());
  for (int i = 0; i < 7; ++i) {
    deck.Next();
  }
  shown.push_back(Shown());
  for (int i = 0; i < 8; ++i) {
    deck.Previous();
  }
  shown.push_back(Shown());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"c", u"a", u"b", u"c"}));
  EXPECT_TRUE(store.Writes().empty());
  EXPECT_EQ(random.DrawCount(), 0u);

  // The next tick goes on from where the steps left the deck.
  deck.Tick();
  EXPECT_EQ(Shown(), u"a");
  EXPECT_EQ(DicCountWrites(), (std::vector<int>{0}));
}

TEST_F(WordDeckTest, ManualStepsOnAnEmptyDeckDoNothing) {
  LoadBytes(NoteBytes(u""));
  deck.Next();
  deck.Previous();
  EXPECT_FALSE(deck.Current().has_value());
  EXPECT_TRUE(deck.LinesForLevel(2).empty());
}

std::string TenWords() {
  std::u16string text;
  for (char16_t c = u'a'; c < u'a' + 10; ++c) {
    text += std::u16string(1, c) + u";;;0\r\n";
  }
  return NoteBytes(text);
}

TEST_F(WordDeckTest, OrderedLoadTakesTheSavedCounterBack) {
  struct CounterCase {
    const char* name;
    std::optional<int> memory;
    std::optional<int> dicCount;
    int firstTickWrites;
    std::vector<ProfileRead> reads;  // Dic_count only when nothing was saved
  };
  const std::vector<ProfileRead> memoryThenCount = {{"Talk", "Dic_count_memory"},
                                                    {"Talk", "Dic_count"}};
  const std::vector<ProfileRead> memoryOnly = {{"Talk", "Dic_count_memory"}};
  const std::vector<CounterCase> cases = {
      {"nothing stored", {}, {}, 1, memoryThenCount},
      {"Dic_count goes on", 0, 5, 6, memoryThenCount},
      {"a saved counter wins over Dic_count", 57, 5, 58, memoryOnly},
      {"a saved counter alone", 57, {}, 58, memoryOnly},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProfileStore profile;
    if (c.memory) {
      profile.Set("Talk", "Dic_count_memory", *c.memory);
    }
    if (c.dicCount) {
      profile.Set("Talk", "Dic_count", *c.dicCount);
    }
    files.Put(u"ten.note", TenWords());
    CWordDeck fresh(settings, {profile, random, files, prompts}, kBase);
    ASSERT_EQ(fresh.Load(u"ten.note").status, DeckLoadStatus::Loaded);
    EXPECT_EQ(profile.Writes(), (std::vector<ProfileWrite>{{"Talk", "Dic_count_memory", 0}}));
    EXPECT_EQ(profile.Reads(), c.reads);
    EXPECT_EQ(fresh.Words().front(), u"a");
    fresh.Tick();
    EXPECT_EQ(profile.Stored("Talk", "Dic_count"), c.firstTickWrites);
  }
  EXPECT_TRUE(random.Seeds().empty());
}

TEST_F(WordDeckTest, RandomOrderSavesTheOrderedCounterAndRestartsAtZero) {
  store.Set("Talk", "Dic_count", 5);
  files.Put(u"notebook.note", TenWords());
  ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  deck.Tick();
  deck.Tick();  // the ordered counter stands at 7

  settings.randomOrder = 1;
  store.ForgetWrites();
  store.ForgetReads();
  ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  EXPECT_EQ(store.Writes(), (std::vector<ProfileWrite>{{"Talk", "Dic_count_memory", 7}}));
  EXPECT_TRUE(store.Reads().empty());  // the running counter is saved, nothing is read
  EXPECT_EQ(random.Seeds(), (std::vector<std::uint32_t>{static_cast<std::uint32_t>(kNow)}));
  deck.Tick();
  deck.Tick();
  deck.Tick();
  EXPECT_EQ(DicCountWrites(), (std::vector<int>{1, 2, 3}));

  settings.randomOrder = 0;
  store.ForgetWrites();
  ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  deck.Tick();
  EXPECT_EQ(store.Writes(),
            (std::vector<ProfileWrite>{{"Talk", "Dic_count_memory", 0}, {"Talk", "Dic_count", 8}}));
}

TEST_F(WordDeckTest, RandomOrderOffAfterARunWithMemory57) {
  store.Set("Talk", "Dic_count_memory", 57);
  store.Set("Talk", "Dic_count", 3);
  files.Put(u"notebook.note", TenWords());
  ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  EXPECT_EQ(deck.StepCounter(), 57);
  EXPECT_EQ(store.Stored("Talk", "Dic_count_memory"), 0);
}

TEST_F(WordDeckTest, FreshDeckInRandomOrderSavesZero) {
  settings.randomOrder = 1;
  store.Set("Talk", "Dic_count", 9);
  files.Put(u"notebook.note", TenWords());
  ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  EXPECT_EQ(store.Writes(), (std::vector<ProfileWrite>{{"Talk", "Dic_count_memory", 0}}));
}

TEST_F(WordDeckTest, RandomLoadShowsTheShuffledSequenceFromItsStart) {
  settings.randomOrder = 1;
  // i = 1 draws 1: 1 mod 2 keeps b; i = 2 draws 0: c and a change places.
  random.SetDraw(0, 1);
  random.SetDraw(1, 0);
  LoadBytes(NoteBytes(u"a;ya;ma;0\r\nb;yb;mb;0\r\nc;yc;mc;0\n"));
  EXPECT_EQ(deck.Words(), (std::vector<std::u16string>{u"c", u"b", u"a"}));
  ASSERT_TRUE(deck.Current().has_value());
  EXPECT_EQ(deck.Current()->word, u"c");
  EXPECT_EQ(deck.Current()->yomigana, u"yc");
  deck.Tick();
  EXPECT_EQ(Shown(), u"b");
}

TEST_F(WordDeckTest, LevelsChooseTheTexts) {
  LoadBytes(NoteBytes(u"食べる;たべる;먹다;3\n"));
  struct LevelCase {
    int level;
    std::vector<LineRole> roles;
    std::vector<std::u16string> texts;
  };
  const std::vector<LevelCase> cases = {
      {0, {LineRole::Word}, {u"食べる"}},
      {1, {LineRole::Yomigana, LineRole::Word}, {u"たべる", u"食べる"}},
      {2, {LineRole::Yomigana, LineRole::Word, LineRole::Meaning}, {u"たべる", u"食べる", u"먹다"}},
      {3, {LineRole::Yomigana, LineRole::Word}, {u"たべる", u"食べる"}},
      {-1, {LineRole::Yomigana, LineRole::Word}, {u"たべる", u"食べる"}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.level);
    std::vector<LineRole> roles;
    std::vector<std::u16string> texts;
    for (const DeckLine& line : deck.LinesForLevel(c.level)) {
      roles.push_back(line.role);
      texts.emplace_back(line.text);
    }
    EXPECT_EQ(roles, c.roles);
    EXPECT_EQ(texts, c.texts);
  }
}

TEST_F(WordDeckTest, DictionaryFollowsOnlyWhenOpenAndWebFindIsOne) {
  const std::string bytes = NoteBytes(u"x;;;0\r\n食べる;;;0\r\n사과;;;0\r\n;;;0\n");
  const std::vector<std::optional<std::string>> followed = {
      "http://dict.test/small.naver?query=%E9%A3%9F%E3%81%B9%E3%82%8B",
      "http://dict.test/small.naver?query=%EC%82%AC%EA%B3%BC",
      "http://dict.test/small.naver?query=",
      "http://dict.test/small.naver?query=x",
  };
  const std::vector<std::optional<std::string>> none(4);
  struct FollowCase {
    int dictionaryOpen;
    int webFind;
    const std::vector<std::optional<std::string>>* addresses;
  };
  const std::vector<FollowCase> cases = {
      {0, 0, &none}, {0, 1, &none}, {0, 2, &none}, {1, 0, &none}, {1, 1, &followed}, {1, 2, &none},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "open " << c.dictionaryOpen << " webFind " << c.webFind);
    settings.dictionaryOpen = c.dictionaryOpen;
    settings.webFind = c.webFind;
    LoadBytes(bytes);
    std::vector<std::optional<std::string>> addresses;
    for (int i = 0; i < 4; ++i) {
      addresses.push_back(deck.Tick().dictionaryAddress);
    }
    EXPECT_EQ(addresses, *c.addresses);
  }
}

TEST_F(WordDeckTest, EmptyDeckMakesNoLookUp) {
  settings.dictionaryOpen = 1;
  settings.webFind = 1;
  LoadBytes(NoteBytes(u""));
  EXPECT_FALSE(deck.Tick().dictionaryAddress);
}

TEST_F(WordDeckTest, RandomPlacementMovesAndStoresAfterTheCounter) {
  settings.workArea = {0, 0, 1280, 984};
  settings.bubbleRect = {5, 6, 300, 150};
  LoadBytes(NoteBytes(u"a;;;0\r\nb;;;0\n"));

  EXPECT_FALSE(deck.Tick().randomMove);
  EXPECT_EQ(random.DrawCount(), 0u);

  settings.bubbleRandomPlace = 1;
  random.SetDraw(0, 1000);
  random.SetDraw(1, 900);
  store.ForgetWrites();
  const DeckTick tick = deck.Tick();
  EXPECT_EQ(tick.randomMove, (ScreenPoint{20, 66}));
  EXPECT_EQ(store.Writes(),
            (std::vector<ProfileWrite>{
                {"Talk", "Dic_count", 0}, {"Talk", "Pos_X", 20}, {"Talk", "Pos_Y", 66}}));
  EXPECT_EQ(settings.bubbleRect, (WindowRect{5, 6, 300, 150}));
}

TEST_F(WordDeckTest, CounterAtTheTopOfTheRangeWrapsLikeA32BitCount) {
  store.Set("Talk", "Dic_count", 2147483647);
  LoadBytes(NoteBytes(u"a;;;0\r\nb;;;0\n"));
  deck.Tick();
  EXPECT_EQ(DicCountWrites(), (std::vector<int>{-2147483647 - 1}));
}

struct FailureCase {
  const char* name;
  std::u16string path;
  std::optional<std::u16string> dialogAnswer;
  DeckLoadStatus status;
  std::optional<int> quitCode;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> fileErrorPaths;
  std::vector<std::u16string> words;
};

TEST_F(WordDeckTest, LoadFailuresAreShownAndEndTheCompanion) {
  const std::u16string noDictionary =
      u"사전파일이 없습니다.\nnotebook.note 파일을 실행파일과 같은곳에\n넣어주세요";
  const std::vector<FailureCase> cases = {
      {"missing file", u"gone.note", {}, DeckLoadStatus::CannotOpen, 0, {}, {u"gone.note"}, {}},
      {"0 bytes, whatever its name",
       u"empty.note",
       {},
       DeckLoadStatus::EmptyFile,
       1,
       {noDictionary},
       {},
       {}},
      {"one odd byte is no error", u"odd.note", {}, DeckLoadStatus::Loaded, {}, {}, {}, {}},
      {"empty path: the chosen file",
       u"",
       u"picked.note",
       DeckLoadStatus::Loaded,
       {},
       {},
       {},
       {u"p"}},
      {"empty path, dialog cancelled", u"", {}, DeckLoadStatus::CannotOpen, 0, {}, {u""}, {}},
  };
  files.Put(u"empty.note", "");
  files.Put(u"odd.note", "\xFF");
  files.Put(u"picked.note", NoteBytes(u"p;;;0\n"));
  files.Put(u"good.note", NoteBytes(u"g;;;0\n"));
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(deck.Load(u"good.note").status, DeckLoadStatus::Loaded);
    prompts.Forget();
    if (c.path.empty()) {
      prompts.ScriptOpen(c.dialogAnswer);
    }
    store.ForgetWrites();

    const DeckLoad load = deck.Load(c.path);
    EXPECT_EQ(load.status, c.status);
    EXPECT_EQ(load.quitExitCode, c.quitCode);
    std::vector<std::u16string> messages;
    for (const PromptEvent& message : prompts.OfKind(PromptEvent::Kind::Message)) {
      messages.push_back(message.text);
    }
    EXPECT_EQ(messages, c.messages);
    std::vector<std::u16string> errorPaths;
    for (const PromptEvent& report : prompts.OfKind(PromptEvent::Kind::FileError)) {
      errorPaths.push_back(report.fileError.path);
    }
    EXPECT_EQ(errorPaths, c.fileErrorPaths);
    EXPECT_EQ(deck.Words(), c.words);
    EXPECT_EQ(prompts.OfKind(PromptEvent::Kind::OpenDialog).size(), c.path.empty() ? 1u : 0u);
    if (c.status != DeckLoadStatus::Loaded) {
      EXPECT_FALSE(deck.Current().has_value());
      EXPECT_TRUE(store.Writes().empty());
    }
  }
}

TEST_F(WordDeckTest, EmptyPathAsksForAnExistingNoteFile) {
  prompts.ScriptOpen(std::nullopt);
  deck.Load(u"");
  const std::vector<PromptEvent> dialogs = prompts.OfKind(PromptEvent::Kind::OpenDialog);
  ASSERT_EQ(dialogs.size(), 1u);
  const FileDialogRequest& request = dialogs.front().request;
  EXPECT_EQ(request.filter, u"노트 파일 (*.note) | *.note||");
  EXPECT_TRUE(request.defaultExtension.empty());
  EXPECT_TRUE(request.initialName.empty());
}

TEST_F(WordDeckTest, NotePathIsTheBubblesOwn) {
  EXPECT_EQ(deck.NotePath(), u"notebook.note");
  deck.SetNotePath(u"/tmp/other.note");
  files.Put(u"notebook.note", NoteBytes(u"n;;;0\n"));
  ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  EXPECT_EQ(deck.NotePath(), u"/tmp/other.note");
}

// The companion never merges, but every book it reads whole keeps the merge base.
TEST_F(WordDeckTest, EveryBookReadWholeIsToldForTheMergeBase) {
  test_support::MemoryBookVersions versions;
  DeckSeams seams{store, random, files, prompts, [] { return kNow; }};
  seams.versions = &versions;
  CWordDeck watched(settings, seams, kBase);
  files.Put(u"notebook.note", NoteBytes(u"n;;;0\n"));
  watched.SetNotePath(u"notebook.note");
  ASSERT_EQ(watched.Load(u"notebook.note").status, DeckLoadStatus::Loaded);
  EXPECT_EQ(versions.Seen(), 1);
  EXPECT_TRUE(watched.Follow(files.ReadAll(u"notebook.note")));
  EXPECT_EQ(versions.Seen(), 2);
  EXPECT_EQ(versions.Writes(), 0);
  EXPECT_EQ(versions.Merges(), 0);
}

}  // namespace
}  // namespace wordkit
