// The page around the game: fits the canvas to the screen, keeps one tab per save, mounts the save
// folder on IndexedDB (read before the game starts, written back after each change), passes the
// page's visibility and closing to the game, and installs the service worker.
(function () {
  'use strict';
  const DATA_DIR = '/pomelu';
  // The game's shapes, width / height: a phone's screen from 9:16 to 9:21 is filled whole (the game
  // lays itself out for any of them); outside that range the canvas keeps the nearest one.
  const WIDEST = 9 / 16, TALLEST = 9 / 21;
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');

  function showNotice(text) {
    const n = document.getElementById('notice');
    n.textContent = text;
    n.style.display = 'flex';
    stage.style.display = 'none';
  }

  // The canvas fills the safe area in CSS pixels; the game (SDL) gives it a backing store of that size
  // times devicePixelRatio, so the art is drawn at the screen's own pixels. A desktop browser gets a
  // phone-shaped 9:16 frame in the middle.
  function fit() {
    const style = getComputedStyle(stage);
    const w = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const h = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const desktop = !matchMedia('(pointer: coarse)').matches && w > h;
    document.body.classList.toggle('desktop', desktop);
    const room = desktop ? 0.92 : 1;
    const aspect = desktop ? WIDEST : Math.min(WIDEST, Math.max(TALLEST, w / Math.max(h, 1)));
    const scale = Math.max(1, Math.min(w * room / aspect, h * room));
    canvas.style.width = Math.floor(scale * aspect) + 'px';
    canvas.style.height = Math.floor(scale) + 'px';
  }
  addEventListener('resize', fit);
  fit();

  // The text field over the game's name field (opened and closed by the game).
  const field = document.getElementById('text-field');
  let composing = false;
  function commit() {
    if (composing || !field.value) return;
    const text = field.value;
    field.value = '';
    if (Module._pomelu_web_text) Module.ccall('pomelu_web_text', null, ['string'], [text]);
  }
  field.addEventListener('compositionstart', function () { composing = true; });
  field.addEventListener('compositionend', function () { composing = false; commit(); });
  field.addEventListener('input', commit);
  // Typed characters reach the game through this field only (SDL would take them a second time).
  field.addEventListener('keypress', function (e) { e.stopPropagation(); });
  // iOS opens the keyboard only for a focus given inside the touch itself, and the game answers a
  // touch a frame later: so the touch's end asks the game whether it is over a text field and focuses
  // this one there and then (the game places it over its field when it starts editing).
  addEventListener('touchend', function (e) {
    if (e.target !== canvas || typeof Module === 'undefined' || !Module._pomelu_web_editable_at) return;
    const t = e.changedTouches[0];
    if (!t) return;
    const r = canvas.getBoundingClientRect();
    const x = (t.clientX - r.left) * canvas.width / Math.max(r.width, 1);
    const y = (t.clientY - r.top) * canvas.height / Math.max(r.height, 1);
    if (!Module._pomelu_web_editable_at(x, y)) return;
    if (field.style.display !== 'block') {
      field.style.left = t.clientX + 'px';
      field.style.top = t.clientY + 'px';
      field.style.width = '40px';
      field.style.height = '20px';
      field.style.display = 'block';
    }
    field.focus({ preventScroll: true });
  }, { capture: true });
  window.pomeluTextField = {
    open: function (x, y, w, h) {
      // The game's caret area is in the canvas's own pixels.
      const r = canvas.getBoundingClientRect();
      const sx = r.width / Math.max(canvas.width, 1), sy = r.height / Math.max(canvas.height, 1);
      field.style.left = (r.left + x * sx) + 'px';
      field.style.top = (r.top + y * sy) + 'px';
      field.style.width = Math.max(40, w * sx) + 'px';
      field.style.height = Math.max(20, h * sy) + 'px';
      field.style.display = 'block';
      field.value = '';
      field.focus({ preventScroll: true });
    },
    close: function () {
      field.blur();
      field.style.display = 'none';
      field.value = '';
      composing = false;
    },
  };

  // The phone's back gesture and the browser's back button are the game's back key (close the panel
  // on top; on the title, the question whether to quit). The page keeps one history entry of its own
  // above its address, taken back at each back and put again; leaving skips both.
  let leaving = false, backArmed = false;
  function armBack() {
    if (backArmed || leaving) return;
    backArmed = true;
    history.pushState({ pomelu: 'back' }, '');
  }
  addEventListener('popstate', function () {
    if (leaving || !backArmed) return;
    backArmed = false;
    if (typeof Module !== 'undefined' && Module._pomelu_web_back) Module._pomelu_web_back();
    armBack();
  });
  // Put on the first touch: browsers skip history entries a page added before the player did anything.
  addEventListener('pointerdown', armBack, { capture: true });
  // The game's last info lines (warnings and errors are in the console already): pomeluLog(100).
  window.pomeluLog = function (lines) {
    if (typeof Module !== 'undefined' && Module._pomelu_web_log) Module._pomelu_web_log(lines || 200);
  };
  window.pomeluPage = {
    // The game quit (from the title's question): back to where the player came from, else a note.
    leave: function () {
      leaving = true;
      flush();
      const here = location.href;
      if (history.length > 1) history.go(backArmed ? -2 : -1);
      setTimeout(function () {
        if (location.href === here) showNotice('进度已保存，可以关闭此页面了。');
      }, 600);
    },
  };

  // The save folder lives in memory while the game runs and in IndexedDB between visits: one record
  // per file. Every change marks its path; the marked paths are written in one transaction, so
  // storage holds all of a change or none of it (a save's "write the new text aside, then switch"
  // lands whole). One write at a time; a change during a write goes with the next. A refused write
  // (full quota) leaves the old records, tells the game, and is tried again with the next change.
  const DB_NAME = 'pomelu', DB_STORE = 'files';
  let db = null, writing = false, started = false;
  const marked = new Set();

  function openStorage() {
    return new Promise(function (resolve, reject) {
      const req = indexedDB.open(DB_NAME, 1);
      req.onupgradeneeded = function () { req.result.createObjectStore(DB_STORE); };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { reject(req.error); };
      req.onblocked = function () { reject(new Error('blocked')); };
    });
  }

  function readStorage(FS) {
    return new Promise(function (resolve, reject) {
      const tx = db.transaction(DB_STORE, 'readonly');
      const store = tx.objectStore(DB_STORE);
      const keys = store.getAllKeys(), values = store.getAll();
      tx.oncomplete = function () {
        keys.result.forEach(function (path, i) {
          const v = values.result[i];
          if (typeof path !== 'string' || !path.startsWith(DATA_DIR + '/') || !v || !v.contents) return;
          const dir = path.slice(0, path.lastIndexOf('/'));
          if (dir !== DATA_DIR && !FS.analyzePath(dir).exists) FS.mkdirTree(dir);
          FS.writeFile(path, v.contents);
          if (v.mtime) FS.utime(path, v.mtime, v.mtime);
        });
        resolve();
      };
      tx.onerror = tx.onabort = function () { reject(tx.error); };
    });
  }

  function flush() {
    if (!started || !db || writing || marked.size === 0) return;
    const FS = Module.FS;
    const paths = Array.from(marked);
    marked.clear();
    let tx;
    try {
      tx = db.transaction(DB_STORE, 'readwrite');
      const store = tx.objectStore(DB_STORE);
      paths.forEach(function (path) {
        const node = FS.analyzePath(path);
        if (node.exists && node.object && FS.isFile(node.object.mode)) {
          store.put({ contents: FS.readFile(path), mtime: node.object.timestamp || Date.now() }, path);
        } else {
          store.delete(path);
        }
      });
    } catch (e) {
      failed(paths, e);
      return;
    }
    writing = true;
    tx.oncomplete = function () { writing = false; if (marked.size) setTimeout(flush, 0); };
    tx.onabort = function () { writing = false; failed(paths, tx.error || new Error('aborted')); };
  }

  function failed(paths, err) {
    paths.forEach(function (p) { marked.add(p); });  // still to be written, with the next change
    const reason = String((err && (err.name || err.message)) || err);
    Module.ccall('pomelu_web_save_failed', null, ['string'], [reason]);
  }

  function changed(path) {
    if (typeof path === 'string' && path.startsWith(DATA_DIR + '/')) {
      const first = marked.size === 0;
      marked.add(path);
      if (first) setTimeout(flush, 0);
    }
  }

  // Every change of the folder passes through these calls of the in-memory file system.
  function watchFiles(FS) {
    const watch = function (name, paths) {
      const plain = FS[name];
      FS[name] = function () {
        const result = plain.apply(this, arguments);
        paths(arguments).forEach(changed);
        return result;
      };
    };
    watch('write', function (a) { return [a[0] && a[0].path]; });
    watch('rename', function (a) { return [a[0], a[1]]; });
    watch('unlink', function (a) { return [a[0]]; });
  }

  // The simulated sign-in needs client settings; each browser makes its own on the first visit.
  function ensureClientSettings(FS) {
    const path = DATA_DIR + '/taptap.json';
    if (FS.analyzePath(path).exists) return;
    const pick = (set, n) => Array.from(crypto.getRandomValues(new Uint32Array(n)), v => set[v % set.length]).join('');
    const lower = 'abcdefghijklmnopqrstuvwxyz0123456789';
    const mixed = lower + 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
    const text = JSON.stringify({ clientId: pick(lower, 18), clientToken: pick(mixed, 40) }, null, 2) + '\n';
    FS.writeFile(path, text);
  }

  // The game uses WebAssembly's vector instructions (Chrome and Android's browser 91, Firefox 89, Safari
  // 16.4 and later). Older browsers could not even compile it: tell the player instead.
  // The smallest module that needs them: one function returning a 128-bit vector constant.
  const VECTOR_PROBE = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b,  // type () -> v128
    0x03, 0x02, 0x01, 0x00,  // one function of that type
    0x0a, 0x16, 0x01, 0x14, 0x00, 0xfd, 0x0c].concat(new Array(16).fill(0), [0x0b]));  // v128.const 0
  function canRun() {
    try {
      return typeof WebAssembly === 'object' && WebAssembly.validate(VECTOR_PROBE);
    } catch (e) {
      return false;
    }
  }
  const OUTDATED = '这个浏览器版本太旧，无法运行游戏。请把浏览器更新到最新版本后再打开。';

  function start() {
    if (!canRun()) { showNotice(OUTDATED); return; }
    window.Module = {
      canvas: canvas,
      arguments: [],
      print: function (text) { console.log(text); },
      printErr: function (text) { console.log(text); },
      preRun: [function () {
        const FS = Module.FS;
        FS.mkdir(DATA_DIR);
        Module.addRunDependency('pomelu-save-folder');
        openStorage().then(function (opened) { db = opened; return readStorage(FS); })
          .catch(function (e) { console.error('[Web] 无法读取浏览器存储，本次游戏不会保存: ' + e); })
          .then(function () {
            try { ensureClientSettings(FS); } catch (e) { console.error('[Web] ' + e); }
            watchFiles(FS);
            started = true;
            changed(DATA_DIR + '/taptap.json');
            Module.removeRunDependency('pomelu-save-folder');
          });
      }],
      onAbort: function (what) { showNotice('游戏出错了，请刷新页面重试。(' + what + ')'); },
    };
    document.addEventListener('visibilitychange', function () {
      if (Module._pomelu_web_visibility) Module._pomelu_web_visibility(document.hidden ? 1 : 0);
      flush();
    });
    addEventListener('pagehide', function () {
      if (Module._pomelu_web_pagehide) Module._pomelu_web_pagehide();
      flush();
    });
    // Back from the back-forward cache: the game comes to the front again.
    addEventListener('pageshow', function (e) {
      if (e.persisted && !document.hidden && Module._pomelu_web_visibility) Module._pomelu_web_visibility(0);
    });
    const script = document.createElement('script');
    script.src = 'pomelu.js';
    script.onerror = function () { showNotice('无法载入游戏文件，请检查网络后刷新页面。'); };
    document.body.appendChild(script);
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }

  // One tab per save: a second tab is told and does not start (it would overwrite the first's save).
  // Web Locks where the page is secure (https, localhost); elsewhere (a phone on the local network
  // over http) the open tab answers a new one over a BroadcastChannel.
  const REFUSED = 'Pomelu 已在另一个标签页中打开。请回到那个标签页，或先关闭它再刷新这里。';
  function answerOthers(channel) {
    channel.onmessage = function (e) { if (e.data === 'pomelu-who') channel.postMessage('pomelu-here'); };
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('pomelu-save', { ifAvailable: true }, function (lock) {
      if (!lock) { showNotice(REFUSED); return; }
      start();
      return new Promise(function () {});  // held while this page lives
    });
  } else if (typeof BroadcastChannel === 'function') {
    const channel = new BroadcastChannel('pomelu-save');
    let answered = false;
    channel.onmessage = function (e) { if (e.data === 'pomelu-here') answered = true; };
    channel.postMessage('pomelu-who');
    setTimeout(function () {
      if (answered) { showNotice(REFUSED); channel.close(); return; }
      answerOthers(channel);
      start();
    }, 300);
  } else {
    start();
  }

  // The service worker keeps the game's files for offline starts. A new build served later installs a
  // new worker, which takes over at once: a page that has not been touched yet reloads into the new
  // build (the player's save is in IndexedDB, not in the files); one in play keeps running and the next
  // start is the new build.
  if ('serviceWorker' in navigator && isSecureContext) {
    const hadWorker = !!navigator.serviceWorker.controller;
    let touched = false;
    addEventListener('pointerdown', function () { touched = true; }, { capture: true, once: true });
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!hadWorker) return;  // the first visit: this page already runs the files it cached
      if (touched) {
        console.log('[Web] 新版本已下载，下次打开时生效');
        return;
      }
      flush();
      location.reload();
    });
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (e) {
      console.log('[Web] 离线缓存不可用: ' + e);
    });
  }
})();
