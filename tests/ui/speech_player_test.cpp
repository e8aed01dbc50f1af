// SPDX-License-Identifier: GPL-3.0-or-later
// The speech player against a real sound server: a PulseAudio server of the test's own with a
// null sink, whose monitor parecord listens to, and sox measures what came out.
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "language/espeak_voice.h"
#include "language/pulse_output.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/scripted_voice.h"
#include "ui/speech_player.h"

namespace wordkit {
namespace {

using test_support::AfterItsThreadsTurn;
using test_support::WaitUntil;

// A PulseAudio server in a folder of its own, for as long as the object lives (and, should the
// tests die, for ten seconds after its last client). Its one sink plays in real time into a
// pipe, which is copied into a file of raw 16-bit mono samples.
class SoundServer {
 public:
  static constexpr int kRate = 22050;

  SoundServer() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder_.path());
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    server_.setProcessEnvironment(environment);
    server_.start("pulseaudio",
                  {"--daemonize=no", "-n", "--exit-idle-time=10", "--disable-shm=yes",
                   "--log-target=stderr", "-L",
                   "module-pipe-sink sink_name=wordkit_test file=" + Path("played") +
                       " format=s16le channels=1 rate=" + QString::number(kRate) +
                       " use_system_clock_for_timing=yes",
                   "-L", "module-native-protocol-unix socket=" + Socket() + " auth-anonymous=1"});
    // Ready once it answers a client: its socket is there a moment before it listens.
    started_ = server_.waitForStarted() && WaitUntil([this] { return Answers(); }, 30000);
    if (started_) {
      copier_.setStandardOutputFile(Played());
      copier_.start("cat", {Path("played")});
      started_ = copier_.waitForStarted();
    }
  }
  ~SoundServer() {
    server_.terminate();
    server_.waitForFinished();
    copier_.waitForFinished();
  }
  bool Started() const { return started_; }
  QString Address() const { return "unix:" + Socket(); }
  // The playback streams open on the server, every one of them ours.
  int Streams() const {
    QProcess pactl;
    pactl.start("pactl", {"-s", Address(), "list", "short", "sink-inputs"});
    if (!pactl.waitForFinished() || pactl.exitCode() != 0) {
      return -1;
    }
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
  }
  // What the sink played so far.
  QString Played() const { return Path("played.raw"); }

 private:
  QString Socket() const { return folder_.filePath("native"); }
  bool Answers() const {
    if (!QFile::exists(Socket())) {
      return false;
    }
    QProcess pactl;
    pactl.start("pactl", {"-s", Address(), "info"});
    return pactl.waitForFinished() && pactl.exitCode() == 0;
  }
  QString Path(const QString& name) const { return folder_.filePath(name); }

  QTemporaryDir folder_;
  QProcess server_;
  QProcess copier_;
  bool started_ = false;
};

// What sox hears in raw samples: how long the sound lasts from its first to its last sample
// louder than 1 % (the silence around it left out), and how loud it is there.
struct SoundMeasure {
  double seconds = -1;
  double rms = -1;
};
SoundMeasure Measure(const QString& raw) {
  QProcess sox;
  sox.start("sox", {"-t",      "raw",     "-r",   QString::number(SoundServer::kRate),
                    "-e",      "signed",  "-b",   "16",
                    "-c",      "1",       raw,    "-n",
                    "silence", "1",       "0.01", "1%",
                    "reverse", "silence", "1",    "0.01",
                    "1%",      "reverse", "stat"});
  sox.waitForFinished();
  SoundMeasure measure;
  for (const QByteArray& line : sox.readAllStandardError().split('\n')) {
    std::sscanf(line.constData(), "Length (seconds): %lf", &measure.seconds);
    std::sscanf(line.constData(), "RMS amplitude: %lf", &measure.rms);
  }
  return measure;
}

class SpeechPlayerTest : public ::testing::Test {
 protected:
  // One server for the whole program: Qt reads its address once.
  static void SetUpTestSuite() {
    server_ = new SoundServer;
    qputenv("PULSE_SERVER", server_->Address().toUtf8());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server_->Started()); }

  // Waits for the player to say that a word sounded, or that it cannot speak; the empty text
  // when it sounded, else what went wrong.
  static std::string AwaitSound(const QSignalSpy& sounding, const QSignalSpy& unavailable) {
    if (!WaitUntil([&] { return sounding.count() > 0 || unavailable.count() > 0; }, 30000)) {
      return "neither sounding nor unavailable within 30 s";
    }
    if (unavailable.count() > 0) {
      return "unavailable: " + unavailable.at(0).at(0).toString().toStdString();
    }
    return "";
  }

  static SoundServer* server_;
};
SoundServer* SpeechPlayerTest::server_ = nullptr;

// The whole word plays, and a little later the stream is closed: the device may sleep.
TEST_F(SpeechPlayerTest, AWordComesOutOfTheSoundDeviceWhichIsLetGoAfterIt) {
  language::EspeakVoice voice;
  language::PulseOutput output;
  SpeechPlayer player(voice, output);
  QSignalSpy sounding(&player, &SpeechPlayer::sounding);
  QSignalSpy unavailable(&player, &SpeechPlayer::unavailable);
  player.Say(QStringLiteral("ありがとうございます"));
  ASSERT_EQ(AwaitSound(sounding, unavailable), "");
  EXPECT_TRUE(WaitUntil([] { return server_->Streams() == 0; }, 20000))
      << server_->Streams() << " streams still open";
  EXPECT_EQ(unavailable.count(), 0);

  const SoundMeasure heard = Measure(server_->Played());
  EXPECT_GT(heard.seconds, 0.8);  // ten morae: closing the stream cut nothing off
  EXPECT_LT(heard.seconds, 3.0);
  EXPECT_GT(heard.rms, 0.02);  // the word, not silence

  // The next word opens it again.
  player.Say(QStringLiteral("さくら"));
  EXPECT_TRUE(WaitUntil([&] { return sounding.count() == 2 || unavailable.count() > 0; }, 30000));
  EXPECT_EQ(unavailable.count(), 0);
}

TEST_F(SpeechPlayerTest, AMissingVoiceIsToldOnceAndNothingIsSpoken) {
  test_support::ScriptedVoice voice(std::nullopt, {});
  language::PulseOutput output;
  SpeechPlayer player(voice, output);
  QSignalSpy unavailable(&player, &SpeechPlayer::unavailable);
  // Each word is answered before the next one comes, so that none cuts the other off.
  for (int word = 0; word < 2; ++word) {
    player.Say(QStringLiteral("さくら"));
    ASSERT_TRUE(AfterItsThreadsTurn(player));
  }
  ASSERT_EQ(unavailable.count(), 1);
  EXPECT_EQ(unavailable.at(0).at(0).toString(), SpeechPlayer::kNoVoiceMessage);
}

TEST_F(SpeechPlayerTest, ANewWordCutsOffTheOneBeingSpoken) {
  test_support::ScriptedVoice voice(22050, std::vector<std::int16_t>(22050, 1000));
  language::PulseOutput output;
  SpeechPlayer player(voice, output);
  QSignalSpy sounding(&player, &SpeechPlayer::sounding);
  QSignalSpy unavailable(&player, &SpeechPlayer::unavailable);
  player.Say(QStringLiteral("いち"));
  player.Say(QStringLiteral("に"));
  ASSERT_EQ(AwaitSound(sounding, unavailable), "");
  // The words are spoken in turn on the player's thread: whatever the first one sent was
  // posted before the second one's sounding, and is in once the posted events are.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(sounding.count(), 1);  // the first word was cut off before it sounded
  EXPECT_EQ(voice.Spoken().back(), u"に");
}

}  // namespace
}  // namespace wordkit
