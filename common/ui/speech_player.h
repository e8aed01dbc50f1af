// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace wordkit {

class SoundOutput;
class SpeechVoice;

// Speaks kana with a voice, through the desktop's sound device. The voice and the device work on
// a thread of their own; the user-interface thread never waits for them.
class SpeechPlayer : public QObject {
  Q_OBJECT

 public:
  static const QString kNoVoiceMessage;
  static const QString kNoAudioMessage;

  // Both are used on the player's thread only, until the player is gone.
  SpeechPlayer(SpeechVoice& voice, SoundOutput& output, QObject* parent = nullptr);
  ~SpeechPlayer() override;

  // Starts speaking at once, cutting off what is being spoken.
  void Say(const QString& kana);

 signals:
  // Speaking cannot work (no voice, no sound device): the message to show, once a run.
  void unavailable(const QString& message);
  // The samples of a word that Say was given went to the sound device.
  void sounding();

 private:
  void Report(const QString& message);
  void Speak(const std::u16string& kana, int serial);  // on the player's thread

  SpeechVoice& voice_;
  SoundOutput& output_;
  QThread* thread_;
  QObject* worker_;  // lives on thread_
  std::atomic<int> current_{0};
  int serial_ = 0;
  bool reported_ = false;
};

}  // namespace wordkit
