// The README's picture of the game in a phone's browser: the built site in Debian's
// Chromium, headless, as the browser test's phone (390 x 844 CSS pixels at pixel ratio 3,
// touch), on a run with a fixed seed and clock and a fixed sequence of taps.
//
// Usage: node tests/web/phone_picture.mjs SITE OUT.png
//
// The picture is the same every time: the page's animation frames are held and let
// through one by one, each stamped exactly one step (1/60 s) after the last, so the game
// takes one step per frame whatever the machine's speed, and each tap lands between two
// known steps.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { serve } from './static_server.mjs';

// playwright-core lives in build/npm (scripts/setup installs it there).
const { chromium } = createRequire(new URL('../../build/npm/', import.meta.url))('playwright-core');

const [siteDir, outPath] = process.argv.slice(2);
if (!siteDir || !outPath) {
  console.error('usage: phone_picture.mjs SITE OUT.png');
  process.exit(2);
}

// The run: the slope at once, a tap (a turn) every so many steps, a held finger (a slide)
// at the end. Frames are steps of the game; x, y are CSS pixels on the page.
const query = 'test=1&seed=7&now=2026-01-01T12:00:00&room=rm_mountain';
const finger = { x: 195, y: 600 };
const taps = [40, 75, 105, 140, 170, 205];
const slideFrom = 235;
const lastFrame = 255;

// Holds the page's animation frames: window.releaseFrames(n) lets the next n through,
// each callback told a time one step after the last (half a step more after the first,
// so that rounding to microseconds never lands a frame on a step's edge).
const holdFrames = () => {
  const realFrame = window.requestAnimationFrame.bind(window);
  const waiting = new Map();
  let nextId = 1, time = 1000, released = 0, owed = 0, onDone = null;
  window.requestAnimationFrame = (cb) => {
    waiting.set(nextId, cb);
    return nextId++;
  };
  window.cancelAnimationFrame = (id) => waiting.delete(id);
  const pump = () => realFrame(() => {
    if (waiting.size === 0) return pump();  // the game's loop has not asked yet
    const due = [...waiting.values()];
    waiting.clear();
    time += released === 0 ? 0 : released === 1 ? 1.5 * 1000 / 60 : 1000 / 60;
    ++released;
    for (const cb of due) cb(time);
    if (--owed > 0) return pump();
    const done = onDone;
    onDone = null;
    done();
  });
  window.releaseFrames = (n) => new Promise((ok) => {
    owed = n;
    onDone = ok;
    pump();
  });
};

const frame = (page) => page.evaluate(() => window.snowrider.frame());

async function stepTo(page, target) {
  const now = await frame(page);
  if (target <= now) return;
  await page.evaluate((n) => window.releaseFrames(n), target - now);
  const reached = await frame(page);
  if (reached !== target) throw new Error(`the game took ${reached} steps where ${target} were let through`);
}

async function main() {
  const server = await serve(siteDir);
  const profile = mkdtempSync(join(tmpdir(), 'snow-phone-picture-'));
  const ctx = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.SNOW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  try {
    await ctx.addInitScript(holdFrames);
    const page = ctx.pages()[0] || await ctx.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(`${server.url}?${query}`);
    await page.waitForFunction(() => window.snowrider, null, { timeout: 30000, polling: 50 });
    const cdp = await ctx.newCDPSession(page);
    const touch = (type) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ ...finger, id: 1 }],
    });
    for (const at of taps) {
      await stepTo(page, at);
      await touch('touchStart');
      await stepTo(page, at + 1);
      await touch('touchEnd');
    }
    await stepTo(page, slideFrom);
    await touch('touchStart');
    await stepTo(page, lastFrame);
    // What the picture shows: a run still going, the rider and the pause button on it.
    const state = JSON.parse(await page.evaluate(() => window.snowrider.dump()));
    const shown = new Set(state.instances.map((i) => i.object));
    if (state.globals.game_over || !shown.has('objPlayer') || !shown.has('objButtonPause'))
      throw new Error('the run is not under way at the picture: the taps no longer keep it on the slope');
    await page.screenshot({ path: outPath });
    if (errors.length) throw new Error('page errors: ' + errors.join(' | '));
    console.log(`phone picture: ${outPath} at step ${lastFrame}`);
  } finally {
    await ctx.close();
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`phone picture: ${e.message || e}`);
  process.exit(1);
});
