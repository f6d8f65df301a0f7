// The page's first picture beside the smallest WebGL program's, in one run, in Debian's
// headless Chromium as a 3x phone, at 1x and 6x CPU throttling (bench/first_frame/run calls
// it). Both sites are served by web/serve.py, as scripts/web serves the game; each visit
// has a fresh profile (nothing cached). The time is performance.now() at the first picture:
// the game's first frame (window.snowrider.frame() > 0), the smallest program's first
// animation frame after its clear (window.firstFrame). Medians of --runs visits.
//
//   node bench/first_frame/web.mjs GAME_SITE SMALLEST_SITE [--runs N]
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveSite } from '../../tests/web/lighthouse.mjs';

const { chromium } = createRequire(new URL('../../build/npm/', import.meta.url))('playwright-core');

async function firstPicture(url, rate, ready) {
  const dir = mkdtempSync(join(tmpdir(), 'snow-first-'));
  const ctx = await chromium.launchPersistentContext(dir, {
    executablePath: process.env.SNOW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  try {
    const page = ctx.pages()[0] || await ctx.newPage();
    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(url);
    return await page.waitForFunction(ready, null, { polling: 'raf', timeout: 120000 })
      .then((h) => h.jsonValue());
  } finally {
    await ctx.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const [gameSite, smallestSite] = process.argv.slice(2);
  const at = process.argv.indexOf('--runs');
  const runs = at >= 0 ? Math.max(1, Number(process.argv[at + 1]) || 1) : 5;
  const game = await serveSite(gameSite);
  const smallest = await serveSite(smallestSite);
  try {
    for (const rate of [1, 6]) {
      const t = { game: [], smallest: [] };
      for (let i = 0; i < runs; ++i) {
        t.smallest.push(await firstPicture(smallest.url + 'smallest.html', rate,
                                           () => window.firstFrame));
        t.game.push(await firstPicture(game.url + '?test=1', rate,
                                       () => window.snowrider && window.snowrider.frame() > 0 &&
                                             performance.now()));
      }
      const g = median(t.game), s = median(t.smallest);
      console.log(`web (CPU ${rate}x), median of ${runs}: first picture ${g.toFixed(0)} ms, ` +
                  `smallest WebGL program ${s.toFixed(0)} ms: ${(g / s).toFixed(1)}x`);
    }
  } finally {
    await game.stop();
    await smallest.stop();
  }
}

await main();
