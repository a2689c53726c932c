// The bench's own headless Chromium and static server: the bench starts
// Chromium with flags of its own, apart from the page tests' so that the
// figures do not move when the tests' do, and talks to it through the page
// tests' client (puppeteer-core, connected to its DevTools port). Chromium
// runs in a process group of its own, which is killed on any failure or
// timeout; the CPU time of its renderer and GPU processes is read from /proc.
import { puppeteer } from '../../tests/web/page_client.mjs';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, readdirSync, existsSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

export function serveStatic(folder) {
  const server = createServer((request, response) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file) || statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () =>
    done({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

async function until(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Nanoseconds of CPU the process's threads have run (schedstat, summed over
// its tasks): finer than the 10 ms ticks of /proc/PID/stat.
function cpuNanoseconds(pid) {
  let total = 0;
  let tasks = [];
  try { tasks = readdirSync(`/proc/${pid}/task`); } catch { return 0; }
  for (const task of tasks) {
    try { total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]); } catch { /* gone */ }
  }
  return total;
}

function descendants(root) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch { /* gone */ }
  }
  const found = [];
  const walk = (pid) => { for (const child of children.get(pid) || []) { found.push(child); walk(child); } };
  walk(root);
  return found;
}

function processType(pid) {
  try {
    const line = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    const match = /--type=([a-z-]+)/.exec(line);
    return match ? match[1] : 'browser';
  } catch { return null; }
}

// Every browser still running, so that an interrupted or timed-out bench
// (Ctrl-C, timeout's SIGTERM) leaves none behind.
const running = new Set();
function closeAll() {
  for (const browser of [...running]) browser.close();
}
process.on('exit', closeAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    closeAll();
    process.exit(128 + (signal === 'SIGINT' ? 2 : signal === 'SIGTERM' ? 15 : 1));
  });
}

export class Chromium {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'calorith-bench-'));
    const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', '--window-size=800,600',
      `--user-data-dir=${profile}`, '--remote-debugging-port=0'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const env = { ...process.env, HOME: profile, XDG_CONFIG_HOME: join(profile, 'config'),
      XDG_CACHE_HOME: join(profile, 'cache') };
    const child = spawn(process.env.CHROMIUM || 'chromium', [...flags, 'about:blank'],
      { stdio: 'ignore', env, detached: true });
    const browser = new Chromium(child, profile);
    running.add(browser);
    try {
      const portFile = join(profile, 'DevToolsActivePort');
      await until('Chromium\'s DevTools port', () => existsSync(portFile) &&
        readFileSync(portFile, 'utf8').includes('\n'), 60000);
      const [port, path] = readFileSync(portFile, 'utf8').split('\n');
      browser.client = await puppeteer.connect({ browserWSEndpoint: `ws://127.0.0.1:${port}${path}`,
        defaultViewport: null, protocolTimeout: 120000 });
      return browser;
    } catch (error) {
      browser.close();
      throw error;
    }
  }
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.client = null;
  }
  // A new tab at `url` (after `script`, run before the page's own).
  async open(url, script) {
    const page = await this.client.newPage();
    if (script) await page.evaluateOnNewDocument(script);
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    return {
      evaluate: (expression) => page.evaluate(expression),
      close: () => page.close().catch(() => {}),
    };
  }
  // CPU nanoseconds of the renderer processes and of the GPU process.
  cpu() {
    const sums = { renderer: 0, gpu: 0 };
    for (const pid of descendants(this.child.pid)) {
      const type = processType(pid);
      if (type === 'renderer') sums.renderer += cpuNanoseconds(pid);
      else if (type === 'gpu-process') sums.gpu += cpuNanoseconds(pid);
    }
    return sums;
  }
  close() {
    running.delete(this);
    if (this.client) this.client.disconnect().catch(() => {});
    try { process.kill(-this.child.pid, 'SIGKILL'); } catch { /* gone */ }
    rmSync(this.profile, { recursive: true, force: true });
  }
}
