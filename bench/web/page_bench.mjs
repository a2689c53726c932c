// The page against the least WebGL 2 page that does comparable work
// (bench/web/least_page), in turns, each page in a Chromium of its own, the
// order swapped every turn: the start-up from navigation to the first frame
// drawn, the time each frame keeps the page busy (summed over many frames:
// the page's clock has a resolution of 0.1 ms), the renderer's and the GPU
// process's CPU time a frame (from /proc), and the WebGL calls a frame and
// at start-up (counted in a pass of their own, so that counting costs the
// timed turns nothing); then the page's weight. Prints figures; checks
// nothing.
// usage: node page_bench.mjs <build-web dir> [turns] [another build-web dir]
// With another build, its page runs in the same turns, for an A/B.
import { Chromium, serveStatic } from './chromium.mjs';
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [buildArgument, turnsArgument, otherArgument] = process.argv.slice(2);
if (!buildArgument) {
  console.error('usage: node page_bench.mjs <build-web dir> [turns] [another build-web dir]');
  process.exit(2);
}
const buildDir = resolve(buildArgument);
const otherDir = otherArgument ? resolve(otherArgument) : null;
const turns = Number(turnsArgument || 7);
const WARM_FRAMES = 60;
const FRAMES = 600;
const here = dirname(fileURLToPath(import.meta.url));

// Installed before the page's own scripts. A frame's busy time runs from its
// animation-frame callback to the page's next request (for Calorith, from one
// SwapBuffers to the next). The first frame is shown when the browser runs
// the animation-frame callback after the first request that follows a draw
// into a WebGL context: the browser begins a frame only once the one before
// it is done, so a page that leaves its programs to compile after its first
// draw pays for them there, as one that waits for them pays before it.
const TIMING_PROBE = `(() => {
  const probe = window.__probe = { firstFrame: null, firstDrawn: null, busy: [], starts: [], drew: false,
                                   compiled: null, context: null };
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => streaming.apply(WebAssembly, args).then((result) => {
    probe.compiled = performance.now();
    return result;
  });
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    if (probe.context === null) probe.context = performance.now();
    return getContext.apply(this, args);
  };
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'blitFramebuffer']) {
    const original = proto[name];
    proto[name] = function (...args) { probe.drew = true; return original.apply(this, args); };
  }
  const request = window.requestAnimationFrame.bind(window);
  let callbackStart = null;
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    if (probe.firstDrawn === null && probe.drew) probe.firstDrawn = now;
    if (callbackStart !== null) { probe.busy.push(now - callbackStart); callbackStart = null; }
    return request((time) => {
      callbackStart = performance.now();
      if (probe.firstFrame === null && probe.firstDrawn !== null) probe.firstFrame = callbackStart;
      probe.starts.push(callbackStart);
      callback(time);
    });
  };
})();`;

// Counts every WebGL 2 call, by name, up to the first frame and in each
// frame after it, and the shading language given to the driver.
const COUNTING_PROBE = `(() => {
  const probe = window.__probe = { startup: {}, frames: [], current: null, firstFrame: null, drew: false,
                                   glslBytes: 0, busy: [] };
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    const original = descriptor.value;
    proto[name] = function (...args) {
      const table = probe.firstFrame === null ? probe.startup : probe.current;
      if (table) table[name] = (table[name] || 0) + 1;
      if (name === 'shaderSource') probe.glslBytes += args[1].length;
      if (name === 'drawArrays' || name === 'drawElements' || name === 'blitFramebuffer') probe.drew = true;
      return original.apply(this, args);
    };
  }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    if (probe.firstFrame === null && probe.drew) probe.firstFrame = performance.now();
    if (probe.current) { probe.frames.push(probe.current); probe.busy.push(0); }
    probe.current = null;
    return request((time) => { if (probe.firstFrame !== null) probe.current = {}; callback(time); });
  };
})();`;

const framesReached = (count) => `new Promise((resolve) => { const check = () => {
  const p = window.__probe; if (p && p.busy.length >= ${count}) resolve(p.busy.length); else setTimeout(check, 5); };
  check(); })`;

// A fresh browser's first WebGL context starts the GPU process; a page
// drawn once before the measured one pays that, as a browser in use has.
const WARM_UP = 'data:text/html,<canvas id=c></canvas><script>const g = c.getContext("webgl2"); ' +
  'g.clearColor(1, 0, 0, 1); g.clear(g.COLOR_BUFFER_BIT); requestAnimationFrame(() => { window.done = true; });</script>';

async function warmBrowser() {
  const browser = await Chromium.launch();
  try {
    const warm = await browser.open(WARM_UP);
    await warm.evaluate(`new Promise((resolve) => { const check = () => window.done ? resolve(true) : setTimeout(check, 5); check(); })`);
    await warm.close();
    return browser;
  } catch (error) {
    browser.close();
    throw error;
  }
}

async function timedTurn(url) {
  const browser = await warmBrowser();
  try {
    const page = await browser.open(url, TIMING_PROBE);
    const framesBefore = await page.evaluate(framesReached(WARM_FRAMES));
    const before = browser.cpu();
    const framesAfter = await page.evaluate(framesReached(WARM_FRAMES + FRAMES));
    const after = browser.cpu();
    const probe = await page.evaluate('window.__probe');
    const frames = framesAfter - framesBefore;
    const busy = probe.busy.slice(WARM_FRAMES, WARM_FRAMES + FRAMES);
    const starts = probe.starts.slice(WARM_FRAMES, WARM_FRAMES + FRAMES + 1);
    const intervals = starts.slice(1).map((t, i) => t - starts[i]);
    const folderRead = await page.evaluate(
      `(performance.getEntriesByName('calorith: folder read')[0] || {startTime: null}).startTime`);
    await page.close();
    return {
      compiled: probe.compiled,
      folderRead,
      context: probe.context,
      firstFrame: probe.firstFrame,
      firstDrawn: probe.firstDrawn,
      busy: busy.reduce((a, b) => a + b, 0) / busy.length,
      interval: median(intervals),
      renderer: (after.renderer - before.renderer) / 1e6 / frames,
      gpu: (after.gpu - before.gpu) / 1e6 / frames,
    };
  } finally {
    browser.close();
  }
}

async function countedTurn(url) {
  const browser = await Chromium.launch();
  try {
    const page = await browser.open(url, COUNTING_PROBE);
    await page.evaluate(framesReached(WARM_FRAMES + 120));
    const probe = await page.evaluate('window.__probe');
    await page.close();
    const frames = probe.frames.slice(WARM_FRAMES);
    const totals = frames.map((f) => Object.values(f).reduce((a, b) => a + b, 0));
    const byName = {};
    for (const frame of frames) for (const [name, n] of Object.entries(frame)) byName[name] = (byName[name] || 0) + n;
    return { startup: probe.startup, glslBytes: probe.glslBytes, perFrame: median(totals),
             meanPerFrame: totals.reduce((a, b) => a + b, 0) / totals.length, maxPerFrame: Math.max(...totals),
             byName, frames: frames.length };
  } finally {
    browser.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const summary = (values, digits) => {
  if (values.some((v) => v === null || v === undefined)) return '-';
  return `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)}-` +
    `${Math.max(...values).toFixed(digits)})`;
};

function showCounts(name, counts) {
  const top = (table, n) => Object.entries(table).sort((a, b) => b[1] - a[1]).slice(0, n)
    .map(([k, v]) => `${k} ${v}`).join(', ');
  const startupTotal = Object.values(counts.startup).reduce((a, b) => a + b, 0);
  console.log(`${name}: ${counts.perFrame} WebGL calls a frame (median; mean ${counts.meanPerFrame.toFixed(1)}, ` +
    `most ${counts.maxPerFrame}; a frame over ${counts.frames} frames: ` +
    `${top(Object.fromEntries(Object.entries(counts.byName).map(([k, v]) => [k, +(v / counts.frames).toFixed(2)])), 12)})`);
  console.log(`  to the first frame: ${startupTotal} calls, ${counts.glslBytes} bytes of GLSL; ` +
    ['compileShader', 'linkProgram', 'getShaderParameter', 'getProgramParameter', 'useProgram', 'getExtension',
     'getSupportedExtensions', 'getParameter', 'getError']
      .map((k) => `${k} ${counts.startup[k] || 0}`).join(', '));
}

const contenders = [{ name: 'calorith', folder: join(buildDir, 'page') },
  { name: 'least', folder: join(here, 'least_page') }];
if (otherDir) contenders.push({ name: 'other', folder: join(otherDir, 'page') });
const results = {};
try {
  for (const contender of contenders) {
    contender.server = await serveStatic(contender.folder);
    results[contender.name] = [];
  }
  showCounts('calorith page', await countedTurn(contenders[0].server.url));
  showCounts('least page   ', await countedTurn(contenders[1].server.url));
  if (otherDir) showCounts('other build  ', await countedTurn(contenders[2].server.url));
  for (let turn = 0; turn < turns; ++turn) {
    const order = contenders.slice(turn % contenders.length).concat(contenders.slice(0, turn % contenders.length));
    for (const contender of order) results[contender.name].push(await timedTurn(contender.server.url));
  }
} finally {
  for (const contender of contenders) if (contender.server) contender.server.close();
}

const ratios = (key, of, to) => results[of].map((r, i) => r[key] / results[to][i][key]);
console.log(`medians of ${turns} turns (min-max), ${FRAMES} frames a turn after ${WARM_FRAMES}:`);
for (const [key, label, unit, digits] of [['firstFrame', 'start-up to the first frame shown', 'ms', 1],
  ['firstDrawn', 'start-up to the first frame drawn', 'ms', 1],
  ['busy', 'page busy a frame', 'ms', 3], ['renderer', 'renderer CPU a frame', 'ms', 3],
  ['gpu', 'GPU process CPU a frame', 'ms', 3], ['interval', 'frame interval', 'ms', 2]]) {
  let line = `  ${label}: calorith ${summary(results.calorith.map((r) => r[key]), digits)} ${unit}, ` +
    `least ${summary(results.least.map((r) => r[key]), digits)} ${unit}, ratio ${summary(ratios(key, 'calorith', 'least'), 2)}`;
  if (otherDir) {
    line += `; other ${summary(results.other.map((r) => r[key]), digits)} ${unit}, ` +
      `calorith / other ${summary(ratios(key, 'calorith', 'other'), 2)}`;
  }
  console.log(line);
}
// Where Calorith's start-up goes, from navigation: the WebAssembly compiled
// (instantiateStreaming done), the folder read back from IndexedDB, the
// program's first WebGL context (its main running), the first frame drawn
// and shown; the pipelines built at the first draws fall in the last two.
for (const name of otherDir ? ['calorith', 'other'] : ['calorith']) {
  const phase = (key) => summary(results[name].map((r) => r[key]), 1);
  console.log(`  ${name} start-up in parts, ms from navigation: wasm compiled ${phase('compiled')}, ` +
    `folder read ${phase('folderRead')}, first context ${phase('context')}, first drawn ${phase('firstDrawn')}, ` +
    `first shown ${phase('firstFrame')}`);
}
let total = 0, gzipped = 0;
for (const name of readdirSync(join(buildDir, 'page'))) {
  const bytes = readFileSync(join(buildDir, 'page', name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  gzipped += packed;
  console.log(`  ${name}: ${bytes.length} bytes, ${packed} gzipped`);
}
console.log(`page weight: ${total} bytes, ${gzipped} gzipped`);
