// Plays the web build in headless Chromium as a phone would: touch taps and swipes on an
// emulated phone screen, then a reload that must find the saved progress as it was; then the
// page's own duties: saves that survive the browser being killed, a hostile address, start
// errors as messages, hidden and shown, the back gesture, rest when idle, offline starts and a
// second tab.
//
//   node tests/web/browser-test.mjs build/web/dist [--shots docs]
//
// WW_WEB_KILLS sets how many browser kills after a shown save are tried (default 4; the
// closing figure of 50 was taken by hand with WW_WEB_KILLS=50).
//
// The site is served on 127.0.0.1 by this script. Chromium is found on PATH (chromium,
// chromium-browser) or in CHROMIUM. Ends with "N passed, N failed"; exit status 1 on a failure.
import { execFileSync } from 'node:child_process';
import { readFileSync, mkdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { siteServer } from '../../web/serve.mjs';
import { comingBack } from './coming-back.mjs';
import { vibration } from './vibration.mjs';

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
// The site as scripts/web.sh serve gives it, the test's scripts beside it as a player would put
// their own, and the test page (test.html), which alone takes a command line.
// What the server sent and when, for the first-download figures.
let sent = [];
function serve() {
  const server = siteServer({ site, extra: [fixtures, path.join(site, '..', 'barewindow')], testPage: true,
    log: ({ bytes }) => { sent.push({ bytes, at: Date.now() }); } });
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
  const text = await page.evaluate((f, t, a) => (window.Module && Module.calledRun && Module._ww_probe_screen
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
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const img = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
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
// Whether a button of that colour stands at a point: most of a small ring around it is of
// the colour (its centre may be the label's white). Green: the reward's Collect; blue: Play.
const buttonColours = {
  green: ([r, g, b]) => g > r + 40 && g > b + 20,
  blue: ([r, g, b]) => b > r + 50 && b > g + 40 && r < 140,
};
async function buttonAt(page, at, colour = 'green') {
  if (!at) return { ok: false, colors: [] };
  const ring = [];
  for (let i = 0; i < 8; i++) ring.push([at.x + 12 * Math.cos((i * Math.PI) / 4), at.y + 12 * Math.sin((i * Math.PI) / 4)]);
  const colors = await colorsAt(page, ring);
  return { ok: colors.filter(buttonColours[colour]).length >= 5, colors };
}
const greenAt = (page, at) => buttonAt(page, at, 'green');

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

// The player's progress as the running game reads it: every saved key.
const savedIntKeys = ['Coins', 'experience', 'Progress', 'Level', 'ExtraWord', 'LifeTimeExtraWord', 'Inteligence',
  'DailyInteligence', 'DailyReward_Day', 'LastCategory', 'BonusJar'];
const savedTextKeys = ['Sfx', 'Music', 'DailyReward', 'TodaysReward', 'TodaysAchievement', 'AllCatogery',
  'BonusJarWords', 'DailySolved', 'TipsSeen'];
async function progressOf(page) {
  const values = {};
  for (const key of savedIntKeys) values[key] = await savedInt(page, key);
  for (const key of savedTextKeys) values[key] = await savedText(page, key);
  return JSON.stringify(values);
}

// One kill run: a new player collects the day's reward; the moment the coins are shown paid,
// then `delay` ms later, the browser is killed; a new browser on the same profile then reads the
// coins. True when the reward was kept, null when the run itself failed.
async function killAfterShownSave(delay) {
  const userDataDir = await mkdtemp(path.join(tmpdir(), 'ww-kill-'));
  let b = null;
  try {
    b = await launch(userDataDir);
    let page = await b.newPage();
    await page.emulate({ viewport: phone });
    await page.goto(`${base}/index.html`);
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await sleep(300);
    const coins = (await savedInt(page, 'Coins')) ?? 0;
    await tap(page, 'CollectBtn');
    await page.waitForFunction((c) => Number(Module.ccall('ww_probe_saved', 'string', ['string', 'number'], ['Coins', 0])) > c,
      { polling: 2, timeout: 5000 }, coins);
    const paid = await savedInt(page, 'Coins');
    if (delay > 0) await sleep(delay);
    b.process().kill('SIGKILL');
    await new Promise((r) => (b.process().exitCode !== null ? r() : b.process().once('exit', r)));
    b = await launch(userDataDir);
    page = await b.newPage();
    await page.emulate({ viewport: phone });
    await page.goto(`${base}/index.html`);
    await until('the home screen after the kill', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await sleep(300);
    return (await savedInt(page, 'Coins')) === paid;
  } catch (e) {
    console.log(`     kill run: ${e.message}`);
    return null;
  } finally {
    if (b) await b.close().catch(() => {});
    await rm(userDataDir, { recursive: true, force: true });
  }
}

// What the page's Content-Security-Policy refused, kept by the page for the test to read.
const refusedByPolicy = [];
async function watchPolicy(page) {
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.log(`policy refused ${e.violatedDirective}: ${e.blockedURI}`);
    });
  });
  page.on('console', (m) => { if (m.text().startsWith('policy refused')) refusedByPolicy.push(m.text()); });
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}
function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor((s.length * p) / 100))] : NaN;
}

// A new phone (a browser context of its own: its own storage) on that page of the site.
async function openPhone(browser, address, context = null) {
  context = context || await browser.createBrowserContext();
  const page = await context.newPage();
  await watchPolicy(page);
  await page.emulate({ viewport: phone, userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (process.env.WW_WEB_DEBUG) console.log(`     console: ${m.text()}`); });
  await page.goto(`${base}/${address}`);
  return { context, page, errors };
}

// ---- the run ------------------------------------------------------------------------------
const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const flags = ['--headless=new', '--disable-gpu', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
// Chromium's sandbox refuses to start as root; users' runs keep it.
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const launch = (userDataDir) => puppeteer.launch({ executablePath: findChromium(), userDataDir, args: flags,
  headless: true });
const profile = await mkdtemp(path.join(tmpdir(), 'ww-chromium-'));
const browser = await launch(profile);

try {
  // 0. Figures: the game's first download and first frame beside the bare SDL program's, on
  //    this machine (three loads each, by turns) and on the Slow 4G profile of Chromium's tools.
  {
    const load = async (address, network = null) => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate({ viewport: phone });
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      if (network) await cdp.send('Network.emulateNetworkConditions', network);
      // The page's long tasks (over 50 ms), for the longest one before the first frame.
      await page.evaluateOnNewDocument(() => {
        window.longTasks = [];
        new PerformanceObserver((l) => { for (const e of l.getEntries()) window.longTasks.push([e.startTime, e.duration]); })
          .observe({ type: 'longtask', buffered: true });
      });
      sent = [];
      await page.goto(`${base}/${address}`);
      const at = await until(`the first frame of ${address}`, () => page.evaluate(() => wordwheel.firstFrameAt),
        network ? 120000 : 30000);
      // What came before the first frame (the offline copy's downloads come after it).
      const shownAt = await page.evaluate(() => performance.timeOrigin + wordwheel.firstFrameAt);
      const bytes = sent.filter((s) => s.at <= shownAt).reduce((sum, s) => sum + s.bytes, 0);
      const longestTask = await page.evaluate(() => Math.round(Math.max(0,
        ...window.longTasks.filter(([start]) => start <= wordwheel.firstFrameAt).map(([, ms]) => ms))));
      await context.close();
      return { ms: Math.round(at), bytes, longestTask };
    };
    const bare = [];
    const game = [];
    for (let i = 0; i < 3; i++) {
      bare.push(await load('barewindow.html'));
      game.push(await load('index.html'));
    }
    // Slow 4G as Chromium's tools throttle it: 562.5 ms latency, 1.44 Mbit/s down, 675 kbit/s up.
    const slow4g = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 * 0.9) / 8,
      uploadThroughput: (750 * 1024 * 0.9) / 8 };
    const bareSlow = await load('barewindow.html', slow4g);
    const gameSlow = await load('index.html', slow4g);
    figures.firstDownloadBytes = { bare: bare[0].bytes, game: game[0].bytes };
    figures.firstFrameMs = { bare: median(bare.map((b) => b.ms)), game: median(game.map((g) => g.ms)) };
    figures.firstFrameSlow4gMs = { bare: bareSlow.ms, game: gameSlow.ms };
    figures.longestTaskBeforeFirstFrameMs = { bare: median(bare.map((b) => b.longestTask)),
      game: median(game.map((g) => g.longestTask)) };
  }

  // 1. A new player on a phone: the day's reward, a level solved by touch, then a reload.
  {
    const { page, errors } = await openPhone(browser, 'index.html');
    const cdp = await page.createCDPSession();
    await until('the first frame', () => page.evaluate(() => wordwheel.firstFrameAt), 30000);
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

  // 2. The automation interface: the test page's ?args= is the command line, --script comes
  //    from the page's folder, the log reaches the console, and quit ends on the closing screen.
  {
    const logs = [];
    const { page, errors } = await openPhone(browser,
      'test.html?args=' + encodeURIComponent('--seed 3 --script web-smoke.script'));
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
    const bad = await openPhone(browser, 'test.html?args=' + encodeURIComponent('--script ../secret'));
    await sleep(500);
    check('a script name that leaves the page\'s folder is refused', await bad.page.evaluate(() =>
      !(window.Module && Module._ww_probe_screen) && document.getElementById('status-text').textContent.includes('file name')));
    check('no script errors in the scripted run', errors.length === 0, errors.join(' | '));

    // A window of a size of its own, from the script's resize or --window: the game gets a
    // box of that size on the page, its picture unstretched.
    for (const [how, args] of [['a script\'s resize 300 500', '--seed 3 --script web-resize.script'],
      ['--window 300x500', '--seed 3 --window 300x500']]) {
      const sized = await openPhone(browser, 'test.html?args=' + encodeURIComponent(args));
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
    await page.goto(`${base}/index.html`);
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
    const play = await buttonAt(page, playAt, 'blue');
    await click('PlayBtn');
    const levels = await until('the level buttons after the resize', () => objectAt(page, '1'), 5000).catch(() => null);
    check('360 x 800: the blue Play button is drawn where a click opens the levels', play.ok && levels !== null,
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
  // 11. Keyboard play on a desktop browser: Tab and Enter reach the buttons with a drawn focus
  //     ring, typed letters spell on the wheel, Enter submits, Backspace takes back; the live
  //     region says the screens, the focused buttons, the words and their verdicts.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await watchPolicy(page);
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(`${base}/index.html`);
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await sleep(800);
    await page.focus('#canvas');
    const said = () => page.evaluate(() => [...wordwheel.announced]);
    // Tab until the live region names the button wanted; Enter taps it.
    const tabTo = async (name) => {
      for (let i = 0; i < 20; i++) {
        await page.keyboard.press('Tab');
        await sleep(120);
        const last = (await said()).at(-1) || '';
        if (last.startsWith(name + ',') && last.includes(', button ')) return true;
      }
      return false;
    };
    const reachedCollect = await tabTo('Collect');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await sleep(150);
    const before = (await said()).at(-1);
    await page.keyboard.press('Tab');
    await sleep(150);
    check('Shift+Tab goes back a button and Tab forward again', reachedCollect && !before.startsWith('Collect') &&
      (await said()).at(-1).startsWith('Collect'), JSON.stringify((await said()).slice(-3)));
    await sleep(300);
    await shot(page, 'focus-ring');
    const coins = await savedInt(page, 'Coins');
    await page.keyboard.press('Enter');
    await sleep(700);
    check('Tab reaches the reward\'s Collect button and Enter collects', reachedCollect &&
      (await savedInt(page, 'Coins')) > (coins ?? 0), JSON.stringify((await said()).slice(-4)));
    await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
    await sleep(400);
    const reachedPlay = await tabTo('Play');
    await page.keyboard.press('Enter');
    await until('the level buttons', () => objectAt(page, '1'), 5000);
    await sleep(600);
    const firstCategory = /<Cat_1>\s*<DATA [^>]*CategoryName="([^"]*)"/.exec(
      readFileSync(path.join(root, 'assets', 'text', 'levels.xml'), 'utf8'))[1];
    const reachedLevel = await tabTo(firstCategory);
    await page.keyboard.press('Enter');
    const onPuzzle = await until('the puzzle screen', async () => (await screenOf(page)) === 'MainGamePlay' &&
      (await tiles(page)).length > 0, 8000).catch(() => false);
    check(`Tab and Enter open the categories and the first, ${firstCategory}`, reachedPlay && reachedLevel && onPuzzle,
      JSON.stringify((await said()).slice(-4)));
    await sleep(1200);
    // A wrong word first, then a letter typed and taken back, then the answers.
    const answers = levelOneAnswers();
    const wrong = [...answers[0]].reverse().join('');
    await page.keyboard.type(wrong.toLowerCase(), { delay: 60 });
    await page.keyboard.press('Enter');
    await sleep(1500);
    for (const word of answers) {
      // Two letters, the second taken back and typed again with the rest.
      await page.keyboard.type(word.slice(0, 2), { delay: 60 });
      await page.keyboard.press('Backspace');
      await page.keyboard.type(word.slice(1), { delay: 60 });
      await sleep(200);
      await page.keyboard.press('Enter');
      await sleep(1200);
    }
    const complete = await until('the level-complete panel', () => objectAt(page, 'NextLevelBtn'), 8000).catch(() => null);
    const heard = await said();
    check(`typed letters, Backspace and Enter solve level 1 (${answers.join(', ')})`, complete !== null,
      JSON.stringify(heard.slice(-8)));
    const says = (text) => heard.some((h) => h.includes(text));
    check('the live region said the screens, the words, a wrong word and the level complete',
      says('Home screen') && says('Puzzle') && says(`${wrong}: not a word`) &&
      answers.every((w) => heard.some((h) => h.startsWith(`${w}: `) && !h.includes('not a word'))) &&
      says('Level complete'), JSON.stringify(heard));
    check('the live region is the page\'s polite status', await page.evaluate(() => {
      const r = document.getElementById('announce');
      return r.getAttribute('aria-live') === 'polite' && r.textContent.length > 0;
    }));
    check('no script errors in keyboard play', errors.length === 0, errors.join(' | '));
    await context.close();
  }

  // 4. The address can't hurt the player. The shipped page takes no command line at all: a
  //    hostile ?args= leaves the saved store as it was. The test page refuses what a test may
  //    not give, each refusal a message, and its store is never the player's.
  {
    const context = await browser.createBrowserContext();
    const visit = async (address) => {
      const phonePage = await openPhone(browser, address, context);
      return phonePage.page;
    };
    // Two plain visits first: a new player's first starts write what the game keeps from then on.
    let page = await visit('index.html');
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await storeSettled(page);
    await page.close();
    page = await visit('index.html');
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await sleep(1000);
    const before = await progressOf(page);
    const coins = await savedInt(page, 'Coins');
    await page.close();
    const hostile = [
      '--data-dir /libsdl --frames 3 --screenshot /libsdl/Wordwheel/Wordwheel/progress.db',
      '--data-dir /tmp',
      '--now 2031-05-05T10:00:00',
      '--script web-smoke.script --script web-smoke.script',
      '--levels /nope.xml --assets /',
    ];
    for (const args of hostile) {
      page = await visit('index.html?args=' + encodeURIComponent(args));
      await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
      await sleep(1500);
      const state = await page.evaluate(() => ({ ended: wordwheel.ended, error: wordwheel.startError }));
      const after = await progressOf(page);
      await page.close();
      check(`the shipped page ignores ?args=${args}: the progress is as it was`, after === before &&
        state.ended === null && state.error === null, `${before} -> ${after}, ${JSON.stringify(state)}`);
    }
    page = await visit('index.html');
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    check('after the hostile addresses the coins are as they were', (await savedInt(page, 'Coins')) === coins);
    const plainAgain = await progressOf(page);
    await page.close();

    const refused = [
      ['--data-dir /tmp', 'does not take "--data-dir"'],
      ['--screenshot /libsdl/Wordwheel/Wordwheel/progress.db', 'does not take "--screenshot"'],
      ['--levels /nope.xml', 'does not take "--levels"'],
      ['--assets /', 'does not take "--assets"'],
      ['--seed 3 --script web-smoke.script --script web-resize.script', 'takes --script once'],
      ['--seed', '--seed needs a value'],
    ];
    for (const [args, message] of refused) {
      page = await visit('test.html?args=' + encodeURIComponent(args));
      const shown = await until('the refusal', () => page.evaluate(() => wordwheel.startError), 5000).catch(() => null);
      const started = await page.evaluate(() => !!(window.Module && Module._ww_probe_screen));
      await page.close();
      check(`the test page refuses ${args}`, shown !== null && shown.includes(message) && !started,
        `${shown}, program started: ${started}`);
    }
    page = await visit('test.html?args=' + encodeURIComponent('--seed 3 --now 2031-05-05T10:00:00'));
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await sleep(500);
    await page.close();
    page = await visit('index.html');
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    const afterTest = await progressOf(page);
    check('a test page run keeps its progress apart from the player\'s store', afterTest === plainAgain,
      `${plainAgain} -> ${afterTest}`);
    await context.close();
  }

  // 5. A start error is the page's message, and the page stays responsive with no frames asked.
  {
    const errorsTable = [
      ['--screen Nope', 'Nope, could not be loaded'],
      ['--seed x', '--seed needs a whole number'],
      ['--start-level 1 9999', 'is not a level of the level file'],
    ];
    let first = true;
    for (const [args, message] of errorsTable) {
      const { page, context } = await openPhone(browser, 'test.html?args=' + encodeURIComponent(args));
      const shown = await until('the start error', () => page.evaluate(() => wordwheel.startError), 30000)
        .catch(() => null);
      const visible = await page.evaluate(() => getComputedStyle(document.getElementById('status')).display !== 'none' &&
        document.getElementById('status').innerText);
      const stepsBefore = await page.evaluate(() => wordwheel.steps.length);
      const answered = Date.now();
      await page.evaluate(() => new Promise((r) => setTimeout(r, 20)));
      const answerMs = Date.now() - answered;
      await sleep(1000);
      const stepsAfter = await page.evaluate(() => wordwheel.steps.length);
      check(`${args}: the page shows "${message}" and stays responsive with its loop at rest`, shown !== null &&
        shown.includes(message) && typeof visible === 'string' && visible.includes(message) && answerMs < 1000 &&
        stepsAfter === stepsBefore, `${shown}; shown ${JSON.stringify(visible)}; answered in ${answerMs} ms; steps ${stepsBefore} -> ${stepsAfter}`);
      if (first) await shot(page, 'start-error');
      first = false;
      await context.close();
    }
  }

  // 6. A second tab with the same progress says so and starts nothing; once the first is gone,
  //    a reload plays.
  {
    const one = await openPhone(browser, 'index.html');
    await until('the home screen', async () => (await screenOf(one.page)) === 'HomeScreen', 30000);
    const two = await openPhone(browser, 'index.html', one.context);
    const said = await until('the second tab\'s message', () => two.page.evaluate(() => wordwheel.startError), 10000)
      .catch(() => null);
    const started = await two.page.evaluate(() => !!(window.Module && Module._ww_probe_screen));
    check('a second tab says the game is open elsewhere and starts nothing',
      said === 'Wordwheel is already running with this progress' && !started, `${said}, started: ${started}`);
    await one.page.close();
    await two.page.reload();
    const home = await until('the home screen in the second tab', async () => (await screenOf(two.page)) === 'HomeScreen',
      30000).catch(() => false);
    check('once the first tab is closed, the second plays', home);
    await one.context.close();
  }

  // 7. Hidden and shown: the loop stops, the sound is suspended and the store copied; shown,
  //    all of it comes back. Then the back gesture after the exit dialog's Yes leaves the page.
  {
    const { page, context } = await openPhone(browser, 'index.html');
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await tap(page, 'CollectBtn');
    await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
    await sleep(500);
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const audioShown = await audio();
    const copiesBefore = await page.evaluate(() => wordwheel.store.requested);
    const other = await context.newPage();
    await other.goto(`${base}/manifest.webmanifest`);
    await other.bringToFront();
    const hidden = await until('the game\'s tab hidden', () => page.evaluate(() => document.hidden), 5000).catch(() => false);
    await sleep(300);
    const stepsHidden = await page.evaluate(() => wordwheel.steps.length);
    await sleep(1500);
    const hiddenState = await page.evaluate(() => ({ steps: wordwheel.steps.length, copies: wordwheel.store.requested,
      audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none' }));
    check('hidden: no frames, the sound suspended, the store copied', hidden && hiddenState.steps === stepsHidden &&
      hiddenState.audio === 'suspended' && hiddenState.copies > copiesBefore,
      `hidden ${hidden}, audio ${audioShown} -> ${hiddenState.audio}, steps ${stepsHidden} -> ${hiddenState.steps}, copies ${copiesBefore} -> ${hiddenState.copies}`);
    await other.close();
    await page.bringToFront();
    await until('the game\'s tab shown', () => page.evaluate(() => !document.hidden), 5000).catch(() => false);
    await sleep(500);
    const shownAgain = await audio();
    const steps = await page.evaluate(() => wordwheel.steps.length);
    await tap(page, 'PlayBtn');
    const levels = await until('the level buttons', () => objectAt(page, '1'), 5000).catch(() => null);
    check('shown again: the sound and the game go on', shownAgain === audioShown && levels !== null &&
      (await page.evaluate(() => wordwheel.steps.length)) > steps, `audio ${shownAgain}`);

    // Back: the gesture is the back key while the game runs; after Yes the next back leaves.
    await page.goBack();
    await until('the exit dialog', () => objectAt(page, 'ExitApp'), 5000);
    await sleep(400);
    await tap(page, 'ExitYes');
    await until('the closing screen', () => page.evaluate(() => wordwheel.ended !== null), 5000);
    await sleep(300);
    const historyLength = await page.evaluate(() => history.length);
    await page.goBack({ timeout: 5000 }).catch(() => null);
    const url = page.url();
    check('after the exit dialog\'s Yes the next back leaves the page', url === 'about:blank',
      `at ${url}, history ${historyLength}`);
    await context.close();
  }

  // 8. At rest when nothing moves: the idle home screen and puzzle ask for no frames beyond the
  //    rest's few a second. Figures: their main thread's share of a core beside a page that
  //    draws once, with the music playing (SDL mixes it on the main thread) and without.
  {
    const mainThreadShare = async (page, seconds) => {
      const cdp = await page.createCDPSession();
      await cdp.send('Performance.enable');
      const read = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
      const a = await read();
      const steps0 = await page.evaluate(() => (window.wordwheel ? wordwheel.steps.length : 0));
      await sleep(seconds * 1000);
      const b = await read();
      const steps1 = await page.evaluate(() => (window.wordwheel ? wordwheel.steps.length : 0));
      await cdp.detach();
      return { percent: +((100 * (b.TaskDuration - a.TaskDuration)) / (b.Timestamp - a.Timestamp)).toFixed(3),
        stepsPerSecond: +((steps1 - steps0) / (b.Timestamp - a.Timestamp)).toFixed(2) };
    };
    const setAudio = (page, on) => page.evaluate((run) => {
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      return audio ? (run ? audio.resume() : audio.suspend()) : null;
    }, on);
    const still = await openPhone(browser, 'still.html');
    await sleep(1000);
    const drawOnce = await mainThreadShare(still.page, 5);
    await still.context.close();
    const { page, context } = await openPhone(browser, 'index.html');
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    await tap(page, 'CollectBtn');
    await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
    await sleep(2000);
    const homeMusic = await mainThreadShare(page, 5);
    await setAudio(page, false);
    const home = await mainThreadShare(page, 5);
    await setAudio(page, true);
    await tap(page, 'PlayBtn');
    await until('the level buttons', () => objectAt(page, '1'), 5000);
    await sleep(600);
    await tap(page, '1');
    await until('the puzzle screen', async () => (await screenOf(page)) === 'MainGamePlay' && (await tiles(page)).length > 0);
    await sleep(1200);
    // A first word found: the first level's swipe tip (a moving hand) has been seen and goes.
    await swipe(page, await page.createCDPSession(), levelOneAnswers()[0]);
    await sleep(3000);
    const puzzleMusic = await mainThreadShare(page, 5);
    await setAudio(page, false);
    const puzzle = await mainThreadShare(page, 5);
    figures.idleMainThreadPercent = { drawOnce: drawOnce.percent, home: home.percent, puzzle: puzzle.percent,
      homeWithMusic: homeMusic.percent, puzzleWithMusic: puzzleMusic.percent };
    figures.idleStepsPerSecond = { home: home.stepsPerSecond, puzzle: puzzle.stepsPerSecond };
    // The rest wakes at most four times a second (see engine/FrameRest.h); a loop that never
    // rests steps at the display's rate.
    check('idle home screen and puzzle: the loop rests between input', home.stepsPerSecond <= 6 &&
      puzzle.stepsPerSecond <= 6 && homeMusic.stepsPerSecond <= 6 && puzzleMusic.stepsPerSecond <= 6,
      JSON.stringify([homeMusic, home, puzzleMusic, puzzle]));
    await context.close();
  }

  // 9. Offline after one visit: the service worker keeps this build; with the server gone a
  //    reload starts the game and plays.
  {
    const offlineServer = await serve();
    const offlineBase = `http://127.0.0.1:${offlineServer.address().port}`;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile' });
    await page.goto(`${offlineBase}/index.html`);
    await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen', 30000);
    const cached = await until('the offline copy', () => page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active) return false;
      const names = (await caches.keys()).filter((n) => n.startsWith('wordwheel-'));
      if (names.length !== 1) return false;
      return { cache: names[0], files: (await (await caches.open(names[0])).keys()).length };
    }), 30000).catch(() => null);
    offlineServer.closeAllConnections();
    await new Promise((r) => offlineServer.close(r));
    await page.reload();
    const home = await until('the home screen offline', async () => (await screenOf(page)) === 'HomeScreen', 30000)
      .catch(() => false);
    let played = false;
    if (home) {
      await sleep(800);
      await shot(page, 'offline');
      await tap(page, 'CollectBtn');
      await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
      await tap(page, 'PlayBtn');
      played = (await until('the level buttons', () => objectAt(page, '1'), 5000).catch(() => null)) !== null;
    }
    check('with the server gone, a reload after one visit starts the game and plays', cached !== null && home && played,
      `${JSON.stringify(cached)}, home ${home}, played ${played}`);
    await context.close();
  }

  // 10. A save the player was shown survives the browser being killed soon after.
  {
    const kills = Number(process.env.WW_WEB_KILLS || 4);
    const runs = [];
    for (let i = 0; i < kills; i++) runs.push(100 + Math.floor(Math.random() * 400));
    const early = [0, 50];
    let lost = 0;
    let lostEarly = 0;
    for (const [i, delay] of [...runs, ...early].entries()) {
      const kept = await killAfterShownSave(delay);
      if (kept === null) { check(`kill run ${i} at ${delay} ms went through`, false); continue; }
      if (!kept && i < runs.length) lost++;
      if (!kept && i >= runs.length) lostEarly++;
      if (process.env.WW_WEB_DEBUG) console.log(`     kill ${delay} ms: ${kept ? 'kept' : 'lost'}`);
    }
    figures.killsAfterShownSave = { at100to500ms: `${lost} lost of ${runs.length}`,
      at0and50ms: `${lostEarly} lost of ${early.length}` };
    check(`the shown reward survives the browser killed 100-500 ms later (${runs.length} kills)`, lost === 0,
      `${lost} lost at ${JSON.stringify(runs)}`);
  }

  // 12. Coming back (its own file): Continue, the hand and the tips, the bonus-word jar, the
  //     daily puzzle and How to play, by touch, and what they saved after a reload.
  await comingBack({ browser, openPhone, root, check, until, sleep, tap, swipe, tiles, objectAt, screenOf,
    savedInt, savedText, shot });

  // 13. Vibration (its own file): the page's vibration call spied on from before the game
  //     loads; an answer, a wrong word, the "Vibration" switch off and on, the level's end.
  await vibration({ browser, openPhone, root, check, until, sleep, tap, swipe, tiles, objectAt, screenOf,
    savedText });
} catch (e) {
  check('the run went through', false, e.stack || String(e));
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}

check('the page\'s Content-Security-Policy refused nothing the game does', refusedByPolicy.length === 0,
  refusedByPolicy.join(' | '));
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
