// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace wordkit {

// The word entry dialog: three fields and the buttons that ask to add, find, modify and
// delete a word, the note file buttons, a scratch pad in a lower panel that starts hidden, the
// dictionary button and Quit. It holds no words and knows no other window: its buttons emit
// requests with the texts of the fields, and it is told what to show in them. Enter and Esc
// do nothing in it.
class CMenuDlg : public QDialog {
  Q_OBJECT

 public:
  // Control ids. Each control's object name says what it is: ObjectName(kWordField) is
  // "wordField".
  enum Control {
    kNewWord = 1000,
    kFind = 1001,
    kModify = 1002,
    kDelete = 1003,
    kNoteSave = 1004,
    kNoteLoad = 1005,
    kWordField = 1006,
    kYomiganaField = 1007,
    kMeaningField = 1008,
    kLowerPanelToggle = 1009,
    kScratchPad = 1010,
    kQuit = 1011,
    kDictionary = 1012,
  };

  static QString ObjectName(Control control);

  explicit CMenuDlg(QWidget* owner);

  // What a selected row writes into the fields.
  void ShowEntry(const QString& word, const QString& yomigana, const QString& meaning);
  // After a word was added the fields start over.
  void ClearEntry();
  void FocusWordField();
  // The readings offered for the word, the likeliest first. The one on show stands grey in the
  // reading field while that is empty: Down and Up there show the next and the one before, the
  // Right arrow takes it. No readings offer nothing.
  void OfferReadings(const QStringList& readings);
  QString OfferedReading() const;  // the one on show
  QString WordText() const;
  QString ReadingText() const;
  bool LowerPanelHidden() const { return lowerPanelHidden_; }

  void OnNewWord();
  void OnFind();
  void OnModify();
  void OnDelete();
  void OnNoteSave();
  void OnNoteLoad();
  void OnToggleLowerPanel();
  void OnQuit();
  void OnDictionary();

 signals:
  // The texts as typed; the reading may still be in Hangul.
  void newWordRequested(const QString& word, const QString& reading, const QString& meaning);
  void modifyRequested(const QString& word, const QString& reading, const QString& meaning);
  void deleteRequested(const QString& word);
  void findRequested(const QString& word);
  void noteSaveRequested();
  void noteLoadRequested();
  void dictionaryRequested();
  // Quit: whoever knows the book asks whether the editor may end.
  void quitRequested();
  // The word field changed, by typing or by a selected row.
  void wordEdited(const QString& word);

 protected:
  // The window manager's close (its close box, Alt+F4) is refused: the dialog ends through
  // Quit or with the main window.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildFromTemplate();
  QLineEdit* word_ = nullptr;
  QLineEdit* yomigana_ = nullptr;
  QLineEdit* meaning_ = nullptr;
  QList<QWidget*> lowerPanel_;
  int expandedHeight_ = 0;
  int collapsedHeight_ = 0;
  bool lowerPanelHidden_ = true;
  QStringList offers_;
  qsizetype offerShown_ = 0;
};

}  // namespace wordkit
