#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""syncthing_merge.py BOOK_SIDE WORDNOTE

Two machines that share a book folder through the real Syncthing: two instances of it, each
with a home and a configuration of its own, on the loopback address only (discovery, relays,
NAT traversal, usage reports and upgrades off), each told the other's device id and both sharing
one folder. On each side the editor's logic runs in a process of its own (book_side). The
folder is paused on both, each side changes the book its own way, the folder is resumed, and
Syncthing leaves a conflict copy; the editor on one side merges it. Afterwards both machines'
books hold every word of both sides, each once, and `wordnote review` gives the same output on
both for the grades each machine gave meanwhile. Every wait waits for what Syncthing reports
through its REST API (events, long-polled), never for a set time. Exits 77 (skipped) without
Syncthing.
"""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import xml.etree.ElementTree as ElementTree

FOLDER = "books"
BOOK = "notebook.note"
WAIT_SECONDS = 60

failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok   " if ok else "FAIL ") + what + ("" if ok or not detail else "\n     " + detail))
    if not ok:
        failures += 1


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def set_text(parent, tag, text):
    element = parent.find(tag)
    if element is None:
        element = ElementTree.SubElement(parent, tag)
    element.text = text


class Syncthing:
    """One machine's Syncthing, in a home of its own under `root`."""

    def __init__(self, name, root, program):
        self.name = name
        self.program = program
        self.home = os.path.join(root, name, "syncthing")
        self.folder = os.path.join(root, name, FOLDER)
        os.makedirs(os.path.join(self.folder, ".stfolder"))
        self.env = dict(os.environ, HOME=os.path.join(root, name, "home"), STNODEFAULTFOLDER="1",
                        STNOUPGRADE="1", STNORESTART="1")
        os.makedirs(self.env["HOME"])
        generated = subprocess.run([program, "generate", "--home=" + self.home,
                                    "--no-default-folder", "--skip-port-probing"],
                                   env=self.env, capture_output=True, text=True, check=True)
        self.device = re.search(r"Device ID: ([A-Z0-9-]+)",
                                generated.stdout + generated.stderr).group(1)
        self.gui_port = free_port()
        self.listen_port = free_port()
        self.config = os.path.join(self.home, "config.xml")
        self.api_key = ElementTree.parse(self.config).getroot().find("gui/apikey").text
        self.process = None
        self.log = []
        self.log_changed = threading.Condition()
        self.last_event = 0

    def configure(self, other):
        tree = ElementTree.parse(self.config)
        root = tree.getroot()
        set_text(root, "gui/address", "127.0.0.1:%d" % self.gui_port)
        options = root.find("options")
        for tag, value in [("listenAddress", "tcp://127.0.0.1:%d" % self.listen_port),
                           ("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                           ("relaysEnabled", "false"), ("natEnabled", "false"),
                           ("stunKeepaliveStartS", "0"), ("stunKeepaliveMinS", "0"),
                           ("urAccepted", "-1"), ("autoUpgradeIntervalH", "0"),
                           ("startBrowser", "false"), ("crashReportingEnabled", "false")]:
            set_text(options, tag, value)
        device = ElementTree.SubElement(root, "device", id=other.device, name=other.name,
                                        compression="metadata", introducer="false")
        set_text(device, "address", "tcp://127.0.0.1:%d" % other.listen_port)
        # Scans only when asked; conflict copies kept as Syncthing keeps them by default (a
        # folder written into the file starts from none).
        folder = ElementTree.SubElement(root, "folder", id=FOLDER, label=FOLDER, path=self.folder,
                                        type="sendreceive", rescanIntervalS="3600",
                                        fsWatcherEnabled="false")
        set_text(folder, "maxConflicts", "10")
        for member in (self, other):
            ElementTree.SubElement(folder, "device", id=member.device)
        tree.write(self.config)

    def start(self):
        self.process = subprocess.Popen(
            [self.program, "serve", "--home=" + self.home, "--no-browser", "--no-restart",
             "--no-upgrade", "--logflags=0"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        threading.Thread(target=self._read_log, daemon=True).start()

    def _read_log(self):
        for line in self.process.stdout:
            with self.log_changed:
                self.log.append(line.rstrip("\n"))
                self.log_changed.notify_all()
        with self.log_changed:
            self.log.append("(ended)")
            self.log_changed.notify_all()

    def wait_for_log(self, text):
        """Waits until Syncthing logs a line holding `text`."""
        deadline = time.monotonic() + WAIT_SECONDS
        with self.log_changed:
            while not any(text in line for line in self.log):
                left = deadline - time.monotonic()
                if left <= 0 or "(ended)" in self.log:
                    raise RuntimeError("%s never logged %r:\n%s" % (self.name, text,
                                                                     "\n".join(self.log[-30:])))
                self.log_changed.wait(left)

    def api(self, method, path, body=None, timeout=15):
        request = urllib.request.Request(
            "http://127.0.0.1:%d%s" % (self.gui_port, path), method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"X-API-Key": self.api_key, "Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            text = answer.read().decode()
        return json.loads(text) if text.strip() else None

    def next_events(self, seconds):
        """The events since the last ones seen, waiting up to `seconds` for one to come."""
        events = self.api("GET", "/rest/events?since=%d&timeout=%d" % (self.last_event, seconds),
                          timeout=seconds + 15) or []
        if events:
            self.last_event = events[-1]["id"]
        return events

    def set_paused(self, paused):
        self.api("PATCH", "/rest/config/folders/" + FOLDER, {"paused": paused})

    def scan(self):
        self.api("POST", "/rest/db/scan?folder=" + FOLDER, timeout=60)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def wait_until(what, condition, instances, event=None):
    """Waits, an event of Syncthing at a time, until the condition holds (or, with `event`,
    until an event of that type has come): false after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    seen = set()
    while True:
        if (event is None and condition()) or (event is not None and seen >= event):
            return True
        if time.monotonic() > deadline:
            print("     (waited %d s for %s)" % (WAIT_SECONDS, what))
            return False
        for instance in instances:
            for happened in instance.next_events(1):
                seen.add((instance.name, happened["type"]))


class BookSide:
    """One machine's editor logic: a process read and written a line at a time."""

    def __init__(self, name, root, program):
        self.name = name
        base = os.path.join(root, name)
        self.trash = os.path.join(base, "data", "Trash", "files")
        self.env = dict(os.environ, XDG_STATE_HOME=os.path.join(base, "state"),
                        XDG_DATA_HOME=os.path.join(base, "data"),
                        XDG_CONFIG_HOME=os.path.join(base, "config"),
                        HOME=os.path.join(base, "home"), LC_ALL="C.UTF-8", LANGUAGE="",
                        QT_QPA_PLATFORM="offscreen")
        self.process = subprocess.Popen([program], env=self.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, encoding="utf-8")

    def wordnote(self, program, *args):
        """wordnote run on this machine: its standard output, or None when it failed."""
        run = subprocess.run([program, *args], env=self.env, capture_output=True, text=True)
        if run.returncode != 0:
            print("     wordnote %s: %s" % (" ".join(args), run.stderr.strip()))
            return None
        return run.stdout

    def do(self, *line):
        self.process.stdin.write(" ".join(line[:1]) + (" " + "\t".join(line[1:]) if line[1:]
                                                        else "") + "\n")
        self.process.stdin.flush()
        reply = []
        for answer in self.process.stdout:
            answer = answer.rstrip("\n")
            if answer == "done":
                return reply
            reply.append(answer)
        raise RuntimeError("%s's editor ended" % self.name)

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=15)


def read(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except FileNotFoundError:
        return None


def copies_in(folder):
    return sorted(name for name in os.listdir(folder)
                  if name.startswith("notebook.sync-conflict-") and name.endswith(".note"))


def main():
    side_program, wordnote = sys.argv[1], sys.argv[2]
    program = shutil.which("syncthing")
    if program is None:
        print("syncthing is not installed: skipped")
        return 77
    root = tempfile.mkdtemp(prefix="wordkit-sync-")
    machines, editors = [], []
    try:
        laptop, desktop = Syncthing("laptop", root, program), Syncthing("desktop", root, program)
        machines = [laptop, desktop]
        laptop.configure(desktop)
        desktop.configure(laptop)
        for machine in machines:
            machine.start()
        for machine in machines:
            machine.wait_for_log("GUI and API listening on")
        check("both machines connect to each other on the loopback address",
              wait_until("the connection", None, machines,
                         event={("laptop", "DeviceConnected"), ("desktop", "DeviceConnected")}))

        # The book starts on the laptop and reaches the desktop.
        books = {machine.name: os.path.join(machine.folder, BOOK) for machine in machines}
        with open(os.path.join(root, "start.tsv"), "w", encoding="utf-8") as start:
            start.write("川\tかわ\t강\t1\n山\tやま\t산\t1\n猫\tねこ\t고양이\t1\n海\tうみ\t바다\t1\n")
        subprocess.run([wordnote, "import", os.path.join(root, "start.tsv"), "-o",
                        books["laptop"]], check=True)
        laptop.scan()
        check("the book reaches the desktop",
              wait_until("the book on the desktop",
                         lambda: read(books["desktop"]) == read(books["laptop"]), machines))
        editors = [BookSide("laptop", root, side_program), BookSide("desktop", root, side_program)]
        at = {editor.name: editor for editor in editors}
        for name, editor in at.items():
            check(name + "'s editor opens the book", editor.do("open", books[name]) == ["opened"])

        # Apart: each changes the book its own way, the desktop last.
        for machine in machines:
            machine.set_paused(True)
        check("the folder is paused on both",
              wait_until("the pause", None, machines,
                         event={("laptop", "FolderPaused"), ("desktop", "FolderPaused")}))
        for line in [("add", "犬", "いぬ", "개"), ("modify", "川", "かわ", "시내"),
                     ("modify", "猫", "ねこ", "집고양이"), ("delete", "海")]:
            check("the laptop: " + " ".join(line), at["laptop"].do(*line) == ["saved"])
        for line in [("add", "鳥", "とり", "새"), ("modify", "山", "やま", "높은 산"),
                     ("modify", "猫", "ねこ", "야옹이")]:
            check("the desktop: " + " ".join(line), at["desktop"].do(*line) == ["saved"])
        # Each grades words too, into a review log of its own beside the book.
        for name, grades in [("laptop", [("猫", "good", "2027-01-01T10:00"),
                                         ("川", "again", "2027-01-01T10:01")]),
                             ("desktop", [("山", "good", "2027-01-01T11:00"),
                                          ("猫", "again", "2027-01-01T11:05")])]:
            for word, grade, moment in grades:
                check("the %s grades %s %s" % (name, word, grade),
                      at[name].wordnote(wordnote, "review", books[name], "--grade", word, grade,
                                        "--at", moment) == "")
        # The desktop's save is the later one by a clear margin, whatever the clock's step.
        later = max(os.stat(path).st_mtime for path in books.values()) + 2
        os.utime(books["desktop"], (later, later))

        for machine in machines:
            machine.set_paused(False)
        check("Syncthing leaves the same conflict copy of the book on both machines",
              wait_until("the conflict copy", lambda: all(
                  len(copies_in(machine.folder)) == 1 for machine in machines)
                  and copies_in(laptop.folder) == copies_in(desktop.folder)
                  and read(books["laptop"]) == read(books["desktop"]), machines))
        copy = copies_in(laptop.folder)[0] if copies_in(laptop.folder) else ""

        # The laptop's editor follows the book Syncthing replaced, finds the copy and merges it.
        followed = at["laptop"].do("follow")
        check("the laptop's editor asks once, and merges",
              followed == ["asked: 다른 기기에서 바꾼 같은 단어장이 1개 있습니다. 합칠까요?",
                           "merged 1"], repr(followed))
        check("the merged copy is in the laptop's trash",
              os.path.exists(os.path.join(at["laptop"].trash, copy)))
        laptop.scan()
        check("the merged book, and the copy's removal, reach the desktop",
              wait_until("the merge on the desktop", lambda: read(books["desktop"]) ==
                         read(books["laptop"]) and not copies_in(desktop.folder), machines))
        check("the desktop's editor takes in the merged book without asking",
              at["desktop"].do("follow") == [])

        expected = ["山\tやま\t높은 산\t2", "川\tかわ\t시내\t2", "犬\tいぬ\t개\t1",
                    "猫\tねこ\t야옹이\t3", "鳥\tとり\t새\t1"]
        for name, editor in at.items():
            words = editor.do("words")
            check(name + "'s book holds every word of both sides, each once", words == expected,
                  "\n     ".join(words))
        check("both books are the same file", read(books["laptop"]) == read(books["desktop"]))
        check("nothing is left in the desktop's trash", not os.path.exists(at["desktop"].trash))

        # The grades of both machines, in two logs that sync as they are, read the same on both.
        logs = {machine.name: os.path.join(machine.folder, "notebook.review")
                for machine in machines}

        def logs_alike():
            found = [sorted(os.listdir(folder)) if os.path.isdir(folder) else []
                     for folder in logs.values()]
            return (len(found[0]) == 2 and found[0] == found[1] and
                    all(read(os.path.join(logs["laptop"], name)) ==
                        read(os.path.join(logs["desktop"], name)) for name in found[0]))
        check("both machines' review logs reach both", wait_until("the review logs", logs_alike,
                                                                  machines))
        reviews = {name: editor.wordnote(wordnote, "review", books[name], "--at", "2027-01-03")
                   for name, editor in at.items()}
        graded = [line.split("\t")[0] for line in (reviews["laptop"] or "").splitlines()]
        check("wordnote review gives the same output on both machines",
              reviews["laptop"] is not None and reviews["laptop"] == reviews["desktop"],
              repr(reviews))
        check("... with the grades of both", graded == ["山", "川", "猫"], repr(graded))
    finally:
        for editor in editors:
            editor.stop()
        for machine in machines:
            machine.stop()
        if failures:
            for machine in machines:
                print("--- %s's Syncthing log (last lines)" % machine.name)
                print("\n".join(machine.log[-40:]))
        shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
