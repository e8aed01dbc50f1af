// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include "flashpal/flashpal_app.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_companion_dialogs.h"
#include "tests/support/scripted_prompts.h"

namespace wordkit::test_support {

inline constexpr ScreenEdges kTestWorkArea{0, 0, 1280, 994};
inline constexpr QSize kCharacterPicture{200, 300};
inline constexpr QSize kBubblePicture{300, 150};

// The companion started headless in a working folder of its own that holds both pictures; its
// note files are in memory ("notebook.note" holds three words), its profile records every write.
class CompanionTest : public ::testing::Test {
 protected:
  CompanionTest();
  ~CompanionTest() override;

  // A picture of that size: pure green around a filled circle.
  void WritePicture(const QString& name, QSize size);
  void RemoveFile(const QString& name);
  // The file becomes a FIFO that nothing writes to.
  void ReplaceWithFifo(const QString& name);

  CFlashpalApp& Start(bool notificationArea = true);
  // The same with another profile store than the recording one.
  CFlashpalApp& StartWith(ProfileStore& store, bool notificationArea = true);
  // Where the started companion keeps its login start entry: inside the working folder, or
  // loginStartPath when that is set.
  QString LoginStartPath() const;
  // The bubble's current word, or "" without a bubble or a word.
  std::u16string CurrentWord() const;
  // The bubble's word timer.
  static QTimer& WordTimer(CTalk& bubble);

  RecordingProfileStore profile;
  ScriptedPrompts prompts;
  MemoryNoteFiles notes;
  NoteFileAccess* noteFiles = &notes;  // what the companion reads its note files through
  ScriptedCompanionDialogs dialogs;
  std::string dictionaryBase = "http://dictionary.test";
  std::unique_ptr<CFlashpalApp> app;
  QString loginStartPath;
  QString loginStartExec = QStringLiteral("flashpal --user-folder");  // empty: a path refused
  ReviewLogOpener reviewLogs;          // none: the companion keeps grades for the run only
  std::int64_t nowMs = 1704096000000;  // 2024-01-01T08:00:00Z: the companion's clock

 protected:
  QTemporaryDir folder_;

 private:
  QString previousFolder_;
};

}  // namespace wordkit::test_support
