// The page around the game: the command line from ?args=, the saved store in IndexedDB, the
// back gesture, the log in the console, and what the browser test reads (window.wordwheel).
'use strict';

(function () {
  const statusBox = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const canvas = document.getElementById('canvas');

  // What the browser test and a curious player can read from the console.
  const page = {
    startedAt: performance.now(),
    firstFrameAt: null,
    steps: [],          // the last step times in ms
    frames: [],         // the last times between two frames in ms
    store: { persistent: false, requested: 0, copied: 0, failed: 0, busy: false },
    ended: null,        // the exit code once the game has ended
    log: [],
  };
  window.wordwheel = page;

  function fail(message) {
    statusText.textContent = message;
    statusBox.style.display = 'flex';
    console.error('wordwheel: ' + message);
  }

  // ?args=--seed%207%20--now%20... : the program's command line, split at spaces.
  const query = new URLSearchParams(location.search);
  const args = (query.get('args') || '').split(/\s+/).filter((a) => a.length > 0);

  // --script NAME is read from the page's own folder: a plain file name, nothing else.
  const scriptAt = args.indexOf('--script');
  let scriptName = null;
  if (scriptAt >= 0) {
    scriptName = args[scriptAt + 1] || '';
    if (!/^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(scriptName)) {
      fail('--script takes a file name in the page\'s folder, not "' + scriptName + '"');
      return;
    }
    args[scriptAt + 1] = '/scripts/' + scriptName;
  }

  // The saved store's folder (SDL's per-user folder in the browser) lives in IndexedDB: read
  // before the program starts, copied back after each save, one copy at a time.
  const storeRoot = '/libsdl';
  let copyAgain = false;
  function copyStore() {
    const FS = Module.FS;
    page.store.busy = true;
    copyAgain = false;
    FS.syncfs(false, (err) => {
      if (err) {
        page.store.failed++;
        console.error('wordwheel: saved progress could not be copied to IndexedDB: ' + err);
      } else {
        page.store.copied++;
      }
      if (copyAgain) copyStore(); else page.store.busy = false;
    });
  }

  const stepRing = 600;
  let lastFrame = null;

  const Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => { console.log(text); noteLog(text); },
    printErr: (text) => { console.log(text); noteLog(text); },
    setStatus: (text) => { if (text) statusText.textContent = text; },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(storeRoot);
      FS.mount(FS.filesystems.IDBFS, {}, storeRoot);
      Module.addRunDependency('saved-store');
      FS.syncfs(true, (err) => {
        if (err) console.error('wordwheel: no saved progress from IndexedDB (' + err + '): this visit starts afresh');
        else page.store.persistent = true;
        Module.removeRunDependency('saved-store');
      });
      if (scriptName !== null) {
        Module.addRunDependency('script');
        fetch(scriptName).then((r) => {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.text();
        }).then((text) => {
          FS.mkdir('/scripts');
          FS.writeFile('/scripts/' + scriptName, text);
          Module.removeRunDependency('script');
        }).catch((e) => fail('script ' + scriptName + ' cannot be read: ' + e.message));
      }
    }],
    onRuntimeInitialized: () => { statusBox.style.display = 'none'; },
    // Called by the game.
    wwSyncStore: () => {
      if (!page.store.persistent) return;  // no IndexedDB: this visit plays on in memory
      page.store.requested++;
      if (page.store.busy) copyAgain = true; else copyStore();
    },
    wwStepTime: (ms) => {
      page.steps.push(ms);
      if (page.steps.length > stepRing) page.steps.shift();
      const now = performance.now();
      if (lastFrame !== null) {
        page.frames.push(now - lastFrame);
        if (page.frames.length > stepRing) page.frames.shift();
      }
      lastFrame = now;
    },
    wwEnded: (code) => {
      page.ended = code;
      canvas.style.display = 'none';
      document.getElementById('ended').style.display = 'flex';
    },
  };
  window.Module = Module;

  function noteLog(text) {
    page.log.push(text);
    if (page.firstFrameAt === null && text.indexOf('first frame presented') >= 0)
      page.firstFrameAt = performance.now();
  }

  // The browser's back gesture is the phone's back key. A history entry made on the first
  // touch (browsers skip entries made without one) is popped by the gesture and made again.
  let backArmed = false;
  function armBack() {
    if (backArmed) return;
    backArmed = true;
    history.pushState({ wordwheel: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (Module._ww_back_key) Module._ww_back_key();
    history.pushState({ wordwheel: true }, '');
  });
  for (const type of ['touchstart', 'mousedown', 'keydown'])
    window.addEventListener(type, armBack, { once: true, capture: true });

  // --window WxH: a window of that many points in the page's top left corner, as the
  // script's resize below gives (a value the game refuses is left for it to report).
  const windowAt = args.indexOf('--window');
  const asked = windowAt >= 0 ? /^([0-9]{1,5})x([0-9]{1,5})$/.exec(args[windowAt + 1] || '') : null;
  if (asked && +asked[1] >= 1 && +asked[2] >= 1 && +asked[1] <= 16384 && +asked[2] <= 16384) {
    canvas.style.width = asked[1] + 'px';
    canvas.style.height = asked[2] + 'px';
  }

  // The canvas's box is the window's, and the game sizes its pixels to that box. A script's
  // `resize W H` sizes the pixels instead, to W x H points: the box then takes that size too,
  // in the top left corner (where the page's questions measure from), rather than
  // stretching the picture over the whole window. Later resizes of the window keep it so.
  new MutationObserver(() => {
    const box = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    if (Math.abs(canvas.width - box.width * dpr) < 1.5 && Math.abs(canvas.height - box.height * dpr) < 1.5) return;
    canvas.style.width = canvas.width / dpr + 'px';
    canvas.style.height = canvas.height / dpr + 'px';
  }).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });

  // No page scrolling, pull-to-refresh or pinch zoom while playing.
  const still = (e) => { if (e.cancelable) e.preventDefault(); };
  document.addEventListener('touchmove', still, { passive: false });
  document.addEventListener('gesturestart', still);
  document.addEventListener('dblclick', still);

  // A copy on the way out as well, in case the browser ends the page during a save's copy.
  window.addEventListener('pagehide', () => { if (Module.FS) Module.wwSyncStore(); });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  const loader = document.createElement('script');
  loader.src = 'wordwheel.js';
  loader.onerror = () => fail('wordwheel.js could not be loaded');
  document.body.appendChild(loader);
})();
