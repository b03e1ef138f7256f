// Plays the web build in headless Chromium as a phone would: touch taps and swipes on an
// emulated phone screen, then a reload that must find the saved progress as it was.
//
//   node tests/web/browser-test.mjs build/web/dist [--shots docs]
//
// The site is served on 127.0.0.1 by this script. Chromium is found on PATH (chromium,
// chromium-browser) or in CHROMIUM. Ends with "N passed, N failed"; exit status 1 on a failure.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync, mkdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build', 'web', 'dist'));
const shotsAt = process.argv.indexOf('--shots');
const shots = path.resolve(shotsAt > 0 ? process.argv[shotsAt + 1] : path.join(root, 'docs'));
const fixtures = path.join(here, 'fixtures');
mkdirSync(shots, { recursive: true });

// ---- checks ----------------------------------------------------------------------------------
let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok   ${name}`);
  } else {
    failed++;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}
const figures = {};

// ---- the site on loopback --------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.script': 'text/plain' };
// The site's files, and the test's scripts beside them as a player would put their own.
function serve() {
  const server = createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    if (name.includes('..')) { res.writeHead(400).end(); return; }
    const file = [path.join(site, name), path.join(fixtures, name)].find((f) => existsSync(f) && statSync(f).isFile());
    if (!file) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// ---- the game, through the page ---------------------------------------------------------------
const phone = { width: 393, height: 851, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function probe(page, fn, ...args) {
  const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
  const text = await page.evaluate((f, t, a) => (window.Module && Module._ww_probe_screen
    ? Module.ccall(f, 'string', t, a) : 'null'), fn, types, args);
  return JSON.parse(text);
}
const objectAt = (page, name) => probe(page, 'ww_probe_object', name);
const screenOf = (page) => probe(page, 'ww_probe_screen');
const tiles = (page) => probe(page, 'ww_probe_tiles');
const savedInt = (page, key) => probe(page, 'ww_probe_saved', key, 0);
const savedText = (page, key) => probe(page, 'ww_probe_saved', key, 1);

async function until(what, fn, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

async function tap(page, name) {
  const at = await until(`object ${name}`, () => objectAt(page, name));
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// A swipe by touch through the tiles that spell the word, each tile once, a few moves between
// two tiles as a finger would make them.
async function swipe(page, cdp, word) {
  const free = await tiles(page);
  const path = [];
  for (const ch of word.toUpperCase()) {
    const t = free.find((x) => !x.used && x.letter.toUpperCase() === ch);
    if (!t) throw new Error(`no tile for ${ch} in ${JSON.stringify(free)}`);
    t.used = true;
    path.push(t);
  }
  const point = (x, y) => [{ x, y, id: 7, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(path[0].x, path[0].y) });
  await sleep(40);
  for (let i = 1; i < path.length; i++) {
    for (let s = 1; s <= 5; s++) {
      const x = path[i - 1].x + ((path[i].x - path[i - 1].x) * s) / 5;
      const y = path[i - 1].y + ((path[i].y - path[i - 1].y) * s) / 5;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
      await sleep(25);
    }
  }
  await sleep(40);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function storeSettled(page) {
  await until('the store copied to IndexedDB', () => page.evaluate(() =>
    !wordwheel.store.busy && wordwheel.store.requested > 0 &&
    wordwheel.store.copied + wordwheel.store.failed > 0));
  return page.evaluate(() => ({ ...wordwheel.store }));
}

// Screenshots for the README, their longer side at most 1170 pixels: a phone's 1081 x 2340
// would be four times the file for the same look.
async function shot(page, name) {
  const file = path.join(shots, `web-${name}.png`);
  const view = await page.evaluate(() => ({ w: innerWidth, h: innerHeight, dpr: devicePixelRatio }));
  const scale = Math.min(1, 1170 / (Math.max(view.w, view.h) * view.dpr));
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: view.w, height: view.h, scale } });
  console.log(`     screenshot ${path.relative(root, file)}`);
}

// The colours the player sees at points of the page (CSS pixels): a screenshot, decoded by
// the page itself.
async function colorsAt(page, points) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, at) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const canvas = new OffscreenCanvas(img.width, img.height);
    const g = canvas.getContext('2d');
    g.drawImage(img, 0, 0);
    const clamp = (v, n) => Math.min(n - 1, Math.max(0, Math.floor(v)));
    return at.map(([x, y]) => Array.from(g.getImageData(clamp((x * img.width) / innerWidth, img.width),
      clamp((y * img.height) / innerHeight, img.height), 1, 1).data.slice(0, 3)));
  }, png, points);
}

// The canvas covers the page and the game draws to each of its edges: the page's own black
// shows nowhere along them. Returns what is wrong, or '' when nothing is.
async function edgesFault(page) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height,
      vw: innerWidth, vh: innerHeight, dpr: devicePixelRatio };
  });
  if (box.x !== 0 || box.y !== 0 || box.w !== box.vw || box.h !== box.vh) return `canvas ${JSON.stringify(box)}`;
  if (Math.abs(box.pw - box.w * box.dpr) >= 1 || Math.abs(box.ph - box.h * box.dpr) >= 1)
    return `canvas pixels ${JSON.stringify(box)}`;
  const points = [];
  for (let i = 0; i <= 16; i++) {
    const x = (box.vw * i) / 16;
    const y = (box.vh * i) / 16;
    points.push([x, 0], [x, box.vh], [0, y], [box.vw, y]);
  }
  const colors = await colorsAt(page, points);
  const dark = points.filter((_, i) => Math.max(...colors[i]) < 40);
  return dark.length ? `page black at ${JSON.stringify(dark)} of ${box.vw} x ${box.vh}` : '';
}
// Whether a button drawn green stands at a point: most of a small ring around it is green
// (its centre may be the label's white).
async function greenAt(page, at) {
  if (!at) return { ok: false, colors: [] };
  const ring = [];
  for (let i = 0; i < 8; i++) ring.push([at.x + 12 * Math.cos((i * Math.PI) / 4), at.y + 12 * Math.sin((i * Math.PI) / 4)]);
  const colors = await colorsAt(page, ring);
  const green = colors.filter(([r, g, b]) => g > r + 40 && g > b + 20).length;
  return { ok: green >= 5, colors };
}

// A new window shape, as a desktop browser's window resized or moved to another screen or a
// phone turned: the same page, only the view's size and pixels per point change (a change of
// touch or mobile would make puppeteer reload the page).
async function resize(page, width, height, deviceScaleFactor, touch = { isMobile: false, hasTouch: false }) {
  await page.setViewport({ width, height, deviceScaleFactor, isMobile: touch.isMobile, hasTouch: touch.hasTouch });
  await until(`the ${width} x ${height} view`, () => page.evaluate((w, h) => innerWidth === w && innerHeight === h,
    width, height));
  await sleep(600);
}

function levelOneAnswers() {
  const xml = readFileSync(path.join(root, 'assets', 'text', 'levels.xml'), 'utf8');
  const m = /<Cat_1>[\s\S]*?<LVL_1 [^>]*ANSPOS="([^"]*)"/.exec(xml);
  if (!m) throw new Error('level 1 of category 1 not found in levels.xml');
  return m[1].split('$').map((a) => a.split('#')[0]);
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}
function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor((s.length * p) / 100))] : NaN;
}

async function openPhone(browser, query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (process.env.WW_WEB_DEBUG) console.log(`     console: ${m.text()}`); });
  await page.goto(`${base}/index.html${query}`);
  return { context, page, errors };
}

// ---- the run ------------------------------------------------------------------------------
const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const profile = await mkdtemp(path.join(tmpdir(), 'ww-chromium-'));
const flags = ['--headless=new', '--disable-gpu', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
// Chromium's sandbox refuses to start as root; users' runs keep it.
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), userDataDir: profile, args: flags,
  headless: true });

try {
  // 1. A new player on a phone: the day's reward, a level solved by touch, then a reload.
  {
    const { page, errors } = await openPhone(browser, '?args=' + encodeURIComponent('--seed 3'));
    const cdp = await page.createCDPSession();
    await until('the first frame', () => page.evaluate(() => wordwheel.firstFrameAt), 30000);
    figures.firstFrameMs = await page.evaluate(() => wordwheel.firstFrameAt);
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen');
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { w: r.width, h: r.height, vw: innerWidth, vh: innerHeight };
    });
    check('the canvas fills the phone screen', box.w === box.vw && box.h === box.vh, JSON.stringify(box));
    check('the game keeps its saved progress in IndexedDB', await page.evaluate(() => wordwheel.store.persistent));
    const coinsAtStart = await savedInt(page, 'Coins');
    await sleep(800);
    await shot(page, 'home');
    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
      ? Module.SDL2.audioContext.state : 'none'));
    const audioBefore = await audioState();

    await tap(page, 'CollectBtn');
    await sleep(700);
    const audioAfter = await audioState();
    // Headless Chromium lets an audio context run before any touch, so only the state after
    // the first touch says something here (a phone's browser holds it suspended until then).
    check('sound plays after the first touch', audioAfter === 'running', `${audioBefore} -> ${audioAfter}`);
    const manifest = await page.evaluate(async () => {
      const m = await (await fetch('manifest.webmanifest')).json();
      const icons = await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).ok));
      return { name: m.name, display: m.display, icons };
    });
    check('the manifest names the game and its icons are there', manifest.name === 'Wordwheel' &&
      manifest.display === 'fullscreen' && manifest.icons.length > 0 && manifest.icons.every((ok) => ok),
      JSON.stringify(manifest));
    const coinsAfterReward = await savedInt(page, 'Coins');
    check('a touch tap collects the daily reward', coinsAfterReward > (coinsAtStart ?? 500),
      `coins ${coinsAtStart} -> ${coinsAfterReward}`);
    await shot(page, 'reward');

    // The reward panel closes by itself once its coins are in.
    await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
    await sleep(400);
    await tap(page, 'PlayBtn');
    await until('the level selection', async () => (await objectAt(page, '1')) !== null);
    await sleep(500);
    await tap(page, '1');
    await until('the puzzle screen', async () => (await screenOf(page)) === 'MainGamePlay' &&
      (await tiles(page)).length > 0);
    await sleep(1200);
    await shot(page, 'puzzle');

    await page.evaluate(() => { wordwheel.steps.length = 0; wordwheel.frames.length = 0; });
    const answers = levelOneAnswers();
    for (const word of answers) {
      await swipe(page, cdp, word);
      await sleep(700);
    }
    const steps = await page.evaluate(() => [...wordwheel.steps]);
    const frames = await page.evaluate(() => [...wordwheel.frames]);
    figures.puzzleStepMedianMs = median(steps);
    figures.puzzleStepP95Ms = percentile(steps, 95);
    figures.puzzleFrameIntervalMedianMs = median(frames);
    const complete = await until('the level-complete panel', () => objectAt(page, 'NextLevelBtn'), 8000)
      .catch(() => null);
    check(`swipes by touch solve level 1 (${answers.join(', ')}) and show the level-complete panel`,
      complete !== null);
    await sleep(1000);
    await shot(page, 'level-complete');

    const store = await storeSettled(page);
    check('every save is copied to IndexedDB', store.failed === 0 && store.copied > 0, JSON.stringify(store));
    const coins = await savedInt(page, 'Coins');
    const ledger = await savedText(page, 'AllCatogery');
    check('the level is in the unlock ledger', typeof ledger === 'string' && ledger.includes('1-'), String(ledger));
    const journal = await page.evaluate(() => {
      const dir = '/libsdl/Wordwheel/Wordwheel';
      const files = Module.FS.readdir(dir).filter((f) => f !== '.' && f !== '..');
      const head = Module.FS.readFile(`${dir}/progress.db`).subarray(0, 20);
      return { files, write: head[18], read: head[19] };
    });
    // Exclusive locking: WAL without the shared-memory file that the browser has no use for.
    check('the store keeps a write-ahead log and no shared-memory file',
      journal.write === 2 && journal.read === 2 && journal.files.includes('progress.db-wal') &&
      !journal.files.some((f) => f.endsWith('-shm')), JSON.stringify(journal));

    await page.reload();
    await until('the first frame after the reload', () => page.evaluate(() => wordwheel.firstFrameAt), 30000);
    await until('the home screen after the reload', async () => (await screenOf(page)) === 'HomeScreen');
    await sleep(800);
    const coinsAgain = await savedInt(page, 'Coins');
    const ledgerAgain = await savedText(page, 'AllCatogery');
    check('after a reload the coins are as they were', coinsAgain === coins, `${coins} -> ${coinsAgain}`);
    check('after a reload the ledger is as it was', ledgerAgain === ledger, `${ledger} -> ${ledgerAgain}`);
    await shot(page, 'reloaded');

    // The browser's back gesture is the back key; on the home screen it opens the exit dialog.
    await tap(page, 'PlayBtn');
    await until('the level buttons', async () => (await objectAt(page, '1')) !== null);
    check('no exit dialog before the back gesture', (await objectAt(page, 'ExitApp')) === null);
    await page.goBack();
    const exitDialog = await until('the exit dialog', () => objectAt(page, 'ExitApp'), 5000).catch(() => null);
    check('the back gesture works as the back key', exitDialog !== null);
    await sleep(500);
    await shot(page, 'back');
    // The phone turned with the dialog open: the game fills the landscape screen, and a touch
    // on No lands on it where it now stands.
    await resize(page, phone.height, phone.width, phone.deviceScaleFactor, phone);
    const turned = await edgesFault(page);
    check('the phone turned to landscape: the game fills the screen to every edge', turned === '', turned);
    await tap(page, 'ExitNo');
    const closed = await until('the exit dialog closing', async () => (await objectAt(page, 'ExitApp')) === null, 5000)
      .catch(() => false);
    check('turned, a touch on No closes the exit dialog', closed);
    check('the page scrolled nowhere', await page.evaluate(() => scrollX === 0 && scrollY === 0));
    check('no script errors on the page', errors.length === 0, errors.join(' | '));
  }

  // 2. The automation interface: ?args= is the command line, --script comes from the page's
  //    folder, the log reaches the console, and quit ends on the closing screen.
  {
    const logs = [];
    const { page, errors } = await openPhone(browser,
      '?args=' + encodeURIComponent('--seed 3 --script web-smoke.script'));
    page.on('console', (m) => logs.push(m.text()));
    const ended = await until('the end of the script', () => page.evaluate(() => wordwheel.ended !== null &&
      { code: wordwheel.ended, log: wordwheel.log }), 20000).catch(() => null);
    check('a script from the page\'s folder plays and quits with code 0', ended !== null && ended.code === 0,
      ended ? `code ${ended.code}` : 'never ended');
    check('the game\'s log reaches the console', ended !== null &&
      ended.log.some((l) => l.includes('first frame presented')));
    check('the closing screen thanks the player', await page.evaluate(() =>
      getComputedStyle(document.getElementById('ended')).display !== 'none' &&
      document.getElementById('ended').textContent.includes('Thanks for playing')));
    await shot(page, 'thanks');
    const bad = await openPhone(browser, '?args=' + encodeURIComponent('--script ../secret'));
    await sleep(500);
    check('a script name that leaves the page\'s folder is refused', await bad.page.evaluate(() =>
      !(window.Module && Module._ww_probe_screen) && document.getElementById('status-text').textContent.includes('file name')));
    check('no script errors in the scripted run', errors.length === 0, errors.join(' | '));

    // A window of a size of its own, from the script's resize or --window: the game gets a
    // box of that size on the page, its picture unstretched.
    for (const [how, args] of [['a script\'s resize 300 500', '--seed 3 --script web-resize.script'],
      ['--window 300x500', '--seed 3 --window 300x500']]) {
      const sized = await openPhone(browser, '?args=' + encodeURIComponent(args));
      await until(`the first frame with ${how}`, () => sized.page.evaluate(() => wordwheel.firstFrameAt), 30000);
      const box = await until('the 300 x 500 window', () => sized.page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return r.width === 300 && r.height === 500 && { x: r.left, y: r.top, pw: c.width, ph: c.height };
      }), 10000).catch(() => null);
      await sleep(1000);
      const collect = await greenAt(sized.page, await objectAt(sized.page, 'CollectBtn'));
      check(`${how} gives the game a 300 x 500 box at its full pixels, drawn where it is asked`,
        box !== null && box.x === 0 && box.y === 0 && Math.abs(box.pw - 300 * phone.deviceScaleFactor) < 1 &&
        Math.abs(box.ph - 500 * phone.deviceScaleFactor) < 1 && collect.ok,
        `${JSON.stringify(box)}, Collect's colours ${JSON.stringify(collect.colors)}`);
      check(`no script errors with ${how}`, sized.errors.length === 0, sized.errors.join(' | '));
      await sized.context.close();
    }
  }

  // 3. Any window shape: a desktop browser's landscape window, resized to a tall phone's shape
  //    and back during play. The game's backgrounds reach every edge of the page, what is drawn
  //    moves with the shape, and clicks and swipes land where it is drawn.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(`${base}/index.html?args=` + encodeURIComponent('--seed 3'));
    await until('the first frame on the desktop', () => page.evaluate(() => wordwheel.firstFrameAt), 30000);
    await until('the home screen on the desktop', async () => (await screenOf(page)) === 'HomeScreen');
    await sleep(800);
    let fault = await edgesFault(page);
    check('1280 x 720: the game fills the window to every edge', fault === '', fault);
    const click = async (name) => {
      const at = await until(`object ${name}`, () => objectAt(page, name));
      await page.mouse.click(at.x, at.y);
      return at;
    };
    const coins = await savedInt(page, 'Coins');
    const collect = await greenAt(page, await objectAt(page, 'CollectBtn'));
    await click('CollectBtn');
    await sleep(700);
    const collected = await savedInt(page, 'Coins');
    check('1280 x 720: a click on the green Collect button collects the reward', collect.ok &&
      collected > (coins ?? 500), `colours ${JSON.stringify(collect.colors)}, coins ${coins} -> ${collected}`);
    await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
    await sleep(400);

    await resize(page, 360, 800, 3);
    fault = await edgesFault(page);
    check('resized to 360 x 800 at 3 pixels a point: the game fills the window to every edge', fault === '', fault);
    const playAt = await objectAt(page, 'PlayBtn');
    const play = await greenAt(page, playAt);
    await click('PlayBtn');
    const levels = await until('the level buttons after the resize', () => objectAt(page, '1'), 5000).catch(() => null);
    check('360 x 800: the green Play button is drawn where a click opens the levels', play.ok && levels !== null,
      `colours ${JSON.stringify(play.colors)} at ${JSON.stringify(playAt)}`);
    await sleep(500);
    await click('1');
    await until('the puzzle screen', async () => (await screenOf(page)) === 'MainGamePlay' &&
      (await tiles(page)).length > 0);
    await sleep(1200);

    await resize(page, 1280, 720, 1);
    await sleep(1000);
    fault = await edgesFault(page);
    check('resized back to 1280 x 720 during play: the game fills the window to every edge', fault === '', fault);
    await shot(page, 'landscape');
    // Mouse swipes through the tiles where they stand now.
    for (const word of levelOneAnswers()) {
      const free = await tiles(page);
      const path = [...word.toUpperCase()].map((ch) => {
        const t = free.find((x) => !x.used && x.letter.toUpperCase() === ch);
        if (t) t.used = true;
        return t;
      });
      if (path.some((t) => !t)) throw new Error(`no tiles for ${word} in ${JSON.stringify(free)}`);
      await page.mouse.move(path[0].x, path[0].y);
      await page.mouse.down();
      for (const t of path.slice(1)) await page.mouse.move(t.x, t.y, { steps: 5 });
      await page.mouse.up();
      await sleep(700);
    }
    const done = await until('the level-complete panel', () => objectAt(page, 'NextLevelBtn'), 8000).catch(() => null);
    check('1280 x 720 after two resizes: mouse swipes solve level 1', done !== null);
    check('no script errors through the resizes', errors.length === 0, errors.join(' | '));
    await context.close();
  }
} catch (e) {
  check('the run went through', false, e.stack || String(e));
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}

console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
