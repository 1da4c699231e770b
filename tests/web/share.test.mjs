// Sharing in a real browser: a link's "#l=" and "#d=" reach the game at start and while it runs;
// an offer goes to the browser's share sheet where it has one
// and to the clipboard otherwise; the clipboard is read back for a paste.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openPage, repo, waitForState, withBrowser } from './harness.mjs';

let site;
before(async () => { site = await (await import('./harness.mjs')).serve(); });
after(() => site.server.close());

function shareState(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(ccall('lumora_share_probe', 'number', [], []))));
}

async function waitForShare(page, predicate, what) {
  const start = Date.now();
  let state = null;
  while (Date.now() - start < 20000) {
    state = await shareState(page);
    if (predicate(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}; last ${JSON.stringify(state)}`);
}

// Level 5 of the catalogue as a code, from the native tool.
function levelCode() {
  const tool = process.env.LUMORA_LEVELS_TOOL || path.join(repo, 'build', 'lumora-levels');
  return execFileSync(tool, ['encode', path.join(repo, 'assets', 'lumora_levels.txt'), '--level',
                             '5', '--fewest', '4'], { encoding: 'utf8' }).trim();
}

function assertClean(log) {
  assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
}

async function started(page, url) {
  await page.goto(url);
  await waitForState(page, (s) => s.scene !== '', 'the game running');
}

// What becomes of a received level (My levels takes it, proves it, clears the address) is the
// editor's test; this one follows the page's part: every fragment reaches the game once, bounded.
test('a link reaches the game at start and when it changes in the same tab', async () => {
  const code = levelCode();
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await started(page, `${site.url}#l=${code}`);
    let state = await shareState(page);
    assert.deepEqual(state.handed, { count: 1, last: `#l=${code}`, kept: true });
    // Links the game makes point at this page, whatever it was opened with.
    assert.equal(state.linkFor, `${site.url}#l=CODE`);

    // Another link opened in the same tab while the game runs.
    await page.evaluate(() => { location.hash = '#d=2027-01-03&l=AQID'; });
    state = await waitForShare(page, (s) => s.handed.count === 2, 'the second link');
    assert.deepEqual(state.handed, { count: 2, last: '#d=2027-01-03&l=AQID', kept: true });

    // Longer than any link: the page keeps it. Nothing the game takes: handed, and not kept.
    await page.evaluate(() => { location.hash = '#l=' + 'A'.repeat(5000); });
    await page.evaluate(() => { location.hash = '#l=<img src=x>'; });
    state = await waitForShare(page, (s) => s.handed.count === 3, 'the third link');
    assert.equal(state.handed.kept, false);
    assert.equal(state.handed.last, '#l=%3Cimg%20src=x%3E');
    assertClean(log);
  });
});

test('an offer goes to the share sheet where there is one, else to the clipboard', async () => {
  await withBrowser([], async (browser) => {
    await browser.defaultBrowserContext().overridePermissions(site.url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const { page, log } = await openPage(browser);
    await started(page, site.url);
    await page.bringToFront();
    const offer = (text, link) => page.evaluate((t, l) =>
      ccall('lumora_share_try', null, ['string', 'string'], [t, l]), text, link);

    // This browser has no share sheet: the text and link go to the clipboard.
    assert.equal(await page.evaluate(() => typeof navigator.share), 'undefined');
    await offer('Try my level', `${site.url}#l=AQID`);
    let state = await waitForShare(page, (s) => s.shares === 1, 'the copy');
    assert.equal(state.share, 'copied');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 `Try my level\n${site.url}#l=AQID`);
    // And read back, as "Open a code" pastes.
    await page.evaluate(() => ccall('lumora_clipboard_try', null, [], []));
    state = await waitForShare(page, (s) => s.reads === 1, 'the clipboard read');
    assert.equal(state.clipboard, `Try my level\n${site.url}#l=AQID`);

    // A phone's share sheet: taken, closed by the player, or refused (then copied).
    await page.evaluate(() => {
      window.sheetAnswers = [];
      window.sheetOffers = [];
      navigator.share = (data) => {
        window.sheetOffers.push(data);
        const answer = window.sheetAnswers.shift();
        if (answer === 'ok') return Promise.resolve();
        const error = new Error(answer);
        error.name = answer;
        return Promise.reject(error);
      };
    });
    const cases = [['ok', 'shared'], ['AbortError', 'dropped'], ['NotAllowedError', 'copied']];
    for (let i = 0; i < cases.length; ++i) {
      const [answer, result] = cases[i];
      await page.evaluate((a) => window.sheetAnswers.push(a), answer);
      await offer(`text ${i}`, `${site.url}#l=A${i}`);
      state = await waitForShare(page, (s) => s.shares === 2 + i, `the sheet's ${answer}`);
      assert.equal(state.share, result, answer);
    }
    assert.deepEqual(await page.evaluate(() => window.sheetOffers[0]),
                     { text: 'text 0', url: `${site.url}#l=A0` });
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 `text 2\n${site.url}#l=A2`);
    assertClean(log);
  });
});
