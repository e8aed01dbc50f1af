// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flashpal/bubble_window.h"
#include "flashpal/logic/companion_settings.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/scripted_random.h"

namespace wordkit::test_support {

// A companion's folder of its own (the current directory while a test runs), the seams of one
// bubble and the character window that owns it.
class BubbleFixture : public ::testing::Test {
 protected:
  BubbleFixture() : previousFolder_(QDir::currentPath()) {
    QDir::setCurrent(folder_.path());
    settings_.workArea = {0, 0, 1280, 984};
    notes_.ExpectNoWrites();  // the companion never writes a note file
  }
  ~BubbleFixture() override { QDir::setCurrent(previousFolder_); }

  // A picture of one colour in the companion's folder.
  void WritePicture(const QString& name, QSize size, QColor colour = Qt::white) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(folder_.filePath(name)));
  }
  void WritePicture(const QString& name, const QImage& picture) {
    ASSERT_TRUE(picture.save(folder_.filePath(name)));
  }
  void WriteNote(std::u16string text) { notes_.Put(u"notebook.note", NoteBytes(text)); }

  std::unique_ptr<CTalk> MakeBubble() {
    BubbleContext context{settings_,
                          profile_,
                          random_,
                          prompts_,
                          notes_,
                          "http://dictionary.test",
                          [this](int code) { quits_.push_back(code); },
                          [this](const std::string& address) {
                            lookUps_.push_back(address);
                            if (whileLookingUp_) {
                              whileLookingUp_();
                            }
                          }};
    context.hanja = hanja_;
    return std::make_unique<CTalk>(std::move(context), &character_);
  }

  QTemporaryDir folder_;
  QString previousFolder_;
  CompanionSettings settings_;
  RecordingProfileStore profile_;
  ScriptedRandom random_;
  ScriptedPrompts prompts_;
  MemoryNoteFiles notes_;
  std::vector<int> quits_;
  std::vector<std::string> lookUps_;
  std::function<void()> whileLookingUp_;  // runs inside each look-up
  const HanjaReadings* hanja_ = nullptr;  // the bubble's Sino-Korean readings, if any
  QWidget character_;
};

}  // namespace wordkit::test_support
