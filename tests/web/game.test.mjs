// Plays the browser build as a phone would: touch taps in headless Chromium at 390 x 844 CSS
// pixels and three device pixels per CSS pixel, progress kept in IndexedDB.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  cell, launch, newProfile, openPage, openTab, pageDir, phone, pixels, probe, processMemory,
  replaceStoreFile, screenshot,
  serve, solveByTouch, solverTaps, tapWidget, touchDrag, waitForState, widget, withBrowser,
} from './harness.mjs';

let site;
const figures = {};
before(async () => { site = await serve(); });
after(() => {
  site.server.close();
  fs.writeFileSync(path.join(pageDir, 'web-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`figures: ${JSON.stringify(figures, null, 2)}`);
});

const isRed = ([r, g, b]) => r > 150 && r > g + 60 && r > b + 20;
const isDark = ([r, g, b]) => r < 90 && g < 90 && b < 140;

function assertClean(log) {
  assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
}

// Level 1: a red source at (5,2) aims down at a turnable block at (4,2) that sends the beam
// right, off to the wall; the red crystal waits at (2,0).
async function checkLevelOneBoard(page) {
  const crystal = await cell(page, 2, 0);
  const beam = await cell(page, 4, 4);
  const empty = await cell(page, 0, 5);
  const points = [[crystal.x, crystal.y], [beam.x, beam.y], [empty.x, empty.y]];
  // A frame whose pictures are still being made is shown a few frames later: the board may
  // settle a moment before its beam is on screen.
  let colours = await pixels(page, points);
  for (const end = Date.now() + 3000; !isRed(colours[1]) && Date.now() < end;) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    colours = await pixels(page, points);
  }
  const [crystalColour, beamColour, emptyColour] = colours;
  assert.ok(isRed(crystalColour), `the red crystal at (2,0) is ${crystalColour}`);
  assert.ok(isRed(beamColour), `the red beam across (4,4) is ${beamColour}`);
  assert.ok(isDark(emptyColour), `the empty floor at (0,5) is ${emptyColour}`);
}

test('a first visit: level 1 by touch, a second finger refused, the win kept over a reload, ' +
     'then offline', async () => {
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    await cdp.send('Network.enable');
    const transfers = new Map();
    cdp.on('Network.responseReceived', (e) => transfers.set(e.requestId, { url: e.response.url }));
    cdp.on('Network.loadingFinished', (e) => {
      if (transfers.has(e.requestId)) transfers.get(e.requestId).bytes = e.encodedDataLength;
    });

    await countStorePersistRequests(page);
    site.server.sent.length = 0;
    await page.goto(site.url);
    await page.waitForFunction(() => window.lumoraFirstFrameAt, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.lumoraFirstFrameAt);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.playable, 'the board of level 1');
    const playable = await page.evaluate(() => performance.now());
    const state = await waitForState(page, (s) => s.settled, 'a settled board');
    assert.equal(state.level, 1);
    assert.equal(state.coins, 0);
    assert.equal(state.timerStarted, false);

    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [phone.width * 3, phone.height * 3], 'the canvas has the device pixels');
    await checkLevelOneBoard(page);
    await screenshot(page, 'level-1');

    // Two fingers: the press of the second is refused, and nothing starts.
    const block = await cell(page, 4, 2);
    const elsewhere = await cell(page, 0, 5);
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchStart', touchPoints: [{ x: elsewhere.x, y: elsewhere.y, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x: elsewhere.x, y: elsewhere.y, id: 1 }, { x: block.x, y: block.y, id: 2 }],
    });
    await waitForState(page, (s) => s.touches === 2, 'two fingers on the screen', 5000);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForState(page, (s) => s.touches === 0, 'no finger on the screen', 5000);
    assert.equal((await cell(page, 4, 2)).facing, block.facing, 'the block did not turn');
    assert.equal((await probe(page)).timerStarted, false, 'the countdown did not start');

    // One finger at a time, the solver's taps win the level.
    await solveByTouch(page, cdp, 0);
    const won = await waitForState(page, (s) => s.winPopup, 'the win popup');
    // The progress and the reward are stored at the win, before the popup shows them.
    assert.equal(won.level, 2, 'the progress moved on before the popup');
    assert.equal(won.coins, 100, 'the reward is in the balance when the popup opens');
    await screenshot(page, 'level-1-won');
    // The first win asks the browser to keep the store, once.
    await page.waitForFunction(() => window.lumoraPersistRequests === 1, { timeout: 5000 });

    figures.firstVisit = {
      files: site.server.sent.map(({ path: p, status, bytes }) => ({ path: p, status, bytes })),
      bytes: site.server.sent.reduce((sum, r) => sum + r.bytes, 0),
      browserCounted: [...transfers.values()].reduce((sum, t) => sum + (t.bytes || 0), 0),
      firstFrameMs: Math.round(firstFrame),
      playableBoardMs: Math.round(playable),
    };

    // Reloaded at once: level 2 with the reward.
    await page.reload();
    const back = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                    'the board after the reload');
    assert.equal(back.level, 2);
    assert.equal(back.coins, 100);
    await screenshot(page, 'level-2-after-reload');

    // The service worker keeps every file: the game starts again without a network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.some((n) => n.startsWith('lumora-'));
    }, { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload();
    const offline = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                       'the board offline');
    assert.equal(offline.level, 2);
    await screenshot(page, 'offline');
    await page.setOfflineMode(false);
    assertClean(log);

    figures.memory = await page.evaluate(() => ({
      wasmHeapBytes: HEAP8.length,
      jsHeapUsedBytes: performance.memory ? performance.memory.usedJSHeapSize : null,
    }));
    figures.memory.processRssBytes = processMemory(browser);
  });
});

// Counts the page's requests that the browser keep its storage (navigator.storage.persist).
async function countStorePersistRequests(page) {
  await page.evaluateOnNewDocument(() => {
    window.lumoraPersistRequests = 0;
    const storage = navigator.storage;
    const persist = storage.persist.bind(storage);
    storage.persist = () => {
      window.lumoraPersistRequests += 1;
      return persist();
    };
  });
}

test('the tab killed right after a win reopens on the next level', async () => {
  const profile = newProfile();
  let browser = await launch(profile);
  try {
    const { page, cdp } = await openPage(browser);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board of level 1');
    await solveByTouch(page, cdp, 0);
    const won = await waitForState(page, (s) => s.winPopup, 'the win popup');
    assert.equal(won.coins, 100, 'the reward is paid at the win');
    browser.process().kill('SIGKILL');
    await new Promise((resolve) => browser.process().once('exit', resolve));

    browser = await launch(profile);
    const reopened = await openPage(browser);
    await reopened.page.goto(site.url);
    const state = await waitForState(reopened.page, (s) => s.scene === 'GamePlay' && s.settled,
                                     'the board after the kill');
    assert.equal(state.level, 2);
    assert.equal(state.coins, 100, 'the reward survived the kill');
    assertClean(reopened.log);
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('by touch: the HUD and home screen buttons, the level list dragged, no level started by ' +
     'a drag', async () => {
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board of level 1');

    await tapWidget(page, cdp, 'ButtonHome');
    await waitForState(page, (s) => s.scene === 'Home', 'the home screen after a tap on home');
    await screenshot(page, 'home');
    await tapWidget(page, cdp, 'ButtonLevelList');
    // The list opens with a short scroll to just below its top (how far depends on how many rows
    // and pack headings it holds), then rests.
    await waitForState(page, (s) => s.listScroll !== undefined && s.listScroll > 0.9 &&
                       s.listScroll < 1, 'the opened list');
    const opened = await waitForRest(page, 'the opened list');
    await screenshot(page, 'level-list');
    // At rest the list draws nothing, while the page's animation frames go on.
    await new Promise((resolve) => setTimeout(resolve, 300));
    const resting = await probe(page);
    const animationFrames = await page.evaluate(() => new Promise((resolve) => {
      let count = 0;
      const start = performance.now();
      const frame = () => {
        count += 1;
        if (performance.now() - start < 1000) requestAnimationFrame(frame); else resolve(count);
      };
      requestAnimationFrame(frame);
    }));
    const rested = await probe(page);
    assert.ok(animationFrames > 5, `only ${animationFrames} animation frames in a second`);
    assert.equal(rested.framesDrawn - resting.framesDrawn, 0, 'a list at rest is not drawn again');

    // A finger drawn up the list shows the levels further down; the entry it started on is
    // not opened when it lifts.
    const view = await widget(page, 'Viewport');
    await touchDrag(cdp, { x: view.x, y: view.y + 150 }, { x: view.x, y: view.y - 150 });
    const dragged = await waitForState(page, (s) => s.touches === 0, 'the finger lifted', 5000);
    // (200 levels in packs: a 300-pixel drag is some 5 % of the whole list.)
    assert.ok(dragged.listScroll < opened.listScroll - 0.02,
              `the list moved from ${opened.listScroll} to ${dragged.listScroll}`);
    await screenshot(page, 'level-list-dragged');
    // A few frames later nothing has started: still the list on the home screen.
    await new Promise((resolve) => setTimeout(resolve, 500));
    const after = await probe(page);
    assert.notEqual(after.scene, 'GamePlay', 'the drag started no level');
    assert.notEqual(after.listScroll, undefined, 'the list is still open');
    assert.ok(Math.abs(after.listScroll - dragged.listScroll) < 0.01, 'the list stays where left');

    // Drawn down again, it goes back towards the top.
    await touchDrag(cdp, { x: view.x, y: view.y - 100 }, { x: view.x, y: view.y + 100 });
    const back = await waitForState(page, (s) => s.touches === 0, 'the finger lifted', 5000);
    assert.ok(back.listScroll > dragged.listScroll + 0.015,
              `the list moved back from ${dragged.listScroll} to ${back.listScroll}`);

    await tapWidget(page, cdp, 'ButtonClose');
    await waitForState(page, (s) => s.listScroll === undefined, 'the list closed');
    await tapWidget(page, cdp, 'ButtonPlay');
    const playing = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                       'the board after a tap on play');
    assert.equal(playing.level, 1);
    assertClean(log);
  });
});

test('a browser that refuses IndexedDB plays, saying progress will not be kept', async () => {
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser, [/progress will not be kept/]);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
    await page.goto(site.url);
    const state = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                     'the board without IndexedDB');
    assert.equal(state.level, 1);
    const notice = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
    assert.match(notice, /progress will not be kept/);
    assert.ok(log.lines.some((l) => /progress will not be kept/.test(l)), 'the game warned too');
    await screenshot(page, 'no-indexeddb');
    assertClean(log);
  });
});

test('a damaged store in IndexedDB is moved aside and a fresh one started', async () => {
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser, [/is damaged .*moved it aside/]);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the first board');
    await replaceStoreFile(page, Array.from({ length: 8192 }, (_, i) => (i * 131 + 7) % 256));
    await page.reload();
    const state = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                     'the board with a fresh store');
    assert.equal(state.level, 1);
    const files = await page.evaluate(() => FS.readdir('/lumora'));
    assert.ok(files.some((f) => f.startsWith('prefs.sqlite3.corrupt-')), `files: ${files}`);
    assert.ok(log.lines.some((l) => /moved it aside/.test(l)), 'the game warned');
    assertClean(log);
  });
});

test('without WebGL the game draws with SDL\'s software renderer', async () => {
  await withBrowser(['--disable-webgl', '--disable-3d-apis'], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board in software');
    assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl')),
                 false, 'WebGL is really off');
    await screenshot(page, 'software-renderer');
    // The picture fills the page: the board's right column stands in its right part.
    const right = await cell(page, 0, 5);
    assert.ok(right.x > phone.width * 0.7, `the board's right column is at x ${right.x}`);
    await checkLevelOneBoard(page);
    assertClean(log);
  });
});

// A store that holds the progress of a player on `levelId`, written as the game writes it.
function storeOnLevel(levelId) {
  const dir = fs.mkdtempSync(path.join(pageDir, 'store-'));
  const file = path.join(dir, 'prefs.sqlite3');
  const data = JSON.stringify({ appOpenCount: 0, firstOpen: 0, currentLevelId: levelId, maxLevelId: levelId });
  execFileSync('python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)")
db.execute("INSERT INTO prefs VALUES ('Data', 1, NULL, ?)", (sys.argv[2],))
db.commit()
`, file, data]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(dir, { recursive: true, force: true });
  return [...bytes];
}

test('frame time on the busiest level, measured in the page', async () => {
  const busiest = 45;  // six sources, the most beams of the catalogue
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the first board');
    await replaceStoreFile(page, storeOnLevel(busiest));
    await page.reload();
    const state = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'level 46');
    assert.equal(state.level, busiest + 1);
    await screenshot(page, `level-${busiest + 1}`);
    const loopBefore = await probe(page);
    const frames = await page.evaluate(async () => {
      const work = [];
      const gaps = [];
      let begun = 0;
      let last = 0;
      Module.preMainLoop = () => { begun = performance.now(); };
      Module.postMainLoop = () => {
        const now = performance.now();
        work.push(now - begun);
        if (last) gaps.push(now - last);
        last = now;
      };
      await new Promise((r) => setTimeout(r, 4000));
      Module.preMainLoop = Module.postMainLoop = null;
      const at = (list, q) => [...list].sort((a, b) => a - b)[Math.floor(q * (list.length - 1))];
      return { frames: work.length, workMedianMs: at(work, 0.5), workP95Ms: at(work, 0.95),
               intervalMedianMs: at(gaps, 0.5), intervalP95Ms: at(gaps, 0.95) };
    });
    const loopAfter = await probe(page);
    assert.ok(frames.frames > 20, `only ${frames.frames} frames in 4 s`);
    figures.busiestLevel = { level: busiest + 1, ...frames,
                             stepped: loopAfter.framesStepped - loopBefore.framesStepped,
                             drawn: loopAfter.framesDrawn - loopBefore.framesDrawn };
    figures.busiestLevel.memory = await page.evaluate(() => ({ wasmHeapBytes: HEAP8.length }));
    figures.busiestLevel.memory.processRssBytes = processMemory(browser);
    assertClean(log);
  });
});

test('the HUD keeps clear of a notch and a home indicator (safe-area insets)', async () => {
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    const insets = { top: 47, topMax: 47, bottom: 34, bottomMax: 34, left: 0, leftMax: 0, right: 0, rightMax: 0 };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board');
    await screenshot(page, 'safe-area');
    // The home button (top left, 58 CSS pixels high) starts below the 47-pixel notch.
    const isButton = ([r, g, b]) => b > 170 && r > 80 && g < r;
    const [inNotch, belowNotch] = await pixels(page, [[45, 30], [45, 47 + 44]]);
    assert.ok(!isButton(inNotch), `the notch shows no button: ${inNotch}`);
    assert.ok(isButton(belowNotch), `the home button sits below the notch: ${belowNotch}`);
    assertClean(log);
  });
});

// The state once the loop has stepped no frame for `quiet` ms: the screen is at rest.
async function waitForRest(page, what, quiet = 600) {
  const start = Date.now();
  let last = await probe(page);
  let since = Date.now();
  while (Date.now() - start < 30000) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    const now = await probe(page);
    if (now.framesStepped !== last.framesStepped) {
      last = now;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return now;
    }
  }
  throw new Error(`${what} never came to rest; last state ${JSON.stringify(last)}`);
}

test('back: Escape on a home screen at rest asks before leaving, the browser\'s back closes the ' +
     'top popup, and leaving takes the quit question', async () => {
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    // A page to go back to, as a player who came by a link has. Not a file of the site's: the
    // browser asks the server's root for a picture of a page that names none (a 404 in the log).
    const before = 'data:text/html,<title>before</title>';
    await page.goto(before);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board of level 1');
    await tapWidget(page, cdp, 'ButtonHome');
    await waitForState(page, (s) => s.scene === 'Home', 'the home screen');

    // At rest the loop steps nothing; one Escape is taken at once.
    const resting = await waitForRest(page, 'the home screen');
    assert.equal(resting.quitPopup, false);
    // Held down, the key repeats: still one press.
    await page.keyboard.down('Escape');
    for (let i = 0; i < 3; ++i) await page.keyboard.down('Escape');  // its auto-repeat
    await page.keyboard.up('Escape');
    const asked = await waitForState(page, (s) => s.quitPopup, 'the quit question after Escape', 3000);
    assert.ok(asked.framesStepped > resting.framesStepped, 'the key woke the loop');
    await new Promise((resolve) => setTimeout(resolve, 800));
    assert.equal((await probe(page)).quitPopup, true, 'one Escape is one back: the question stays');
    await screenshot(page, 'home-escape-quit-question');

    // The browser's back closes it, and the page stays.
    await page.goBack();
    await waitForState(page, (s) => !s.quitPopup, 'the quit question closed by back', 5000);
    assert.equal(page.url(), site.url);
    await waitForRest(page, 'home after the question');

    // A popup: the level list, closed by back.
    await tapWidget(page, cdp, 'ButtonLevelList');
    await waitForState(page, (s) => s.listScroll !== undefined, 'the opened list');
    await waitForRest(page, 'the level list');
    await page.goBack();
    await waitForState(page, (s) => s.listScroll === undefined, 'the list closed by back', 5000);
    assert.equal((await probe(page)).scene, 'Home');
    assert.equal((await probe(page)).quitPopup, false, 'only the top popup closed');
    await waitForRest(page, 'home after the list');

    // A phone's back gesture reaches the page as a close request: back presses in a row, with
    // no tap between them, each act.
    const watching = await page.evaluate(() => !!(window.lumoraPage && window.lumoraPage.closeWatcher));
    assert.ok(watching, 'Chromium has close watchers: the page keeps one');
    await page.evaluate(() => window.lumoraPage.closeWatcher.requestClose());
    await waitForState(page, (s) => s.quitPopup, 'the quit question after a close request', 5000);
    await waitForRest(page, 'the quit question');
    await page.evaluate(() => window.lumoraPage.closeWatcher.requestClose());
    await waitForState(page, (s) => !s.quitPopup, 'the question closed by a close request', 5000);
    await waitForRest(page, 'home after the close requests');

    // Back on home asks; "Quit" leaves to the page before.
    await page.goBack();
    await waitForState(page, (s) => s.quitPopup, 'the quit question after back on home', 5000);
    assert.equal(page.url(), site.url, 'back alone did not leave');
    await waitForRest(page, 'the quit question');
    const leaving = page.waitForNavigation({ timeout: 10000 });
    await tapWidget(page, cdp, 'ButtonQuit');
    await leaving;
    assert.equal(page.url(), before, 'Quit went back to the page before');
    assertClean(log);
  });
});

test('a phone held sideways shows "Turn your phone upright"; a wide desktop window plays',
     async () => {
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board sideways');
    const shown = () => page.$eval('#upright', (n) => ({
      visible: getComputedStyle(n).display !== 'none', text: n.textContent.trim(),
      covers: (() => { const r = n.getBoundingClientRect(); return r.width >= innerWidth && r.height >= innerHeight; })(),
    }));
    const sideways = await shown();
    assert.deepEqual(sideways, { visible: true, text: 'Turn your phone upright', covers: true });
    await new Promise((resolve) => setTimeout(resolve, 2600));  // the turning phone at rest
    await screenshot(page, 'phone-sideways');

    // Upright again, the board shows.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    assert.equal((await shown()).visible, false, 'upright, no notice');
    // A desktop browser window wider than tall, with a mouse, plays.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    assert.equal((await shown()).visible, false, 'a landscape desktop window plays');
    await waitForState(page, (s) => s.settled, 'the board in the wide window');
    await new Promise((resolve) => setTimeout(resolve, 500));
    await screenshot(page, 'desktop-landscape');
    // The installed app asks for portrait.
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.orientation, 'portrait');
    assertClean(log);
  });
});

// Two tabs of one origin: the second shows "Lumora is open in another tab" and starts nothing;
// its "Play here" makes the first write its store back, let go and show the notice in turn,
// and the second then plays from what the first stored (a win made there kept). The same with
// the BroadcastChannel handshake, in a browser without the Web Locks API.
for (const variant of ['Web Locks', 'BroadcastChannel']) {
  test(`two tabs (${variant}): one plays at a time and "Play here" moves the game without ` +
       'losing a win', async () => {
    await withBrowser([], async (browser) => {
      const withoutLocks = variant !== 'Web Locks';
      const first = await openPage(browser);
      if (withoutLocks) {
        await first.page.evaluateOnNewDocument(() => {
          Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
        });
      }
      await first.page.goto(site.url);
      await waitForState(first.page, (s) => s.scene === 'GamePlay' && s.settled, 'level 1');
      await solveByTouch(first.page, first.cdp, 0);
      const won = await waitForState(first.page, (s) => s.winPopup, 'the win popup');
      assert.equal(won.coins, 100);
      assert.equal(await first.page.evaluate(() => Module.lumoraStorage.lockKind),
                   withoutLocks ? 'channel' : 'locks');

      const second = await openTab(browser);
      const secondPage = second.page;
      if (withoutLocks) {
        await secondPage.evaluateOnNewDocument(() => {
          Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
        });
      }
      await secondPage.goto(site.url);
      await secondPage.waitForSelector('#lumora-tab-notice', { timeout: 30000 });
      assert.equal(await secondPage.$eval('#lumora-tab-notice', (e) => e.textContent),
                   'Lumora is open in another tab' + 'Play here');
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(await probe(secondPage), null, 'the game does not start in the second tab');
      assert.equal(await first.page.$('#lumora-tab-notice'), null);
      await screenshot(secondPage, `tab-notice-${withoutLocks ? 'channel' : 'locks'}`);

      const flushesBefore = await first.page.evaluate(() => Module.lumoraStorage.flushes);
      await secondPage.click('#lumora-play-here');
      const resumed = await waitForState(secondPage, (s) => s.scene === 'GamePlay' && s.settled,
                                         'the game in the second tab');
      assert.equal(resumed.level, 2, 'the second tab plays on from the first tab\'s win');
      assert.equal(resumed.coins, 100, 'the first tab\'s reward is kept');
      assert.equal(await secondPage.$('#lumora-tab-notice'), null);

      // The first tab let go: it shows the notice and writes nothing any more.
      await first.page.waitForSelector('#lumora-tab-notice', { timeout: 10000 });
      const gaveWay = await first.page.evaluate(() => Module.lumoraStorage.flushes);
      assert.ok(gaveWay >= flushesBefore);
      await first.page.evaluate(() => Module.lumoraStorage.flush());
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await first.page.evaluate(() => Module.lumoraStorage.holdsLock), false);
      assert.equal(await first.page.evaluate(() => Module.lumoraStorage.flushes), gaveWay,
                   'a tab without the lock wrote to IndexedDB');

      // And back: the first tab, which played before, starts again from the stored progress.
      await first.page.bringToFront();
      // It reloads to read the store afresh.
      await Promise.all([first.page.waitForNavigation({ timeout: 30000 }),
                         first.page.click('#lumora-play-here')]);
      await secondPage.waitForSelector('#lumora-tab-notice', { timeout: 10000 });
      const back = await waitForState(first.page, (s) => s.scene === 'GamePlay' && s.settled,
                                      'the game back in the first tab');
      assert.equal(back.level, 2);
      assert.equal(back.coins, 100);
      assert.equal(await first.page.$('#lumora-tab-notice'), null);
      assertClean(first.log);
      assertClean(second.log);
    });
  });
}

// Steers the focus ring by arrow keys to the canvas point (x, y), as a player steers by eye.
async function focusByKeys(page, x, y) {
  for (let keys = 0; keys < 40; ++keys) {
    const state = await probe(page);
    const frame = state.framesStepped;
    if (!state.focus) {
      await page.keyboard.press('ArrowDown');  // the first arrow only shows the ring
    } else {
      const dx = x - state.focus.x;
      const dy = y - state.focus.y;
      if (Math.abs(dx) < 4 && Math.abs(dy) < 4) return;
      if (Math.abs(dx) > Math.abs(dy)) await page.keyboard.press(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
      else await page.keyboard.press(dy > 0 ? 'ArrowDown' : 'ArrowUp');
    }
    // The key is taken in the next frame's input step: read the ring once it has been.
    await waitForState(page, (s) => s.focus && s.framesStepped >= frame + 1, 'the focus ring', 5000);
  }
  throw new Error(`the focus ring never reached ${x},${y}`);
}

test('keyboard alone: level 1 and its tutorial won by arrows and Enter, NEXT by keys', async () => {
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.goto(site.url);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'a settled board');
    assert.equal((await probe(page)).reducedMotion, false, 'a browser without the preference');
    // The lesson frees one block at a time: each turn takes the first block still to tap that is
    // free to turn, as solveByTouch does.
    const left = solverTaps(0);
    while (left.length > 0) {
      const raw = (r, c) => page.evaluate((rr, cc) => JSON.parse(UTF8ToString(
        ccall('lumora_cell', 'number', ['number', 'number'], [rr, cc]))), r, c);
      let index = -1;
      const start = Date.now();
      while (index < 0 && Date.now() - start < 10000) {
        for (let i = 0; i < left.length && index < 0; ++i) {
          if ((await raw(left[i][0], left[i][1])).idle) index = i;
        }
        if (index < 0) await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.ok(index >= 0, `none of the blocks at ${left.join(' ')} took taps`);
      const [row, column] = left.splice(index, 1)[0];
      const before = await raw(row, column);
      await focusByKeys(page, before.x, before.y);
      await page.keyboard.press('Enter');
      // A press asked for before the tutorial lets go of the block is made once it does.
      await page.waitForFunction((r, c, facing) => {
        const now = JSON.parse(UTF8ToString(ccall('lumora_cell', 'number', ['number', 'number'], [r, c])));
        return now && now.facing !== facing;
      }, { timeout: 10000, polling: 50 }, row, column, before.facing);
      await waitForState(page, (s) => s.settled || s.winPopup, 'the turn over');
    }
    const won = await waitForState(page, (s) => s.winPopup, 'the win popup');
    assert.equal(won.level, 2);
    await new Promise((resolve) => setTimeout(resolve, 2500));  // the reward paid, NEXT grown
    const next = await page.evaluate(() => JSON.parse(UTF8ToString(
      ccall('lumora_widget', 'number', ['string'], ['ButtonNext']))));
    await focusByKeys(page, next.x + next.w / 2, next.y + next.h / 2);
    await screenshot(page, 'keyboard-focus-next');
    await page.keyboard.press('Enter');
    const second = await waitForState(page, (s) => !s.winPopup && s.scene === 'GamePlay' && s.settled,
                                      'the next level by keyboard');
    assert.equal(second.level, 2);
    assert.equal(second.touches, 0);
    assertClean(log);
  });
});

test('prefers-reduced-motion: reduce turns the switch on for a fresh store', async () => {
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await page.goto(site.url);
    const state = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                     'a settled board');
    assert.equal(state.reducedMotion, true);
    assertClean(log);
  });
});
