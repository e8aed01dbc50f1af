#include "ui/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <utility>

#include "ui/file_dialog_filter.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

std::optional<std::u16string> AskPath(const FileDialogRequest& request, bool saving) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtNameFilters(request.filter));
  dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  if (saving) {
    // Saving replaces the chosen file without a further question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  const QString initialName = ToQString(request.initialName);
  // A name made of wildcards ("*.note") only repeats the filter; it is no file name to offer.
  if (!initialName.isEmpty() && !initialName.contains(u'*') && !initialName.contains(u'?')) {
    dialog.selectFile(initialName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return ToU16(dialog.selectedFiles().constFirst());
}

}  // namespace

QtPrompts::QtPrompts(QString programCaption) : caption_(std::move(programCaption)) {}

void QtPrompts::ShowMessage(std::u16string_view text) {
  QMessageBox box(QMessageBox::Warning, caption_, ToQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool QtPrompts::AskYesNo(std::u16string_view text, std::u16string_view caption) {
  QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::u16string> QtPrompts::AskOpenPath(const FileDialogRequest& request) {
  return AskPath(request, false);
}

std::optional<std::u16string> QtPrompts::AskSavePath(const FileDialogRequest& request) {
  return AskPath(request, true);
}

void QtPrompts::ReportFileError(const FileError& error) {
  ShowMessage(DescribeFileError(error));
}

}  // namespace wordkit
