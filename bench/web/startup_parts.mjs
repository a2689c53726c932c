// Where a page's start-up goes after its first WebGL context: each draw of
// its first frame, with the program it draws with (the GLSL of its shaders),
// the state a pipeline is built for (blending, depth test, the target), and
// what it cost when drawn alone (the page reads a pixel back after every
// draw, so that each waits for the pipeline its draw builds), then the
// distinct programs and states of that frame. The read-backs change the
// timing they measure (the builds no longer overlap anything), so the sum is
// above the start-up page_bench.mjs times; its parts are what to compare.
// Prints figures; checks nothing.
// usage: node startup_parts.mjs <page folder> [turns] [another page folder ...]
import { Chromium, serveStatic } from './chromium.mjs';
import { resolve } from 'node:path';

const [, , ...rest] = process.argv;
const turns = Number(rest.find((a) => /^\d+$/.test(a)) || 5);
const folders = rest.filter((a) => !/^\d+$/.test(a)).map((a) => resolve(a));
if (folders.length === 0) {
  console.error('usage: node startup_parts.mjs <page folder> [turns] [another page folder ...]');
  process.exit(2);
}

// Installed before the page's own scripts: notes every shader and program,
// and after each draw up to the first frame shown, reads a pixel back and
// notes the draw's program, state and time.
const PARTS_PROBE = `(() => {
  const parts = window.__parts = { draws: [], context: null, firstFrame: null, shaders: [], programs: [] };
  const proto = WebGL2RenderingContext.prototype;
  const shaderIds = new Map(), programIds = new Map();
  let current = 0, drew = false;
  const after = (name, note) => {
    const original = proto[name];
    proto[name] = function (...args) { const result = original.apply(this, args); note.call(this, args, result); return result; };
  };
  after('createShader', (a, shader) => { shaderIds.set(shader, parts.shaders.length); parts.shaders.push(0); });
  after('shaderSource', (a) => { parts.shaders[shaderIds.get(a[0])] = a[1].length; });
  after('createProgram', (a, program) => { programIds.set(program, parts.programs.length); parts.programs.push([]); });
  after('attachShader', (a) => { parts.programs[programIds.get(a[0])].push(shaderIds.get(a[1])); });
  after('useProgram', (a) => { current = a[0] ? programIds.get(a[0]) : -1; });
  for (const name of ['drawArrays', 'drawElements']) {
    const original = proto[name];
    proto[name] = function (...args) {
      const start = performance.now();
      const result = original.apply(this, args);
      if (parts.firstFrame === null) {
        this.readPixels(0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, new Uint8Array(4));
        const target = this.getParameter(this.FRAMEBUFFER_BINDING) ? 'framebuffer object' : 'canvas';
        const viewport = this.getParameter(this.VIEWPORT);
        const blend = this.getParameter(this.BLEND) ? 'blend ' + this.getParameter(this.BLEND_EQUATION_RGB).toString(16) +
          ' ' + this.getParameter(this.BLEND_SRC_RGB) + '/' + this.getParameter(this.BLEND_DST_RGB) : 'no blend';
        const depth = this.getParameter(this.DEPTH_TEST) ? 'depth test' : 'no depth test';
        parts.draws.push({ ms: performance.now() - start, program: current,
                           state: [blend, depth, target + ' ' + viewport[2] + 'x' + viewport[3]].join(', ') });
      }
      drew = true;
      return result;
    };
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    if (parts.context === null) parts.context = performance.now();
    return getContext.apply(this, args);
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    if (drew && parts.firstFrame === null) parts.firstFrame = performance.now();
    callback(time);
  });
})();`;

const WARM_UP = 'data:text/html,<canvas id=c></canvas><script>const g = c.getContext("webgl2"); ' +
  'g.clearColor(1, 0, 0, 1); g.clear(g.COLOR_BUFFER_BIT); requestAnimationFrame(() => { window.done = true; });</script>';

async function turn(url) {
  const browser = await Chromium.launch();
  try {
    const warm = await browser.open(WARM_UP);
    await warm.evaluate(`new Promise((resolve) => { const check = () => window.done ? resolve(true) : setTimeout(check, 5); check(); })`);
    await warm.close();
    const page = await browser.open(url, PARTS_PROBE);
    const parts = await page.evaluate(`new Promise((resolve) => { const check = () => {
      const p = window.__parts; if (p && p.firstFrame !== null) resolve(p); else setTimeout(check, 5); }; check(); })`);
    await page.close();
    return parts;
  } finally {
    browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${median(values).toFixed(1)} (${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)})`;

for (const folder of folders) {
  const server = await serveStatic(folder);
  const runs = [];
  try {
    for (let i = 0; i < turns; ++i) runs.push(await turn(server.url));
  } finally {
    server.close();
  }
  const first = runs[0];
  console.log(`${folder}: ${turns} turns, ms (median, min-max), each draw followed by a read-back`);
  first.draws.forEach((draw, i) => {
    const shaders = first.programs[draw.program] || [];
    const glsl = shaders.map((s) => first.shaders[s]).join(' + ');
    const times = runs.map((run) => (run.draws[i] || { ms: NaN }).ms).filter((ms) => !Number.isNaN(ms));
    console.log(`  draw ${i + 1}: ${range(times)} ms, program ${draw.program + 1} (${glsl} bytes of GLSL), ${draw.state}`);
  });
  const programs = new Set(first.draws.map((d) => d.program));
  const states = new Set(first.draws.map((d) => d.state));
  const pipelines = new Set(first.draws.map((d) => d.program + '|' + d.state));
  console.log(`  first frame: ${first.draws.length} draws, ${programs.size} programs, ${states.size} states, ` +
              `${pipelines.size} program-state pairs; ${first.programs.length} programs linked, ` +
              `${first.shaders.length} shaders (${first.shaders.reduce((a, b) => a + b, 0)} bytes)`);
  console.log(`  draws in all ${range(runs.map((r) => r.draws.reduce((a, d) => a + d.ms, 0)))} ms; ` +
              `context to first frame ${range(runs.map((r) => r.firstFrame - r.context))} ms`);
}
process.exit(0);
