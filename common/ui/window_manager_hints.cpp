// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_manager_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace wordkit {
namespace {

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    return nullptr;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, int length) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(length), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

template <std::size_t N>
xcb_atom_t Atom(xcb_connection_t* connection, const char (&name)[N]) {
  return Atom(connection, name, static_cast<int>(N - 1));
}

// The window's WM_STATE (ICCCM): 0 withdrawn (not managed, or no state), 1 normal, 3 iconic.
uint32_t WmState(xcb_connection_t* connection, xcb_window_t id) {
  const xcb_atom_t wmState = Atom(connection, "WM_STATE");
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, id, wmState, wmState, 0, 1), nullptr),
      &std::free);
  return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4
             ? *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))
             : 0;
}

// Adds the two states to the property of a window that the window manager does not manage yet;
// it reads them when the window is mapped. A managed window (one shown again from iconic) is
// asked for them instead: written back, the property could bring back a state the window
// manager has taken off meanwhile.
void AddSkipStates(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  const QWindow* handle = window.windowHandle();
  if (connection == nullptr || handle == nullptr || handle->handle() == nullptr) {
    return;
  }
  const auto id = static_cast<xcb_window_t>(handle->winId());
  if (WmState(connection, id) != 0) {
    return;  // managed: from now on its _NET_WM_STATE is the window manager's to write
  }
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  std::vector<xcb_atom_t> states;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64);
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* present = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    states.assign(present, present + count);
  }
  for (const xcb_atom_t wanted : {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                  Atom(connection, "_NET_WM_STATE_SKIP_PAGER")}) {
    if (std::find(states.begin(), states.end(), wanted) == states.end()) {
      states.push_back(wanted);
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

// Asks the window manager to add the two states to a window it has mapped.
void RequestSkipStates(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  const QWindow* handle = window.windowHandle();
  if (connection == nullptr || handle == nullptr || handle->handle() == nullptr ||
      !window.isVisible()) {
    return;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(handle->winId());
  message.type = Atom(connection, "_NET_WM_STATE");
  message.data.data32[0] = 1;  // add
  message.data.data32[1] = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  message.data.data32[2] = Atom(connection, "_NET_WM_STATE_SKIP_PAGER");
  message.data.data32[3] = 1;  // from an application
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// A widget's show event comes before its window is mapped: the states go on the window then.
// Qt makes the window anew on the way when a flag such as staying on top changed; that window
// is asked for once it is mapped.
class SkipStatesOnShow : public QObject {
 public:
  explicit SkipStatesOnShow(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      SkipTaskBarOnShow(window_);
    }
    return false;
  }

 private:
  QWidget& window_;
};

constexpr uint8_t kInputShape = 2;  // the shape kind of the input area (ShapeInput)

// Every window between `window` and the root, the window manager's frames, gets an empty input
// area.
void EmptyFrameInput(xcb_connection_t* connection, xcb_window_t window) {
  const std::unique_ptr<xcb_xfixes_query_version_reply_t, decltype(&std::free)> version(
      xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0),
                                     nullptr),
      &std::free);
  if (!version) {
    return;
  }
  const xcb_xfixes_region_t empty = xcb_generate_id(connection);
  xcb_xfixes_create_region(connection, empty, 0, nullptr);
  for (xcb_window_t current = window;;) {
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr), &std::free);
    if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) {
      break;
    }
    current = tree->parent;
    xcb_xfixes_set_window_shape_region(connection, current, kInputShape, 0, 0, empty);
  }
  xcb_xfixes_destroy_region(connection, empty);
  xcb_flush(connection);
}

xcb_window_t MappedId(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr && handle->handle() != nullptr
             ? static_cast<xcb_window_t>(handle->winId())
             : xcb_window_t{XCB_WINDOW_NONE};
}

// Hears the window being put into a frame (a reparent notification from the X server).
class FrameInputEmptier : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit FrameInputEmptier(QWidget& window) : QObject(&window), window_(&window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    window.installEventFilter(this);
  }
  ~FrameInputEmptier() override {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::instance()->removeNativeEventFilter(this);
    }
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || window_ == nullptr) {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY) {
      const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      if (reparent->window == MappedId(*window_)) {
        EmptyFrameInput(X11Connection(), reparent->window);
      }
    }
    return false;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A frame made before this filter heard of it: looked for once the window is mapped.
    if (watched == window_ && event->type() == QEvent::Show) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (window_ != nullptr && window_->isVisible() && X11Connection() != nullptr) {
              EmptyFrameInput(X11Connection(), MappedId(*window_));
            }
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

// Hears the property changes of the window states from the X server.
class StateChangeListener : public QObject, public QAbstractNativeEventFilter {
 public:
  StateChangeListener(QObject& context, std::function<void()> heard, xcb_connection_t* connection)
      : QObject(&context),
        heard_(std::move(heard)),
        wmState_(Atom(connection, "WM_STATE")),
        netWmState_(Atom(connection, "_NET_WM_STATE")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~StateChangeListener() override {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::instance()->removeNativeEventFilter(this);
    }
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (notify->atom == wmState_ || notify->atom == netWmState_) {
        heard_();
      }
    }
    return false;
  }

 private:
  std::function<void()> heard_;
  xcb_atom_t wmState_;
  xcb_atom_t netWmState_;
};

}  // namespace

void HearWindowStateChanges(QObject& context, std::function<void()> heard) {
  if (xcb_connection_t* connection = X11Connection()) {
    new StateChangeListener(context, std::move(heard), connection);
  }
}

void LetClicksThroughFrame(QWidget& window) {
  if (X11Connection() != nullptr) {
    new FrameInputEmptier(window);
  }
}

void KeepOutOfWindowCycling(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  window.winId();  // the platform window, made now instead of when the window is shown
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr) {
    return;
  }
  // _WIN_HINTS: skip focus (Alt+Tab), skip the window list, skip the task bar.
  constexpr uint32_t kSkipFocusListAndTaskBar = 1 | 2 | 4;
  const xcb_atom_t hints = Atom(connection, "_WIN_HINTS");
  const auto id = static_cast<xcb_window_t>(handle->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, XCB_ATOM_CARDINAL, 32, 1,
                      &kSkipFocusListAndTaskBar);
  // IceWM's own hint, its window option "ignoreQuickSwitch" for the windows of this program's
  // class: triples of class, option and value, which IceWM takes from the root window, where
  // its own icewmhint puts them, before the window is mapped.
  static bool toldIceWm = false;
  if (!toldIceWm) {
    toldIceWm = true;
    const QByteArray options = QGuiApplication::applicationName().toLower().toUtf8() + '.' +
                               QGuiApplication::applicationName().toUtf8() + '\0' +
                               "ignoreQuickSwitch" + '\0' + "1" + '\0';
    const xcb_atom_t icewm = Atom(connection, "_ICEWM_WINOPTHINT");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, screen->root, icewm, icewm, 8,
                        static_cast<uint32_t>(options.size()), options.constData());
  }
  xcb_flush(connection);
}

void SetStaysOnTop(QWidget& window, bool onTop) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (flags == window.windowFlags()) {
    return;
  }
  window.overrideWindowFlags(flags);
  if (QWindow* handle = window.windowHandle()) {
    handle->setFlags(flags);  // the X11 platform sends _NET_WM_STATE_ABOVE for a shown window
  }
}

void SkipTaskBarOnShow(QWidget& window) {
  AddSkipStates(window);
  QPointer<QWidget> shown(&window);
  QMetaObject::invokeMethod(
      &window,
      [shown] {
        if (shown != nullptr) {
          RequestSkipStates(*shown);
        }
      },
      Qt::QueuedConnection);
}

void AskForOrdinaryWindowType(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  window.winId();  // the platform window, made now instead of when the window is shown
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) {
    return;
  }
  // The X11 platform's own choice of types (its "normal" kind, 1), which it keeps whenever it
  // writes the window's types again, as it does when the window's flags change.
  handle->setProperty("_q_xcb_wm_window_type", 1);
  const xcb_atom_t normal = Atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(handle->winId()),
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &normal);
  xcb_flush(connection);
}

bool IconicOnServer(WId window) {
  constexpr uint32_t kIconicState = 3;  // WM_STATE's state of an iconified window (ICCCM)
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window == 0) {
    return false;
  }
  const auto id = static_cast<xcb_window_t>(window);
  if (WmState(connection, id) == kIconicState) {
    return true;
  }
  // Some window managers (KWin) hide the windows of an iconified owner by this state alone.
  const xcb_atom_t hidden = Atom(connection, "_NET_WM_STATE_HIDDEN");
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> states(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, id, Atom(connection, "_NET_WM_STATE"),
                                              XCB_ATOM_ATOM, 0, 64),
                             nullptr),
      &std::free);
  if (!states || states->format != 32) {
    return false;
  }
  const auto* present = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
  const int count = xcb_get_property_value_length(states.get()) / 4;
  return std::find(present, present + count, hidden) != present + count;
}

void Deiconify(QWidget& window) {
  if (window.isMinimized()) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  }
  window.show();
  xcb_connection_t* connection = X11Connection();
  const QWindow* handle = window.windowHandle();
  if (connection == nullptr || handle == nullptr || handle->handle() == nullptr) {
    return;
  }
  const auto id = static_cast<xcb_window_t>(handle->winId());
  xcb_map_window(connection, id);
  // A window hidden with its owner is not unmapped by every window manager (KWin), so a map
  // asks nothing of it; an activation on the user's behalf, as a pager or a task bar sends it,
  // shows such a window too.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
  message.data.data32[0] = 2;  // from a pager: the user asked for it
  message.data.data32[1] = XCB_CURRENT_TIME;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

void KeepOutOfTaskBar(QWidget& window) {
  window.installEventFilter(new SkipStatesOnShow(window));
}

}  // namespace wordkit
