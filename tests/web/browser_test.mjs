// The web edition in headless browsers, typed to as a user types: key events into the
// page, each line when the program waits for it, compared byte for byte with the native
// program on a pseudo-terminal given the same keys at the same waits (native_session.py):
// every byte drawn in the terminal, the exit status and every file left behind. One
// browser for the whole table, a fresh page per case. In Chromium, Firefox and WebKit at
// once, each engine in a process of its own (engines.mjs drives the last two): the byte
// for byte groups and the terminal's scrolling after a resize in all three; in Chromium
// also the page's own cases, those of a class (slowed CPUs, long runs, repeated loads,
// phones, screen readers, axe-core on every page), the speed figures and the screenshots,
// many of them through what only Playwright's Chromium has (CPU throttling, quota
// overrides, profiles on disk, downloads).
//
//   node tests/web/browser_test.mjs SITE NATIVE_BIN [SCREENSHOT_FOLDER]
//
// NEURODES_WEB_ENGINES names the engines to run (by default chromium,firefox,webkit),
// NEURODES_WEB_TESTS the groups (by default all an engine runs: the names of `groups`
// below, comma-separated); NEURODES_LONG_RUN_SECONDS how long the endless training runs
// at most before Stop (by default 30; it stops sooner once its record is long enough).
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { open_firefox, open_webkit } from './engines.mjs';
import { free_port, serve } from './site_server.mjs';

// Chromium's longest groups, each run in a process of its own beside the others, so
// that the whole test takes about as long as the longest of them.
const apart = ['long_run', 'first_prompt_shown', 'transcripts'];

// The engine of this process, and where it runs one of the groups apart, that group; no
// engine in the first, which runs a process an engine (and one a group apart), tells
// their lines as they come (each after its engine's name) and ends with the sum of their
// counts.
const engine = process.env.NEURODES_WEB_ENGINE;
const lane = process.env.NEURODES_WEB_LANE;
if (engine === undefined) {
  const engines = (process.env.NEURODES_WEB_ENGINES ?? 'chromium,firefox,webkit').split(',');
  const wanted = process.env.NEURODES_WEB_TESTS?.split(',');
  const lanes = engines.flatMap((name) => [[name, undefined], ...(name !== 'chromium' ? []
    : apart.filter((group) => wanted?.includes(group) ?? true).map((group) => [name, group]))]);
  const started = Date.now();
  const children = [];
  // Stopped, the test stops its engines' processes, which stop their browsers.
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => {
      for (const child of children) child.kill('SIGTERM');
      process.exit(1);
    });
  }
  const runs = lanes.map(([name, group]) => new Promise((resolve) => {
    const env = { ...process.env, NEURODES_WEB_ENGINE: name };
    if (group !== undefined) env.NEURODES_WEB_LANE = group;
    const child = spawn(process.execPath, process.argv.slice(1), { env, stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(child);
    const counts = { passed: 0, failed: 0, told: false };
    for (const stream of [child.stdout, child.stderr]) {
      readline.createInterface({ input: stream }).on('line', (line) => {
        const found = /^(\d+) passed, (\d+) failed$/.exec(line);
        if (found) Object.assign(counts, { passed: Number(found[1]), failed: Number(found[2]), told: true });
        console.log(`[${group === undefined ? name : `${name} ${group}`}] ${line}`);
      });
    }
    child.on('close', (status) => {
      // A process that ended without its count failed as a whole.
      if (!counts.told || status !== 0) counts.failed = Math.max(counts.failed, 1);
      resolve(counts);
    });
  }));
  const counts = await Promise.all(runs);
  console.log(`browser tests in ${engines.join(', ')}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  const sum = (key) => counts.reduce((total, c) => total + c[key], 0);
  console.log(`${sum('passed')} passed, ${sum('failed')} failed`);
  process.exit(sum('failed') === 0 ? 0 : 1);
}
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`no engine ${engine}`);

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = await import(path.join(root, 'web/node_modules/playwright-core/index.mjs'));
const [site, native_bin, screenshots] = process.argv.slice(2).map((a) => path.resolve(a));
const site_programs = (await import(pathToFileURL(path.join(site, 'page/programs.js')))).programs;
const programs = Object.keys(site_programs);
const axe_source = fs.readFileSync(path.join(root, 'web/node_modules/axe-core/axe.min.js'), 'utf8');
let failures = 0;
let passed = 0;

function check(ok, what) {
  if (ok) {
    ++passed;
  } else {
    ++failures;
    console.log(`FAIL ${what}`);
  }
}

// The keys of a transcript's input: one string a line, typed at one wait; a last line
// without its line end is ended by Ctrl-D, as at a terminal.
function keys_of(input) {
  const keys = input.match(/[^\n]*\n|[^\n]+$/g) ?? [];
  return keys.map((key) => (key.endsWith('\n') ? key : key + '\x04'));
}

function native_run(program, files, keys) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
  const result = JSON.parse(execFileSync('python3', [
    path.join(root, 'tests/web/native_session.py'), path.join(native_bin, program), folder,
    JSON.stringify(keys.map((key) => key.replaceAll('\n', '\r')))],
    { maxBuffer: 64 << 20 }).toString());
  const left = {};
  for (const file of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, file));
    if (files[file] === undefined || !bytes.equals(files[file])) left[file] = bytes;
  }
  fs.rmSync(folder, { recursive: true });
  return { bytes: Buffer.from(result.bytes, 'base64'), status: result.status, left,
           after_key: result.after_key };
}

const key_names = { '\n': 'Enter', '\x7f': 'Backspace', '\x03': 'Control+c', '\x04': 'Control+d',
                    '\x13': 'Control+s', '\x11': 'Control+q' };

async function type_key(page, key) {
  for (const c of key) {
    if (key_names[c]) await page.keyboard.press(key_names[c]);
    else await page.keyboard.type(c);
  }
}

// The page's longest task from now on, in window.neurodes_longest_task (ms), which a test
// may set back to 0.
async function watch_longest_task(page) {
  await page.evaluate(() => {
    window.neurodes_longest_task = 0;
    new PerformanceObserver((list) => {
      for (const task of list.getEntries())
        window.neurodes_longest_task = Math.max(window.neurodes_longest_task, task.duration);
    }).observe({ type: 'longtask' });
  });
}

// Waits for the program to wait for input after its reads-th read, or to end.
async function next_wait(page, reads) {
  await page.waitForFunction((n) => window.neurodes.state === 'ended' ||
    (window.neurodes.state === 'reading' && window.neurodes.reads > n), reads, { timeout: 60000 });
  return page.evaluate(() => [window.neurodes.state, window.neurodes.reads]);
}

// Every byte drawn (once the page shows the status, the terminal has taken in the last)
// and when the last was on the screen: the terminal's first drawing after it took it in.
async function drawn_bytes(page) {
  await page.waitForFunction(() => window.neurodes.state === 'ended' &&
    window.neurodes.rendered.at(-1) >= window.neurodes.drawn.at(-1)[0]);
  const { bytes, end } = await page.evaluate(() => {
    const { drawn, rendered } = window.neurodes;
    const all = drawn.flatMap(([, chunk]) => Array.from(chunk));
    const last = drawn.at(-1)[0];
    return { bytes: btoa(all.map((c) => String.fromCharCode(c)).join('')),
             end: rendered.find((time) => time >= last) };
  });
  return { bytes: Buffer.from(bytes, 'base64'), end };
}

// The CPU slowed rate times, as on a school's laptop.
async function slow_down(page, rate) {
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate });
}

// A page of program, its folder holding files (name: Buffer) where not null; options:
// the viewport, the CPU's slowing, and record (false: the terminal's bytes not kept).
async function open_page(browser, url, program, files,
                         { width = 1280, height = 800, rate = 1, record = true } = {}) {
  const page = await browser.newPage({ viewport: { width, height } });
  page.on('pageerror', (error) => {
    console.log(`${program}: page error: ${error.message}`);
    check(false, `${program}: page error`);
  });
  if (rate > 1) await slow_down(page, rate);
  if (files !== null) {
    await page.addInitScript((f) => { window.neurodes_folder = f; },
                             Object.fromEntries(Object.entries(files).map(
                               ([file, bytes]) => [file, Array.from(bytes)])));
  }
  // When each key was pressed, as the page's clock tells it.
  await page.addInitScript(() => {
    window.neurodes_keys = [];
    addEventListener('keydown', (event) => window.neurodes_keys.push(event.timeStamp), true);
  });
  // The page's longest wait between two turns of its event loop, in ms (a task, a
  // drawing or a picture made on its thread delays the next turn).
  await page.addInitScript(() => {
    window.neurodes_delay = { longest: 0 };
    let last = performance.now();
    setInterval(() => {
      const now = performance.now();
      window.neurodes_delay.longest = Math.max(window.neurodes_delay.longest, now - last - 20);
      last = now;
    }, 20);
  });
  await page.goto(`${url}/terminal.html?program=${program}${record ? '&record' : ''}`);
  // A page that cannot run the program says why at once, in its status: the group ends
  // there, not after a wait for a prompt in every case.
  await page.waitForFunction(() => document.getElementById('status')?.textContent !== 'Loading…',
                             null, { timeout: 30000 });
  if (await page.evaluate(() => (window.neurodes?.state ?? 'loading') === 'loading')) {
    const status = await page.evaluate(() => document.getElementById('status')?.textContent ?? 'none');
    await page.close();
    throw new Error(`${program}: the page does not start: ${status}`);
  }
  return page;
}

// Types keys at the page's waits, Ctrl-D once they are used up; the run's outcome.
async function browser_run(page, keys, at_wait = async () => {}) {
  keys = [...keys];
  let [state, reads] = await next_wait(page, 0);
  const sent = [];
  while (state !== 'ended') {
    await at_wait(reads);
    const key = keys.length > 0 ? keys.shift() : '\x04';
    await type_key(page, key);
    // The key that ends the line (or the input), as the native side writes it at once.
    sent.push(await page.evaluate(() => window.neurodes_keys.at(-1)));
    [state, reads] = await next_wait(page, reads);
  }
  const { bytes, end, status, left } = await outcome(page);
  return { bytes, status, left, after_key: sent.map((t) => (end - t) / 1000) };
}

// Waits until backprop's training has begun: the page tells the record's size. A Stop or
// Ctrl-C before would leave no record, as natively.
async function training_begun(page) {
  await page.waitForFunction(() => /backprop\.out/.test(document.getElementById('written').textContent),
                             null, { timeout: 30000 });
}

// Waits until backprop's record is past bytes, as the page tells its size (in MB from
// 1 MB up).
async function trained_past(page, bytes) {
  await page.waitForFunction((b) => {
    const found = /backprop\.out (\d+\.\d) MB/.exec(document.getElementById('written').textContent);
    return found !== null && Number(found[1]) * 1e6 > b;
  }, bytes, { timeout: 60000 });
}

// The bytes drawn, the exit status and the files left by the run that ends.
async function outcome(page) {
  const { bytes, end } = await drawn_bytes(page);
  const { status, left } = await page.evaluate(async () => {
    const left = {};
    for (const [file, blob] of Object.entries(window.neurodes.left)) {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      left[file] = btoa(Array.from(bytes, (c) => String.fromCharCode(c)).join(''));
    }
    return { status: window.neurodes.status, left };
  });
  return { bytes, end, status, left: Object.fromEntries(Object.entries(left).map(
    ([file, b]) => [file, Buffer.from(b, 'base64')])) };
}

function first_difference(a, b) {
  let n = 0;
  while (n < a.length && n < b.length && a[n] === b[n]) ++n;
  const show = (x) => JSON.stringify(x.subarray(Math.max(0, n - 60), n + 60).toString());
  return `at byte ${n}: browser ${show(a)}, native ${show(b)}`;
}

function compare(what, browser, native) {
  check(browser.bytes.equals(native.bytes),
        `${what}: terminal bytes differ ${first_difference(browser.bytes, native.bytes)}`);
  check(browser.status === native.status,
        `${what}: status ${browser.status}, native ${native.status}`);
  const names = (left) => Object.keys(left).sort().join(' ');
  check(names(browser.left) === names(native.left),
        `${what}: files left ${names(browser.left)}, native ${names(native.left)}`);
  for (const file of Object.keys(native.left)) {
    if (browser.left[file] !== undefined)
      check(browser.left[file].equals(native.left[file]), `${what}: ${file} differs`);
  }
}

// A transcript case: its files (with those its "from" brings) and its keys.
function transcript_case(program, name) {
  const folder = path.join(root, 'tests/transcripts', program, name);
  const files = {};
  const given = path.join(folder, 'files');
  if (fs.existsSync(given))
    for (const file of fs.readdirSync(given)) files[file] = fs.readFileSync(path.join(given, file));
  if (fs.existsSync(path.join(folder, 'from'))) {
    for (const line of fs.readFileSync(path.join(folder, 'from'), 'utf8').split('\n')) {
      const [file, from] = line.split(' ');
      if (file) files[file] = fs.readFileSync(path.join(root, from));
    }
  }
  return { files, keys: keys_of(fs.readFileSync(path.join(folder, 'input'), 'utf8')) };
}

// The dialogue cases: not the option cases, nor those with a non-file in place of a file.
function dialogue_cases(program) {
  const folder = path.join(root, 'tests/transcripts', program);
  return fs.readdirSync(folder).filter((name) => {
    if (fs.existsSync(path.join(folder, name, 'args'))) return false;
    const files = path.join(folder, name, 'files');
    return !fs.existsSync(files) ||
      fs.readdirSync(files).every((file) => fs.statSync(path.join(files, file)).isFile());
  });
}

// The text of the terminal's rows on the screen, as drawn (blank where nothing is).
const screen_text = (page) => page.evaluate(
  () => document.querySelector('#terminal .xterm-rows')?.textContent.trim() ?? '');

// axe-core on the page as it is: no violation of any rule.
async function axe_clean(page, what) {
  if (!await page.evaluate(() => window.axe !== undefined)) await page.addScriptTag({ content: axe_source });
  const violations = await page.evaluate(async () => (await window.axe.run()).violations.map(
    (v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  check(violations.length === 0, `${what}: axe-core: ${violations.join('; ')}`);
}

// The stops of Tab through the page that have no name (their ids or classes): each
// element Tab gives the focus to, from the top, until it leaves the page.
async function nameless_stops(page) {
  await page.evaluate(() => document.activeElement?.blur());
  const found = [];
  for (let n = 0; n < 40; ++n) {
    await page.keyboard.press('Tab');
    const stop = await page.evaluate(() => {
      const at = document.activeElement;
      if (at === null || at === document.body) return null;
      const name = at.getAttribute('aria-label') || [...(at.labels ?? [])].map((l) => l.textContent)
        .join('') || at.textContent.trim() || at.getAttribute('title') || '';
      return { what: at.id || at.className || at.tagName, name };
    });
    if (stop === null) break;
    if (stop.name === '') found.push(stop.what);
  }
  return found;
}

// The file downloaded by clicking the link to name; where the engine's driver has no
// downloads, the bytes behind the link, read through the page, in downloads (the last
// of a name there).
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-downloads-'));
async function download(page, name) {
  if (engine === 'chromium') {
    const [file] = await Promise.all([page.waitForEvent('download'),
                                      page.click(`#downloads a[download="${name}"]`)]);
    return file.path();
  }
  // A slice at a time: a record of a hundred MB is too long a string for the drivers.
  const file = path.join(downloads, name);
  fs.writeFileSync(file, '');
  const slice = 16 << 20;
  for (let at = 0; ; at += slice) {
    const base64 = await page.evaluate(async ([n, from, length]) => {
      const link = document.querySelector(`#downloads a[download="${n}"]`);
      const blob = await (await fetch(link.href)).blob();
      const bytes = new Uint8Array(await blob.slice(from, from + length).arrayBuffer());
      const parts = [];
      for (let k = 0; k < bytes.length; k += 0x8000)
        parts.push(String.fromCharCode(...bytes.subarray(k, k + 0x8000)));
      return btoa(parts.join(''));
    }, [name, at, slice]);
    if (base64 === '') break;
    fs.appendFileSync(file, Buffer.from(base64, 'base64'));
  }
  return file;
}

// An alphabet that can never be learned: a desired output of 2.
const sample_alphabet = fs.readFileSync(path.join(root, 'examples/alphabet'));
const endless_alphabet = Buffer.from(sample_alphabet.toString().replace('0  1  0  0  0  0  0  1',
                                                                      '0  1  0  0  0  0  0  2'));
const sample_pattern = fs.readFileSync(path.join(root, 'examples/pattern'));

const launch_options = {
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};

// The size the page tells of its record, in bytes (to a tenth of the MB or GB it shows), or
// NaN where it tells none.
function told_size(text) {
  const found = /backprop\.out (\d+\.\d) ([MG])B/.exec(text);
  return found === null ? NaN : Number(found[1]) * (found[2] === 'G' ? 1e9 : 1e6);
}

// The run of long_run, in context, with Stop pressed once the page tells a record of
// record_size bytes, or after seconds.
async function long_run_in(context, url, seconds, record_size) {
  const page = await open_page(context, url, 'backprop', { alphabet: endless_alphabet },
                               { record: false });
  await next_wait(page, 0);
  check(await page.locator('text=Ctrl-C or Stop ends a run; Ctrl-D ends the input.').count() === 1,
        'the line on Ctrl-C, Stop and Ctrl-D is not on the page');
  await type_key(page, '1\n');
  await training_begun(page);
  check(await page.isVisible('#stop'), 'no Stop button during a run');
  const sizes = [];
  const started = Date.now();
  do {
    await page.waitForTimeout(1000);
    sizes.push(await page.locator('#written').textContent());
  } while (!(told_size(sizes[sizes.length - 1]) >= record_size) && Date.now() - started < seconds * 1000);
  const trained = (Date.now() - started) / 1000;
  const delay_before = await page.evaluate(() => window.neurodes_delay.longest);
  const heap = await page.evaluate(() => performance.memory.usedJSHeapSize);
  // From the click as the page has it: Playwright's own checks before it clicks take
  // 0.1 to 0.2 s while the terminal draws.
  await page.evaluate(() => document.getElementById('stop').addEventListener('click', (event) => {
    window.neurodes_stop_clicked = event.timeStamp;
  }, { once: true }));
  await page.click('#stop');
  await page.waitForFunction(() => window.neurodes.state === 'ended', null, { timeout: 60000 });
  const { status, ended_at } = await page.evaluate(() => window.neurodes);
  const before = await page.evaluate(() => window.neurodes_stop_clicked);
  // backprop-plot reads some 15 MB of record a second in the page.
  await page.waitForFunction(() => window.neurodes.pictures === true, null,
                             { timeout: 120000 + 1000 * seconds });
  const delay = await page.evaluate(() => window.neurodes_delay.longest);
  const size = await page.evaluate(() => window.neurodes.left['backprop.out'].size);
  const file = await download(page, 'backprop.out');
  const downloaded = fs.statSync(file).size;
  const plot = spawnSync(path.join(native_bin, 'backprop-plot'), ['--data', file], { cwd: os.tmpdir() });
  for (const table of ['backprop-error.tsv', 'backprop-weights.tsv', 'backprop-responses.tsv',
                       'backprop-texts.tsv'])
    fs.rmSync(path.join(os.tmpdir(), table), { force: true });
  const picture = await page.locator('#figures img').count();
  console.log(`Stop after ${trained.toFixed(0)} s of endless training: ended ` +
              `${((ended_at - before) / 1000).toFixed(3)} s after the click, status ${status}; longest wait of ` +
              `the page's thread ${delay_before.toFixed(0)} ms during the run, ${delay.toFixed(0)} ` +
              `ms to the end of the pictures; the page's JavaScript heap before Stop ` +
              `${(heap / 1e6).toFixed(1)} MB; record ${size} bytes, downloaded ${downloaded}; ` +
              `the page said: ${sizes.join(' | ')}`);
  // The stop itself takes some tens of ms: 0.3 s leaves room for a loaded machine, not
  // for a close that writes a gigabyte of record out to the disk (0.5 to 1.5 s here).
  check(ended_at - before < 300 && status === 130, 'Stop: the run did not end within 0.3 s');
  check(delay < 500, `Stop: the page's thread waited ${delay} ms`);
  check(downloaded === size && size > 0 && plot.status === 0, 'Stop: the download is not the record');
  check(picture === 1, `Stop: ${picture} pictures`);
  // Past a gigabyte the line shows a tenth of one, which a second may not change.
  const told = sizes.map(told_size);
  check(told.every((bytes, n) => bytes > 0 && (n === 0 || bytes >= told[n - 1])) &&
        told[told.length - 1] > told[0], `Stop: the record's size as it grew: ${sizes}`);
  await page.close();
}

// The first kib KiB of the native record of an endless training, seed 1: the program is
// ended by SIGXFSZ at the file's size limit.
function native_endless_record(kib) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
  fs.writeFileSync(path.join(folder, 'alphabet'), endless_alphabet);
  spawnSync('bash', ['-c', `ulimit -f ${kib}; exec "$0"`, path.join(native_bin, 'backprop')],
            { cwd: folder, input: '1\n', stdio: ['pipe', 'ignore', 'ignore'] });
  const record = fs.readFileSync(path.join(folder, 'backprop.out'));
  fs.rmSync(folder, { recursive: true });
  return record;
}

// The run of full_disk, in a new page of browser (a browser or a context), against the
// beginning of the native record: the site's share of the disk cut to 20 MB, or, at a
// page of plain http, the memory its files are kept in.
async function full_disk_in(browser, url, native, where) {
  const page = await open_page(browser, url, 'backprop', { alphabet: endless_alphabet });
  await next_wait(page, 0);
  const in_memory = await page.evaluate(() => !isSecureContext);
  if (!in_memory) {
    const session = await page.context().newCDPSession(page);
    await session.send('Storage.overrideQuotaForOrigin', { origin: url, quotaSize: 20e6 });
  }
  await type_key(page, '1\n');
  const ended = await page.waitForFunction(() => window.neurodes.state === 'ended', null,
                                           { timeout: 60000 }).then(() => true, () => false);
  check(ended, `full disk in ${where}: the run goes on`);
  if (ended) {
    // The record through its download: the page's Blob of 256 MiB is too long a string.
    const { bytes } = await drawn_bytes(page);
    const status = await page.evaluate(() => window.neurodes.status);
    const record = fs.readFileSync(await download(page, 'backprop.out'));
    check(status === 1 && bytes.toString().endsWith(
      '\r\n error in writing output file!backprop: backprop.out: No space left on device' +
      '\r\n\r\n\r\n Program terminating with file error'),
          `full disk in ${where}: status ${status}, the terminal ends ` +
          JSON.stringify(bytes.toString().slice(-120)));
    check(record.length > 1e6 && native.length > record.length &&
          record.equals(native.subarray(0, record.length)),
          `full disk in ${where}: the record (${record.length} bytes) is not the native record's ` +
          'beginning');
    const note = await page.locator('#written').textContent();
    check((in_memory ? /^The memory this tab keeps the page's files in ran out \(256 MiB\): backprop\.out holds what it took, and no more\. Over https/
      : /^The browser's space for this page ran out: backprop\.out holds what the browser took/)
      .test(note), `full disk in ${where}: the page says ${note}`);
    if (in_memory) {
      check(record.length + endless_alphabet.length === 256 << 20,
            `full memory: the record holds ${record.length} bytes`);
    }
  }
  await page.close();
}

// f(browser, url) in a browser that sees the site at a name of its own, not this
// computer's, over plain http: a page that is not a secure context.
async function at_plain_http(url, f) {
  const browser = await chromium.launch({
    ...launch_options, args: [...launch_options.args, '--host-resolver-rules=MAP school.test 127.0.0.1'] });
  try {
    await f(browser, `http://school.test:${new URL(url).port}`);
  } finally {
    await browser.close();
  }
}

// f(context) in a browser profile kept on the disk, made for it and removed after.
async function in_profile_on_disk(f) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    ...launch_options, viewport: { width: 1280, height: 800 } });
  try {
    await f(context);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The tables native backprop-plot --data makes of record, against those the page drew
// its pictures from, once they are drawn; and with recall, those of native
// backprop-recall --data --curve against the recall panel's, once it has answered.
async function check_tables(what, page, record, { recall = true } = {}) {
  await page.waitForFunction(() => window.neurodes.pictures === true, null, { timeout: 30000 });
  if (recall)
    await page.waitForFunction(() => window.neurodes.recall?.answered >= 1, null, { timeout: 30000 });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
  fs.writeFileSync(path.join(folder, 'backprop.out'), record);
  fs.writeFileSync(path.join(folder, 'alphabet'), sample_alphabet);
  execFileSync(path.join(native_bin, 'backprop-plot'), ['--data'], { cwd: folder });
  const native = (file) => fs.readFileSync(path.join(folder, file), 'utf8');
  const tables = await page.evaluate(() => window.neurodes.tables);
  for (const [kind, file] of [['error', 'backprop-error.tsv'], ['weights', 'backprop-weights.tsv'],
                              ['responses', 'backprop-responses.tsv'], ['texts', 'backprop-texts.tsv']])
    check(tables[kind] === native(file), `${what}: ${file} differs from native backprop-plot --data`);
  if (recall) {
    execFileSync(path.join(native_bin, 'backprop-recall'), ['--data', '--curve'], { cwd: folder });
    const letters = await page.evaluate(() => window.neurodes.recall.letters_table);
    check(letters === native('backprop-recall.tsv'),
          `${what}: the recall panel's letters differ from native backprop-recall`);
  }
  fs.rmSync(folder, { recursive: true });
}

// backprop's sample run, seed 1, on page at its first prompt, against native: the
// terminal's bytes, the status, the files left and the tables of its pictures and recall.
async function check_sample_run(what, page) {
  const native = native_run('backprop', { alphabet: sample_alphabet }, ['1\n']);
  compare(what, await browser_run(page, ['1\n']), native);
  await check_tables(what, page, native.left['backprop.out']);
}

// The steps of the native trace of program (--trace) given files and input, as the live
// pictures hold them: outstar's and adaline's each { shared fields, cells' values by
// row * columns + column }, as the page's newest step; backprop's each pass as the
// page's curve has it, [pass, iteration, total, error of each pattern].
function native_trace(program, files, input) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
  spawnSync(path.join(native_bin, program), ['--trace', 'trace.tsv'], { cwd: folder, input });
  const [, ...rows] = fs.readFileSync(path.join(folder, 'trace.tsv'), 'utf8').trimEnd().split('\n')
    .map((line) => line.split('\t'));
  fs.rmSync(folder, { recursive: true });
  const steps = [];
  if (program === 'backprop') {
    let errors = [];
    for (const [pass, iteration, pattern, error] of rows) {
      if (pattern !== 'total') errors.push(Number(error));
      else steps.push([Number(pass), Number(iteration), Number(error), ...errors]);
      if (pattern === 'total') errors = [];
    }
    return steps;
  }
  const [columns, cells, row_field] = program === 'outstar' ? [7, 70, 3] : [5, 25, 2];
  for (let from = 0; from + cells <= rows.length; from += cells) {
    const step = rows.slice(from, from + cells);
    const value = (field) => {
      const values = [];
      for (const row of step) {
        values[Number(row[row_field]) * columns + Number(row[row_field + 1])] = Number(row[field]);
      }
      return values;
    };
    const [first] = step;
    steps.push(program === 'outstar'
      ? { time: Number(first[0]), run: first[1], source: Number(first[2]), activity: value(5),
          weight: value(6), desired: value(7) }
      : { step: Number(first[0]), pattern: Number(first[1]), response: Number(first[6]),
          desired: Number(first[7]), input: value(4), weight: value(5) });
  }
  return steps;
}

// What the live pictures show once their next frame is drawn: the steps read, the
// newest drawn and the curve's points, a hash of each canvas's pixels, the sentences of
// the pictures' log and their boxes on the screen.
async function live_shown(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  return page.evaluate(() => {
    const hash = (text) => {
      let h = 2166136261;
      for (let n = 0; n < text.length; ++n) h = Math.imul(h ^ text.charCodeAt(n), 16777619) >>> 0;
      return h;
    };
    const canvases = [...document.querySelectorAll('#live canvas')];
    return { steps: window.neurodes.live.steps, drawn: window.neurodes.live.drawn,
             cell: window.neurodes.live.cell, failed: window.neurodes.live.failed,
             pixels: canvases.map((canvas) => hash(canvas.toDataURL())).join(' '),
             told: document.querySelector('#live [role="log"]').textContent,
             names: canvases.map((canvas) => canvas.getAttribute('aria-label')),
             boxes: canvases.map((canvas) => canvas.getBoundingClientRect().toJSON()) };
  });
}

// The sample sessions of the live pictures: [program, files, keys].
const live_sessions = () => [
  ['outstar', { pattern: sample_pattern },
   keys_of(fs.readFileSync(path.join(root, 'tests/transcripts/outstar/default_constants_session/input'), 'utf8'))],
  ['adaline', {}, keys_of(fs.readFileSync(path.join(root, 'tests/transcripts/adaline/seed_1_all_yes/input'), 'utf8'))],
  ['backprop', { alphabet: sample_alphabet }, ['1\n']],
];

// Whether page comes to its first prompt within 10 s.
const first_prompt_within = (page) => page.waitForFunction(
  () => window.neurodes.state === 'reading', null, { timeout: 10000 }).then(() => true, () => false);

// Whether the element of selector is shown wholly inside page's window.
async function in_view(page, selector) {
  const box = await page.locator(selector).boundingBox();
  const { width, height } = page.viewportSize();
  return box !== null && box.width > 0 && box.x >= 0 && box.y >= 0 &&
    box.x + box.width <= width && box.y + box.height <= height;
}

// A copy of the site in a new temporary folder that every user may read (as root,
// nginx's workers run as nobody), at sub_folder in it; the folder.
function site_copy(sub_folder = '.') {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-site-'));
  fs.chmodSync(folder, 0o755);
  fs.cpSync(site, path.join(folder, sub_folder), { recursive: true });
  return folder;
}

// Debian's nginx serving folder with the types of its stock /etc/nginx/mime.types, as
// a school's host would: { url, stop }. Its configuration, pid and logs in a folder of
// its own.
async function serve_with_nginx(folder) {
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-nginx-'));
  const port = await free_port();
  const temp_paths = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((kind) => `${kind}_temp_path ${prefix}/${kind};`).join('\n  ');
  fs.writeFileSync(path.join(prefix, 'nginx.conf'), `pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
worker_processes 1;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${prefix}/access.log;
  ${temp_paths}
  server {
    listen 127.0.0.1:${port};
    root ${folder};
  }
}
`);
  const nginx = spawn('/usr/sbin/nginx', ['-p', prefix, '-e', `${prefix}/error.log`, '-c', `${prefix}/nginx.conf`,
                                '-g', 'daemon off;'], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}`;
  for (let tries = 0; tries < 100; ++tries) {
    if (await fetch(url).then(() => true, () => false)) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const stop = async () => {
    const exited = new Promise((resolve) => nginx.on('exit', resolve));
    nginx.kill();
    await exited;
    fs.rmSync(prefix, { recursive: true, force: true });
  };
  return { url, stop };
}

// Stops a server of site_server.mjs, once it has let go of its port.
async function stop_server(server) {
  const exited = new Promise((resolve) => server.on('exit', resolve));
  server.kill();
  await exited;
}

// Whether page is controlled by an active service worker, with none installing or
// waiting, within 10 s.
async function controlled_within(page) {
  for (let tries = 0; tries < 100; ++tries) {
    if (await page.evaluate(async () => {
      const registration = await navigator.serviceWorker?.getRegistration();
      return navigator.serviceWorker?.controller?.state === 'activated' &&
        registration?.installing === null && registration?.waiting === null;
    })) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

// The files of the site in folder: its path in the site (name: its bytes).
function site_files(folder) {
  const files = {};
  for (const file of fs.readdirSync(folder, { recursive: true })) {
    const at = path.join(folder, file);
    if (fs.statSync(at).isFile()) files[file] = fs.readFileSync(at);
  }
  return files;
}

// A new version of the site in folder: a line naming version at the end of each of its
// pages, style sheet and scripts of its own (the pages' script and the program worker's
// set it as a global), and its service worker stamped again by the build's own step.
// Each version's files are dated seconds later than the last's, as a copy made later
// is: the server's dates have whole seconds, and the browser's check of the service
// worker asks whether the file changed since the date it has.
function publish(folder, version) {
  const date = Date.now() / 1000 + 2 * version;
  for (const file of fs.readdirSync(folder, { recursive: true })) {
    const at = path.join(folder, file);
    if (file === 'service_worker.js' || /^xterm/.test(file) || !fs.statSync(at).isFile()) continue;
    if (file === 'page/session.js') fs.appendFileSync(at, `window.neurodes_version = ${version};\n`);
    else if (file === 'worker/program_worker.js') fs.appendFileSync(at, `self.neurodes_version = ${version};\n`);
    else if (file.endsWith('.js')) fs.appendFileSync(at, `// version ${version}\n`);
    else if (file.endsWith('.css')) fs.appendFileSync(at, `/* version ${version} */\n`);
    else if (file.endsWith('.html')) fs.appendFileSync(at, `<!-- version ${version} -->\n`);
    else continue;
    fs.utimesSync(at, date, date);
  }
  execFileSync('cmake', [`-Dsite=${folder}`, '-P', path.join(root, 'web/service_worker_files.cmake')]);
  fs.utimesSync(path.join(folder, 'service_worker.js'), date, date);
}

// Whether a new service worker has been installed and waits for page's version to be
// closed, within 10 s.
async function waiting_within(page) {
  for (let tries = 0; tries < 100; ++tries) {
    if (await page.evaluate(async () =>
      (await navigator.serviceWorker.getRegistration())?.waiting?.state === 'installed')) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

// A visit of backprop's page in context at url (or a reload of page), through to the
// recall panel of its sample run, that must have been of version (the globals publish
// sets) and whose every file, in the page and in its workers, has the bytes of files
// (from site_files): what it got, through the service worker or not, is that version
// whole. The page.
async function check_visit(what, context, url, version, files, reloaded = null) {
  const got = [];
  // Each body asked for at once: a worker's is lost once the worker ends.
  const listen = (response) => {
    if (response.request().serviceWorker() === null)
      got.push([response.url(), response.body().catch(() => null)]);
  };
  context.on('response', listen);
  const page = reloaded ?? await open_page(context, url, 'backprop', null);
  if (reloaded !== null) await page.reload();
  await browser_run(page, ['1\n']);
  await page.waitForFunction(() => window.neurodes.recall?.answered >= 1, null, { timeout: 30000 });
  context.off('response', listen);
  check(await page.evaluate(() => window.neurodes_version) === version, `${what}: the page is not of version ${version}`);
  const workers = await Promise.all(page.workers().map((worker) => worker.evaluate(() => self.neurodes_version)));
  check(workers.includes(version) && workers.every((v) => v === undefined || v === version),
        `${what}: the program workers are of versions ${workers}, not ${version}`);
  const seen = new Set();
  for (const [address, body_got] of got) {
    if (!address.startsWith(`${url}/`)) continue;
    const file = address.split('?')[0].slice(url.length + 1) || 'index.html';
    if (files[file] === undefined) continue;
    // A worker's request is seen twice, once without its body.
    const body = await body_got;
    if (body === null) continue;
    seen.add(file);
    check(body.equals(files[file]), `${what}: ${file} is not of version ${version}`);
  }
  for (const file of ['terminal.html', 'page/session.js', 'worker/program_worker.js', 'xterm-pty/index.js',
                      'backprop.wasm', 'worker/plot_worker.js', 'backprop-plot.wasm', 'backprop-recall.wasm'])
    check(seen.has(file), `${what}: ${file} was not seen fetched`);
  return page;
}

const groups = {
  // The typed transcripts.
  async transcripts(browser, url) {
    let cases = 0;
    for (const program of programs) {
      for (const name of dialogue_cases(program)) {
        const { files, keys } = transcript_case(program, name);
        const page = await open_page(browser, url, program, files);
        compare(`${program}/${name}`, await browser_run(page, keys), native_run(program, files, keys));
        await page.close();
        ++cases;
      }
    }
    console.log(`typed transcripts: ${cases} cases`);
  },

  // Keys at a prompt, and files uploaded through the file chooser while the program
  // waits at its first prompt: the program reads their very bytes (a CRLF file, bytes
  // that are no text), and the files left are those the program wrote, not those given.
  async keys_and_uploads(browser, url) {
    const three_letters = fs.readFileSync(
      path.join(root, 'tests/transcripts/backprop/full_run_seed_1/files/alphabet'));
    let random = 1;
    const noise = Buffer.alloc(5 << 20, 0).map(() => {
      random = (random * 1103515245 + 12345) % 2147483648;
      return random >> 16;
    });
    const crlf = Buffer.from(sample_alphabet.toString().replaceAll('\n', '\r\n'));
    const own = [
      // [what, program, files given (null: the samples) or uploaded, keys]
      ['Backspace at the seed prompt', 'adaline', {}, ['12\x7f\x7f1\n', '1\n', '0\n']],
      ['Ctrl-C at a prompt', 'outstar', null, ['1\n', '\x03']],
      ['Ctrl-D at a prompt', 'backprop', null, ['\x04']],
      // Ctrl-D after 12 ends that read with 12; the 3 comes in the next: seed 123.
      ['Ctrl-D after typed keys', 'backprop', null, ['12\x04', '3\n']],
      ['an alphabet of three letters', 'backprop', { alphabet: three_letters }, ['1\n']],
      ['a file that is not an alphabet', 'backprop', { alphabet: Buffer.from('not an alphabet\n') },
       ['1\n']],
      ['an alphabet with CRLF line ends', 'backprop', { alphabet: crlf }, ['1\n']],
      ['5 MB of bytes that are no text as the alphabet', 'backprop', { alphabet: noise }, ['1\n']],
    ];
    for (const [what, program, files, keys] of own) {
      const samples = { pattern: sample_pattern, alphabet: sample_alphabet };
      const page = await open_page(browser, url, program, null);
      if (files !== null && Object.keys(files).length > 0) {
        const [file, bytes] = Object.entries(files)[0];
        await next_wait(page, 0);
        await page.setInputFiles('#file-chooser', { name: `my-${file}`, mimeType: 'text/plain',
                                                     buffer: bytes });
        await page.waitForFunction(() => document.getElementById('file-note').textContent !== '');
        const note = await page.locator('#file-note').textContent();
        const text = bytes.toString() === new TextDecoder().decode(bytes) && !bytes.includes(0);
        check(text === !/is not text/.test(note), `${what}: the note says ${note}`);
        if (!text) check(await page.inputValue('#file-text') === '', `${what}: the box shows bytes`);
      }
      const given = files ?? Object.fromEntries(site_programs[program].reads.map(
        (file) => [file, samples[file]]));
      compare(what, await browser_run(page, keys), native_run(program, given, keys));
      await page.close();
    }
  },

  // What is typed is on the screen before its line ends: the echo, and Backspace's.
  async echo(browser, url) {
    const page = await open_page(browser, url, 'adaline', {});
    await next_wait(page, 0);
    const shows = (text) => page.waitForFunction((t) => {
      const bytes = window.neurodes.drawn.flatMap(([, chunk]) => Array.from(chunk));
      return String.fromCharCode(...bytes).endsWith(t);
    }, text, { timeout: 2000 }).then(() => true, () => false);
    await type_key(page, '12');
    check(await shows('12'), 'keys typed at a prompt not shown before Enter');
    await type_key(page, '\x7f');
    check(await shows('12\b \b'), 'Backspace at a prompt not shown before Enter');
    await page.close();
  },

  // Run again, from the keyboard (Tab from the terminal reaches it once a run has ended):
  // a fresh run, with the same bytes, status and files as the first.
  async run_again(browser, url) {
    const { files, keys } = transcript_case('outstar', 'default_constants_session');
    const page = await open_page(browser, url, 'outstar', files);
    const first = await browser_run(page, keys);
    const reads = await page.evaluate(() => {
      window.neurodes.drawn.length = 0;
      return window.neurodes.reads;
    });
    let stops = 0;
    while (stops++ < 10 && await page.evaluate(() => document.activeElement.id !== 'run-again'))
      await page.keyboard.press('Tab');
    check(stops <= 10, 'run again: Tab from the terminal does not reach Run again');
    await page.keyboard.press('Enter');
    await next_wait(page, reads);
    compare('outstar run again', await browser_run(page, keys), first);
    await page.close();
  },

  // Run again pressed the moment a run ends, on a slowed CPU, before its pictures are
  // made: the new run shows none of them.
  async run_again_at_once(browser, url) {
    const page = await open_page(browser, url, 'backprop', null, { rate: 4 });
    await next_wait(page, 0);
    await type_key(page, '1\n');
    await page.waitForFunction(() => window.neurodes.state === 'ended', null,
                               { polling: 1, timeout: 60000 });
    await page.focus('#run-again');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.neurodes.state === 'reading', null, { timeout: 60000 });
    await page.waitForTimeout(4000);
    const shown = await page.evaluate(() => !document.getElementById('pictures').hidden ||
      document.querySelectorAll('#figures img').length > 0);
    check(!shown, 'Run again at once: the old run\'s pictures under the new prompt');
    await page.close();
  },

  // Keys typed as a run ends start no new run: Enter and Space at the end of seed 1, at
  // once and 400 ms later, leave its terminal, pictures and files (no new prompt), and
  // a note typed in the alphabet's box while the run ends is all in the box.
  async keys_after_the_end(browser, url) {
    const native = native_run('backprop', { alphabet: sample_alphabet }, ['1\n']);
    for (const wait of [0, 400]) {
      const what = `Enter, Space and Enter ${wait} ms after the end of seed 1`;
      const page = await open_page(browser, url, 'backprop', null);
      await next_wait(page, 0);
      await type_key(page, '1\n');
      await page.waitForFunction(() => window.neurodes.state === 'ended', null,
                                 { polling: 1, timeout: 60000 });
      await page.waitForTimeout(wait);
      for (const key of ['Enter', 'Space', 'Enter']) await page.keyboard.press(key);
      await page.waitForFunction(() => window.neurodes.pictures === true, null, { timeout: 30000 })
        .catch(() => {});
      await page.waitForTimeout(500);
      const shown = await page.evaluate(() => ({
        reads: window.neurodes.reads, state: window.neurodes.state,
        pictures: document.querySelectorAll('#pictures:not([hidden]) #figures img').length,
        files: [...document.querySelectorAll('#after-run:not([hidden]) #downloads a')]
          .map((link) => link.download).join(' ') }));
      check(shown.state === 'ended' && shown.reads === 1 && shown.pictures === 3 &&
            shown.files === 'backprop.out', `${what}: ${JSON.stringify(shown)}`);
      if (shown.state === 'ended') compare(what, await outcome(page), native);
      await page.close();
    }
    // Seed 7 (4550 presentations) on a slowed CPU, where the training outlasts the first
    // keys of the note: the note typed a key at a time until three keys after the run's
    // end, whenever that comes.
    const words = ' a note, typed as the run ends';
    const page = await open_page(browser, url, 'backprop', null, { rate: 10, record: false });
    await next_wait(page, 0);
    await type_key(page, '7\n');
    const typed_before = await page.evaluate(() => {
      const box = document.getElementById('file-text');
      box.focus();
      box.setSelectionRange(box.value.length, box.value.length);
      return window.neurodes_keys.length;
    });
    let note = '';
    for (let after_end = 0; after_end < 3 && note.length < 600;) {
      const key = words[note.length % words.length];
      await page.keyboard.type(key);
      note += key;
      await page.waitForTimeout(40);
      if (await page.evaluate(() => window.neurodes.state === 'ended')) ++after_end;
    }
    await page.waitForTimeout(500);
    const { keys, ended_at, state, reads } = await page.evaluate((n) => ({
      keys: window.neurodes_keys.slice(n), ...window.neurodes }), typed_before);
    check(keys[0] < ended_at && ended_at < keys.at(-1),
          `a note in the box: the run did not end while it was typed (${keys[0]}, ${ended_at}, ${keys.at(-1)})`);
    check(state === 'ended' && reads === 1, `a note in the box: the page is ${state} at read ${reads}`);
    check(await page.inputValue('#file-text') === sample_alphabet.toString() + note,
          'a note in the box across the end of a run: the box does not hold it all');
    await page.close();
  },

  // The keyboard in the terminal is shown by a ring round its box, gone when the focus
  // leaves and back when it returns.
  async terminal_focus_ring(browser, url) {
    const page = await open_page(browser, url, 'backprop', null, { record: false });
    await next_wait(page, 0);
    const box = await page.locator('#terminal').boundingBox();
    // The strips just above and left of the terminal's box, where a ring is drawn.
    const around = async () => Promise.all([
      { x: box.x - 6, y: box.y - 6, width: box.width + 12, height: 6 },
      { x: box.x - 6, y: box.y, width: 6, height: box.height },
    ].map((clip) => page.screenshot({ clip })));
    const same = (a, b) => a.every((strip, n) => strip.equals(b[n]));
    const focused = await page.evaluate(() => document.activeElement.closest('#terminal') !== null);
    const ring = await around();
    await page.evaluate(() => document.activeElement.blur());
    const none = await around();
    await page.focus('#terminal textarea');
    const again = await around();
    check(focused && !same(ring, none) && same(ring, again),
          'the terminal with the keyboard in it has no ring round its box');
    await page.close();
  },

  // A run that ends in a tab in the background (hidden, painting no frame) is told ended
  // within a second, its Stop gone: the tab brought to the back by a second one. In a
  // Chromium of puppeteer's, whose pages are hidden as a browser's are (Playwright keeps
  // each page visible), timers throttled as in a browser a class uses.
  async hidden_tab(browser, url) {
    const puppeteer = (await import(path.join(
      root, 'web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'))).default;
    const chrome = await puppeteer.launch({
      executablePath: launch_options.executablePath, headless: true,
      args: ['--no-sandbox', ...launch_options.args.filter((arg) => arg !== '--headless')],
      ignoreDefaultArgs: ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                          '--disable-backgrounding-occluded-windows'] });
    try {
      const page = await chrome.newPage();
      await page.evaluateOnNewDocument((f) => { window.neurodes_folder = f; },
                                       { alphabet: Array.from(endless_alphabet) });
      await page.goto(`${url}/terminal.html?program=backprop`);
      await page.waitForFunction(() => window.neurodes?.state === 'reading', { timeout: 30000 });
      await page.keyboard.type('1');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => /backprop\.out/.test(document.getElementById('written').textContent),
                                 { timeout: 30000 });
      const front = await chrome.newPage();
      await new Promise((resolve) => setTimeout(resolve, 500));
      const hidden = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        requestAnimationFrame(() => ++frames);
        setTimeout(() => resolve(document.visibilityState === 'hidden' && frames === 0), 300);
      }));
      check(hidden, 'hidden tab: the page behind another is not hidden, or paints');
      // From the click to the end, as the hidden page tells it.
      const told = await page.evaluate(() => new Promise((resolve) => {
        const clicked = performance.now();
        new MutationObserver(() => {
          if (document.body.dataset.state === 'ended')
            resolve({ after: performance.now() - clicked, hidden: document.hidden,
                      stop: document.getElementById('stop').hidden,
                      status: document.getElementById('status').textContent });
        }).observe(document.body, { attributes: true });
        document.getElementById('stop').click();
        setTimeout(() => resolve(null), 10000);
      }));
      console.log(`hidden tab: Stop to the end told in ${told?.after.toFixed(0)} ms`);
      check(told !== null && told.after < 1000 && told.hidden && told.stop &&
            told.status === 'backprop ended with exit status 130.',
            `hidden tab: the run's end is not told within a second: ${JSON.stringify(told)}`);
      await front.close();
    } finally {
      await chrome.close();
    }
  },

  // The sample run of backprop, seed 1: its record downloaded from the page against the
  // native one, the tables its pictures were drawn from against native backprop-plot
  // --data, and in Chromium the time from the Enter after the seed to the end against the
  // native program's.
  async sample_run(browser, url) {
    const page = await open_page(browser, url, 'backprop', null);
    const browser_result = await browser_run(page, ['1\n']);
    const native = native_run('backprop', { alphabet: sample_alphabet }, ['1\n']);
    compare('backprop seed 1', browser_result, native);
    const downloaded = fs.readFileSync(await download(page, 'backprop.out'));
    check(downloaded.equals(native.left['backprop.out']), 'downloaded backprop.out differs');
    await check_tables('backprop seed 1', page, downloaded, { recall: false });
    const alts = await page.locator('#figures img').evaluateAll((images) => images.map((i) => i.alt));
    check(alts.length === 3 && alts[0].startsWith(
      'Error of each pass: 201 passes, training complete after 2011 iterations. ') &&
      alts[0].endsWith(' 3.154.'), `the error curve's text alternative: ${alts[0]}`);
    check(alts.every((alt) => !alt.endsWith('.svg')), `pictures named by file: ${alts}`);
    if (engine !== 'chromium') {
      await page.close();
      return;
    }
    // Medians of five runs each, fresh pages: the machine is noisy.
    const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const web_times = [browser_result.after_key[0]];
    const native_times = [native.after_key[0]];
    for (let n = 1; n < 5; ++n) {
      const again = await open_page(browser, url, 'backprop', null);
      web_times.push((await browser_run(again, ['1\n'])).after_key[0]);
      await again.close();
      native_times.push(native_run('backprop', { alphabet: sample_alphabet }, ['1\n']).after_key[0]);
    }
    const web_seconds = median(web_times);
    const native_seconds = median(native_times);
    console.log(`backprop seed 1 from the Enter after the seed to its last line, median of 5: ` +
                `${web_seconds.toFixed(3)} s in the page, ${native_seconds.toFixed(3)} s native ` +
                `on a pseudo-terminal (page ${web_times.map((t) => t.toFixed(3)).join(' ')}; ` +
                `native ${native_times.map((t) => t.toFixed(3)).join(' ')})`);
    // The native program on a pseudo-terminal writes once a pass and takes 4 to 5 ms.
    // The page of 6bbe5ba, the same run in the same browser, took 62 to 70 ms (medians of 15
    // loads alternating with this page's, bench/compare_pages.mjs), some 14 times the
    // native run; the aim is half of that, 7 times. This page takes 12 to 13 times (20 to
    // 26 while xterm.js kept its rows for screen readers), most of it xterm.js's parsing
    // and drawing; the test fails above 45, a real loss of speed, and tells the ratio
    // either way.
    const ratio = web_seconds / native_seconds;
    console.log(`backprop seed 1: the page takes ${ratio.toFixed(1)} times the native time ` +
                `(6bbe5ba's page about 14 times, the aim 7)`);
    check(ratio <= 45, 'backprop seed 1 more than 45 times slower');
    await page.close();
  },

  // Ctrl-C, and Stop, during a training that never ends: whole records, status 130, the
  // stop acted on within 0.5 s, the pictures of the stopped run drawn.
  async ctrl_c_in_training(browser, url) {
    for (const [what, stop] of [['Ctrl-C', (page) => page.keyboard.press('Control+c')],
                                ['Stop', (page) => page.click('#stop')]]) {
      const page = await open_page(browser, url, 'backprop', { alphabet: endless_alphabet });
      await next_wait(page, 0);
      await type_key(page, '1\n');
      await training_begun(page);
      // A second of training writes some 50 MB of record, which the drivers other than
      // Chromium's read through the page.
      await page.waitForTimeout(engine === 'chromium' ? 2000 : 1000);
      // From the key or the click as the page has it: the drivers' own work before they
      // press or click takes up to 0.2 s while the terminal draws.
      await page.evaluate(() => {
        for (const event of ['keydown', 'click'])
          addEventListener(event, (e) => { window.neurodes_stopped = e.timeStamp; }, { capture: true, once: true });
      });
      await stop(page);
      await page.waitForFunction(() => window.neurodes.state === 'ended');
      const before = await page.evaluate(() => window.neurodes_stopped);
      const { status, ended_at, shown_at } = await page.evaluate(() => {
        const n = window.neurodes;
        const [taken_in] = n.drawn.find(([, chunk]) => new TextDecoder().decode(chunk).includes('^C'));
        return { status: n.status, ended_at: n.ended_at,
                 shown_at: n.rendered.find((time) => time >= taken_in) };
      });
      console.log(`${what} during training: ^C shown after ${((shown_at - before) / 1000).toFixed(3)} s, ` +
                  `the program ended after ${((ended_at - before) / 1000).toFixed(3)} s`);
      check(shown_at - before < 500 && ended_at - before < 500, `${what} took too long`);
      check(status === 130, `${what} during training: status ${status}`);
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
      fs.copyFileSync(await download(page, 'backprop.out'), path.join(folder, 'backprop.out'));
      // Whole records: what the plotter reads of them ends with a whole pass.
      const plot = spawnSync(path.join(native_bin, 'backprop-plot'), ['--data'], { cwd: folder });
      check(plot.status === 0 && /before the end of training; wrote passes 1 to \d+\n$/.test(plot.stderr),
            `record stopped by ${what}: ${plot.stderr}`);
      fs.rmSync(folder, { recursive: true });
      await page.waitForFunction(() => window.neurodes.pictures === true);
      const drawn = await page.locator('#figures a[download]').evaluateAll(
        (links) => links.map((link) => link.download));
      check(drawn.join() === 'backprop-error.svg', `run stopped by ${what}: pictures ${drawn.join()}`);
      await page.close();
    }
  },

  // Ctrl-S holds the output of a training and Ctrl-Q lets it go on; Ctrl-C then ends it.
  async ctrl_s_and_ctrl_q(browser, url) {
    const page = await open_page(browser, url, 'backprop', { alphabet: endless_alphabet },
                                 { record: false });
    await next_wait(page, 0);
    await type_key(page, '1\n');
    await training_begun(page);
    await page.keyboard.press('Control+s');
    await page.waitForTimeout(1500);
    const held = await screen_text(page);
    await page.waitForTimeout(500);
    check(await screen_text(page) === held, 'Ctrl-S: the output goes on');
    await page.keyboard.press('Control+q');
    await page.waitForTimeout(1000);
    check(await screen_text(page) !== held, 'Ctrl-Q: the output does not go on');
    await page.keyboard.press('Control+c');
    const ended = await page.waitForFunction(() => window.neurodes.state === 'ended', null,
                                             { timeout: 5000 }).then(() => true, () => false);
    check(ended && await page.evaluate(() => window.neurodes.status) === 130,
          'Ctrl-C after Ctrl-S and Ctrl-Q: the run does not end with status 130');
    await page.close();
  },

  // A Ctrl-D typed while the program runs is kept, as a terminal keeps it, for the read
  // that follows: outstar's menu after a training of 2000 steps reads the end of input,
  // as native outstar does with the Ctrl-D typed at the menu (a Ctrl-D is not echoed).
  async ctrl_d_while_running(browser, url) {
    const keys = ['1\n', '0\n', '0\n', '1\n', '2000\n'];
    const page = await open_page(browser, url, 'outstar', null);
    let [, reads] = await next_wait(page, 0);
    for (const key of keys.slice(0, -1)) {
      await type_key(page, key);
      [, reads] = await next_wait(page, reads);
    }
    await type_key(page, keys.at(-1));
    await page.waitForFunction(() => window.neurodes.state === 'running');
    await type_key(page, '\x04');
    check(await page.evaluate((n) => window.neurodes.state === 'running' &&
                              window.neurodes.reads === n, reads),
          'Ctrl-D while running: the training ended before the key');
    const [state] = await next_wait(page, reads);
    check(state === 'ended', 'a Ctrl-D typed while the program runs is lost');
    if (state === 'ended') {
      compare('Ctrl-D while running', await outcome(page),
              native_run('outstar', { pattern: sample_pattern }, keys));
    }
    await page.close();
  },

  // A long training that never ends, stopped with Stop: the run ends well within a
  // second of the click, the page's thread never waits long (the record stays on the disk; the
  // pictures are made in a worker), the page told the record's size as it grew, and the
  // download is the whole record. In a browser profile kept on the disk, as a class has
  // it: a private window keeps the site's files in memory, where no close waits for the
  // disk (and where they run out after some 1.5 GB). A record of 1.2 GB, most of it not
  // yet on the disk, is long enough for a close that writes the record out to take half a
  // second or more; a longer one proves no more, and its pictures take some 50 s a GB.
  // It is written in some 10 s here, in half a minute on a slower machine.
  async long_run(browser, url) {
    const seconds = Number(process.env.NEURODES_LONG_RUN_SECONDS ?? 30);
    await in_profile_on_disk((context) => long_run_in(context, url, seconds, 1.2e9));
  },

  // A training that never ends, where the browser lets the page keep only 20 MB: the
  // program hears of the full disk at once and ends as natively on one (the same last
  // lines as on a pseudo-terminal whose backprop.out is /dev/full), the record left is
  // what the disk took of the native program's (no byte lost from it, no gap), and the
  // page says why the run ended. In a private window, where the files are kept in memory,
  // and in a profile kept on the disk: Chromium tells a full disk differently in each.
  async full_disk(browser, url) {
    const native = native_endless_record(40000);
    await full_disk_in(browser, url, native, 'a private window');
    await in_profile_on_disk((context) => full_disk_in(context, url, native, 'a profile on disk'));
  },

  // A training that never ends at a page of plain http, whose files are kept in the
  // worker's memory: it ends as on a full disk once they take 256 MiB, the record the
  // native one's beginning, and the page says why and what keeps more.
  async full_memory(browser, url) {
    const native = native_endless_record(270000);
    await at_plain_http(url, (insecure, insecure_url) =>
      full_disk_in(insecure, insecure_url, native, 'memory'));
  },

  // A text alphabet of 20 MB, chosen while backprop waits for its seed: the page's thread
  // never busy for 100 ms or more (the box shows a part of it, saying so), the link
  // answered at once (no link holds the file), and a key typed in the box drawn within
  // 200 ms.
  async big_file(browser, url) {
    const big = Buffer.from(sample_alphabet.toString() + '\n'.repeat(20e6 - sample_alphabet.length));
    const page = await open_page(browser, url, 'backprop', null, { record: false });
    await next_wait(page, 0);
    await watch_longest_task(page);
    // Chosen by its path: a file given as bytes is made in the page by the test's own
    // script, a task of seconds.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
    fs.writeFileSync(path.join(folder, 'big-alphabet'), big);
    await page.setInputFiles('#file-chooser', path.join(folder, 'big-alphabet'));
    await page.waitForFunction(() => /big-alphabet/.test(document.getElementById('file-note').textContent),
                               null, { timeout: 30000 });
    const note = await page.locator('#file-note').textContent();
    const linked = await page.evaluate(async () => {
      const began = performance.now();
      document.getElementById('run-link').click();
      await new Promise((resolve) => setTimeout(resolve));
      return [performance.now() - began, document.getElementById('link-note').textContent];
    });
    await page.focus('#file-text');
    await page.evaluate(() => {
      const box = document.getElementById('file-text');
      box.setSelectionRange(0, 0);
      window.neurodes_key_drawn = new Promise((resolve) => {
        box.addEventListener('input', (event) =>
          requestAnimationFrame(() => resolve(performance.now() - event.timeStamp)), { once: true });
        setTimeout(() => resolve(Infinity), 10000);
      });
    });
    await page.keyboard.type('#');
    const drawn = await page.evaluate(() => window.neurodes_key_drawn);
    const longest = await page.evaluate(() => window.neurodes_longest_task);
    console.log(`a 20 MB alphabet: the longest task ${longest.toFixed(0)} ms, a key in the box ` +
                `drawn after ${drawn.toFixed(0)} ms, the link answered after ${linked[0].toFixed(0)} ms`);
    check(longest < 100, `a 20 MB alphabet: the page's thread was busy for ${longest} ms`);
    check(drawn < 200, `a 20 MB alphabet: a key in the box drawn after ${drawn} ms`);
    check(linked[0] < 100 && /^No link/.test(linked[1]), `a 20 MB alphabet: the link: ${linked}`);
    check(/20\.0 MB/.test(note), `a 20 MB alphabet: the note says ${note}`);
    fs.rmSync(folder, { recursive: true });
    await page.close();
  },

  // The disk given back: five endless trainings stopped one after another in one tab,
  // each past 80 MB, where the browser lets the site keep 300 MB (each run's folder
  // removed as the next starts, and none failing to be: the fifth still trains when
  // stopped, and the site never holds more than two runs' worth); a tab closed
  // mid-training while only the start page stays open; and the browser closed
  // mid-training, then opened at the start page: the site's use back where it was within
  // 10 s.
  async disk_given_back(browser, url) {
    const usage = (page) => page.evaluate(async () => (await navigator.storage.estimate()).usage);
    // The site's use of the disk seen from page once under bytes, or after 10 s.
    const use_within = async (page, bytes) => {
      let used = await usage(page);
      for (const ended = Date.now() + 10000; used >= bytes && Date.now() < ended;) {
        await page.waitForTimeout(200);
        used = await usage(page);
      }
      return used;
    };
    // The pages' folders on the disk, seen from page once there are none, or after 10 s.
    const folders_within = async (page) => {
      const folders = () => page.evaluate(async () => {
        const names = [];
        for await (const name of (await navigator.storage.getDirectory()).keys()) names.push(name);
        return names.join(' ');
      });
      let left = await folders();
      for (const ended = Date.now() + 10000; left !== '' && Date.now() < ended;) {
        await page.waitForTimeout(200);
        left = await folders();
      }
      return left;
    };
    const training = async (context, past) => {
      const page = await open_page(context, url, 'backprop', { alphabet: endless_alphabet },
                                   { record: false });
      await next_wait(page, 0);
      await type_key(page, '1\n');
      await trained_past(page, past);
      return page;
    };
    const mb = (bytes) => (bytes / 1e6).toFixed(0);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await open_page(context, url, 'backprop', { alphabet: endless_alphabet },
                                 { record: false });
    const warnings = [];
    page.on('console', (message) => {
      if (message.type() === 'warning') warnings.push(message.text());
    });
    const session = await context.newCDPSession(page);
    await session.send('Storage.overrideQuotaForOrigin', { origin: url, quotaSize: 300e6 });
    const before = await usage(page);
    const used = [];
    const records = [];
    for (let n = 1; n <= 5; ++n) {
      const reads = await page.evaluate(() => window.neurodes.reads);
      if (n > 1) await page.click('#run-again');
      await next_wait(page, n > 1 ? reads : 0);
      await type_key(page, '1\n');
      await trained_past(page, 80e6);
      await page.click('#stop');
      await page.waitForFunction(() => window.neurodes.state === 'ended', null, { timeout: 30000 });
      const { status, note, record } = await page.evaluate(() => ({
        status: window.neurodes.status, note: document.getElementById('written').textContent,
        record: window.neurodes.left['backprop.out']?.size ?? 0 }));
      used.push(await usage(page) - before);
      records.push(record);
      check(status === 130 && note === '', `disk given back: run ${n} ended with status ` +
            `${status}: ${note}`);
    }
    console.log(`disk given back: the site's use after each of five stopped trainings ` +
                `${used.map(mb).join(', ')} MB, their records ${records.map(mb).join(', ')} MB`);
    check(used.every((bytes) => bytes < 2 * Math.max(...records)), `disk given back: the site ` +
          `used ${used.map(mb).join(', ')} MB after the runs, of records of ${records.map(mb).join(', ')}`);
    check(warnings.length === 0, `disk given back: the page warned ${warnings.join('; ')}`);
    await page.close();
    const index = await context.newPage();
    await index.goto(`${url}/index.html`);
    const closed = await training(context, 50e6);
    const during = await usage(index);
    await closed.close();
    const closed_at = Date.now();
    const after = await use_within(index, before + 5e6);
    console.log(`disk given back: a tab closed mid-training, the site's use from ${mb(during)} ` +
                `to ${mb(after)} MB in ${((Date.now() - closed_at) / 1000).toFixed(1)} s`);
    check(during > before + 40e6 && after < before + 5e6, 'disk given back: a tab closed ' +
          `mid-training, the site uses ${mb(before)} MB before any run, ${mb(during)} during, ` +
          `${mb(after)} 10 s after`);
    await context.close();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-profile-'));
    const options = { ...launch_options, viewport: { width: 1280, height: 800 } };
    try {
      const first = await chromium.launchPersistentContext(profile, options);
      await training(first, 50e6);
      await first.close();
      const again = await chromium.launchPersistentContext(profile, options);
      const opened = await again.newPage();
      await opened.goto(`${url}/index.html`);
      const left = await folders_within(opened);
      check(left === '', `disk given back: the browser closed mid-training, the folders ${left} ` +
            'are left 10 s after its start page opens again');
      await again.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  },

  // An input file changed during the run is not among the files the program left.
  async edited_input(browser, url) {
    const page = await open_page(browser, url, 'backprop', null, { record: false });
    await next_wait(page, 0);
    await page.fill('#file-text', endless_alphabet.toString());
    await page.focus('#terminal textarea');
    await type_key(page, '1\n');
    await training_begun(page);
    await page.fill('#file-text', sample_alphabet.toString());
    await page.click('#stop');
    await page.waitForFunction(() => window.neurodes.state === 'ended');
    const [left, status] = await page.evaluate(() => [Object.keys(window.neurodes.left).join(' '),
                                                      window.neurodes.status]);
    check(left === 'backprop.out' && status === 130,
          `edited during the run: files left ${left}, status ${status}`);
    await page.close();
  },

  // The first prompt on the screen, load after load, three pages loading at once (as
  // in a class, where the machine is busy, which a blank terminal shows the sooner): at
  // normal speed and with the CPU slowed four times.
  async first_prompt_shown(browser, url) {
    const at_once = 3;
    for (const [rate, loads] of [[1, 30], [4, 15]]) {
      for (const program of ['backprop', 'outstar']) {
        let blank = 0;
        for (let n = 0; n < loads; n += at_once) {
          await Promise.all(Array.from({ length: Math.min(at_once, loads - n) }, async () => {
            const page = await open_page(browser, url, program, null, { rate, record: false });
            await next_wait(page, 0);
            await page.waitForTimeout(200 * rate);
            if (await screen_text(page) === '') ++blank;
            await page.close();
          }));
        }
        console.log(`${program}, CPU slowed ${rate} times: a blank terminal at the first prompt ` +
                    `in ${blank} of ${loads} loads`);
        check(blank === 0, `${program}: blank terminals (${blank} of ${loads}, slowed ${rate} times)`);
      }
    }
  },

  // Keys typed while the page loads reach the program, at normal speed and slowed.
  async keys_while_loading(browser, url) {
    for (const rate of [1, 4]) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      if (rate > 1) await slow_down(page, rate);
      await page.goto(`${url}/terminal.html?program=adaline`, { waitUntil: 'commit' });
      await page.waitForFunction(() => document.readyState !== 'loading', null, { polling: 1 });
      await type_key(page, '1\n');
      // The keys may come before the page's module has run and made window.neurodes.
      const read = await page.waitForFunction(() => window.neurodes?.reads >= 2, null,
                                              { timeout: 20000 }).then(() => true, () => false);
      check(read, `keys typed while the page loads are lost (CPU slowed ${rate} times)`);
      await page.close();
    }
  },

  // Phones, a projector: the prompt line in the window, at the first prompt and after a
  // run's output; a larger font on request with the columns scrolling in the terminal's
  // box; the pictures' labels readable; no horizontal scroll of the page.
  async small_screens(browser, url) {
    for (const [width, height] of [[844, 390], [500, 300], [390, 844], [1280, 800]]) {
      for (const [program, keys] of [['outstar', ['1\n', '0\n', '0\n']], ['backprop', ['1\n']]]) {
        const page = await open_page(browser, url, program, null, { width, height, record: false });
        const cursor_in_window = async (what) => {
          await page.waitForTimeout(300);
          const box = await page.locator('#terminal .xterm-cursor').boundingBox();
          check(box !== null && box.y >= 0 && box.y + box.height <= height &&
                box.x >= 0 && box.x + box.width <= width,
                `${program} at ${width}x${height}, ${what}: the prompt line is out of the window`);
        };
        await next_wait(page, 0);
        await cursor_in_window('first prompt');
        for (const key of keys) {
          const reads = await page.evaluate(() => window.neurodes.reads);
          await type_key(page, key);
          await next_wait(page, reads);
        }
        if (program === 'outstar') await cursor_in_window('a later prompt');
        const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
        check(scroll <= width, `${program} at ${width}: horizontal scroll (${scroll})`);
        if (program === 'backprop') {
          await page.waitForFunction(() => window.neurodes.pictures === true);
          // A label of the pictures is 13 units of the SVG's width high.
          const letters = await page.locator('#figures img').evaluateAll((images) => Promise.all(
            images.map(async (image) => {
              const svg = await (await fetch(image.src)).text();
              return image.getBoundingClientRect().width * 13 / Number(/viewBox="0 0 (\d+)/.exec(svg)[1]);
            })));
          check(letters.length === 3 && letters.every((size) => size >= 10),
                `pictures at ${width}: labels of ${letters.map((l) => l.toFixed(1))} px`);
        }
        if (width < 600) {
          await page.click('#larger-text');
          await page.waitForTimeout(300);
          const size = await page.evaluate(() => parseFloat(getComputedStyle(
            document.querySelector('#terminal .xterm-rows')).fontSize));
          const scrolls = await page.evaluate(() => {
            const box = document.getElementById('terminal');
            return box.scrollWidth > box.clientWidth;
          });
          check(size >= 16 && scrolls, `${program} at ${width}: larger text of ${size} px`);
          const page_scroll = await page.evaluate(() => document.documentElement.scrollWidth);
          check(page_scroll <= width, `${program} at ${width}, larger: horizontal scroll`);
        }
        await page.close();
      }
    }
  },

  // What a screen reader is given while the page loads and at the first prompt: none of
  // the text the terminal warms up on (its printable characters in order), in the log of
  // what the program wrote, xterm.js's own parts for screen readers (which the page
  // turns off) or anywhere in the accessibility tree, and the prompt in the log.
  async warm_up_unheard(browser, url) {
    for (const program of ['backprop', 'outstar']) {
      const page = await open_page(browser, url, program, null, { record: false });
      // Every text the screen reader's parts of the page were given, as they change.
      await page.addInitScript(() => {
        window.neurodes_heard = [];
        new MutationObserver(() => {
          for (const part of document.querySelectorAll(
            '#terminal-log, .xterm-accessibility-tree, .live-region, [aria-live]'))
            window.neurodes_heard.push(part.textContent);
        }).observe(document, { subtree: true, childList: true, characterData: true });
      });
      await page.reload();
      await next_wait(page, 0);
      await page.waitForTimeout(1000);
      const session = await page.context().newCDPSession(page);
      const { nodes } = await session.send('Accessibility.getFullAXTree');
      const tree = nodes.map((node) => node.name?.value ?? '').join('\n');
      const { heard, rows } = await page.evaluate(() => ({
        heard: [...window.neurodes_heard, document.body.innerText],
        rows: document.getElementById('terminal-log').textContent }));
      heard.push(tree);
      const in_order = heard.find((text) => /[!-~]{20}/.test(text) &&
        [...text].some((c, n) => [...text.slice(n, n + 20)].every(
          (d, k) => d.charCodeAt(0) === c.charCodeAt(0) + k)));
      check(in_order === undefined, `${program}: the screen reader is given the warm-up: ` +
            JSON.stringify(in_order?.slice(0, 80)));
      check(/random number seed/i.test(rows), `${program}: the prompt is not in the log: ${rows}`);
      check(await page.locator('.xterm-accessibility').count() === 0,
            `${program}: xterm.js's rows for screen readers are on`);
      await page.close();
    }
  },

  // The live pictures of the sample sessions against the native trace of the same keys:
  // at each prompt the step drawn is the native trace's step of the count read, every
  // number the same double, and once the run has ended the last, and backprop's curve
  // each pass it keeps; the pictures drawn anew after each answer that made a step; the
  // console's bytes and the files left those of the run without the trace.
  async live_pictures(browser, url) {
    for (const [program, files, keys] of live_sessions()) {
      const native = native_trace(program, files, keys.join('').replaceAll('\x04', ''));
      const page = await open_page(browser, url, program, files);
      const prompts = [];
      const run = await browser_run(page, keys, async () => prompts.push(await live_shown(page)));
      compare(`live pictures, ${program}`, run, native_run(program, files, keys));
      const end = await live_shown(page);
      check(end.failed === null && end.steps === native.length && end.steps > 0,
            `live pictures, ${program}: ${end.steps} steps read (${end.failed}), native ${native.length}`);
      if (program === 'backprop') {
        const curve = end.drawn.curve;
        check(curve.length === native.length && curve.every((point) =>
          JSON.stringify(point.slice(1)) === JSON.stringify(native[point[0] - 1])),
              `live pictures, backprop: the curve drawn is not the native trace's passes`);
      } else {
        for (const [n, shown] of [...prompts, end].entries()) {
          if (shown.steps === 0) continue;
          check(JSON.stringify(shown.drawn.newest) === JSON.stringify(native[shown.steps - 1]),
                `live pictures, ${program}, prompt ${n + 1}: the step drawn is not the native trace's ` +
                `step ${shown.steps}: ${first_difference(Buffer.from(JSON.stringify(shown.drawn.newest)),
                                                         Buffer.from(JSON.stringify(native[shown.steps - 1])))}`);
          const before = n === 0 ? null : [...prompts, end][n - 1];
          if (before !== null && before.steps > 0 && shown.steps > before.steps)
            check(shown.pixels !== before.pixels, `live pictures, ${program}: not drawn anew after answer ${n}`);
        }
      }
      await page.close();
    }
  },

  // A screen reader at a prompt: a sentence a picture of what it shows, in the pictures'
  // log and as each picture's name, told at prompts and at the end only; at the last
  // prompt of the sample sessions, these.
  async live_sentences(browser, url) {
    const told = {
      outstar: ['Time 6, test: 6 of the pattern\'s 22 cells at 0.5 or more, none of the other 48; ' +
                'weights from -0.36 to 0.78.', 'Mean activity at time 6: 0.42 in the pattern\'s cells, ' +
                '0.00 in the others.'],
      adaline: ['Step 10, pattern 1: response -1, desired 1; weights from -0.92 to 0.99.',
                'Error 2 after step 10; 9 of 10 changes left an error.'],
    };
    for (const [program, files, keys] of live_sessions().filter(([name]) => name !== 'backprop')) {
      const page = await open_page(browser, url, program, files);
      const prompts = [];
      await browser_run(page, keys, async () => prompts.push(await live_shown(page)));
      const last = prompts.at(-1);
      check(last.told === told[program].join(' ') && JSON.stringify(last.names) === JSON.stringify(told[program]),
            `live sentences, ${program}: told ${JSON.stringify(last.told)}, named ${JSON.stringify(last.names)}`);
      // Told again at each prompt and at the end, not at each step.
      const count = await page.evaluate(() => window.neurodes.live.told.length);
      const prompts_with_a_step = prompts.filter((shown) => shown.steps > 0).length;
      check(count === prompts_with_a_step + 1, `live sentences, ${program}: told ${count} times at ` +
            `${prompts_with_a_step} prompts and the end`);
      await page.close();
    }
  },

  // A phone, 390 by 844: the live pictures' squares at least 8 pixels, and every picture
  // wholly in the window at each prompt after an answer, with the prompt's line.
  async live_phone(browser, url) {
    const [width, height] = [390, 844];
    for (const [program, files, keys] of live_sessions()) {
      const page = await open_page(browser, url, program, files, { width, height });
      const prompts = [];
      await browser_run(page, keys, async (reads) => {
        if (reads > 1) prompts.push(await live_shown(page));
      });
      const shown = program === 'backprop' ? [await live_shown(page)] : prompts.filter((p) => p.steps > 0);
      check(shown.length > 0, `live pictures at ${width}x${height}, ${program}: none shown`);
      for (const { cell, boxes } of shown) {
        check(program === 'backprop' || cell >= 8, `live pictures at ${width}x${height}, ${program}: squares of ${cell} px`);
        check(boxes.every((box) => box.top >= 0 && box.bottom <= height && box.left >= 0 && box.right <= width),
              `live pictures at ${width}x${height}, ${program}: out of the window: ${JSON.stringify(boxes)}`);
      }
      await page.close();
    }
  },

  // What the live pictures cost a class: the page's longest task while outstar trains
  // 5,000 steps and while backprop trains without end, under 50 ms; and, told, how long
  // the run takes (for backprop, the record written in 4 s) against the page without
  // them (their table not there, so that the program writes no trace).
  async live_cost(browser, url) {
    const longest_task = () => window.neurodes_longest_task;
    // Without the site's service worker, which would give the table from its cache.
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const open = async (program, files, pictures) => {
      const page = await open_page(context, url, program, files, { record: false });
      if (!pictures) {
        await page.route('**/live-pictures.tsv', (route) => route.abort());
        await page.reload();
        await next_wait(page, 0);
      }
      await watch_longest_task(page);
      return page;
    };
    const figures = [];
    // outstar's learning constants F 0.15 and G 0.2, whose weights grow slowly enough for
    // 5,000 steps.
    const outstar_keys = ['1\n', '0\n', '1\n', '0.15\n', '0.2\n', '0\n', '1\n'];
    for (const pictures of [true, false]) {
      const page = await open('outstar', { pattern: sample_pattern }, pictures);
      let [, reads] = await next_wait(page, 0);
      for (const key of outstar_keys) {
        await type_key(page, key);
        [, reads] = await next_wait(page, reads);
      }
      await page.evaluate(() => { window.neurodes_longest_task = 0; });
      const started = Date.now();
      await type_key(page, '5000\n');
      await next_wait(page, reads);
      figures.push({ program: 'outstar', pictures, seconds: (Date.now() - started) / 1000,
                     longest: await page.evaluate(longest_task),
                     steps: await page.evaluate(() => window.neurodes.live?.steps) });
      await page.close();
    }
    for (const pictures of [true, false]) {
      const page = await open('backprop', { alphabet: endless_alphabet }, pictures);
      await next_wait(page, 0);
      await type_key(page, '1\n');
      await training_begun(page);
      await page.waitForTimeout(1000);
      await page.evaluate(() => { window.neurodes_longest_task = 0; });
      const size = async () => told_size(await page.locator('#written').textContent());
      const before = await size();
      await page.waitForTimeout(4000);
      figures.push({ program: 'backprop', pictures, bytes: await size() - before,
                     longest: await page.evaluate(longest_task),
                     steps: await page.evaluate(() => window.neurodes.live?.steps) });
      await page.click('#stop');
      await page.close();
    }
    await context.close();
    console.log(`live pictures' cost: ${JSON.stringify(figures)}`);
    const [outstar_with, outstar_without, backprop_with, backprop_without] = figures;
    console.log(`live pictures' cost: outstar's 5,000 steps took ` +
                `${(outstar_with.seconds / outstar_without.seconds).toFixed(2)} times as long, ` +
                `backprop wrote ${(backprop_without.bytes / backprop_with.bytes).toFixed(2)} times ` +
                'less record, with the pictures as without');
    check(outstar_with.steps === 5001, `live pictures' cost, outstar: ${outstar_with.steps} steps drawn`);
    for (const { program, pictures, longest } of figures) {
      if (pictures) check(longest < 50, `live pictures' cost, ${program}: a task of ${longest} ms`);
    }
  },

  // Screen readers: the terminal's text in the accessibility tree, the status a live
  // region, no nameless stop of Tab, and axe-core clean before and after a run, on every
  // page.
  async screen_readers(browser, url) {
    const index = await browser.newPage();
    await index.goto(`${url}/index.html`);
    await axe_clean(index, 'the start page');
    await index.close();
    for (const program of programs) {
      const page = await open_page(browser, url, program, null, { record: false });
      await next_wait(page, 0);
      const told = await page.waitForFunction(() => /seed/.test(
        document.getElementById('terminal-log').textContent), null, { timeout: 3000 })
        .then(() => true, () => false);
      check(told && await page.getAttribute('#terminal-log', 'role') === 'log',
            `${program}: the prompt is not told in the log`);
      check(await page.getAttribute('#status', 'role') === 'status', `${program}: no live status`);
      await axe_clean(page, `${program} at its first prompt`);
      const before = await nameless_stops(page);
      check(before.length === 0, `${program}: nameless stops of Tab: ${before}`);
      await page.focus('#terminal textarea');
      await type_key(page, '1\n');
      if (program !== 'backprop') {
        await next_wait(page, 1);
        await type_key(page, '\x04');
      }
      await page.waitForFunction(() => window.neurodes.state === 'ended' && window.neurodes.pictures);
      await axe_clean(page, `${program} after a run`);
      const after = await nameless_stops(page);
      check(after.length === 0, `${program} after a run: nameless stops of Tab: ${after}`);
      await page.close();
    }
  },

  // What a screen reader hears of a run, and the session as text: seed 1 of backprop
  // (2,421 lines, more than the terminal keeps to scroll back to) told as its prompt, then
  // as a count and its last lines; the text in the page and its download the native
  // session's on a pseudo-terminal, line ends and all; and outstar's default session
  // told at each prompt, no announcement longer than its bounds.
  async session_as_text(browser, url) {
    const page = await open_page(browser, url, 'backprop', null);
    await browser_run(page, ['1\n']);
    const log = () => page.locator('#terminal-log p').allTextContents();
    const told = await log();
    check(told.length === 2 && /^ Please enter a random number seed \(1\.\.32767\): +$/.test(told[0]) &&
          told[1].startsWith('2417 lines written; the last:  Total error this pass thru input file:') &&
          told[1].endsWith('  TRAINING COMPLETE after 2011 iterations\n  Posting final weights to file...'),
          `session as text: backprop seed 1 was told as ${JSON.stringify(told).slice(0, 400)}`);
    const native = native_run('backprop', { alphabet: sample_alphabet }, ['1\n']);
    const expected = `${native.bytes.toString().replaceAll('\r\n', '\n').trimEnd()}\n`;
    await page.click('#session-text summary');
    await page.waitForFunction(() => document.getElementById('session-view').textContent !== '');
    const shown = await page.locator('#session-view').textContent();
    check(shown === expected, `session as text: the text shown (${shown.length} characters) is ` +
          `not the native session's (${expected.length})`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#session-download')]);
    const saved = fs.readFileSync(await download.path(), 'utf8');
    check(download.suggestedFilename() === 'backprop-session.txt' && saved === expected,
          `session as text: the download ${download.suggestedFilename()} is not the session`);
    await page.close();
    const outstar = await open_page(browser, url, 'outstar', null);
    const keys = keys_of(fs.readFileSync(
      path.join(root, 'tests/transcripts/outstar/default_constants_session/input'), 'utf8'));
    await browser_run(outstar, keys);
    const entries = await outstar.locator('#terminal-log p').allTextContents();
    check(entries.length === keys.length + 1 && entries.every((entry) => entry.length <= 1000) &&
          entries.some((entry) => /^\d+ lines written; the last: /.test(entry)) &&
          entries.at(-1) === ' Program complete.',
          `session as text: outstar was told as ${JSON.stringify(entries).slice(0, 600)}`);
    await outstar.close();
  },

  // The trained network in the panel after the sample run: the tables of the run's
  // letters and of its curve against native backprop-recall on the same record, and a
  // letter changed from the keyboard alone (Space and Enter on the pixels, the arrows on
  // the choice of letter) against native backprop-recall --letters on the same grid; in
  // Chromium also the time an answer takes, axe-core and the panel on a phone.
  async recall(browser, url) {
    const page = await open_page(browser, url, 'backprop', null);
    await browser_run(page, ['1\n']);
    await page.waitForFunction(() => window.neurodes.recall?.answered >= 1, null, { timeout: 60000 });
    const native = native_run('backprop', { alphabet: sample_alphabet }, ['1\n']);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
    fs.writeFileSync(path.join(folder, 'backprop.out'), native.left['backprop.out']);
    fs.writeFileSync(path.join(folder, 'alphabet'), sample_alphabet);
    const recall = (args) => {
      execFileSync(path.join(native_bin, 'backprop-recall'), ['--data', ...args], { cwd: folder });
      return fs.readFileSync(path.join(folder, 'backprop-recall.tsv'), 'utf8');
    };
    const letters = recall(['--curve']);
    const noise = fs.readFileSync(path.join(folder, 'backprop-recall-noise.tsv'), 'utf8');
    const shown = await page.evaluate(() => window.neurodes.recall);
    check(shown.letters_table === letters, 'recall: backprop-recall.tsv differs from native');
    check(shown.noise === noise, 'recall: backprop-recall-noise.tsv differs from native');
    // The sample's letters, as integers: the header, the count, then 35 inputs and 8
    // desired outputs a letter.
    const numbers = sample_alphabet.toString().trim().split(/\s+/).map(Number);
    const letter = (p) => numbers.slice(4 + 43 * p, 4 + 43 * (p + 1));
    const native_answer = (inputs) => {
      const lines = ['5 7 1', '1'];
      for (let l = 0; l < 7; ++l) lines.push(inputs.slice(5 * l, 5 * l + 5).join(' '));
      lines.push(inputs.slice(35).join(' '));
      fs.writeFileSync(path.join(folder, 'letter'), `${lines.join('\n')}\n`);
      return recall(['--letters=letter']);
    };
    const answered = async (after) => {
      await page.waitForFunction((n) => window.neurodes.recall.answered > n, after);
      return page.evaluate(() => window.neurodes.recall);
    };
    let a = letter(0);
    check(shown.table === native_answer(a), `recall: A as given: ${shown.table}`);
    const pressed = () => page.locator('#recall-grid .pixel').evaluateAll(
      (buttons) => buttons.map((b) => b.getAttribute('aria-pressed') === 'true' ? 1 : 0));
    check((await pressed()).join('') === a.slice(0, 35).join(''), 'recall: the grid is not A');
    // From the choice of letter, Tab to the first pixel: Space toggles it, then the right
    // arrow moves to the next and Enter toggles that; one Tab leaves the grid, and Shift+Tab
    // comes back to the pixel left.
    const at_pixel = () => page.evaluate(() => [...document.querySelectorAll('#recall-grid .pixel')]
      .indexOf(document.activeElement));
    await page.focus('#recall-reset');
    await page.keyboard.press('Tab');
    check(await at_pixel() === 0, 'recall: Tab after the letter\'s controls does not reach the grid');
    for (const [n, key] of [[0, 'Space'], [1, 'Enter']]) {
      if (n > 0) await page.keyboard.press('ArrowRight');
      check(await at_pixel() === n, `recall: the focus is on pixel ${await at_pixel()}, not ${n}`);
      const before = (await page.evaluate(() => window.neurodes.recall)).answered;
      await page.keyboard.press(key);
      a = [...a];
      a[n] = 1 - a[n];
      const now = await answered(before);
      check(now.table === native_answer(a), `recall: A with pixel ${n} toggled by ${key}: ${now.table}`);
      check((await pressed()).join('') === a.slice(0, 35).join(''), `recall: aria-pressed after ${key}`);
    }
    await page.keyboard.press('Tab');
    const left = await page.evaluate(() => document.activeElement.id);
    await page.keyboard.press('Shift+Tab');
    check(left === 'recall-count' && await at_pixel() === 1,
          `recall: one Tab from the grid reaches ${left}, Shift+Tab pixel ${await at_pixel()}`);
    const verdict = await page.locator('#recall-verdict').textContent();
    const [header, row] = (await page.evaluate(() => window.neurodes.recall.table)).split('\n')
      .slice(0, 2).map((line) => line.split('\t'));
    check(verdict.startsWith(`Reads as ${row[10]}`), `recall: the verdict says ${verdict}`);
    // The bits and the squares' greys as the table gives them.
    const fields = (name) => [...Array(8).keys()].map((k) => row[header.indexOf(`${name} ${k}`)]);
    const bits = await page.locator('#recall-bits').textContent();
    check(bits === `Bits read at 0.5: ${fields('bit').join(' ')}`, `recall: ${bits}`);
    const greys = await page.locator('#recall-outputs .square').evaluateAll(
      (squares) => squares.map((square) => getComputedStyle(square).backgroundColor));
    check(greys.join() === fields('grey').map((g) => `rgb(${g}, ${g}, ${g})`).join(),
          `recall: the squares' greys ${greys.join()}`);
    // The choice of B, from the keyboard: the grid and the answer are B's.
    const before = (await page.evaluate(() => window.neurodes.recall)).answered;
    await page.focus('#recall-letter');
    await page.keyboard.press('ArrowDown');
    const b = await answered(before);
    check(b.table === native_answer(letter(1)), `recall: B chosen: ${b.table}`);
    // A flip of K pixels changes K of them.
    const grid = await pressed();
    const flipped_before = b.answered;
    await page.fill('#recall-count', '4');
    await page.click('#recall-flip');
    await answered(flipped_before);
    const changed = (await pressed()).filter((v, n) => v !== grid[n]).length;
    check(changed === 4, `recall: Flip 4 random pixels changed ${changed}`);
    if (engine !== 'chromium') {
      fs.rmSync(folder, { recursive: true });
      await page.close();
      return;
    }
    const { times } = await page.evaluate(() => window.neurodes.recall);
    const sorted = [...times].sort((x, y) => x - y);
    console.log(`recall: a change answered in ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms ` +
                `(median of ${times.map((t) => t.toFixed(0)).join(', ')})`);
    check(sorted[Math.floor(sorted.length / 2)] < 100, 'recall: a change takes 100 ms or more');
    check(await page.locator('#recall-curve a[download="backprop-recall-curve.svg"]').count() === 1,
          'recall: the curve is not offered for download');
    await axe_clean(page, 'backprop with the trained network to try');
    for (const [width, height] of [[1280, 800], [390, 844]]) {
      await page.setViewportSize({ width, height });
      const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
      check(scroll <= width, `recall at ${width}: horizontal scroll (${scroll})`);
      if (screenshots)
        await page.locator('#recall').screenshot({
          path: path.join(screenshots, `web-backprop-recall-${width}x${height}.png`) });
    }
    fs.rmSync(folder, { recursive: true });
    await page.close();
  },

  // The panel after a run whose record is long, backprop's of seed 3 on the parity letters of
  // tests/fixtures/recall/parity-letters (14 MB), against the panel after the sample run (0.5
  // MB): each change under 100 ms, and its start within twice the sample's and 300 ms, not
  // a time that grows with the record (before the record was read from its end: 1.8 s to
  // start, 0.7 s a change, in Chromium); and the answers are native backprop-recall's on
  // the same record. In every engine: WebKit keeps the record in the worker's memory, not
  // on the disk.
  async recall_long_record(browser, url) {
    const parity_letters = fs.readFileSync(path.join(root, 'tests/fixtures/recall/parity-letters'));
    const figures = {};
    for (const [run, alphabet, seed] of [['sample', sample_alphabet, '1\n'],
                                         ['long', parity_letters, '3\n']]) {
      const page = await open_page(browser, url, 'backprop', { alphabet });
      await browser_run(page, [seed]);
      await page.waitForFunction(() => window.neurodes.recall?.answered >= 1, null, { timeout: 120000 });
      // Each pixel of the first line toggled in turn, each answered before the next.
      for (let n = 0; n < 5; ++n) {
        const before = await page.evaluate(() => window.neurodes.recall.answered);
        await page.click(`#recall-grid .pixel:nth-child(${n + 1})`);
        await page.waitForFunction((b) => window.neurodes.recall.answered > b, before);
      }
      const shown = await page.evaluate(() => window.neurodes.recall);
      const size = await page.evaluate(() => window.neurodes.left['backprop.out'].size);
      const native = native_run('backprop', { alphabet }, [seed]).left['backprop.out'];
      check(native.length === size, `recall on the ${run} record: the page's record has ${size} bytes, ` +
            `native's ${native.length}`);
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
      fs.writeFileSync(path.join(folder, 'backprop.out'), native);
      fs.writeFileSync(path.join(folder, 'alphabet'), alphabet);
      fs.writeFileSync(path.join(folder, 'letter'), shown.letters);
      const recall = (args) => {
        execFileSync(path.join(native_bin, 'backprop-recall'), ['--data', ...args], { cwd: folder });
        return fs.readFileSync(path.join(folder, 'backprop-recall.tsv'), 'utf8');
      };
      check(shown.letters_table === recall(['--curve']),
            `recall on the ${run} record: backprop-recall.tsv differs from native`);
      check(shown.table === recall(['--letters=letter']),
            `recall on the ${run} record: the last change's answer differs from native: ${shown.table}`);
      fs.rmSync(folder, { recursive: true });
      const sorted = [...shown.times].sort((x, y) => x - y);
      figures[run] = { size, start: shown.start_ms, change: sorted[Math.floor(sorted.length / 2)] };
      await page.close();
    }
    const { sample, long } = figures;
    console.log(`recall on a record of ${(long.size / 1e6).toFixed(1)} MB: started in ` +
                `${long.start.toFixed(0)} ms, a change answered in ${long.change.toFixed(0)} ms (median); ` +
                `on the sample's ${(sample.size / 1e6).toFixed(1)} MB, ${sample.start.toFixed(0)} ms ` +
                `and ${sample.change.toFixed(0)} ms`);
    check(long.size > 20 * sample.size, `recall: the long record is only ${long.size} bytes`);
    check(long.change < 100, `recall on the long record: a change takes ${long.change.toFixed(0)} ms`);
    check(long.start < 2 * sample.start + 300,
          `recall on the long record: the panel starts in ${long.start.toFixed(0)} ms, ` +
          `after the sample run in ${sample.start.toFixed(0)} ms`);
  },

  // Forced colours (Windows' high contrast), light and dark, after the sample run: an on
  // pixel of the letter's grid unlike an off one, the square of a high output unlike that
  // of a low one, and the terminal's screen as drawn with or without the rows that
  // xterm.js keeps for screen readers over it (transparent text, unless forced).
  async forced_colours(browser, url) {
    const page = await open_page(browser, url, 'backprop', null);
    await browser_run(page, ['1\n']);
    await page.waitForFunction(() => window.neurodes.recall?.answered >= 1, null, { timeout: 60000 });
    // The mean brightness (0 to 255) of the middle of an element's box, as drawn.
    const shade = async (locator) => {
      await locator.scrollIntoViewIfNeeded();
      const box = await locator.boundingBox();
      const png = await page.screenshot({ clip: { x: box.x + box.width / 4, y: box.y + box.height / 4,
                                                   width: box.width / 2, height: box.height / 2 } });
      return page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, 0, image.width, image.height);
        let sum = 0;
        for (let n = 0; n < data.length; n += 4) sum += (data[n] + data[n + 1] + data[n + 2]) / 3;
        return sum / (data.length / 4);
      }, png.toString('base64'));
    };
    const values = (await page.locator('#recall-outputs .output span:last-child').allTextContents())
      .map((text) => Number(text.split(': ')[1]));
    const square = (value) => page.locator('#recall-outputs .square').nth(values.indexOf(value));
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ forcedColors: 'active', colorScheme: scheme });
      await page.waitForTimeout(300);
      const on = await shade(page.locator('#recall-grid .pixel[aria-pressed="true"]').first());
      const off = await shade(page.locator('#recall-grid .pixel[aria-pressed="false"]').first());
      check(Math.abs(on - off) > 100, `forced colours, ${scheme}: an on pixel ${on.toFixed(0)}, ` +
            `an off one ${off.toFixed(0)}`);
      const high = await shade(square(Math.max(...values)));
      const low = await shade(square(Math.min(...values)));
      check(Math.abs(high - low) > 100, `forced colours, ${scheme}: the square of output ` +
            `${Math.max(...values)} ${high.toFixed(0)}, of ${Math.min(...values)} ${low.toFixed(0)}`);
      const screen = page.locator('#terminal .xterm-screen');
      await screen.scrollIntoViewIfNeeded();
      const drawn = await screen.screenshot();
      await page.evaluate(() => {
        document.getElementById('terminal-log').style.visibility = 'hidden';
      });
      const without = await screen.screenshot();
      await page.evaluate(() => {
        document.getElementById('terminal-log').style.visibility = '';
      });
      check(drawn.equals(without), `forced colours, ${scheme}: the screen reader's log is ` +
            'drawn over the terminal');
      if (screenshots) {
        for (const [part, selector] of [['terminal', '#terminal'], ['recall', '#recall']]) {
          await page.locator(selector).screenshot({
            path: path.join(screenshots, `web-backprop-forced-colours-${scheme}-${part}.png`) });
        }
      }
    }
    await page.close();
  },

  // A run that wrote more than a screen, then the window made smaller and larger again
  // (the page fits the terminal's font to the window): after each resize the terminal
  // shows its last rows, the line it writes on among them (the cursor inside the
  // terminal's box), and its box is scrolled to the bottom.
  async bottom_after_resize(browser, url) {
    const page = await open_page(browser, url, 'backprop', null, { width: 1280, height: 800 });
    await next_wait(page, 0);
    await type_key(page, '1\n');
    await page.waitForFunction(() => window.neurodes.state === 'ended' && window.neurodes.pictures,
                               null, { timeout: 60000 });
    const font = () => page.evaluate(() => parseFloat(getComputedStyle(
      document.querySelector('#terminal .xterm-rows')).fontSize));
    const bottom = async (what) => {
      await page.waitForTimeout(500);
      const { above, cursor, row } = await page.evaluate(() => {
        const viewport = document.querySelector('#terminal .xterm-viewport');
        const box = viewport.getBoundingClientRect();
        const at = document.querySelector('#terminal .xterm-rows .xterm-cursor')?.getBoundingClientRect();
        return { above: viewport.scrollHeight - viewport.clientHeight - viewport.scrollTop,
                 cursor: at !== undefined && at.top >= box.top - 1 && at.bottom <= box.bottom + 1,
                 row: box.height / 24 };
      });
      check(cursor && above < row / 2, `${what}: the terminal is scrolled ${(above / row).toFixed(1)} ` +
            `rows above its bottom, the cursor's line ${cursor ? 'in' : 'out of'} view`);
    };
    await bottom('after the run');
    for (const [width, height] of [[900, 700], [1280, 800]]) {
      const before = await font();
      await page.setViewportSize({ width, height });
      const fitted = await page.waitForFunction((f) => parseFloat(getComputedStyle(
        document.querySelector('#terminal .xterm-rows')).fontSize) !== f, before, { timeout: 5000 })
        .then(() => true, () => false);
      check(fitted, `resized to ${width}x${height}: the terminal's font stays ${before} px`);
      await bottom(`resized to ${width}x${height}`);
    }
    await page.close();
  },

  // A run's link: opened, it replays the run byte for byte (the input file of the link
  // and the keys at the same prompts); a link that is no run's says so and starts a
  // plain run, and nothing in one runs as code.
  async run_link(browser, url) {
    const three_letters = fs.readFileSync(
      path.join(root, 'tests/transcripts/backprop/full_run_seed_1/files/alphabet'), 'utf8');
    const outstar = transcript_case('outstar', 'default_constants_session');
    for (const [what, program, file, keys] of [
      ['backprop with its own alphabet', 'backprop', three_letters, ['1\n']],
      ['outstar at its prompts', 'outstar', null, outstar.keys],
    ]) {
      const page = await open_page(browser, url, program, null);
      await next_wait(page, 0);
      if (file !== null) {
        await page.fill('#file-text', file);
        await page.focus('#terminal textarea');
      }
      const first = await browser_run(page, keys);
      await page.click('#run-link');
      const link = await page.evaluate(() => window.neurodes.link);
      check(link !== null && await page.inputValue('#run-link-url') === link,
            `${what}: no link shown`);
      await page.close();
      const again = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      again.on('pageerror', (error) => check(false, `${what}, replayed: ${error.message}`));
      await again.goto(`${link}&record`);
      await again.waitForFunction(() => window.neurodes.state === 'ended', null, { timeout: 60000 });
      compare(`${what}, replayed from its link`, await outcome(again), first);
      await again.close();
    }
    const encoded = (run) => Buffer.from(JSON.stringify(run)).toString('base64url');
    for (const [what, run] of [
      ['not base64url', '%%%'],
      ['cut short', encoded({ keys: ['1\n'] }).slice(0, -3)],
      ['no keys', encoded({ keys: 5 })],
      ['a file the program does not read', encoded({ keys: [], file: { name: '../pattern', text: '' } })],
      ['too long', 'A'.repeat(9000)],
    ]) {
      const page = await browser.newPage();
      await page.goto(`${url}/terminal.html?program=backprop&run=${run}`);
      await page.waitForFunction(() => window.neurodes.state === 'reading', null, { timeout: 20000 });
      await page.waitForTimeout(300);
      const note = await page.locator('#link-note').textContent();
      const state = await page.evaluate(() => [window.neurodes.state, window.neurodes.reads].join());
      check(/^This link to a run cannot be used \(.+\): a plain run starts\.$/.test(note) &&
            state === 'reading,1', `a link ${what}: ${note} (${state})`);
      await page.close();
    }
    // Markup in the link's file is text in the box, and the program reads it as bytes.
    const markup = '<img src=x onerror="window.ran = true">';
    const page = await browser.newPage();
    await page.goto(`${url}/terminal.html?program=backprop&run=` +
                    encoded({ keys: ['1\r'], file: { name: 'alphabet', text: markup } }));
    await page.waitForFunction(() => window.neurodes.state === 'ended', null, { timeout: 20000 });
    check(await page.inputValue('#file-text') === markup &&
          await page.evaluate(() => window.ran === undefined && document.querySelector('img') === null),
          'a link\'s markup ran or was not shown as text');
    await page.close();
  },

  // The first prompt's time from the page's load, and the screenshots: each page at
  // 1280x800, 390x844 and 844x390, the terminal wholly inside the window, no horizontal
  // scroll. The time is the median of three loads: the machine is noisy.
  async screenshots(browser, url) {
    const first_prompts = Object.fromEntries(programs.map((program) => [program, []]));
    const first_prompt = async (page) => {
      await page.waitForFunction(() => window.neurodes.state === 'reading');
      return page.evaluate(() => performance.now());
    };
    for (const [width, height] of [[1280, 800], [390, 844], [844, 390]]) {
      for (const program of ['index', ...programs]) {
        const page = await browser.newPage({ viewport: { width, height } });
        await page.goto(program === 'index' ? `${url}/index.html`
                                            : `${url}/terminal.html?program=${program}`);
        if (program !== 'index') {
          if (width !== 844) first_prompts[program].push(await first_prompt(page));
          await page.waitForFunction(() => window.neurodes.state === 'reading');
          await type_key(page, '1\n');
          await page.waitForTimeout(program === 'backprop' ? 1500 : 300);
          const box = await page.locator('#terminal .xterm-screen').boundingBox();
          check(box.x >= 0 && box.x + box.width <= width, `${program} at ${width}: terminal overflows`);
        }
        if (program === 'backprop') {
          // The sample run's pictures, below the terminal.
          await page.waitForFunction(() => window.neurodes.pictures === true);
          const figures = page.locator('#figures img');
          check(await figures.count() === 3, `backprop at ${width}: ${await figures.count()} pictures`);
          if (screenshots && width !== 844)
            await page.locator('#pictures').screenshot({
              path: path.join(screenshots, `web-backprop-pictures-${width}x${height}.png`) });
        }
        const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
        check(scroll <= width, `${program} at ${width}: horizontal scroll (${scroll})`);
        if (screenshots)
          await page.screenshot({ path: path.join(screenshots, `web-${program}-${width}x${height}.png`) });
        await page.close();
      }
    }
    for (const program of programs) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      await page.goto(`${url}/terminal.html?program=${program}`);
      const times = [...first_prompts[program], await first_prompt(page)].sort((a, b) => a - b);
      await page.close();
      console.log(`${program}: first prompt ${times[1].toFixed(0)} ms after the load began ` +
                  `(median of ${times.map((t) => t.toFixed(0)).join(', ')})`);
      check(times[1] < 500, `${program}: first prompt after ${times[1]} ms`);
    }
  },

  // The site at a sub-folder of Debian's nginx with its stock types, and of the Python
  // server: a run of each program equals the native one byte for byte.
  async stock_nginx(browser) {
    const folder = site_copy('class/neurodes');
    const nginx = await serve_with_nginx(folder);
    const python = await serve(folder);
    try {
      for (const [server, url, program, name] of [
        ['nginx', nginx.url, 'adaline', 'seed_1_all_yes'],
        ['nginx', nginx.url, 'outstar', 'default_constants_session'],
        ['nginx', nginx.url, 'backprop', 'full_run_seed_1'],
        ['the Python server', python.url, 'backprop', 'full_run_seed_1'],
      ]) {
        const what = `${program}/${name} from ${server}'s /class/neurodes/`;
        const { files, keys } = transcript_case(program, name);
        const page = await open_page(browser, `${url}/class/neurodes`, program, files);
        if (await first_prompt_within(page))
          compare(what, await browser_run(page, keys), native_run(program, files, keys));
        else check(false, `${what}: no first prompt within 10 s`);
        await page.close();
      }
    } finally {
      await nginx.stop();
      python.server.kill();
      fs.rmSync(folder, { recursive: true });
    }
  },

  // One visit, then the server gone: the first visit's page runs and runs again, and
  // the start page, each program's page, a reload and backprop's sample run come from
  // the service worker, the same as native.
  async offline(browser) {
    const { server, url } = await serve(site);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const first = await open_page(context, url, 'backprop', null);
      const kept = await first_prompt_within(first) && await controlled_within(first);
      check(kept, 'offline: the first visit is not controlled by an active service worker');
      await stop_server(server);
      if (!kept) return;
      await check_sample_run('offline, the first visit', first);
      const reads = await first.evaluate(() => {
        window.neurodes.drawn.length = 0;
        return window.neurodes.reads;
      });
      await first.click('#run-again');
      await next_wait(first, reads);
      await check_sample_run('offline, the first visit run again', first);
      await first.close();
      const index = await context.newPage();
      const listed = await index.goto(`${url}/index.html`).then(
        () => index.locator('#programs a').count(), () => 0);
      check(listed === programs.length, `offline: the start page lists ${listed} programs`);
      await index.close();
      for (const program of programs) {
        const page = await open_page(context, url, program, null);
        check(await first_prompt_within(page), `offline: ${program}'s page has no first prompt`);
        if (program === 'backprop') {
          await page.reload();
          check(await first_prompt_within(page), 'offline: backprop reloaded has no first prompt');
          await check_sample_run('offline, backprop reloaded', page);
        }
        await page.close();
      }
    } finally {
      await context.close();
      server.kill();
    }
  },

  // A new version of the site: the next visit runs it whole, pages and workers, whether
  // the service worker of the last version is still the active one or the new one has
  // taken over, and so does a reload of the only page open; while a page of the old
  // version is open, a new visit runs the old one whole.
  async version_update(browser) {
    const folder = site_copy();
    const { server, url } = await serve(folder);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      publish(folder, 1);
      const visit = await open_page(context, url, 'backprop', null);
      check(await first_prompt_within(visit) && await controlled_within(visit),
            'version_update: the first visit is not controlled by an active service worker');
      await visit.close();
      publish(folder, 2);
      const two = site_files(folder);
      const after = await check_visit('the visit after an update', context, url, 2, two);
      check(await waiting_within(after), 'version_update: version 2 was not installed');
      await after.close();
      const settled = await check_visit('the visit after that', context, url, 2, two);
      check(await controlled_within(settled), 'version_update: version 2 has not taken over');
      publish(folder, 3);
      const three = site_files(folder);
      const during = await check_visit('a visit while version 2 is open', context, url, 2, two);
      check(await waiting_within(during), 'version_update: version 3 was not installed');
      await settled.close();
      await during.close();
      const last = await check_visit('the visit after version 2 is closed', context, url, 3, three);
      check(await controlled_within(last), 'version_update: version 3 has not taken over');
      publish(folder, 4);
      await check_visit('the only page reloaded after an update', context, url, 4, site_files(folder), last);
    } finally {
      await context.close();
      server.kill();
      fs.rmSync(folder, { recursive: true });
    }
  },

  // A file of the site that cannot be loaded, by each kind of what loads it: a program or
  // the program worker's own module (the run ends at once and the page says so in view;
  // Run again ends the same way), the page's own scripts (the status says so in view),
  // the pictures' and the recall panel's workers (each says so in its place). Each
  // worker's script (which fails as an error event) and a module it loads later (which
  // it tells): a worker's failure is told by the name of the file that did not come.
  async failed_load(browser) {
    // [the file missing from the site, what fails: the run, the page's own scripts (which
    // leave no run to try again), the pictures' or the recall panel's worker after a run
    // of seed 1, or the live pictures (the run goes on without them), with the element
    // that tells it]
    for (const [missing, fails, where] of [
      ['backprop.wasm', 'run', '#status'],
      ['backprop.js', 'run', '#status'],
      ['xterm-pty/index.js', 'run', '#status'],
      ['worker/program_worker.js', 'run', '#status'],
      ['page/run_folders.js', 'page', '#status'],
      ['backprop-plot.wasm', 'pictures', '#plot-messages'],
      ['worker/plot_worker.js', 'pictures', '#plot-messages'],
      ['backprop-recall.wasm', 'recall', '#recall-verdict'],
      ['worker/recall_worker.js', 'recall', '#recall-verdict'],
      ['live-pictures.tsv', 'live pictures', '#live'],
      ['worker/trace_reader.js', 'run', '#status'],
    ]) {
      const folder = site_copy();
      fs.rmSync(path.join(folder, missing));
      const { server, url } = await serve(folder);
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      const told = () => page.waitForFunction(([run, selector]) => (!run || window.neurodes.state === 'ended') &&
        /could not be loaded/.test(document.querySelector(selector).textContent), [fails === 'run', where],
      { timeout: 10000 }).then(() => true, () => false);
      try {
        await page.goto(`${url}/terminal.html?program=backprop`);
        if (fails === 'pictures' || fails === 'recall') {
          await next_wait(page, 0);
          await type_key(page, '1\n');
        }
        check(await told(), `${missing} missing: the page does not say it could not be loaded`);
        if (fails !== 'page') {
          check((await page.textContent(where)).includes(`${missing} could not be loaded`),
                `${missing} missing: the page does not name it`);
        }
        if (fails === 'run' || fails === 'page')
          check(await in_view(page, where), `${missing} missing: the status is not in view`);
        if (fails !== 'run') continue;
        await page.evaluate(() => { document.getElementById('status').textContent = ''; });
        const again = await page.click('#run-again', { timeout: 2000 }).then(() => true, () => false);
        check(again && await told(), `${missing} missing: Run again does not end the same way`);
      } finally {
        await page.close();
        server.kill();
        fs.rmSync(folder, { recursive: true });
      }
    }
  },

  // The site over plain http from a name that is not this computer's: no disk of the
  // browser's, so the run's files are kept in memory; the same run as native, and a
  // notice in view on each page that tells what https would give.
  async plain_http(browser, url) {
    await at_plain_http(url, async (school, at) => {
      const page = await open_page(school, at, 'backprop', null);
      if (!await first_prompt_within(page)) {
        check(false, 'plain http: no first prompt within 10 s');
        return;
      }
      const notice = async (p, what) => {
        const text = await p.locator('#notice').textContent({ timeout: 2000 }).catch(() => '');
        check(/https/.test(text) && await in_view(p, '#notice'),
              `plain http: ${what} has no notice in view that mentions https`);
      };
      await notice(page, 'backprop\'s page');
      check(await page.evaluate(() => window.neurodes.kept) === 'memory',
            'plain http: the run\'s files are not said to be kept in memory');
      await check_sample_run('plain http', page);
      await page.close();
      const index = await school.newPage({ viewport: { width: 1280, height: 800 } });
      await index.goto(`${at}/index.html`);
      await notice(index, 'the start page');
      await index.close();
    });
  },
};

// The groups that every engine runs; Chromium runs all.
const every_engine = ['transcripts', 'sample_run', 'ctrl_c_in_training', 'recall', 'recall_long_record',
                      'bottom_after_resize', 'live_pictures'];
const runs_here = (group) => engine === 'chromium' || every_engine.includes(group);
const chosen = (process.env.NEURODES_WEB_TESTS?.split(',') ?? Object.keys(groups)).filter((group) => {
  if (!Object.hasOwn(groups, group)) throw new Error(`no group ${group}`);
  const in_lane = lane === undefined ? engine !== 'chromium' || !apart.includes(group) : group === lane;
  return runs_here(group) && in_lane;
});
const { server, url } = await serve(site);
// Stopped, the process ends its server; each browser's driver ends its browser when the
// process exits.
process.on('exit', () => server.kill());
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));
const started = Date.now();
let browser = null;
try {
  browser = engine === 'chromium' ? await chromium.launch(launch_options)
    : engine === 'firefox' ? await open_firefox(root) : await open_webkit();
  console.log(`${engine} started in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  for (const group of chosen) {
    const group_started = Date.now();
    // A group that fails on its way (a page that does not start, a wait that runs out)
    // fails as a whole; the next group runs.
    try {
      await groups[group](browser, url);
    } catch (error) {
      check(false, `${group}: ${error.message.split('\n')[0]}`);
    }
    console.log(`${group}: ${((Date.now() - group_started) / 1000).toFixed(1)} s`);
  }
} catch (error) {
  check(false, `${engine} does not start: ${error.message}`);
} finally {
  await browser?.close();
  server.kill();
  fs.rmSync(downloads, { recursive: true, force: true });
}
console.log(`browser tests: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
