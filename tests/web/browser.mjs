// The browsers the page tests drive, through puppeteer-core (pinned in
// package-lock.json beside this file, installed by page_client.sh): headless
// Chromium over its DevTools pipe, Firefox ESR in a window on the test's X
// display over WebDriver BiDi. Both are the system's own browsers; nothing is
// downloaded. Every wait is bounded and fails with what it waited for.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, isAbsolute, join } from 'node:path';
import { puppeteer } from './page_client.mjs';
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

// A program's full path, as the shell would find it; null when it is not installed.
function findProgram(name) {
  for (const folder of isAbsolute(name) ? [''] : (process.env.PATH || '').split(delimiter)) {
    const path = folder ? join(folder, name) : name;
    try { accessSync(path, constants.X_OK); return path; } catch (e) { /* not here */ }
  }
  return null;
}

// The browsers a run can use: Chromium always, Firefox where it is installed.
export const BROWSERS = {
  chromium: findProgram(process.env.CHROMIUM || 'chromium'),
  firefox: findProgram(process.env.FIREFOX || 'firefox-esr'),
};

// A tab: its console lines and the calls the tests make on it.
export class Page {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.console = [];
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.console.push('exception: ' + (error.message ?? String(error))));
  }
  evaluate(expression) { return this.page.evaluate(expression); }
  waitForConsole(what, predicate, timeoutMs = 30000) {
    return waitFor(`console line: ${what}\n  lines so far:\n    ${this.console.join('\n    ')}`, () =>
      this.console.find(predicate), timeoutMs);
  }
  // A key by its value on a US keyboard, as KeyboardEvent.key names it ('p', 'F1').
  async key(type, key) {
    if (type === 'keyDown') await this.page.keyboard.down(key);
    else await this.page.keyboard.up(key);
  }
  // Resolves once the page has drawn `count` more animation frames.
  framesLater(count = 2) {
    return this.evaluate(`new Promise((resolve) => { let left = ${count};
      const next = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
  }
  // A key held for a few frames, as a person presses it: the program polls
  // keys once a frame.
  async press(key) {
    await this.key('keyDown', key);
    await this.framesLater(3);
    await this.key('keyUp', key);
  }
  // A key pressed with modifiers held, as a shortcut is.
  async chord(modifiers, key) {
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of [...modifiers].reverse()) await this.page.keyboard.up(modifier);
  }
  bringToFront() { return this.page.bringToFront(); }
  close() { return this.page.close(); }
  goto(url) { return this.page.goto(url, { waitUntil: 'load', timeout: 60000 }); }
  // A script run in every document of this tab before the document's own.
  runBeforeEachDocument(source) { return this.page.evaluateOnNewDocument(source); }
  // A DevTools call on this tab, for what puppeteer has no call of its own
  // for (Chromium only).
  async send(method, params = {}) {
    if (!this.devtools) this.devtools = await this.page.createCDPSession();
    return this.devtools.send(method, params);
  }
  reload() { return this.page.reload({ waitUntil: 'load', timeout: 60000 }); }
  // The canvas as the page shows it: a PNG of its 320 x 240 pixels.
  async captureCanvas() {
    const box = await this.evaluate(
      '(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()');
    const shot = await this.page.screenshot({ type: 'png', clip: { x: box[0], y: box[1], width: box[2], height: box[3] } });
    return Buffer.from(shot);
  }
}

function chromiumOptions(profile, downloads, extraFlags) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--no-default-browser-check', '--disable-renderer-backgrounding', '--window-size=800,600', ...extraFlags];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { browser: 'chrome', headless: true, pipe: true, args,
    downloadBehavior: downloads ? { policy: 'allow', downloadPath: downloads } : undefined };
}

// Headless Firefox has no WebGL here: a window on the test's display.
function firefoxOptions(profile, downloads) {
  const prefs = { 'webgl.force-enabled': true, 'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false, 'browser.download.start_downloads_in_tmp_dir': false };
  if (downloads) Object.assign(prefs, { 'browser.download.folderList': 2, 'browser.download.dir': downloads });
  return { browser: 'firefox', headless: false, args: ['--width=800', '--height=600'], extraPrefsFirefox: prefs };
}

export class Browser {
  static async launch({ downloads, extraFlags = [], kind = 'chromium' } = {}) {
    const profile = mkdtempSync(join(tmpdir(), `calorith-${kind}-`));
    const options = kind === 'firefox' ? firefoxOptions(profile, downloads) : chromiumOptions(profile, downloads, extraFlags);
    // The browsers keep crash reports and caches under HOME whatever the
    // profile: this run's go into its profile folder, which close() removes.
    const env = { ...process.env, HOME: profile, XDG_CONFIG_HOME: join(profile, 'config'),
      XDG_CACHE_HOME: join(profile, 'cache') };
    const browser = await puppeteer.launch({ ...options, executablePath: BROWSERS[kind],
      userDataDir: join(profile, 'profile'), env, defaultViewport: null, timeout: 60000, protocolTimeout: 60000,
      handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false });
    return new Browser(browser, profile, kind);
  }
  constructor(browser, profile, kind) {
    this.browser = browser;
    this.profile = profile;
    this.kind = kind;
  }
  async open(url) {
    const page = new Page(this, await this.browser.newPage());
    // A headless tab has the focus only when asked for it.
    if (this.kind === 'chromium') await page.page.emulateFocusedPage(true);
    await page.page.goto(url, { waitUntil: 'load', timeout: 60000 });
    return page;
  }
  async close() {
    try { await this.browser.close(); } catch (e) { /* already gone */ }
    rmSync(this.profile, { recursive: true, force: true });
  }
}
