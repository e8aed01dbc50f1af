// SPDX-License-Identifier: GPL-3.0-or-later
// From the command to the word handed to the sound device, through the player as the programs
// use it: the voice's thread, the whole word, the sound server's stream. A PulseAudio server
// of the benchmark's own plays into nothing.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "language/espeak_voice.h"
#include "language/pulse_output.h"
#include "ui/speech_player.h"

namespace wordkit {
namespace {

// Seconds from Say to the player's first samples reaching the device; -1 when they never came.
double SecondsToSound(SpeechPlayer& player, const QString& kana) {
  QEventLoop loop;
  QElapsedTimer clock;
  double seconds = -1;
  const QMetaObject::Connection sounded = QObject::connect(&player, &SpeechPlayer::sounding, [&] {
    seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  clock.start();
  player.Say(kana);
  loop.exec();
  QObject::disconnect(sounded);
  return seconds;
}

void BM_CommandToFirstSample(benchmark::State& state, QString kana) {
  language::EspeakVoice voice;
  language::PulseOutput output;
  SpeechPlayer player(voice, output);
  bool unavailable = false;
  QObject::connect(&player, &SpeechPlayer::unavailable, [&] { unavailable = true; });
  const double first = SecondsToSound(player, kana);  // the voice and the device set up
  for (auto _ : state) {
    const double seconds = SecondsToSound(player, kana);
    if (seconds < 0 || unavailable) {
      state.SkipWithError("no sound came");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["first_of_run_ms"] = first * 1000;
}
BENCHMARK_CAPTURE(BM_CommandToFirstSample, short, QStringLiteral("さくら"))
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandToFirstSample, long, QStringLiteral("じどうはんばいきのまえでまちます"))
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wordkit

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir folder;
  QProcess server;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.path());
  environment.insert("XDG_RUNTIME_DIR", folder.path());
  server.setProcessEnvironment(environment);
  const QString socket = folder.filePath("native");
  server.start("pulseaudio",
               {"--daemonize=no", "-n", "--exit-idle-time=10", "--disable-shm=yes", "-L",
                "module-null-sink sink_name=wordkit_bench", "-L",
                "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"});
  for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
    QThread::msleep(50);
  }
  qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  server.terminate();
  server.waitForFinished();
  return 0;
}
