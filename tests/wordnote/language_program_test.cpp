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

TEST_F(WordnoteLanguage, HanjaPrintsEachKnownKanjiWithItsReadings) {
  ProgramRun run = Run({"hanja", "先生", "学校へ", "さくら", "桜"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "先\t선\n生\t생\n学\t학\n校\t교, 효\n桜\t앵\n");
  EXPECT_EQ(Run({"hanja", "さくら"}).out, "");
}

TEST_F(WordnoteLanguage, ReadingPrintsALineForEachArgument) {
  ProgramRun run = Run({"reading", "先生", "さくら", "日本語"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "せんせい\n\nにほんご\n");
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

TEST_F(WordnoteLanguage, SayNeedsItsOutputFile) {
  ProgramRun run = Run({"say", "さくら"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("say needs the WAV file to write, given with -o"), std::string::npos);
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
