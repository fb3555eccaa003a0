#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and checks what a player would see.

Usage: web_check.py BUILD_DIR OUT_DIR [--quick]

Serves BUILD_DIR on a free local port, opens the page in Debian's Chromium (headless, a fresh
profile, no network of its own) as a phone-sized touch screen, and drives it over the DevTools
protocol:
  1. the start screen renders (start.png);
  2. a mouse click on PLAY starts a race, and a finger dragged left, then right, steers it
     (race_left.png, race_right.png); the frame time of the race is measured;
  3. (not with --quick) the game plays a level by itself (?autoplay) to its end, the page is
     reloaded, and the start screen shows the next level, read back from the stored progress
     (next_level.png).
Prints one JSON line with the figures, and exits 1 with the reason when a check fails.
"""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
# CSS pixels of a phone held upright, and the device pixel ratio: 1, as Chromium draws WebGL in
# software here and a phone's ratio of 2 or 3 would only slow the check down.
WIDTH, HEIGHT, SCALE = 405, 720, 1


class CheckFailed(Exception):
    pass


PASSED = []  # the names of the checks that passed


# ---- A small DevTools protocol client (one WebSocket, text frames) ----------------------------

class DevTools:
    def __init__(self, ws_url):
        rest = ws_url.split("://", 1)[1]
        hostport, path = rest.split("/", 1)
        host, port = hostport.rsplit(":", 1)
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise CheckFailed("the browser closed the DevTools connection")
            response += chunk
        header, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in header.split(b"\r\n", 1)[0]:
            raise CheckFailed("the browser refused the DevTools connection")
        self.next_id = 0
        self.events = []

    def _recv_exact(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise CheckFailed("the browser closed the DevTools connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _recv_message(self):
        message = b""
        while True:
            b0, b1 = self._recv_exact(2)
            length = b1 & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._recv_exact(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._recv_exact(8))[0]
            payload = self._recv_exact(length)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise CheckFailed("the browser closed the DevTools connection")
            if opcode in (0, 1, 2):
                message += payload
                if b0 & 0x80:
                    return json.loads(message)

    def _send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self._send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = self._recv_message()
            if message.get("id") == my_id:
                if "error" in message:
                    raise CheckFailed(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise CheckFailed(f"page script failed: {expression}: {result['exceptionDetails']}")
        return result.get("result", {}).get("value")


# ---- Pictures ---------------------------------------------------------------------------------

def png_pixels(data):
    """Width, height and rows of RGB(A) bytes of a non-interlaced 8-bit PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise CheckFailed("the screenshot is not a PNG")
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise CheckFailed("unexpected screenshot pixel format")
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def picture_stats(data):
    """Distinct colours (sampled) and the share of the most common one."""
    width, height, channels, rows = png_pixels(data)
    counts = {}
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            px = row[x * channels:x * channels + 3]
            counts[px] = counts.get(px, 0) + 1
    total = sum(counts.values())
    return len(counts), max(counts.values()) / total


def changed_share(a, b):
    """Share of sampled pixels that differ clearly between two screenshots."""
    wa, ha, ca, ra = png_pixels(a)
    wb, hb, cb, rb = png_pixels(b)
    if (wa, ha) != (wb, hb):
        return 1.0
    changed = total = 0
    for y in range(0, ha, 4):
        for x in range(0, wa, 4):
            pa = ra[y][x * ca:x * ca + 3]
            pb = rb[y][x * cb:x * cb + 3]
            total += 1
            if sum(abs(p - q) for p, q in zip(pa, pb)) > 24:
                changed += 1
    return changed / total


# ---- The check --------------------------------------------------------------------------------

class Page:
    def __init__(self, tools, base_url, out_dir):
        self.tools, self.base_url, self.out_dir = tools, base_url, out_dir

    def open(self, query=""):
        self.tools.events.clear()
        self.tools.call("Page.navigate", url=self.base_url + query)
        self.wait_for("window.stiltStarted === true", 90, "the game did not start on the page")

    def wait_for(self, expression, seconds, failure):
        deadline = time.time() + seconds
        while time.time() < deadline:
            error = self.tools.evaluate("window.stiltError || null")
            if error:
                raise CheckFailed(f"{failure}: the page says: {error}")
            if self.tools.evaluate(expression):
                return
            time.sleep(0.25)
        raise CheckFailed(failure)

    def logged(self, text):
        """True once the page's console printed a line containing text."""
        self.tools.evaluate("0")  # collects the events that arrived meanwhile
        for event in self.tools.events:
            if event.get("method") == "Runtime.consoleAPICalled":
                for arg in event["params"].get("args", []):
                    if text in str(arg.get("value", "")):
                        return True
        return False

    def wait_for_log(self, text, seconds, failure):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.logged(text):
                return
            time.sleep(0.25)
        raise CheckFailed(failure)

    def report(self):
        text = self.tools.evaluate("Module.UTF8ToString(Module._stilt_web_report())")
        return json.loads(text)

    def screenshot(self, name):
        data = base64.b64decode(self.tools.call("Page.captureScreenshot", format="png")["data"])
        with open(os.path.join(self.out_dir, name), "wb") as f:
            f.write(data)
        return data

    def expect_picture(self, data, name):
        colours, flat = picture_stats(data)
        if colours < 12 or flat > 0.97:
            raise CheckFailed(f"{name} looks empty ({colours} colours, {flat:.0%} one colour)")

    def wait_game_seconds(self, seconds):
        time.sleep(seconds)

    def canvas_point(self, fx, fy):
        rect = self.tools.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        return rect[0] + fx * rect[2], rect[1] + fy * rect[3]

    def click(self, fx, fy):
        x, y = self.canvas_point(fx, fy)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                            buttons=1 if kind == "mousePressed" else 0, clickCount=1)
            time.sleep(0.05)

    def touch(self, kind, fx=None, fy=None):
        points = []
        if fx is not None:
            x, y = self.canvas_point(fx, fy)
            points = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.tools.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def move_finger(self, fx0, fy0, fx1, fy1, seconds, steps=20):
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", fx0 + (fx1 - fx0) * t, fy0 + (fy1 - fy0) * t)
            time.sleep(seconds / steps)


class Server:
    """serve_web.py on a free local port; stop() and start() again keep the port."""

    def __init__(self, build_dir):
        self.build_dir, self.port, self.process = build_dir, 0, None

    def start(self):
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "serve_web.py"),
                                         self.build_dir, "--port", str(self.port)],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if "http://" not in line:
            raise CheckFailed("the page server did not start")
        address = line.split("http://", 1)[1].split()[0].rstrip("/")
        self.port = int(address.rsplit(":", 1)[1])
        return "http://" + address + "/"

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait(10)
            self.process = None


class Browser:
    """Headless Chromium with a fresh profile, driven over the DevTools protocol."""

    def __init__(self, width, height, scale, cores=None, block_storage=False):
        self.profile = tempfile.mkdtemp(prefix="stiltstride-chromium-")
        if block_storage:
            # The player's choice "block all site data": no IndexedDB, no service worker.
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
                json.dump({"profile": {"default_content_setting_values": {"cookies": 2}}}, f)
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--autoplay-policy=no-user-gesture-required", "--mute-audio",
                 f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                 f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        command = [shutil.which("chromium") or "chromium", *flags, "about:blank"]
        if cores:
            command = ["taskset", "-c", cores, *command]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not (os.path.isfile(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise CheckFailed("headless Chromium did not start")
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=30) as r:
            targets = json.load(r)
        page_target = next(t for t in targets if t.get("type") == "page")
        self.tools = DevTools(page_target["webSocketDebuggerUrl"])
        self.tools.call("Page.enable")
        self.tools.call("Runtime.enable")
        self.tools.call("Network.enable")
        self.shape(width, height, scale)
        self.tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def shape(self, width, height, scale):
        self.tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=scale, mobile=True)

    def close(self):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)


def with_browser(build_dir, body, width=WIDTH, height=HEIGHT, scale=SCALE, **options):
    """Runs body(page, tools) with a served build and a fresh browser."""
    server = Server(build_dir)
    browser = None
    try:
        base_url = server.start()
        browser = Browser(width, height, scale, **options)
        return body(Page(browser.tools, base_url, None), browser.tools)
    finally:
        if browser is not None:
            browser.close()
        server.stop()


def run_check(build_dir, out_dir, quick):
    os.makedirs(out_dir, exist_ok=True)
    figures = {}
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve_web.py"), build_dir,
                               "--port", "0"], stdout=subprocess.PIPE, text=True)
    profile = tempfile.mkdtemp(prefix="stiltstride-chromium-")
    browser = None
    try:
        line = server.stdout.readline()
        if "http://" not in line:
            raise CheckFailed("the page server did not start")
        base_url = line.split("http://", 1)[1].split()[0]
        base_url = "http://" + base_url
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--autoplay-policy=no-user-gesture-required", "--mute-audio",
                 f"--user-data-dir={profile}", "--remote-debugging-port=0",
                 f"--window-size={WIDTH},{HEIGHT}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        browser = subprocess.Popen([shutil.which("chromium") or "chromium", *flags, "about:blank"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not (os.path.isfile(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or browser.poll() is not None:
                raise CheckFailed("headless Chromium did not start")
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=30) as r:
            targets = json.load(r)
        page_target = next(t for t in targets if t.get("type") == "page")
        tools = DevTools(page_target["webSocketDebuggerUrl"])
        tools.call("Page.enable")
        tools.call("Runtime.enable")
        tools.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                   deviceScaleFactor=SCALE, mobile=True)
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page = Page(tools, base_url + "/", out_dir)

        # 1. The start screen.
        page.open("?seed=1")
        time.sleep(3)
        start = page.screenshot("start.png")
        page.expect_picture(start, "the start screen")
        report = page.report()
        first_level = report.get("level", 0)
        figures["start_level"] = first_level
        if report.get("races"):
            raise CheckFailed("a race began before PLAY was pressed")
        PASSED.append("start screen")

        # 2. PLAY with the mouse, then steer with a finger.
        fx, fy = report.get("play_button", [0.5, 0.8])
        page.click(fx, fy)
        page.wait_for("JSON.parse(Module.UTF8ToString(Module._stilt_web_report())).races.length > 0",
                      20, "pressing PLAY did not start a race")
        page.wait_for("JSON.parse(Module.UTF8ToString(Module._stilt_web_report())).game_state"
                      " === 'RACE'", 60, "the countdown did not end")
        tools.evaluate("Module._stilt_web_reset_frame_stats()")
        # The joypad's centre is where the finger went down: up is ahead, sideways steers.
        page.touch("touchStart", 0.5, 0.75)
        page.move_finger(0.5, 0.75, 0.35, 0.6, 0.5)
        time.sleep(2.5)
        left = page.screenshot("race_left.png")
        page.move_finger(0.35, 0.6, 0.65, 0.6, 0.5)
        time.sleep(2.5)
        right = page.screenshot("race_right.png")
        page.touch("touchEnd")
        page.expect_picture(left, "the race")
        share = changed_share(left, right)
        if share < 0.02:
            raise CheckFailed(f"the race did not move while steering ({share:.1%} changed)")
        report = page.report()
        figures["race_frame_ms"] = report["browser"]["frame_ms"]
        figures["race_interval_ms"] = report["browser"]["interval_ms"]
        figures["frames"] = report["browser"]["frames"]
        figures["steer_changed"] = round(share, 3)
        PASSED.append("play and steer")

        # 3. A level played to its end, a reload, the next level.
        if not quick:
            page.open("?seed=1&autoplay")
            page.wait_for("(() => { const r = JSON.parse(Module.UTF8ToString("
                          "Module._stilt_web_report())); return r.races.some(x => x.finished)"
                          f" && r.level > {first_level} && r.prefs.saves > 0"
                          " && r.prefs.confirmed >= r.prefs.saves; })()",
                          300, "the level was not finished and stored")
            finished_level = page.report()["level"]
            page.open("?seed=1")
            time.sleep(3)
            shot = page.screenshot("next_level.png")
            page.expect_picture(shot, "the next level's start screen")
            level = page.report()["level"]
            figures["level_after_reload"] = level
            if level != finished_level or level <= first_level:
                raise CheckFailed(f"after the reload the game is at level {level}, expected "
                                  f"{finished_level} (started at {first_level})")
            PASSED.append("progress kept")
        return figures
    finally:
        if browser is not None:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        server.terminate()
        server.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit("usage: web_check.py BUILD_DIR OUT_DIR [--quick]")
    try:
        figures = run_check(os.path.abspath(args[0]), os.path.abspath(args[1]),
                            "--quick" in sys.argv)
    except CheckFailed as e:
        print(f"web check failed after {', '.join(PASSED) or 'no check'}: {e}", file=sys.stderr)
        print(f"{len(PASSED)} passed, 1 failed")
        sys.exit(1)
    print(json.dumps(figures))
    print(f"{len(PASSED)} passed, 0 failed")


if __name__ == "__main__":
    main()
