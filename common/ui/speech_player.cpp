// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/speech_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>

#include <optional>

#include "seams/speech_voice.h"
#include "ui/qt_text.h"

namespace wordkit {

// The samples of the word being spoken, as the sound device pulls them: what the voice has made
// so far, and nothing (not the end) while it is still speaking.
class SpeechPlayer::SampleQueue : public QIODevice {
 public:
  SampleQueue() { open(QIODevice::ReadOnly); }
  void Append(const QByteArray& samples) {
    queued_ += samples;
    emit readyRead();
  }
  void Clear() { queued_.clear(); }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return queued_.size() + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 most) override {
    const qsizetype count = std::min<qsizetype>(static_cast<qsizetype>(most), queued_.size());
    std::copy_n(queued_.constData(), count, data);
    queued_.remove(0, count);
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray queued_;
};

const QString SpeechPlayer::kNoVoiceMessage = QStringLiteral(
    "일본어 음성이 설치되어 있지 않아 단어를 읽어 줄 수 없습니다.\n"
    "espeak-ng-data 꾸러미를 설치해 주세요.");
const QString SpeechPlayer::kNoAudioMessage =
    QStringLiteral("소리를 낼 장치가 없어 단어를 읽어 줄 수 없습니다.");

SpeechPlayer::SpeechPlayer(SpeechVoice& voice, QObject* parent)
    : QObject(parent),
      voice_(voice),
      thread_(new QThread(this)),
      worker_(new QObject),
      current_(std::make_shared<std::atomic<int>>(0)),
      queue_(std::make_unique<SampleQueue>()) {
  worker_->moveToThread(thread_);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_->start();
}

SpeechPlayer::~SpeechPlayer() {
  current_->store(-1);  // the voice stops at its next piece
  thread_->quit();
  thread_->wait();
  if (sink_) {
    sink_->stop();
  }
}

void SpeechPlayer::Report(const QString& message) {
  if (!reported_) {
    reported_ = true;
    emit unavailable(message);
  }
}

void SpeechPlayer::Say(const QString& kana) {
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    Report(kNoAudioMessage);
    return;
  }
  const int serial = ++serial_;
  current_->store(serial);
  std::u16string text = ToU16(kana);
  QMetaObject::invokeMethod(worker_, [this, text, serial, current = current_] {
    std::optional<int> rate = voice_.Open();
    if (!rate) {
      QMetaObject::invokeMethod(this, [this] { Report(kNoVoiceMessage); });
      return;
    }
    // The word is made whole before it plays (a few milliseconds for a word): a sound device
    // that finds its source empty for a moment stops pulling from it.
    QByteArray word;
    const bool spoken = voice_.Speak(text, [&](std::span<const std::int16_t> samples) {
      if (current->load() != serial) {
        return false;  // cut off by a newer word
      }
      word.append(reinterpret_cast<const char*>(samples.data()),
                  static_cast<qsizetype>(samples.size_bytes()));
      return true;
    });
    if (spoken && current->load() == serial && !word.isEmpty()) {
      QMetaObject::invokeMethod(this,
                                [this, serial, rate = *rate, word] { Play(serial, rate, word); });
    }
  });
}

bool SpeechPlayer::StartSink(int sampleRate, const QByteArray& firstSamples) {
  if (sink_) {
    sink_->stop();  // what the last word left unplayed goes
  }
  queue_->Clear();
  queue_->Append(firstSamples);  // there before the device first pulls
  if (!sink_ || sink_->format().sampleRate() != sampleRate) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
  }
  sink_->start(queue_.get());
  if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
    sink_.reset();
    Report(kNoAudioMessage);
    return false;
  }
  return true;
}

void SpeechPlayer::Play(int serial, int sampleRate, const QByteArray& samples) {
  if (serial != current_->load()) {
    return;
  }
  if (serial != playing_) {
    playing_ = serial;
    if (StartSink(sampleRate, samples)) {
      emit sounding();
    }
    return;
  }
  if (sink_) {
    queue_->Append(samples);
  }
}

}  // namespace wordkit
