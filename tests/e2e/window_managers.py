#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""window_managers.py FLASHPAL WORDKEEP ASSETS NOTE MANAGER plain|composited WIDTHxHEIGHT

Both programs on a private display of the given size under one window manager of the
distribution (openbox, xfwm4, kwin, icewm, fluxbox), with or without a compositor, and with a
panel that shows task-bar buttons and a notification area:

- the companion: character and bubble shown at start, in the work area's bottom-right corner,
  the bubble beside the character and above it, and above it still after a click on the
  character and while another program's window is active; topmost on and off for both; no
  task-bar or Alt+Tab entry; each of its dialogs stays in the work area, above the bubble, and
  comes back with the character and the bubble when it is minimised; a second start brings a
  hidden bubble back;
- the editor: its main window fitted to the work area (520 x 750 where it fits), its entry
  dialog in the work area with no task-bar button and no maximise box; the main window
  minimised takes the dialog with it and both come back from the task bar; the entry dialog
  minimised alone comes back at once.

Exits 77 (skipped) when the window manager, the panel or Xvfb is not installed, or the window
manager has no compositor here, and says so."""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_desktop import Desktop, Skipped  # noqa: E402

SKIPPED = 77
# Window managers whose Alt+Tab goes through every window that takes the keyboard focus, with
# nothing a program can ask (Fluxbox leaves out only desktops and docks, or what its own "apps"
# file names).
CYCLES_EVERY_FOCUSABLE_WINDOW = {"fluxbox"}


class Checks:
    def __init__(self, name):
        self.name = name
        self.failures = 0
        self.passed = 0

    def check(self, what, passed, detail=""):
        if passed:
            self.passed += 1
            print(f"ok   {self.name}: {what}")
        else:
            self.failures += 1
            print(f"FAIL {self.name}: {what}" + (f" ({detail})" if detail else ""))
        sys.stdout.flush()
        return passed


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def inside(rect, area):
    x, y, width, height = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + width <= ax + aw and y + height <= ay + ah


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Companion:
    """The companion under test, started in a folder of its own."""

    def __init__(self, desk, program, assets, note):
        self.desk = desk
        self.program = program
        self.folder = os.path.join(desk.home, "companion")
        os.makedirs(self.folder)
        for name in ("backpic.png", "talk.png"):
            shutil.copy(os.path.join(assets, name), self.folder)
        shutil.copy(note, os.path.join(self.folder, "notebook.note"))
        self.character_size = png_size(os.path.join(assets, "backpic.png"))
        self.bubble_size = png_size(os.path.join(assets, "talk.png"))
        self.profile = os.path.join(desk.environment["XDG_CONFIG_HOME"], "Wordkit", "Flashpal.conf")
        self.process = None

    def start(self, name="companion"):
        return self.desk.spawn([self.program], name, cwd=self.folder)

    def window_of_size(self, size):
        for window in self.desk.windows_of(self.process.pid):
            if self.desk.geometry(window)[2:] == size and self.desk.on_show(window):
                return window
        return None

    def setting(self, section, key):
        profile = configparser.ConfigParser()
        profile.read(self.profile, encoding="utf-8")
        return profile.get(section, key, fallback=None)

    def menu(self):
        """The companion's open popup menu: a window of its own that no manager frames."""
        for window in self.desk.root.query_tree().children:
            try:
                attributes = window.get_attributes()
                if attributes.override_redirect and attributes.map_state and \
                        self.desk.pid(window) == self.process.pid:
                    return window
            except Exception:  # noqa: BLE001 - a window that went meanwhile
                continue
        return None

    def run_menu_item(self, character, downs, then=()):
        """Opens the character's menu and runs its item `downs` steps from the top (every line
        counts, headings too), going on with the keys `then` (into a submenu)."""
        x, y, width, height = self.desk.geometry(character)
        # A window manager still busy with keys sent before (Alt+Tab) may take the click.
        self.desk.sync_with_manager()
        for _ in range(3):
            self.desk.xdotool("mousemove", x + width // 2, y + height // 2, "click", "3")
            if self.desk.wait(self.menu, 10):
                break
            # fluxbox, when it has just given the focus back to another program's window,
            # sometimes takes the click on the character for itself (both idle meanwhile).
            print(f"note {self.desk.manager}: a right-click on the character opened no menu;"
                  " clicked again")
        else:
            return False
        self.desk.sync_with(character)  # the menu has taken the keyboard
        self.desk.xdotool("key", *(["Down"] * downs), *then, "Return")
        return self.desk.wait(lambda: not self.menu(), 20) is not None


class OtherProgram:
    """Another program's window, placed over a given rectangle."""

    def __init__(self, desk, rect, title):
        self.desk = desk
        self.title = title
        x, y, width, height = rect
        self.process = desk.spawn(
            ["xmessage", "-geometry", f"{width}x{height}+{x}+{y}", "-name", title, title], title)
        self.window = desk.wait(self._find, 20)

    def _find(self):
        for window in self.desk.clients():
            if self.desk.title(window) == self.title and self.desk.on_show(window):
                return window
        return None

    def end(self):
        """Ends it and waits until its window is gone: while the active window goes, the window
        manager gives the focus to another, and a menu opened meanwhile closes again."""
        self.process.terminate()
        self.process.wait(20)
        self.desk.wait(lambda: self.window.id not in {w.id for w in self.desk.clients()}, 20)
        self.desk.sync_with_manager()

    def bring_up(self):
        """Activates and raises it, as a click on it would; true once it is active."""
        self.desk.activate(self.window)
        self.desk.xdotool("windowraise", self.window.id)
        return self.desk.wait(lambda: self.desk.active() == self.window.id, 20)


def check_companion(desk, checks, flashpal, assets, note):
    companion = Companion(desk, flashpal, assets, note)
    os.makedirs(os.path.dirname(companion.profile))
    with open(companion.profile, "w", encoding="utf-8") as profile:
        profile.write("[Character]\nTopMost=0\n")
    companion.process = companion.start()
    found = desk.wait(lambda: (companion.window_of_size(companion.character_size),
                               companion.window_of_size(companion.bubble_size))
                      if all((companion.window_of_size(companion.character_size),
                              companion.window_of_size(companion.bubble_size))) else None, 40)
    if not checks.check("the character and the bubble are on show at start", found,
                        desk.log("companion")[-2000:]):
        return
    character, bubble = found
    area = desk.work_area()
    right, bottom = area[0] + area[2], area[1] + area[3]
    cw, ch = companion.character_size
    bw, bh = companion.bubble_size
    character_rect = desk.geometry(character)
    checks.check("the character stands in the work area's bottom-right corner",
                 character_rect[:2] == (right - cw, bottom - ch), f"at {character_rect[:2]}")
    bubble_rect = desk.geometry(bubble)
    checks.check("the bubble stands wholly inside the work area, beside the character",
                 inside(bubble_rect, area) and not overlap(bubble_rect, character_rect) and
                 bubble_rect[1] == character_rect[1], f"bubble {bubble_rect}, area {area}")
    checks.check("the bubble stands above the character at start",
                 desk.wait(lambda: desk.above(bubble, character), 10), f"{desk.stacking()}")
    for window, name in ((character, "character"), (bubble, "bubble")):
        checks.check(f"the {name} asks for no task-bar button",
                     "_NET_WM_STATE_SKIP_TASKBAR" in desk.states(window), f"{desk.states(window)}")
    checks.check("the bubble belongs to the character",
                 desk.transient_for(bubble) == character.id, f"{desk.transient_for(bubble)}")

    # Another program's window over the bubble, made active: the bubble is neither hidden nor
    # left behind by a click on the character.
    other = OtherProgram(desk, (max(area[0], bubble_rect[0] - 100), bubble_rect[1] - 60,
                                min(300, bubble_rect[2]), 120), "other-window")
    checks.check("another program's window becomes active over the bubble",
                 other.window and other.bring_up() and desk.above(other.window, bubble),
                 f"{desk.stacking()}")
    checks.check("the bubble stays on show while another program is active",
                 desk.on_show(bubble), f"{desk.states(bubble)}")
    desk.xdotool("mousemove", character_rect[0] + cw // 2, character_rect[1] + ch // 2,
                 "click", "1")
    raised = desk.wait(lambda: desk.above(character, other.window), 20)
    checks.check("a click on the character raises the bubble with it",
                 raised and desk.wait(lambda: desk.above(bubble, other.window), 10) and
                 desk.above(bubble, character), f"{desk.stacking()}")

    # Topmost on: both in the band above the others; off: both back with the others.
    checks.check("'언제나 위에 표시' turns topmost on",
                 companion.run_menu_item(character, 4) and
                 desk.wait(lambda: companion.setting("Character", "TopMost") == "1", 20),
                 f"TopMost={companion.setting('Character', 'TopMost')}")
    checks.check("topmost on: the character and the bubble ask to stay above",
                 desk.wait(lambda: all("_NET_WM_STATE_ABOVE" in desk.states(w)
                                       for w in (character, bubble)), 20),
                 f"{desk.states(character)} / {desk.states(bubble)}")
    other.bring_up()
    checks.check("topmost on: both stay above another program's active window",
                 desk.above(character, other.window) and desk.above(bubble, other.window) and
                 desk.above(bubble, character), f"{desk.stacking()}")
    check_no_window_cycling(desk, checks, companion, other, (character, bubble), "topmost on")
    checks.check("'언제나 위에 표시' turns topmost off",
                 companion.run_menu_item(character, 4) and
                 desk.wait(lambda: companion.setting("Character", "TopMost") == "0", 20))
    checks.check("topmost off: neither asks to stay above any more",
                 desk.wait(lambda: not any("_NET_WM_STATE_ABOVE" in desk.states(w)
                                           for w in (character, bubble)), 20),
                 f"{desk.states(character)} / {desk.states(bubble)}")
    checks.check("topmost off: another program's window goes above both",
                 other.bring_up() and desk.wait(lambda: desk.above(other.window, bubble) and
                                                desk.above(other.window, character), 20),
                 f"{desk.stacking()}")

    check_no_window_cycling(desk, checks, companion, other, (character, bubble), "topmost off")
    check_companion_dialogs(desk, checks, companion, character, bubble, area)
    check_second_start(desk, checks, companion, character)

    companion.process.terminate()
    companion.process.wait(20)


def check_no_window_cycling(desk, checks, companion, other, windows, when):
    """Alt+Tab goes between the two other windows and never to the companion's."""
    area = desk.work_area()
    second = OtherProgram(desk, (area[0] + 10, area[1] + 10, 200, 100), f"second-window-{len(when)}")
    if not (second.window and second.bring_up()):
        checks.check("a second window of another program comes up", False)
        return
    # Alt held while Tab goes 1, 2 and 3 steps through the window manager's list, from the
    # window active then: each ends on another entry of the list.
    seen = set()
    for steps in (1, 2, 3):
        start = second.window.id if steps % 2 else desk.active()
        desk.activate(second.window)
        desk.wait(lambda: desk.active() == second.window.id, 5)
        desk.xdotool("keydown", "alt", *(["key", "Tab"] * steps), "keyup", "alt")
        # The window active once the window manager has handled the keys, Alt let go included
        # (while it is held, some managers activate each window they pass).
        desk.sync_with_manager()
        desk.wait(lambda s=start: desk.active() not in (None, s), 1.5)
        seen.add(desk.active())
    ours = {w.id for w in windows}
    if desk.manager in CYCLES_EVERY_FOCUSABLE_WINDOW:
        # The character takes the keyboard for its keys; nothing but that keeps it out here.
        print(f"note {checks.name}: {desk.manager} cycles through every window that takes the"
              " keyboard: Alt+Tab may reach the character")
        ours = {w.id for w in windows if not desk.takes_focus(w)}
    if seen <= {second.window.id}:
        print(f"note {checks.name}: Alt+Tab switches no window under this window manager here")
    checks.check(f"{when}: Alt+Tab never reaches the companion", not (seen & ours),
                 f"active in turn: {[hex(w) for w in seen if w]}")
    second.end()


def dialog_of(desk, companion, known):
    for window in desk.windows_of(companion.process.pid):
        if window.id not in known and desk.on_show(window):
            return window
    return None


def check_companion_dialogs(desk, checks, companion, character, bubble, area):
    known = {w.id for w in desk.windows_of(companion.process.pid)}
    # The menu's lines from the top: heading, the show/hide submenu, "단어창 위치 조정",
    # "언제나 위에 표시", the login start, a heading, "네이버 사전 띄우기", the look-up submenu, a
    # heading, "노트 불러오기", the level submenu, "단어 렌덤 출력", "다음 단어까지 시간".
    for name, title, downs in (("the placement dialog", "단어창, 화면내 위치 및 투명도 설정", 3),
                               ("the interval dialog", "시간 설정 박스", 13),
                               ("the open dialog", None, 10)):
        if not companion.run_menu_item(character, downs):
            checks.check(f"{name} opens from the menu", False)
            continue
        dialog = desk.wait(lambda: dialog_of(desk, companion, known), 30)
        if not checks.check(f"{name} opens", dialog and title in (None, desk.title(dialog)),
                            dialog and desk.title(dialog)):
            continue
        desk.wait(lambda: desk.property(dialog, "_NET_FRAME_EXTENTS") is not None, 5)
        frame = desk.frame(dialog)
        checks.check(f"{name} stands wholly inside the work area", inside(frame, area),
                     f"frame {frame}, area {area}")
        checks.check(f"{name} stands above the bubble",
                     desk.wait(lambda: desk.above(dialog, bubble), 10), f"{desk.stacking()}")
        checks.check(f"{name} asks for no task-bar button",
                     "_NET_WM_STATE_SKIP_TASKBAR" in desk.states(dialog), f"{desk.states(dialog)}")
        if not desk.may_minimise(dialog):
            print(f"note {checks.name}: the window manager offers no minimise for {name}")
            close_dialog(desk, dialog)
            continue
        changes = desk.iconify_count(dialog)
        desk.minimise(dialog)
        # Iconified with whatever the window manager takes along, then shown again; a window
        # manager that refuses to iconify it (it was asked for no minimise box) leaves
        # everything on show.
        if not desk.wait(lambda: desk.iconify_count(dialog) > changes, 5):
            print(f"note {checks.name}: the window manager does not minimise {name}")
        back = desk.wait(lambda: all(desk.on_show(w) for w in (dialog, character, bubble)), 20)
        checks.check(f"{name} minimised: it, the character and the bubble are on show again",
                     back, "; ".join(f"{n} {desk.wm_state(w)} {sorted(desk.states(w))}" for n, w in
                                     (("dialog", dialog), ("character", character),
                                      ("bubble", bubble))))
        close_dialog(desk, dialog)


def close_dialog(desk, dialog):
    desk.xdotool("windowactivate", "--sync", dialog.id)
    desk.xdotool("key", "Escape")
    desk.wait(lambda: not desk.on_show(dialog), 20)


def check_second_start(desk, checks, companion, character):
    # "말풍선 숨기기" hides the bubble; a second start brings it back and ends at once.
    companion.run_menu_item(character, 2, ("Right",))
    desk.wait(lambda: companion.window_of_size(companion.bubble_size) is None, 20)
    second = companion.start("second-companion")
    try:
        code = second.wait(30)
    except subprocess.TimeoutExpired:
        code = None
    checks.check("a second start ends with code 0", code == 0, f"code {code}")
    bubble = desk.wait(lambda: companion.window_of_size(companion.bubble_size), 20)
    checks.check("a second start brings the hidden bubble back, above the character",
                 bubble and desk.wait(lambda: desk.above(bubble, character), 10),
                 f"{desk.stacking()}")


def check_editor(desk, checks, wordkeep, note):
    book = os.path.join(desk.home, "book.note")
    shutil.copy(note, book)
    editor = desk.spawn([wordkeep, book], "editor")

    def named(title):
        for window in desk.windows_of(editor.pid):
            if desk.title(window) == title and desk.on_show(window):
                return window
        return None

    area = desk.work_area()
    wanted = (area[0], area[1], min(520, area[2]), min(750, area[3]))
    found = desk.wait(lambda: (named("일어 단어 노트장~~~~~ ver 1.0"), named("일본어 단어 암기장"))
                      if named("일어 단어 노트장~~~~~ ver 1.0") and named("일본어 단어 암기장")
                      else None, 40)
    if not checks.check("the editor's main window and entry dialog are on show", found,
                        desk.log("editor")[-2000:]):
        return
    main, dialog = found
    checks.check("the main window's frame fills 520 x 750 of the work area, or all its height",
                 desk.wait(lambda: desk.frame(main) == wanted, 20),
                 f"frame {desk.frame(main)}, wanted {wanted}")
    checks.check("the entry dialog belongs to the main window", desk.transient_for(dialog) == main.id)
    checks.check("the entry dialog asks for no task-bar button",
                 "_NET_WM_STATE_SKIP_TASKBAR" in desk.states(dialog), f"{desk.states(dialog)}")
    checks.check("the entry dialog offers no maximise",
                 "_NET_WM_ACTION_MAXIMIZE_HORZ" not in desk.allowed(dialog) and
                 "_NET_WM_ACTION_MAXIMIZE_VERT" not in desk.allowed(dialog), f"{desk.allowed(dialog)}")
    checks.check("the entry dialog stands wholly inside the work area",
                 desk.wait(lambda: inside(desk.frame(dialog), area), 10),
                 f"frame {desk.frame(dialog)}, area {area}")

    desk.activate(main)
    desk.wait(lambda: desk.active() == main.id, 20)
    desk.minimise(main)
    both_iconic = desk.wait(lambda: desk.iconic(main) and not desk.on_show(dialog), 20)
    settled = both_iconic and desk.sync_with(main)
    checks.check("the main window minimised takes the entry dialog with it, and both stay so",
                 settled and desk.iconic(main) and not desk.on_show(dialog),
                 f"main {desk.states(main)}, dialog {desk.states(dialog)}")
    desk.activate(main)
    checks.check("the main window restored from the task bar brings the entry dialog back",
                 desk.wait(lambda: desk.on_show(main) and desk.on_show(dialog), 20))
    desk.activate(dialog)
    desk.wait(lambda: desk.active() == dialog.id, 20)
    if desk.may_minimise(dialog):
        changes = desk.iconify_count(dialog)
        desk.minimise(dialog)
        if not desk.wait(lambda: desk.iconify_count(dialog) > changes, 5):
            print(f"note {checks.name}: the window manager does not minimise the entry dialog")
    else:
        print(f"note {checks.name}: the window manager offers no minimise for the entry dialog")
    # Alone it is shown again at once; a window manager that iconifies the main window with it
    # (openbox) leaves both to the main window's task-bar button.
    settled = desk.wait(lambda: (desk.on_show(main) and desk.on_show(dialog)) or
                        (desk.iconic(main) and not desk.on_show(dialog)), 20)
    if settled and desk.iconic(main):
        print(f"note {checks.name}: the window manager iconifies the main window with the dialog")
        desk.activate(main)
    checks.check("the entry dialog minimised comes back, alone or with the main window",
                 desk.wait(lambda: desk.on_show(main) and desk.on_show(dialog), 20),
                 f"main {desk.states(main)}, dialog {desk.states(dialog)}")
    editor.terminate()
    editor.wait(20)


def main(arguments):
    if len(arguments) != 7:
        print(__doc__)
        return 2
    flashpal, wordkeep, assets, note = (os.path.abspath(path) for path in arguments[:4])
    manager, mode, size = arguments[4:]
    name = f"{manager} {mode} {size}"
    desk = Desktop(manager, mode == "composited", size,
                   slow=float(os.environ.get("WORDKIT_DESKTOP_SLOW", "1")))
    try:
        desk.start()
    except Skipped as reason:
        print(f"skipped {name}: {reason}")
        desk.stop()
        return SKIPPED
    checks = Checks(name)
    try:
        check_companion(desk, checks, flashpal, assets, note)
        check_editor(desk, checks, wordkeep, note)
    finally:
        desk.stop()
    print(f"{name}: {checks.passed} passed, {checks.failures} failed")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
