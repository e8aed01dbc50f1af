// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/wordkeep_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QThread>

#include <algorithm>
#include <array>

#include "ui/file_follower.h"
#include "ui/qt_text.h"
#include "wordkeep/logic/sharing_texts.h"
#include "wordkeep/logic/status_texts.h"
#include "wordkeep/logic/wordkeep_texts.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_list_setup.h"
#include "wordkeep/report_view.h"
#include "wordkeep/status_panes.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_doc.h"

namespace wordkit {
namespace {

constexpr std::array<int, WordBookModel::kColumnCount> kColumnWidths{70, 100, 50, 500};

// Every word of the icon mode gets a cell of the same size, so no word is measured to lay
// the cells out.
class FixedCellDelegate : public QStyledItemDelegate {
 public:
  FixedCellDelegate(QSize cell, QObject* parent) : QStyledItemDelegate(parent), cell_(cell) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cell_; }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;  // labels under a cell's middle
  }

 private:
  QSize cell_;
};

void SetUpIconList(QListView& list) {
  // Icon mode: each word in a cell of one size, wrapped onto two lines and shortened to fit,
  // laid out in batches so a big book does not hold up the window.
  const int line = list.fontMetrics().height();
  const QSize cell(7 * line, 2 * line + 4);
  list.setViewMode(QListView::IconMode);
  list.setModelColumn(WordBookModel::kWordColumn);
  list.setMovement(QListView::Static);
  list.setResizeMode(QListView::Adjust);
  list.setItemDelegate(new FixedCellDelegate(cell, &list));
  list.setUniformItemSizes(true);
  list.setGridSize(cell + QSize(8, 6));
  list.setWordWrap(true);
  list.setTextElideMode(Qt::ElideRight);
  list.setLayoutMode(QListView::Batched);
  list.setBatchSize(2000);
  list.setSelectionMode(QAbstractItemView::ExtendedSelection);
  list.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

CWordkeepView::CWordkeepView(CWordkeepDoc& doc, StatusPanes& panes, Prompts& prompts,
                             NoteFileAccess& files, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      panes_(panes),
      prompts_(prompts),
      session_(prompts, files, loads_),
      editor_(doc.Book(), session_, prompts, *this),
      model_(new WordBookModel(doc.Book(), this)),
      selection_(new QItemSelectionModel(model_, this)),
      modes_(new QStackedLayout(this)),
      report_(new ReportView),
      icons_(new QListView),
      currentFile_(new FileFollower(this)) {
  SetUpReportList(*report_);
  SetUpIconList(*icons_);
  for (QAbstractItemView* list :
       {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)}) {
    list->setModel(model_);
    QItemSelectionModel* own = list->selectionModel();
    list->setSelectionModel(selection_);  // one selection, whichever mode shows it
    delete own;
  }
  modes_->addWidget(report_);
  modes_->addWidget(icons_);
  // Rows the user selects fill the entry fields: the focus mark that a list puts on its first
  // row when it gains the keyboard focus is no choice of the user's.
  connect(selection_, &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) { OnSelectionChanged(selected); });
  // A rebuilt list shows its count at once, also behind a message about the book that follows.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ShowWordCount(); });
  // The focus mark moved from one row to another (Ctrl+Up, Ctrl+Down) fills them as well; the
  // mark's first appearance is the list's doing.
  connect(selection_, &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            if (current.isValid() && previous.isValid() && current.row() != previous.row()) {
              OnItemChanged(current.row());
            }
          });
  connect(currentFile_, &FileFollower::changed, this, &CWordkeepView::OnFileChangedOnDisk);
}

CWordkeepView::~CWordkeepView() {
  // The lists and the model go after this object's members; keep their last signals away.
  selection_->disconnect(this);
}

void CWordkeepView::OnInitialUpdate(const QString& startPath, const FileDialogRequest& firstBook) {
  OnRemoteDialog();
  for (int column = 0; column < WordBookModel::kColumnCount; ++column) {
    report_->horizontalHeader()->resizeSection(column,
                                               kColumnWidths[static_cast<std::size_t>(column)]);
  }
  OnViewReport();
  LoadNoteFile(startPath, firstBook);
  RefillList();
}

CMenuDlg* CWordkeepView::MenuDlg() const {
  return m_pMenuDlg;
}

QAbstractItemView& CWordkeepView::ActiveList() const {
  return *static_cast<QAbstractItemView*>(modes_->currentWidget());
}

EntryEdit CWordkeepView::AddWord(const QString& word, const QString& reading,
                                 const QString& meaning) {
  if (RefusedWhileLoading()) {
    return {};
  }
  return Told(editor_.Add(ToU16(word), ToU16(reading), ToU16(meaning)));
}

EntryEdit CWordkeepView::ModifyWord(const QString& word, const QString& reading,
                                    const QString& meaning) {
  if (RefusedWhileLoading()) {
    return {};
  }
  return Told(editor_.Modify(ToU16(word), ToU16(reading), ToU16(meaning)));
}

EntryEdit CWordkeepView::Told(EntryEdit edit) {
  if (edit.merged) {
    panes_.SetPaneText(StatusPane::Prompt, ToQString(kMergedStatus));
  }
  FollowCurrentFile();
  return edit;
}

void CWordkeepView::FollowCurrentFile() {
  currentFile_->Follow(NotePath());
}

void CWordkeepView::OnFileChangedOnDisk() {
  const QModelIndexList rows = selection_->selectedRows();
  const bool selected = !rows.isEmpty();
  const std::u16string word =
      selected ? std::u16string(model_->EntryAt(rows.constLast().row()).word) : std::u16string();
  QAbstractItemView& list = ActiveList();
  const int scrolled = list.verticalScrollBar()->value();

  const NoteFileSession::Followed followed = session_.Follow(doc_.Book());
  if (followed != NoteFileSession::Followed::Reloaded &&
      followed != NoteFileSession::Followed::Merged) {
    return;
  }
  ShowWordCount();
  panes_.SetPaneText(
      StatusPane::Prompt,
      ToQString(followed == NoteFileSession::Followed::Merged ? kMergedStatus : kReloadedStatus));
  // The word chosen before stays chosen where it now stands; the entry fields keep what is
  // typed in them.
  if (selected && doc_.Book().Find(word)) {
    const QModelIndex again =
        model_->index(static_cast<int>(doc_.Book().PositionOf(word)), WordBookModel::kWordColumn);
    ignoreSelection_ = true;
    selection_->setCurrentIndex(again,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ignoreSelection_ = false;
    panes_.SetPaneText(StatusPane::SelectedWord,
                       ToQString(SelectedWordStatus(doc_.Book().PositionOf(word))));
  }
  list.verticalScrollBar()->setValue(scrolled);
}

EntryEdit CWordkeepView::DeleteWord(const QString& word) {
  if (RefusedWhileLoading()) {
    return {};
  }
  // A removed row hands its selection to a neighbour, which the user did not choose.
  ignoreSelection_ = true;
  const EntryEdit edit = editor_.Delete(ToU16(word));
  ignoreSelection_ = false;
  return Told(edit);
}

void CWordkeepView::ClearEntry() {
  if (m_pMenuDlg) {
    m_pMenuDlg->ClearEntry();
  }
}

bool CWordkeepView::RefusedWhileLoading() {
  if (session_.Loading()) {
    panes_.SetPaneText(StatusPane::Prompt, ToQString(kStillLoadingStatus));
    return true;
  }
  if (session_.Busy()) {
    panes_.SetPaneText(StatusPane::Prompt, ToQString(kStillSavingStatus));
    return true;
  }
  return false;
}

bool CWordkeepView::LoadNoteFile(const QString& path, const FileDialogRequest& dialog) {
  if (RefusedWhileLoading()) {
    return false;
  }
  const std::optional<NoteFileSession::Loaded> loaded =
      session_.Load(ToU16(path), doc_.Book(), dialog, FirstRowsAhead());
  if (!loaded) {
    return false;
  }
  ShowWordCount();
  FollowCurrentFile();
  if (loaded->chosenInDialog) {
    emit noteFileChosen(ToQString(loaded->path));
  }
  return true;
}

FirstRows CWordkeepView::FirstRowsAhead() const {
  if (modes_->currentWidget() != report_ || !report_->isVisible()) {
    return {};
  }
  ReportView* list = report_;
  return {static_cast<std::size_t>(list->RowsOnScreen()), [list](std::unique_ptr<WordBook> rows) {
            if (QThread::currentThread() == list->thread()) {
              return;  // a small book, read at once: its rows are painted next anyway
            }
            std::shared_ptr<WordBook> first = std::move(rows);
            QMetaObject::invokeMethod(
                list,
                [list, first] {
                  const WordBookModel model(*first);
                  list->PaintAhead(model);
                },
                Qt::QueuedConnection);
          }};
}

bool CWordkeepView::SaveNoteFile(const QString& path) {
  if (RefusedWhileLoading()) {
    return false;
  }
  const NoteFileSession::SaveOutcome saved = session_.Save(ToU16(path), doc_.Book());
  FollowCurrentFile();
  if (saved.merged) {
    panes_.SetPaneText(StatusPane::Prompt, ToQString(kMergedStatus));
  }
  if (saved.result != NoteFileSession::SaveResult::Saved) {
    return false;
  }
  if (saved.chosenInDialog) {
    emit noteFileChosen(ToQString(saved.path));
  }
  return true;
}

QString CWordkeepView::NotePath() const {
  return ToQString(session_.CurrentPath());
}

void CWordkeepView::OnFind(const QString& word) {
  if (!SelectWordIgnoringCase(word)) {
    prompts_.ShowMessage(kNoSuchWordMessage);
  }
}

bool CWordkeepView::SelectWordIgnoringCase(const QString& word) {
  QAbstractItemView& list = ActiveList();
  list.activateWindow();
  list.setFocus();
  const std::optional<int> row = model_->FindRowIgnoringCase(word);
  if (!row) {
    return false;
  }
  const QModelIndex found = model_->index(*row, WordBookModel::kWordColumn);
  selection_->setCurrentIndex(found,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list.scrollTo(found, QAbstractItemView::EnsureVisible);
  return true;
}

void CWordkeepView::OnFileNew() {
  if (RefusedWhileLoading()) {
    return;
  }
  doc_.Book().Clear();
  prompts_.ShowMessage(kNewBookMessage);
  session_.ChooseNewBookPath();
  FollowCurrentFile();
  RefillList();
}

void CWordkeepView::OnFileOpen() {
  LoadNoteFile(QString());
}

void CWordkeepView::OnFileSave() {
  SaveNoteFile(QString());
}

void CWordkeepView::OnViewReport() {
  modes_->setCurrentWidget(report_);
}

void CWordkeepView::OnViewOnlyWord() {
  modes_->setCurrentWidget(icons_);
}

void CWordkeepView::AttachMenuDlg(CMenuDlg& dialog) {
  m_pMenuDlg = &dialog;
  connect(&dialog, &CMenuDlg::newWordRequested, this, &CWordkeepView::AddWord);
  connect(&dialog, &CMenuDlg::modifyRequested, this, &CWordkeepView::ModifyWord);
  connect(&dialog, &CMenuDlg::deleteRequested, this, &CWordkeepView::DeleteWord);
  connect(&dialog, &CMenuDlg::findRequested, this, &CWordkeepView::OnFind);
  connect(&dialog, &CMenuDlg::noteSaveRequested, this, [this] { SaveNoteFile(QString()); });
  connect(&dialog, &CMenuDlg::noteLoadRequested, this, [this] { LoadNoteFile(QString()); });
  connect(&dialog, &CMenuDlg::dictionaryRequested, this, &CWordkeepView::dictionaryRequested);
  dialog.SetUnsavedChangesCheck([this] { return session_.HasUnsavedChanges(); });
}

void CWordkeepView::OnRemoteDialog() {
  if (!m_pMenuDlg) {
    return;
  }
  m_pMenuDlg->show();
  m_pMenuDlg->raise();
  m_pMenuDlg->activateWindow();
  m_pMenuDlg->FocusWordField();
}

void CWordkeepView::RefillList() {
  model_->Refresh();
  ShowWordCount();
}

void CWordkeepView::ShowWordCount() {
  panes_.SetPaneText(StatusPane::WordCount, ToQString(WordCountStatus(doc_.Book().Count())));
}

void CWordkeepView::OnSelectionChanged(const QItemSelection& selected) {
  // Rows that only lost their selection change nothing; of the rows that gained it, the
  // last one fills the entry fields.
  int last = -1;
  for (const QItemSelectionRange& range : selected) {
    last = std::max(last, range.bottom());
  }
  if (last >= 0) {
    OnItemChanged(last);
  }
}

void CWordkeepView::OnItemChanged(int row) {
  if (ignoreSelection_ || row < 0 || row >= model_->rowCount()) {
    return;
  }
  const WordEntryView entry = model_->EntryAt(row);
  if (m_pMenuDlg) {
    m_pMenuDlg->ShowEntry(ToQString(entry.word), ToQString(entry.yomigana),
                          ToQString(entry.meaning));
  }
  panes_.SetPaneText(StatusPane::SelectedWord,
                     ToQString(SelectedWordStatus(doc_.Book().PositionOf(entry.word))));
}

}  // namespace wordkit
