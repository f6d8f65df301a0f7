// Lighthouse (pinned in package.json, installed in build/npm by scripts/setup) on the built
// site, served by web/serve.py as scripts/web serves it: the mobile preset with its simulated
// throttling (4x CPU, slow 4G) in Debian's Chromium.
//
//   node tests/web/lighthouse.mjs SITE [--runs N]   (scripts/lighthouse runs it)
//
// Prints the four category scores and the metrics, each run's and the median. Performance
// moves from run to run on a shared machine; the other three do not.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';

const npm = new URL('../../build/npm/node_modules/', import.meta.url);
const chromiumPath = process.env.SNOW_CHROMIUM || '/usr/bin/chromium';

export const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = [
  ['first-contentful-paint', 'First Contentful Paint'],
  ['largest-contentful-paint', 'Largest Contentful Paint'],
  ['total-blocking-time', 'Total Blocking Time'],
  ['max-potential-fid', 'Max potential first input delay'],
  ['speed-index', 'Speed Index'],
  ['interactive', 'Time to Interactive'],
  ['cumulative-layout-shift', 'Cumulative Layout Shift'],
  ['mainthread-work-breakdown', 'Main-thread work'],
  ['bootup-time', 'JavaScript execution'],
];

async function freePort() {
  const probe = createServer();
  probe.listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const { port } = probe.address();
  await new Promise((ok) => probe.close(ok));
  return port;
}

// web/serve.py on a free port, until stop() is called.
export async function serveSite(site) {
  const port = await freePort();
  const serve = fileURLToPath(new URL('../../web/serve.py', import.meta.url));
  const child = spawn('python3', [serve, '--port', String(port), '--root', site, '--quiet'],
                      { stdio: ['ignore', 'ignore', 'inherit'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; ; ++tries) {
    try {
      await fetch(url);
      break;
    } catch (e) {
      if (tries > 100) throw new Error(`web/serve.py did not answer on ${url}`);
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }
  return { url, stop: () => { child.kill(); return once(child, 'exit'); } };
}

// One Lighthouse run on url: { scores: {category: 0..100}, metrics: [[title, text]], failed: [...] }.
export async function audit(url) {
  const { default: lighthouse } = await import(new URL('lighthouse/core/index.js', npm));
  const chromeLauncher = await import(new URL('chrome-launcher/dist/index.js', npm));
  const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath,
    chromeFlags: ['--headless=new', '--disable-gpu', '--no-sandbox', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
                                           onlyCategories: categories });
    const lhr = result.lhr;
    const scores = {};
    for (const c of categories) scores[c] = Math.round((lhr.categories[c].score ?? 0) * 100);
    const failed = [];
    for (const c of categories.slice(1))
      for (const ref of lhr.categories[c].auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) failed.push(`${c}: ${a.id} (${a.title})`);
      }
    return {
      scores,
      metrics: metrics.map(([id, title]) => [title, lhr.audits[id] ? lhr.audits[id].displayValue : '-']),
      failed,
    };
  } finally {
    await chrome.kill();
  }
}

export function describe(r) {
  const lines = [categories.map((c) => `${c} ${r.scores[c]}`).join(', ')];
  for (const [title, value] of r.metrics) lines.push(`  ${title}: ${value}`);
  for (const f of r.failed) lines.push(`  not passed: ${f}`);
  return lines.join('\n');
}

async function main() {
  const argv = process.argv.slice(2);
  const site = argv[0];
  if (!site || site.startsWith('--')) {
    console.error('usage: lighthouse.mjs SITE [--runs N]');
    return 2;
  }
  const at = argv.indexOf('--runs');
  const runs = at >= 0 ? Math.max(1, Number(argv[at + 1]) || 1) : 1;
  const server = await serveSite(site);
  try {
    const all = [];
    for (let i = 0; i < runs; ++i) {
      const r = await audit(server.url);
      all.push(r);
      console.log(`lighthouse: run ${i + 1}: ${describe(r)}`);
    }
    if (runs > 1) {
      const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
      console.log('lighthouse: median: ' +
                  categories.map((c) => `${c} ${median(all.map((r) => r.scores[c]))}`).join(', '));
    }
  } finally {
    await server.stop();
  }
  return 0;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) process.exitCode = await main();
