"""Headless Chromium driven over its DevTools protocol, for tests of exported
pages as a reader's browser shows them.

Everything comes from Debian's packages (chromium, python3-websocket):
nothing is downloaded, and each browser gets a profile of its own that is
removed when it closes.
"""

import contextlib
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("QUILLBOX_CHROMIUM", "chromium")


class Browser:
    """One headless Chromium and a connection to its first page."""

    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix="quillbox-chromium-")
        args = [
            CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--mute-audio", "--hide-scrollbars",
            "--disable-dev-shm-usage", "--remote-debugging-port=0", "--remote-allow-origins=*",
            f"--user-data-dir={self.profile}", f"--window-size={width},{height}", "about:blank",
        ]
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            found = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if found:
                port = int(found.group(1))
                break
        if port is None:
            self.close()
            raise RuntimeError("chromium did not start its DevTools server")
        # Keep reading its messages so that it never blocks on a full pipe.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        page = None
        while page is None and time.monotonic() < deadline:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
                page = next((t for t in json.load(answer) if t["type"] == "page"), None)
            if page is None:
                time.sleep(0.1)
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=600,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        # A headless page never has the system's focus: without this, :focus
        # would never match.
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)
        self.set_viewport(width, height)

    def close(self):
        with contextlib.suppress(Exception):
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        with contextlib.suppress(Exception):
            self.process.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_for_event(self, method, timeout=600):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for k, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(k)
            message = json.loads(self.socket.recv())
            if "method" in message:
                self.events.append(message)
        raise TimeoutError(method)

    def set_viewport(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def open(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.wait_for_event("Page.loadEventFired")

    def run(self, expression):
        """The value of a JavaScript expression in the page (awaited when a promise)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def key(self, key, text=None, code=None, key_code=0):
        """Presses and releases one key, as a keyboard would send it."""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code or key,
                "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if text:
            down["text"] = text
            down["unmodifiedText"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code or key,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def type(self, text):
        for ch in text:
            self.key(ch, text=ch, code="Key" + ch.upper() if ch.isalpha() else None,
                     key_code=ord(ch.upper()) if ch.isalnum() else 0)

    def screenshot(self, path, full_page=False):
        import base64
        params = {"format": "png"}
        if full_page:
            params["captureBeyondViewport"] = True
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))


RETURN = dict(key="Enter", code="Enter", key_code=13, text="\r")
ESCAPE = dict(key="Escape", code="Escape", key_code=27)
TAB = dict(key="Tab", code="Tab", key_code=9)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


@contextlib.contextmanager
def serve(folder):
    """A plain HTTP server for `folder` on a free local port; it sends
    "Content-Type: text/html" for pages, with no charset, as most servers do."""
    handler = functools.partial(_QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()


def export(exporter, project_or_sources, output, options=()):
    """Runs quillbox-export; sources are given with -o, a project file without."""
    if isinstance(project_or_sources, str):
        args = [exporter, *options, project_or_sources, output]
    else:
        args = [exporter, *options, "-o", output, *project_or_sources]
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr}")
    return done


def exporter_from_arguments():
    """The exporter named by --exporter, taken out of sys.argv for unittest."""
    if "--exporter" not in sys.argv:
        raise SystemExit("usage: TEST --exporter PATH [unittest options]")
    at = sys.argv.index("--exporter")
    path = sys.argv[at + 1]
    del sys.argv[at:at + 2]
    return os.path.abspath(path)
