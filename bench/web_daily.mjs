// The daily puzzle generated in the browser build (headless Chromium, the web build's one
// thread): the median and the worst day of 2027 in milliseconds. Goal: under a second a day.
//
// Run (after bash scripts/web.sh --no-serve and once bash tests/web/run.sh for its modules):
//   node bench/web_daily.mjs
// Measured here (headless Chromium on a shared 15-core machine, three runs): 3.2 ms at the
// median and 40 to 42 ms at the worst.
import { openPage, serve, withBrowser } from '../tests/web/harness.mjs';
import { dailiesInPage, goldenDays } from '../tests/web/daily.mjs';

const site = await serve();
try {
  await withBrowser([], async (browser) => {
    const { page } = await openPage(browser);
    await page.goto(site.url);
    const dates = goldenDays().slice(0, 365).map((d) => d.date);
    const ms = (await dailiesInPage(page, dates)).map((d) => d.ms).sort((a, b) => a - b);
    console.log(JSON.stringify({
      days: ms.length, median_ms: Number(ms[Math.floor(ms.length / 2)].toFixed(2)),
      worst_ms: Number(ms[ms.length - 1].toFixed(2)),
    }));
  });
} finally {
  site.server.close();
}
