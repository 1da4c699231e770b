// Shared steps of the browser tests: Debian's Chromium driven by puppeteer-core at a phone's
// size with touch, the page served from build-web/ on 127.0.0.1, the game read through its
// probe, taps sent as CDP touch events, screenshots, and a console that fails the test on any
// error or warning it did not expect.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const pageDir = process.env.LUMORA_WEB_DIR || path.join(repo, 'build-web');
export const shotsDir = path.join(pageDir, 'screenshots');

// A phone: 390 x 844 CSS pixels at three device pixels each, touch only.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.LUMORA_CHROMIUM) return process.env.LUMORA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set LUMORA_CHROMIUM)');
}

export async function serve() {
  const server = await startServer(pageDir, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-web-profile-'));
}

export async function launch(profile, extraArgs = []) {
  const args = [
    // SwiftShader gives WebGL without a GPU.
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // The machine's network is closed: no background connections.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--autoplay-policy=no-user-gesture-required', ...extraArgs,
  ];
  // Chromium refuses to start as root with its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
    defaultViewport: phone, protocolTimeout: 120000,
  });
}

// Console lines that are the browser's, not the game's, and say nothing about it.
const browserNoise = [/ScriptProcessorNode is deprecated/];

// Opens a page that records its console. `expected` lists patterns of warnings the test wants.
export async function openPage(browser, expected = []) {
  return watchPage((await browser.pages())[0] || (await browser.newPage()), expected);
}

// A second tab of the same browser (the same origin's storage), recording its console.
export async function openTab(browser, expected = []) {
  return watchPage(await browser.newPage(), expected);
}

async function watchPage(page, expected) {
  await page.setViewport(phone);
  const log = { lines: [], unexpected: [] };
  page.on('console', (message) => {
    const text = message.text();
    log.lines.push(`${message.type()}: ${text}`);
    const bad = message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning';
    if (bad && !browserNoise.some((p) => p.test(text)) && !expected.some((p) => p.test(text))) {
      log.unexpected.push(`${message.type()}: ${text}`);
    }
  });
  page.on('pageerror', (error) => log.unexpected.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    if (!request.url().startsWith('data:'))
      log.unexpected.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
  });
  const cdp = await page.createCDPSession();
  return { page, log, cdp };
}

export async function probe(page) {
  return page.evaluate(() => {
    if (typeof ccall !== 'function' || typeof runtimeInitialized === 'undefined' ||
        !runtimeInitialized) return null;
    return JSON.parse(UTF8ToString(ccall('lumora_probe', 'number', [], [])));
  }).catch(() => null);
}

export async function waitForState(page, predicate, what, timeout = 60000) {
  const start = Date.now();
  let state = null;
  while (Date.now() - start < timeout) {
    state = await probe(page);
    if (state && predicate(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
}

// A board cell's centre in CSS pixels of the page, and the facing of its block.
export async function cell(page, row, column) {
  return page.evaluate((r, c) => {
    const found = JSON.parse(UTF8ToString(ccall('lumora_cell', 'number', ['number', 'number'], [r, c])));
    if (!found) return null;
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return { x: box.left + found.x * box.width / canvas.width,
             y: box.top + found.y * box.height / canvas.height, facing: found.facing,
             idle: found.idle };
  }, row, column);
}

// The centre of the first shown widget called `name`, in CSS pixels of the page; null when
// none is shown.
export async function widget(page, name) {
  return page.evaluate((n) => {
    const found = JSON.parse(UTF8ToString(ccall('lumora_widget', 'number', ['string'], [n])));
    if (!found) return null;
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (found.x + found.w / 2) * box.width / canvas.width,
             y: box.top + (found.y + found.h / 2) * box.height / canvas.height };
  }, name);
}

// A touch tap on the widget called `name`, once it is shown.
export async function tapWidget(page, cdp, name) {
  const start = Date.now();
  let at = null;
  while (!(at = await widget(page, name))) {
    if (Date.now() - start > 30000) throw new Error(`no widget '${name}' on the screen`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await touchTap(cdp, at.x, at.y);
}

// One finger put down at `from`, moved to `to` in `steps` frames' worth of moves, lifted.
export async function touchDrag(cdp, from, to, steps = 12) {
  const point = (t) => ({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(0)] });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(i / steps)] });
  }
  await new Promise((resolve) => setTimeout(resolve, 60));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// One finger down and up again, as a phone sends it (CDP touch events, not the mouse).
export async function touchTap(cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await new Promise((resolve) => setTimeout(resolve, 60));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export const levelsTool = process.env.LUMORA_LEVELS_TOOL || path.join(repo, 'build', 'lumora-levels');

// The solver's shortest taps for a level of a catalogue (the game's own by default), from the
// native level tool.
export function solverTaps(levelId, catalogue = path.join(repo, 'assets', 'lumora_levels.txt')) {
  const out = execFileSync(levelsTool, ['solve', catalogue, '--level', String(levelId)],
                           { encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith('taps:'));
  if (!line) throw new Error(`no taps in the solver's answer:\n${out}`);
  return line.slice(5).trim().split(/\s+/).map((t) => t.split(',').map(Number));
}

// Plays the solver's taps by touch. A lesson frees one block at a time, in its own order, which
// may not be the order the solver found: each turn taps the first block still to tap that is
// free to turn (the taps of a lesson's level win in the lesson's order too).
export async function solveByTouch(page, cdp, levelId, catalogue = undefined) {
  const left = solverTaps(levelId, catalogue);
  while (left.length > 0) {
    await waitForState(page, (s) => s.settled, `a settled board before tapping ${left[0]}`);
    const start = Date.now();
    let index = -1;
    let target = null;
    while (index < 0) {
      for (let i = 0; i < left.length && index < 0; ++i) {
        const at = await cell(page, left[i][0], left[i][1]);
        if (at.idle) {
          index = i;
          target = at;
        }
      }
      if (index >= 0) break;
      if (Date.now() - start > 10000) throw new Error(`none of the blocks at ${left.join(' ')} took taps`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const [row, column] = left.splice(index, 1)[0];
    await touchTap(cdp, target.x, target.y);
    await page.waitForFunction((r, c, facing) => {
      const now = JSON.parse(UTF8ToString(ccall('lumora_cell', 'number', ['number', 'number'], [r, c])));
      return now && now.facing !== facing;
    }, { timeout: 10000, polling: 50 }, row, column, target.facing);
  }
}

export async function screenshot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const file = path.join(shotsDir, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// Colours of points of the page's last frame, [r, g, b] each, CSS pixel coordinates.
export async function pixels(page, points) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, pts) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(image, 0, 0);
    const scale = image.width / window.innerWidth;
    return pts.map(([x, y]) => Array.from(context.getImageData(Math.round(x * scale),
                                                               Math.round(y * scale), 1, 1).data.slice(0, 3)));
  }, shot, points);
}

// Resident memory of the browser's processes by kind ("renderer" holds the page, "gpu-process"
// draws for it with SwiftShader), in bytes, read from /proc.
export function processMemory(browser) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* gone meanwhile */ }
  }
  const totals = {};
  const visit = (pid) => {
    try {
      // Chromium rewrites its helpers' command lines into one string: search it whole.
      const args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = (/--type=([\w-]+)/.exec(args) || [null, 'browser'])[1];
      const rss = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) totals[type] = (totals[type] || 0) + Number(rss[1]) * 1024;
    } catch { /* gone meanwhile */ }
    for (const child of children.get(pid) || []) visit(child);
  };
  visit(browser.process().pid);
  return totals;
}

// Runs `body(browser)` in a fresh Chromium with a profile of its own, removed afterwards.
export async function withBrowser(extraArgs, body) {
  const profile = newProfile();
  const browser = await launch(profile, extraArgs);
  try {
    return await body(browser);
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Puts `bytes` in place of the game's store file and waits until IndexedDB holds it.
export async function replaceStoreFile(page, bytes) {
  await page.evaluate(async (content) => {
    FS.writeFile('/lumora/prefs.sqlite3', new Uint8Array(content));
    const before = Module.lumoraStorage.flushes;
    Module.lumoraStorage.flush();
    while (Module.lumoraStorage.flushes === before) await new Promise((r) => setTimeout(r, 20));
  }, bytes);
}
