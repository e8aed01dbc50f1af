// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/bubble_window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <utility>

#include "core/hanja_text.h"
#include "flashpal/bubble_fonts.h"
#include "flashpal/green_key.h"
#include "flashpal/logic/companion_texts.h"
#include "flashpal/logic/deck_lines.h"
#include "flashpal/logic/interval_dialog.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/settings_profile.h"
#include "ui/file_follower.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

PixelSize SizeOf(const QImage& picture) {
  return {picture.width(), picture.height()};
}

// A text is placed by the top of its em box, which for CJK faces lies 0.88 em above the baseline.
// The fallback faces have a taller line than the bubble's own; placed by their ascent every text
// would sit lower and the word would run into the meaning.
int EmAscent(const QFont& font, QPaintDevice* device) {
  const QFontMetrics metrics(font, device);
  const int emTop = qCeil(0.88 * QFontInfo(font).pixelSize());
  return std::min(metrics.ascent(), emTop);
}

}  // namespace

CTalk::CTalk(BubbleContext context, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus),
      context_(std::move(context)),
      timer_(new QTimer(this)),
      book_(new FileFollower(this)) {
  setObjectName(QStringLiteral("bubbleWindow"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  timer_->setObjectName(QStringLiteral("wordTimer"));
  connect(timer_, &QTimer::timeout, this, &CTalk::OnTimerStep);

  picture_ = LoadPictureFile(ToQString(kBubblePictureFile));
  if (picture_.isNull()) {
    context_.prompts.ShowMessage(kBubblePictureMissingMessage);
    if (context_.requestQuit) {
      context_.requestQuit(kQuitCodePictureMissing);
    }
  }
  // Only the character picture's size is wanted; a missing one counts as 0 by 0, unreported.
  const PixelSize character = SizeOf(LoadPictureFile(ToQString(kCharacterPictureFile)));

  CompanionSettings& settings = context_.settings;
  const BubbleStart start =
      LoadBubbleSettings(settings, context_.profile, SizeOf(picture_), character);
  surface_ =
      picture_.isNull() ? QImage() : KeyedSurface(picture_, palette().color(QPalette::Window));
  ApplyLayeredAttributes();
  MoveTo(start.position.x, start.position.y);
  marks_.Place(surface_, this);

  deck_ = std::make_unique<CWordDeck>(
      settings,
      DeckSeams{context_.profile, context_.random, context_.noteFiles, context_.prompts,
                context_.msNow, context_.reviewLogs, &loads_, context_.dayStartOf},
      context_.dictionaryBase);
  deck_->SetNotePath(start.notePath);
  const DeckLoad load = deck_->Load(start.notePath);
  if (load.quitExitCode && context_.requestQuit) {
    context_.requestQuit(*load.quitExitCode);
  }
  StartTimer();
  connect(book_, &FileFollower::changed, this, [this] {
    if (deck_->Follow(context_.noteFiles.ReadAll(deck_->NotePath()))) {
      RequestRepaint();
    }
  });
  FollowBook();
}

void CTalk::FollowBook() {
  book_->Follow(ToQString(deck_->NotePath()));
}

CTalk::~CTalk() = default;

CWordDeck& CTalk::Deck() {
  return *deck_;
}

void CTalk::RequestRepaint() {
  update();
}

void CTalk::MoveTo(int x, int y) {
  setGeometry(x, y, picture_.width(), picture_.height());
  RequestRepaint();
}

void CTalk::ApplyLayeredAttributes() {
  setWindowOpacity(OpacityByte(context_.settings.alpha) / 255.0);
  if (!surface_.isNull()) {
    setMask(OpaqueShape(surface_));
  }
}

void CTalk::RestartTimer() {
  timer_->stop();
  StartTimer();
}

void CTalk::StartTimer() {
  timer_->start(WordTimerIntervalMs(context_.settings.intervalMs));
}

void CTalk::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, surface_);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setPen(Qt::black);
  for (const DeckLine& line : deck_->LinesForLevel(context_.settings.level)) {
    const LineLayout layout = LayoutOf(line.role);
    const QFont font = BubbleFont(layout.pointSize);
    painter.setFont(font);
    painter.drawText(QPoint(layout.x, layout.y + EmAscent(font, this)), ToQString(line.text));
  }
  const std::optional<WordEntryView> entry = deck_->Current();
  if (context_.settings.showHanja != 0 && context_.hanja && entry) {
    const std::u16string parts =
        HanjaParts(entry->word, [this](char32_t kanji) { return context_.hanja->Find(kanji); });
    const QFont font = BubbleFont(kHanjaLine.pointSize);
    painter.setFont(font);
    painter.drawText(QPoint(kHanjaLine.x, kHanjaLine.y + EmAscent(font, this)), ToQString(parts));
  }
  marks_.Draw(painter, deck_->Mark(), deck_->Reason());
}

void CTalk::OnTimerStep() {
  // The deck has stepped and written Dic_count; the new word is drawn, and the rest follows
  // in the deck's order. While the deck's book is read there is no word to step to.
  if (deck_->Loading()) {
    return;
  }
  const DeckTick tick = deck_->Tick();
  RequestRepaint();
  if (tick.dictionaryAddress && context_.lookUp) {
    context_.lookUp(*tick.dictionaryAddress);
  }
  if (tick.randomMove) {
    MoveTo(tick.randomMove->x, tick.randomMove->y);
  }
  if (context_.timerStepped) {
    context_.timerStepped();
  }
}

}  // namespace wordkit
