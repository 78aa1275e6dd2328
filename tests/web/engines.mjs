// Firefox and WebKit behind the part of Playwright's page API that the browser test's
// groups use, so that the same groups run in every engine: Firefox (Debian's ESR) through
// puppeteer-core over WebDriver BiDi, WebKitGTK (Debian's MiniBrowser) through
// WebKitWebDriver's W3C WebDriver protocol under Xvfb. Keys are the browsers' own key
// events (BiDi's and WebDriver's input actions), never events made up in the page.
import { spawn } from 'node:child_process';
import http from 'node:http';
import path from 'node:path';

import { free_port } from './site_server.mjs';

// Playwright's names of the keys the groups press, as WebDriver's key values.
const webdriver_keys = { Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Control: '\uE009',
                         Shift: '\uE008', ArrowRight: '\uE014', ArrowDown: '\uE015', Space: ' ' };

// Playwright's names that puppeteer's keyboard names otherwise.
const puppeteer_keys = { Space: ' ' };

// 'Control+c' as ['Control', 'c']: the keys held down, in order, then let go in reverse.
const chord = (name) => name.split(/\+(?=.)/);

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page part every engine's page shares: what Playwright's locators, fill and
// waitForTimeout do, through the engine's evaluate and its input.
class SharedPage {
  waitForTimeout(ms) {
    return pause(ms);
  }

  // Sets the field's value at once, with no keys, and tells the page with an input
  // event, as Playwright's fill does.
  fill(selector, value) {
    return this.evaluate(([s, v]) => {
      const field = document.querySelector(s);
      field.focus();
      field.value = v;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    }, [selector, value]);
  }

  locator(selector) {
    return {
      count: () => this.evaluate((s) => document.querySelectorAll(s).length, selector),
      textContent: () => this.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector),
      evaluateAll: (f) => this.evaluate_on_all(selector, f),
    };
  }
}

class FirefoxPage extends SharedPage {
  constructor(context, page) {
    super();
    this.context = context;
    this.page = page;
    this.keyboard = {
      press: async (name) => {
        const keys = chord(name).map((key) => puppeteer_keys[key] ?? key);
        for (const key of keys) await page.keyboard.down(key);
        for (const key of keys.reverse()) await page.keyboard.up(key);
      },
      type: (text) => page.keyboard.type(text),
    };
  }

  on(event, f) { this.page.on(event, f); }
  goto(url) { return this.page.goto(url); }
  evaluate(f, arg) { return this.page.evaluate(f, arg); }
  evaluate_on_all(selector, f) { return this.page.$$eval(selector, f); }
  addInitScript(f, arg) { return this.page.evaluateOnNewDocument(f, arg); }
  click(selector) { return this.page.click(selector); }
  focus(selector) { return this.page.focus(selector); }
  setViewportSize(size) { return this.page.setViewport(size); }
  // Playwright's default polling is at each frame.
  waitForFunction(f, arg, { timeout = 30000, polling = 'raf' } = {}) {
    return this.page.waitForFunction(f, { timeout, polling }, arg);
  }

  async close() {
    await this.page.close();
    await this.context.close();
  }
}

// Firefox ESR with puppeteer-core's BiDi, the browser Debian installs (puppeteer downloads
// none: PUPPETEER_SKIP_DOWNLOAD at npm ci). Each page in a context of its own, as
// Playwright's browser.newPage gives: no page sees another's files.
export async function open_firefox(root) {
  const puppeteer = (await import(path.join(
    root, 'web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'))).default;
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr',
    headless: true,
  });
  return {
    async newPage({ viewport = { width: 1280, height: 720 } } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      return new FirefoxPage(context, page);
    },
    close: () => browser.close(),
  };
}

// WebDriver has no script run before a page's own: a page comes through a server of its
// own, which forwards each request to the server the page was last sent to (upstream())
// and puts the page's scripts
// (scripts(), the test's own functions with arguments made JSON) at the top of the
// <head> of every page it serves. Its own port makes the page an origin of its own too,
// whose files, storage and service worker no other page shares, as in Playwright's
// contexts (a service worker of the site's own origin would serve later pages from its
// cache, without their scripts).
function init_script_server(upstream, scripts) {
  const server = http.createServer((request, response) => {
    const forwarded = http.request(`${upstream()}${request.url}`, { method: request.method },
                                   (answer) => {
      if (!/^text\/html/.test(answer.headers['content-type'] ?? '')) {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
        return;
      }
      const parts = [];
      answer.on('data', (part) => parts.push(part));
      answer.on('end', () => {
        const page = Buffer.concat(parts).toString().replace(
          '<head>', `<head>\n<script>${scripts()}</script>`);
        const headers = { ...answer.headers, 'content-length': Buffer.byteLength(page) };
        response.writeHead(answer.statusCode, headers);
        response.end(page);
      });
    });
    forwarded.on('error', () => response.destroy());
    request.pipe(forwarded);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  })));
}

// The page's own errors, kept where a WebDriver client can read them: WebDriver tells
// none of them.
function keep_page_errors() {
  window.neurodes_page_errors = [];
  addEventListener('error', (event) => window.neurodes_page_errors.push(event.message));
  addEventListener('unhandledrejection', (event) => window.neurodes_page_errors.push(
    `unhandled rejection: ${event.reason?.message ?? event.reason}`));
}

// A window of the session. Commands go to the window opened last: the groups that run
// in WebKit have one page open at a time.
class WebKitPage extends SharedPage {
  constructor(driver, handle) {
    super();
    this.driver = driver;
    this.handle = handle;
    this.proxy = null;  // the page's own server, from its first goto on
    this.upstream = null;  // the origin of the last goto's address
    this.init = [`(${keep_page_errors})();`];
    this.on_error = [];
    const actions = (values) => driver.call('POST', '/actions', { actions: [{
      type: 'key', id: 'keyboard',
      actions: [...values.map((value) => ({ type: 'keyDown', value })),
                ...values.reverse().map((value) => ({ type: 'keyUp', value }))],
    }] });
    this.keyboard = {
      press: (name) => actions(chord(name).map((key) => webdriver_keys[key] ?? key)),
      type: async (text) => {
        for (const c of text) await actions([c]);
      },
    };
  }

  on(event, f) {
    if (event === 'pageerror') this.on_error.push(f);
  }

  addInitScript(f, arg) {
    // The JSON with no '<' that could end the script element.
    const json = JSON.stringify(arg ?? null).replaceAll('<', '\\u003c');
    this.init.push(`(${f})(${json});`);
  }

  async goto(url) {
    const at = new URL(url);
    this.upstream = at.origin;
    this.proxy ??= await init_script_server(() => this.upstream, () => this.init.join('\n'));
    await this.driver.call('POST', '/url', { url: new URL(at.pathname + at.search, this.proxy.url).href });
  }

  // The script's value comes back as JSON made in the page, which WebDriver carries as
  // a string: its own conversion of the page's objects is not Playwright's.
  async run(body, args) {
    const answer = await this.driver.call('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => { ${body} }).then(
          (value) => done(value === undefined ? { undefined: true } : { json: JSON.stringify(value) }),
          (error) => done({ error: error instanceof Error
            ? error.name + ': ' + error.message + ' (at ' + error.stack.replaceAll('\\n', ' ') + ')' : String(error) }));`,
      args,
    });
    if (answer.error !== undefined) throw new Error(answer.error);
    return answer.undefined ? undefined : JSON.parse(answer.json);
  }

  evaluate(f, arg) {
    return this.run(`return (${f})(arguments[0]);`, [arg ?? null]);
  }

  evaluate_on_all(selector, f) {
    return this.run(`return (${f})(Array.from(document.querySelectorAll(arguments[0])));`, [selector]);
  }

  // Polled in the page, at each frame or every polling ms, until f(arg) is true or the
  // time runs out.
  async waitForFunction(f, arg, { timeout = 30000, polling = 'raf' } = {}) {
    const found = await this.run(`
      const f = ${f};
      const timeout = arguments[1];
      const polling = arguments[2];
      const end = performance.now() + timeout;
      return new Promise((resolve, reject) => {
        const poll = async () => {
          try {
            const value = await f(arguments[0]);
            if (value) resolve(true);
            else if (performance.now() > end) resolve(false);
            else if (polling === 'raf') requestAnimationFrame(poll);
            else setTimeout(poll, polling);
          } catch (error) {
            reject(error);
          }
        };
        poll();
      });`, [arg ?? null, timeout, polling]);
    if (!found) throw new Error(`waitForFunction: timed out after ${timeout} ms: ${f}`);
    return found;
  }

  async click(selector) {
    const element = await this.driver.call('POST', '/element', { using: 'css selector', value: selector });
    await this.driver.call('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  // The window's size that gives a viewport of size: the window's own parts (MiniBrowser's
  // toolbar) are measured and added.
  async setViewportSize({ width, height }) {
    await this.driver.call('POST', '/window/rect', { width, height });
    const [inner_width, inner_height] = await this.evaluate(() => [innerWidth, innerHeight]);
    if (inner_width !== width || inner_height !== height) {
      await this.driver.call('POST', '/window/rect', { width: 2 * width - inner_width,
                                                       height: 2 * height - inner_height });
    }
  }

  async close() {
    // A page whose document went away (a crash) has no errors left to tell.
    const errors = await this.evaluate(() => window.neurodes_page_errors ?? []).catch(() => []);
    for (const message of errors) for (const f of this.on_error) f(new Error(message));
    await this.driver.call('POST', '/window', { handle: this.handle });
    await this.driver.call('DELETE', '/window');
    await this.driver.call('POST', '/window', { handle: this.driver.home });
    this.proxy?.close();
  }
}

// WebKitGTK's MiniBrowser driven by WebKitWebDriver, both from Debian, on an Xvfb display
// of their own (xvfb-run -a picks a free one). The capability browserName 'MiniBrowser' is
// enough: Debian's driver starts libwebkit2gtk-4.1's MiniBrowser itself, with the
// --automation that lets it be driven (as webkitgtk:browserOptions' binary and args would
// name it). Each page is a window of its own; the window the session opened with stays
// open, else the session would end with its last window.
export async function open_webkit() {
  const port = await free_port();
  // Its own process group: the test ends xvfb-run, Xvfb, the driver and the browser together.
  const driver_process = spawn('xvfb-run', ['-a', '-s', '-screen 0 1920x1200x24', 'WebKitWebDriver',
                                            '--host=127.0.0.1', `--port=${port}`],
                               { detached: true, stdio: ['ignore', 'ignore', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  let session = null;
  const driver = {
    home: null,
    // A browser that cannot start (no display, no OpenGL) leaves the driver waiting for
    // good: a command has 30 s to start the session, 5 minutes to do anything else.
    async call(method, command, body) {
      const response = await fetch(`${base}/session${session === null ? '' : `/${session}`}${command}`, {
        method, headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(session === null ? 30000 : 300000),
      });
      const { value } = await response.json();
      if (!response.ok) throw new Error(`WebDriver ${command}: ${value.error}: ${value.message}`);
      return value;
    },
  };
  const end = () => {
    try {
      process.kill(-driver_process.pid, 'SIGTERM');
    } catch {
      // Already ended.
    }
  };
  process.on('exit', end);
  try {
    // The driver listens once Xvfb has started it.
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`${base}/status`);
        break;
      } catch (error) {
        if (tries === 100) throw error;
        await pause(100);
      }
    }
    const created = await driver.call('POST', '', { capabilities: { alwaysMatch: {
      browserName: 'MiniBrowser' } } });
    session = created.sessionId;
    // A script's time is bounded by the page's own polling (waitForFunction's timeout).
    await driver.call('POST', '/timeouts', { script: 600000 });
    driver.home = await driver.call('GET', '/window');
  } catch (error) {
    end();
    throw error;
  }
  return {
    async newPage({ viewport = { width: 1280, height: 720 } } = {}) {
      const { handle } = await driver.call('POST', '/window/new', { type: 'window' });
      await driver.call('POST', '/window', { handle });
      const page = new WebKitPage(driver, handle);
      await page.setViewportSize(viewport);
      return page;
    },
    async close() {
      await driver.call('DELETE', '').catch(() => {});
      end();
    },
  };
}
