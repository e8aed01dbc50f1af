// SPDX-License-Identifier: GPL-3.0-or-later
// wordnote's look-ups of kanji readings and its voice, run as the real program on the real
// data the system installs; sox measures the sound it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/note_codec.h"
#include "tests/wordnote/program_runner.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::ScratchFolder;

const std::string kProgram = WORDNOTE_PROGRAM;
const fs::path kData = WORDNOTE_DATA;

class WordnoteLanguage : public testing::Test {
 protected:
  ProgramRun Run(const std::vector<std::string>& args) {
    return test_support::RunProgram(kProgram, args, "/dev/null", scratch_.Path());
  }
  std::string Scratch(const std::string& name) const { return (scratch_ / name).string(); }

  ScratchFolder scratch_;
};

struct SoundMeasure {
  double seconds = 0;
  double rms = 0;
};

// What sox reads in the file: its length and loudness.
SoundMeasure Measure(const std::string& wave) {
  std::string command = "sox '" + wave + "' -n stat 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  SoundMeasure measure{-1, -1};
  char line[256];
  while (pipe && std::fgets(line, sizeof line, pipe)) {
    std::sscanf(line, "Length (seconds): %lf", &measure.seconds);
    std::sscanf(line, "RMS amplitude: %lf", &measure.rms);
  }
  if (pipe) {
    pclose(pipe);
  }
  return measure;
}

TEST_F(WordnoteLanguage, HanjaPrintsTheReadingOfEachTextAsTheEditorShowsIt) {
  ProgramRun run = Run({"hanja", "先生", "料理", "学校へ", "さくら", "收\uFA19"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "先生 선생 — 先 선 · 生 생\n料理 요리 — 料 료 · 理 리\n学校へ — 学 학 · 校 교\n\n"
            "收\uFA19 수신 — 收 수 · \uFA19 신\n");
  ProgramRun kanji = Run({"hanja", "--kanji", "先生", "学校へ", "さくら", "桜"});
  EXPECT_EQ(kanji.status, 0) << kanji.err;
  EXPECT_EQ(kanji.out, "先\t선\n生\t생\n学\t학\n校\t교\n桜\t앵\n");
  EXPECT_EQ(Run({"hanja", "--kanji", "さくら"}).out, "");
}

TEST_F(WordnoteLanguage, ReadingPrintsALineForEachArgument) {
  ProgramRun run = Run({"reading", "先生", "さくら", "日本語", "一日"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "せんせい\n\nにほんご\nいちにち\n");
  ProgramRun all = Run({"reading", "--all", "先生", "一日", "さくら"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out.substr(0, all.out.find('\n')), "せんせい");
  EXPECT_NE(all.out.find("\nいちにち\tついたち"), std::string::npos) << all.out;
  EXPECT_TRUE(all.out.ends_with("\n\n")) << all.out;  // さくら: nothing to offer
}

TEST_F(WordnoteLanguage, SayWritesASoundAsLongAsItsMorae) {
  struct Case {
    std::string text;
    int morae;
  };
  const Case cases[] = {{"さくら", 3}, {"桜", 3}, {"ありがとうございます", 10}};
  for (const Case& c : cases) {
    std::string wave = Scratch(c.text + ".wav");
    ProgramRun run = Run({"say", c.text, "-o", wave});
    ASSERT_EQ(run.status, 0) << run.err;
    SoundMeasure sound = Measure(wave);
    EXPECT_GT(sound.seconds, c.morae * 0.06) << c.text;
    EXPECT_LT(sound.seconds, c.morae * 0.3 + 0.3) << c.text;
    EXPECT_GT(sound.rms, 0.01) << c.text;  // not silence
  }
}

TEST_F(WordnoteLanguage, SayWithoutAVoiceFailsWithAMessageAndWritesNothing) {
  fs::create_directory(Scratch("no-voice"));
  setenv("WORDKIT_ESPEAK_DATA", Scratch("no-voice").c_str(), 1);
  ProgramRun run = Run({"say", "さくら", "-o", Scratch("out.wav")});
  unsetenv("WORDKIT_ESPEAK_DATA");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("wordnote: say: no Japanese voice is installed"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(Scratch("out.wav")));
}

TEST_F(WordnoteLanguage, SayNeedsItsOutputFileAndWritesStandardOutputForADash) {
  ProgramRun run = Run({"say", "さくら"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("say needs the WAV file to write, given with -o"), std::string::npos);

  ProgramRun out = Run({"say", "さくら", "-o", "-"});
  ASSERT_EQ(out.status, 0) << out.err;
  ASSERT_GT(out.out.size(), 44u);
  EXPECT_EQ(out.out.substr(0, 4), "RIFF");
  EXPECT_EQ(out.out.substr(8, 4), "WAVE");
  std::FILE* file = std::fopen(Scratch("out.wav").c_str(), "wb");
  std::fwrite(out.out.data(), 1, out.out.size(), file);
  std::fclose(file);
  EXPECT_GT(Measure(Scratch("out.wav")).seconds, 3 * 0.06);
}

TEST_F(WordnoteLanguage, SayOfAKanjiTheDictionaryCannotReadFailsWithAMessage) {
  ProgramRun run = Run({"say", "齉", "-o", Scratch("out.wav")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("wordnote: say: '齉' has a kanji that the dictionary cannot read"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(Scratch("out.wav")));
}

TEST_F(WordnoteLanguage, ImportFillsEmptyReadingsOfKanjiWordsWithANoteEach) {
  const std::string input = (kData / "no-readings.tsv").string();
  ProgramRun run = Run({"import", input, "--fill-readings"});
  EXPECT_EQ(run.status, 0) << run.err;
  WordBook book;
  DecodeNoteFile(run.out, book);
  std::vector<WordEntry> entries;
  for (const WordEntryView e : book) {
    entries.push_back(e.ToEntry());
  }
  const std::vector<WordEntry> expected = {
      {u"さくら", u"", u"벚꽃", 1},
      {u"先生", u"せんせい", u"선생님", 1},
      {u"学校", u"がっこう", u"학교", 1},
      {u"日本語", u"にほんご", u"일본어", 1},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(run.err, "wordnote: " + input +
                         ": note: the reading of '先生' is filled in as 'せんせい'\n" +
                         "wordnote: " + input +
                         ": note: the reading of '日本語' is filled in as 'にほんご'\n");
  ProgramRun plain = Run({"import", input});
  EXPECT_EQ(plain.err, "");
}

}  // namespace
}  // namespace wordkit
