"""Reads the program's combo boxes over AT-SPI as a screen reader does (the
accessible's name, then its text as the value) and checks both against
what the window shows, in the main window and the Setup dialog, before and
after the selections change.

Usage: read_combo_boxes.py <driven program> <folder>
The session bus, the accessibility bus and the X server are the caller's.
"""
import os
import select
import subprocess
import sys
import time

import pyatspi

NAMES = {"ダイス", "対象", "形式", "変換", "付加する数"}
failures = []


class Program:
    def __init__(self, path, folder):
        env = {k: v for k, v in os.environ.items()}
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8")
        self.process = subprocess.Popen([path], cwd=folder, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        self.buffer = b""

    def send(self, line):
        self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()

    def lines_until(self, last, timeout=30):
        """The lines it says up to the one that starts with `last`."""
        lines, deadline = [], time.monotonic() + timeout
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                line = line.decode()
                if line.startswith(last):
                    return lines
                lines.append(line)
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                sys.exit(f"atspi: no '{last}' from the program; it said {lines}")
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                sys.exit(f"atspi: the program ended before '{last}'; it said {lines}")
            self.buffer += chunk

    def shown_combo_boxes(self):
        self.send("combos")
        return dict(line[len("combo "):].split("=", 1)
                    for line in self.lines_until("done combos") if line.startswith("combo "))


def combo_boxes(accessible, found):
    if accessible is None:
        return found
    if accessible.getRole() == pyatspi.ROLE_COMBO_BOX:
        accessible.clearCache()
        try:
            text = accessible.queryText().getText(0, -1)
        except NotImplementedError:
            text = None
        found[accessible.name] = text
    for i in range(accessible.childCount):
        combo_boxes(accessible.getChildAtIndex(i), found)
    return found


def spoken(pid):
    """Name -> text of every combo box of the program, once all five are there."""
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                found = combo_boxes(app, {})
                if set(found) >= NAMES:
                    return found
        time.sleep(0.1)
    sys.exit("atspi: the program's combo boxes never appeared on the accessibility bus")


def compare(program, when):
    shown = program.shown_combo_boxes()
    heard = spoken(program.process.pid)
    if set(shown) != NAMES:
        failures.append(f"{when}: the window shows combo boxes named {sorted(shown)}")
    for name in NAMES:
        if heard.get(name) != shown.get(name):
            failures.append(f"{when}: '{name}' reads as {heard.get(name)!r}, "
                            f"the window shows {shown.get(name)!r}")
    return heard


def main():
    program = Program(sys.argv[1], sys.argv[2])
    try:
        program.lines_until("shown")
        program.send("setup")
        program.lines_until("dialog Form2")
        before = compare(program, "at first")
        # Another target row, then other entries in its lists and the dice.
        for name, index in (("対象", 1), ("形式", 2), ("変換", 1), ("付加する数", 3), ("ダイス", 2)):
            program.send(f"choose {name} {index}")
            program.lines_until("done choose")
        after = compare(program, "after choosing")
        for name in NAMES:
            if before.get(name) == after.get(name):
                failures.append(f"'{name}' reads {after.get(name)!r} before and after choosing")
        program.send("exit")
        program.process.wait(timeout=30)
    finally:
        if program.process.poll() is None:
            program.process.kill()
    for failure in failures:
        print("atspi:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("atspi: every combo box reads its name and the entry it shows")


main()
