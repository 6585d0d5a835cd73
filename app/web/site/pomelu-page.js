// The page around the game: fits the canvas to the screen, keeps one tab per save, mounts the save
// folder on IndexedDB (read before the game starts, written back after each change), passes the
// page's visibility and closing to the game, and installs the service worker.
(function () {
  'use strict';
  const DATA_DIR = '/pomelu';
  const GAME_W = 450, GAME_H = 800;
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');

  function showNotice(text) {
    const n = document.getElementById('notice');
    n.textContent = text;
    n.style.display = 'flex';
    stage.style.display = 'none';
  }

  // The largest box of the game's shape inside the safe area; a desktop browser gets a phone frame.
  function fit() {
    const style = getComputedStyle(stage);
    const w = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const h = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const desktop = !matchMedia('(pointer: coarse)').matches && w > h;
    document.body.classList.toggle('desktop', desktop);
    const room = desktop ? 0.92 : 1;
    const scale = Math.max(0.1, Math.min(w * room / GAME_W, h * room / GAME_H));
    canvas.style.width = Math.floor(GAME_W * scale) + 'px';
    canvas.style.height = Math.floor(GAME_H * scale) + 'px';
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
  window.pomeluTextField = {
    open: function (x, y, w, h) {
      const r = canvas.getBoundingClientRect();
      const sx = r.width / GAME_W, sy = r.height / GAME_H;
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

  // Writes of the save folder go to IndexedDB in one transaction each (all files or none), one at a
  // time; a change during a write is written after it.
  let dirty = false, syncing = false, started = false;
  function flush() {
    if (!started || syncing || !dirty) return;
    dirty = false;
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        const reason = String((err && (err.name || err.message)) || err);
        Module.ccall('pomelu_web_save_failed', null, ['string'], [reason]);
      }
      if (dirty) setTimeout(flush, 0);
    });
  }
  function changed(path) {
    if (typeof path === 'string' && path.startsWith(DATA_DIR + '/')) {
      dirty = true;
      setTimeout(flush, 0);
    }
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

  function start() {
    window.Module = {
      canvas: canvas,
      arguments: [],
      print: function (text) { console.log(text); },
      printErr: function (text) { console.log(text); },
      preRun: [function () {
        const FS = Module.FS;
        FS.mkdir(DATA_DIR);
        FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
        Module.addRunDependency('pomelu-save-folder');
        FS.syncfs(true, function (err) {
          if (err) console.error('[Web] 无法读取浏览器存储: ' + err);
          try { ensureClientSettings(FS); dirty = true; } catch (e) { console.error('[Web] ' + e); }
          // Every change of the folder passes through these; each marks the folder for writing.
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
          watch('rmdir', function (a) { return [a[0]]; });
          started = true;
          flush();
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
    const script = document.createElement('script');
    script.src = 'pomelu.js';
    script.onerror = function () { showNotice('无法载入游戏文件，请检查网络后刷新页面。'); };
    document.body.appendChild(script);
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }

  // One tab per save: a second tab is told and does not start (it would overwrite the first's save).
  const REFUSED = 'Pomelu 已在另一个标签页中打开。请回到那个标签页，或先关闭它再刷新这里。';
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('pomelu-save', { ifAvailable: true }, function (lock) {
      if (!lock) { showNotice(REFUSED); return; }
      start();
      return new Promise(function () {});  // held while this page lives
    });
  } else {
    start();
  }

  if ('serviceWorker' in navigator && isSecureContext) {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (e) {
      console.log('[Web] 离线缓存不可用: ' + e);
    });
  }
})();
