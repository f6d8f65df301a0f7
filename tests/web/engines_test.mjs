// The web build's main cases in the two engines beside Chromium: Debian's Firefox ESR,
// driven by puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser, driven by
// WebKitWebDriver over plain WebDriver (HTTP). Both draw WebGL with Mesa's software
// rasterizer in a real window, so the test starts its own Xvfb (headless Firefox offers
// no WebGL here). Opened with ?test=1, the page exposes window.snowrider.dump() and
// window.snowrider.frame().
//
// Usage: node tests/web/engines_test.mjs SITE [--only firefox|webkit]
// Exits 0 when every case passed in every engine. An engine whose executable is missing
// fails: scripts/setup installs both.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { savedInIndexedDB } from './page_probes.mjs';
import { serve } from './static_server.mjs';

// puppeteer-core lives in build/npm (scripts/setup installs it there); it never
// downloads a browser of its own.
const puppeteer = createRequire(new URL('../../build/npm/', import.meta.url))('puppeteer-core');

const argv = process.argv.slice(2);
const siteDir = argv[0];
if (!siteDir || siteDir.startsWith('--')) {
  console.error('usage: engines_test.mjs SITE [--only firefox|webkit]');
  process.exit(2);
}
const only = argv.includes('--only') ? argv[argv.indexOf('--only') + 1] : undefined;
const firefoxPath = process.env.SNOW_FIREFOX || '/usr/bin/firefox-esr';
const webkitDriverPath = process.env.SNOW_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.SNOW_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const fixed = 'test=1&seed=7&now=2026-01-01T12:00:00';
const onTheSlope = fixed + '&room=rm_mountain';
const scratch = mkdtempSync(join(tmpdir(), 'snow-engines-test-'));
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

function expect(ok, what) {
  if (!ok) throw new Error(what);
}

// --- An X display of the test's own ---

async function startXvfb() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                  { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  const display = await new Promise((ok, fail) => {
    let text = '';
    x.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) ok(':' + text.trim());
    });
    x.on('exit', (code) => fail(new Error(`Xvfb exited (${code}) before it gave a display`)));
    setTimeout(() => fail(new Error('Xvfb gave no display in 10 s')), 10000);
  });
  return { display, stop: () => x.kill() };
}

const freePort = () => new Promise((ok) => {
  const s = createServer();
  s.listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => ok(port));
  });
});

// --- Firefox ESR through puppeteer-core (WebDriver BiDi) ---

// One browser process for all the cases, each case in a user context of its own (its own
// storage, as a fresh profile): a launch costs seconds on two cores.
let firefoxBrowser = null;
async function firefox(display) {
  firefoxBrowser = firefoxBrowser || await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: firefoxPath, headless: false,
    userDataDir: join(scratch, 'firefox-profile'),
    defaultViewport: { width: 390, height: 844 },
    env: { ...process.env, DISPLAY: display, MOZ_CRASHREPORTER_DISABLE: '1' },
  });
  const browser = firefoxBrowser;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  // Anything the page's Content-Security-Policy refuses is an error.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`security policy violation: ${e.effectiveDirective} refused ${e.blockedURI || 'inline'}`);
    });
  });
  let other = null;
  return {
    name: 'Firefox ESR ' + (await browser.version()).replace(/^firefox\//i, ''),
    errors,
    open: (url) => page.goto(url),
    goto: (query) => page.goto(siteUrl + '?' + query),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (x, y) => page.mouse.click(x, y),
    key: (k) => page.keyboard.press(k),
    url: () => page.url(),
    loaded: async () => {},
    gather: async () => {},
    // Another tab in front hides the game's page, as switching apps or tabs does.
    hide: async (hidden) => {
      if (hidden) {
        other = await context.newPage();
        await other.bringToFront();
      } else {
        await other.close();
        other = null;
        await page.bringToFront();
      }
    },
    close: () => context.close(),
  };
}

// --- WebKitGTK's MiniBrowser through WebKitWebDriver (WebDriver over HTTP) ---

async function webkit(display) {
  const port = await freePort();
  const driverOut = [];
  // JSC's background compilation is off: with it, WebKitGTK 2.50.6 here corrupted the
  // program's memory at start-up in about one page load in ten on a busy machine (an "Out
  // of bounds memory access" inside malloc-heavy code such as the atlas's parse, or a
  // stray C++ exception), which Chromium and Firefox never show on the same build. Without
  // it, no failure at all in nine runs of the cases (54 sessions); the code still runs
  // compiled, on the main thread.
  const driver = spawn(webkitDriverPath, [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: display, JSC_useConcurrentJIT: 'false' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  driver.stdout.on('data', (d) => driverOut.push(String(d)));
  driver.stderr.on('data', (d) => driverOut.push(String(d)));
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const res = await fetch(base + path, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`WebDriver ${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
    return json.value;
  };
  for (let i = 0; ; ++i) {
    try {
      await call('GET', '/status');
      break;
    } catch (e) {
      if (i > 100) throw new Error(`WebKitWebDriver did not answer: ${e.message}`);
      await sleep(100);
    }
  }
  const session = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
      binary: miniBrowserPath,
      args: ['--automation'],
    } } },
  }).catch((e) => {
    driver.kill();
    throw new Error(`${e.message}; the driver said: ${driverOut.join('').slice(-500)}`);
  });
  const s = `/session/${session.sessionId}`;
  const version = session.capabilities.browserVersion;
  await call('POST', s + '/window/rect', { width: 390, height: 844 });
  const evaluate = (fn, arg) => call('POST', s + '/execute/async', {
    script: `const done = arguments[arguments.length - 1];
             Promise.resolve((${fn})(arguments[0])).then((v) => done(v), (e) => done({ __error: String(e) }));`,
    args: [arg === undefined ? null : arg],
  }).then((v) => {
    if (v && v.__error) throw new Error(v.__error);
    return v;
  });
  // Plain WebDriver has no console to read and runs no script before the page's own: the
  // errors are collected from the page's load event on, and gathered before it goes.
  const errors = [];
  const gather = async () => {
    const seen = await evaluate(() => window.engineTestErrors || []).catch(() => []);
    errors.push(...seen);
  };
  const watchErrors = () => evaluate(() => {
    if (window.engineTestErrors) return;
    window.engineTestErrors = [];
    const keep = (what) => window.engineTestErrors.push(what);
    const error = console.error.bind(console);
    console.error = (...a) => { keep(a.join(' ')); error(...a); };
    window.addEventListener('error', (e) => keep(String(e.message) +
      (e.error && e.error.stack ? ' at ' + String(e.error.stack).split('\n').slice(0, 3).join(' < ') : '')));
    window.addEventListener('unhandledrejection', (e) => keep('unhandled rejection: ' + e.reason));
    document.addEventListener('securitypolicyviolation', (e) => keep(`security policy violation: ${e.effectiveDirective} refused ${e.blockedURI || 'inline'}`));
  });
  // Navigation returns at the page's load event, before the game starts.
  const navigate = async (path, body) => {
    await gather();
    await call('POST', s + path, body);
    await watchErrors();
  };
  return {
    name: 'WebKitGTK ' + version,
    errors,
    loaded: () => watchErrors(),
    gather,
    open: (url) => navigate('/url', { url }),
    goto: (query) => navigate('/url', { url: siteUrl + '?' + query }),
    reload: () => navigate('/refresh', {}),
    evaluate,
    click: (x, y) => call('POST', s + '/actions', { actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
    }] }),
    key: (k) => call('POST', s + '/actions', { actions: [{
      type: 'key', id: 'keyboard',
      actions: [{ type: 'keyDown', value: k === 'Shift' ? '\uE008' : k }, { type: 'keyUp', value: k === 'Shift' ? '\uE008' : k }],
    }] }),
    url: () => call('GET', s + '/url'),
    hide: async (hidden) => {
      if (hidden) await call('POST', s + '/window/minimize', {});
      else await call('POST', s + '/window/rect', { width: 390, height: 844 });
    },
    close: async () => {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
}

// --- The cases, the same in every engine ---

let siteUrl = '';
const ready = async (b, timeout = 20000) => {
  const end = Date.now() + timeout;
  while (!(await b.evaluate(() => !!window.snowrider && window.snowrider.frame() > 0))) {
    if (Date.now() > end) {
      // The loading card keeps its last words once hidden: say what else the page shows.
      const state = await b.evaluate(() => JSON.stringify({
        status: document.getElementById('status').textContent,
        card: document.getElementById('loading').hidden ? 'hidden' : 'shown',
        started: !!window.snowrider, hidden: document.hidden,
        errors: window.engineTestErrors || [],
      }));
      throw new Error(`no first frame in ${timeout} ms at ${await b.url()}; the page: ${state}`);
    }
    await sleep(50);
  }
  await b.loaded();
  const failure = await b.evaluate(() => document.getElementById('failure').hidden ? '' :
                                         document.getElementById('failure-text').textContent);
  expect(failure === '', `the page shows its failure card: ${failure}`);
};
const dump = async (b) => JSON.parse(await b.evaluate(() => window.snowrider.dump()));
const frame = (b) => b.evaluate(() => window.snowrider.frame());
const player = (d) => d.instances.find((i) => i.object === 'objPlayer');
const control = (d) => d.instances.find((i) => i.object === 'objControl');
const waitFrames = async (b, n, timeout = 20000) => {
  const target = (await frame(b)) + n;
  const end = Date.now() + timeout;
  while ((await frame(b)) < target) {
    if (Date.now() > end) {
      const why = await b.evaluate(() => JSON.stringify({ hidden: document.hidden, pause: JSON.parse(window.snowrider.dump()).globals.pause, search: location.search }));
      throw new Error(`${n} frames did not come in ${timeout} ms: ${why}`);
    }
    await sleep(30);
  }
};
const open = async (b, query) => {
  await b.goto(query);
  await ready(b);
};
// The system's back, as the browser's back button gives it: the page's state pops.
const back = async (b) => {
  await b.evaluate(() => history.back());
  await waitFrames(b, 40);
  return dump(b);
};
const cases = [
  // First on the fresh profile: the first launch saves, and the save is read back.
  ['the first frame comes; a save survives a reload', async (b, figures) => {
    const t = Date.now();
    await b.goto(fixed);
    await ready(b);
    const firstAt = await b.evaluate(() => Math.round(performance.now()));
    figures.push(`first frame ${firstAt} ms after navigation (${Date.now() - t} ms seen by the test)`);
    const first = await dump(b);
    expect(first.room === 'rm_menu', `the game opens on ${first.room}, not the menu`);
    expect(first.draw.draw_calls >= 1, `draw ${JSON.stringify(first.draw)}`);
    expect(control(first).fields.first_game === true, 'a fresh profile is not a first launch');
    const end = Date.now() + 5000;
    while (!(await b.evaluate(savedInIndexedDB))) {
      expect(Date.now() < end, 'gamedata.ini never reached IndexedDB');
      await sleep(100);
    }
    await b.reload();
    await ready(b);
    const reloaded = await dump(b);
    expect(control(reloaded).fields.first_game === false, 'after a reload the save was gone');
    expect(reloaded.files['gamedata.ini']?.['save1:first game'] === '0', 'the saved file changed');
  }],
  ['a click turns the rider; the run goes on', async (b, figures) => {
    await open(b, onTheSlope);
    const before = player(await dump(b));
    await b.click(195, 600);
    await waitFrames(b, 3);
    const after = player(await dump(b));
    expect(after.fields.dir === -before.fields.dir, `dir ${before.fields.dir} -> ${after.fields.dir}`);
    const [f0, t0] = [await frame(b), Date.now()];
    await sleep(1000);
    const rate = ((await frame(b)) - f0) / ((Date.now() - t0) / 1000);
    figures.push(`${rate.toFixed(0)} steps a second`);
    // The rate is the machine's (a software renderer on two busy cores drew 8 pictures a
    // second): it is printed, and the check is only that the loop runs on.
    expect(rate > 0, `no step in a second (${rate.toFixed(1)} steps a second)`);
  }],
  ['hidden, the run stops and comes back paused', async (b) => {
    await open(b, onTheSlope);
    await waitFrames(b, 10);
    expect((await dump(b)).globals.pause === false, 'paused before the page was hidden');
    await b.hide(true);
    expect(await b.evaluate(() => document.hidden) === true, 'the page behind another tab is not hidden');
    const hiddenAt = await frame(b);
    await sleep(500);
    const stillAt = await frame(b);
    expect(stillAt - hiddenAt <= 1, `${stillAt - hiddenAt} steps ran while hidden`);
    await b.hide(false);
    expect(await b.evaluate(() => document.hidden) === false, 'the page in front again is still hidden');
    await waitFrames(b, 20);
    const d = await dump(b);
    expect(d.globals.pause === true, 'not paused after the page was hidden');
    expect(d.instances.some((i) => i.object === 'objPausePlay'), 'no Resume button');
  }],
  ['the back button pauses a run and resumes it', async (b) => {
    await open(b, onTheSlope);
    await waitFrames(b, 10);
    const entries = await b.evaluate(() => history.length);
    await b.key('Shift');
    expect(await b.evaluate(() => history.length) === entries + 1, 'no history state pushed on the first gesture');
    let d = await back(b);
    expect(d.globals.pause === true, 'back did not pause the run');
    expect(d.instances.some((i) => i.object === 'objPausePlay'), 'no pause overlay');
    d = await back(b);
    expect(d.globals.pause === false, 'back did not resume the run');
    expect(d.room === 'rm_mountain', `back left the run: ${d.room}`);
  }],
  ['the back button leads from the shop to the menu and leaves from the menu', async (b) => {
    // The page before the game's, to leave to: the site's version note, which runs nothing.
    await b.open(siteUrl + 'version.txt');
    await open(b, fixed + '&room=rm_shop');
    await waitFrames(b, 10);
    await b.key('Shift');
    const d = await back(b);
    expect(d.room === 'rm_menu', `back from the shop led to ${d.room}`);
    // On the menu back is the system's: the page before shows.
    await b.key('Shift');
    await b.evaluate(() => history.back());
    const end = Date.now() + 10000;
    while (!/version\.txt$/.test(await b.url())) {
      expect(Date.now() < end, `back from the menu stayed on ${await b.url()}`);
      await sleep(100);
    }
  }],
  ['back to the game after leaving it: the page starts over from the saves', async (b) => {
    await open(b, fixed);
    await waitFrames(b, 5);
    await b.evaluate(() => { window.engineTestLeft = true; });
    await b.open(siteUrl + 'version.txt');
    await b.evaluate(() => history.back());
    const end = Date.now() + 10000;
    while (!/[?]test=1/.test(await b.url())) {
      expect(Date.now() < end, `back stayed on ${await b.url()}`);
      await sleep(100);
    }
    await ready(b);
    expect(await b.evaluate(() => window.engineTestLeft) !== true,
           'the page came back as it was left, with its folder of then in memory');
    await waitFrames(b, 5);
  }],
];

// Each case on fresh storage, so that it starts from a first visit and one that fails leaves
// nothing behind for the next; WebKitGTK's in a MiniBrowser of its own (each WebDriver
// session's storage is its own).
async function runEngine(label, start, display) {
  const t = Date.now();
  let failed = 0;
  let name = label;
  const figures = [];
  // A case gets a second try in a fresh session, for what the engines' own faults may still
  // do (see the JSC setting in webkit()). A change that breaks an engine fails both.
  const attempt = async (what, fn) => {
    const c = Date.now();
    let b = null;
    try {
      b = await start(display);
      name = b.name;
      await fn(b, figures);
      await b.gather();
      expect(b.errors.length === 0, 'console errors: ' + b.errors.join(' | '));
      return { ok: true, seconds: (Date.now() - c) / 1000 };
    } catch (e) {
      return { ok: false, why: String(e.message || e).split('\n').join('\n  ') };
    } finally {
      if (b) await b.close().catch(() => {});
    }
  };
  for (const [what, fn] of cases) {
    let r = await attempt(what, fn);
    if (!r.ok) {
      console.log(`engines test: retried ${name}: ${what}\n  ${r.why}`);
      r = await attempt(what, fn);
    }
    if (r.ok) {
      console.log(`engines test: ok      ${name}: ${what} (${r.seconds.toFixed(1)} s)`);
    } else {
      ++failed;
      console.log(`engines test: FAILED  ${name}: ${what}\n  ${r.why}`);
    }
  }
  for (const f of figures) console.log(`engines test: measured: ${name}: ${f}`);
  console.log(`engines test: ${name}: ${failed ? failed + ' failed' : 'all passed'} in ` +
              `${((Date.now() - t) / 1000).toFixed(1)} s`);
  return failed;
}

async function main() {
  const server = await serve(siteDir);
  siteUrl = server.url;
  const x = await startXvfb();
  let failed = 0;
  try {
    for (const [label, start, exe] of [['firefox', firefox, firefoxPath], ['webkit', webkit, webkitDriverPath]]) {
      if (only && only !== label) continue;
      if (!existsSync(exe)) {
        console.log(`engines test: FAILED  ${label}: ${exe} is missing (scripts/setup installs it)`);
        ++failed;
        continue;
      }
      failed += await runEngine(label, start, x.display);
    }
  } finally {
    if (firefoxBrowser) await firefoxBrowser.close().catch(() => {});
    x.stop();
    await server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  return failed ? 1 : 0;
}

process.exit(await main());
