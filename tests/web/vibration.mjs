// The phone's buzz, played by touch on the shipped page of an emulated phone: the page's
// `navigator.vibrate` is replaced before the game loads by a spy that keeps every call, then an
// answer (25 ms), a wrong word (70 ms), the "Vibration" switch turned off in the puzzle's
// settings (saved "Haptics" "Off", silent) and the wrong word again (no buzz); on again (one
// buzz), then the last answer and the level's end (25 ms, 90 ms).
//
// Called by browser-test.mjs with its helpers (`kit`).
import { readFileSync } from 'node:fs';
import path from 'node:path';

// Level 1 of category 1: its letters, answers and extra words.
function firstLevel(file) {
  const xml = readFileSync(file, 'utf8');
  const cat = xml.match(/<Cat_1>([\s\S]*?)<\/Cat_1>/)[1];
  const m = cat.match(/<LVL_1 WORDSPLITARRAY="([^"]*)"[^>]*ANSPOS="([^"]*)"[^>]*EXTRA="([^"]*)"/);
  return { letters: m[1].split(','), answers: m[2].split('$').map((a) => a.split('#')[0]),
    extras: m[3] ? m[3].split(',') : [] };
}

// Three of the letters, in an order that is neither an answer nor an extra word.
function wrongWordOf(level) {
  const known = new Set([...level.answers, ...level.extras]);
  const [a, b, c] = level.letters;
  for (const w of [a + b + c, a + c + b, b + a + c, b + c + a, c + a + b, c + b + a])
    if (!known.has(w)) return w;
  throw new Error('no wrong word in the first level\'s letters');
}

export async function vibration(kit) {
  const { browser, openPhone, root, check, until, sleep, tap, swipe, tiles, objectAt, screenOf, savedText } = kit;
  const level = firstLevel(path.join(root, 'assets', 'text', 'levels.xml'));
  const { context, page, errors } = await openPhone(browser, 'index.html');
  // The spy must be there before the game's first line: installed, then the page loaded again.
  await page.evaluateOnNewDocument(() => {
    window.buzzes = [];
    navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return true; };
  });
  await page.reload();
  const cdp = await page.createCDPSession();
  const buzzes = () => page.evaluate(() => window.buzzes.slice());
  const clearBuzzes = () => page.evaluate(() => { window.buzzes.length = 0; });
  const onPuzzle = async () => (await screenOf(page)) === 'MainGamePlay' && (await tiles(page)).length > 0;

  await until('the first frame', () => page.evaluate(() => wordwheel.firstFrameAt), 30000);
  await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen');
  await sleep(500);
  await tap(page, 'CollectBtn');
  await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
  await sleep(600);
  await tap(page, 'ContinueBtn');
  await until('the puzzle screen', onPuzzle);
  await sleep(1500);

  const [first, last] = level.answers;
  await clearBuzzes();
  await swipe(page, cdp, first);
  await until('a buzz for the answer', async () => (await buzzes()).length > 0, 3000).catch(() => null);
  check('vibration: an answer buzzes the phone for 25 ms', JSON.stringify(await buzzes()) === '[25]',
    JSON.stringify(await buzzes()));
  await sleep(900);

  await clearBuzzes();
  const wrong = wrongWordOf(level);
  await swipe(page, cdp, wrong);
  await until('a buzz for the wrong word', async () => (await buzzes()).length > 0, 3000).catch(() => null);
  check(`vibration: a wrong word (${wrong}) buzzes for 70 ms`, JSON.stringify(await buzzes()) === '[70]',
    JSON.stringify(await buzzes()));
  await sleep(900);

  // Off in the puzzle's settings: saved, and a wrong word no longer buzzes.
  const toggle = async () => {
    await tap(page, 'SettingsBtn');
    await sleep(500);
    await clearBuzzes();
    await tap(page, 'HapticsSwitch');
    await sleep(400);
    const heard = await buzzes();
    await tap(page, 'CloseBtn');
    await sleep(600);
    return heard;
  };
  const whenOff = await toggle();
  const savedOff = await savedText(page, 'Haptics');
  await swipe(page, cdp, wrong);
  await sleep(1200);
  check('vibration: switched off ("Haptics" "Off") it is silent, and a wrong word no longer buzzes',
    savedOff === 'Off' && whenOff.length === 0 && (await buzzes()).length === 0,
    `${savedOff} ${JSON.stringify(whenOff)} ${JSON.stringify(await buzzes())}`);

  // On again: one buzz says so; the last answer buzzes, and the solved grid's fanfare with it.
  const whenOn = await toggle();
  check('vibration: switched on again ("Haptics" "On") it buzzes once',
    whenOn.length === 1 && (await savedText(page, 'Haptics')) === 'On', JSON.stringify(whenOn));
  await clearBuzzes();
  await swipe(page, cdp, last);
  await until('the level-complete panel', () => objectAt(page, 'NextLevelBtn'), 10000);
  await sleep(800);
  check('vibration: the last answer buzzes, then the level\'s end (25 ms, 90 ms)',
    JSON.stringify(await buzzes()) === '[25,90]', JSON.stringify(await buzzes()));
  check('vibration: the page threw nothing', errors.length === 0, errors.join(' | '));
  await context.close();
}
