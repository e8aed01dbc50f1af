# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X desktop for the desktop checks: Xvfb, a session bus, one of the window managers
of the distribution (with or without a compositor) and a panel with task-bar buttons and a
notification area; and what a check asks of it, read straight from the X server.

Every wait is for an event: the display's root window and every managed window are watched, and
a condition is looked at again whenever one of them changes.

Run as a program on the display of $DISPLAY, for the shell checks (tests/support/desktop.sh):
  x_desktop.py handled WINDOW...   returns once the window manager and the program of each window
                                   have handled every event sent to them before it, and the window
                                   manager what the programs asked of it meanwhile
Exits 1, saying what did not answer, when one of them does not within 30 s."""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error, protocol
from Xlib.ext import xfixes

# How each window manager is started, and with which compositor when it brings none of its own.
MANAGERS = {
    "openbox": {"program": "openbox", "plain": [], "composited": [], "compositor": "xcompmgr"},
    "xfwm4": {"program": "xfwm4", "plain": ["--compositor=off"],
              "composited": ["--compositor=on"], "compositor": None},
    "kwin": {"program": "kwin_x11", "plain": [], "composited": [], "compositor": None,
             "package": "kwin-x11"},
    "icewm": {"program": "icewm", "plain": [], "composited": [], "compositor": "xcompmgr"},
    "fluxbox": {"program": "fluxbox", "plain": [], "composited": [], "compositor": "xcompmgr"},
}

PANEL_HEIGHT = 30

TINT2_CONFIG = f"""\
panel_items = TS
panel_size = 100% {PANEL_HEIGHT}
panel_position = bottom center horizontal
panel_layer = top
strut_policy = follow_size
panel_window_name = tint2
taskbar_mode = single_desktop
taskbar_name = 1
systray_padding = 0 4 2
systray_icon_size = 22
"""

FLUXBOX_INIT = """\
session.screen0.rootCommand:
session.styleOverlay: {home}/.fluxbox/overlay
session.keyFile: {home}/.fluxbox/keys
session.screen0.toolbar.visible: true
"""


class Skipped(Exception):
    """What the check cannot be run with here."""


class Desktop:
    """One private display with its window manager, compositor and panel."""

    def __init__(self, manager, composited, size, slow=1.0):
        if manager not in MANAGERS:
            raise Skipped(f"no such window manager: {manager}")
        self.manager = manager
        self.composited = composited
        self.width, self.height = (int(n) for n in size.split("x"))
        self.slow = slow
        self.processes = []
        self.home = tempfile.mkdtemp(prefix=f"wordkit-{manager}-")
        self.environment = None
        self.display = None
        self.state_changes = {}

    @classmethod
    def running(cls, slow=1.0):
        """The desktop already on $DISPLAY, which someone else started and ends."""
        desk = cls.__new__(cls)
        desk.slow = slow
        desk.processes = []
        desk.state_changes = {}
        desk.display = display.Display()
        desk.display.set_error_handler(lambda *_: None)
        desk.root = desk.display.screen().root
        # The answers to pings come to the root window.
        desk.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        return desk

    # --- start and end -------------------------------------------------------------------

    def start(self):
        plan = MANAGERS[self.manager]
        missing = [tool for tool in ("Xvfb", plan["program"], "tint2", "xdotool")
                   if shutil.which(tool) is None]
        if self.composited and plan["compositor"] and shutil.which(plan["compositor"]) is None:
            missing.append(plan["compositor"])
        if missing:
            raise Skipped(f"not installed: {', '.join(missing)}")
        self._prepare_home()
        reader, writer = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "+extension", "Composite"],
            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(writer)
        number = b""
        with os.fdopen(reader, "rb") as announced:  # Xvfb writes its number once it listens
            number = announced.readline().strip()
        if not number:
            raise Skipped("Xvfb did not start")
        environment = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
            environment.pop(name, None)
        environment.update({
            "DISPLAY": f":{number.decode()}", "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_STATE_HOME": os.path.join(self.home, "state"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8",
        })
        if not self.composited and self.manager == "kwin":
            environment["KWIN_COMPOSE"] = "N"
        self.environment = environment
        self._start_session_bus()
        self.display = display.Display(environment["DISPLAY"])
        # A window that goes while it is looked at is no news: the check looks again.
        self.display.set_error_handler(lambda *_: None)
        self.root = self.display.screen().root
        self.root.change_attributes(
            event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask | X.PropertyChangeMask)
        self.display.xfixes_query_version()
        for selection in ("_NET_WM_CM_S0", "_NET_SYSTEM_TRAY_S0"):
            self.display.xfixes_select_selection_input(
                self.root, self.atom(selection), xfixes.XFixesSetSelectionOwnerNotifyMask)
        self.display.flush()

        arguments = plan["composited"] if self.composited else plan["plain"]
        self.spawn([plan["program"], *arguments], "manager")
        if not self.wait(lambda: self.property(self.root, "_NET_SUPPORTING_WM_CHECK"), 30):
            raise Skipped(f"{self.manager} did not start on this display")
        if self.composited:
            if plan["compositor"]:
                self.spawn([plan["compositor"]], "compositor")
            if not self.wait(lambda: self.owner("_NET_WM_CM_S0"), 30):
                raise Skipped(f"{self.manager} has no compositor here (no OpenGL?)")
        self.spawn(["tint2", "-c", os.path.join(self.home, "tint2rc")], "panel")
        self.wait(lambda: self.owner("_NET_SYSTEM_TRAY_S0") and self.panel(), 30)
        # The work area leaves out the panel once the window manager has read its strut.
        self.wait(lambda: self.work_area()[3] <= self.height - PANEL_HEIGHT, 30)
        return self

    def _prepare_home(self):
        for folder in ("config", "data", "cache", "state", "runtime", ".fluxbox"):
            os.makedirs(os.path.join(self.home, folder), mode=0o700, exist_ok=True)
        with open(os.path.join(self.home, "tint2rc"), "w", encoding="utf-8") as rc:
            rc.write(TINT2_CONFIG)
        fluxbox = os.path.join(self.home, ".fluxbox")
        with open(os.path.join(fluxbox, "init"), "w", encoding="utf-8") as init:
            init.write(FLUXBOX_INIT.format(home=self.home))
        with open(os.path.join(fluxbox, "overlay"), "w", encoding="utf-8") as overlay:
            overlay.write("background: none\n")
        if os.path.exists("/etc/X11/fluxbox/keys"):
            shutil.copy("/etc/X11/fluxbox/keys", os.path.join(fluxbox, "keys"))

    def _start_session_bus(self):
        if shutil.which("dbus-daemon") is None:
            return
        bus = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
            env=self.environment, capture_output=True, text=True, check=False)
        lines = bus.stdout.split()
        if bus.returncode == 0 and len(lines) >= 2:
            self.environment["DBUS_SESSION_BUS_ADDRESS"] = lines[0]
            self.bus_pid = int(lines[1])

    def spawn(self, command, name, **options):
        log = open(os.path.join(self.home, f"{name}.log"), "ab")
        process = subprocess.Popen(command, env=options.pop("env", self.environment),
                                   stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def log(self, name):
        try:
            with open(os.path.join(self.home, f"{name}.log"), encoding="utf-8",
                      errors="replace") as file:
                return file.read()
        except OSError:
            return ""

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        if getattr(self, "bus_pid", None):
            try:
                os.kill(self.bus_pid, 15)
            except OSError:
                pass
        shutil.rmtree(self.home, ignore_errors=True)

    # --- waiting -------------------------------------------------------------------------

    def wait(self, condition, seconds=20):
        """The condition's first true value, looked at again after every change on the display;
        None when `seconds` pass without one."""
        deadline = time.monotonic() + seconds * self.slow
        while True:
            self._watch_clients()
            try:
                value = condition()
            except (error.BadWindow, error.BadDrawable, error.BadMatch):
                value = None
            if value:
                return value
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            if not self.display.pending_events():
                select.select([self.display.fileno()], [], [], remaining)
            while self.display.pending_events():
                self._note(self.display.next_event())

    def _note(self, event):
        if event.type == X.PropertyNotify and event.atom == self.atom("WM_STATE"):
            self.state_changes[event.window.id] = self.state_changes.get(event.window.id, 0) + 1

    def iconify_count(self, window):
        """How often the window manager has changed the window's WM_STATE so far: it goes up by
        one when the window is iconified, and by one more when it comes back."""
        return self.state_changes.get(window.id, 0)

    def _watch_clients(self):
        for window in self.clients():
            try:
                window.change_attributes(
                    event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
            except error.XError:
                pass

    def sync_with(self, window, seconds=10):
        """Returns once the client of `window` has handled everything sent to it so far: it
        answers a ping of the window manager's kind (_NET_WM_PING), sent twice, as a client
        that is busy with its own posted work answers only when it is done with it."""
        for _ in range(2):
            stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
            event = protocol.event.ClientMessage(
                window=window, client_type=self.atom("WM_PROTOCOLS"),
                data=(32, [self.atom("_NET_WM_PING"), stamp, window.id, 0, 0]))
            window.send_event(event)
            self.display.flush()
            answered = self._wait_for_event(
                lambda e: e.type == X.ClientMessage and e.window == self.root
                and e.data[1][0] == self.atom("_NET_WM_PING") and e.data[1][1] == stamp, seconds)
            if not answered:
                return False
        return True

    def sync_with_manager(self, seconds=10):
        """Returns once the window manager has handled everything sent to it so far (the keys it
        grabs, the requests of other clients): a window of our own, never shown, asks to change
        its size, which the server hands to the window manager to do, in turn. Every manager
        does it; not all of them answer a request for frame extents."""
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                        event_mask=X.StructureNotifyMask)
        probe.configure(width=2)
        self.display.flush()
        answered = self._wait_for_event(
            lambda e: e.type == X.ConfigureNotify and e.window == probe and e.width == 2, seconds)
        probe.destroy()
        self.display.flush()
        return answered

    def _wait_for_event(self, matches, seconds):
        deadline = time.monotonic() + seconds * self.slow
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                self._note(event)
                if matches(event):
                    return True
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return False
            select.select([self.display.fileno()], [], [], remaining)

    # --- what the X server knows -----------------------------------------------------------

    def atom(self, name):
        return self.display.intern_atom(name)

    def owner(self, selection):
        owner = self.display.get_selection_owner(self.atom(selection))
        return owner != X.NONE and owner != 0 and owner

    def property(self, window, name, kind=X.AnyPropertyType):
        value = window.get_full_property(self.atom(name), kind)
        return value.value if value is not None else None

    def window(self, number):
        return self.display.create_resource_object("window", number)

    def clients(self):
        listed = self.property(self.root, "_NET_CLIENT_LIST") or []
        return [self.window(number) for number in listed]

    def stacking(self):
        """The managed windows' ids, bottom to top."""
        return list(self.property(self.root, "_NET_CLIENT_LIST_STACKING") or [])

    def top_level(self, window):
        """The child of the root that holds `window`: its frame, or itself when it has none."""
        while True:
            tree = window.query_tree()
            if tree.parent.id in (self.root.id, 0):
                return window.id
            window = tree.parent

    def above(self, upper, lower):
        """Whether `upper` stands above `lower` on the screen, by the X server's own stacking
        of the windows' frames (not every window manager keeps its stacking list in order)."""
        order = [child.id for child in self.root.query_tree().children]
        first, second = self.top_level(upper), self.top_level(lower)
        return first in order and second in order and order.index(first) > order.index(second)

    def states(self, window):
        return {self.display.get_atom_name(a) for a in
                (self.property(window, "_NET_WM_STATE", Xatom.ATOM) or [])}

    def allowed(self, window):
        return {self.display.get_atom_name(a) for a in
                (self.property(window, "_NET_WM_ALLOWED_ACTIONS", Xatom.ATOM) or [])}

    def takes_focus(self, window):
        """Whether the window takes the keyboard focus (ICCCM: its WM_HINTS input field, or
        WM_TAKE_FOCUS among its protocols)."""
        hints = window.get_wm_hints()
        protocols = self.property(window, "WM_PROTOCOLS") or []
        return bool(hints and hints.flags & 1 and hints.input) or \
            self.atom("WM_TAKE_FOCUS") in protocols

    def may_minimise(self, window):
        """Whether a user can minimise the window: the window manager offers it, or says
        nothing of what it offers (_NET_WM_ALLOWED_ACTIONS)."""
        if self.property(window, "_NET_WM_ALLOWED_ACTIONS") is None:
            return True
        return "_NET_WM_ACTION_MINIMIZE" in self.allowed(window)

    def wm_state(self, window):
        """1 normal, 3 iconic, 0 withdrawn (ICCCM)."""
        value = self.property(window, "WM_STATE")
        return value[0] if value else 0

    def on_show(self, window):
        """Mapped, seen, neither iconic nor hidden by the window manager."""
        try:
            return (window.get_attributes().map_state == X.IsViewable and
                    self.wm_state(window) != 3 and "_NET_WM_STATE_HIDDEN" not in self.states(window))
        except error.XError:
            return False

    def iconic(self, window):
        try:
            return self.wm_state(window) == 3 or "_NET_WM_STATE_HIDDEN" in self.states(window)
        except error.XError:
            return False

    def pid(self, window):
        value = self.property(window, "_NET_WM_PID")
        return value[0] if value else None

    def title(self, window):
        value = self.property(window, "_NET_WM_NAME")
        if value is None:
            value = self.property(window, "WM_NAME")
        if isinstance(value, bytes):
            return value.decode("utf-8", "replace")
        return value or ""

    def transient_for(self, window):
        value = self.property(window, "WM_TRANSIENT_FOR")
        return value[0] if value else None

    def geometry(self, window):
        """The window's own rectangle on the screen: x, y, width, height."""
        shape = window.get_geometry()
        corner = window.translate_coords(self.root, 0, 0)
        return (-corner.x, -corner.y, shape.width, shape.height)

    def frame(self, window):
        """The rectangle of the window with the window manager's frame around it."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.property(window, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def work_area(self):
        area = self.property(self.root, "_NET_WORKAREA")
        return tuple(area[:4]) if area else (0, 0, self.width, self.height)

    def panel(self):
        for window in self.clients() + list(self.root.query_tree().children):
            try:
                if self.title(window) == "tint2":
                    return window
            except error.XError:
                continue
        return None

    def windows_of(self, pid, **conditions):
        found = []
        for window in self.clients():
            try:
                if self.pid(window) == pid:
                    found.append(window)
            except error.XError:
                continue
        return found

    def active(self):
        value = self.property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    # --- what a user or a panel does -------------------------------------------------------

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.environment, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def client_message(self, window, name, data):
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom(name), data=(32, (list(data) + [0] * 5)[:5]))
        self.root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.flush()

    def minimise(self, window):
        """As a window's minimise box asks: WM_CHANGE_STATE to iconic (ICCCM)."""
        self.client_message(window, "WM_CHANGE_STATE", [3])

    def activate(self, window):
        """As a task-bar button asks, which also brings an iconic window back."""
        self.client_message(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])


def main(arguments):
    if len(arguments) < 2 or arguments[0] != "handled":
        print("usage: x_desktop.py handled WINDOW...", file=sys.stderr)
        return 2
    desk = Desktop.running()
    manager_silent = "the window manager did not answer a request for frame extents within 30 s"
    if not desk.sync_with_manager(30):
        print(manager_silent)
        return 1
    for number in arguments[1:]:
        if not desk.sync_with(desk.window(int(number, 0)), 30):
            print(f"the program of window {number} did not answer a ping within 30 s")
            return 1
    if not desk.sync_with_manager(30):
        print(manager_silent)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
