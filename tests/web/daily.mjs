// The daily puzzle's steps shared by its browser test and benchmark: the golden file read, and
// dailies asked of the running page through its exported lumora_daily().
import fs from 'node:fs';
import path from 'node:path';
import { repo } from './harness.mjs';

// DATE FEWEST HASH LINE, after the comment lines.
export function goldenDays() {
  const text = fs.readFileSync(path.join(repo, 'tests/Daily/daily_golden_v1.txt'), 'utf8');
  return text.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => {
    const [date, fewest, hash, line] = l.split(' ');
    return { date, fewest: Number(fewest), hash, line };
  });
}

// Waits for the game's runtime, then asks it for the dailies of `dates`, each with the
// milliseconds its generation took.
export async function dailiesInPage(page, dates) {
  await page.waitForFunction(
    () => typeof ccall === 'function' && typeof runtimeInitialized !== 'undefined' && runtimeInitialized,
    { timeout: 60000 });
  return page.evaluate((list) => list.map((d) => {
    const start = performance.now();
    const day = JSON.parse(UTF8ToString(ccall('lumora_daily', 'number', ['string'], [d])));
    day.ms = performance.now() - start;
    return day;
  }), dates);
}
