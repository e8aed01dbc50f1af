// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QAudioSink;
class QThread;

namespace wordkit {

class SpeechVoice;

// Speaks kana with a voice, through the desktop's audio. The voice works on a thread of its own;
// the user-interface thread never waits for it.
class SpeechPlayer : public QObject {
  Q_OBJECT

 public:
  static const QString kNoVoiceMessage;
  static const QString kNoAudioMessage;

  explicit SpeechPlayer(SpeechVoice& voice, QObject* parent = nullptr);
  ~SpeechPlayer() override;

  // Starts speaking at once, cutting off what is being spoken.
  void Say(const QString& kana);

 signals:
  // Speaking cannot work (no voice, no sound device): the message to show, once a run.
  void unavailable(const QString& message);
  // The first samples of what Say was given reached the sound device.
  void sounding();

 private:
  void Report(const QString& message);
  class SampleQueue;
  void Play(int serial, int sampleRate, const QByteArray& samples);
  bool StartSink(int sampleRate, const QByteArray& firstSamples);

  SpeechVoice& voice_;
  QThread* thread_;
  QObject* worker_;  // lives on thread_
  std::shared_ptr<std::atomic<int>> current_;
  int serial_ = 0;
  int playing_ = 0;  // the serial whose samples the sink has
  bool reported_ = false;
  std::unique_ptr<SampleQueue> queue_;  // declared before the sink that reads it
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace wordkit
