// The web build's test: Debian's Chromium, headless, as a phone (390 x 844 CSS pixels at
// pixel ratio 3, touch), opens the built site from a local server and plays it the way a
// player would. Opened with ?test=1, the page exposes window.snowrider.dump() (the sim's
// JSON dump) and window.snowrider.frame().
//
// Usage: node tests/web/browser_test.mjs SITE [--sim SIM --assets DIR --build-assets DIR]
//                                             [--screenshot PNG] [--only NAME]
// With --sim, the page's dump is compared with the sim's for the same seed, clock and
// display. Exits 0 when every check passed; skips (status 0, one line saying so) only
// when Chromium cannot start at all.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { colourCount, decodePng } from './png.mjs';
import { savedInIndexedDB } from './page_probes.mjs';
import { serve } from './static_server.mjs';
import { audit, describe, serveSite } from './lighthouse.mjs';

// playwright-core lives in build/npm (scripts/setup installs it there).
const { chromium } = createRequire(new URL('../../build/npm/', import.meta.url))('playwright-core');

const argv = process.argv.slice(2);
const option = (name) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : undefined;
};
const siteDir = argv[0];
if (!siteDir || siteDir.startsWith('--')) {
  console.error('usage: browser_test.mjs SITE [--sim SIM --assets DIR --build-assets DIR] [--screenshot PNG] [--only NAME]');
  process.exit(2);
}

const chromiumPath = process.env.SNOW_CHROMIUM || '/usr/bin/chromium';
const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
const flags = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const unsavedText = 'Your progress cannot be saved in this browser.';
const refusedText = 'Your progress could not be saved: the browser\'s storage for this site is full.';
const fixed = 'test=1&seed=7&now=2026-01-01T12:00:00';
// The game opens on the menu; the checks of a run start on the slope straight away.
const onTheSlope = fixed + '&room=rm_mountain';
const scratch = mkdtempSync(join(tmpdir(), 'snow-web-test-'));
let profiles = 0;

// --- Sessions: one browser process on one profile ---

async function launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: flags, ...phone,
  });
}

// Anything the page's Content-Security-Policy refuses is an error of the check that saw
// it: the page must need nothing beyond what the policy allows.
const reportPolicyViolations = () => {
  document.addEventListener('securitypolicyviolation', (e) => {
    console.error(`security policy violation: ${e.effectiveDirective} refused ${e.blockedURI || 'inline'}`);
  });
};

async function open(server, { profile, query = fixed, init = [], ctx } = {}) {
  profile = profile || join(scratch, `profile-${++profiles}`);
  ctx = ctx || await launch(profile);
  await ctx.addInitScript(reportPolicyViolations);
  for (const script of init) await ctx.addInitScript(script);
  const page = ctx.pages()[0] || await ctx.newPage();
  const session = { ctx, page, profile, errors: [], console: [] };
  page.on('console', (m) => {
    session.console.push(m.text());
    if (m.type() === 'error') session.errors.push(m.text());
  });
  page.on('pageerror', (e) => session.errors.push(String(e)));
  session.goto = async (q = query) => {
    await page.goto(server.url + (q ? '?' + q : ''));
    await firstFrame(page);
  };
  session.close = () => ctx.close();
  if (query !== null) await session.goto(query);
  return session;
}

const firstFrame = (page, timeout = 20000) =>
  page.waitForFunction(() => window.snowrider && window.snowrider.frame() > 0, null,
                       { timeout, polling: 'raf' });
const dump = async (page) => JSON.parse(await page.evaluate(() => window.snowrider.dump()));
const frame = (page) => page.evaluate(() => window.snowrider.frame());
const player = (d) => d.instances.find((i) => i.object === 'objPlayer');
const control = (d) => d.instances.find((i) => i.object === 'objControl');
const waitFrames = async (page, n) => {
  const start = await frame(page);
  await page.waitForFunction((f) => window.snowrider.frame() >= f, start + n,
                             { timeout: 20000, polling: 'raf' });
};

// Polls an asynchronous check in the page until it yields true (waitForFunction takes a
// returned promise itself for a true value, so it cannot wait on one).
async function until(page, fn, arg, { timeout = 20000, what = 'the condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// The files IndexedDB holds for the data folder, as the browser stored them.
const storedFiles = (page) => page.evaluate(() => new Promise((done) => {
  const req = indexedDB.open('/data');
  req.onerror = () => done([]);
  req.onsuccess = () => {
    const db = req.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return done([]);
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => done(keys.result.map(String).sort());
    keys.onerror = () => done([]);
  };
}));

// One stored file's contents in hex, or null.
const storedHex = (page, path) => page.evaluate((key) => new Promise((done) => {
  const req = indexedDB.open('/data');
  req.onerror = () => done(null);
  req.onsuccess = () => {
    const db = req.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
    get.onsuccess = () => done(get.result && get.result.contents ? Array.from(get.result.contents, (b) => b.toString(16).padStart(2, '0')).join('') : null);
    get.onerror = () => done(null);
  };
}), path);

// A page of the site that does not run the game, to look at or change what it stored
// while nothing writes there: the version note (a text page, which asks for a favicon
// the site does not have).
async function quietPage(s, server) {
  await s.ctx.route('**/favicon.ico', (r) => r.fulfill({ status: 204 }));
  await s.page.goto(server.url + 'version.txt');
}

// A run on the slope left alone ends (the rider carves off it) and the panel saves; Enter
// starts the next.
async function endRunAndRestart(page) {
  await page.waitForFunction(() => JSON.parse(window.snowrider.dump()).globals.game_over === true,
                             null, { timeout: 15000, polling: 100 });
  const gameOver = async () => (await dump(page)).globals.game_over;
  for (let tries = 0; await gameOver(); ++tries) {
    expect(tries < 100, 'Enter did not start the next run');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(100);
  }
}

// Pretends the page is hidden or shown again, as switching apps does on a phone.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// A held finger: Playwright's touchscreen only taps, the browser's own protocol holds.
async function fingerDown(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

// The site's files, as paths relative to its folder.
function siteFiles(dir, prefix = '') {
  const out = [];
  for (const n of readdirSync(dir)) {
    const p = join(dir, n);
    if (statSync(p).isDirectory()) out.push(...siteFiles(p, prefix + n + '/'));
    else out.push(prefix + n);
  }
  return out;
}

async function screenshotColours(page) {
  return colourCount(decodePng(await page.screenshot()));
}

function expect(ok, what) {
  if (!ok) throw new Error(what);
}
function noErrors(s) {
  expect(s.errors.length === 0, 'console errors: ' + s.errors.join(' | '));
}

// --- The checks ---

const checks = [];
const check = (name, fn) => checks.push({ name, fn });
const figures = [];

check('first frame, the test hooks only with ?test=1', async (server) => {
  const s = await open(server);
  try {
    const firstAt = await s.page.evaluate(() => performance.now());
    figures.push(`time from navigation to the first frame: ${Math.round(firstAt)} ms (fresh profile)`);
    const d = await dump(s.page);
    expect(d.room === 'rm_menu', `the game opens on ${d.room}, not the menu`);
    expect(d.platform === 'other', `platform ${d.platform}`);
    // The 3x phone's 390 x 844 page draws at 2x, the art's own scale.
    expect(d.display[0] === 780 && d.display[1] === 1688, `display ${d.display}`);
    // Every sound file of the site read, the ADPCM effects and the OGGs alike (their headers
    // now; their samples once the audio runs, checked after the first tap).
    const unread = d.log.filter((l) => l.startsWith('audio: cannot'));
    expect(unread.length === 0, `sounds that did not load: ${unread.join(' | ')}`);
    await waitFrames(s.page, 5);
    expect(await screenshotColours(s.page) > 50, 'the canvas shows no picture');
    // The backing store has twice the page's pixels, not the device's three times: the art
    // is drawn at 2x, and the fill of a third more pixels a side would only magnify it.
    const size = await s.page.evaluate(() => [canvas.width, canvas.height]);
    expect(size[0] === 780 && size[1] === 1688, `canvas backing store ${size}`);
    noErrors(s);
    await s.page.goto(server.url + '?seed=7');
    await s.page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 20000 });
    await s.page.waitForTimeout(300);
    const exposed = await s.page.evaluate(() => typeof window.snowrider);
    expect(exposed === 'undefined', `window.snowrider is ${exposed} without ?test=1`);
    expect(await screenshotColours(s.page) > 50, 'without ?test=1 the canvas shows no picture');
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('the page\'s security policy lets in only the site\'s own files', async (server) => {
  const s = await open(server);
  try {
    const policy = await s.page.evaluate(() =>
      document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content || '');
    expect(/script-src 'self' 'wasm-unsafe-eval';/.test(policy) && /default-src 'none'/.test(policy),
           `policy: ${policy}`);
    // What the policy is there to refuse: an inline script, a script and a picture from
    // another origin. Each is refused and reported.
    const refused = await s.page.evaluate(() => new Promise((done) => {
      const seen = [];
      document.addEventListener('securitypolicyviolation', (e) => seen.push(e.effectiveDirective));
      const inline = document.createElement('script');
      inline.textContent = 'window.inlineRan = true;';
      document.body.appendChild(inline);
      const foreign = document.createElement('script');
      foreign.src = 'http://localhost:9/x.js';
      document.body.appendChild(foreign);
      new Image().src = 'http://localhost:9/x.png';
      setTimeout(() => done({ seen: seen.sort(), ran: window.inlineRan === true }), 500);
    }));
    expect(!refused.ran, 'an inline script ran');
    expect(JSON.stringify(refused.seen) === JSON.stringify(['img-src', 'script-src-elem', 'script-src-elem']),
           `violations reported: ${refused.seen}`);
    // Those were the check's own: the page itself raised none before them.
    const own = s.errors.filter((e) => !/^security policy violation|violates the following Content Security Policy/.test(e));
    expect(own.length === 0, `errors: ${own.join(' | ')}`);
    const before = s.errors.filter((e) => e.startsWith('security policy violation')).length;
    expect(before === 3, `${before} violations reported to the console, 3 made`);
  } finally {
    await s.close();
  }
});

check('the dump is the sim\'s dump for the same seed, clock and display', async (server) => {
  const sim = option('--sim');
  if (!sim) {
    console.log('  (no --sim given: compared with nothing)');
    return;
  }
  const s = await open(server, { query: onTheSlope });
  try {
    // The state between two frames, with no input: the game alone decides it.
    await waitFrames(s.page, 20);
    const text = await s.page.evaluate(() => window.snowrider.dump());
    const frames = JSON.parse(text).frame;
    const script = join(scratch, 'mountain.sim');
    writeFileSync(script, 'goto rm_mountain\n');
    const expected = execFileSync(sim, [
      '--assets', option('--assets'), '--build-assets', option('--build-assets'),
      '--seed', '7', '--now', '2026-01-01T12:00:00', '--display', '780x1688',
      '--frames', String(frames), '--dump', '-', script,
    ], { encoding: 'utf8' });
    if (text !== expected) {
      const a = text.split('\n'), b = expected.split('\n');
      const i = a.findIndex((line, k) => line !== b[k]);
      throw new Error(`frame ${frames}: the page's dump differs from the sim's at line ${i + 1}:\n` +
                      `    page: ${a[i]}\n    sim:  ${b[i]}`);
    }
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('a tap turns the rider, a hold slows it, the audio runs after the first tap', async (server) => {
  const s = await open(server, {
    query: onTheSlope,
    init: [() => {
      // Every audio context the page makes, to see its state as the player hears it.
      const Base = window.AudioContext;
      window.audioContexts = [];
      window.AudioContext = class extends Base {
        constructor(...a) {
          super(...a);
          window.audioContexts.push(this);
        }
      };
    }],
  });
  try {
    // A phone keeps the page's sound suspended until the first touch (headless Chromium
    // lets it start at once, so it is put back to the phone's state first).
    await s.page.evaluate(() => Promise.all(window.audioContexts.map((a) => a.suspend())));
    const before = player(await dump(s.page));
    await s.page.touchscreen.tap(195, 600);
    await waitFrames(s.page, 3);
    const tapped = player(await dump(s.page));
    expect(tapped.fields.dir === -before.fields.dir, `dir ${before.fields.dir} -> ${tapped.fields.dir}`);
    expect(Math.sign(tapped.fields.target_hsp) === -Math.sign(before.fields.target_hsp || 1) ||
           Math.sign(tapped.fields.target_hsp) !== Math.sign(before.fields.target_hsp),
           `target_hsp ${before.fields.target_hsp} -> ${tapped.fields.target_hsp}`);
    await s.page.waitForFunction(() => window.audioContexts.length === 1 &&
                                       window.audioContexts[0].state === 'running', null, { timeout: 2000 })
      .catch(() => {});
    const states = await s.page.evaluate(() => window.audioContexts.map((a) => a.state));
    expect(states.length === 1 && states[0] === 'running', `audio contexts after the tap: ${states}`);

    // Held in the top band (the pause button's strip), the finger slows without turning.
    const pre = player(await dump(s.page));
    const lift = await fingerDown(s.page, 195, 30);
    await waitFrames(s.page, 30);
    const held = await dump(s.page);
    await lift();
    // Once the sound runs, the sounds are decoded one a picture, all of them well within the
    // 33 pictures since the tap, and none fails.
    expect(s.console.some((l) => l.includes('web audio: every sound decoded')),
           'the sounds were not all decoded 33 frames after the audio started');
    const undecoded = held.log.filter((l) => l.startsWith('audio: cannot'));
    expect(undecoded.length === 0, `sounds that did not decode: ${undecoded.join(' | ')}`);
    const p = player(held);
    expect(p.fields.dir === tapped.fields.dir, 'a press in the top band turned the rider');
    expect(p.fields.press_count - pre.fields.press_count >= 15,
           `press_count ${pre.fields.press_count} -> ${p.fields.press_count} over 30 held frames`);
    expect(p.fields.vsp < 0.6 * p.fields.max_vsp, `vsp ${p.fields.vsp} of ${p.fields.max_vsp} while held`);
    expect(held.globals.world_vsp === p.fields.vsp, 'the scroll does not follow the rider');
    await waitFrames(s.page, 20);
    const released = player(await dump(s.page));
    expect(released.fields.vsp > p.fields.vsp + 2, `vsp ${released.fields.vsp} after the release`);
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('a mouse click and the space bar turn the rider as a tap does', async (server) => {
  const s = await open(server, { query: onTheSlope });
  try {
    for (const [how, act] of [
      ['a click', () => s.page.mouse.click(195, 600)],
      ['Space', () => s.page.keyboard.press('Space')],
    ]) {
      const before = player(await dump(s.page));
      await act();
      await waitFrames(s.page, 3);
      const after = player(await dump(s.page));
      expect(after.fields.dir === -before.fields.dir, `${how}: dir ${before.fields.dir} -> ${after.fields.dir}`);
    }
    noErrors(s);
  } finally {
    await s.close();
  }
});

// A desktop browser's wide window: no touch, so no card; the portrait picture stands
// letterboxed in the middle.
async function launchDesktop(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: flags,
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
  });
}

check('a wide desktop window letterboxes the picture and a click still lands on it', async (server) => {
  const profile = join(scratch, `profile-${++profiles}`);
  const s = await open(server, { query: onTheSlope, profile, ctx: await launchDesktop(profile) });
  try {
    await s.page.setViewportSize({ width: 844, height: 390 });
    await waitFrames(s.page, 2);
    expect(await s.page.evaluate(() => document.getElementById('upright').hidden),
           'the card for a phone turned sideways shows on the desktop');
    // Soon after the start, before the rider carves off the slope.
    const before = player(await dump(s.page));
    await s.page.mouse.click(422, 300);
    await waitFrames(s.page, 3);
    const after = player(await dump(s.page));
    expect(after.fields.dir === -before.fields.dir, `dir ${before.fields.dir} -> ${after.fields.dir}`);
    const size = await s.page.evaluate(() => [canvas.width, canvas.height]);
    expect(size[0] === 1688 && size[1] === 780, `canvas backing store ${size} after the turn`);
    // The 370 x 800 picture fills the height: 541 device pixels wide in the middle.
    const img = decodePng(await s.page.screenshot());
    const at = (x, y) => {
      const i = (y * img.width + x) * img.channels;
      return [img.px[i], img.px[i + 1], img.px[i + 2]];
    };
    const isBar = (c) => c[0] < 8 && c[1] < 8 && c[2] < 8;
    const mid = img.height >> 1;
    for (const x of [0, 900, 1660, img.width - 1])
      expect(isBar(at(x, mid)), `no bar at x ${x}: ${at(x, mid)}`);
    for (const x of [1010, 1266, 1520])
      expect(!isBar(at(x, mid)), `the picture is not at x ${x}`);
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('steps follow real time: 60 a second at 60 and 120 Hz, a stall drops what it owes', async (server) => {
  // The page's animation frames, run by hand with the timestamps a display would give.
  const s = await open(server, {
    query: null,
    init: [() => {
      window.pendingFrames = [];
      window.requestAnimationFrame = (cb) => window.pendingFrames.push(cb);
      window.runFrame = (t) => {
        const due = window.pendingFrames;
        window.pendingFrames = [];
        for (const cb of due) cb(t);
      };
      window.runFrames = (from, hz, count) => {
        for (let i = 1; i <= count; ++i) window.runFrame(from + (i * 1000) / hz);
        return from + (count * 1000) / hz;
      };
    }],
  });
  try {
    await s.page.goto(server.url + '?' + fixed);
    await s.page.waitForFunction(() => window.snowrider && window.pendingFrames.length > 0, null,
                                 { timeout: 20000, polling: 50 });
    const run = (from, hz, count) => s.page.evaluate(([f, h, c]) => {
      const before = window.snowrider.frame();
      const end = window.runFrames(f, h, c);
      return [end, window.snowrider.frame() - before];
    }, [from, hz, count]);
    await s.page.evaluate(() => window.runFrame(5000));  // the first picture has its step
    let t = 5000, steps = 0;
    for (const [hz, count] of [[60, 30], [120, 60], [120, 30], [60, 15]]) {
      [t, steps] = await run(t, hz, count);
      const expected = Math.round(count * 60 / hz);
      expect(steps === expected, `${count} pictures at ${hz} Hz ran ${steps} steps, not ${expected}`);
    }
    // Five seconds without a picture (the tab stalled): a few steps, not 300.
    [t, steps] = await run(t, 0.2, 1);
    expect(steps >= 1 && steps <= 4, `${steps} steps after a 5 s stall`);
    [t, steps] = await run(t, 60, 30);
    expect(steps === 30, `${steps} steps in the half second after the stall`);
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('a run ends when the rider leaves the slope', async (server) => {
  const s = await open(server, { query: onTheSlope });
  try {
    // No input: the rider carves on until it is off the side.
    await s.page.waitForFunction(() => JSON.parse(window.snowrider.dump()).globals.game_over === true,
                                 null, { timeout: 15000, polling: 200 });
    const d = await dump(s.page);
    const p = player(d);
    expect(p.x < -40 || p.x > d.room_size[0] + 40, `game over with the rider at x ${p.x}`);
    await waitFrames(s.page, 10);
    const later = await dump(s.page);
    expect(later.globals.world_vsp === 0, `world_vsp ${later.globals.world_vsp} after the end`);
    expect(control(later).fields.world_y === control(d).fields.world_y || later.globals.world_vsp === 0,
           'the world moves on after the end');
    noErrors(s);
  } finally {
    await s.close();
  }
});

// Every frame from now until `after` frames past the run's end: the view, the shakes
// alive and the settings the game acts on, read from the dump in the page itself, so no
// frame of a shake is missed between two polls.
const framesOfTheRunsEnd = (page, after = 40) => page.evaluate((tail) => new Promise((done, fail) => {
  const frames = [];
  let end = -1;
  const start = performance.now();
  const look = () => {
    const d = JSON.parse(window.snowrider.dump());
    if (frames.length === 0 || frames[frames.length - 1].frame !== d.frame) {
      frames.push({ frame: d.frame, x: d.view.x, y: d.view.y, settings: d.settings,
                    shakes: d.instances.filter((i) => i.object === 'objShake').length });
      if (end < 0 && d.globals.game_over) end = d.frame;
    }
    if (end >= 0 && d.frame >= end + tail) return done({ frames, end });
    if (performance.now() - start > 20000) return fail(new Error('the run did not end'));
    requestAnimationFrame(look);
  };
  look();
}), after);

check('with reduced motion asked for, a crash does not shake the view; without, it does', async (server) => {
  for (const reduce of [true, false]) {
    const s = await open(server, { query: null });
    try {
      await s.page.emulateMedia({ reducedMotion: reduce ? 'reduce' : 'no-preference' });
      await s.goto(onTheSlope);
      // No input: the rider carves off the side and the run ends (a shake, where allowed).
      const { frames, end } = await framesOfTheRunsEnd(s.page);
      const last = frames[frames.length - 1];
      expect(last.settings.screen_motion === (reduce ? 'reduced' : 'on'),
             `screen motion ${last.settings.screen_motion} with reducedMotion ${reduce}`);
      const after = frames.filter((f) => f.frame >= end);
      const shook = after.some((f) => f.shakes > 0);
      // Past the end the camera rests on the rider: only a shake moves the view.
      const moved = after.some((f) => Math.abs(f.x - after[0].x) > 1 || Math.abs(f.y - after[0].y) > 1);
      if (reduce) {
        expect(!shook, 'a shake was made with reduced motion');
        expect(!moved, `the view moved after the end: ${JSON.stringify(after.map((f) => [f.x, f.y]))}`);
      } else {
        expect(shook && moved, 'no shake without reduced motion: the check sees nothing');
      }
      noErrors(s);
    } finally {
      await s.close();
    }
  }
});

// Counts every call of the Vibration API, passing each on to the browser's own.
const countVibrations = () => {
  const own = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => true;
  window.testVibrations = [];
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (pattern) => { window.testVibrations.push(pattern); return own(pattern); },
  });
};

check('with the Vibration API, the end of a run calls it once', async (server) => {
  const s = await open(server, { query: onTheSlope, init: [countVibrations] });
  try {
    const { end } = await framesOfTheRunsEnd(s.page, 30);
    const calls = await s.page.evaluate(() => window.testVibrations);
    const d = await dump(s.page);
    // A coin on the way is a tiny pulse of its own; the end is the one long one.
    const long = calls.filter((c) => c === 120);
    expect(long.length === 1, `run-end pulses: ${JSON.stringify(calls)} (run ended in frame ${end})`);
    expect(calls.length === 1 + d.globals.coins, `${calls.length} calls for ${d.globals.coins} coins: ${JSON.stringify(calls)}`);
    noErrors(s);
  } finally {
    await s.close();
  }
});

// Counts the page's requests to keep its data, across visits to one profile.
const countPersist = () => {
  if (!navigator.storage) return;
  const persist = navigator.storage.persist.bind(navigator.storage);
  navigator.storage.persist = () => {
    localStorage.setItem('test.persist-calls', String(Number(localStorage.getItem('test.persist-calls') || 0) + 1));
    return persist();
  };
};
const persistCalls = (page) => page.evaluate(() => Number(localStorage.getItem('test.persist-calls') || 0));

check('a save survives a reload and a new browser process; persistence is asked once', async (server) => {
  const s = await open(server, { init: [countPersist] });
  let profile = s.profile;
  try {
    const first = await dump(s.page);
    expect(control(first).fields.first_game === true, 'a fresh profile is not a first launch');
    expect(first.files['gamedata.ini']?.['save1:first game'] === '0', 'the launch saved nothing');
    // Copied to IndexedDB straight after the save, without waiting for the page to go.
    await until(s.page, savedInIndexedDB, null, { timeout: 5000, what: 'gamedata.ini in IndexedDB' });
    await s.page.reload();
    await firstFrame(s.page);
    const reloaded = await dump(s.page);
    expect(control(reloaded).fields.first_game === false, 'after a reload the save was gone');
    expect(await persistCalls(s.page) === 1, `persist() asked ${await persistCalls(s.page)} times in two visits`);
    noErrors(s);
  } finally {
    await s.close();
  }
  const again = await open(server, { profile, init: [countPersist] });
  try {
    const d = await dump(again.page);
    expect(await persistCalls(again.page) === 1, 'persist() asked again in a new browser process');
    expect(control(d).fields.first_game === false, 'in a new browser process the save was gone');
    expect(d.files['gamedata.ini']?.['save1:first game'] === '0', 'the saved file changed');
    expect((await storedFiles(again.page)).includes('/data/gamedata.ini'), 'IndexedDB lost the file');
    noErrors(again);
  } finally {
    await again.close();
  }
});

// Where the browser has no Web Locks (Safari before 15.4, any page over plain http).
const noWebLocks = () => { delete Navigator.prototype.locks; };
const waitingText = (page) => page.evaluate(() => document.getElementById('status').textContent);

for (const [guard, init] of [['a Web Lock', []], ['a lease in IndexedDB, without Web Locks', [noWebLocks]]]) {
  check(`a second tab waits for the first to close, then plays on its saves (${guard})`, async (server) => {
    const s = await open(server, { init });
    const second = await s.ctx.newPage();
    const errors = [];
    second.on('pageerror', (e) => errors.push(String(e)));
    second.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    try {
      const locks = await s.page.evaluate(() => typeof navigator.locks);
      expect((locks === 'undefined') === (init.length > 0), `navigator.locks is ${locks}`);
      await second.goto(server.url + '?' + fixed);
      await second.waitForFunction(() => document.getElementById('status').textContent.includes('already open'),
                                   null, { timeout: 10000 });
      // Longer than a lease lasts (10 s): the first tab keeps renewing it.
      await second.waitForTimeout(init.length ? 12000 : 500);
      expect(await second.evaluate(() => typeof window.snowrider === 'undefined' && !window.Module.calledRun),
             'the second tab started the game beside the first');
      await s.page.close();
      await firstFrame(second);
      const d = await dump(second);
      expect(control(d).fields.first_game === false, 'the second tab did not read the first one\'s save');
      expect(errors.length === 0, 'console errors: ' + errors.join(' | '));
      noErrors(s);
    } finally {
      await s.close();
    }
  });
}

check('without Web Locks, two tabs opened at once: one plays, the other waits', async (server) => {
  const s = await open(server, { init: [noWebLocks], query: null });
  const second = await s.ctx.newPage();
  const errors = [];
  second.on('pageerror', (e) => errors.push(String(e)));
  second.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  try {
    await Promise.all([s.page.goto(server.url + '?' + fixed), second.goto(server.url + '?' + fixed)]);
    const playing = async () => {
      const states = await Promise.all([s.page, second].map((p) => p.evaluate(() => !!window.Module.calledRun)));
      return states.filter(Boolean).length;
    };
    for (let t = 0; (await playing()) === 0; ++t) {
      expect(t < 100, 'neither tab started');
      await new Promise((ok) => setTimeout(ok, 100));
    }
    await s.page.waitForTimeout(3000);
    expect(await playing() === 1, `${await playing()} tabs play`);
    const texts = await Promise.all([s.page, second].map(waitingText));
    expect(texts.filter((t) => t.includes('already open')).length === 1, `the tabs say ${JSON.stringify(texts)}`);
    expect(errors.length === 0, 'console errors: ' + errors.join(' | '));
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('without Web Locks, a tab whose lease another tab took stops, waits its turn, then plays on its saves',
      async (server) => {
  const s = await open(server, { init: [noWebLocks] });
  try {
    await until(s.page, async () => JSON.parse(window.snowrider.dump()).files['gamedata.ini'] !== undefined,
                null, { what: 'the first save' });
    // As a tab frozen in the background past its lease finds it: another tab holds it.
    const theirs = await s.page.evaluate(() => new Promise((done) => {
      const r = indexedDB.open('snowrider-lease');
      r.onsuccess = () => {
        const lease = { holder: 'another tab', until: Date.now() + 6000 };
        const tx = r.result.transaction('lease', 'readwrite');
        tx.objectStore('lease').put(lease, 'folder');
        tx.oncomplete = () => done(lease.until);
      };
    }));
    // Shown again, it looks at its lease first (and reloads: the page goes mid-call).
    await setHidden(s.page, false).catch(() => {});
    for (let t = 0; !(await waitingText(s.page).catch(() => '')).includes('already open'); ++t) {
      expect(t < 50, 'the tab does not wait for the other');
      await new Promise((ok) => setTimeout(ok, 100));
    }
    expect(Date.now() < theirs, 'the tab went on playing under the other tab\'s lease');
    expect(await s.page.evaluate(() => typeof window.snowrider === 'undefined'), 'the game runs on');
    // The other tab's lease runs out (it was closed without a word): this one plays.
    await firstFrame(s.page);
    expect(Date.now() >= theirs, 'the tab started before the other tab\'s lease ran out');
    expect(control(await dump(s.page)).fields.first_game === false, 'the saves were lost');
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('hidden, the page runs no steps and stops the sound; shown, it goes on without a burst', async (server) => {
  const s = await open(server, {
    query: onTheSlope,
    init: [() => {
      const Base = window.AudioContext;
      window.audioContexts = [];
      window.AudioContext = class extends Base {
        constructor(...a) {
          super(...a);
          window.audioContexts.push(this);
        }
      };
    }],
  });
  try {
    await s.page.touchscreen.tap(195, 600);  // unlocks the sound
    await waitFrames(s.page, 3);
    await setHidden(s.page, true);
    const hiddenAt = await frame(s.page);
    await s.page.waitForTimeout(700);
    const stillAt = await frame(s.page);
    expect(stillAt === hiddenAt, `${stillAt - hiddenAt} steps ran while hidden`);
    await s.page.waitForFunction(() => window.audioContexts[0].state === 'suspended', null, { timeout: 3000 });
    await setHidden(s.page, false);
    await s.page.waitForTimeout(100);
    const shownAt = await frame(s.page);
    // 0.7 s hidden would owe 42 steps; none is owed, so the count goes on from where it was.
    expect(shownAt - stillAt <= 10, `${shownAt - stillAt} steps in the first 0.1 s after showing`);
    await s.page.waitForFunction(() => window.audioContexts[0].state === 'running', null, { timeout: 3000 });
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('a phone turned sideways: a card asks for it upright and the run pauses under it', async (server) => {
  const s = await open(server, { query: onTheSlope });
  try {
    await waitFrames(s.page, 20);
    const cardShown = () => s.page.evaluate(() => !document.getElementById('upright').hidden);
    expect(!(await cardShown()), 'the card shows on a phone held upright');
    expect((await dump(s.page)).globals.pause === false, 'paused before the turn');
    await s.page.setViewportSize({ width: 844, height: 390 });
    await waitFrames(s.page, 40);
    expect(await cardShown(), 'no card on a phone turned sideways');
    const d = await dump(s.page);
    expect(d.globals.pause === true, 'the run goes on under the card');
    // The card takes the touches: the game under it hears none.
    const box = await s.page.evaluate(() => {
      const r = document.querySelector('#upright .card').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const hit = await s.page.evaluate(({ x, y }) => document.elementFromPoint(x, y).closest('#upright') !== null, box);
    expect(hit, 'the card is not on top');
    // Upright again: the card goes, the run stays paused until the player resumes.
    await s.page.setViewportSize({ width: 390, height: 844 });
    await waitFrames(s.page, 30);
    expect(!(await cardShown()), 'the card stayed after the phone was turned upright');
    const y = control(await dump(s.page)).fields.world_y;
    await waitFrames(s.page, 20);
    const after = await dump(s.page);
    expect(after.globals.pause === true && control(after).fields.world_y === y, 'the run went on by itself');
    noErrors(s);
  } finally {
    await s.close();
  }
});

// The system's back pops the page's own history state: in a run it pauses, on the pause
// overlay it resumes, on another screen it goes back to the menu, and on the menu it
// leaves the game for the page before it.
check('the system\'s back pauses, resumes, goes back to the menu and leaves from it', async (server) => {
  const s = await open(server, { query: null });
  try {
    await quietPage(s, server);
    await s.goto(onTheSlope);
    await waitFrames(s.page, 10);
    const back = async () => {
      await s.page.evaluate(() => history.back());
      await waitFrames(s.page, 40);
      return dump(s.page);
    };
    // The state is pushed on the player's first gesture.
    const entries = await s.page.evaluate(() => history.length);
    await s.page.keyboard.press('Shift');
    expect(await s.page.evaluate(() => history.length) === entries + 1, 'no history state pushed');
    let d = await back();
    expect(d.globals.pause === true, 'back did not pause the run');
    expect(d.instances.some((i) => i.object === 'objPausePlay'), 'no pause overlay');
    d = await back();
    await waitFrames(s.page, 40);
    d = await dump(s.page);
    expect(d.globals.pause === false, 'back did not resume the run');
    expect(d.room === 'rm_mountain', `back left the run: ${d.room}`);
    for (const room of ['rm_shop', 'rm_wheel', 'rm_achievements', 'rm_records']) {
      await s.goto(fixed + '&room=' + room);
      await waitFrames(s.page, 10);
      await s.page.keyboard.press('Shift');
      d = await back();
      expect(d.room === 'rm_menu', `back from ${room} led to ${d.room}`);
    }
    // On the menu back is the system's: the page before this one shows (the visit to
    // the trophies, loaded last), and the game's page is gone.
    await s.page.keyboard.press('Shift');
    await s.page.evaluate(() => history.back());
    await s.page.waitForURL(/room=rm_achievements$/, { timeout: 10000 });
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('a run hidden in the middle comes back paused and stays paused; P resumes it', async (server) => {
  const s = await open(server, { query: fixed + '&room=rm_mountain' });
  try {
    await waitFrames(s.page, 20);
    const before = await dump(s.page);
    expect(before.globals.pause === false, 'paused before the page was hidden');
    await setHidden(s.page, true);
    await s.page.waitForTimeout(200);
    await setHidden(s.page, false);
    await waitFrames(s.page, 40);
    const d = await dump(s.page);
    const pauseButton = d.instances.find((i) => i.object === 'objButtonPause');
    expect(d.globals.pause === true, 'not paused after the page was hidden');
    expect(pauseButton && pauseButton.fields.alpha_target === 0.3, 'the dimming is not heading for 0.3');
    expect(d.instances.some((i) => i.object === 'objPausePlay'), 'no Resume button');
    const y = control(d).fields.world_y;
    await waitFrames(s.page, 30);
    expect(control(await dump(s.page)).fields.world_y === y, 'the run moved on while paused');
    // P resumes it, as the overlay's Resume would.
    await s.page.keyboard.press('p');
    await waitFrames(s.page, 40);
    const resumed = await dump(s.page);
    expect(resumed.globals.pause === false, 'still paused after P');
    expect(!resumed.instances.some((i) => i.object === 'objPausePlay'), 'the overlay stayed');
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('the game loads offline after the first visit, and a new build replaces the old', async (server) => {
  let s = await open(server);
  try {
    // The service worker has every file of the build.
    await s.page.evaluate(() => navigator.serviceWorker.ready);
    // Every file the page may load: all of the site but the worker itself and the
    // version note, and the address of the folder.
    const wanted = ['/', ...siteFiles(siteDir).filter((f) => f !== 'sw.js' && f !== 'version.txt')
      .map((f) => '/' + f)].sort();
    await until(s.page, async () => {
      const names = await caches.keys();
      return names.length === 1 && navigator.serviceWorker.controller !== null;
    }, null, { what: 'the offline copy' });
    const cached = await s.page.evaluate(async () => {
      const c = await caches.open((await caches.keys())[0]);
      return (await c.keys()).map((r) => new URL(r.url).pathname).sort();
    });
    expect(JSON.stringify(cached) === JSON.stringify(wanted),
           `the offline copy holds ${cached.join(' ')}; the site is ${wanted.join(' ')}`);
    server.online = false;
    await s.ctx.setOffline(true);
    const requestsBefore = server.requests.length;
    await s.page.reload();
    await firstFrame(s.page);
    // A few pictures on: the first one counted may not have reached the screen yet.
    await waitFrames(s.page, 5);
    expect(server.requests.length === requestsBefore, 'the offline page still asked the server');
    const colours = await screenshotColours(s.page);
    expect(colours > 50, `offline, the canvas shows no picture (${colours} colours; ` +
           `${await s.page.evaluate(() => document.body.innerText.slice(0, 200))})`);
    noErrors(s);

    // A new build: other bytes, so another version. The visit after it is served the
    // old build from the cache, finds the new service worker and installs it; the next
    // visit is the new build, whole.
    await s.ctx.setOffline(false);
    server.online = true;
    const oldVersion = (await s.page.evaluate(() => caches.keys()))[0];
    await s.close();
    server.rebuild();
    s = await open(server, { profile: s.profile });
    const visit = Date.now();
    await until(s.page, async (old) => {
      const r = await navigator.serviceWorker.getRegistration();
      const names = await caches.keys();
      return !!(r && r.active && r.active.state === 'activated' && !r.installing && !r.waiting &&
                names.length === 1 && names[0] !== old);
    }, oldVersion, { timeout: 90000, what: 'the new build\'s service worker' });
    figures.push(`a new build installed ${((Date.now() - visit) / 1000).toFixed(0)} s into the visit that found it`);
    await s.page.reload();
    await firstFrame(s.page);
    const html = await s.page.evaluate(() => document.documentElement.outerHTML);
    expect(html.includes('<!-- rebuilt -->'), 'after the update the page is still the old build\'s');
    noErrors(s);
  } finally {
    await s.close();
  }
});

// Browsers that keep nothing: the folder lives in memory for the visit, and the player
// is told so once.
for (const [name, why, refuse] of [
  ['storage denied', 'this browser keeps no IndexedDB here', () => {
    Object.defineProperty(window, 'indexedDB', {
      configurable: true,
      get() { throw new DOMException('storage is blocked', 'SecurityError'); },
    });
  }],
  ['IndexedDB never answers', 'IndexedDB did not answer in 5 s', () => {
    IDBFactory.prototype.open = () => ({});
  }],
  // As behind a page that WebKit keeps in its back-forward cache with a copy under way.
  ['reading IndexedDB never finishes', 'IndexedDB did not give the saved files in 5 s', () => {
    const real = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode) {
      if (mode !== 'readonly') return real.apply(this, arguments);
      const pending = () => ({});
      return { objectStore: () => ({ index: () => ({ openKeyCursor: pending }), get: pending }) };
    };
  }],
]) {
  check(`${name}: the game plays on and says once that progress cannot be saved`, async (server) => {
    const s = await open(server, { init: [refuse] });
    try {
      await waitFrames(s.page, 30);
      const d = await dump(s.page);
      const told = d.messages.filter((m) => m.startsWith(unsavedText));
      expect(told.length === 1, `told ${told.length} times: ${JSON.stringify(d.messages)}`);
      expect(d.log.some((l) => l.startsWith('web: saved files cannot be kept') && l.includes(why)),
             `the log does not say ${why}: ${d.log.filter((l) => l.startsWith('web')).join(' | ')}`);
      expect(d.files['gamedata.ini']?.['save1:first game'] === '0', 'the visit cannot even save in memory');
      noErrors(s);
    } finally {
      await s.close();
    }
  });
}

// A stored file damaged in IndexedDB is left out, and its backup loads, as on the desktop.
// A stored file damaged in IndexedDB is left out, and its backup loads, as on the desktop.
for (const [damage, spoil] of [
  ['no contents', { drop: 'contents' }],
  ['contents that are not bytes', { contents: 'KELSAVE:ENCODING=1' }],
  ['no mode', { drop: 'mode' }],
]) {
  check(`gamedata.ini stored with ${damage}: its backup loads, the folder is kept`, async (server) => {
    const s = await open(server, { query: onTheSlope });
    try {
      await endRunAndRestart(s.page);
      // Paused, the next run neither ends nor saves while the files are looked at.
      await s.page.keyboard.press('p');
      await waitFrames(s.page, 10);
      expect((await dump(s.page)).globals.pause === true, 'the run did not pause');
      await until(s.page, () => new Promise((done) => {
        const r = indexedDB.open('/data');
        r.onsuccess = () => {
          const g = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          g.onsuccess = () => done(g.result.includes('/data/gamedata.ini.bak'));
        };
      }), null, { what: 'the backup in IndexedDB' });
      const saved = (await dump(s.page)).files['gamedata.ini'];
      await quietPage(s, server);
      await s.page.evaluate((how) => new Promise((done, failed) => {
        const r = indexedDB.open('/data');
        r.onsuccess = () => {
          const store = r.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
          const g = store.get('/data/gamedata.ini');
          g.onsuccess = () => {
            // The backup made the file's twin, so that what loads shows it was read.
            const entry = g.result;
            store.put({ ...entry }, '/data/gamedata.ini.bak');
            if (how.drop) delete entry[how.drop];
            if (how.contents) entry.contents = how.contents;
            store.put(entry, '/data/gamedata.ini').onsuccess = () => done();
          };
          g.onerror = () => failed(g.error);
        };
      }), spoil);
      await s.goto(fixed);
      const d = await dump(s.page);
      expect(d.messages.length === 0, `messages ${JSON.stringify(d.messages)}`);
      expect(control(d).fields.first_game === false, 'the backup did not load: a first launch');
      const games = d.files['gamedata.ini']?.['save1:total games'];
      expect(games === saved['save1:total games'], `${games} games loaded, ${saved['save1:total games']} saved`);
      expect(s.console.some((l) => l.includes('/data/gamedata.ini is damaged in IndexedDB')),
             'the console does not say which entry was left out');
      noErrors(s);
    } finally {
      await s.close();
    }
  });
}

check('storage full: the browser refuses the copy, the old one stays, the player is told once, ' +
      'and the next save after the quota comes back lands', async (server) => {
  const first = await open(server, { query: onTheSlope });
  const saved = (s) => storedHex(s.page, '/data/gamedata.ini');
  try {
    await until(first.page, async () => JSON.parse(window.snowrider.dump()).files['gamedata.ini'] !== undefined,
                null, { what: 'the first save' });
    await endRunAndRestart(first.page);
  } finally {
    await first.close();
  }
  // Chromium checks the quota when a transaction commits and aborts it then (put()
  // never throws); it trusts what it knew of the space for half a minute, so the quota
  // is cut in a new browser process before the game's page opens.
  const s = await open(server, { profile: first.profile, query: null });
  const cdp = await s.ctx.newCDPSession(s.page);
  const origin = new URL(server.url).origin;
  try {
    await quietPage(s, server);
    const before = await saved(s);
    expect(before && before.length > 40, `stored before the cut: ${before}`);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await s.goto(onTheSlope);
    await until(s.page, async () => JSON.parse(window.snowrider.dump()).messages.length > 0, null,
                { what: 'the refusal to be told' });
    for (let run = 0; run < 2; ++run) await endRunAndRestart(s.page);
    const refused = await dump(s.page);
    const told = refused.messages.filter((m) => m.startsWith(refusedText));
    expect(told.length === 1 && refused.messages.length === 1, `messages ${JSON.stringify(refused.messages)}`);
    expect(refused.log.some((l) => l.includes('QuotaExceededError')), 'the log does not say why');
    const games = Number(refused.files['gamedata.ini']['save1:total games']);
    expect(games >= 3, `${games} games in memory after two more runs`);
    expect(await saved(s) === before, 'a refused copy changed what IndexedDB holds');

    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    // The next save lands (another run's, should the browser still go by the cut quota).
    const storedAgain = async () => (await dump(s.page)).log.includes('web: the saved files are stored again');
    for (let run = 0; !(await storedAgain()); ++run) {
      expect(run < 4, `${run} saves after the quota came back, none stored`);
      await endRunAndRestart(s.page);
      await s.page.waitForTimeout(200);
    }
    // Paused, the next run neither ends nor saves before the reload.
    await s.page.keyboard.press('p');
    await waitFrames(s.page, 10);
    const landed = (await dump(s.page)).files['gamedata.ini'];
    expect(await saved(s) !== before, 'after the quota came back IndexedDB still holds the old copy');
    await s.page.reload();
    await firstFrame(s.page);
    const reloaded = await dump(s.page);
    expect(reloaded.files['gamedata.ini']['save1:total games'] === landed['save1:total games'],
           `after the reload: ${reloaded.files['gamedata.ini']['save1:total games']} games, ` +
           `saved ${landed['save1:total games']}`);
    expect(reloaded.messages.length === 0, `messages after the reload ${JSON.stringify(reloaded.messages)}`);
    noErrors(s);
  } finally {
    await cdp.detach().catch(() => {});
    await s.close();
  }
});

check('no audio device: the game plays on, silent', async (server) => {
  const s = await open(server, {
    query: onTheSlope,
    init: [() => {
      window.AudioContext = undefined;
      window.webkitAudioContext = undefined;
    }],
  });
  try {
    await s.page.touchscreen.tap(195, 600);
    await waitFrames(s.page, 30);
    const d = await dump(s.page);
    expect(d.log.some((l) => l.startsWith('web audio: no audio output')), 'the log does not say so');
    expect(d.sounds.some((x) => x.name.startsWith('sndCarve')), 'the tap started no sound');
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('the WebGL context lost and restored: the game redraws, nothing is lost', async (server) => {
  const s = await open(server);
  try {
    await waitFrames(s.page, 5);
    const colours = await screenshotColours(s.page);
    // A phone draws the page at its size or larger, without mipmaps: one 4096 x 2048 page.
    const atlasBytes = () => s.page.evaluate(() => Module._snow_web_atlas_texture_bytes());
    const before = await atlasBytes();
    expect(before > 0 && before <= 32 * 1048576, `the atlas takes ${before} bytes of texture`);
    figures.push(`atlas texture memory: ${(before / 1048576).toFixed(1)} MiB`);
    await s.page.evaluate(() => {
      window.loser = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loser.loseContext();
    });
    const lostAt = await dump(s.page);
    await waitFrames(s.page, 20);  // the game steps on without a context
    expect(await screenshotColours(s.page) <= 4, 'a lost context still shows a picture');
    await s.page.evaluate(() => window.loser.restoreContext());
    await s.page.waitForFunction(() => true, null, { polling: 'raf' });
    await waitFrames(s.page, 5);
    // The art itself is back, not plain boxes: the browser decoded the pages only once,
    // so after a restore they are read from the data package's files.
    const restored = await screenshotColours(s.page);
    expect(restored > 50 && restored * 2 > colours,
           `after the restore the canvas shows ${restored} colours, before the loss ${colours}`);
    const d = await dump(s.page);
    expect(d.frame > lostAt.frame + 20, 'the steps stopped with the context');
    expect(d.draw.draw_calls >= 1 && d.draw.texture_binds >= 1, `draw ${JSON.stringify(d.draw)}`);
    const after = await atlasBytes();
    expect(after === before, `after the restore the atlas takes ${after} bytes, before ${before}`);
    expect(s.console.some((l) => l.includes('the WebGL context was restored')), 'no restore was logged');
    noErrors(s);
  } finally {
    await s.close();
  }
});

check('Lighthouse: accessibility, best practices and SEO at 100; performance measured', async () => {
  // Against the site as scripts/web serves it (compressed, cached), not the plain test server.
  const site = await serveSite(siteDir);
  try {
    const r = await audit(site.url);
    figures.push(`Lighthouse (mobile, simulated throttling): ${describe(r).split('\n').join(';')}`);
    for (const c of ['accessibility', 'best-practices', 'seo'])
      expect(r.scores[c] === 100, `Lighthouse ${c} ${r.scores[c]}: ${r.failed.join(' | ')}`);
  } finally {
    await site.stop();
  }
});

check('measure: download sizes and the frame time of a run', async (server) => {
  // The program and the data carry their content's hash in their names.
  const named = (pattern) => siteFiles(siteDir).filter((f) => pattern.test(f));
  for (const [label, files] of [['wasm', named(/^snowrider\.[0-9a-f]{12}\.wasm$/)],
                                ['JS', [...named(/^(snowrider|snowrider-data|page)\.[0-9a-f]{12}\.js$/), 'folder_lease.js', 'sw.js']],
                                ['data', named(/^snowrider\.[0-9a-f]{12}\.data$/)]]) {
    expect(files.length === (label === 'JS' ? 5 : 1), `the site's ${label} files: ${files.join(' ')}`);
    let raw = 0, gz = 0;
    for (const f of files) {
      const bytes = readFileSync(join(siteDir, f));
      raw += bytes.length;
      gz += gzipSync(bytes, { level: 9 }).length;
    }
    figures.push(`${label}: ${(raw / 1024).toFixed(0)} KB raw, ${(gz / 1024).toFixed(0)} KB gzipped`);
  }
  let all = 0, allGz = 0;
  const walk = (dir) => {
    for (const n of readdirSync(dir)) {
      const p = join(dir, n);
      if (statSync(p).isDirectory()) walk(p);
      else {
        const bytes = readFileSync(p);
        all += bytes.length;
        allGz += gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(siteDir);
  figures.push(`the whole site: ${(all / 1024).toFixed(0)} KB raw, ${(allGz / 1024).toFixed(0)} KB gzipped`);
  // The download a phone makes on its first visit, held to its goal of 1.5 MB (1,499 KB
  // at the last measure); the limit only ever comes down.
  expect(allGz < 1536 * 1024, `the site is ${(allGz / 1024).toFixed(0)} KB gzipped, over its 1536 KB budget`);

  const s = await open(server, {
    query: onTheSlope,
    init: [() => {
      // Time spent in each animation frame's callbacks: the program's work per picture.
      window.frameWork = [];
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => raf((t) => {
        const start = performance.now();
        cb(t);
        window.frameWork.push(performance.now() - start);
      });
    }],
  });
  try {
    // Tapping now and then keeps the rider on the slope: a run, not a standstill.
    await s.page.evaluate(() => { window.frameWork.length = 0; });
    const t0 = await s.page.evaluate(() => performance.now());
    const f0 = await frame(s.page);
    for (let i = 0; i < 8; ++i) {
      await s.page.touchscreen.tap(195, 600);
      await s.page.waitForTimeout(250);
    }
    const t1 = await s.page.evaluate(() => performance.now());
    const f1 = await frame(s.page);
    const work = (await s.page.evaluate(() => window.frameWork)).sort((a, b) => a - b);
    const mean = work.reduce((a, b) => a + b, 0) / work.length;
    const p95 = work[Math.floor(work.length * 0.95)];
    figures.push(`a run in headless Chromium: ${((f1 - f0) / ((t1 - t0) / 1000)).toFixed(1)} steps/s, ` +
                 `work per picture ${mean.toFixed(2)} ms mean, ${p95.toFixed(2)} ms p95 (${work.length} pictures)`);
    if (option('--screenshot')) {
      await s.page.screenshot({ path: option('--screenshot') });
      figures.push(`screenshot written to ${option('--screenshot')}`);
    }
    noErrors(s);
  } finally {
    await s.close();
  }
});

// --- Running them ---

async function main() {
  // The server serves a copy, so that the update check can put a new build in its place.
  const site = join(scratch, 'site');
  cpSync(siteDir, site, { recursive: true });
  const server = await serve(site);
  server.rebuild = () => {
    const index = join(site, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- rebuilt -->\n</body>'));
    const sw = join(site, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'rebuilt'"));
  };

  try {
    const probe = await launch(join(scratch, 'probe'));
    await probe.close();
  } catch (e) {
    console.log(`browser test: SKIPPED: Chromium (${chromiumPath}) cannot start here: ` +
                String(e.message || e).split('\n')[0]);
    await server.close();
    rmSync(scratch, { recursive: true, force: true });
    return 0;
  }

  const only = option('--only');
  let failed = 0;
  const started = Date.now();
  for (const c of checks) {
    if (only && !c.name.includes(only)) continue;
    const t = Date.now();
    server.online = true;  // a check that failed offline does not take the next ones down
    try {
      await c.fn(server);
      console.log(`browser test: ok      ${c.name} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`browser test: FAILED  ${c.name}\n  ${String(e.message || e).split('\n').join('\n  ')}`);
    }
  }
  for (const f of figures) console.log(`browser test: measured: ${f}`);
  console.log(`browser test: ${failed ? failed + ' failed' : 'all passed'} in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  await server.close();
  rmSync(scratch, { recursive: true, force: true });
  return failed ? 1 : 0;
}

process.exit(await main());
