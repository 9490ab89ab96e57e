#!/usr/bin/env python3
"""Two machines, one folder, kept equal by two real Syncthing daemons.

Two Syncthing devices run on the loopback only (no discovery, no relays, no
NAT, static addresses, ports picked at run time), each with its home and its
synced folder in a temporary folder. A portable copy of the program lives in
a folder inside the synced folder, so its data folder is synced: the copy is
put on side A and Syncthing carries it to side B. Both copies then run at
once, each driven in its window (the program built with the tests' hand,
tests/process/driven_program.cpp): registrations, overwrites, removals,
renames and reorders interleaved on both sides, waiting for the engine to
carry each save across, and both sides saving at once. At the end both
data.dat files must be equal and hold every record once, with no conflict
copy left in either folder.

Usage: two_devices_test.py <tornelle_driven program file>
"""

import copy
import ctypes
import os
import queue
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

# Generous: a loaded machine may take long to hash, scan and carry a file.
SYNC_TIMEOUT = 90
WINDOW_TIMEOUT = 20
PROGRAM_NAME = "tornelle"
FOLDER_ID = "tornelle-data"
OTHER_MACHINE = "(他の端末"
CONFLICT_NAME = re.compile(r"sync-conflict|\.conflict-|\.unsaved-|conflicted copy|競合コピー")

problems = []


def note(text):
    print(f"two devices: {text}", flush=True)


def problem(text):
    problems.append(text)
    note(f"PROBLEM: {text}")


def end_with_the_test():
    """In a child: a SIGTERM when the test process ends, however it ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def site_line(site, user_id, password):
    return f'"{site}","{user_id}","{password}","","","","","",""\r\n'


def read_records(path):
    """(site, id, password) of each line of a data.dat, in file order."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode("cp932")
    except FileNotFoundError:
        return None
    records = []
    for line in text.split("\r\n"):
        if not line:
            continue
        cells = re.findall(r'"((?:[^"]|"")*)"', line)
        records.append(tuple(cell.replace('""', '"') for cell in cells[:3]))
    return records


def file_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except (FileNotFoundError, IsADirectoryError):
        return None


def wait_until(what, condition, timeout=SYNC_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def conflict_copies(folder):
    """Names of conflict copies under the folder, the backups' folder left out
    (a taken-in copy is moved there on purpose)."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d not in ("BK", ".stfolder", ".stversions")]
        found += [os.path.relpath(os.path.join(root, f), folder)
                  for f in files if CONFLICT_NAME.search(f)]
    return sorted(found)


class Syncthing:
    """One device: its home, its synced folder and its daemon."""

    def __init__(self, work, name):
        self.name = name
        self.home = os.path.join(work, name, "home")
        self.folder = os.path.join(work, name, "sync")
        self.log = os.path.join(work, name, "syncthing.log")
        self.port = free_port()
        self.process = None
        os.makedirs(self.folder, mode=0o700)
        # The folder's marker, which Syncthing looks for before it syncs.
        os.makedirs(os.path.join(self.folder, ".stfolder"))
        subprocess.run(["syncthing", "generate", f"--home={self.home}", "--no-default-folder"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.device_id = subprocess.run(
            ["syncthing", "serve", f"--home={self.home}", "--device-id"],
            check=True, capture_output=True, text=True).stdout.strip()

    def configure(self, other):
        path = os.path.join(self.home, "config.xml")
        tree = ET.parse(path)
        root = tree.getroot()
        options = root.find("options")
        settings = {
            "listenAddress": f"tcp://127.0.0.1:{self.port}",
            "globalAnnounceEnabled": "false",
            "localAnnounceEnabled": "false",
            "relaysEnabled": "false",
            "natEnabled": "false",
            "urAccepted": "-1",
            "startBrowser": "false",
            "crashReportingEnabled": "false",
            "autoUpgradeIntervalH": "0",
            "announceLANAddresses": "false",
            "stunKeepaliveStartS": "0",
            "reconnectionIntervalS": "1",
        }
        for key, value in settings.items():
            element = options.find(key)
            if element is None:
                element = ET.SubElement(options, key)
            element.text = value
        # No web interface: nothing listens but the sync port.
        root.find("gui").set("enabled", "false")
        # The other device and the shared folder from the defaults Syncthing
        # itself starts from, as its interface adds them: an option left
        # out would be taken as 0 (maxConflicts 0 drops the losing version
        # of a file both devices changed, with no conflict copy).
        defaults = root.find("defaults")
        device = copy.deepcopy(defaults.find("device"))
        device.set("id", other.device_id)
        device.set("name", other.name)
        device.find("address").text = f"tcp://127.0.0.1:{other.port}"
        root.append(device)
        folder = copy.deepcopy(defaults.find("folder"))
        folder.attrib.update(id=FOLDER_ID, label="Tornelle", path=self.folder,
                             rescanIntervalS="2", fsWatcherEnabled="true", fsWatcherDelayS="1")
        for member in folder.findall("device"):
            folder.remove(member)
        for member in (self, other):
            folder.insert(1, ET.Element("device", id=member.device_id, introducedBy=""))
        # A pull that found the file changed under it is tried again after
        # this pause instead of a minute.
        folder.find("pullerPauseS").text = "2"
        root.append(folder)
        tree.write(path)

    def start(self):
        env = dict(os.environ, HOME=self.home, STNOUPGRADE="1", STNORESTART="1")
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                ["syncthing", "serve", f"--home={self.home}", "--no-browser", "--no-restart",
                 "--no-upgrade"], stdout=log, stderr=subprocess.STDOUT, env=env,
                start_new_session=True, preexec_fn=end_with_the_test)

    def connected(self):
        with open(self.log, "rb") as log:
            return b"Established secure connection" in log.read()

    def terminate(self):
        # The whole group: the daemon runs under a monitor process.
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)

    def wait(self):
        if self.process:
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()


class Program:
    """One copy of the program, started in its data folder, with the hand's
    commands on its standard input and its reports read from its output."""

    def __init__(self, name, data_folder, home):
        self.name = name
        self.data_folder = data_folder
        self.lines = queue.Queue()
        self.boxes = []
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "offscreen",
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_RUNTIME_DIR": home,
        }
        for keep in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if keep in os.environ:
                env[keep] = os.environ[keep]
        self.process = subprocess.Popen(
            [os.path.join(data_folder, PROGRAM_NAME)], cwd=data_folder, env=env,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=end_with_the_test)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if line.startswith("box "):
                self.boxes.append(line[4:])
                note(f"{self.name}: box {line[4:]}")
            self.lines.put(line)
        self.lines.put(None)

    def wait_for(self, prefix, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if line is None:
                return None
            if line.startswith(prefix):
                return line[len(prefix):]

    def do(self, command, timeout=60):
        """Sends a command and waits for the hand to have done it."""
        self.process.stdin.write((command + "\n").encode("utf-8"))
        self.process.stdin.flush()
        word = command.split(" ", 1)[0]
        if self.wait_for(f"done {word}", timeout) is None:
            raise RuntimeError(f"{self.name}: '{command}' was not done")

    def sites(self):
        self.process.stdin.write(b"sites\n")
        self.process.stdin.flush()
        shown = self.wait_for("sites ", 30)
        if shown is None:
            raise RuntimeError(f"{self.name}: the list could not be read")
        self.wait_for("done sites", 30)
        return [s for s in shown.split("|") if s and s != "---Removed---"]

    # What a user does in the window.
    def register(self, site, user_id):
        self.do(f"type Text1_1 {user_id}")
        self.do(f"type Text1_0 {site}")
        self.do("answer はい")  # to an overwrite's question
        self.do("press regist")

    def remove(self, site):
        self.do(f"select {site}")
        self.do("answer はい")
        self.do("press remove")

    def rename(self, site, new_name):
        self.do(f"select {site}")
        self.do(f"typein {new_name}")
        self.do("press rename")

    def move(self, site, key):
        self.do(f"select {site}")
        self.do(f"press {key}")

    def close(self):
        self.do("close")
        try:
            return self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class TwoDevices:
    def __init__(self, work, program_file):
        self.work = work
        self.program_file = program_file
        self.a = Syncthing(work, "A")
        self.b = Syncthing(work, "B")
        self.a.configure(self.b)
        self.b.configure(self.a)
        self.data = {side: os.path.join(side.folder, "Tornelle") for side in (self.a, self.b)}
        self.programs = {}

    def data_file(self, side):
        return os.path.join(self.data[side], "data.dat")

    def start_engines(self):
        self.a.start()
        self.b.start()
        if not wait_until("connected", lambda: self.a.connected() and self.b.connected(), 60):
            raise RuntimeError("the two Syncthing devices did not connect")
        note("the two devices are connected")

    def settled(self):
        """Both data folders hold the same files, conflict copies aside."""
        def files(side):
            found = {}
            for root, dirs, names in os.walk(self.data[side]):
                for n in names:
                    if n.startswith(".syncthing.") or n == ".tornelle.lock":
                        continue
                    path = os.path.join(root, n)
                    found[os.path.relpath(path, self.data[side])] = file_bytes(path)
            return found
        return files(self.a) == files(self.b)

    def quiet(self):
        return (self.settled() and not conflict_copies(self.a.folder) and
                not conflict_copies(self.b.folder))

    def same_data(self):
        a = file_bytes(self.data_file(self.a))
        return a is not None and a == file_bytes(self.data_file(self.b))

    def step(self, side, what, act):
        """Acts on one side, checks that it saved, and waits for the engine
        to carry the save to the other side."""
        before = file_bytes(self.data_file(side))
        act(self.programs[side])
        if file_bytes(self.data_file(side)) == before:
            problem(f"{what}: {side.name}'s data.dat did not change")
        self.wait_for_engine(what)

    def wait_for_engine(self, what):
        started = time.monotonic()
        if not wait_until(what, self.same_data):
            problem(f"after {what}, the two data.dat files did not become equal "
                    f"in {SYNC_TIMEOUT} s")
            return False
        note(f"{what}: carried across in {time.monotonic() - started:.1f} s")
        return True

    def wait_for_window(self, side, present, absent=()):
        """Waits until the side's window lists the sites `present` and not the
        sites `absent`, as the other machine's change brings them."""
        program = self.programs[side]
        shown = []

        def ready():
            shown[:] = program.sites()
            return all(s in shown for s in present) and not any(s in shown for s in absent)
        if not wait_until("window", ready, WINDOW_TIMEOUT):
            problem(f"{program.name}'s window did not show the other machine's change "
                    f"(wanted {list(present)}, not {list(absent)}; it shows {shown})")

    def seed(self):
        """The portable copy and its records on A, carried to B by the engine."""
        folder = self.data[self.a]
        os.makedirs(folder, mode=0o700)
        shutil.copy2(self.program_file, os.path.join(folder, PROGRAM_NAME))
        with open(os.path.join(folder, "data.dat"), "wb") as f:
            for i in (1, 2, 3):
                f.write(site_line(f"site{i}", f"id-site{i}", f"pw-site{i}").encode("cp932"))
        started = time.monotonic()
        program_on_b = os.path.join(self.data[self.b], PROGRAM_NAME)
        if not wait_until("seed", lambda: self.settled() and os.access(program_on_b, os.X_OK)):
            raise RuntimeError("the portable folder did not reach B")
        note(f"the portable folder reached B in {time.monotonic() - started:.1f} s")

    def start_program(self, side):
        program = Program(side.name, self.data[side], side.home)
        self.programs[side] = program
        if program.wait_for("shown", 90) is None:
            raise RuntimeError(f"{side.name}: the window did not appear")
        return program


def both_at_once(two, on_a, on_b, holds_both):
    """A registers on_a and B on_b (a site and its ID) at the same moment,
    then waits until both data.dat files are equal, hold both saves
    (holds_both of their sites and IDs) and no conflict copy is left."""
    pair = ((two.programs[two.a], on_a), (two.programs[two.b], on_b))
    for program, (site, user_id) in pair:
        program.do(f"type Text1_1 {user_id}")
        program.do(f"type Text1_0 {site}")
        program.do("answer はい")  # to an overwrite's question
    for program, _ in pair:
        program.process.stdin.write(b"press regist\n")
        program.process.stdin.flush()
    for program, _ in pair:
        if program.wait_for("done press", 60) is None:
            raise RuntimeError(f"{program.name}: the registration was not done")
        # The engine keeps the losing save as its conflict copy: take it in.
        program.do("answer はい")
    what = f"A saved {on_a[0]} and B {on_b[0]} at once"
    started = time.monotonic()

    def settled():
        records = read_records(two.data_file(two.a)) or []
        return (two.same_data() and
                holds_both([r[0] for r in records], [r[1] for r in records]) and
                not conflict_copies(two.a.folder) and not conflict_copies(two.b.folder))
    if wait_until(what, settled):
        note(f"{what}: settled with both in {time.monotonic() - started:.1f} s")
    else:
        records = read_records(two.data_file(two.a))
        problem(f"{what}: the files did not settle with both saves and no conflict copy "
                f"(A's data.dat: {records}; conflict copies on A: "
                f"{conflict_copies(two.a.folder)}, on B: {conflict_copies(two.b.folder)})")


def expected_sites():
    return {"site1", "site3-renamed", "alpha.example", "beta.example", "gamma.example",
            "delta.example", "epsilon.example", "zeta.example"}


def run(two):
    a_side, b_side = two.a, two.b
    two.start_engines()
    two.seed()
    a = two.start_program(a_side)
    # What the first start wrote (the settings at close aside) reaches B
    # before B starts, as it would on a machine that was off meanwhile.
    if not wait_until("first start", two.settled):
        problem("what A's first start wrote did not reach B")
    b = two.start_program(b_side)
    note("both windows are open")

    # Saves one after the other, each carried across before the other side acts.
    two.step(a_side, "A registered alpha.example", lambda p: p.register("alpha.example", "id-alpha"))
    two.wait_for_window(b_side, ["alpha.example"])
    two.step(b_side, "B registered beta.example", lambda p: p.register("beta.example", "id-beta"))
    two.wait_for_window(a_side, ["beta.example"])
    two.step(a_side, "A registered gamma.example", lambda p: p.register("gamma.example", "id-gamma"))
    two.wait_for_window(b_side, ["gamma.example"])
    two.step(b_side, "B overwrote alpha.example",
             lambda p: p.register("alpha.example", "id-alpha-B"))
    two.step(a_side, "A removed site2", lambda p: p.remove("site2"))
    two.wait_for_window(b_side, [], ["site2"])
    two.step(b_side, "B renamed site3", lambda p: p.rename("site3", "site3-renamed"))
    two.wait_for_window(a_side, ["site3-renamed"], ["site3"])
    # A reorder goes to the file with the next save.
    a.move("gamma.example", "down")
    two.step(a_side, "A moved gamma.example down and registered delta.example",
             lambda p: p.register("delta.example", "id-delta"))
    two.wait_for_window(b_side, ["delta.example"])

    # Both sides save at once, before the engine can carry either: two new
    # sites, then one site overwritten on both sides in different ways.
    both_at_once(two, ("epsilon.example", "id-epsilon"), ("zeta.example", "id-zeta"),
                 lambda sites, ids: "epsilon.example" in sites and "zeta.example" in sites)
    both_at_once(two, ("beta.example", "id-beta-A"), ("beta.example", "id-beta-B"),
                 lambda sites, ids: {"id-beta-A", "id-beta-B"} <= set(ids))
    two.wait_for_window(a_side, ["epsilon.example", "zeta.example"])
    two.wait_for_window(b_side, ["epsilon.example", "zeta.example"])

    # The closing's reorder on B, then A closes once that reached it. Each
    # closes once the folders are equal and every conflict copy the engine
    # made meanwhile has been offered and taken in by a window still open.
    for program in (a, b):
        program.do("answer はい")  # to the offer of a conflict copy
    if not wait_until("quiet", two.quiet):
        problem("before B closed, the folders did not settle without conflict copies")
    b.move("site1", "up")
    order_b = b.sites()
    note(f"B's list at close: {order_b}")
    status = b.close()
    if status != 0:
        problem(f"B's program ended with status {status}")
    two.wait_for_engine("B closed")
    a.do("answer はい")
    if not wait_until("quiet", two.quiet):
        problem("after B closed, the folders did not settle without conflict copies")
    status = a.close()
    if status != 0:
        problem(f"A's program ended with status {status}")
    if not wait_until("settled", two.settled):
        problem("the data folders did not become equal after A closed")
    # Let a late conflict copy show before the engines stop.
    time.sleep(3)

    # The outcome.
    records_a = read_records(two.data_file(a_side))
    records_b = read_records(two.data_file(b_side))
    if file_bytes(two.data_file(a_side)) != file_bytes(two.data_file(b_side)):
        problem("the two data.dat files differ")
    for side, records in (("A", records_a), ("B", records_b)):
        sites = [r[0] for r in records or []]
        note(f"{side}'s data.dat: {sites}")
        doubled = sorted({s for s in sites if sites.count(s) > 1})
        if doubled:
            problem(f"{side}'s data.dat holds these sites more than once: {doubled}")
        lost = sorted(expected_sites() - set(sites))
        if lost:
            problem(f"{side}'s data.dat lost these sites: {lost}")
        extra = sorted(s for s in set(sites) - expected_sites()
                       if not s.startswith(f"beta.example {OTHER_MACHINE}"))
        if extra:
            problem(f"{side}'s data.dat holds sites that should not be there: {extra}")
        ids = {r[0]: r[1] for r in records or []}
        if ids.get("alpha.example") != "id-alpha-B":
            problem(f"{side}'s alpha.example is not B's overwrite: {ids.get('alpha.example')}")
        # Changed on both sides at once: both records, the other machine's
        # under a name of its own.
        betas = [r for r in records or [] if r[0].startswith("beta.example")]
        if (sorted(r[1] for r in betas) != ["id-beta-A", "id-beta-B"] or
                not any(r[0] == "beta.example" for r in betas) or
                not any(OTHER_MACHINE in r[0] for r in betas)):
            problem(f"{side}'s data.dat does not hold both sides' beta.example: {betas}")
    for side in (a_side, b_side):
        left = conflict_copies(side.folder)
        if left:
            problem(f"conflict copies left on {side.name}: {left}")
    for side, program in ((a_side, a), (b_side, b)):
        note(f"{side.name} showed {len(program.boxes)} boxes")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: two_devices_test.py <tornelle_driven>")
    program_file = os.path.abspath(sys.argv[1])
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix="tornelle-two-devices-")
    two = None

    def end(*_):
        raise KeyboardInterrupt
    for ending in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(ending, end)
    try:
        two = TwoDevices(work, program_file)
        run(two)
    except (RuntimeError, KeyboardInterrupt) as stopped:
        problem(f"stopped: {stopped}")
    finally:
        if two:
            for program in two.programs.values():
                program.kill()
            for side in (two.a, two.b):
                side.terminate()
            for side in (two.a, two.b):
                side.wait()
            if problems:
                for side in (two.a, two.b):
                    with open(side.log, "rb") as log:
                        tail = log.read().decode("utf-8", "replace").splitlines()[-15:]
                    for line in tail:
                        note(f"syncthing {side.name}: {line}")
        shutil.rmtree(work, ignore_errors=True)
    took = time.monotonic() - started
    if problems:
        note(f"FAILED in {took:.0f} s, {len(problems)} problem(s)")
        sys.exit(1)
    note(f"passed in {took:.0f} s")


if __name__ == "__main__":
    main()
