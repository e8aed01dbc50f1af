// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/wordkeep_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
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
#include "wordkeep/background_work.h"
#include "wordkeep/logic/book_transfer.h"
#include "wordkeep/logic/clipboard_rows.h"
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
                             NoteFileAccess& files, BookVersions& versions, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      panes_(panes),
      prompts_(prompts),
      files_(files),
      session_(prompts, files, loads_, versions),
      editor_(doc.Book(), session_, prompts, *this),
      merger_(versions, prompts),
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
          [this](const QItemSelection& selected) {
            OnSelectionChanged(selected);
            emit selectionChanged(HasSelection());
          });
  connect(model_, &QAbstractItemModel::modelReset, this,
          [this] { emit selectionChanged(HasSelection()); });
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
  connect(currentFile_, &FileFollower::folderChanged, this, &CWordkeepView::OfferCopyMerge);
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
  started_ = true;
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
  if (edit.saved == NoteFileSession::SaveResult::Saved) {
    AnnounceFileInUse();  // the first change of a book without a file asked where to save it
  }
  emit historyChanged();
  return edit;
}

void CWordkeepView::Told(const StepEdit& edit, std::u16string_view what) {
  panes_.SetPaneText(StatusPane::Prompt, ToQString(edit.merged ? kMergedStatus : what));
  ShowWordCount();
  FollowCurrentFile();
  AnnounceFileInUse();  // an undone open is in the book it left again
  emit historyChanged();
}

void CWordkeepView::OnEditUndo() {
  if (RefusedWhileLoading() || !editor_.History().CanUndo()) {
    return;
  }
  const std::u16string label = editor_.History().NextUndo()->label;
  ignoreSelection_ = true;
  const StepEdit edit = editor_.Undo();
  ignoreSelection_ = false;
  if (edit.done) {
    Told(edit, UndoneStatus(label));
  }
}

void CWordkeepView::OnEditRedo() {
  if (RefusedWhileLoading() || !editor_.History().CanRedo()) {
    return;
  }
  const std::u16string label = editor_.History().NextRedo()->label;
  ignoreSelection_ = true;
  const StepEdit edit = editor_.Redo();
  ignoreSelection_ = false;
  if (edit.done) {
    Told(edit, RedoneStatus(label));
  }
}

void CWordkeepView::AnnounceFileInUse() {
  const QString path = NotePath();
  if (!path.isEmpty() && path != announced_) {
    announced_ = path;
    emit noteFileInUse(path);
  }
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
    OfferCopyMerge();  // a sync engine may have put a copy beside the book it left as it was
    return;
  }
  ShowWordCount();
  panes_.SetPaneText(
      StatusPane::Prompt,
      ToQString(followed == NoteFileSession::Followed::Merged ? kMergedStatus : kReloadedStatus));
  // The word chosen before stays chosen where it now stands; the entry fields keep what is
  // typed in them.
  const std::optional<int> row =
      selected ? model_->RowOf(doc_.Book().PositionOf(word)) : std::nullopt;
  if (row) {
    const QModelIndex again = model_->index(*row, WordBookModel::kWordColumn);
    ignoreSelection_ = true;
    selection_->setCurrentIndex(again,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ignoreSelection_ = false;
    panes_.SetPaneText(StatusPane::SelectedWord,
                       ToQString(SelectedWordStatus(doc_.Book().PositionOf(word))));
  }
  list.verticalScrollBar()->setValue(scrolled);
  OfferCopyMerge();
}

void CWordkeepView::OfferCopyMerge() {
  if (session_.Loading()) {
    return;  // offered once the book is in
  }
  ignoreSelection_ = true;
  const std::optional<CopyMergeDone> done = merger_.Offer(editor_, session_, doc_.Book());
  ignoreSelection_ = false;
  if (!done) {
    return;
  }
  ShowWordCount();
  FollowCurrentFile();
  emit historyChanged();
  emit copiesMerged(*done);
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
  const std::u16string before = session_.CurrentPath();
  const std::optional<NoteFileSession::Loaded> loaded =
      session_.Load(ToU16(path), doc_.Book(), dialog, FirstRowsAhead());
  if (!loaded) {
    return false;
  }
  if (started_) {
    editor_.RecordSwitch(OpenLabel(loaded->path), {before, loaded->path});
    emit historyChanged();
  }
  ShowWordCount();
  FollowCurrentFile();
  AnnounceFileInUse();
  OfferCopyMerge();
  return true;
}

FirstRows CWordkeepView::FirstRowsAhead() const {
  // Drawn ahead are the book's first rows, which a filter may not show.
  if (modes_->currentWidget() != report_ || !report_->isVisible() ||
      !model_->FilterText().isEmpty()) {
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
  AnnounceFileInUse();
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
  const std::optional<std::size_t> position = model_->FindIgnoringCase(word);
  if (!position) {
    return false;
  }
  if (!model_->RowOf(*position)) {
    SetFilter(QString());  // the word is there, though the filter hides it
  }
  const QModelIndex found = model_->index(*model_->RowOf(*position), WordBookModel::kWordColumn);
  selection_->setCurrentIndex(found,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list.scrollTo(found, QAbstractItemView::EnsureVisible);
  return true;
}

void CWordkeepView::SetFilter(const QString& text) {
  if (text == filterText_) {
    return;
  }
  filterText_ = text;
  // The current word (or else the last one selected) stays chosen where the new rows show it.
  QModelIndex current = selection_->currentIndex();
  if (!current.isValid() && selection_->hasSelection()) {
    current = selection_->selectedRows().constLast();
  }
  const std::optional<std::size_t> position =
      current.isValid()
          ? std::optional<std::size_t>(doc_.Book().PositionOf(model_->EntryAt(current.row()).word))
          : std::nullopt;
  model_->SetFilter(text);
  if (const std::optional<int> row = position ? model_->RowOf(*position) : std::nullopt) {
    const QModelIndex again = model_->index(*row, WordBookModel::kWordColumn);
    ignoreSelection_ = true;
    selection_->setCurrentIndex(again,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ignoreSelection_ = false;
    ActiveList().scrollTo(again, QAbstractItemView::PositionAtCenter);
  }
  panes_.SetPaneText(StatusPane::Prompt,
                     text.isEmpty()
                         ? ToQString(kIdlePrompt)
                         : ToQString(FilteredStatus(static_cast<std::size_t>(model_->rowCount()))));
  emit filterChanged(text);
}

void CWordkeepView::OnFileNew() {
  if (RefusedWhileLoading()) {
    return;
  }
  const std::u16string before = session_.CurrentPath();
  doc_.Book().Clear();
  prompts_.ShowMessage(kNewBookMessage);
  std::u16string chosen = session_.ChooseNewBookPath();
  editor_.RecordSwitch(NewBookLabel(), {before, std::move(chosen), true});
  emit historyChanged();
  FollowCurrentFile();
  RefillList();
}

void CWordkeepView::OnFileOpen() {
  LoadNoteFile(QString());
}

void CWordkeepView::OnFileImport() {
  if (RefusedWhileLoading()) {
    return;
  }
  if (std::optional<ChosenFile> chosen = prompts_.AskFileAndKind(ImportRequest(), false)) {
    ImportFile(ToQString(chosen->path), chosen->filterIndex);
  }
}

bool CWordkeepView::ImportFile(const QString& file, std::size_t filterIndex) {
  if (RefusedWhileLoading()) {
    return false;
  }
  const std::u16string path = ToU16(file);
  std::optional<FileError> unread;
  std::optional<std::variant<Imported, std::u16string>> read;
  const bool whole = RunWithProgress(
      window(), QStringLiteral("'%1' 파일을 읽는 중입니다...").arg(QFileInfo(file).fileName()),
      [&](const std::atomic<bool>&) {
        FileRead bytes = files_.ReadAll(path);
        if (!bytes.bytes) {
          unread = bytes.error;
          return;
        }
        read = ImportBytes(bytes.bytes->Bytes(), filterIndex, path);
      });
  if (!whole) {
    return false;
  }
  if (unread) {
    prompts_.ReportFileError(*unread);
    return false;
  }
  if (const auto* refusal = std::get_if<std::u16string>(&*read)) {
    prompts_.ShowMessage(*refusal);
    return false;
  }
  Imported& imported = std::get<Imported>(*read);
  if (!imported.notes.empty()) {
    prompts_.ShowMessage(imported.notes);
  }
  if (!prompts_.AskYesNo(ImportChoiceQuestion(path, imported.book.Count()), kImportCaption)) {
    return OpenImportedAsNewBook(std::move(imported.book), path);
  }
  const StepEdit edit = editor_.ApplyStep(ImportLabel(path), AdditionsOf(imported.book));
  Told(edit, ImportedStatus(edit.added, edit.repeated));
  return edit.done;
}

bool CWordkeepView::OpenImportedAsNewBook(WordBook imported, const std::u16string& from) {
  FileDialogRequest request;
  request.defaultExtension = u"note";
  request.initialName = NewBookNameFor(from);
  request.initialFolder = ToU16(QFileInfo(ToQString(from)).absolutePath());
  const std::optional<std::u16string> chosen = prompts_.AskSavePath(request);
  if (!chosen) {
    return false;  // nothing changed
  }
  const std::u16string before = session_.CurrentPath();
  doc_.Book().Rebuild([&](WordBook& filled) { filled = std::move(imported); });
  session_.StartNewBook(*chosen);
  const NoteFileSession::SaveOutcome saved = session_.Save(*chosen, doc_.Book());
  editor_.RecordSwitch(ImportLabel(from), {before, *chosen});
  ShowWordCount();
  FollowCurrentFile();
  emit historyChanged();
  if (saved.result == NoteFileSession::SaveResult::Saved) {
    AnnounceFileInUse();
  }
  return true;
}

void CWordkeepView::OnFileExport() {
  const std::optional<ChosenFile> chosen =
      prompts_.AskFileAndKind(ExportRequest(session_.CurrentPath()), true);
  if (!chosen) {
    return;
  }
  const std::u16string path = ExportPath(chosen->path, chosen->filterIndex);
  const WordBook words = doc_.Book();  // a copy: the book may change meanwhile
  std::variant<std::string, std::u16string> bytes;
  const bool whole = RunWithProgress(
      window(),
      QStringLiteral("'%1' 파일로 내보내는 중입니다...").arg(QFileInfo(ToQString(path)).fileName()),
      [&](const std::atomic<bool>& cancelled) {
        bytes = ExportBytes(words, chosen->filterIndex, session_.CurrentPath(), cancelled);
      });
  if (!whole) {
    return;
  }
  if (const auto* refusal = std::get_if<std::u16string>(&bytes)) {
    prompts_.ShowMessage(*refusal);
    return;
  }
  if (std::optional<FileError> error = files_.WriteAll(path, std::get<std::string>(bytes))) {
    prompts_.ReportFileError(*error);
    return;
  }
  panes_.SetPaneText(StatusPane::Prompt, ToQString(ExportedStatus(path, words.Count())));
}

void CWordkeepView::OnFilesDropped(const QStringList& paths) {
  for (const QString& path : paths) {
    if (IsNoteFileName(ToU16(path))) {
      LoadNoteFile(path);  // a recent file, as every book loaded
    } else if (prompts_.AskYesNo(DropImportQuestion(ToU16(path)), kImportCaption)) {
      ImportFile(path);
    }
  }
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
  // current one fills the entry fields (the one clicked, also with Shift or Ctrl), else the
  // last one.
  const QModelIndex current = selection_->currentIndex();
  if (current.isValid() && selected.contains(current)) {
    OnItemChanged(current.row());
    return;
  }
  int last = -1;
  for (const QItemSelectionRange& range : selected) {
    last = std::max(last, range.bottom());
  }
  if (last >= 0) {
    OnItemChanged(last);
  }
}

bool CWordkeepView::HasSelection() const {
  return selection_->hasSelection();
}

std::vector<WordEntryView> CWordkeepView::SelectedEntries() const {
  QModelIndexList rows = selection_->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<WordEntryView> entries;
  entries.reserve(static_cast<std::size_t>(rows.size()));
  for (const QModelIndex& row : rows) {
    entries.push_back(model_->EntryAt(row.row()));
  }
  return entries;
}

std::size_t CWordkeepView::CopySelection() {
  const std::vector<WordEntryView> entries = SelectedEntries();
  if (!entries.empty()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(CopiedRows(entries)));
  }
  return entries.size();
}

void CWordkeepView::OnEditCopy() {
  if (const std::size_t copied = CopySelection()) {
    panes_.SetPaneText(StatusPane::Prompt, ToQString(CopiedStatus(copied)));
  }
}

void CWordkeepView::OnEditCut() {
  if (RefusedWhileLoading()) {
    return;
  }
  std::vector<BookChange> deletions;
  for (const WordEntryView& entry : SelectedEntries()) {
    deletions.push_back(DeleteChange(std::u16string(entry.word)));
  }
  if (deletions.empty()) {
    return;
  }
  CopySelection();
  ignoreSelection_ = true;
  const StepEdit edit = editor_.ApplyStep(CutLabel(deletions.size()), deletions);
  ignoreSelection_ = false;
  Told(edit, CutStatus(edit.removed));
}

void CWordkeepView::OnEditPaste() {
  if (RefusedWhileLoading()) {
    return;
  }
  const std::u16string text = ToU16(QGuiApplication::clipboard()->text());
  auto pasted = PastedChanges(text);
  if (const auto* refusal = std::get_if<PasteRefusal>(&pasted)) {
    prompts_.ShowMessage(PasteRefusalMessage(*refusal));
    return;
  }
  const auto& changes = std::get<std::vector<BookChange>>(pasted);
  if (changes.empty()) {
    panes_.SetPaneText(StatusPane::Prompt, ToQString(kNothingToPasteStatus));
    return;
  }
  const StepEdit edit = editor_.ApplyStep(PasteLabel(changes.size()), changes);
  Told(edit, PastedStatus(edit.added, edit.repeated));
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
