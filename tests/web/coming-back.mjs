// The reasons to come back, played by touch on the shipped page of an emulated phone: Continue
// with the hand and the tips of the first levels, the bonus-word jar filling over three levels
// and paying at ten, the daily puzzle with its badge and its result panel, How to play; then a
// reload that must find what each of them saved ("LastCategory", "TipsSeen", "BonusJar",
// "BonusJarWords", "DailySolved", the coins) and a Continue that opens the level the player was on.
//
// Called by browser-test.mjs with its helpers (`kit`); its screenshots are web-come-*.png.
import { readFileSync } from 'node:fs';
import path from 'node:path';

// The levels of a level file by category and level number: their letters, answers and extras.
function levelsOf(file) {
  const xml = readFileSync(file, 'utf8');
  const levels = [];
  for (const cat of xml.matchAll(/<Cat_(\d+)>([\s\S]*?)<\/Cat_\1>/g)) {
    for (const m of cat[2].matchAll(/<LVL_(\d+) WORDSPLITARRAY="([^"]*)"[^>]*ANSPOS="([^"]*)"[^>]*EXTRA="([^"]*)"/g)) {
      levels.push({ category: Number(cat[1]), level: Number(m[1]), letters: m[2].split(',').sort().join(''),
        answers: m[3].split('$').map((a) => a.split('#')[0]), extras: m[4] ? m[4].split(',') : [] });
    }
  }
  return levels;
}

export async function comingBack(kit) {
  const { browser, openPhone, root, check, until, sleep, tap, swipe, tiles, objectAt, screenOf,
    savedInt, savedText, shot } = kit;
  const levels = levelsOf(path.join(root, 'assets', 'text', 'levels.xml'));
  const daily = levelsOf(path.join(root, 'assets', 'text', 'daily.xml'));
  const level = (n) => levels.find((l) => l.category === 1 && l.level === n);
  const { context, page, errors } = await openPhone(browser, 'index.html');
  const cdp = await page.createCDPSession();
  const lettersOnShow = async () => (await tiles(page)).map((t) => t.letter.toUpperCase()).sort().join('');
  const onPuzzle = async () => (await screenOf(page)) === 'MainGamePlay' && (await tiles(page)).length > 0;
  const find = async (word, settle = 700) => { await swipe(page, cdp, word); await sleep(settle); };
  const tapNext = async () => {
    await until('the level-complete panel', () => objectAt(page, 'NextLevelBtn'), 10000);
    await sleep(900);
    await tap(page, 'NextLevelBtn');
    await sleep(400);
    await until('the next level', onPuzzle);
    await sleep(1300);
  };

  await until('the first frame', () => page.evaluate(() => wordwheel.firstFrameAt), 30000);
  await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen');
  await sleep(500);
  await tap(page, 'CollectBtn');
  await until('the reward panel closing after its coins', async () => (await objectAt(page, 'CloseBtn')) === null);
  await sleep(600);
  check('coming back: a new player\'s home has Continue and the daily puzzle with its badge',
    (await objectAt(page, 'ContinueBtn')) !== null && (await objectAt(page, 'DailyPuzzleBadge')) !== null);
  await shot(page, 'come-home');

  // Continue on a first start: level 1 of category 1, with the hand tracing its first answer.
  await tap(page, 'ContinueBtn');
  await until('the puzzle screen', onPuzzle);
  await sleep(1500);
  const hand = await until('the hand', () => objectAt(page, 'TeachHand'), 4000).catch(() => null);
  check('coming back: Continue opens level 1, where the hand traces the first answer',
    (await lettersOnShow()) === level(1).letters && hand !== null, await lettersOnShow());
  await shot(page, 'come-hand');

  // The first find sends the hand away; the first extra word brings the star's tip.
  const coinsBefore = await savedInt(page, 'Coins');
  const [firstExtra, ...moreExtras] = level(1).extras;
  await find(firstExtra, 300);
  const tip = await until('the star\'s tip', () => objectAt(page, 'TipBubble'), 3000).catch(() => null);
  check('coming back: the first extra word sends the hand away and shows the star\'s tip',
    tip !== null && (await objectAt(page, 'TeachHand')) === null);
  await sleep(400);
  await shot(page, 'come-tip');
  // The tip takes no touch: a swipe while it shows is the game's.
  await find(moreExtras[0]);
  check('coming back: a swipe while the tip shows counts', (await savedInt(page, 'BonusJar')) === 2,
    `jar ${await savedInt(page, 'BonusJar')}`);
  for (const word of moreExtras.slice(1)) await find(word);
  for (const word of level(1).answers) await find(word);
  await tapNext();

  // The jar fills over three levels and pays 25 coins at the tenth extra word.
  for (const word of level(2).extras) await find(word);
  const jarAfterTwo = await savedInt(page, 'BonusJar');
  await shot(page, 'come-jar-filling');
  for (const word of level(2).answers) await find(word);
  await tapNext();
  const coinsBeforePay = await savedInt(page, 'Coins');
  const toTen = level(3).extras.slice(0, 10 - jarAfterTwo);
  for (const word of toTen.slice(0, -1)) await find(word);
  await swipe(page, cdp, toTen.at(-1));
  await sleep(250);
  await shot(page, 'come-jar-paying');
  await sleep(1500);
  const jarPaid = await savedInt(page, 'BonusJar');
  const coinsPaid = await savedInt(page, 'Coins');
  check('coming back: the jar fills by one an extra word and pays 25 coins at ten',
    jarAfterTwo === level(1).extras.length + level(2).extras.length && jarPaid === 0 &&
    coinsPaid === coinsBeforePay + 25, `jar ${jarAfterTwo} then ${jarPaid}, coins ${coinsBeforePay} -> ${coinsPaid}` +
    ` (${coinsBefore} on level 1)`);
  const jarWords = await savedText(page, 'BonusJarWords');

  // Back home; the daily puzzle: the day's level, solved; the result panel with the streak.
  await tap(page, 'backBtn');
  await until('the level selection', () => objectAt(page, 'HomeBtn'));
  await sleep(600);
  await tap(page, 'HomeBtn');
  await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen');
  await sleep(800);
  await tap(page, 'DailyPuzzleBtn');
  await until('the daily puzzle', onPuzzle);
  await sleep(1300);
  const letters = await lettersOnShow();
  const today = daily.filter((l) => l.letters === letters);
  check('coming back: Daily puzzle opens a level of the daily pool', today.length === 1, `${letters}: ${today.length}`);
  await shot(page, 'come-daily');
  const coinsBeforeDaily = await savedInt(page, 'Coins');
  if (today.length === 1) for (const word of today[0].answers) await find(word, 900);
  const result = await until('the daily result panel', () => objectAt(page, 'DailyHomeBtn'), 10000).catch(() => null);
  await sleep(1200);
  await shot(page, 'come-daily-result');
  const date = await page.evaluate(() => {
    const d = new Date();
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
  });
  const solved = await savedText(page, 'DailySolved');
  check('coming back: solving the daily puzzle pays 25 and saves the day', result !== null && solved === date &&
    (await savedInt(page, 'Coins')) === coinsBeforeDaily + 25, `${solved} on ${date}`);
  await tap(page, 'DailyHomeBtn');
  await until('the home screen', async () => (await screenOf(page)) === 'HomeScreen');
  await sleep(800);
  check('coming back: the badge goes once today\'s puzzle is solved', (await objectAt(page, 'DailyPuzzleBadge')) === null);

  // How to play, from the settings: its pages, which change nothing saved.
  const tipsBefore = await savedText(page, 'TipsSeen');
  await tap(page, 'SettingsBtn');
  await sleep(700);
  await tap(page, 'HowToPlayBtn');
  await until('How to play', () => objectAt(page, 'HowToPlayNext'));
  await sleep(700);
  await tap(page, 'HowToPlayNext');
  await sleep(500);
  await shot(page, 'come-how-to-play');
  await tap(page, 'HowToPlayClose');
  const closed = await until('How to play closing', async () => (await objectAt(page, 'HowToPlayNext')) === null, 3000)
    .catch(() => false);
  check('coming back: How to play opens from the settings, turns a page and closes, keeping the tips as they were',
    closed && (await savedText(page, 'TipsSeen')) === tipsBefore, `${tipsBefore} -> ${await savedText(page, 'TipsSeen')}`);

  // A reload: each flow's saved keys are as they were, and Continue opens level 3 again.
  const keys = { LastCategory: await savedInt(page, 'LastCategory'), BonusJar: await savedInt(page, 'BonusJar'),
    Coins: await savedInt(page, 'Coins'), TipsSeen: await savedText(page, 'TipsSeen'), BonusJarWords: jarWords,
    DailySolved: solved };
  await until('the store copied', () => page.evaluate(() => !wordwheel.store.busy && wordwheel.store.copied > 0));
  await page.reload();
  await until('the home screen after the reload', async () => (await screenOf(page)) === 'HomeScreen', 30000);
  await sleep(800);
  const again = { LastCategory: await savedInt(page, 'LastCategory'), BonusJar: await savedInt(page, 'BonusJar'),
    Coins: await savedInt(page, 'Coins'), TipsSeen: await savedText(page, 'TipsSeen'),
    BonusJarWords: await savedText(page, 'BonusJarWords'), DailySolved: await savedText(page, 'DailySolved') };
  check('coming back: after a reload every saved key of the flows is as it was',
    JSON.stringify(again) === JSON.stringify(keys) && keys.LastCategory === 1 && keys.BonusJar === 0 &&
    ['swipe#', 'star#'].every((t) => String(keys.TipsSeen).includes(t)), `${JSON.stringify(keys)} -> ${JSON.stringify(again)}`);
  check('coming back: after a reload the badge stays away', (await objectAt(page, 'DailyPuzzleBadge')) === null);
  await tap(page, 'ContinueBtn');
  await until('the puzzle screen', onPuzzle);
  await sleep(1300);
  check('coming back: after a reload Continue opens level 3, where the player was',
    (await lettersOnShow()) === level(3).letters, await lettersOnShow());
  check('coming back: no script errors on the page', errors.length === 0, errors.join(' | '));
  await context.close();
}
