// The page against the least WebGL 2 page that draws the same alpha texture
// through the palette, in turns in one headless Chromium: the time each frame
// keeps the page busy (from the animation-frame callback to the next
// request), the frame interval, and the start-up to the first frame; then the
// page's weight. Prints figures; checks nothing.
// usage: node page_bench.mjs <build-web dir> [rounds] (the web group's run
// installs the browser client it uses in build/web/page-client)
import { Browser } from '../../tests/web/browser.mjs';
import { serveFolder } from '../../tools/web/serve.mjs';
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const [buildDir, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument || 5);
const FRAMES = 300;
const here = dirname(fileURLToPath(import.meta.url));

// Installed before the page's own scripts: times every animation frame.
const PROBE = `(() => {
  const original = window.requestAnimationFrame.bind(window);
  const probe = window.__frameProbe = { firstRequest: null, busy: [], starts: [] };
  let callbackStart = null;
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    if (probe.firstRequest === null) probe.firstRequest = now;
    if (callbackStart !== null) { probe.busy.push(now - callbackStart); callbackStart = null; }
    return original((time) => { callbackStart = performance.now(); probe.starts.push(callbackStart); callback(time); });
  };
})();`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(browser, url) {
  const page = await browser.open('about:blank');
  await page.runBeforeEachDocument(PROBE);
  await page.goto(url);
  const probe = await page.evaluate(`new Promise((resolve) => { const check = () => {
    const p = window.__frameProbe; if (p && p.busy.length >= ${FRAMES + 30}) resolve(p); else setTimeout(check, 100); };
    check(); })`);
  await page.close().catch(() => {});
  const busy = probe.busy.slice(30, 30 + FRAMES);
  const starts = probe.starts.slice(30, 30 + FRAMES + 1);
  const intervals = starts.slice(1).map((t, i) => t - starts[i]);
  return { busy: median(busy), interval: median(intervals), firstFrame: probe.firstRequest };
}

const page = await serveFolder(join(buildDir, 'page'));
const least = await serveFolder(join(here, 'least_page'));
const browser = await Browser.launch();
const results = { page: [], least: [] };
try {
  for (let round = 0; round < rounds; ++round) {
    results.page.push(await measure(browser, page.url));
    results.least.push(await measure(browser, least.url));
  }
} finally {
  await browser.close();
  page.close();
  least.close();
}
const show = (name, runs) => {
  const pick = (key) => median(runs.map((r) => r[key])).toFixed(3);
  console.log(`${name}: busy per frame ${pick('busy')} ms, frame interval ${pick('interval')} ms, ` +
              `first frame ${pick('firstFrame')} ms after navigation (medians of ${runs.length} runs of ${FRAMES} frames)`);
};
show('calorith page  ', results.page);
show('least WebGL 2  ', results.least);
let total = 0, gzipped = 0;
for (const name of readdirSync(join(buildDir, 'page'))) {
  const bytes = readFileSync(join(buildDir, 'page', name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  gzipped += packed;
  console.log(`  ${name}: ${bytes.length} bytes, ${packed} gzipped`);
}
console.log(`page weight: ${total} bytes, ${gzipped} gzipped`);
