// Sharing in a real browser: a link's "#l=" and "#d=" reach the game at start and while it runs
// and leave the address once taken; an offer goes to the browser's share sheet where it has one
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

function take(page, key) {
  return page.evaluate((k) => UTF8ToString(ccall('lumora_link_take', 'number', ['string'], [k])), key);
}

// Level 5 of the catalogue as a code, from the native tool.
function levelCode() {
  const tool = process.env.LUMORA_LEVELS_TOOL || path.join(repo, 'build', 'lumora-levels');
  return execFileSync(tool, ['encode', path.join(repo, 'assets', 'lumora_levels.txt'), '--level',
                             '5', '--fewest', '4'], { encoding: 'utf8' }).trim();
}

async function started(page, url) {
  await page.goto(url);
  await waitForState(page, (s) => s.scene !== '', 'the game running');
}

test('a link opens in the game, waits until taken, then leaves the address', async () => {
  const code = levelCode();
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await started(page, `${site.url}#l=${code}`);
    let state = await shareState(page);
    assert.deepEqual(state.waiting, { l: true, d: false });
    // Links the game makes point at this page.
    assert.equal(state.linkFor, `${site.url}#l=CODE`);
    // Not taken yet: a reload would open it again.
    assert.equal(await page.evaluate(() => location.hash), `#l=${code}`);
    assert.equal(await take(page, 'l'), code);
    assert.equal(await page.evaluate(() => location.href), site.url);
    assert.equal(await take(page, 'l'), '');

    // Another link opened in the same tab while the game runs.
    await page.evaluate(() => { location.hash = '#d=2027-01-03&l=AQID'; });
    state = await waitForShare(page, (s) => s.waiting.d, 'the daily link to arrive');
    assert.deepEqual(state.waiting, { l: true, d: true });
    assert.equal(await take(page, 'd'), '2027-01-03');
    assert.equal(await take(page, 'l'), 'AQID');

    // Links too long or with nothing the game takes are left alone.
    await page.evaluate(() => { location.hash = '#l=' + 'A'.repeat(5000); });
    await page.evaluate(() => { location.hash = '#l=<img src=x>'; });
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.deepEqual((await shareState(page)).waiting, { l: false, d: false });
    assert.deepEqual(log.unexpected, [], log.lines.join('\n'));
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
    assert.deepEqual(log.unexpected, [], log.lines.join('\n'));
  });
});
