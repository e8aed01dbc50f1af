// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/menu_dlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>
#include <utility>

#include "ui/dialog_template.h"
#include "ui/dialog_units.h"
#include "ui/enter_escape_discarder.h"
#include "ui/frame_fit.h"
#include "ui/iconify_refusal.h"
#include "ui/qt_text.h"
#include "ui/window_manager_hints.h"
#include "wordkeep/composed_text_keeper.h"
#include "wordkeep/logic/wordkeep_texts.h"

namespace wordkit {
namespace {

using Kind = ControlKind;

// The dialog's layout in dialog units, in tab order.
constexpr TemplateControl kTemplate[] = {
    {CMenuDlg::kWordField, Kind::Edit, u"", 46, 7, 149, 13},
    {CMenuDlg::kYomiganaField, Kind::Edit, u"", 46, 20, 149, 13},
    {CMenuDlg::kMeaningField, Kind::Edit, u"", 46, 34, 236, 13},
    {0, Kind::Label, u"단어", 17, 10, 21, 8},
    {0, Kind::Label, u"요미가나", 9, 22, 35, 8},
    {0, Kind::Label, u"뜻", 21, 34, 10, 8},
    {0, Kind::Group, u"검색도구", 7, 47, 192, 31},
    {CMenuDlg::kNewWord, Kind::Button, u"New word", 9, 56, 45, 16},
    {CMenuDlg::kFind, Kind::Button, u"Find", 55, 56, 45, 16},
    {CMenuDlg::kModify, Kind::Button, u"Modify", 103, 56, 45, 16},
    {CMenuDlg::kDelete, Kind::Button, u"Delete", 151, 56, 45, 16},
    {CMenuDlg::kNoteLoad, Kind::Button, u"Note Load", 197, 7, 41, 25},
    {CMenuDlg::kNoteSave, Kind::Button, u"Note Save", 241, 6, 41, 25},
    {CMenuDlg::kQuit, Kind::Button, u"Quit", 202, 50, 79, 11},
    {CMenuDlg::kLowerPanelToggle, Kind::Button, u"임시 단어장", 201, 62, 80, 14},
    {0, Kind::Label, u"일어 사전 찾기를 누르면 네이버 일어 사전이 나옵니다.", 7, 84, 217, 8},
    {CMenuDlg::kScratchPad, Kind::ScratchPad, u"", 7, 96, 246, 68},
    {CMenuDlg::kDictionary, Kind::TallButton, u"일어 사전 찾기", 257, 83, 24, 81},
};
constexpr std::pair<CMenuDlg::Control, const char*> kObjectNames[] = {
    {CMenuDlg::kNewWord, "newWordButton"},       {CMenuDlg::kFind, "findButton"},
    {CMenuDlg::kModify, "modifyButton"},         {CMenuDlg::kDelete, "deleteButton"},
    {CMenuDlg::kNoteSave, "noteSaveButton"},     {CMenuDlg::kNoteLoad, "noteLoadButton"},
    {CMenuDlg::kWordField, "wordField"},         {CMenuDlg::kYomiganaField, "yomiganaField"},
    {CMenuDlg::kMeaningField, "meaningField"},   {CMenuDlg::kLowerPanelToggle, "lowerPanelButton"},
    {CMenuDlg::kScratchPad, "scratchPad"},       {CMenuDlg::kQuit, "quitButton"},
    {CMenuDlg::kDictionary, "dictionaryButton"},
};
constexpr int kDialogWidth = 292;
constexpr int kDialogHeight = 170;
constexpr int kLowerPanelTop = 83;  // everything from here down is the lower panel
constexpr int kCollapsedHeight = 80;

}  // namespace

QString CMenuDlg::ObjectName(Control control) {
  for (const auto& [id, name] : kObjectNames) {
    if (id == control) {
      return QString::fromLatin1(name);
    }
  }
  return QString();
}

CMenuDlg::CMenuDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(ToQString(kEntryDialogCaption));
  BuildFromTemplate();
  // Starts collapsed: the lower panel is hidden until the toggle opens it.
  for (QWidget* control : lowerPanel_) {
    control->hide();
  }
  setFixedSize(width(), collapsedHeight_);
  auto* keys = new EnterEscapeDiscarder(this);
  keys->KeepEnterFor(findChild<QWidget*>(ObjectName(kScratchPad)));
  RefuseIconify(*this);
  KeepOutOfTaskBar(*this);  // it goes with the main window's button
  KeepFrameInWorkArea(*this);
}

void CMenuDlg::BuildFromTemplate() {
  const DialogUnits units(font());
  const std::map<int, std::function<void()>> handlers{
      {kNewWord, [this] { OnNewWord(); }},
      {kFind, [this] { OnFind(); }},
      {kModify, [this] { OnModify(); }},
      {kDelete, [this] { OnDelete(); }},
      {kNoteSave, [this] { OnNoteSave(); }},
      {kNoteLoad, [this] { OnNoteLoad(); }},
      {kLowerPanelToggle, [this] { OnToggleLowerPanel(); }},
      {kQuit, [this] { OnQuit(); }},
      {kDictionary, [this] { OnDictionary(); }},
  };
  const QList<QWidget*> widgets = wordkit::BuildFromTemplate(*this, kTemplate, units);
  for (qsizetype i = 0; i < widgets.size(); ++i) {
    const TemplateControl& control = kTemplate[static_cast<std::size_t>(i)];
    if (control.y >= kLowerPanelTop) {
      lowerPanel_ << widgets[i];
    }
    if (control.id != 0) {
      widgets[i]->setObjectName(ObjectName(static_cast<Control>(control.id)));
    }
    if (auto* button = qobject_cast<QPushButton*>(widgets[i])) {
      connect(button, &QPushButton::clicked, this, handlers.at(control.id));
    }
  }
  word_ = findChild<QLineEdit*>(ObjectName(kWordField));
  yomigana_ = findChild<QLineEdit*>(ObjectName(kYomiganaField));
  meaning_ = findChild<QLineEdit*>(ObjectName(kMeaningField));
  connect(word_, &QLineEdit::textChanged, this, &CMenuDlg::wordEdited);
  auto* composed = new ComposedTextKeeper(this);
  for (QLineEdit* field : {word_, yomigana_, meaning_}) {
    composed->Watch(*field);
  }
  yomigana_->installEventFilter(this);
  expandedHeight_ = units.Y(kDialogHeight);
  collapsedHeight_ = units.Y(kCollapsedHeight);
  resize(units.X(kDialogWidth), expandedHeight_);
}

void CMenuDlg::ShowEntry(const QString& word, const QString& yomigana, const QString& meaning) {
  word_->setText(word);
  yomigana_->setText(yomigana);
  meaning_->setText(meaning);
}

void CMenuDlg::ClearEntry() {
  ShowEntry(QString(), QString(), QString());
}

void CMenuDlg::FocusWordField() {
  word_->setFocus();
}

void CMenuDlg::OfferReadings(const QStringList& readings) {
  offers_ = readings;
  offerShown_ = 0;
  yomigana_->setPlaceholderText(offers_.value(0));
}

QString CMenuDlg::OfferedReading() const {
  return yomigana_->placeholderText();
}

QString CMenuDlg::WordText() const {
  return word_->text();
}

QString CMenuDlg::ReadingText() const {
  return yomigana_->text();
}

bool CMenuDlg::eventFilter(QObject* watched, QEvent* event) {
  // The arrows do nothing in an empty field, so they are free for the offers: Right takes the one
  // on show, Down and Up show the others. Enter and Esc are discarded in this dialog, and Tab
  // moves on.
  if (watched != yomigana_ || event->type() != QEvent::KeyPress || !yomigana_->text().isEmpty() ||
      offers_.isEmpty()) {
    return QDialog::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
    return QDialog::eventFilter(watched, event);
  }
  switch (key->key()) {
    case Qt::Key_Right:
      yomigana_->setText(yomigana_->placeholderText());
      return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
      const qsizetype step = key->key() == Qt::Key_Down ? 1 : offers_.size() - 1;
      offerShown_ = (offerShown_ + step) % offers_.size();
      yomigana_->setPlaceholderText(offers_[offerShown_]);
      return true;
    }
    default:
      return QDialog::eventFilter(watched, event);
  }
}

void CMenuDlg::OnNewWord() {
  emit newWordRequested(word_->text(), yomigana_->text(), meaning_->text());
}

void CMenuDlg::OnFind() {
  emit findRequested(word_->text());
}

void CMenuDlg::OnModify() {
  emit modifyRequested(word_->text(), yomigana_->text(), meaning_->text());
}

void CMenuDlg::OnDelete() {
  emit deleteRequested(word_->text());
}

void CMenuDlg::OnNoteSave() {
  emit noteSaveRequested();
}

void CMenuDlg::OnNoteLoad() {
  emit noteLoadRequested();
}

void CMenuDlg::OnToggleLowerPanel() {
  lowerPanelHidden_ = !lowerPanelHidden_;
  for (QWidget* control : lowerPanel_) {
    control->setVisible(!lowerPanelHidden_);
  }
  // Only the bottom edge moves; the top-left corner and the width stay.
  setFixedSize(width(), lowerPanelHidden_ ? collapsedHeight_ : expandedHeight_);
}

void CMenuDlg::OnQuit() {
  emit quitRequested();
}

void CMenuDlg::closeEvent(QCloseEvent* event) {
  // Only the window system's request is refused; the application's own closing of its
  // windows when it ends goes through.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void CMenuDlg::OnDictionary() {
  emit dictionaryRequested();
}

}  // namespace wordkit
