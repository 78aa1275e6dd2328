// An endless training (the sample alphabet with a desired output of 2, seed 1) in the
// web edition's page in headless Chromium against the native backprop on a
// pseudo-terminal, in alternating runs of the same length: the presentations a second
// of each, told by the last iteration its record has, their medians and the ratio page /
// native.
//
//   node bench/page_against_native.mjs SITE NATIVE_BIN [SECONDS] [RUNS]   (8 s, 5 runs)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../tests/web/site_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(path.join(root, 'web/node_modules/playwright-core/index.mjs'));
const [site, native_bin] = process.argv.slice(2, 4).map((a) => path.resolve(a));
const seconds = Number(process.argv[4] ?? 8);
const runs = Number(process.argv[5] ?? 5);
const endless = Buffer.from(fs.readFileSync(path.join(root, 'examples/alphabet')).toString()
  .replace('0  1  0  0  0  0  0  1', '0  1  0  0  0  0  0  2'));

// The native program on a pseudo-terminal read as fast as it writes, for seconds after
// the seed: its presentations a second.
const on_pty = `
import os, pty, select, sys, time
program, folder, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.execv(program, [program])
tail, start = b'', None
while start is None or time.monotonic() - start < seconds:
    if select.select([fd], [], [], 0.05)[0]:
        tail = (tail + os.read(fd, 65536))[-200:]
        if start is None and b'seed' in tail:
            os.write(fd, b'1\\r')
            start = time.monotonic()
os.kill(pid, 9)
os.waitpid(pid, 0)
took = time.monotonic() - start
with open(os.path.join(folder, 'backprop.out'), 'rb') as record:
    record.seek(max(0, os.path.getsize(record.name) - 4096))
    print(int(record.read().split(b'Iteration # ')[-1].split()[0]) / took)
`;
function native_rate() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-bench-'));
  fs.writeFileSync(path.join(folder, 'alphabet'), endless);
  const run = spawnSync('python3', ['-c', on_pty, path.join(native_bin, 'backprop'), folder, String(seconds)]);
  fs.rmSync(folder, { recursive: true });
  return Number(run.stdout.toString());
}

async function page_rate(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript((given) => { window.neurodes_folder = { alphabet: given }; },
                           Array.from(endless));
  await page.goto(`${url}/terminal.html?program=backprop`);
  await page.waitForFunction(() => window.neurodes.state === 'reading');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  await page.evaluate(() => document.getElementById('stop').click());
  const took = (Date.now() - start) / 1000;
  await page.waitForFunction(() => window.neurodes.state === 'ended', null, { timeout: 120000 });
  const tail = await page.evaluate(() => {
    const record = window.neurodes.left['backprop.out'];
    return record.slice(Math.max(0, record.size - 4096)).text();
  });
  await page.close();
  return Number(tail.split('Iteration # ').at(-1).split(/\s/)[0]) / took;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const { url, server } = await serve(site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const rates = { page: [], native: [] };
  for (let n = 0; n < runs; ++n) {
    rates.native.push(native_rate());
    rates.page.push(await page_rate(browser, url));
  }
  const presentations = (rate) => (rate / 1000).toFixed(0);
  for (const [what, list] of Object.entries(rates))
    console.log(`${what}: ${list.map(presentations).join(' ')} k presentations a second`);
  console.log(`page / native: ${(median(rates.page) / median(rates.native)).toFixed(2)} (medians of ${runs} runs of ${seconds} s)`);
} finally {
  await browser.close();
  server.kill();
}
