"""A small client for headless Chromium's DevTools protocol (python3-websocket), with the page of the
browser build served from a folder on loopback. Enough for the browser tests and scripts/measure-web:
open a page, run script in it, touch it at pixel points, take screenshots, read its console.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".js": "text/javascript"}


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """The build folder on 127.0.0.1 at a free port, in a thread of this process."""

    def __init__(self, directory):
        handler = functools.partial(_Handler, directory=directory)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        if self.httpd is None:
            return
        self.httpd.shutdown()
        self.httpd.server_close()
        self.httpd = None


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class CdpError(RuntimeError):
    pass


class Page:
    """One tab, over its own DevTools socket."""

    def __init__(self, ws_url, timeout=30):
        self.ws = websocket.create_connection(ws_url, timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.replies = {}
        self.events = []
        self.cond = threading.Condition()
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except Exception:
                with self.cond:
                    self.closed = True
                    self.cond.notify_all()
                return
            with self.cond:
                if "id" in msg:
                    self.replies[msg["id"]] = msg
                else:
                    self.events.append(msg)
                self.cond.notify_all()

    def send(self, method, timeout=60, **params):
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        self.ws.send(json.dumps({"id": mid, "method": method, "params": params}))
        end = time.monotonic() + timeout
        with self.cond:
            while mid not in self.replies:
                left = end - time.monotonic()
                if left <= 0 or self.closed:
                    raise CdpError(f"{method}: no answer within {timeout} s")
                self.cond.wait(left)
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise CdpError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def eval(self, expression, timeout=60):
        """The value of a script expression (promises are awaited)."""
        r = self.send("Runtime.evaluate", timeout=timeout, expression=expression, awaitPromise=True,
                      returnByValue=True)
        if "exceptionDetails" in r:
            raise CdpError(f"script failed: {r['exceptionDetails'].get('exception', {}).get('description', r['exceptionDetails'])}")
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout=30, what=None, interval=0.05):
        """Polls until the expression is truthy; returns its value."""
        end = time.monotonic() + timeout
        while True:
            try:
                value = self.eval(expression)
            except CdpError as e:  # the page is between two documents (a reload): ask the new one
                if "navigated" not in str(e) and "context" not in str(e).lower():
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > end:
                raise CdpError(f"timed out after {timeout} s waiting for {what or expression}")
            time.sleep(interval)

    def touch(self, x, y, hold=0.0):
        """A finger down and up at page pixel (x, y)."""
        points = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points)
        time.sleep(max(hold, 0.06))
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def back(self):
        """The browser's back button (a phone's back gesture): the previous entry of the tab's history."""
        history = self.send("Page.getNavigationHistory")
        entry = history["entries"][history["currentIndex"] - 1]
        self.send("Page.navigateToHistoryEntry", entryId=entry["id"])

    def drag(self, x0, y0, x1, y1, steps=8, seconds=0.3):
        points = lambda x, y: [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(x0, y0))
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            t = i / steps
            self.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pinch(self, cx, cy, start_gap, end_gap, steps=10, seconds=0.5):
        """Two fingers on a horizontal line around (cx, cy), from start_gap to end_gap pixels apart."""
        def points(gap):
            return [{"x": cx - gap / 2, "y": cy, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1},
                    {"x": cx + gap / 2, "y": cy, "id": 2, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(start_gap))
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            self.send("Input.dispatchTouchEvent", type="touchMove",
                      touchPoints=points(start_gap + (end_gap - start_gap) * i / steps))
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(base64.b64decode(data))
        os.replace(tmp, path)

    def console(self):
        """Console calls, uncaught exceptions and browser log entries so far: (level, text)."""
        out = []
        with self.cond:
            events = list(self.events)
        for e in events:
            m, p = e.get("method"), e.get("params", {})
            if m == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                out.append((p.get("type"), text))
            elif m == "Runtime.exceptionThrown":
                d = p.get("exceptionDetails", {})
                out.append(("exception", d.get("exception", {}).get("description", d.get("text", ""))))
            elif m == "Log.entryAdded":
                entry = p.get("entry", {})
                out.append((entry.get("level"), f"[{entry.get('source')}] {entry.get('text')} {entry.get('url', '')}".strip()))
        return out

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Browser:
    """Headless Chromium with a fresh profile (so storage starts empty unless the same one is reused)."""

    def __init__(self, width=450, height=800, profile=None, extra_args=()):
        exe = find_chromium()
        if not exe:
            raise CdpError("chromium is not installed (scripts/install-deps --web)")
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="pomelu-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [exe, "--headless=new", f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                "--no-first-run", "--no-default-browser-check", "--disable-dev-shm-usage", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio", "--enable-unsafe-swiftshader",
                "--use-angle=swiftshader", "--autoplay-policy=user-gesture-required",
                f"--window-size={width},{height}", "about:blank", *extra_args]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        end = time.monotonic() + 30
        while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
            if self.proc.poll() is not None:
                raise CdpError(f"chromium exited at start ({self.proc.returncode})")
            if time.monotonic() > end:
                self.close()
                raise CdpError("chromium did not open its DevTools port")
            time.sleep(0.05)
        self.port = int(open(port_file).read().split()[0])
        self.pages = []

    def new_page(self, width=450, height=800, mobile=True, pixel_ratio=1):
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        with urllib.request.urlopen(req, timeout=10) as r:
            info = json.load(r)
        page = Page(info["webSocketDebuggerUrl"])
        self.pages.append(page)
        page.send("Runtime.enable")
        page.send("Log.enable")
        page.send("Page.enable")
        # A phone: its screen size, touch events, no mouse.
        page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=pixel_ratio,
                  mobile=mobile)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return page

    def close(self):
        for p in self.pages:
            p.close()
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
