// The daily puzzle in the browser: the page's clock fixed by the test (Date.now shifted before
// the game starts; the published page is untouched), the day's level compared with the native
// tool's for the same date, won by touch, and its result read back after a reload.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  levelsTool, openPage, screenshot, serve, solveByTouch, tapWidget, touchTap, waitForState, widget,
  withBrowser,
} from './harness.mjs';

let site;
before(async () => { site = await serve(); });
after(() => site.server.close());

const day = '2027-02-10';

// The native build's daily of `date`: its catalogue line.
function nativeDaily(date) {
  const out = execFileSync(levelsTool, ['daily', '--date', date], { encoding: 'utf8' });
  const line = out.split('\n').map((l) => l.trim()).find((l) => /^\d+\|\d+\|\d+\|/.test(l));
  if (!line) throw new Error(`no catalogue line in the tool's daily:\n${out}`);
  return line;
}

// Every page of the browser reads a clock that stands at noon UTC of `date` when the page opens.
async function fixClock(page, date) {
  await page.evaluateOnNewDocument((at) => {
    const real = Date.now.bind(Date);
    const offset = Date.parse(`${at}T12:00:00Z`) - real();
    Date.now = () => real() + offset;
  }, date);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openDaily(page, cdp) {
  await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the first level');
  await tapWidget(page, cdp, 'ButtonHome');
  await waitForState(page, (s) => s.scene === 'Home', 'home');
  // Home lays its buttons out for the screen as it opens: tapped once they stand still.
  let at = await widget(page, 'ButtonDaily');
  for (;;) {
    await pause(300);
    const now = await widget(page, 'ButtonDaily');
    if (at && now && now.x === at.x && now.y === at.y) break;
    at = now;
  }
  await touchTap(cdp, at.x, at.y);
  const state = await waitForState(page, (s) => s.dailyScreen, 'the daily screen');
  await pause(1000);  // drawn in, for the screenshot
  return state;
}

test('the daily of a fixed day: the native build\'s level, won by touch, kept over a reload',
     async () => {
  const expected = nativeDaily(day);
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    await fixClock(page, day);
    await page.goto(site.url);
    const screen = await openDaily(page, cdp);
    assert.equal(screen.dailyScreen.day, day);
    assert.equal(screen.dailyScreen.state, 'Not played yet');
    await screenshot(page, 'daily-screen');

    await tapWidget(page, cdp, 'ButtonDailyPlay');
    const playing = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled && s.daily,
                                       'the daily on the board');
    assert.equal(playing.daily.day, day);
    assert.equal(playing.daily.line, expected, 'the page plays the native build\'s daily');

    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-daily-'));
    try {
      const catalogue = path.join(folder, 'daily.txt');
      fs.writeFileSync(catalogue, expected.endsWith('@') ? expected : `${expected}@`);
      await solveByTouch(page, cdp, Number(expected.split('|')[0]), catalogue);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
    const won = await waitForState(page, (s) => s.winPopup, 'the win popup');
    assert.ok(won.coins > 0, 'the daily paid coins like a level');
    await pause(3000);  // the popup grown in, its coins flown
    await screenshot(page, 'daily-won');

    await page.reload();
    const again = await openDaily(page, cdp);
    assert.equal(again.dailyScreen.day, day);
    assert.match(again.dailyScreen.state, /^Solved: [1-3] stars?, \d+ taps?, \d+:\d\d$/);
    assert.equal(again.dailyScreen.streak, 1);
    assert.equal(again.coins, won.coins, 'the reward was stored with the result');
    await screenshot(page, 'daily-after-reload');

    // SHARE: the browser's share sheet, or its clipboard where it has none.
    await tapWidget(page, cdp, 'ButtonDailyShare');
    const shared = await waitForState(page, (s) => s.dailyScreen && s.dailyScreen.shared,
                                      'what came of the share');
    assert.match(shared.dailyScreen.shared,
                 new RegExp(`^(Shared|Copied): Lumora daily ${day} · [1-3] stars? · `));
    await pause(500);
    await screenshot(page, 'daily-shared');

    // The day's link in a fresh page: the daily screen on that day, the link taken once.
    await page.goto('about:blank');
    await page.goto(`${site.url}#d=2027-02-08`);
    const linked = await waitForState(page, (s) => s.dailyScreen && s.dailyScreen.day === '2027-02-08',
                                      'the linked day on the daily screen');
    assert.equal(linked.dailyScreen.day, '2027-02-08');
    assert.equal(linked.dailyScreen.state, 'Not played yet');
    assert.equal(await page.evaluate(() => location.hash), '');
    assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
  });
});

// Past 2038 the C library's clock of this browser build wraps (its seconds are 32 bits); the
// daily reads the page's Date.now instead, so the day is still the page's.
test('a page whose clock reads 2040 shows the daily of 2040', async () => {
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    await fixClock(page, '2040-03-01');
    await page.goto(site.url);
    const screen = await openDaily(page, cdp);
    assert.equal(screen.dailyScreen.day, '2040-03-01');
    assert.equal(screen.dailyScreen.state, 'Not played yet');
    assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
  });
});
