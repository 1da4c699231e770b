// The site in build-web/ as a host publishes it: copied under a sub-path (/lumora/) of a plain
// static server (Python's http.server, which knows nothing of this game), where it loads, is
// won, keeps every request and its service worker inside that path and plays offline; and
// the same site reached over plain HTTP by another machine's name, where it plays and says that
// installing needs HTTPS.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  openPage, pageDir, screenshot, solveByTouch, waitForState, withBrowser,
} from './harness.mjs';

const subPath = '/lumora/';
let host;
let hostRoot;
let port;

// Python's server prints "Serving HTTP on ADDRESS port N" once it listens.
function startPlainServer(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                    '--directory', dir], { stdio: ['ignore', 'pipe', 'ignore'] });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = / port (\d+)/.exec(out);
      if (m) resolve({ child, port: Number(m[1]) });
    });
    child.once('exit', (code) => reject(new Error(`python3 http.server ended (${code}): ${out}`)));
  });
}

before(async () => {
  hostRoot = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-host-'));
  // What a host is given: the folder as it is, nothing beside it.
  fs.cpSync(pageDir, path.join(hostRoot, 'lumora'), {
    recursive: true, filter: (from) => !/[\\/](screenshots|web-figures\.json)$/.test(from),
  });
  ({ child: host, port } = await startPlainServer(hostRoot));
});
after(() => {
  host.kill();
  fs.rmSync(hostRoot, { recursive: true, force: true });
});

test('under a sub-path of a plain static server the site loads, is won and plays offline, ' +
     'its service worker and every request inside that path', async () => {
  await withBrowser([], async (browser) => {
    const { page, log, cdp } = await openPage(browser);
    const requested = [];
    page.on('request', (request) => requested.push(request.url()));
    const origin = `http://127.0.0.1:${port}`;
    await page.goto(origin + subPath);
    await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled, 'the board of level 1');
    await solveByTouch(page, cdp, 0);
    const won = await waitForState(page, (s) => s.winPopup, 'the win popup');
    assert.equal(won.level, 2, 'the win is stored');
    await screenshot(page, 'published-won');

    const where = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const link = document.querySelector('link[rel=manifest]');
      const manifestUrl = new URL(link.getAttribute('href'), location.href);
      const manifest = await (await fetch(manifestUrl)).json();
      return {
        scope: registration.scope,
        startUrl: new URL(manifest.start_url, manifestUrl).href,
        manifestScope: new URL(manifest.scope, manifestUrl).href,
        notice: document.getElementById('notice').hidden ? null : document.getElementById('notice').textContent,
      };
    });
    assert.equal(where.scope, origin + subPath);
    assert.equal(where.startUrl, origin + subPath);
    assert.equal(where.manifestScope, origin + subPath);
    assert.equal(where.notice, null, 'a secure page says nothing about installing');
    const outside = requested.filter((url) => !url.startsWith(origin + subPath) && !url.startsWith('data:'));
    assert.deepEqual(outside, [], 'every file comes from inside the sub-path');

    // The service worker keeps every file the site needs: it starts again without a network.
    await page.waitForFunction(async () => (await caches.keys()).some((n) => n.startsWith('lumora-')),
                               { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload();
    const offline = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                       'the board offline');
    assert.equal(offline.level, 2);
    await page.setOfflineMode(false);
    assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
  });
});

test('over plain HTTP from another machine the game plays and the page says that installing ' +
     'needs HTTPS', async () => {
  // A name that is not this machine's own makes the page insecure, as a phone sees it.
  await withBrowser(['--host-resolver-rules=MAP lumora-on-the-network.test 127.0.0.1'], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.goto(`http://lumora-on-the-network.test:${port}${subPath}`);
    const state = await waitForState(page, (s) => s.scene === 'GamePlay' && s.settled,
                                     'the board of level 1');
    assert.equal(state.level, 1);
    const seen = await page.evaluate(() => ({
      secure: window.isSecureContext,
      worker: 'serviceWorker' in navigator,
      notice: document.getElementById('notice').hidden ? null : document.getElementById('notice').textContent,
    }));
    assert.equal(seen.secure, false);
    assert.equal(seen.worker, false, 'no service worker on an insecure page');
    assert.match(seen.notice || '', /installing it as an app and playing offline need a secure \(https:\/\/\) address/);
    await screenshot(page, 'plain-http-notice');
    assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
  });
});
