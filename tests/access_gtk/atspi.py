"""The real quillbox program as an assistive technology sees it: started in
a folder of its own under the X server and D-Bus session of the caller
(tests/platform/with_xvfb.sh, dbus-run-session), found and read through
AT-SPI with Debian's pyatspi."""

import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402


def pump():
    """Delivers the events that came, so listeners hear them and cached
    states follow."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, seconds=10.0):
    """Polls `condition` until it returns something true; that, or None."""
    end = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(0.02)


def states(accessible):
    accessible.clearCache()
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def walk(accessible):
    """Every accessible below (and with) `accessible`, depth first."""
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find(root, role=None, name=None, prefix=None):
    for accessible in walk(root):
        if role is not None and accessible.getRoleName() != role:
            continue
        if name is not None and accessible.name != name:
            continue
        if prefix is not None and not accessible.name.startswith(prefix):
            continue
        return accessible
    return None


def application(name, pid, seconds=15.0):
    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name and app.get_process_id() == pid:
                return app
        return None

    return wait_for(look, seconds)


class Program:
    """quillbox with the example project, in a temporary folder."""

    def __init__(self, binary, examples):
        self.folder = tempfile.mkdtemp(prefix="quillbox-atspi-")
        shutil.copytree(examples, self.folder, dirs_exist_ok=True)
        environment = dict(os.environ)
        # The file dialog keeps its recent files and settings here, never the user's.
        environment["XDG_DATA_HOME"] = os.path.join(self.folder, ".data")
        environment["GSETTINGS_BACKEND"] = "memory"
        self.errors = open(os.path.join(self.folder, "stderr.txt"), "w+")
        self.process = subprocess.Popen([os.path.abspath(binary), "demo.qbx"], cwd=self.folder, env=environment,
                                        stderr=self.errors)
        self.app = application("quillbox", self.process.pid)
        self.frame = None
        if self.app is not None:
            self.frame = wait_for(lambda: find(self.app, role="frame", name="Quillbox - demo.qbx"))

    def path(self, name):
        return os.path.join(self.folder, name)

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.errors.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def xdotool(*arguments):
    subprocess.run(["timeout", "10", "xdotool", *arguments], check=True, stdout=subprocess.DEVNULL)


def window_of(pid, title):
    """The X window of the program's titled window, once it is on screen."""

    def look():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", title],
                               capture_output=True, text=True)
        lines = found.stdout.split()
        return lines[0] if lines else None

    return wait_for(look)
