// A level made by touch on a phone, proven, shared as a link, and opened from that link in a
// fresh browser (a second profile: an empty store), where it is proven again and won.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  cell, openPage, screenshot, serve, tapWidget, touchTap, waitForState, withBrowser,
} from './harness.mjs';

let site;
before(async () => { site = await serve(); });
after(() => { site.server.close(); });

function assertClean(log) {
  assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
}

// Taps the widgets one after another, a frame or two apart.
async function tapAll(page, cdp, names) {
  for (const name of names) {
    await tapWidget(page, cdp, name);
    await new Promise((resolve) => setTimeout(resolve, 120));
  }
}

test('a level made by touch, proven and shared, is opened from its link in a fresh profile, ' +
     'proven there and won', async () => {
  let link = null;
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    // The system's share sheet, as a phone has one: what the game offers is kept for the test.
    await page.evaluateOnNewDocument(() => {
      navigator.share = (data) => { window.lumoraShared = data; return Promise.resolve(); };
      navigator.canShare = () => true;
    });
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board of level 1');
    await tapWidget(page, cdp, 'ButtonHome');
    await waitForState(page, (s) => s.scene === 'Home', 'home');
    await new Promise((resolve) => setTimeout(resolve, 800));  // its buttons in place
    await screenshot(page, 'home-with-create');
    await tapWidget(page, cdp, 'ButtonCreate');
    await waitForState(page, (s) => Array.isArray(s.myLevels), 'My levels');
    await new Promise((resolve) => setTimeout(resolve, 800));  // its panel grown in
    await screenshot(page, 'my-levels-empty');
    await tapWidget(page, cdp, 'ButtonNewLevel');
    await waitForState(page, (s) => s.editorProof === 'Not proven', 'the editor on a new level');

    // A blue source facing right, a straight block standing across its beam (the facing turned
    // on round to Up), a blue crystal.
    await tapAll(page, cdp, ['KindSource', 'Colour2', 'Facing', 'Cell-2-0',
                             'KindStraight', 'Colour0', 'Facing', 'Facing', 'Facing', 'Cell-2-3',
                             'KindCrystal', 'Colour2', 'Cell-2-5']);
    await screenshot(page, 'editor-made-by-touch');
    await tapWidget(page, cdp, 'ButtonProve');
    await waitForState(page, (s) => s.editorProof === 'Proven: 1 tap', 'the proof');
    await new Promise((resolve) => setTimeout(resolve, 700));  // the answer drawn
    await screenshot(page, 'editor-proven');
    await tapWidget(page, cdp, 'ButtonCancel');  // the proof popup's OK
    await new Promise((resolve) => setTimeout(resolve, 600));
    await tapWidget(page, cdp, 'ButtonShare');
    await page.waitForFunction(() => window.lumoraShared, { timeout: 10000, polling: 50 });
    const shared = await page.evaluate(() => window.lumoraShared);
    link = shared.url;
    assert.match(link, /#l=[A-Za-z0-9_-]+$/);
    assert.ok(link.startsWith(site.url), `${link} is this page's address`);
    assertClean(log);
  });

  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    await page.goto(link);
    const listed = await waitForState(
      page, (s) => Array.isArray(s.myLevels) && s.myLevels.length === 1 &&
                   s.myLevels[0].proof !== 'Not proven',
      'the received level proven again');
    assert.equal(listed.myLevels[0].received, true);
    assert.equal(listed.myLevels[0].proof, 'Proven: 1 tap');
    await new Promise((resolve) => setTimeout(resolve, 800));
    await tapWidget(page, cdp, 'ButtonCancel');  // the proof popup's OK
    await new Promise((resolve) => setTimeout(resolve, 800));
    await screenshot(page, 'received-level');
    assert.ok(!(await page.evaluate(() => location.hash)).includes('l='), 'the link was taken');

    await tapWidget(page, cdp, `Level${listed.myLevels[0].id}`);
    const before = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                      'the received board');
    const straight = await cell(page, 2, 3);
    await touchTap(cdp, straight.x, straight.y);
    await waitForState(page, (s) => s.winPopup, 'the win');
    // Long enough for any reward to have been counted.
    await new Promise((resolve) => setTimeout(resolve, 2500));
    await screenshot(page, 'received-level-won');
    const won = await waitForState(page, (s) => s.winPopup, 'the win popup');
    assert.equal(won.coins, before.coins, 'a received level pays no coins');
    assertClean(log);
  });
});
