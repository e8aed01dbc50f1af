#include "flashpal/bubble_window.h"

#include <QPainter>
#include <QTimerEvent>

#include <utility>

#include "flashpal/bubble_fonts.h"
#include "flashpal/green_key.h"
#include "flashpal/logic/deck_lines.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/settings_profile.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

// A hand-edited interval of 0 or less would fire on every pass of the event loop.
constexpr int kShortestIntervalMs = 1000;

PixelSize SizeOf(const QImage& picture) {
  return {picture.width(), picture.height()};
}

}  // namespace

CTalk::CTalk(BubbleContext context, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus),
      context_(std::move(context)) {
  setObjectName(QStringLiteral("bubbleWindow"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);

  picture_.load(QStringLiteral("talk.png"));
  if (picture_.isNull()) {
    context_.prompts.ShowMessage(kBubblePictureMissingMessage);
    if (context_.requestQuit) {
      context_.requestQuit(kQuitCodeBubblePictureMissing);
    }
  }
  // Only the character picture's size is wanted; a missing one counts as 0 by 0, unreported.
  const PixelSize character = SizeOf(QImage(QStringLiteral("backpic.png")));

  CompanionSettings& settings = context_.settings;
  const BubbleStart start =
      LoadBubbleSettings(settings, context_.profile, SizeOf(picture_), character);
  surface_ =
      picture_.isNull() ? QImage() : KeyedSurface(picture_, palette().color(QPalette::Window));
  ApplyLayeredAttributes();
  MoveTo(start.position.x, start.position.y);

  deck_ = std::make_unique<CWordDeck>(
      settings, DeckSeams{context_.profile, context_.random, context_.noteFiles, context_.prompts},
      context_.dictionaryBase);
  deck_->SetNotePath(start.notePath);
  const DeckLoad load = deck_->Load(start.notePath);
  if (load.quitExitCode && context_.requestQuit) {
    context_.requestQuit(*load.quitExitCode);
  }
  StartTimer();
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
  timer_.stop();
  StartTimer();
}

int CTalk::TimerIntervalMs() const {
  const int interval = context_.settings.intervalMs;
  return interval > 0 ? interval : kShortestIntervalMs;
}

void CTalk::StartTimer() {
  timer_.start(TimerIntervalMs(), this);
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
    // The texts are placed by their top-left corner; Qt draws from the baseline.
    const int baseline = layout.y + QFontMetrics(font, this).ascent();
    painter.drawText(QPoint(layout.x, baseline), ToQString(line.text));
  }
}

void CTalk::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  OnTimerStep();
}

void CTalk::OnTimerStep() {
  // The deck has stepped and written Dic_count; the rest follows in the deck's order.
  const DeckTick tick = deck_->Tick();
  if (tick.repaint) {
    RequestRepaint();
  }
  if (tick.dictionaryAddress && context_.lookUp) {
    context_.lookUp(*tick.dictionaryAddress);
  }
  if (tick.randomMove) {
    MoveTo(tick.randomMove->x, tick.randomMove->y);
  }
}

}  // namespace wordkit
