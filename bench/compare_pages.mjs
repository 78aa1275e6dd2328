// Two builds of the web edition's site timed in the same headless Chromium, in
// alternating loads (new, old, then old, new, ...), each on its own port of 127.0.0.1,
// as the browser test times them: backprop seed 1 on the sample alphabet, from the key
// event of the Enter after the seed to the terminal's first drawing after it took in the
// last line; the first prompt after the page began to load; and Ctrl-C two seconds into
// a training that never ends (^C on the screen, the program ended). Medians, and the
// ratios new / old.
//
//   node bench/compare_pages.mjs NEW_SITE OLD_SITE [LOADS]   (15 loads of each by default)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../tests/web/site_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(path.join(root, 'web/node_modules/playwright-core/index.mjs'));
const [new_site, old_site] = process.argv.slice(2, 4).map((a) => path.resolve(a));
const loads = Number(process.argv[4] ?? 15);
const alphabet = fs.readFileSync(path.join(root, 'examples/alphabet'));
const endless = Buffer.from(alphabet.toString().replace('0  1  0  0  0  0  0  1',
                                                         '0  1  0  0  0  0  0  2'));

// A page of backprop at its first prompt, and when the prompt came. The folder's files
// are given as the site's page reads them: a page that keeps them on the disk
// (disk_folder.js, later worker_folder.js, later worker/worker_folder.js) takes the
// bytes' values, an older one text.
async function first_prompt(browser, site, alphabet_given) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  if (alphabet_given !== null) {
    const on_disk = ['disk_folder.js', 'worker_folder.js', 'worker/worker_folder.js']
      .some((file) => fs.existsSync(path.join(site.site, file)));
    await page.addInitScript((given) => { window.neurodes_folder = { alphabet: given }; },
                             on_disk ? Array.from(alphabet_given) : alphabet_given.toString());
  }
  await page.addInitScript(() => {
    window.neurodes_keys = [];
    addEventListener('keydown', (event) => window.neurodes_keys.push(event.timeStamp), true);
  });
  await page.goto(`${site.url}/terminal.html?program=backprop&record`);
  await page.waitForFunction(() => window.neurodes.state === 'reading');
  return { page, prompt: await page.evaluate(() => performance.now()) };
}

async function seed_1(browser, site) {
  const { page, prompt } = await first_prompt(browser, site, null);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.neurodes.state === 'ended' &&
    window.neurodes.rendered.at(-1) >= window.neurodes.drawn.at(-1)[0], null, { timeout: 60000 });
  const run = await page.evaluate(() => {
    const { drawn, rendered } = window.neurodes;
    return rendered.find((time) => time >= drawn.at(-1)[0]) - window.neurodes_keys.at(-1);
  });
  await page.close();
  return { run, prompt };
}

async function ctrl_c(browser, site) {
  const { page } = await first_prompt(browser, site, endless);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(2000);
  const before = await page.evaluate(() => performance.now());
  await page.keyboard.press('Control+c');
  await page.waitForFunction(() => window.neurodes.state === 'ended');
  const { shown, ended } = await page.evaluate(() => {
    const { drawn, rendered, ended_at } = window.neurodes;
    const [taken_in] = drawn.find(([, chunk]) => new TextDecoder().decode(chunk).includes('^C'));
    return { shown: rendered.find((time) => time >= taken_in), ended: ended_at };
  });
  await page.close();
  return { shown: shown - before, ended: ended - before };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sites = [{ site: new_site, ...await serve(new_site) }, { site: old_site, ...await serve(old_site) }];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  for (const site of sites) Object.assign(site, { run: [], prompt: [], shown: [], ended: [] });
  for (let n = 0; n < loads; ++n) {
    for (const site of n % 2 === 0 ? sites : [...sites].reverse()) {
      const { run, prompt } = await seed_1(browser, site);
      const { shown, ended } = await ctrl_c(browser, site);
      site.run.push(run);
      site.prompt.push(prompt);
      site.shown.push(shown);
      site.ended.push(ended);
    }
  }
  const figures = ['run', 'prompt', 'shown', 'ended'];
  const what = { run: 'seed 1', prompt: 'first prompt', shown: 'Ctrl-C shown', ended: 'Ctrl-C ended' };
  for (const { site, ...times } of sites) {
    console.log(`${site}: ${figures.map((f) => `${what[f]} ${median(times[f]).toFixed(1)} ms`).join(', ')}`);
    console.log(`  seed 1: ${times.run.map((t) => t.toFixed(0)).join(' ')}`);
  }
  console.log(`new / old: ${figures.map((f) => `${what[f]} ${
    (median(sites[0][f]) / median(sites[1][f])).toFixed(2)}`).join(', ')} (medians of ${loads} loads each)`);
} finally {
  await browser.close();
  for (const { server } of sites) server.kill();
}
