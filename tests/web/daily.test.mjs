// The daily puzzle generated inside the browser build equals the native build's: a sample of
// the golden file's ten years (tests/Daily/daily_golden_v1.txt, which the native tests compare
// in full) computed in the page and compared line by line.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { dailiesInPage, goldenDays } from './daily.mjs';
import { openPage, serve, withBrowser } from './harness.mjs';

let site;
before(async () => { site = await serve(); });
after(() => site.server.close());

test('the page generates the golden dailies', async () => {
  const golden = goldenDays();
  assert.equal(golden.length, 3650);
  // The first days, one day in 73 across the ten years, and the last.
  const sample = golden.filter((_, i) => i < 3 || i % 73 === 0 || i === golden.length - 1);
  await withBrowser([], async (browser) => {
    const { page, log } = await openPage(browser);
    await page.goto(site.url);
    const days = await dailiesInPage(page, sample.map((d) => d.date));
    for (let i = 0; i < sample.length; ++i) {
      const want = sample[i];
      const got = days[i];
      assert.equal(got.date, want.date);
      assert.equal(got.version, 1, want.date);
      assert.equal(got.fewest, want.fewest, want.date);
      assert.equal(got.hash, want.hash, want.date);
      assert.equal(got.line, want.line, want.date);
    }
    const [bad] = await dailiesInPage(page, ['2027-02-30']);
    assert.equal(bad.error, 'not a date');
    assert.deepEqual(log.unexpected, [], `unexpected console lines:\n${log.lines.join('\n')}`);
  });
});
