"""Hears the main window and the Setup dialog over AT-SPI as a screen reader
does and checks what it hears against what the window shows: a generated
value reaches a listener in the event of its field's text change; the
field captions offer the action "コピー", which copies the field; the three
"クリア" buttons have names of their own; the dictionary panel is named;
the Setup dialog's strength is heard with its figure, as it changes.

Usage: hear_window.py <driven program> <folder>
The session bus, the accessibility bus and the X server are the caller's.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

from driven import Program, descendants

failures = []
inserted = []  # (name of the source, its role, the text inserted, at which offset)


def on_insert(event):
    try:
        inserted.append((event.source.name, event.source.getRole(), event.any_data, event.detail1))
    except Exception:  # a source gone meanwhile tells nothing
        pass


def pump(seconds, until=lambda: False):
    """Delivers the bus's events to the listener for up to `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not until():
        while context.iteration(False):
            pass
        time.sleep(0.02)


def check(condition, failure):
    if not condition:
        failures.append(failure)


def named(root, name):
    found = []
    for accessible in descendants(root):
        accessible.clearCache()
        if accessible.name == name:
            found.append(accessible)
    return found


def action_names(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def generated_value_is_heard(program):
    """Alt+1 makes an ID with the focus left in Site: the ID field's text
    change carries the whole new value, from its start, to a listener."""
    pump(1)  # the bridge hears of the listener before the key
    focus = program.said("focus", "focus")
    inserted.clear()
    program.send("keys Alt+1")
    program.lines_until("done keys")

    def into_id():
        return [text for name, role, text, at in inserted
                if name == "ID" and role != pyatspi.ROLE_LABEL and at == 0 and text]

    pump(10, until=into_id)
    shown = program.said("text Text1_1", "text")
    check(shown != "", "Alt+1 made no ID")
    check(into_id() == [shown],
          f"the ID field's text change carried {into_id()!r}, the field shows {shown!r}")
    after = program.said("focus", "focus")
    check(focus != "" and after == focus, f"Alt+1 moved the focus from {focus!r} to {after!r}")


def captions_copy(program, app):
    program.send("keys Alt+2")
    program.lines_until("done keys")
    password = program.said("text Text1_2", "text")
    captions = [a for a in named(app, "Pass") if a.getRole() == pyatspi.ROLE_LABEL]
    check(len(captions) == 1, f"{len(captions)} captions named Pass")
    for name in ("Site", "ID", "Pass", "Name", "Etc", "Birth", "Add", "Num", "Memo"):
        labels = [a for a in named(app, name) if a.getRole() == pyatspi.ROLE_LABEL]
        check([action_names(a) for a in labels] == [["コピー"]],
              f"the caption {name} offers {[action_names(a) for a in labels]}")
    if captions and action_names(captions[0]) == ["コピー"]:
        captions[0].queryAction().doAction(0)
        check(program.said("clipboard", "clipboard") == password,
              "the caption's コピー did not put the password on the clipboard")


def names_in_main_window(app):
    check(named(app, "クリア") == [], "a button is still named plain クリア")
    for name in ("入力欄をクリア", "絞り込みをクリア"):
        check(len(named(app, name)) == 1, f"no one button named {name}")
    panels = named(app, "辞書")
    check(any(named(panel, "辞書ファイル") for panel in panels),
          "no accessible named 辞書 holds the dictionary list")


def setup_dialog(program, app):
    program.send("setup")
    program.lines_until("dialog Form2")
    check(len(named(app, "付加する文字をクリア")) == 1, "no button named 付加する文字をクリア")
    for target in (None, 1):  # as it opens (ID), then Pass
        if target is not None:
            program.send(f"choose 対象 {target}")
            program.lines_until("done choose")
            pump(1)
        shown = program.said("text Strength", "text")
        heard = [a.name for a in descendants(app)
                 if (a.clearCache() or True) and a.name.startswith("強度")]
        check(shown.startswith("強度 約") and heard == [shown],
              f"the strength reads {heard!r}, the dialog shows {shown!r}")


def main():
    program = Program(sys.argv[1], sys.argv[2])
    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
    try:
        program.lines_until("shown")
        app = program.application()
        generated_value_is_heard(program)
        captions_copy(program, app)
        names_in_main_window(app)
        setup_dialog(program, app)
    finally:
        program.finish()
    for failure in failures:
        print("atspi:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("atspi: the generated ID reached the listener; captions copy; every name heard")


main()
