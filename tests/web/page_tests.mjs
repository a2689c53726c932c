// The page in headless Chromium: what it draws, writes and offers, its keys
// and focus, a browser without WebGL 2, and two tabs at once.
// usage: node page_tests.mjs <build-web dir> <source dir> [test name ...]
import { BROWSERS, Browser, serveFolder, waitFor } from './browser.mjs';
import { decodePng, decodeTga, region } from './images.mjs';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, existsSync,
  writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { spawn, spawnSync } from 'node:child_process';
import { get as httpGet } from 'node:http';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [buildDir, sourceDir, ...only] = process.argv.slice(2);
const PAGE = join(buildDir, 'page');
const CHECK_PAGE = join(buildDir, 'page-tests');
const WIDTH = 320, HEIGHT = 240;
// The frame-rate line's baseline is 28 pixels down; its glyphs lie above it.
const TEXT_BOTTOM = 32;
const F1 = 'F1', P = 'p', U = 'u', ESC = 'Escape';

function fail(message) { throw new Error(message); }
function expectEqual(actual, expected, what) {
  if (actual !== expected) fail(`${what}:\n--- expected\n${expected}\n--- actual\n${actual}`);
}

// The glyphs the build baked, as the Linux build rasterises them.
function bakedGlyphs() {
  const text = readFileSync(join(buildDir, 'generated', 'baked_glyphs.inc'), 'utf8');
  const first = Number(/BAKED_FIRST = (\d+)/.exec(text)[1]);
  const glyphs = [...text.matchAll(/\{(-?\d+), (-?\d+), (-?\d+), (-?\d+), (-?\d+), (\d+)\}/g)].map((m) => m.slice(1).map(Number));
  const bits = [...text.slice(text.indexOf('BAKED_BITS')).matchAll(/0x([0-9a-f]{2})/g)].map((m) => parseInt(m[1], 16));
  return { first, glyphs, bits };
}

// Which pixels the text at (x, baseline) sets, as glBitmap draws the glyph
// lists: a set of "x,y" counted from the top.
function textMask(text, x, baseline) {
  const { first, glyphs, bits } = bakedGlyphs();
  const mask = new Set();
  let penX = x;
  const penY = HEIGHT - baseline;  // window coordinates, from the bottom
  for (const character of text) {
    const [width, height, xorig, yorig, advance, offset] = glyphs[character.charCodeAt(0) - first];
    const rowBytes = (width + 7) >> 3;
    for (let row = 0; row < height; ++row) {
      for (let column = 0; column < width; ++column) {
        if (bits[offset + row * rowBytes + (column >> 3)] & (0x80 >> (column & 7))) {
          mask.add(`${Math.floor(penX - xorig) + column},${HEIGHT - 1 - (Math.floor(penY - yorig) + row)}`);
        }
      }
    }
    penX += advance;
  }
  return mask;
}

function isYellow([r, g, b]) { return r === 255 && g === 255 && b === 0; }

// "FPS: " is the same text every frame: its glyphs in yellow at their place.
// Around them is fire, which is yellow only where it is hottest, so a few
// yellow pixels there are the fire's.
function expectText(image, what) {
  const expected = textMask('FPS: ', 0, 28);
  let strayYellow = 0;
  for (let y = 0; y < TEXT_BOTTOM; ++y) {
    for (let x = 0; x < 55; ++x) {
      const lit = isYellow(image.rgb(x, y));
      if (expected.has(`${x},${y}`) && !lit) fail(`${what}: text pixel ${x}, ${y} is ${image.rgb(x, y)}, not yellow`);
      if (!expected.has(`${x},${y}`) && lit) ++strayYellow;
    }
  }
  if (strayYellow > 3) fail(`${what}: ${strayYellow} yellow pixels around the text`);
}

async function startedPage(browser, url) {
  const page = await browser.open(url);
  await waitFor('the start-up records in the log', async () =>
    (await page.evaluate('typeof calorithLog === "function" && calorithLog()') || '').includes('OpenGL Initiation Successful'), 60000);
  await page.evaluate('document.getElementById("canvas").focus()');
  return page;
}

async function capture(page) { return decodePng(await page.captureCanvas()); }

const fireArea = (image) => region(image, 0, TEXT_BOTTOM, WIDTH, HEIGHT);

// Waits until the fire below the text differs from `before`.
async function fireChanges(page, before, what) {
  return waitFor(`the fire to change (${what})`, async () => {
    const now = await capture(page);
    return fireArea(now) !== before ? now : null;
  }, 20000, 100);
}

// Frames go by and the fire stays as it is.
async function fireStaysStill(page, what) {
  const first = fireArea(await capture(page));
  for (let i = 0; i < 5; ++i) {
    await page.framesLater(6);
    if (fireArea(await capture(page)) !== first) fail(`the fire changed although ${what}`);
  }
}

const tests = {
  // The layer's file calls in the in-memory file system, by the check the
  // Windows build runs under Wine: exclusive creation, a move that replaces
  // nothing, the log's lines.
  async theFileCallsKeepTheirContractInTheMemoryFileSystem() {
    const run = spawnSync(process.execPath, [join(CHECK_PAGE, 'file_calls_check.js')], { encoding: 'utf8', timeout: 60000 });
    const failures = (run.stdout || '').split('\n').filter((l) => l.startsWith('FAIL'));
    if (run.status !== 0 || failures.length) fail(`exit ${run.status}${run.error ? ` (${run.error.message})` : ''}\n${failures.join('\n')}${run.stderr || ''}`);
  },

  async theFireBurnsOnThePaletteWithTheFrameRateInYellowAtItsPlace(kind = 'chromium') {
    const browser = await Browser.launch({ kind });
    try {
      const page = await startedPage(browser, PAGE_URL);
      const burning = (picture) => {
        let count = 0;
        for (let y = TEXT_BOTTOM; y < HEIGHT; ++y) for (let x = 0; x < WIDTH; ++x) if (picture.rgb(x, y)[0] > 0) ++count;
        return count;
      };
      const image = await waitFor('a quarter of the window to burn', async () => {
        const picture = await capture(page);
        return burning(picture) >= (WIDTH * HEIGHT) / 4 ? picture : null;
      }, 30000, 100);
      for (let y = TEXT_BOTTOM; y < HEIGHT; ++y) {
        for (let x = 0; x < WIDTH; ++x) {
          const [r, g, b] = image.rgb(x, y);
          if (b !== 0 || g !== Math.round((r * r) / 255)) fail(`pixel ${x}, ${y} is ${r}, ${g}, ${b}: off the palette`);
        }
      }
      expectText(image, 'the window');
    } finally { await browser.close(); }
  },

  async theFireEqualsTheCpuModelForAThousandSteps() {
    const server = await serveFolder(CHECK_PAGE);
    const browser = await Browser.launch();
    try {
      const page = await browser.open(server.url);
      const verdict = await page.waitForConsole('the fire check verdict', (l) => / of 1000 steps equal the model/.test(l), 180000);
      if (verdict !== 'fire check: 1000 of 1000 steps equal the model') {
        fail(page.console.filter((l) => l.startsWith('fire check')).join('\n'));
      }
      const heat = page.console.find((l) => l.startsWith('fire check: heat'));
      if (Number(/in (\d+) steps/.exec(heat)[1]) < 500) fail(`${heat}: the heat should rise past row 5`);
    } finally { await browser.close(); server.close(); }
  },

  async theFixedFunctionCasesHold() {
    const server = await serveFolder(CHECK_PAGE);
    const browser = await Browser.launch();
    try {
      const page = await browser.open(server.url + '?check=fixed_function_check');
      const verdict = await page.waitForConsole('the fixed-function check verdict', (l) => / cases hold$/.test(l), 60000);
      const [, held, total] = / (\d+) of (\d+) cases hold$/.exec(verdict);
      if (held !== total || Number(total) < 30) {
        fail(page.console.filter((l) => l.startsWith('fixed function check')).join('\n'));
      }
    } finally { await browser.close(); server.close(); }
  },

  async pPausesTheFireAndUResumesIt(kind = 'chromium') {
    const browser = await Browser.launch({ kind });
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.press(P);
      await fireStaysStill(page, 'P paused it');
      const paused = fireArea(await capture(page));
      await page.press(U);
      await fireChanges(page, paused, 'after U');
    } finally { await browser.close(); }
  },

  async f1OffersTheFrameShownAsACompleteUprightScreenshotAndEscLeavesTheWholeLog(kind = 'chromium') {
    const downloads = mkdtempSync(join(tmpdir(), 'calorith-downloads-'));
    const browser = await Browser.launch({ downloads, kind });
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.press(P);
      await fireStaysStill(page, 'P paused it');
      const shown = await capture(page);
      // The program takes F1: the browser does nothing else with it (no help page).
      await page.evaluate(`window.addEventListener('keydown', (e) => {
        if (e.code === 'F1') window.f1DefaultPrevented = e.defaultPrevented; })`);
      await page.press(F1);
      const file = join(downloads, 'screen000.tga');
      await waitFor('the download of screen000.tga', () => existsSync(file) &&
        readFileSync(file).length === 18 + WIDTH * HEIGHT * 4, 20000);
      const saved = decodeTga(readFileSync(file));
      if (saved.width !== WIDTH || saved.height !== HEIGHT) fail(`screenshot of ${saved.width} x ${saved.height}`);
      if (fireArea(saved) !== fireArea(shown)) fail('the screenshot is not the frame shown (or not upright)');
      expectText(saved, 'the screenshot');
      if ((await page.evaluate('window.f1DefaultPrevented')) !== true) fail('F1 went on to the browser');
      await page.press(ESC);
      await waitFor('the page to say the fire is out', async () =>
        (await page.evaluate('(document.getElementById("status") || {}).textContent')) === 'The fire is out.', 20000);
      const expectedLog = readFileSync(join(sourceDir, 'tests/web/expected_escape_log.txt'), 'utf8');
      expectEqual(await page.evaluate('calorithLog()'), expectedLog, 'the log');
      expectEqual(readdirSync(downloads).join(' '), 'screen000.tga', 'the downloads');
    } finally { await browser.close(); rmSync(downloads, { recursive: true, force: true }); }
  },

  async keysReachTheProgramOnlyWhileTheCanvasHasTheFocusAndABlurReleasesAHeldKey() {
    const browser = await Browser.launch();
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.evaluate('document.getElementById("log").focus()');
      await page.press(P);
      await fireChanges(page, fireArea(await capture(page)), 'P pressed while the button has the focus');
      // U held (resuming every frame) would undo a pause: the blur must let it go.
      await page.evaluate('document.getElementById("canvas").focus()');
      await page.key('keyDown', U);
      await page.framesLater(3);
      await page.evaluate('document.getElementById("log").focus()');
      await page.framesLater(3);
      await page.evaluate('document.getElementById("canvas").focus()');
      await page.press(P);
      await fireStaysStill(page, 'P paused it after U was let go by the blur');
    } finally { await browser.close(); }
  },

  // The window's pixel format (RGBA8, depth 24, stencil 8, the back buffer
  // undefined after a swap) is the canvas's own: the frame is drawn into it,
  // not drawn elsewhere and copied there.
  async theWindowDrawsStraightIntoACanvasWithThePixelFormatsBuffers() {
    const browser = await Browser.launch();
    try {
      const page = await startedPage(browser, PAGE_URL);
      const attributes = await page.evaluate(`(() => { const a = document.getElementById('canvas').getContext('webgl2')
        .getContextAttributes(); return [a.alpha, a.depth, a.stencil, a.antialias, a.preserveDrawingBuffer].join(' '); })()`);
      expectEqual(attributes, 'true true true false false', 'the canvas\'s alpha, depth, stencil, antialias, preserveDrawingBuffer');
      await page.evaluate(`(() => {
        const proto = WebGL2RenderingContext.prototype;
        window.drawn = { canvas: 0, copies: 0 };
        let target = null;
        const bind = proto.bindFramebuffer, draw = proto.drawArrays, blit = proto.blitFramebuffer;
        proto.bindFramebuffer = function (kind, framebuffer) {
          if (kind !== this.READ_FRAMEBUFFER) target = framebuffer;
          return bind.call(this, kind, framebuffer);
        };
        proto.drawArrays = function (...args) { if (target === null) ++drawn.canvas; return draw.apply(this, args); };
        proto.blitFramebuffer = function (...args) { ++drawn.copies; return blit.apply(this, args); };
      })()`);
      // Through a few fire steps, which draw into the pbuffer's framebuffer.
      await page.framesLater(30);
      const drawn = await page.evaluate('window.drawn');
      if (drawn.copies !== 0) fail(`${drawn.copies} copies in 30 frames`);
      if (drawn.canvas < 60) fail(`${drawn.canvas} draws into the canvas in 30 frames: the fire and its text are drawn elsewhere`);
      expectText(await capture(page), 'the window');
    } finally { await browser.close(); }
  },

  async aBrowserWithoutWebGL2GetsASentenceAndTheFailureRecords() {
    const browser = await Browser.launch({ extraFlags: ['--disable-webgl2'] });
    try {
      const page = await browser.open(PAGE_URL);
      const sentence = await waitFor('the page to say why there is no fire', async () => {
        const text = await page.evaluate('(document.getElementById("status") || {}).textContent');
        return /WebGL 2/.test(text) ? text : null;
      }, 30000);
      if (!/no WebGL 2/.test(sentence)) fail(`the page says: ${sentence}`);
      const said = page.console.filter((l) => l.startsWith('page: ') && !/WebGL 2/.test(l));
      if (said.length) fail(`before that the page said: ${said.join('\n')}`);
      const expectedLog = readFileSync(join(sourceDir, 'tests/web/expected_no_webgl2_log.txt'), 'utf8');
      expectEqual(await page.evaluate('calorithLog()'), expectedLog, 'the log');
    } finally { await browser.close(); }
  },

  async twoTabsBurnIndependently() {
    const browser = await Browser.launch();
    try {
      const first = await startedPage(browser, PAGE_URL);
      const second = await startedPage(browser, PAGE_URL);
      await first.bringToFront();
      await first.evaluate('document.getElementById("canvas").focus()');
      await first.press(P);
      await fireStaysStill(first, 'the first tab is paused');
      await fireChanges(second, fireArea(await capture(second)), 'the second tab, not paused');
      for (const page of [first, second]) {
        if (!(await page.evaluate('calorithLog()')).endsWith('<-> OpenGL Initiation Successful\n')) fail('a tab\'s log has more than its start-up');
      }
    } finally { await browser.close(); }
  },

  // Two tabs share the page's folder in IndexedDB: a screenshot's name one tab
  // took reaches the other, neither tab's keeping drops a file the other
  // added, and a tab opened later goes on after every name taken.
  async twoTabsPressingF1KeepEachOthersScreenshots() {
    const downloads = mkdtempSync(join(tmpdir(), 'calorith-downloads-'));
    const browser = await Browser.launch({ downloads });
    try {
      const first = await startedPage(browser, PAGE_URL);
      const second = await startedPage(browser, PAGE_URL);
      const inFolder = (page, name) => page.evaluate(`FS.readdir('.').includes(${JSON.stringify(name)})`);
      const screenshot = async (page, expected) => {
        const kept = await page.evaluate('calorithKept()');
        await page.bringToFront();
        await page.evaluate('document.getElementById("canvas").focus()');
        await page.press(F1);
        // Each tab takes one screenshot here: its log's first.
        const name = await waitFor('a tab\'s screenshot', async () =>
          (/Saved Screenshot: (screen\d+\.tga)\n/.exec((await pageLog(page)) || '') || [])[1], 20000);
        expectEqual(name, expected, 'the screenshot\'s name');
        await waitFor(`${name} to be kept in IndexedDB`, async () =>
          (await page.evaluate('calorithKept()')) > kept && !(await page.evaluate('calorithKeeping()')), 20000);
      };
      await screenshot(first, 'screen000.tga');
      await waitFor('the second tab to see screen000.tga', () => inFolder(second, 'screen000.tga'), 20000);
      await screenshot(second, 'screen001.tga');
      await waitFor('the first tab to see screen001.tga', () => inFolder(first, 'screen001.tga'), 20000);
      const later = await startedPage(browser, PAGE_URL);
      for (const name of ['screen000.tga', 'screen001.tga']) {
        if (!(await inFolder(later, name))) fail(`a tab opened later lacks ${name}`);
      }
      await screenshot(later, 'screen002.tga');
      expectEqual(readdirSync(downloads).sort().join(' '), 'screen000.tga screen001.tga screen002.tga', 'the downloads');
    } finally { await browser.close(); rmSync(downloads, { recursive: true, force: true }); }
  },
};

// The keys a page must leave to the browser, and the program's own keys.
const BROWSER_KEYS = [
  [[], 'Tab'], [['Shift'], 'Tab'], [['Control'], 'r'], [[], 'F5'], [['Control'], '='], [['Control'], '-'],
  [['Control'], 'f'], [['Control'], 'l'], [[], 'F11'], [[], 'F12'], [[], ' '], [[], 'ArrowUp'], [[], 'ArrowDown'],
  [[], 'PageDown'], [[], 'Home'], [['Control'], 'p'], [['Control'], 'u'], [['Alt'], 'ArrowLeft'],
];

// Records each keydown as it reaches the window, after the page's own handlers.
const RECORD_KEYS = `window.keysSeen = []; window.addEventListener('keydown', (e) => keysSeen.push({ key: e.key,
  ctrl: e.ctrlKey, shift: e.shiftKey, alt: e.altKey, prevented: e.defaultPrevented }))`;

// A browser's key pressed with its modifiers, or a program's key held for a
// few frames as a person holds it; resolves to what the window saw of it.
async function pressAndSee(page, modifiers, key) {
  const before = await page.evaluate('keysSeen.length');
  await page.evaluate('document.getElementById("canvas").focus()');
  if (modifiers.length) await page.chord(modifiers, key);
  else await page.press(key);
  return waitFor(`the keydown of ${[...modifiers, key].join('+')} to reach the window`, async () => {
    const seen = await page.evaluate(`keysSeen.slice(${before})`);
    return seen.find((k) => k.key === key || k.key.toLowerCase() === key);
  }, 10000);
}

const status = (page) => page.evaluate('(document.getElementById("status") || {}).textContent');
const pageLog = (page) => page.evaluate('typeof calorithLog === "function" ? calorithLog() : null');

// node serve.mjs with these arguments: resolves once it printed its address
// (or ended), with its output so far and the process.
function startServer(args) {
  const child = spawn(process.execPath, [join(sourceDir, 'tools/web/serve.mjs'), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const run = { child, stdout: '', stderr: '', code: undefined };
  child.stdout.on('data', (d) => { run.stdout += d; });
  child.stderr.on('data', (d) => { run.stderr += d; });
  child.on('exit', (code) => { run.code = code; });
  return waitFor(`serve.mjs ${args.join(' ')} to print its address or end`, () =>
    (/http:\/\/127\.0\.0\.1:\d+\//.test(run.stdout) || run.code !== undefined) && run, 20000);
}

function rawGet(url, path) {
  const { port } = new URL(url);
  return new Promise((resolve, reject) => {
    httpGet({ host: '127.0.0.1', port, path }, (response) => {
      let body = '';
      response.on('data', (d) => { body += d; });
      response.on('end', () => resolve({ status: response.statusCode, type: response.headers['content-type'], body }));
    }).on('error', reject);
  });
}

async function stopServer(run) {
  if (run.code !== undefined) return;
  const ended = new Promise((r) => run.child.once('exit', r));
  run.child.kill('SIGINT');
  await ended;
}

Object.assign(tests, {
  // The program acts on P, U, F1 and Esc; every other key, and every
  // shortcut, is the browser's: the page leaves its default alone.
  async thePageTakesOnlyTheProgramsKeysAndLeavesTheRestToTheBrowser(kind = 'chromium') {
    const downloads = mkdtempSync(join(tmpdir(), 'calorith-downloads-'));
    const browser = await Browser.launch({ downloads, kind });
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.evaluate(RECORD_KEYS);
      const taken = [];
      for (const [modifiers, key] of BROWSER_KEYS) {
        const seen = await pressAndSee(page, modifiers, key);
        if (seen.prevented) taken.push([...modifiers, key].join('+'));
        if (key === 'Tab') {
          await waitFor(`${[...modifiers, key].join('+')} to take the focus off the canvas`, () =>
            page.evaluate('document.activeElement !== document.getElementById("canvas")'), 10000);
        }
      }
      if (taken.length) fail(`the page kept these keys from the browser: ${taken.join(', ')}`);
      const paused = await pressAndSee(page, [], P);
      await fireStaysStill(page, 'P paused it');
      const resumed = await pressAndSee(page, [], U);
      await fireChanges(page, fireArea(await capture(page)), 'after U');
      const saved = await pressAndSee(page, [], F1);
      await waitFor('the download of screen000.tga', () => existsSync(join(downloads, 'screen000.tga')), 20000);
      const quit = await pressAndSee(page, [], ESC);
      await waitFor('the page to say the fire is out', async () => (await status(page)) === 'The fire is out.', 20000);
      const free = [[P, paused], [U, resumed], [F1, saved], [ESC, quit]].filter(([, seen]) => !seen.prevented);
      if (free.length) fail(`the program's keys went on to the browser too: ${free.map(([key]) => key).join(', ')}`);
    } finally { await browser.close(); rmSync(downloads, { recursive: true, force: true }); }
  },

  async openedAsAFileThePageSaysItMustBeServedAndHow() {
    const browser = await Browser.launch();
    try {
      const page = await browser.open(pathToFileURL(join(PAGE, 'index.html')).href);
      const sentence = await waitFor('the page to say it must be served', async () => {
        const text = await status(page);
        return /\.\/run\.sh --web/.test(text) ? text : null;
      }, 20000);
      if (!/file/.test(sentence) || !/[Ss]erve/.test(sentence)) fail(`the page says: ${sentence}`);
      const thrown = page.console.filter((l) => l.startsWith('exception'));
      if (thrown.length) fail(`the page threw: ${thrown.join('\n')}`);
    } finally { await browser.close(); }
  },

  // A phone lays it out at its own width, a screen reader hears the status,
  // no request goes unanswered, and the keys have buttons to touch or Tab to.
  async thePageFitsAPhoneHasItsIconAndSpeaksItsStatus() {
    const requests = [];
    const server = await serveFolder(PAGE, 0, (path, statusCode) => requests.push(`${statusCode} ${path}`));
    const browser = await Browser.launch();
    try {
      const page = await startedPage(browser, server.url);
      await page.framesLater(10);
      const facts = await page.evaluate(`(() => {
        const viewport = document.querySelector('meta[name=viewport]');
        const icon = document.querySelector('link[rel~=icon]');
        const status = document.getElementById('status');
        return { viewport: viewport && viewport.content, icon: icon && icon.href,
          live: status.getAttribute('aria-live') || (status.getAttribute('role') === 'status' ? 'polite' : null) };
      })()`);
      if (!/width=device-width/.test(facts.viewport || '')) fail(`the viewport meta is ${facts.viewport}`);
      if (!facts.icon) fail('the page names no icon');
      if (facts.live !== 'polite') fail(`the status line is aria-live ${facts.live}`);
      const missing = requests.filter((r) => !r.startsWith('200'));
      if (missing.length) fail(`requests the server could not answer: ${missing.join(', ')}`);
      if (facts.icon.startsWith('http')) {
        const answer = await rawGet(server.url, new URL(facts.icon).pathname);
        if (answer.status !== 200) fail(`the icon is answered ${answer.status}`);
      }
    } finally { await browser.close(); server.close(); }
  },

  async theOnScreenKeysAreReachedByTabLargeEnoughToTouchAndActLikeTheKeys() {
    const downloads = mkdtempSync(join(tmpdir(), 'calorith-downloads-'));
    const browser = await Browser.launch({ downloads });
    try {
      const page = await startedPage(browser, PAGE_URL);
      const buttons = await page.evaluate(`[...document.querySelectorAll('#keys button')].map((b) => {
        const r = b.getBoundingClientRect(); return { key: b.dataset.key, width: r.width, height: r.height }; })`);
      const keys = buttons.map((b) => b.key).join(' ');
      if (keys !== 'p u F1 Escape') fail(`the on-screen keys are: ${keys}`);
      const small = buttons.filter((b) => b.width < 44 || b.height < 44);
      if (small.length) fail(`buttons too small to touch: ${JSON.stringify(small)}`);
      // From the canvas, Tab reaches the first button; Enter presses it.
      await page.evaluate('document.getElementById("canvas").focus()');
      await page.press('Tab');
      const focused = await page.evaluate('document.activeElement.dataset.key || document.activeElement.id');
      if (focused !== 'p') fail(`Tab from the canvas went to ${focused}, not the P button`);
      await page.press('Enter');
      await fireStaysStill(page, 'the P button paused it');
      await page.evaluate('document.querySelector("#keys [data-key=u]").click()');
      await fireChanges(page, fireArea(await capture(page)), 'after the U button');
      await page.evaluate('document.querySelector("#keys [data-key=F1]").click()');
      await waitFor('the download of screen000.tga', () => existsSync(join(downloads, 'screen000.tga')), 20000);
      await page.evaluate('document.querySelector("#keys [data-key=Escape]").click()');
      await waitFor('the page to say the fire is out', async () => (await status(page)) === 'The fire is out.', 20000);
    } finally { await browser.close(); rmSync(downloads, { recursive: true, force: true }); }
  },

  async afterEscTheFireCanBeLitAgainWithoutAReload(kind = 'chromium') {
    const browser = await Browser.launch({ kind });
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.evaluate('window.sameDocument = true');
      await page.press(ESC);
      await waitFor('the page to say the fire is out', async () => (await status(page)) === 'The fire is out.', 20000);
      const relight = await page.evaluate('(() => { const b = document.getElementById("relight"); return !!b && !b.hidden; })()');
      if (!relight) fail('no way to light the fire again is shown');
      await page.evaluate('document.getElementById("relight").click()');
      await waitFor('the page to say the fire burns again', async () => /burning/.test(await status(page)), 20000);
      await waitFor('the new run\'s start-up records', async () => /^<-> Window Class Registered\n[^]*OpenGL Initiation Successful\n$/.test(
        (await pageLog(page)) || ''), 20000);
      await fireChanges(page, fireArea(await capture(page)), 'lit again');
      expectText(await capture(page), 'the fire lit again');
      if ((await page.evaluate('window.sameDocument')) !== true) fail('the page was reloaded');
      await page.press(ESC);
      await waitFor('the fire to go out again', async () => (await status(page)) === 'The fire is out.', 20000);
      const expectedLog = readFileSync(join(sourceDir, 'tests/web/expected_escape_log.txt'), 'utf8')
        .replace('<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n', '');
      expectEqual(await pageLog(page), expectedLog, 'the second run\'s log');
    } finally { await browser.close(); }
  },

  // A screenshot's bytes leave the page once offered, its blob URL is let
  // go, and the folder outlives a reload: names go on and the last run's log
  // can be read.
  async screenshotsLeaveThePageOnceOfferedAndTheFolderOutlivesAReload() {
    const downloads = mkdtempSync(join(tmpdir(), 'calorith-downloads-'));
    const browser = await Browser.launch({ downloads });
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.evaluate(`window.blobs = { made: [], revoked: [] };
        const make = URL.createObjectURL, revoke = URL.revokeObjectURL;
        URL.createObjectURL = (b) => { const url = make(b); blobs.made.push(url); return url; };
        URL.revokeObjectURL = (url) => { blobs.revoked.push(url); revoke(url); }`);
      const names = ['screen000.tga', 'screen001.tga', 'screen002.tga'];
      for (const name of names) {
        await page.press(F1);
        await waitFor(`the download of ${name}`, () => existsSync(join(downloads, name)) &&
          readFileSync(join(downloads, name)).length === 18 + WIDTH * HEIGHT * 4, 20000);
      }
      await waitFor('every blob URL to be revoked', () => page.evaluate(
        'blobs.made.length === 3 && blobs.made.every((url) => blobs.revoked.includes(url))'), 20000);
      const kept = await page.evaluate(`FS.readdir('.').filter((n) => n.startsWith('screen'))
        .map((n) => n + ' ' + FS.stat(n).size).join(', ')`);
      expectEqual(kept, names.map((n) => `${n} 0`).join(', '), 'the screenshots in the page\'s memory');
      await page.press(ESC);
      await waitFor('the page to say the fire is out', async () => (await status(page)) === 'The fire is out.', 20000);
      await waitFor('the folder to be written to IndexedDB', async () => !(await page.evaluate('calorithKeeping()')), 20000);
      await page.reload();
      await waitFor('the start-up records after the reload', async () =>
        ((await pageLog(page)) || '').includes('OpenGL Initiation Successful'), 60000);
      const saved = names.map((n) => `<-> Saving ${n}\n<-> Saved Screenshot: ${n}\n`).join('');
      const expectedLog = readFileSync(join(sourceDir, 'tests/web/expected_escape_log.txt'), 'utf8')
        .replace('<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n', saved);
      expectEqual(await page.evaluate('calorithPreviousLog()'), expectedLog, 'the last run\'s log after the reload');
      await page.evaluate('document.getElementById("canvas").focus()');
      await page.press(F1);
      await waitFor('the download of screen003.tga', () => existsSync(join(downloads, 'screen003.tga')), 20000);
      expectEqual(readdirSync(downloads).sort().join(' '), [...names, 'screen003.tga'].join(' '), 'the downloads');
    } finally { await browser.close(); rmSync(downloads, { recursive: true, force: true }); }
  },

  // The loss is kept from the browser so that the context can come back,
  // said on the page and in the log; once restored, the page makes its
  // programs, textures and framebuffers anew and the fire burns again.
  async aLostContextIsSaidAndTheFireBurnsAgainOnceTheBrowserRestoresIt(kind = 'chromium') {
    const browser = await Browser.launch({ kind });
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.evaluate(`window.loser = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.sameDocument = true; loser.loseContext()`);
      const said = await waitFor('the page to say the context is lost', async () => {
        const text = await status(page);
        return /WebGL context away/.test(text) ? text : null;
      }, 20000);
      if (!/gives it back/.test(said)) fail(`the page says: ${said}`);
      await waitFor('the run to end with the loss in its log', async () =>
        /<!> WebGL context lost[^\n]*\n[^]*<-> Exiting\.\.\.\n$/.test((await pageLog(page)) || ''), 20000);
      await page.evaluate('loser.restoreContext()');
      await waitFor('the page to say the fire burns again', async () => /burning/.test(await status(page)), 20000);
      await waitFor('the new run\'s start-up records', async () =>
        /^<-> Window Class Registered\n[^]*OpenGL Initiation Successful\n$/.test((await pageLog(page)) || ''), 20000);
      if (!/<!> WebGL context lost/.test(await page.evaluate('calorithPreviousLog()'))) fail('the loss is not in the last run\'s log');
      const burning = await waitFor('a quarter of the window to burn again', async () => {
        const picture = await capture(page);
        let count = 0;
        for (let y = TEXT_BOTTOM; y < HEIGHT; ++y) for (let x = 0; x < WIDTH; ++x) if (picture.rgb(x, y)[0] > 0) ++count;
        return count >= (WIDTH * HEIGHT) / 4 ? picture : null;
      }, 30000, 100);
      for (let y = TEXT_BOTTOM; y < HEIGHT; ++y) {
        for (let x = 0; x < WIDTH; ++x) {
          const [r, g, b] = burning.rgb(x, y);
          if (b !== 0 || g !== Math.round((r * r) / 255)) fail(`pixel ${x}, ${y} is ${r}, ${g}, ${b}: off the palette`);
        }
      }
      expectText(burning, 'the fire after the restore');
      await fireChanges(page, fireArea(burning), 'after the restore');
      if ((await page.evaluate('window.sameDocument')) !== true) fail('the page was reloaded');
      const errors = (await pageLog(page)).split('\n').filter((l) => l.startsWith('<!>'));
      if (errors.length) fail(`the new run logged: ${errors.join('\n')}`);
    } finally { await browser.close(); }
  },

  // ./run.sh --web hands its further arguments to the server. Run from a
  // copy of run.sh and the server whose build step only lays out a page.
  async theRunCommandsWebModePassesItsArgumentsToTheServer() {
    const repo = mkdtempSync(join(tmpdir(), 'calorith run '));
    try {
      mkdirSync(join(repo, 'tools', 'web'), { recursive: true });
      copyFileSync(join(sourceDir, 'run.sh'), join(repo, 'run.sh'));
      copyFileSync(join(sourceDir, 'tools/web/serve.mjs'), join(repo, 'tools/web/serve.mjs'));
      writeFileSync(join(repo, 'tools/build-web'), '#!/bin/sh\nmkdir -p "$(dirname "$0")/../build-web/page"\n' +
        'echo stand-in > "$(dirname "$0")/../build-web/page/index.html"\n');
      chmodSync(join(repo, 'tools/build-web'), 0o755);
      const free = await serveFolder(PAGE);
      const port = new URL(free.url).port;
      free.close();
      const child = spawn('sh', [join(repo, 'run.sh'), '--web', '--port', port], { stdio: ['ignore', 'pipe', 'pipe'] });
      const run = { stdout: '', stderr: '', code: undefined };
      child.stdout.on('data', (d) => { run.stdout += d; });
      child.stderr.on('data', (d) => { run.stderr += d; });
      child.on('exit', (code) => { run.code = code; });
      try {
        await waitFor('run.sh --web to print its address or end', () => /http:\/\/127\.0\.0\.1:\d+\//.test(run.stdout) ||
          run.code !== undefined, 20000);
        if (!run.stdout.includes(`http://127.0.0.1:${port}/`)) fail(`./run.sh --web --port ${port} says: ${run.stdout}${run.stderr}`);
        const page = await rawGet(`http://127.0.0.1:${port}/`, '/');
        if (page.status !== 200 || page.body !== 'stand-in\n') fail(`the page served is ${page.status} ${page.body}`);
      } finally {
        if (run.code === undefined) {
          const ended = new Promise((r) => child.once('exit', r));
          child.kill('SIGINT');
          await ended;
        }
      }
    } finally { rmSync(repo, { recursive: true, force: true }); }
  },

  // A tab reloaded while the fire burns still leaves its start-up's log.
  async aRunCutShortByAReloadLeavesItsStartUpLog() {
    const browser = await Browser.launch();
    try {
      const page = await startedPage(browser, PAGE_URL);
      await waitFor('the start-up\'s folder to be written to IndexedDB', () => page.evaluate('calorithKept() >= 1'), 20000);
      await page.reload();
      await waitFor('the start-up records after the reload', async () =>
        ((await pageLog(page)) || '').includes('OpenGL Initiation Successful'), 60000);
      const expected = readFileSync(join(sourceDir, 'tests/web/expected_escape_log.txt'), 'utf8');
      const startUp = expected.slice(0, expected.indexOf('OpenGL Initiation Successful\n') + 'OpenGL Initiation Successful\n'.length);
      const previous = await page.evaluate('calorithPreviousLog()');
      if (!previous || !previous.startsWith(startUp)) fail(`the last run's log after the reload:\n${previous}`);
    } finally { await browser.close(); }
  },

  async theServerAnswersABadUrlWith400AndNamesATakenPort() {
    const first = await startServer([PAGE]);
    try {
      if (first.code !== undefined) fail(`serve.mjs ended: ${first.stderr}`);
      const url = /http:\/\/127\.0\.0\.1:\d+\//.exec(first.stdout)[0];
      const bad = await rawGet(url, '/%E0%A4%A');
      if (bad.status !== 400) fail(`a bad URL is answered ${bad.status}`);
      const wasm = await rawGet(url, '/calorith.wasm');
      if (wasm.status !== 200 || wasm.type !== 'application/wasm') fail(`after it, calorith.wasm is ${wasm.status} ${wasm.type}`);
      const outside = await rawGet(url, '/../../CMakeLists.txt');
      if (outside.status !== 404) fail(`a path out of the folder is answered ${outside.status}`);
      const port = new URL(url).port;
      const taken = await startServer([PAGE, '--port', port]);
      if (taken.code !== 1) fail(`on a taken port serve.mjs ends ${taken.code}`);
      if (!taken.stderr.includes(`Port ${port}`) || /^\s+at /m.test(taken.stderr) || taken.stderr.trim().split('\n').length !== 1) {
        fail(`on a taken port serve.mjs says:\n${taken.stderr}`);
      }
      for (const args of [['--port', 'eighty'], ['--port', '70000'], ['--port'], ['--colour']]) {
        const refused = await startServer([PAGE, ...args]);
        if (refused.code !== 2 || !/^usage: /.test(refused.stderr) || /^\s+at /m.test(refused.stderr)) {
          fail(`serve.mjs ${args.join(' ')} ends ${refused.code} saying:\n${refused.stderr}`);
        }
      }
    } finally { await stopServer(first); }
    const free = await serveFolder(PAGE);
    const port = new URL(free.url).port;
    free.close();
    const chosen = await startServer([PAGE, '--port', port]);
    try {
      if (!chosen.stdout.includes(`http://127.0.0.1:${port}/`)) fail(`with --port ${port} it says: ${chosen.stdout}${chosen.stderr}`);
      if ((await rawGet(`http://127.0.0.1:${port}/`, '/')).status !== 200) fail('nothing served on the port chosen');
    } finally { await stopServer(chosen); }
  },
});

// The same rows in Firefox ESR, in a window on this X display: headless
// Firefox has no WebGL here.
const IN_FIREFOX = ['theFireBurnsOnThePaletteWithTheFrameRateInYellowAtItsPlace', 'pPausesTheFireAndUResumesIt',
  'f1OffersTheFrameShownAsACompleteUprightScreenshotAndEscLeavesTheWholeLog',
  'thePageTakesOnlyTheProgramsKeysAndLeavesTheRestToTheBrowser', 'afterEscTheFireCanBeLitAgainWithoutAReload',
  'aLostContextIsSaidAndTheFireBurnsAgainOnceTheBrowserRestoresIt'];
function whyNoFirefox() {
  if (!BROWSERS.firefox) return 'no firefox-esr here (Debian package firefox-esr)';
  if (!process.env.DISPLAY) return 'no X display for Firefox\'s window (the web group runs under xvfb-run)';
  return null;
}
class Skip extends Error {}
for (const name of IN_FIREFOX) {
  tests[`${name}InFirefox`] = () => {
    const why = whyNoFirefox();
    if (why) throw new Skip(why);
    return tests[name]('firefox');
  };
}

const server = await serveFolder(PAGE);
const PAGE_URL = server.url;
let failed = 0, passed = 0, skipped = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const started = Date.now();
  try {
    await test();
    ++passed;
    console.log(`ok - ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    if (error instanceof Skip) {
      ++skipped;
      console.log(`ok - ${name} # SKIP ${error.message}`);
      continue;
    }
    ++failed;
    console.log(`not ok - ${name}: ${error.message}`);
  }
}
console.log(`web: ${passed} passed, ${failed} failed, ${skipped} skipped`);
server.close();
process.exit(failed ? 1 : 0);
