// The page bench's browser leaves nothing behind when the bench is stopped:
// a bench process with a Chromium running is sent SIGTERM (as `timeout`
// does) and SIGINT (Ctrl-C); afterwards none of that Chromium's processes
// and none of its profile folder remain. Exits 77 without chromium.
// usage: node bench_browser_test.mjs SOURCE_DIR (CALORITH_PAGE_CLIENT names the
// browser client's folder, as page_client.sh installs it)
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const source = process.argv[2];
if (spawnSync('sh', ['-c', 'command -v chromium'], { stdio: 'ignore' }).status !== 0) {
  console.log('SKIPPED: no chromium here (Debian package chromium)');
  process.exit(77);
}

async function waitFor(what, check, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

function processGroup(pgid) {
  const members = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[2]) === pgid && fields[0] !== 'Z') members.push(Number(name));
    } catch { /* gone */ }
  }
  return members;
}

const BENCH_SIDE = `import { Chromium } from ${JSON.stringify(pathToFileURL(join(source, 'bench/web/chromium.mjs')).href)};
const browser = await Chromium.launch();
console.log(JSON.stringify({ pid: browser.child.pid, profile: browser.profile }));
setInterval(() => {}, 1000);`;

let failures = 0;
for (const signal of ['SIGTERM', 'SIGINT']) {
  const bench = spawn(process.execPath, ['--input-type=module', '-e', BENCH_SIDE],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  bench.stdout.on('data', (d) => { out += d; });
  await waitFor('the bench\'s Chromium', () => out.includes('\n'));
  const { pid, profile } = JSON.parse(out);
  const exited = new Promise((r) => bench.once('exit', r));
  bench.kill(signal);
  await exited;
  await waitFor(`Chromium's processes gone after ${signal}`, () => processGroup(pid).length === 0, 10000).catch((e) => {
    console.log(`not ok - ${e.message}: ${processGroup(pid).join(' ')}`);
    for (const member of processGroup(pid)) try { process.kill(member, 'SIGKILL'); } catch { /* gone */ }
    ++failures;
  });
  if (existsSync(profile)) {
    console.log(`not ok - the profile ${profile} stays after ${signal}`);
    rmSync(profile, { recursive: true, force: true });
    ++failures;
  }
  if (!failures) console.log(`ok - a bench stopped by ${signal} leaves no Chromium and no profile`);
}
process.exit(failures ? 1 : 0);
