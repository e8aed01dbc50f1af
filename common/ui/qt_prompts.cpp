// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>

#include <utility>

#include "ui/file_dialog_filter.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

std::optional<ChosenFile> AskPath(const FileDialogRequest& request, bool saving) {
  QFileDialog dialog(QApplication::activeWindow());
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
  const QString initialName = ToQString(request.initialName);
  // A name made of wildcards ("*.note") only repeats the filter; it is no file name to offer.
  if (!initialName.isEmpty() && !initialName.contains(u'*') && !initialName.contains(u'?')) {
    dialog.selectFile(initialName);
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
