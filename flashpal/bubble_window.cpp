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
#include "flashpal/logic/hanja_line_fit.h"
#include "flashpal/logic/interval_dialog.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/settings_profile.h"
#include "ui/file_follower.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

constexpr int kSmallestHanjaPoints = 6;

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

// Where the hanja line may draw: from its corner as far right as the picture's inside colour
// runs on the line's first row and as far down as it runs in the middle, less a margin; a line
// below the first starts by as much further right as a rounded outline comes in at the bottom.
struct HanjaRoom {
  QRect area;
  int indent = 0;
};

HanjaRoom HanjaRoomOf(const QImage& picture) {
  constexpr int kMargin = 1;
  const QPoint corner(kHanjaLine.x, kHanjaLine.y);
  if (!picture.valid(corner)) {
    return {QRect(corner, QSize(0, 0)), 0};
  }
  const QRgb inside = picture.pixel(corner);
  int right = corner.x();
  while (right + 1 < picture.width() && picture.pixel(right + 1, corner.y()) == inside) {
    ++right;
  }
  const int middle = (corner.x() + right) / 2;
  int bottom = corner.y();
  while (bottom + 1 < picture.height() && picture.pixel(middle, bottom + 1) == inside) {
    ++bottom;
  }
  int left = corner.x();
  while (left < middle && picture.pixel(left, bottom) != inside) {
    ++left;
  }
  return {QRect(corner, QPoint(right - kMargin, bottom - kMargin)), left - corner.x() + kMargin};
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

  deck_ =
      std::make_unique<CWordDeck>(settings,
                                  DeckSeams{context_.profile, context_.random, context_.noteFiles,
                                            context_.prompts, context_.msNow, context_.reviewLogs,
                                            &loads_, context_.dayStartOf, context_.versions},
                                  context_.dictionaryBase);
  deck_->SetNotePath(start.notePath);
  const DeckLoad load = deck_->Load(start.notePath);
  if (load.quitExitCode && context_.requestQuit) {
    context_.requestQuit(*load.quitExitCode);
  }
  StartTimer();
  connect(book_, &FileFollower::changed, this, [this] {
    // A book caught while another program writes it keeps the words on show; its next
    // change brings it back.
    FileRead read = context_.noteFiles.ReadAll(deck_->NotePath());
    if (IsSettled(read) && deck_->Follow(std::move(read))) {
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
    PaintHanjaLine(painter, entry->word);
  }
  marks_.Draw(painter, deck_->Mark(), deck_->Reason());
}

void CTalk::PaintHanjaLine(QPainter& painter, std::u16string_view word) {
  const HanjaFinder find = [this](char32_t kanji) { return context_.hanja->Find(kanji); };
  // Smaller, or on two lines, rather than past the edge of the picture's inside; for a long
  // word, the kanji's parts alone, which the word's reading only repeats.
  const HanjaRoom room = HanjaRoomOf(picture_);
  const QRect& area = room.area;
  const TextMeasure measure{
      [this](int pointSize, std::u16string_view text) {
        return QFontMetrics(BubbleFont(pointSize), this).horizontalAdvance(ToQString(text));
      },
      // Lines are placed by the top of their em box, as the other texts: a line takes its em.
      [](int pointSize) { return QFontInfo(BubbleFont(pointSize)).pixelSize(); }};
  const int width = area.width() - room.indent;
  FittedHanjaLine fitted = FitHanjaLine(HanjaLine(word, find), width, area.height(),
                                        kHanjaLine.pointSize, kSmallestHanjaPoints, measure);
  if (!fitted.fits) {
    fitted = FitHanjaLine(HanjaParts(word, find), width, area.height(), kHanjaLine.pointSize,
                          kSmallestHanjaPoints, measure);
  }
  const QFont font = BubbleFont(fitted.pointSize);
  painter.setFont(font);
  const int lineHeight = QFontInfo(font).pixelSize();
  for (std::size_t i = 0; i < fitted.lines.size(); ++i) {
    const int top = area.top() + static_cast<int>(i) * lineHeight;
    painter.drawText(QPoint(area.left() + (i == 0 ? 0 : room.indent), top + EmAscent(font, this)),
                     ToQString(fitted.lines[i]));
  }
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
