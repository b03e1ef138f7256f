// The page around the game: the saved store in IndexedDB, one running copy per store, the
// page's life cycle (hidden, shown, back gesture), the start error as a message, the log in
// the console, and what the browser test reads (window.wordwheel).
//
// The shipped page passes the program no command line. Only the test page (web/test-page.js,
// served by the browser test and never shipped) hands it checked options, and then the game
// keeps its progress in a test store of its own.
'use strict';

(function () {
  const statusBox = document.getElementById('status');
  const statusTitle = document.getElementById('status-title');
  const statusText = document.getElementById('status-text');
  const canvas = document.getElementById('canvas');
  const announcer = document.getElementById('announce');

  const test = window.wordwheelTest || null;

  // What the browser test and a curious player can read from the console.
  const page = {
    startedAt: performance.now(),
    firstFrameAt: null,
    lateFilesAt: null,  // when the sounds and meanings were in place
    steps: [],          // the last step times in ms
    frames: [],         // the last times between two frames in ms
    store: { persistent: false, requested: 0, copied: 0, failed: 0, busy: false, lastCopiedAt: null },
    ended: null,        // the exit code once the game has ended
    startError: null,   // the message shown when the game could not start
    announced: [],      // what the live region said, latest last
    log: [],
  };
  window.wordwheel = page;

  function showMessage(title, message) {
    statusTitle.textContent = title;
    statusText.textContent = message;
    statusBox.style.display = 'flex';
    canvas.style.display = 'none';
  }
  function fail(message) {
    page.startError = message;
    showMessage('Wordwheel can\'t start', message);
    console.error('wordwheel: ' + message);
  }

  if (test && test.refused) { fail(test.refused); return; }
  const args = test ? test.args.slice() : [];

  // --script NAME (test page only) is read from the page's own folder: a plain file name.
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

  // ---- the saved store ---------------------------------------------------------------------
  // The program keeps its SQLite file (and its write-ahead log) in SDL's per-user folder of the
  // page's in-memory file system. Those two files, and nothing else of the folder (the pictures
  // there are a cache), are kept in IndexedDB: read before the program starts, written after
  // every save in one transaction of strict durability, begun before the save returns.
  const storeFolder = '/libsdl/Wordwheel/Wordwheel';
  const storeFiles = ['progress.db', 'progress.db-wal'];
  const databaseName = test ? 'wordwheel-test-store' : 'wordwheel-store';
  let database = null;
  let copiesInFlight = 0;

  function openDatabase(name, create) {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onupgradeneeded = () => {
        if (create) request.result.createObjectStore('files');
        else request.transaction.abort();
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error || new Error('IndexedDB refused ' + name));
    });
  }
  function readAll(db, storeName, keys) {
    return new Promise((resolve, reject) => {
      const t = db.transaction(storeName, 'readonly');
      const out = {};
      const s = t.objectStore(storeName);
      for (const key of keys) s.get(key).onsuccess = (e) => { out[key] = e.target.result; };
      t.oncomplete = () => resolve(out);
      t.onerror = () => reject(t.error);
    });
  }
  // Earlier builds copied the whole folder to the file system's own database: its store file is
  // taken over once, when this page's database holds none yet.
  async function earlierStore() {
    if (test || !indexedDB.databases) return {};
    const known = await indexedDB.databases();
    if (!known.some((d) => d.name === '/libsdl')) return {};
    const old = await openDatabase('/libsdl', false);
    try {
      if (!old.objectStoreNames.contains('FILE_DATA')) return {};
      const found = await readAll(old, 'FILE_DATA', storeFiles.map((f) => storeFolder + '/' + f));
      const out = {};
      for (const f of storeFiles) {
        const entry = found[storeFolder + '/' + f];
        if (entry && entry.contents) out[f] = new Uint8Array(entry.contents);
      }
      return out;
    } finally {
      old.close();
    }
  }
  async function loadStore() {
    database = await openDatabase(databaseName, true);
    let files = await readAll(database, 'files', storeFiles);
    if (!files['progress.db']) files = await earlierStore().catch(() => ({}));
    return files;
  }
  function copyStore() {
    if (!database || !Module.FS) return;
    page.store.requested++;
    const FS = Module.FS;
    const t = database.transaction('files', 'readwrite', { durability: 'strict' });
    const s = t.objectStore('files');
    for (const f of storeFiles) {
      const at = storeFolder + '/' + f;
      if (FS.analyzePath(at).exists) s.put(FS.readFile(at), f);
      else s.delete(f);
    }
    copiesInFlight++;
    page.store.busy = true;
    const settled = (ok) => {
      copiesInFlight--;
      page.store.busy = copiesInFlight > 0;
      if (ok) {
        page.store.copied++;
        page.store.lastCopiedAt = performance.now();
      } else {
        page.store.failed++;
        console.error('wordwheel: saved progress could not be copied to IndexedDB: ' + t.error);
      }
    };
    t.oncomplete = () => settled(true);
    t.onabort = () => settled(false);
  }

  // ---- the program ---------------------------------------------------------------------------
  const stepRing = 600;
  let lastFrame = null;

  const Module = {
    canvas: canvas,
    arguments: args,
    // The preloaded pictures and sounds are the game's to decode, not the loader's.
    noImageDecoding: true,
    noAudioDecoding: true,
    print: (text) => { console.log(text); noteLog(text); },
    printErr: (text) => { console.log(text); noteLog(text); },
    setStatus: (text) => { if (text && page.startError === null) statusText.textContent = text; },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdirTree(storeFolder);
      Module.addRunDependency('saved-store');
      loadStore().then((files) => {
        for (const f of storeFiles) if (files[f]) FS.writeFile(storeFolder + '/' + f, files[f]);
        page.store.persistent = true;
      }).catch((err) => {
        database = null;
        console.error('wordwheel: no saved progress from IndexedDB (' + err + '): this visit plays on in memory');
      }).finally(() => Module.removeRunDependency('saved-store'));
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
    onRuntimeInitialized: () => { if (page.startError === null) statusBox.style.display = 'none'; },
    onAbort: (what) => fail('the program stopped (' + what + ')'),
    // Called by the game.
    wwSyncStore: copyStore,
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
      leaveOnNextBack();
      canvas.style.display = 'none';
      document.getElementById('ended').style.display = 'flex';
    },
    // The program ended before its first frame: what it said of why is the page's message.
    wwStartFailed: (code) => {
      page.ended = code;
      leaveOnNextBack();
      const said = page.log.filter((l) => l.startsWith('wordwheel: ')).map((l) => l.slice(11));
      fail(said.length ? said.join('\n') : 'the program ended with code ' + code);
    },
    wwAnnounce: (text) => announce(text),
  };
  window.Module = Module;

  function noteLog(text) {
    page.log.push(text);
    if (page.log.length > 2000) page.log.shift();
    if (page.firstFrameAt === null && text.indexOf('first frame presented') >= 0) {
      page.firstFrameAt = performance.now();
      loadLateFiles();
    }
  }

  // What the first screen does not need (the sounds, the meanings) comes after its first frame,
  // packed in wordwheel-late.data: the game plays on meanwhile, silent where a sound has not
  // come, and is told when the files are in place.
  function loadLateFiles() {
    let begun = false;
    Module.monitorRunDependencies = (left) => {
      if (left > 0) { begun = true; return; }
      if (!begun || page.lateFilesAt !== null) return;
      page.lateFilesAt = performance.now();
      if (Module._ww_files_arrived) Module._ww_files_arrived();
      keepOffline();
    };
    const loader = document.createElement('script');
    loader.src = 'wordwheel-late.js';
    loader.onerror = () => {
      console.error('wordwheel: wordwheel-late.js could not be loaded: the game plays without sounds and meanings');
      keepOffline();
    };
    document.body.appendChild(loader);
  }

  // Offline after one visit: the service worker keeps this build's files. Registered once the
  // late files are in, so that its copy of the site does not share the first visit's network.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || test) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('wordwheel: no offline copy (' + e + ')'));
  }

  // The polite live region: a text said again is said, so the region is emptied first.
  function announce(text) {
    page.announced.push(text);
    if (page.announced.length > 200) page.announced.shift();
    announcer.textContent = '';
    setTimeout(() => { announcer.textContent = text; }, 30);
  }

  // ---- the back gesture ----------------------------------------------------------------------
  // While the game runs, the browser's back gesture is the phone's back key: a history entry
  // made on the first touch (browsers skip entries made without one) is popped by the gesture
  // and made again. Once the game has ended, the entry goes, so the next back leaves the page.
  let backArmed = false;
  let running = true;
  function armBack() {
    if (backArmed || !running) return;
    backArmed = true;
    history.pushState({ wordwheel: true }, '');
  }
  function leaveOnNextBack() {
    running = false;
    if (backArmed && history.state && history.state.wordwheel) history.back();
    backArmed = false;
  }
  window.addEventListener('popstate', () => {
    if (!running) return;
    if (Module._ww_back_key) Module._ww_back_key();
    history.pushState({ wordwheel: true }, '');
  });
  for (const type of ['touchstart', 'mousedown', 'keydown'])
    window.addEventListener(type, armBack, { once: true, capture: true });

  // --window WxH (test page): a window of that many points in the page's top left corner, as
  // the script's resize below gives (a value the game refuses is left for it to report).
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

  // The safe area of a phone with a cut-out or a home indicator, in CSS pixels (the game's
  // window points), read from the page's own env() values; they change as the phone turns.
  const insetProbe = document.getElementById('insets');
  function readInsets() {
    const style = getComputedStyle(insetProbe);
    Module.wwSafeArea = [parseFloat(style.paddingTop) || 0, parseFloat(style.paddingBottom) || 0];
  }
  readInsets();
  window.addEventListener('resize', readInsets);

  // No page scrolling, pull-to-refresh or pinch zoom while playing; no menu on a long press.
  const still = (e) => { if (e.cancelable) e.preventDefault(); };
  document.addEventListener('touchmove', still, { passive: false });
  document.addEventListener('gesturestart', still);
  document.addEventListener('dblclick', still);
  canvas.addEventListener('contextmenu', still);

  // ---- hidden and shown ----------------------------------------------------------------------
  // Hidden, the game is silent and its store on disk; shown, the sound comes back if it was
  // playing. (The frame loop stops and starts by itself with the page's visibility.)
  let audioWasRunning = false;
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  document.addEventListener('visibilitychange', () => {
    const audio = audioContext();
    if (document.hidden) {
      audioWasRunning = !!audio && audio.state === 'running';
      if (audioWasRunning) audio.suspend().catch(() => {});
      copyStore();
    } else if (audioWasRunning && audio) {
      audio.resume().catch(() => {});
    }
  });
  // A copy on the way out as well: the last word on what is saved.
  window.addEventListener('pagehide', copyStore);
  if (navigator.storage && navigator.storage.persist && !test)
    navigator.storage.persist().then((kept) => { page.store.kept = kept; }).catch(() => {});


  // ---- one running copy per store ------------------------------------------------------------
  // Two pages playing the same progress would each save over the other's: the second one
  // says so and saves nothing.
  function start() {
    const loader = document.createElement('script');
    loader.src = 'wordwheel.js';
    loader.onerror = () => fail('wordwheel.js could not be loaded');
    document.body.appendChild(loader);
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(databaseName, { ifAvailable: true }, (lock) => {
      if (!lock) {
        page.startError = 'Wordwheel is already running with this progress';
        showMessage('Wordwheel', page.startError);
        running = false;
        return undefined;
      }
      start();
      return new Promise(() => {});  // held while the page lives
    }).catch((e) => fail('the progress lock was refused (' + e + ')'));
  } else {
    start();
  }
})();
