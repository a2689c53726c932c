// The page in headless Chromium: what it draws, writes and offers, its keys
// and focus, a browser without WebGL 2, and two tabs at once.
// usage: node page_tests.mjs <build-web dir> <source dir> [test name ...]
import { Browser, serveFolder, waitFor } from './browser.mjs';
import { decodePng, decodeTga, region } from './images.mjs';
import { mkdtempSync, readFileSync, readdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';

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

  async theFireBurnsOnThePaletteWithTheFrameRateInYellowAtItsPlace() {
    const browser = await Browser.launch();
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

  async pPausesTheFireAndUResumesIt() {
    const browser = await Browser.launch();
    try {
      const page = await startedPage(browser, PAGE_URL);
      await page.press(P);
      await fireStaysStill(page, 'P paused it');
      const paused = fireArea(await capture(page));
      await page.press(U);
      await fireChanges(page, paused, 'after U');
    } finally { await browser.close(); }
  },

  async f1OffersTheFrameShownAsACompleteUprightScreenshotAndEscLeavesTheWholeLog() {
    const downloads = mkdtempSync(join(tmpdir(), 'calorith-downloads-'));
    const browser = await Browser.launch({ downloads });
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

  async aBrowserWithoutWebGL2GetsASentenceAndTheFailureRecords() {
    const browser = await Browser.launch({ extraFlags: ['--disable-webgl2'] });
    try {
      const page = await browser.open(PAGE_URL);
      const sentence = await waitFor('the page to say why there is no fire', async () => {
        const text = await page.evaluate('(document.getElementById("status") || {}).textContent');
        return /WebGL 2/.test(text) ? text : null;
      }, 30000);
      if (!/no WebGL 2/.test(sentence)) fail(`the page says: ${sentence}`);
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
};

const server = await serveFolder(PAGE);
const PAGE_URL = server.url;
let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const started = Date.now();
  try {
    await test();
    console.log(`ok - ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}: ${error.message}`);
  }
}
server.close();
process.exit(failed ? 1 : 0);
