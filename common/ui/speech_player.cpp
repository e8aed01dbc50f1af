// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/speech_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <optional>

#include "seams/speech_voice.h"
#include "ui/qt_text.h"

namespace wordkit {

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
      drain_(new QTimer(this)) {
  worker_->moveToThread(thread_);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_->start();
  drain_->setInterval(10);
  connect(drain_, &QTimer::timeout, this, &SpeechPlayer::Drain);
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
    voice_.Speak(text, [&](std::span<const std::int16_t> samples) {
      if (current->load() != serial) {
        return false;  // cut off by a newer word
      }
      QByteArray bytes(reinterpret_cast<const char*>(samples.data()),
                       static_cast<qsizetype>(samples.size_bytes()));
      QMetaObject::invokeMethod(this,
                                [this, serial, rate = *rate, bytes] { Play(serial, rate, bytes); });
      return true;
    });
  });
}

bool SpeechPlayer::StartSink(int sampleRate) {
  if (!sink_ || sink_->format().sampleRate() != sampleRate) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
  } else {
    sink_->stop();  // what the last word left unplayed goes
  }
  out_ = sink_->start();
  if (!out_ || sink_->error() != QAudio::NoError) {
    sink_.reset();
    out_ = nullptr;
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
    pending_.clear();
    if (!StartSink(sampleRate)) {
      return;
    }
    emit sounding();
  }
  if (!out_) {
    return;
  }
  pending_ += samples;
  Drain();
}

void SpeechPlayer::Drain() {
  if (!sink_ || !out_) {
    pending_.clear();
    drain_->stop();
    return;
  }
  const qsizetype room = std::min<qsizetype>(sink_->bytesFree(), pending_.size());
  if (room > 0) {
    const qint64 written = out_->write(pending_.constData(), room);
    if (written > 0) {
      pending_.remove(0, static_cast<qsizetype>(written));
    }
  }
  if (pending_.isEmpty()) {
    drain_->stop();
  } else if (!drain_->isActive()) {
    drain_->start();
  }
}

}  // namespace wordkit
