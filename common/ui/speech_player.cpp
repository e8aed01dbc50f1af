// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/speech_player.h"

#include <QThread>
#include <QTimer>

#include <optional>
#include <vector>

#include "seams/sound_output.h"
#include "seams/speech_voice.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

constexpr int kOpenRetries = 10;
constexpr unsigned long kOpenRetryMs = 100;

}  // namespace

const QString SpeechPlayer::kNoVoiceMessage = QStringLiteral(
    "일본어 음성이 설치되어 있지 않아 단어를 읽어 줄 수 없습니다.\n"
    "espeak-ng-data 꾸러미를 설치해 주세요.");
const QString SpeechPlayer::kNoAudioMessage =
    QStringLiteral("소리를 낼 장치가 없어 단어를 읽어 줄 수 없습니다.");

SpeechPlayer::SpeechPlayer(SpeechVoice& voice, SoundOutput& output, QObject* parent)
    : QObject(parent),
      voice_(voice),
      output_(output),
      thread_(new QThread(this)),
      worker_(new QObject) {
  worker_->moveToThread(thread_);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_->start();
}

SpeechPlayer::~SpeechPlayer() {
  current_.store(-1);  // what is still waiting is dropped
  thread_->quit();
  thread_->wait();
}

void SpeechPlayer::Report(const QString& message) {
  if (!reported_) {
    reported_ = true;
    emit unavailable(message);
  }
}

void SpeechPlayer::Say(const QString& kana) {
  const int serial = ++serial_;
  current_.store(serial);
  QMetaObject::invokeMethod(worker_, [this, text = ToU16(kana), serial] { Speak(text, serial); });
}

void SpeechPlayer::Speak(const std::u16string& kana, int serial) {
  if (current_.load() != serial) {
    return;  // a newer word came meanwhile
  }
  const std::optional<int> rate = voice_.Open();
  if (!rate) {
    QMetaObject::invokeMethod(this, [this] { Report(kNoVoiceMessage); });
    return;
  }
  // The word is made whole before it plays: a word takes a millisecond or two.
  std::vector<std::int16_t> word;
  const bool spoken = voice_.Speak(kana, [&](std::span<const std::int16_t> samples) {
    word.insert(word.end(), samples.begin(), samples.end());
    return current_.load() == serial;
  });
  if (!spoken || word.empty() || current_.load() != serial) {
    return;
  }
  // A sound server that is still starting (at login, or beside others) turns the first
  // clients away: it is asked again for a moment before the device is called missing.
  bool open = output_.Open(*rate);
  for (int retry = 0; !open && retry < kOpenRetries && current_.load() == serial; ++retry) {
    QThread::msleep(kOpenRetryMs);
    open = output_.Open(*rate);
  }
  if (!open) {
    if (current_.load() == serial) {
      QMetaObject::invokeMethod(this, [this] { Report(kNoAudioMessage); });
    }
    return;
  }
  output_.Flush();  // what the last word left unplayed goes
  if (!output_.Play(word)) {
    QMetaObject::invokeMethod(this, [this] { Report(kNoAudioMessage); });
    return;
  }
  QMetaObject::invokeMethod(this, [this] { emit sounding(); });
  LetDeviceGoLater(word.size(), *rate);
}

void SpeechPlayer::LetDeviceGoLater(std::size_t samples, int rate) {
  // Every word played starts the wait again; the words run on this thread, so none plays
  // while the device is let go, and the next one takes it again.
  if (!letGo_) {
    letGo_ = new QTimer(worker_);
    letGo_->setSingleShot(true);
    QObject::connect(letGo_, &QTimer::timeout, worker_, [this] { output_.Close(); });
  }
  const auto wordMs = static_cast<int>(samples * 1000 / static_cast<std::size_t>(rate));
  letGo_->start(wordMs + kKeepDeviceMs);
}

}  // namespace wordkit
