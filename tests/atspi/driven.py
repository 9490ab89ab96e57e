"""The driven program (tests/process/driven_program.cpp) under a screen
reader's eyes: started on Qt's X11 platform with its accessibility bridge
on, commanded over its standard input, and found on the accessibility bus.
The session bus, the accessibility bus and the X server are the caller's.
"""
import os
import select
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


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

    def said(self, command, what):
        """What the program answers to `command` on its line `what ...`."""
        self.send(command)
        for line in self.lines_until("done " + command.split(" ", 1)[0]):
            if line.startswith(what + " "):
                return line[len(what) + 1:]
            if line == what:
                return ""
        sys.exit(f"atspi: no '{what}' from the program for '{command}'")

    def application(self, timeout=60):
        """The program's application on the accessibility bus. A loaded
        machine may take long to register it; with a listener registered the
        desktop's list of applications follows the bus's events, so they are
        delivered while waiting."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            desktop.clearCache()  # a registration after the first look is missed otherwise
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            while context.iteration(False):
                pass
            time.sleep(0.1)
        sys.exit("atspi: the program never appeared on the accessibility bus")

    def finish(self):
        if self.process.poll() is None:
            self.send("exit")
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()


def descendants(accessible):
    """The accessible and everything below it, depth first."""
    if accessible is None:
        return
    yield accessible
    for i in range(accessible.childCount):
        yield from descendants(accessible.getChildAtIndex(i))
