// Headless Chromium driven over the DevTools protocol with Node's built-in
// WebSocket: a static server for the page folder, the browser, and the
// protocol calls the page tests use. Every wait is bounded and fails with
// what it waited for.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, existsSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
export { serveFolder } from '../../tools/web/serve.mjs';

export async function waitFor(what, check, timeoutMs = 30000, intervalMs = 50) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, intervalMs));
  }
}

// One protocol connection (the browser's or a page's).
class Connection {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
  }
  static open(url) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url);
      socket.addEventListener('open', () => resolve(new Connection(socket)));
      socket.addEventListener('error', () => reject(new Error(`cannot connect to ${url}`)));
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.socket.send(JSON.stringify(message));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`no answer to ${method} within 60 s`));
      }, 60000);
      this.pending.set(id, {
        resolve: (value) => { clearTimeout(timer); resolve(value); },
        reject: (error) => { clearTimeout(timer); reject(error); },
      });
    });
  }
  on(listener) { this.listeners.push(listener); }
  close() { this.socket.close(); }
}

// A tab: its console lines and the calls the tests make on it.
export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    browser.connection.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description));
      }
    });
  }
  send(method, params) { return this.browser.connection.send(method, params, this.sessionId); }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(result.exceptionDetails)}`);
    return result.result.value;
  }
  waitForConsole(what, predicate, timeoutMs = 30000) {
    return waitFor(`console line: ${what}\n  lines so far:\n    ${this.console.join('\n    ')}`, () =>
      this.console.find(predicate), timeoutMs);
  }
  async key(type, code, key, virtualKey) {
    await this.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: virtualKey,
      nativeVirtualKeyCode: virtualKey });
  }
  // Resolves once the page has drawn `count` more animation frames.
  framesLater(count = 2) {
    return this.evaluate(`new Promise((resolve) => { let left = ${count};
      const next = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
  }
  // A key held for a few frames, as a person presses it: the program polls
  // keys once a frame.
  async press(code, key, virtualKey) {
    await this.key('keyDown', code, key, virtualKey);
    await this.framesLater(3);
    await this.key('keyUp', code, key, virtualKey);
  }
  // The canvas as the page shows it: a PNG of its 320 x 240 pixels.
  async captureCanvas() {
    const box = await this.evaluate(
      '(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()');
    const shot = await this.send('Page.captureScreenshot', { format: 'png',
      clip: { x: box[0], y: box[1], width: box[2], height: box[3], scale: 1 } });
    return Buffer.from(shot.data, 'base64');
  }
}

export class Browser {
  static async launch({ downloads, extraFlags = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'calorith-chromium-'));
    const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', '--window-size=800,600',
      `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...extraFlags];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const binary = process.env.CHROMIUM || 'chromium';
    // Chromium keeps its crash reports and caches under HOME whatever the
    // profile: this run's go into its profile folder, which close() removes.
    const env = { ...process.env, HOME: profile, XDG_CONFIG_HOME: join(profile, 'config'),
      XDG_CACHE_HOME: join(profile, 'cache') };
    const child = spawn(binary, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], env });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr += d; });
    const portFile = join(profile, 'DevToolsActivePort');
    await waitFor(`Chromium's DevTools port (stderr: ${stderr.slice(-2000)})`, () => existsSync(portFile) &&
      readFileSync(portFile, 'utf8').includes('\n'), 60000);
    const [port, path] = readFileSync(portFile, 'utf8').split('\n');
    const connection = await Connection.open(`ws://127.0.0.1:${port}${path}`);
    const browser = new Browser(child, connection, profile);
    if (downloads) {
      await connection.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
        eventsEnabled: true });
    }
    return browser;
  }
  constructor(child, connection, profile) {
    this.child = child;
    this.connection = connection;
    this.profile = profile;
  }
  async open(url) {
    const { targetId } = await this.connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    // A headless tab has the focus only when asked for it.
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.send('Page.navigate', { url });
    return page;
  }
  async close() {
    try { await this.connection.send('Browser.close'); } catch (e) { /* already gone */ }
    this.connection.close();
    await Promise.race([new Promise((r) => this.child.once('exit', r)), new Promise((r) => setTimeout(r, 5000))]);
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}
