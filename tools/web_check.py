#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and checks what a player would see.

Usage: web_check.py BUILD_DIR OUT_DIR [--desktop GAME] [--quick] [--perf]

Serves BUILD_DIR on a free local port, opens the page in Debian's Chromium (headless, a fresh
profile, no network of its own) as a phone-sized touch screen, and drives it over the DevTools
protocol. Screenshots go to OUT_DIR.
  start screen     the start screen renders (start.png); bytes and time to the first frame
  touch race       a tap on PLAY starts a race and a finger steers it (race_left.png,
                   race_right.png); the race's frame times are measured
  paused           a paused race draws nothing
  bad options      ?seed=abc, ?level=-3 and ?scene=Nope show the game's message on the page
  desktop race     ?seed=7&level=2&autoplay&seconds=50 (the whole race) ends in the state hash
                   the desktop game (--desktop, a headless run) reaches with the same options
  fixed frames     the same run with the page's processor slowed fourfold ends in the same state
                   (the game runs in fixed frames whatever the display's rate)
  progress kept    (not --quick) a level played to its end, a reload, the next level shows
  offline start    (not --quick) with the server stopped the page starts from the service
                   worker's copy; the bytes of a repeat visit are counted
  update           (not --quick) a new build served (a new worker) replaces the kept files
  no storage       with no IndexedDB, and with all site data blocked, the game starts, keeps
                   progress in memory and says so on the page
  screen shapes    landscape 960x540, 9:21, 3:4 and 1080x1920 windows: start screen and race
                   (shape_*.png); a landscape window has no bands beside the picture
  frame budget     (--perf) a race at 540x960 and at 390x844 x3 with Chromium on two cores:
                   frames per second and the game clock against real time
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

from flat_colour import decode_png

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
    try:
        return decode_png(data, "the screenshot")
    except ValueError as e:
        raise CheckFailed(str(e))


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

    def wait_for(self, expression, seconds, failure, errors_fail=True):
        deadline = time.time() + seconds
        while time.time() < deadline:
            error = self.tools.evaluate("window.stiltError || null") if errors_fail else None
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


REPORT = "JSON.parse(Module.UTF8ToString(Module._stilt_web_report()))"
# The whole race, to the player's finish at 49 s (the screens after it are laid out only where
# a picture is drawn, which a headless run does not).
DESKTOP_RACE = {"seed": 7, "level": 2, "seconds": 50}
# A race run twice in the browser, once with the page's processor slowed: the same end.
FIXED_RACE = {"seed": 7, "level": 2, "seconds": 12}
SHAPES = [  # name, CSS width, height, pixel ratio
    ("landscape_960x540", 960, 540, 1),
    ("tall_9x21", 360, 840, 1),
    ("tablet_3x4", 768, 1024, 1),
    ("phone_1080x1920", 540, 960, 2),
]


def desktop_state_hash(game, race):
    """The state hash of the desktop game's headless run of race."""
    out = subprocess.run([game, "--headless", "--autoplay", "--seed", str(race["seed"]),
                          "--level", str(race["level"]), "--seconds", str(race["seconds"])],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         timeout=300, check=True)
    return json.loads(out.stdout.strip().splitlines()[-1])["state_hash"]


def forget_progress(page):
    """Leaves the page and clears what it stored: the next visit starts as a first one does (as
    the desktop's headless runs do, on a store of their own)."""
    page.tools.call("Page.navigate", url="about:blank")
    time.sleep(0.5)
    page.tools.call("Storage.clearDataForOrigin", origin=page.base_url.rstrip("/"),
                    storageTypes="indexeddb,local_storage")


def timed_run(page, race, seconds=300):
    query = f"?seed={race['seed']}&level={race['level']}&autoplay&seconds={race['seconds']}"
    forget_progress(page)
    page.tools.events.clear()
    page.tools.call("Page.navigate", url=page.base_url + query)
    page.wait_for("window.stiltStopped === true", seconds, f"the timed run {query} did not end",
                  errors_fail=False)
    report = page.report()
    if not report.get("state_hash"):
        raise CheckFailed(f"the timed run {query} reported no state hash")
    return report


def network_bytes(tools):
    """Bytes that came over the network (not from the service worker) since the events were
    cleared, and the number of such responses."""
    tools.evaluate("0")
    from_worker = set()
    total = count = 0
    for event in tools.events:
        method = event.get("method")
        params = event.get("params", {})
        if method == "Network.responseReceived" and params["response"].get("fromServiceWorker"):
            from_worker.add(params["requestId"])
        elif method == "Network.loadingFinished" and params["requestId"] not in from_worker:
            total += params.get("encodedDataLength", 0)
            count += 1
    return total, count


def check_bad_options(page):
    for query, words in (("?seed=abc", "--seed"), ("?level=-3", "--level"),
                         ("?scene=Nope", "Nope")):
        page.tools.call("Page.navigate", url=page.base_url + query)
        deadline = time.time() + 60
        text = None
        while time.time() < deadline and not text:
            text = page.tools.evaluate("window.stiltError || null")
            time.sleep(0.25)
        shown = page.tools.evaluate("document.getElementById('status').innerText || ''")
        if not text or words not in shown:
            raise CheckFailed(f"{query} did not show its message on the page (shows: {shown!r})")


def check_storage_notice(page, query, what):
    page.open(query)
    page.wait_for("!!window.stiltNotice", 20, f"{what}: no notice that progress is not kept")
    notice = page.tools.evaluate("window.stiltNotice")
    if "not be kept" not in notice:
        raise CheckFailed(f"{what}: unexpected notice {notice!r}")
    if page.report()["prefs"]["kept"]:
        raise CheckFailed(f"{what}: the game believes its progress is kept")
    return notice


def band_share(data):
    """Share of the outer tenth of each side of a picture that is pure black (letterboxing)."""
    width, height, channels, rows = png_pixels(data)
    black = total = 0
    for y in range(0, height, 8):
        for x in list(range(0, width // 10, 4)) + list(range(width - width // 10, width, 4)):
            px = rows[y][x * channels:x * channels + 3]
            total += 1
            if max(px) < 8:
                black += 1
    return black / total


def play_touch_race(page):
    """Taps PLAY (again while the start screen is still coming in) and waits for the race."""
    for attempt in range(4):
        fx, fy = page.report().get("play_button", [0.5, 0.8])
        page.touch("touchStart", fx, fy)
        time.sleep(0.1)
        page.touch("touchEnd")
        try:
            page.wait_for(f"{REPORT}.races.length > 0", 5, "tapping PLAY did not start a race")
            break
        except CheckFailed:
            if attempt == 3:
                raise
    page.wait_for(f"{REPORT}.game_state === 'RACE'", 60, "the countdown did not end")


def run_check(build_dir, out_dir, quick, desktop, perf):
    os.makedirs(out_dir, exist_ok=True)
    figures = {}
    # The page's files are served from a copy, so a new build can be served without touching
    # the one built.
    served = tempfile.mkdtemp(prefix="stiltstride-site-")
    sys.path.insert(0, HERE)
    import serve_web
    for name, _ in set(serve_web.FILES.values()):
        for path in (os.path.join(build_dir, name), os.path.join(build_dir, name + ".gz")):
            if os.path.isfile(path):
                shutil.copy2(path, served)
    server = Server(served)
    browsers = []
    try:
        base_url = server.start()
        browser = Browser(WIDTH, HEIGHT, SCALE)
        browsers.append(browser)
        tools = browser.tools
        page = Page(tools, base_url, out_dir)

        # The start screen, its bytes and time to the first frame.
        page.open("?seed=1")
        figures["first_load_bytes"], figures["first_load_responses"] = network_bytes(tools)
        figures["first_frame_ms"] = round(tools.evaluate("window.stiltFirstFrameMs"))
        time.sleep(3)
        start = page.screenshot("start.png")
        page.expect_picture(start, "the start screen")
        report = page.report()
        first_level = report.get("level", 0)
        figures["start_level"] = first_level
        if report.get("races"):
            raise CheckFailed("a race began before PLAY was pressed")
        PASSED.append("start screen")

        # A tap on PLAY, then a finger steers.
        play_touch_race(page)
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
        figures["steer_changed"] = round(share, 3)
        PASSED.append("touch race")

        # Paused: nothing is drawn.
        for kind in ("keyDown", "keyUp"):
            tools.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                       windowsVirtualKeyCode=27)
        page.wait_for(f"{REPORT}.paused === true", 10, "Escape did not pause the race")
        time.sleep(1)
        drawn = page.report()["frames_drawn"]
        time.sleep(3)
        drawn_paused = page.report()["frames_drawn"] - drawn
        figures["frames_drawn_in_3s_paused"] = drawn_paused
        if drawn_paused > 1:
            raise CheckFailed(f"a paused race drew {drawn_paused} frames in 3 s")
        PASSED.append("paused")

        check_bad_options(page)
        PASSED.append("bad options")

        # The desktop's race, and the same race on a slowed page.
        if desktop:
            web = timed_run(page, DESKTOP_RACE)["state_hash"]
            native = desktop_state_hash(desktop, DESKTOP_RACE)
            figures["desktop_state_hash"] = native
            if web != native:
                raise CheckFailed(f"the browser's state hash {web} differs from the desktop's "
                                  f"{native} for {DESKTOP_RACE}")
            PASSED.append("desktop race")
        plain = timed_run(page, FIXED_RACE)
        tools.call("Emulation.setCPUThrottlingRate", rate=4)
        try:
            slowed = timed_run(page, FIXED_RACE, 600)
        finally:
            tools.call("Emulation.setCPUThrottlingRate", rate=1)
        figures["fixed_race"] = {"hash": plain["state_hash"],
                                 "display_frames": [plain["browser"]["frames"],
                                                    slowed["browser"]["frames"]]}
        if plain["state_hash"] != slowed["state_hash"]:
            raise CheckFailed(f"the slowed page ended the race {FIXED_RACE} in another state "
                              f"({slowed['state_hash']} against {plain['state_hash']})")
        PASSED.append("fixed frames")

        if not quick:
            # A level played to its end, a reload, the next level.
            page.open("?seed=1&autoplay")
            page.wait_for(f"(() => {{ const r = {REPORT}; return r.races.some(x => x.finished)"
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

            # Offline: the service worker's copy starts the game with the server stopped.
            page.wait_for("navigator.serviceWorker.controller !== null", 60,
                          "no service worker took charge of the page")
            page.wait_for("caches.keys().then(async (k) => k.length > 0 && (await (await "
                          "caches.open(k[k.length - 1])).keys()).length >= 9)", 60,
                          "the service worker did not keep the game's files")
            page.open("?seed=1")
            figures["repeat_visit_bytes"], figures["repeat_visit_responses"] = \
                network_bytes(tools)
            server.stop()
            page.open("?seed=1")
            time.sleep(2)
            page.expect_picture(page.screenshot("offline.png"), "the offline start")
            if page.report()["level"] != level:
                raise CheckFailed("the offline start lost the stored level")
            base_url = server.start()
            PASSED.append("offline start")

            # A new build served: its worker takes over and its cache replaces the old one.
            old_caches = tools.evaluate("caches.keys()")
            worker = os.path.join(server.build_dir, "sw.js")
            with open(worker, encoding="utf-8") as f:
                text = f.read()
            with open(worker, "w", encoding="utf-8") as f:
                f.write(text.replace('const VERSION = "', 'const VERSION = "next-'))
            os.remove(worker + ".gz")
            page.open("?seed=1")
            page.wait_for("caches.keys().then((k) => k.length === 1 && k[0].includes('next-'))",
                          60, f"a new build served did not replace the kept one ({old_caches})")
            PASSED.append("update")

        # No IndexedDB at all: the game starts from memory and says so.
        script = tools.call("Page.addScriptToEvaluateOnNewDocument",
                            source="Object.defineProperty(window, 'indexedDB', "
                                   "{value: undefined, configurable: true});")["identifier"]
        try:
            figures["notice"] = check_storage_notice(page, "?seed=1", "no IndexedDB")
        finally:
            tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
        # All site data blocked (a fresh browser).
        blocked = Browser(WIDTH, HEIGHT, SCALE, block_storage=True)
        browsers.append(blocked)
        blocked_page = Page(blocked.tools, base_url, out_dir)
        check_storage_notice(blocked_page, "?seed=1", "site data blocked")
        blocked_page.screenshot("storage_blocked.png")
        play_touch_race(blocked_page)
        PASSED.append("no storage")

        # Every screen shape.
        figures["bands"] = {}
        for name, width, height, scale in SHAPES:
            browser.shape(width, height, scale)
            page.open("?seed=1")
            time.sleep(2)
            shot = page.screenshot(f"shape_{name}_start.png")
            page.expect_picture(shot, f"the start screen in {name}")
            play_touch_race(page)
            time.sleep(2)
            shot = page.screenshot(f"shape_{name}_race.png")
            page.expect_picture(shot, f"the race in {name}")
            figures["bands"][name] = round(band_share(shot), 3)
            if band_share(shot) > 0.5:
                raise CheckFailed(f"the race in {name} has black bands beside the picture")
        browser.shape(WIDTH, HEIGHT, SCALE)
        PASSED.append("screen shapes")

        if perf:
            figures["frame_budget"] = measure_frame_budget(base_url)
        return figures
    finally:
        for b in browsers:
            b.close()
        server.stop()
        shutil.rmtree(served, ignore_errors=True)


def measure_frame_budget(base_url):
    """Frames per second and game clock of a race with Chromium on two cores."""
    results = {}
    for name, width, height, scale in (("540x960", 540, 960, 1), ("390x844x3", 390, 844, 3)):
        browser = Browser(width, height, scale, cores="0,1")
        try:
            page = Page(browser.tools, base_url, None)
            page.open("?seed=1&autoplay")
            page.wait_for(f"{REPORT}.game_state === 'RACE'", 120, "the race did not start")
            time.sleep(2)
            before = page.report()["browser"]
            t0 = time.time()
            time.sleep(10)
            after = page.report()["browser"]
            elapsed = time.time() - t0
            results[name] = {
                "fps": round((after["frames"] - before["frames"]) / elapsed, 1),
                "game_clock": round((after["game_frames"] - before["game_frames"]) / 60 / elapsed, 2),
                "scene_scale": after.get("scene_scale"),
            }
        finally:
            browser.close()
    return results


def main():
    args, options = [], {"--desktop": None}
    argv = sys.argv[1:]
    while argv:
        a = argv.pop(0)
        if a == "--desktop" and argv:
            options[a] = argv.pop(0)
        elif a.startswith("--"):
            options[a] = True
        else:
            args.append(a)
    if len(args) != 2:
        sys.exit("usage: web_check.py BUILD_DIR OUT_DIR [--desktop GAME] [--quick] [--perf]")
    try:
        figures = run_check(os.path.abspath(args[0]), os.path.abspath(args[1]),
                            "--quick" in options, options["--desktop"], "--perf" in options)
    except CheckFailed as e:
        print(f"web check failed after {', '.join(PASSED) or 'no check'}: {e}", file=sys.stderr)
        print(f"{len(PASSED)} passed, 1 failed")
        sys.exit(1)
    print(json.dumps(figures))
    print(f"{len(PASSED)} passed, 0 failed")


if __name__ == "__main__":
    main()
