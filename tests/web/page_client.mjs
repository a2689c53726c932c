// The browser client of the page tests and the page bench: puppeteer-core,
// pinned in package-lock.json beside this file and installed by
// page_client.sh in CALORITH_PAGE_CLIENT, else in build/web/page-client of
// this checkout.
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

async function loadPuppeteer() {
  const folder = process.env.CALORITH_PAGE_CLIENT || fileURLToPath(new URL('../../build/web/page-client', import.meta.url));
  const entry = createRequire(join(resolve(folder), 'package.json')).resolve('puppeteer-core');
  const module = await import(pathToFileURL(entry).href);
  return module.default ?? module;
}

export const puppeteer = await loadPuppeteer();
