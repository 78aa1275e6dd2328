// The web edition in headless Chromium, typed to as a user types: key events into the
// page, each line when the program waits for it, compared byte for byte with the native
// program on a pseudo-terminal given the same keys at the same waits (native_session.py):
// every byte drawn in the terminal, the exit status and every file left behind. One
// browser for the whole table, a fresh page per case. Then the page's own cases, the
// speed figures and the screenshots.
//
//   node tests/web/browser_test.mjs SITE NATIVE_BIN [SCREENSHOT_FOLDER]
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = await import(path.join(root, 'web/node_modules/playwright-core/index.mjs'));
const [site, native_bin, screenshots] = process.argv.slice(2).map((a) => path.resolve(a));
const programs = ['adaline', 'outstar', 'backprop'];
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
  for (const [file, text] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), text);
  const result = JSON.parse(execFileSync('python3', [
    path.join(root, 'tests/web/native_session.py'), path.join(native_bin, program), folder,
    JSON.stringify(keys.map((key) => key.replaceAll('\n', '\r')))]).toString());
  const left = {};
  for (const file of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, file));
    if (files[file] !== bytes.toString()) left[file] = bytes;
  }
  fs.rmSync(folder, { recursive: true });
  return { bytes: Buffer.from(result.bytes, 'base64'), status: result.status, left,
           after_key: result.after_key };
}

function serve() {
  return new Promise((resolve) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
                         { cwd: site, stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(data.toString());
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}` });
    });
  });
}

const key_names = { '\n': 'Enter', '\x7f': 'Backspace', '\x03': 'Control+c', '\x04': 'Control+d' };

async function type_key(page, key) {
  for (const c of key) {
    if (key_names[c]) await page.keyboard.press(key_names[c]);
    else await page.keyboard.type(c);
  }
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

async function open_page(browser, url, program, files) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.on('pageerror', (error) => console.log(`${program}: page error: ${error.message}`));
  if (files !== null) await page.addInitScript((f) => { window.neurodes_folder = f; }, files);
  // When each key was pressed, as the page's clock tells it.
  await page.addInitScript(() => {
    window.neurodes_keys = [];
    addEventListener('keydown', (event) => window.neurodes_keys.push(event.timeStamp), true);
  });
  await page.goto(`${url}/terminal.html?program=${program}&record`);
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
  const { bytes, end } = await drawn_bytes(page);
  const { status, left } = await page.evaluate(() => {
    const left = {};
    for (const [file, b] of Object.entries(window.neurodes.left))
      left[file] = btoa(Array.from(b, (c) => String.fromCharCode(c)).join(''));
    return { status: window.neurodes.status, left };
  });
  return { bytes, status, left: Object.fromEntries(Object.entries(left).map(
    ([file, b]) => [file, Buffer.from(b, 'base64')])), after_key: sent.map((t) => (end - t) / 1000) };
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
    for (const file of fs.readdirSync(given)) files[file] = fs.readFileSync(path.join(given, file), 'utf8');
  if (fs.existsSync(path.join(folder, 'from'))) {
    for (const line of fs.readFileSync(path.join(folder, 'from'), 'utf8').split('\n')) {
      const [file, from] = line.split(' ');
      if (file) files[file] = fs.readFileSync(path.join(root, from), 'utf8');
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

const { server, url } = await serve();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const started = Date.now();
try {
  // The typed transcripts.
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

  const alphabet = fs.readFileSync(path.join(root, 'examples/alphabet'), 'utf8');
  const own = [
    ['Backspace at the seed prompt', 'adaline', {}, ['12\x7f\x7f1\n', '1\n', '0\n']],
    ['Ctrl-C at a prompt', 'outstar', null, ['1\n', '\x03']],
    ['Ctrl-D at a prompt', 'backprop', { alphabet }, ['\x04']],
    ['an alphabet of three letters', 'backprop',
     { alphabet: fs.readFileSync(path.join(root, 'tests/transcripts/backprop/full_run_seed_1/files/alphabet'), 'utf8') },
     ['1\n']],
    ['a file that is not an alphabet', 'backprop', { alphabet: 'not an alphabet\n' }, ['1\n']],
  ];
  for (const [what, program, files, keys] of own) {
    const sample = files ?? { pattern: fs.readFileSync(path.join(root, 'examples/pattern'), 'utf8') };
    const page = await open_page(browser, url, program, files === null ? null : {});
    if (files !== null && Object.keys(files).length > 0) {
      // Uploaded through the file chooser, while the program waits at its first prompt.
      const [file, text] = Object.entries(files)[0];
      await next_wait(page, 0);
      await page.setInputFiles('#file-chooser', { name: file, mimeType: 'text/plain',
                                                   buffer: Buffer.from(text) });
      await page.waitForFunction((t) => document.getElementById('file-text').value === t, text);
    }
    const result = await browser_run(page, keys);
    // The uploaded file is the page's, not the program's.
    for (const file of Object.keys(files ?? {})) delete result.left[file];
    compare(what, result, native_run(program, sample, keys));
    await page.close();
  }

  // What is typed is on the screen before its line ends: the echo, and Backspace's.
  {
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
  }

  // Run again, from the keyboard (the button has the focus once a run has ended): a fresh
  // run, with the same bytes, status and files as the first.
  {
    const { files, keys } = transcript_case('outstar', 'default_constants_session');
    const page = await open_page(browser, url, 'outstar', files);
    const first = await browser_run(page, keys);
    const reads = await page.evaluate(() => {
      window.neurodes.drawn.length = 0;
      return window.neurodes.reads;
    });
    await page.keyboard.press('Enter');
    await next_wait(page, reads);
    compare('outstar run again', await browser_run(page, keys), first);
    await page.close();
  }

  // The sample run of backprop, seed 1: its record downloaded from the page against the
  // native one, the pictures' tables against native backprop-plot --data, and the time
  // from the Enter after the seed to the end against the native program's.
  {
    const page = await open_page(browser, url, 'backprop', null);
    const browser_result = await browser_run(page, ['1\n']);
    const native = native_run('backprop', { alphabet }, ['1\n']);
    compare('backprop seed 1', browser_result, native);
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.click('#downloads a[download="backprop.out"]')]);
    const downloaded = fs.readFileSync(await download.path());
    check(downloaded.equals(native.left['backprop.out']), 'downloaded backprop.out differs');
    await page.waitForFunction(() => window.neurodes.pictures === true);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
    fs.writeFileSync(path.join(folder, 'backprop.out'), downloaded);
    execFileSync(path.join(native_bin, 'backprop-plot'), ['--data'], { cwd: folder });
    for (const file of ['backprop-error.tsv', 'backprop-weights.tsv', 'backprop-responses.tsv']) {
      const link = page.locator(`a[download="${file}"]`);
      if (await link.count() === 0) continue;  // drawn as pictures: the tables are inside
      const [table] = await Promise.all([page.waitForEvent('download'), link.click()]);
      check(fs.readFileSync(await table.path()).equals(fs.readFileSync(path.join(folder, file))),
            `${file} differs from native backprop-plot --data`);
    }
    fs.rmSync(folder, { recursive: true });
    // Medians of five runs each, fresh pages: the machine is noisy.
    const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const web_times = [browser_result.after_key[0]];
    const native_times = [native.after_key[0]];
    for (let n = 1; n < 5; ++n) {
      const again = await open_page(browser, url, 'backprop', null);
      web_times.push((await browser_run(again, ['1\n'])).after_key[0]);
      await again.close();
      native_times.push(native_run('backprop', { alphabet }, ['1\n']).after_key[0]);
    }
    const web_seconds = median(web_times);
    const native_seconds = median(native_times);
    console.log(`backprop seed 1 from the Enter after the seed to its last line, median of 5: ` +
                `${web_seconds.toFixed(3)} s in the page, ${native_seconds.toFixed(3)} s native ` +
                `on a pseudo-terminal (page ${web_times.map((t) => t.toFixed(3)).join(' ')}; ` +
                `native ${native_times.map((t) => t.toFixed(3)).join(' ')})`);
    // The native program on a pseudo-terminal writes once a pass, no longer a line at a
    // time, and takes 4 to 5 ms where it took 13 to 16: against that run the page took 6
    // to 8 times, and 9 to 14 without the terminal's warm-up; against this one it takes
    // about 20 times. The aim is 30 times at most: the test fails above 45, a real loss of
    // speed, and tells the ratio either way.
    const ratio = web_seconds / native_seconds;
    console.log(`backprop seed 1: the page takes ${ratio.toFixed(1)} times the native time` +
                (ratio > 30 ? ', above the aim of 30' : ''));
    check(ratio <= 45, 'backprop seed 1 more than 45 times slower');
    await page.close();
  }

  // Ctrl-C during a training that never ends (a desired output of 2): whole records,
  // status 130, the stop acted on within 0.5 s, the pictures of the stopped run drawn.
  {
    const endless = alphabet.replace('0  1  0  0  0  0  0  1', '0  1  0  0  0  0  0  2');
    const page = await open_page(browser, url, 'backprop', { alphabet: endless });
    await next_wait(page, 0);
    await type_key(page, '1\n');
    await page.waitForTimeout(2000);
    const before = await page.evaluate(() => performance.now());
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => window.neurodes.state === 'ended');
    const { status, ended_at, shown_at } = await page.evaluate(() => {
      const n = window.neurodes;
      const [taken_in] = n.drawn.find(([, chunk]) => new TextDecoder().decode(chunk).includes('^C'));
      return { status: n.status, ended_at: n.ended_at,
               shown_at: n.rendered.find((time) => time >= taken_in) };
    });
    console.log(`Ctrl-C during training: ^C shown after ${((shown_at - before) / 1000).toFixed(3)} s, ` +
                `the program ended after ${((ended_at - before) / 1000).toFixed(3)} s`);
    check(shown_at - before < 500 && ended_at - before < 500, 'Ctrl-C took too long');
    check(status === 130, `Ctrl-C during training: status ${status}`);
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.click('#downloads a[download="backprop.out"]')]);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'neurodes-web-'));
    fs.copyFileSync(await download.path(), path.join(folder, 'backprop.out'));
    // Whole records: what the plotter reads of them ends with a whole pass.
    const plot = spawnSync(path.join(native_bin, 'backprop-plot'), ['--data'], { cwd: folder });
    check(plot.status === 0 && /before the end of training; wrote passes 1 to \d+\n$/.test(plot.stderr),
          `stopped record: ${plot.stderr}`);
    fs.rmSync(folder, { recursive: true });
    await page.waitForFunction(() => window.neurodes.pictures === true);
    const drawn = await page.locator('#figures img').evaluateAll((images) => images.map((i) => i.alt));
    check(drawn.join() === 'backprop-error.svg', `stopped run: pictures ${drawn.join()}`);
    await page.close();
  }

  // The first prompt's time from the page's load, and the screenshots: each page at
  // 1280x800 and 390x844, the terminal wholly inside the window, no horizontal scroll.
  // The time is the median of three loads (these two and one more): the machine is noisy.
  const first_prompts = Object.fromEntries(programs.map((program) => [program, []]));
  const first_prompt = async (page) => {
    await page.waitForFunction(() => window.neurodes.state === 'reading');
    return page.evaluate(() => performance.now());
  };
  for (const [width, height] of [[1280, 800], [390, 844]]) {
    for (const program of ['index', ...programs]) {
      const page = await browser.newPage({ viewport: { width, height } });
      await page.goto(program === 'index' ? `${url}/index.html`
                                          : `${url}/terminal.html?program=${program}`);
      if (program !== 'index') {
        first_prompts[program].push(await first_prompt(page));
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
        if (screenshots)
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
} finally {
  await browser.close();
  server.kill();
}
console.log(`browser tests: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
