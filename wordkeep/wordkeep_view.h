// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/qt_book_load_runner.h"
#include "wordkeep/logic/copy_merge.h"
#include "wordkeep/logic/entry_editor.h"
#include "wordkeep/logic/note_file_session.h"

class QAbstractItemView;
class QItemSelection;
class QItemSelectionModel;
class QListView;
class QStackedLayout;

namespace wordkit {

class CMenuDlg;
class CWordkeepDoc;
class FileFollower;
class ReportView;
class StatusPanes;
class WordBookModel;

// The editor's only view: the word book as a list, in report mode (four columns) or icon mode
// (words only), both over one model. It owns the entry dialog and answers its requests: the
// word operations (through the entry editor), Find, and the note file procedures, keeping the
// status panes and the dialog's fields in step with the book.
class CWordkeepView : public QWidget, private EntryEditDisplay {
  Q_OBJECT

 public:
  CWordkeepView(CWordkeepDoc& doc, StatusPanes& panes, Prompts& prompts, NoteFileAccess& files,
                BookVersions& versions, QWidget* parent = nullptr);
  ~CWordkeepView() override;

  // Shows the entry dialog, lays out the list and loads the first note file: the given one,
  // or the one the user picks in the open dialog when none is given.
  // `firstBook` is the open dialog's start when no file is given.
  void OnInitialUpdate(const QString& startPath,
                       const FileDialogRequest& firstBook = FileDialogRequest{});

  // The entry dialog's word operations, each followed by the save to the current note file.
  // The reading is taken as typed.
  EntryEdit AddWord(const QString& word, const QString& reading, const QString& meaning);
  EntryEdit ModifyWord(const QString& word, const QString& reading, const QString& meaning);
  EntryEdit DeleteWord(const QString& word);

  // The book was opened or followed, or its folder changed: conflict copies beside it are
  // offered for a merge.
  void OfferCopyMerge();
  // The empty path asks with a file dialog. A loaded file becomes the current note file.
  bool LoadNoteFile(const QString& path, const FileDialogRequest& dialog = FileDialogRequest{});
  bool SaveNoteFile(const QString& path);
  QString NotePath() const;
  // Whether the book holds changes that are not in its file (a save failed).
  bool HasUnsavedChanges() const { return session_.HasUnsavedChanges(); }
  // Whether a note file is being read (a big one lets the windows go on meanwhile).
  bool Loading() const { return session_.Loading(); }
  // While a load is under way nothing may change, save or load the book: true, after saying so
  // in the status bar.
  bool RefusedWhileLoading();

  // Find: selects the first row whose word equals the text, letter case ignored, and scrolls
  // to it; false when there is none.
  bool SelectWordIgnoringCase(const QString& word);

  // The list shows only the words the text finds (the empty text: every word); the current
  // word stays current when it is among them.
  void SetFilter(const QString& text);

  // Takes over an entry dialog made before the view: its requests come here from now on.
  void AttachMenuDlg(CMenuDlg& dialog);

  void OnFileNew();
  // Undo and redo: the last change of the book made here, taken back or made again.
  void OnEditUndo();
  void OnEditRedo();
  const UndoHistory& History() const { return editor_.History(); }
  // The clipboard: the selected rows as tab-separated text, copied, or cut as one step; a
  // paste adds the words of the clipboard's text as one step.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  bool HasSelection() const;
  void OnFileOpen();
  // Import and export in every kind wordnote knows. An import adds to the open book (one
  // step) or opens as a new book, as the user answers.
  void OnFileImport();
  void OnFileExport();
  bool ImportFile(const QString& path, std::size_t filterIndex = 0);
  // Files dropped on a window: a note file opens as Open opens it; another is imported after
  // asking.
  void OnFilesDropped(const QStringList& paths);
  void OnFileSave();
  void OnViewReport();
  void OnViewOnlyWord();
  // Shows the attached entry dialog in front, with the keyboard.
  void OnRemoteDialog();

  void RefillList();
  void ShowWordCount() override;

  WordBookModel& Model() const { return *model_; }
  ReportView& ReportList() const { return *report_; }
  QListView& IconList() const { return *icons_; }
  QAbstractItemView& ActiveList() const;
  CMenuDlg* MenuDlg() const;

 signals:
  // Another note file is the one in use, on disk: loaded (named on the command line, chosen in
  // the open dialog or the recent files), or saved under a name a save dialog chose.
  void noteFileInUse(const QString& path);
  // The entry dialog's dictionary button: another dictionary window.
  void dictionaryRequested();
  // A step was added to the undo history, or taken back or made again.
  void historyChanged();
  // Rows were selected or the last one let go: what Copy and Cut work on.
  void selectionChanged(bool any);
  // The filter's text changed, also by the view itself (Find empties it for a hidden word).
  void filterChanged(const QString& text);
  // Conflict copies were merged into the book: what they did, for the report window.
  void copiesMerged(const CopyMergeDone& done);

 private:
  // The report list draws the first screen of a big book from the file's first lines while
  // the rest is read, so that its rows show as soon as the load is done.
  FirstRows FirstRowsAhead() const;
  void OnSelectionChanged(const QItemSelection& selected);
  // The selected rows' entries, in book order; they point into the book.
  std::vector<WordEntryView> SelectedEntries() const;
  // Copies the selected rows; how many.
  std::size_t CopySelection();
  void OnItemChanged(int row);
  void OnFind(const QString& word);
  void ClearEntry() override;
  // Tells in the status bar what a save took in from the file.
  EntryEdit Told(EntryEdit edit);
  // After a step of several changes: the status bar says what it did, the file is followed.
  void Told(const StepEdit& edit, std::u16string_view what);
  // The current note file is followed from now on.
  void FollowCurrentFile();
  // Tells noteFileInUse once the current file, now on disk, is another one.
  void AnnounceFileInUse();
  // Another program changed the current file: the book takes it in, and the list keeps the
  // selected word and its scroll position (the entry fields are not touched).
  void OnFileChangedOnDisk();

  // An import opened as a new book, saved under a name the user gives.
  bool OpenImportedAsNewBook(WordBook imported, const std::u16string& from);

  CWordkeepDoc& doc_;
  StatusPanes& panes_;
  Prompts& prompts_;
  NoteFileAccess& files_;
  QtBookLoadRunner loads_;
  NoteFileSession session_;
  EntryEditor editor_;
  CopyMerger merger_;
  WordBookModel* model_;
  QItemSelectionModel* selection_;
  QStackedLayout* modes_;
  ReportView* report_;
  QListView* icons_;
  QPointer<CMenuDlg> m_pMenuDlg;
  FileFollower* currentFile_;
  QString announced_;             // the file in use last told
  bool ignoreSelection_ = false;  // while a removed row hands its selection to a neighbour
  QString filterText_;            // as typed
  bool started_ = false;          // the first book is loaded: later loads are steps of the history
};

}  // namespace wordkit
