"""atspi_bench.py: what an assistive technology costs the real program.

Runs the real quillbox main window (the example project) under the X server
and D-Bus session of the caller (tests/platform/with_xvfb.sh and
tests/access_gtk/with_atspi.sh), in fresh processes, alternately without
any AT-SPI client and with one that has walked the whole tree (as a screen
reader does on its first look) and listens to every event a screen reader
listens to. Each run sends the window a burst of pointer moves across it,
then a burst of Tab presses (which move the focus, so a listener hears of
each one), and takes the CPU time the program spent on each burst from
/proc. Prints the cost of a move and of a key both ways and their ratios
(the best of the rounds, each way); --check exits 3 when either ratio
reaches 2.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

EVENTS = [
    "object:state-changed",
    "object:property-change",
    "object:children-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:selection-changed",
    "object:value-changed",
    "window",
    "focus:",
]


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def cpu_seconds(pid):
    """CPU time of all the program's threads, to the nanosecond (the
    scheduler's own account; /proc/PID/stat counts in 10 ms ticks)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def settle(pid, quiet=0.3, limit=30.0):
    """Waits until the program has used no CPU for `quiet` seconds, pumping
    the listener's events meanwhile."""
    end = time.monotonic() + limit
    last = cpu_seconds(pid)
    still = time.monotonic()
    while time.monotonic() < end:
        pump()
        time.sleep(0.02)
        now = cpu_seconds(pid)
        if now != last:
            last, still = now, time.monotonic()
        elif time.monotonic() - still >= quiet:
            return


def xdotool(arguments):
    """Runs xdotool while the listener keeps taking its events."""
    process = subprocess.Popen(["xdotool", *arguments], stdout=subprocess.DEVNULL)
    while process.poll() is None:
        pump()
        time.sleep(0.005)
    if process.returncode != 0:
        raise RuntimeError("xdotool failed: " + " ".join(arguments[:4]))


def window_of(pid):
    end = time.monotonic() + 15
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Quillbox"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError("the quillbox window never appeared")


def walk(accessible):
    count = 1
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            child.getState()
            child.name
            count += walk(child)
    return count


def application(pid):
    end = time.monotonic() + 15
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    raise RuntimeError("quillbox never showed up on the AT-SPI bus")


def one_run(binary, folder, listening, moves, keys):
    """CPU seconds the program spent on the pointer burst and the key burst."""
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, ".data"), GSETTINGS_BACKEND="memory")
    program = subprocess.Popen([binary, "demo.qbx"], cwd=folder, env=environment, stderr=subprocess.DEVNULL)
    heard = []
    try:
        window = window_of(program.pid)
        if listening:
            nodes = walk(application(program.pid))
            if nodes < 20:
                raise RuntimeError(f"the client sees only {nodes} accessibles")
            for event in EVENTS:
                pyatspi.Registry.registerEventListener(heard.append, event)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                                  text=True).stdout
        values = dict(line.split("=") for line in geometry.split())
        x, y, width, height = (int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        settle(program.pid)

        # Back and forth along a line through the buttons, the table and
        # the option panels: buttons light up, tooltips are due.
        path = []
        for i in range(moves):
            t = i % 200 / 199 if (i // 200) % 2 == 0 else 1 - i % 200 / 199
            path += ["mousemove", str(x + 10 + int(t * (width - 20))), str(y + 10 + int(t * (height - 20)))]
            # A pause, so that GDK does not fold the moves into one.
            path += ["sleep", "0.004"]
        before = cpu_seconds(program.pid)
        xdotool(path)
        settle(program.pid)
        pointer = cpu_seconds(program.pid) - before

        before = cpu_seconds(program.pid)
        xdotool(["key", "--delay", "8", *(["Tab"] * keys)])
        settle(program.pid)
        keyboard = cpu_seconds(program.pid) - before
        if listening and not heard:
            raise RuntimeError("the listener heard nothing")
        return pointer, keyboard, len(heard)
    finally:
        if listening:
            for event in EVENTS:
                pyatspi.Registry.deregisterEventListener(heard.append, event)
        subprocess.run(["xdotool", "keyup", "Tab"], stderr=subprocess.DEVNULL)
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser(description="The program's cost of a pointer move and a key press with an "
                                                 "AT-SPI client listening, against none.")
    parser.add_argument("--quillbox", required=True, help="the quillbox program")
    parser.add_argument("--examples", required=True, help="the examples folder (demo.qbx and its sources)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--moves", type=int, default=600)
    parser.add_argument("--keys", type=int, default=150)
    parser.add_argument("--check", action="store_true", help="exit 3 when a ratio reaches 2")
    options = parser.parse_args()
    options.quillbox = os.path.abspath(options.quillbox)  # it runs in a folder of its own
    warnings.filterwarnings("ignore", category=DeprecationWarning)

    folder = tempfile.mkdtemp(prefix="quillbox-bench-access-")
    try:
        shutil.copytree(options.examples, folder, dirs_exist_ok=True)
        results = {False: [], True: []}
        for _ in range(options.rounds):
            for listening in (False, True):
                results[listening].append(one_run(options.quillbox, folder, listening, options.moves, options.keys))
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    def best(listening, kind):
        return min(r[kind] for r in results[listening])

    print(f"the main window, {options.rounds} rounds of fresh processes, best of each (program CPU time);")
    print(f"  the listener heard {sum(r[2] for r in results[True]) // options.rounds} events a run")
    failed = False
    for kind, name, count in ((0, "pointer move", options.moves), (1, "Tab press", options.keys)):
        without = best(False, kind) / count * 1000
        with_client = best(True, kind) / count * 1000
        ratio = with_client / without if without > 0 else float("inf")
        print(f"  {name:12}: {without:7.3f} ms without AT-SPI client, {with_client:7.3f} ms with one listening, "
              f"ratio {ratio:.2f}")
        failed |= ratio >= 2
    if options.check and failed:
        print("atspi_bench.py: an assistive technology doubles the cost of input", file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
