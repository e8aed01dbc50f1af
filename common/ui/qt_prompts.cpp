// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>

#include <utility>

#include "ui/file_dialog_filter.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

// The save dialogs offer a name of wildcards ("*.note"), which is no name to save under
// (it would make a file called "*.note"): Save then keeps the dialog open with the name
// selected, to be typed over.
class NoteFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QString name = QFileInfo(selectedFiles().value(0)).fileName();
    if (acceptMode() == AcceptSave && (name.contains(u'*') || name.contains(u'?'))) {
      if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        field->selectAll();
        field->setFocus();
      }
      return;
    }
    QFileDialog::accept();
  }
};

std::optional<ChosenFile> AskPath(const FileDialogRequest& request, bool saving) {
  NoteFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex < static_cast<std::size_t>(filters.size())) {
    dialog.selectNameFilter(filters[static_cast<qsizetype>(request.filterIndex)]);
  }
  dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  if (saving) {
    // Saving replaces the chosen file without a further question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (!request.initialFolder.empty()) {
    dialog.setDirectory(ToQString(request.initialFolder));
  }
  if (!request.caption.empty()) {
    dialog.setWindowTitle(ToQString(request.caption));
  }
  // A name of wildcards ("*.note") stands in the name field as it is: accepted as it stands, it
  // lists the files it matches.
  if (!request.initialName.empty()) {
    dialog.selectFile(ToQString(request.initialName));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  return ChosenFile{ToU16(dialog.selectedFiles().constFirst()),
                    chosen < 0 ? request.filterIndex : static_cast<std::size_t>(chosen)};
}

// Qt sizes a message box by its text and leaves the caption little room, so a short box's
// caption is cut to dots between the title bar's icon and buttons. A spacer across the box
// keeps it wide enough for the caption in a bold title font and that furniture.
void MakeRoomForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) {
    return;
  }
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const int furniture = 6 * title.height() + 32;  // icon, three buttons, margins
  const int width = title.horizontalAdvance(box.windowTitle()) + furniture;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

QtPrompts::QtPrompts(QString programCaption) : caption_(std::move(programCaption)) {}

void QtPrompts::ShowMessage(std::u16string_view text) {
  QMessageBox box(QMessageBox::Warning, caption_, ToQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  MakeRoomForCaption(box);
  box.exec();
}

bool QtPrompts::AskYesNo(std::u16string_view text, std::u16string_view caption) {
  QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  MakeRoomForCaption(box);
  return box.exec() == QMessageBox::Yes;
}

Answer QtPrompts::AskYesNoCancel(std::u16string_view text, std::u16string_view caption) {
  QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  MakeRoomForCaption(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

std::optional<std::u16string> QtPrompts::AskOpenPath(const FileDialogRequest& request) {
  std::optional<ChosenFile> chosen = AskPath(request, false);
  return chosen ? std::optional<std::u16string>(std::move(chosen->path)) : std::nullopt;
}

std::optional<std::u16string> QtPrompts::AskSavePath(const FileDialogRequest& request) {
  std::optional<ChosenFile> chosen = AskPath(request, true);
  return chosen ? std::optional<std::u16string>(std::move(chosen->path)) : std::nullopt;
}

std::optional<ChosenFile> QtPrompts::AskFileAndKind(const FileDialogRequest& request, bool saving) {
  return AskPath(request, saving);
}

void QtPrompts::ReportFileError(const FileError& error) {
  ShowMessage(DescribeFileError(error));
}

}  // namespace wordkit
