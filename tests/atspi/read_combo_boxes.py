"""Reads the program's combo boxes over AT-SPI as a screen reader does (the
accessible's name, then its text as the value) and checks both against
what the window shows, in the main window and the Setup dialog, before and
after the selections change.

Usage: read_combo_boxes.py <driven program> <folder>
The session bus, the accessibility bus and the X server are the caller's.
"""
import sys
import time

import pyatspi

from driven import Program

NAMES = {"ダイス", "対象", "形式", "変換", "付加する数"}
failures = []


def shown_combo_boxes(program):
    program.send("combos")
    return dict(line[len("combo "):].split("=", 1)
                for line in program.lines_until("done combos") if line.startswith("combo "))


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
    shown = shown_combo_boxes(program)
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
    finally:
        program.finish()
    for failure in failures:
        print("atspi:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("atspi: every combo box reads its name and the entry it shows")


main()
