#!/usr/bin/python3
"""The browser build played in headless Chromium as a player's finger would: touches at pixel points
over the pictures of a phone-sized page, screenshots of each step in build-web/shots/.

  tests/web/playthrough.py BUILD_WEB_DIR [--only NAME]

Cases (each in a fresh browser profile, so storage starts empty):
  first-minutes  consent, sign-in, start, the first pet named 旺财, the room, a pat that pays a heart,
                 the toolkit and a cat teaser, the heart shop; no error or warning in the console
  gestures       in the room, a pinch zooms and a finger drag pans
  reload         after a first session: the same pets, hearts and furniture; hidden for 60 s of a
                 moved clock and back: the needs charged
  damaged-save   a damaged save in storage is kept aside and the game starts
  full-quota     storage that refuses writes keeps the old save and shows the save-failure toast
  two-tabs       a second tab on the same save is refused with a message (Web Locks; and
  two-tabs-http  without them, as over plain http on the network: a BroadcastChannel)
  offline        after a first visit, the game starts with the server gone (service worker)
  pixel-ratio    phones of 9:19.5 and 9:20 at devicePixelRatio 2 and 3: the canvas fills the screen at
                 the screen's own pixels, and taps over the pictures land on them
  back           the phone's back gesture (history) and a long press close the panel on top
  update         build A cached by the service worker, then build B served: a reload runs B, pets kept
  backup-restore a damaged save with a good backup in storage: the backup's pets come back, with a toast
Prints one line per case and "N passed, N failed" at the end; exits 1 when any failed.
"""
import argparse
import json
import os
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

W, H = 450, 800  # a phone's page in CSS pixels (the game's own shape: it fills the page)


class Game:
    """One page of the game, with the player's gestures and the probe's answers."""

    def __init__(self, page, url, shots):
        self.page, self.url, self.shots = page, url, shots
        self.step = 0

    def open(self, timeout=60):
        self.page.send("Page.navigate", url=self.url)
        self.wait_running(timeout)

    def wait_running(self, timeout=60):
        self.page.wait_for("typeof Module !== 'undefined' && !!Module.calledRun && !!Module._pomelu_web_probe",
                           timeout=timeout, what="the game to start")

    def probe(self, query):
        text = self.page.eval(f"Module.ccall('pomelu_web_probe', 'string', ['string'], [{json.dumps(query)}])")
        return json.loads(text)

    def state(self):
        return self.probe("state")

    def ui(self):
        return self.probe("ui")

    def canvas(self):
        """The canvas on the page: [left, top, CSS width, CSS height, backing width, backing height]."""
        return self.page.eval("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                              " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")

    def to_page(self, p):
        """The game's pixels (the canvas's backing store, devicePixelRatio times its CSS size) to page
        pixels, where a finger touches."""
        r = self.canvas()
        return r[0] + p["x"] * r[2] / r[4], r[1] + p["y"] * r[3] / r[5]

    def wait_ui(self, path, timeout=20):
        """Waits until the element is on screen and has stopped moving (panels slide in); its centre
        in page pixels."""
        end = time.monotonic() + timeout
        last = None
        while True:
            listed = any(line.split("  ")[0] == path for line in self.ui().splitlines())
            p = self.probe("point " + path) if listed else None
            if p and last and abs(p["x"] - last["x"]) < 0.5 and abs(p["y"] - last["y"]) < 0.5:
                return self.to_page(p)
            last = p
            if time.monotonic() > end:
                raise AssertionError(f"{path} not on screen after {timeout} s; on screen:\n{self.ui()}")
            time.sleep(0.1)

    def tap_ui(self, path, settle=0.6, timeout=20):
        x, y = self.wait_ui(path, timeout)
        self.page.touch(x, y)
        time.sleep(settle)

    def tap_world(self, wx, wy, settle=0.6):
        p = self.probe(f"world {wx} {wy}")
        assert p, "the room has no camera"
        self.page.touch(*self.to_page(p))
        time.sleep(settle)

    def shot(self, name):
        self.step += 1
        path = os.path.join(self.shots, f"{self.step:02d}-{name}.png")
        self.page.screenshot(path)
        return path

    def wait_state(self, test, timeout=20, what="the game state"):
        end = time.monotonic() + timeout
        while True:
            s = self.state()
            if test(s):
                return s
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for {what}; state: {json.dumps(s, ensure_ascii=False)}")
            time.sleep(0.1)

    def text_on_screen(self, fragment):
        return fragment in self.ui()

    def hide(self, hidden):
        """The page hidden or shown, as a phone's home button does: the visibility the page reads
        and its visibilitychange event (headless Chromium keeps its one tab visible on its own)."""
        self.page.eval("(() => { Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});"
                       " Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '%s'});"
                       " document.dispatchEvent(new Event('visibilitychange')); return true; })()"
                       % ("true" if hidden else "false", "hidden" if hidden else "visible"))

    def stored(self):
        """The save folder as IndexedDB holds it now (what the next visit reads): {name: text}."""
        return self.page.eval("""new Promise((resolve) => {
            const open = indexedDB.open('pomelu');
            open.onerror = () => resolve({});
            open.onsuccess = () => {
              const db = open.result;
              if (!db.objectStoreNames.contains('files')) { db.close(); resolve({}); return; }
              const tx = db.transaction('files');
              const keys = tx.objectStore('files').getAllKeys(), values = tx.objectStore('files').getAll();
              tx.oncomplete = () => {
                const out = {};
                keys.result.forEach((k, i) => { out[String(k).replace('/pomelu/', '')] = new TextDecoder().decode(values.result[i].contents); });
                db.close();
                resolve(out);
              };
            };
          })""")

    def stored_save(self):
        return self.stored().get("save.json")

    def wait_stored(self, test, timeout=15, what="the stored save"):
        end = time.monotonic() + timeout
        while True:
            text = self.stored_save()
            if text and test(json.loads(text)):
                return json.loads(text)
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for {what}; stored: {text!r:.300}")
            time.sleep(0.2)


def until(test, timeout, message):
    """Waits for test() to hold; fails with message() after timeout seconds."""
    end = time.monotonic() + timeout
    while not test():
        if time.monotonic() > end:
            raise AssertionError(message())
        time.sleep(0.1)


def problems(page, allow_deprecation=False):
    """Console errors and warnings (and uncaught exceptions) of the page so far. The browser's own
    deprecation notes can be let through (SDL's sound uses the older ScriptProcessorNode)."""
    bad = [(lv, t) for lv, t in page.console() if lv in ("error", "warning", "warn", "exception", "assert")]
    if allow_deprecation:
        bad = [(lv, t) for lv, t in bad if not t.startswith("[deprecation]")]
    return bad


def first_session(game, shots=True, clean_console=True):
    """A new player's way into the room with 旺财; returns the state in the room."""
    shot = game.shot if shots else (lambda name: None)
    game.wait_ui("PrivacyConsent/Card/AgreeButton", timeout=30)
    shot("consent")
    start_problems = problems(game.page) if clean_console else []
    assert not start_problems, "console errors or warnings at start:\n" + "\n".join(f"{lv}: {t}" for lv, t in start_problems)
    if clean_console:
        # The game's info lines wait in its ring (a console call each would cost every frame); asked
        # for, they come.
        chatter = [t for lv, t in game.page.console() if lv == "log" and t.startswith("[")]
        assert not chatter, "info lines in the console at start: " + "; ".join(chatter[:3])
        seen = len(game.page.console())
        game.page.eval("window.pomeluLog(3)")
        deadline = time.monotonic() + 5
        while len(game.page.console()) < seen + 3 and time.monotonic() < deadline:
            time.sleep(0.05)
        asked = [t for lv, t in game.page.console()[seen:] if lv == "log"]
        assert len(asked) == 3 and all(t.startswith("[") for t in asked), f"pomeluLog(3) printed {asked}"
    game.tap_ui("PrivacyConsent/Card/AgreeButton")
    game.wait_ui("TapTapSignIn/Sheet/AdultAccount", timeout=20)
    shot("sign-in")
    game.tap_ui("TapTapSignIn/Sheet/AdultAccount")
    game.wait_ui("StartButton", timeout=20)
    time.sleep(1.0)
    shot("title")
    game.tap_ui("StartButton", settle=1.0)
    game.wait_ui("PetSelectionPanel/Card/NameInput")
    game.tap_ui("PetSelectionPanel/Card/Buttons/CatWhite", settle=0.4)
    # The standard pace, so a minute away charges the needs visibly (the panel proposes the relaxed one).
    game.tap_ui("PetSelectionPanel/Card/Pace/Standard", settle=0.4)
    # The page's text field must have the focus while the touch is still being handled (iOS opens its
    # keyboard only then): a listener after the page's own one looks.
    game.page.eval("""(() => { window.pomeluFocusInTouch = null; addEventListener('touchend', () => {
        window.pomeluFocusInTouch = document.activeElement && document.activeElement.id; }); return true; })()""")
    game.tap_ui("PetSelectionPanel/Card/NameInput", settle=0.4)
    focused = game.page.eval("document.activeElement && document.activeElement.id")
    assert focused == "text-field", f"the name field did not open the page's text field (focus: {focused})"
    in_touch = game.page.eval("window.pomeluFocusInTouch")
    assert in_touch == "text-field", f"the text field was not focused inside the touch (focus then: {in_touch})"
    # Typed with a Chinese IME: the pinyin being composed stays in the page's field; the chosen
    # characters reach the game's.
    game.page.send("Input.imeSetComposition", text="wangcai", selectionStart=7, selectionEnd=7)
    time.sleep(0.3)
    assert not game.text_on_screen("wangcai"), "the pinyin being composed reached the game:\n" + game.ui()
    game.page.send("Input.insertText", text="旺财")
    until(lambda: game.text_on_screen('"旺财"'), 10, lambda: "the typed name is not shown:\n" + game.ui())
    shot("first-pet")
    game.tap_ui("PetSelectionPanel/Card/ConfirmButton", settle=1.0)
    s = game.wait_state(lambda s: s.get("scene") == "Gameplay" and any(p["name"] == "旺财" for p in s["pets"]),
                        timeout=30, what="the room with 旺财")
    game.wait_ui("BottomPanel/ToolsButton", timeout=20)
    time.sleep(1.0)
    shot("room")
    return s


def pat(game):
    """Opens the toolkit on 摸摸 and pats the pet where it stands; returns the hearts after."""
    before = game.state()["hearts"]
    game.tap_ui("BottomPanel/ToolsButton", settle=1.0)
    game.shot("toolkit")
    game.tap_ui("ToolkitPanel/UseButton", settle=1.0)
    for _ in range(6):  # the pet walks; aim at where it is now
        pet = game.state()["pets"][0]
        game.tap_world(pet["world"][0], pet["world"][1] + 0.3, settle=0.2)
        try:
            s = game.wait_state(lambda s: s["hearts"] > before, timeout=6, what="a heart for the pat")
            game.shot("patted")
            return s["hearts"]
        except AssertionError:
            continue
    raise AssertionError("no pat paid a heart")


def case_first_minutes(game):
    first_session(game)
    hearts = pat(game)
    assert hearts >= 1
    # Back to the toolkit, then the cat teaser on the floor.
    game.wait_ui("ToolkitPanel/Tools/Tool1", timeout=15)
    game.tap_ui("ToolkitPanel/Tools/Tool1", settle=0.5)
    game.tap_ui("ToolkitPanel/UseButton", settle=1.0)
    game.tap_world(0.0, 0.8, settle=0.3)
    game.tap_world(-2.0, 0.8, settle=1.0)
    game.shot("cat-teaser")
    time.sleep(1.0)
    game.tap_ui("ToolkitPanel/CloseButton", settle=1.0, timeout=30)
    game.tap_ui("BottomPanel/HeartShopButton", settle=1.0)
    game.wait_ui("HeartShop/Panel/CloseButton")
    game.shot("heart-shop")
    game.tap_ui("HeartShop/Panel/CloseButton", settle=1.0)
    bad = problems(game.page, allow_deprecation=True)
    assert not bad, "console errors or warnings:\n" + "\n".join(f"{lv}: {t}" for lv, t in bad)


def case_gestures(game):
    """In the room: two fingers apart zoom in, a finger drag pans the view."""
    first_session(game, shots=False)
    time.sleep(1.0)
    before = game.state()["camera"]
    cx, cy = game.to_page({"x": 225, "y": 420})
    game.page.pinch(cx, cy, 60, 260)
    time.sleep(0.5)
    zoomed = game.state()["camera"]
    assert zoomed["size"] < before["size"] - 0.05, f"pinching out did not zoom in: {before} -> {zoomed}"
    game.shot("pinched")
    # Towards the middle of the room: the view stops at the room's edges. A finger moving right moves
    # the view left.
    toward = 1 if zoomed["x"] > 0 else -1
    game.page.drag(cx - 80 * toward, cy, cx + 80 * toward, cy, steps=12, seconds=0.5)
    time.sleep(0.5)
    panned = game.state()["camera"]
    moved = abs(panned["x"] - zoomed["x"]) + abs(panned["y"] - zoomed["y"])
    assert moved > 0.05, f"dragging did not pan the view: {zoomed} -> {panned}"
    game.shot("panned")
    # Lists scroll under a finger (no wheel needed): the shop's list follows a drag upwards while the
    # finger is down (its three pets fit, so it springs back after).
    game.tap_ui("BottomPanel/HeartShopButton", settle=1.0)
    item = "HeartShop/Panel/Scroll/Content/dog_001"
    x, y = game.wait_ui(item)
    finger = lambda py: [{"x": x, "y": py, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
    game.page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=finger(y))
    for i in range(1, 13):
        time.sleep(0.04)
        game.page.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=finger(y - 150 * i / 12))
    time.sleep(0.2)
    held = game.probe("point " + item)
    game.shot("list-dragged")
    game.page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    assert held and game.to_page(held)[1] < y - 20, f"the shop's list did not follow the finger: {y} -> {held}"
    until(lambda: abs(game.to_page(game.probe("point " + item))[1] - y) < 2, 5,
          lambda: "the list did not spring back after the drag")
    assert not any(line.split("  ")[0] == "HeartShop/ConfirmDialog" for line in game.ui().splitlines()), \
        "the drag pressed a pet's row"


def case_reload(game):
    first_session(game, shots=False)
    hearts = pat(game)
    game.tap_ui("ToolkitPanel/CloseButton", settle=0.5, timeout=30)
    # The pat's heart is in storage before the page goes (the registry writes on every change).
    before = game.wait_stored(lambda s: s["playerData"]["heartCurrency"] == hearts, what="the hearts in storage")
    # Closing the tab saves: pagehide alone writes the save again (a later stamp, the clock moved on).
    game.probe("advance 5")
    game.page.eval("dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})); true")
    game.wait_stored(lambda s: s["lastSaveTime"] > before["lastSaveTime"], what="the save written on pagehide")
    game.page.eval("window.pomeluOldPage = true")
    game.page.send("Page.reload", ignoreCache=False)
    game.page.wait_for("!window.pomeluOldPage && typeof Module !== 'undefined' && !!Module.calledRun", timeout=60,
                       what="the reloaded page")
    s = game.wait_state(lambda s: s.get("scene") == "Start", timeout=30, what="the title after a reload")
    game.tap_ui("StartButton", settle=1.0, timeout=30)
    s = game.wait_state(lambda s: s.get("scene") == "Gameplay" and len(s["pets"]) == len(before["petsData"]),
                        timeout=30, what="the room after a reload")
    assert s["hearts"] == hearts, f"hearts {s['hearts']} after the reload, {hearts} before"
    assert [p["name"] for p in s["pets"]] == [p["displayName"] for p in before["petsData"]], s["pets"]
    w = before["worldData"]
    assert s["saved"]["foods"] == len(w["foods"]) and s["saved"]["plants"] == len(w["plants"]), s["saved"]
    game.shot("reloaded")
    # Hidden for 60 s of a moved clock: back in front, the time away is charged.
    time.sleep(1.0)
    pet = game.state()["pets"][0]
    game.hide(True)
    game.probe("advance 60")
    time.sleep(0.3)
    game.hide(False)
    after = game.wait_state(lambda s: not s["paused"], what="the game back in front")["pets"][0]
    charged = (pet["energy"] - after["energy"]) + (pet["satiety"] - after["satiety"])
    assert charged >= 20, f"60 s away charged only {charged} points: before {pet}, after {after}"


def seed_storage(game, files):
    """Puts files into the game's IndexedDB store before the game runs (page opened on a blank
    document of the same address, storage written, then the game loaded)."""
    game.page.send("Page.navigate", url=game.url + "manifest.webmanifest")
    time.sleep(0.5)
    game.page.eval("""new Promise((resolve, reject) => {
        const open = indexedDB.open('pomelu', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('files');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction('files', 'readwrite');
          for (const [name, text] of Object.entries(%s))
            tx.objectStore('files').put({contents: new TextEncoder().encode(text), mtime: Date.now()}, '/pomelu/' + name);
          tx.oncomplete = () => { db.close(); resolve(true); };
          tx.onerror = () => reject(tx.error);
        };
      })""" % json.dumps(files))


def case_damaged_save(game):
    seed_storage(game, {"save.json": '{"playerData": {"heartCurrency": 5, "petsData": ['})
    game.open()
    first_session(game, shots=False, clean_console=False)  # the damaged save holds no pet: a new start
    game.shot("damaged-save-room")
    end = time.monotonic() + 15
    while True:
        names = list(game.stored())
        aside = [n for n in names if n.startswith("save.json.damaged-")]
        if aside:
            break
        if time.monotonic() > end:
            raise AssertionError(f"the damaged save was not kept aside in storage: {names}")
        time.sleep(0.2)
    assert game.page.eval("document.getElementById('notice').style.display") != "flex"


def case_full_quota(game):
    first_session(game, shots=False)
    hearts = game.state()["hearts"]
    old = game.wait_stored(lambda s: s["playerData"]["heartCurrency"] == hearts, what="the first save in storage")
    # From now on storage refuses every write, as a full quota does.
    game.page.eval("""(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function () {
          const tx = this.transaction;
          setTimeout(() => { try { tx.abort(); } catch (e) {} }, 0);
          return put.apply(this, arguments);
        };
        return true; })()""")
    # The toast may come and go while the pat goes on: the page watches for it.
    game.page.eval("""(() => { window.pomeluToastSeen = false; setInterval(() => {
        if (Module.ccall('pomelu_web_probe', 'string', ['string'], ['ui']).includes('存档保存失败'))
          window.pomeluToastSeen = true; }, 50); return true; })()""")
    new_hearts = pat(game)
    assert new_hearts > hearts
    until(lambda: game.page.eval("window.pomeluToastSeen"), 10, lambda: "no save-failure toast:\n" + game.ui())
    game.shot("full-quota")
    stored = json.loads(game.stored_save())
    assert stored["playerData"]["heartCurrency"] == old["playerData"]["heartCurrency"], "the old save was not kept"


def case_pixel_ratio(game, build_url):
    """Phones of 9:19.5 and 9:20 at devicePixelRatio 2 and 3: the canvas fills the screen with a backing
    store of the screen's own pixels, and taps over the pictures (buttons, the pet) land on them."""
    for ratio, w, h in ((2, 390, 844), (3, 360, 800)):
        browser = cdp.Browser(w, h)
        try:
            page = browser.new_page(w, h, pixel_ratio=ratio)
            phone = Game(page, build_url, game.shots)
            phone.step = game.step
            phone.open()
            phone.wait_ui("PrivacyConsent/Card/AgreeButton", timeout=30)
            left, top, cw, ch, bw, bh = phone.canvas()
            assert abs(cw - w) <= 1 and abs(ch - h) <= 1, f"the canvas {cw}x{ch} does not fill the {w}x{h} screen"
            assert abs(bw - cw * ratio) <= ratio and abs(bh - ch * ratio) <= ratio, \
                f"backing store {bw}x{bh} for a {cw}x{ch} canvas at {ratio}x"
            first_session(phone, shots=False)
            phone.shot(f"room-{ratio}x")
            assert pat(phone) >= 1
            game.step = phone.step
        finally:
            browser.close()


def case_back(game):
    """The phone's back gesture (the browser's back) and a long press close the panel on top; the page
    stays."""
    first_session(game, shots=False)
    game.tap_ui("BottomPanel/HeartShopButton", settle=1.0)
    game.wait_ui("HeartShop/Panel/CloseButton")
    url = game.page.eval("location.href")
    game.page.back()
    until(lambda: not game.text_on_screen("HeartShop/Panel/CloseButton"), 10,
          lambda: "the back gesture did not close the shop:\n" + game.ui())
    assert game.page.eval("location.href") == url and game.page.eval("!!Module.calledRun"), "the page went away"
    hearts = game.state()["hearts"]
    game.tap_ui("BottomPanel/HeartShopButton", settle=1.0)
    x, y = game.wait_ui("HeartShop/Panel/CloseButton")
    game.page.touch(x - 120, y + 200, hold=0.9)  # a finger held still on the shop
    until(lambda: not game.text_on_screen("HeartShop/Panel/CloseButton"), 10,
          lambda: "a long press did not close the shop:\n" + game.ui())
    assert game.state()["hearts"] == hearts
    # Again: the gesture still works after the page put its history entry back.
    game.tap_ui("BottomPanel/HeartShopButton", settle=1.0)
    game.wait_ui("HeartShop/Panel/CloseButton")
    game.page.back()
    until(lambda: not game.text_on_screen("HeartShop/Panel/CloseButton"), 10,
          lambda: "a second back gesture did not close the shop:\n" + game.ui())
    bad = problems(game.page, allow_deprecation=True)
    assert not bad, "console errors or warnings:\n" + "\n".join(f"{lv}: {t}" for lv, t in bad)
    # On the title with nothing open, back asks whether to quit; quitting leaves the page.
    game.page.eval("window.pomeluOldPage = true")
    game.page.send("Page.reload")
    game.page.wait_for("!window.pomeluOldPage && typeof Module !== 'undefined' && !!Module.calledRun", timeout=60,
                       what="the reloaded page")
    game.wait_ui("StartButton", timeout=30)
    x, y = game.to_page({"x": 20, "y": 20})
    game.page.touch(x, y)  # a first touch on the wall (browsers honour history entries after one)
    time.sleep(0.5)
    game.page.back()
    game.tap_ui("QuitConfirmPanel/Card/QuitButton", timeout=10)
    until(lambda: game.page.eval("location.href") != url or
          game.page.eval("document.getElementById('notice').style.display === 'flex'"), 10,
          lambda: "quitting from the title did not leave the page")


def write_site_file(folder, name, text):
    """Replaces a file of the served copy (a new file: the build folder's own stays as it is)."""
    path = os.path.join(folder, name)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def case_update(game, folder):
    """Build A is played and cached by the service worker; then build B is served: after a reload the
    page runs B, and the player's pets are still there."""
    game.open()
    first_session(game, shots=False)
    game.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", timeout=30, what="the service worker")
    game.page.wait_for("caches.keys().then(k => k.some(n => n.startsWith('pomelu-')))", timeout=30, what="the cache")
    game.wait_stored(lambda s: any(p["displayName"] == "旺财" for p in s["petsData"]), what="旺财 in storage")
    # Build B: another page script and a worker of another cache name, as a new build has.
    with open(os.path.join(folder, "pomelu-page.js"), encoding="utf-8") as f:
        page_js = f.read()
    write_site_file(folder, "pomelu-page.js", page_js + "\nwindow.pomeluBuild = 'B';\n")
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    assert "const CACHE = 'pomelu-" in worker
    write_site_file(folder, "sw.js", worker.replace("const CACHE = 'pomelu-", "const CACHE = 'pomelu-build-b-", 1))
    game.page.eval("window.pomeluOldPage = true")
    game.page.send("Page.reload")
    game.page.wait_for("!window.pomeluOldPage && window.pomeluBuild === 'B' && typeof Module !== 'undefined'"
                       " && !!Module.calledRun", timeout=90, what="the page running build B")
    keys = game.page.eval("caches.keys()")
    assert all(k.startswith("pomelu-build-b-") for k in keys if k.startswith("pomelu-")), f"old caches kept: {keys}"
    game.wait_state(lambda s: s.get("scene") == "Start", timeout=30, what="the title in build B")
    game.tap_ui("StartButton", settle=1.0, timeout=30)
    s = game.wait_state(lambda s: s.get("scene") == "Gameplay" and any(p["name"] == "旺财" for p in s["pets"]),
                        timeout=30, what="旺财 in build B")
    game.shot("updated")


def case_backup_restore(game):
    """A damaged save with a good backup in storage: the game comes back with the backup's pets, says
    so, and keeps the damaged file aside."""
    first_session(game, shots=False)
    good = game.wait_stored(lambda s: any(p["displayName"] == "旺财" for p in s["petsData"]), what="旺财 in storage")
    text = game.stored_save()
    seed_storage(game, {"save.json.bak": text, "save.json": text[: len(text) // 2]})
    game.page.eval("window.pomeluOldPage = true")
    game.open()
    game.page.eval("""(() => { window.pomeluToastSeen = false; setInterval(() => {
        if (typeof Module !== 'undefined' && Module._pomelu_web_probe &&
            Module.ccall('pomelu_web_probe', 'string', ['string'], ['ui']).includes('从备份恢复'))
          window.pomeluToastSeen = true; }, 50); return true; })()""")
    game.wait_state(lambda s: s.get("scene") == "Start", timeout=30, what="the title")
    game.tap_ui("StartButton", settle=1.0, timeout=30)
    s = game.wait_state(lambda s: s.get("scene") == "Gameplay" and len(s["pets"]) == len(good["petsData"]),
                        timeout=30, what="the room from the backup")
    assert [p["name"] for p in s["pets"]] == [p["displayName"] for p in good["petsData"]], s["pets"]
    assert s["hearts"] == good["playerData"]["heartCurrency"], (s["hearts"], good["playerData"])
    until(lambda: game.page.eval("window.pomeluToastSeen"), 15, lambda: "no restored-from-backup toast:\n" + game.ui())
    game.shot("restored")
    until(lambda: any(n.startswith("save.json.damaged-") for n in game.stored()), 15,
          lambda: f"the damaged save was not kept aside: {list(game.stored())}")


NO_LOCKS = "Object.defineProperty(navigator, 'locks', {value: undefined, configurable: true});"


def case_two_tabs(game, browser, without_locks=False):
    if without_locks:  # a page served over plain http on the network has no Web Locks
        game.page.send("Page.addScriptToEvaluateOnNewDocument", source=NO_LOCKS)
    game.open()
    game.wait_ui("PrivacyConsent/Card/AgreeButton", timeout=30)
    second = browser.new_page(W, H)
    if without_locks:
        second.send("Page.addScriptToEvaluateOnNewDocument", source=NO_LOCKS)
    second.send("Page.navigate", url=game.url)
    text = second.wait_for("(() => { const n = document.getElementById('notice');"
                           " return n && n.style.display === 'flex' && n.textContent; })()", timeout=20, what="the refusal")
    assert "另一个标签页" in text, text
    assert not second.eval("typeof Module !== 'undefined' && !!Module.calledRun"), "the second tab started the game"
    second.screenshot(os.path.join(game.shots, "two-tabs-refused.png"))
    assert game.page.eval("!!Module.calledRun"), "the first tab stopped"


def case_offline(game, server):
    """After a first visit the service worker has the game's files: with the server gone, a reload
    still starts the game; the manifest names the icons it serves."""
    game.open()
    game.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", timeout=30, what="the service worker")
    manifest = game.page.eval("fetch('manifest.webmanifest').then(r => r.json())")
    assert manifest["orientation"] == "portrait" and {i["sizes"] for i in manifest["icons"]} == {"192x192", "512x512"}
    game.page.wait_for("caches.keys().then(k => k.some(n => n.startsWith('pomelu-')))", timeout=30, what="the cache")
    server.close()
    game.page.eval("window.pomeluOldPage = true")
    game.page.send("Page.reload")
    game.page.wait_for("!window.pomeluOldPage && typeof Module !== 'undefined' && !!Module.calledRun", timeout=60,
                       what="the game started offline")
    game.wait_ui("PrivacyConsent/Card/AgreeButton", timeout=30)
    game.shot("offline")


# A browser without WebAssembly's vector instructions: its validate() refuses any module that uses them.
NO_VECTORS = ("(() => { const validate = WebAssembly.validate.bind(WebAssembly);"
              " WebAssembly.validate = b => { const a = new Uint8Array(b.buffer || b);"
              " for (let i = 0; i + 1 < a.length; i++) if (a[i] === 0x7b && a[i - 1] === 0x01) return false;"
              " return validate(b); }; })();")


def case_old_browser(game):
    """A browser too old for the game's vector instructions is told so in words, and the game's files
    are not even fetched (they could not compile)."""
    game.page.send("Page.addScriptToEvaluateOnNewDocument", source=NO_VECTORS)
    game.page.send("Page.navigate", url=game.url)
    text = game.page.wait_for("(() => { const n = document.getElementById('notice');"
                              " return n && n.style.display === 'flex' && n.textContent; })()", timeout=20,
                              what="the notice")
    assert "浏览器版本太旧" in text, text
    assert game.page.eval("typeof Module === 'undefined'"), "the game was started anyway"
    assert not game.page.eval("!!document.querySelector('script[src=\"pomelu.js\"]')"), "pomelu.js was loaded"
    game.shot("old-browser")


CASES = {"first-minutes": case_first_minutes, "gestures": case_gestures, "reload": case_reload, "damaged-save": case_damaged_save,
         "full-quota": case_full_quota, "two-tabs": case_two_tabs,
         "two-tabs-http": lambda game, browser: case_two_tabs(game, browser, without_locks=True), "offline": case_offline,
         "pixel-ratio": case_pixel_ratio, "back": case_back, "update": case_update, "backup-restore": case_backup_restore, "old-browser": case_old_browser}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("--only", action="append")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    if not os.path.isfile(os.path.join(build, "pomelu.wasm")):
        sys.exit(f"playthrough: no pomelu.wasm in {build}; run make web first")
    names = a.only or list(CASES)
    passed = failed = 0
    server = cdp.Server(build)
    try:
        for name in names:
            shots = os.path.join(build, "shots", name)
            os.makedirs(shots, exist_ok=True)
            browser = cdp.Browser(W, H)
            start = time.monotonic()
            try:
                page = browser.new_page(W, H)
                game = Game(page, server.url, shots)
                if name.startswith("two-tabs"):
                    CASES[name](game, browser)
                elif name == "offline":
                    own = cdp.Server(build)  # this case stops its server
                    game.url = own.url
                    try:
                        CASES[name](game, own)
                    finally:
                        own.close()
                elif name == "update":
                    # A copy of the build to change into the next one (big files linked, not copied).
                    folder = tempfile.mkdtemp(prefix="pomelu-site-")
                    for entry in os.listdir(build):
                        src = os.path.join(build, entry)
                        if os.path.isfile(src):
                            os.link(src, os.path.join(folder, entry))
                    own = cdp.Server(folder)
                    game.url = own.url
                    try:
                        CASES[name](game, folder)
                    finally:
                        own.close()
                        shutil.rmtree(folder, ignore_errors=True)
                elif name == "pixel-ratio":
                    CASES[name](game, server.url)
                elif name in ("damaged-save", "backup-restore", "old-browser"):
                    if name == "backup-restore":
                        game.open()
                    CASES[name](game)
                else:
                    game.open()
                    CASES[name](game)
                passed += 1
                print(f"PASS {name} ({time.monotonic() - start:.1f} s)", flush=True)
            except Exception as e:  # a failed case is reported with the page's console and goes on
                failed += 1
                print(f"FAIL {name}: {e}", flush=True)
                traceback.print_exc()
                try:
                    page.screenshot(os.path.join(shots, "failure.png"))
                    page.eval("window.pomeluLog && window.pomeluLog(40)")  # the game's info lines
                    time.sleep(0.2)
                    for lv, t in page.console()[-60:]:
                        print(f"  console {lv}: {t[:300]}")
                except Exception:
                    pass
            finally:
                browser.close()
    finally:
        server.close()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
