// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <memory>

class QThread;
class QTimer;

namespace wordkit {

class SoundOutput;
class SpeechVoice;

// Speaks kana with a voice, through the desktop's sound device. The voice and the device work on
// a thread of their own; the user-interface thread never waits for them. About two seconds after
// the last word has sounded the device is let go, so that it may suspend.
class SpeechPlayer : public QObject {
  Q_OBJECT

 public:
  static const QString kNoVoiceMessage;
  static const QString kNoAudioMessage;
  // How long the device is kept after a word has played, for the next word to start at once.
  static constexpr int kKeepDeviceMs = 2000;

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
  void Speak(const std::u16string& kana, int serial);    // on the player's thread
  void LetDeviceGoLater(std::size_t samples, int rate);  // on the player's thread

  SpeechVoice& voice_;
  SoundOutput& output_;
  QThread* thread_;
  QObject* worker_;          // lives on thread_
  QTimer* letGo_ = nullptr;  // lives on thread_, made there with the first word
  std::atomic<int> current_{0};
  int serial_ = 0;
  bool reported_ = false;
};

}  // namespace wordkit
