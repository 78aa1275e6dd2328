// The site's service worker (a classic script: not every browser runs a module as one),
// run by the browser beside the pages of its folder: it keeps one version of the site
// whole in a cache of its own, so that a page once visited runs offline, and a visit
// after an update runs the new version whole, never a mixture of two. The build writes
// in site_version and site_files (service_worker_files.cmake): every file the pages and
// their workers fetch, by its path in the site, with its SHA-256 in hex.
const site_version = '';
const site_files = {};

// The site's folder (its address ends in /), and the cache of this version: named for
// the folder too, since two copies of the site at two folders of one host share the
// caches of its origin.
const site = new URL(registration.scope);
const cache_prefix = `neurodes ${site.href} `;
const cache_name = cache_prefix + site_version;
// How long a visit waits for the site's service_worker.js to tell its version, before
// it runs the version kept here.
const version_wait_ms = 3000;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// The path in the site of the file at url, where it is one of site_files (its query
// ignored: terminal.html?program=backprop is terminal.html), else null.
function site_file(url) {
  if (url.origin !== site.origin || !url.pathname.startsWith(site.pathname)) return null;
  const file = url.pathname.slice(site.pathname.length) || 'index.html';
  return Object.hasOwn(site_files, file) ? file : null;
}

// Every file fetched whole from the server ('reload': a server's dates and tags may not
// tell a file changed within the same second), and checked against its hash before any
// is kept: a site caught while it is copied to its host,
// or a file that fails, fails the install, and the version before stays in use.
async function keep_site() {
  const fetched = await Promise.all(Object.entries(site_files).map(async ([file, sha256]) => {
    const response = await fetch(new URL(file, site), { cache: 'reload' });
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha256)
      throw new Error(`${file} is not the file of version ${site_version}`);
    const type = response.headers.get('Content-Type');
    return [file, new Response(bytes, { headers: type === null ? {} : { 'Content-Type': type } })];
  }));
  const cache = await caches.open(cache_name);
  try {
    await Promise.all(fetched.map(([file, response]) => cache.put(new URL(file, site), response)));
  } catch (error) {
    await caches.delete(cache_name);
    throw error;
  }
}

addEventListener('install', (event) => event.waitUntil(keep_site()));

// The caches of other versions go; the pages open now are this worker's, so that the
// first visit's page runs offline from its next run.
addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys())
    if (name.startsWith(cache_prefix) && name !== cache_name) await caches.delete(name);
  await clients.claim();
})()));

// At a visit (request, a navigation): where the site now has another version and no
// page or worker uses this one, its cache goes, so that the visit and all it loads come
// from the server whole (the new version, whose worker the browser installs meanwhile
// and which takes over once the visit's page is closed). Where a page of this version is
// open, the visit gets this version, whole. Where the server does not answer in time,
// the cache serves. The version is read out of the text as data: nothing fetched is run.
async function follow_update(request) {
  const timeout = new AbortController();
  const timer = setTimeout(() => timeout.abort(), version_wait_ms);
  let text = '';
  try {
    const response = await fetch(new URL('service_worker.js', site),
                                 { cache: 'reload', signal: timeout.signal });
    if (response.ok) text = await response.text();
  } catch {
    return;
  } finally {
    clearTimeout(timer);
  }
  const found = /^const site_version = '([0-9a-f]{64})';$/m.exec(text);
  if (found === null || found[1] === site_version) return;
  // A page reloaded is open until its new load comes: where it is the only page of the
  // site (the workers then are its own), it is no other page. (The browser tells no
  // visit which page it replaces.)
  const users = await clients.matchAll({ type: 'all' });
  const pages = users.filter((client) => client.type === 'window');
  const reloaded = request.cache === 'no-cache' && pages.length === 1 && pages[0].url === request.url;
  if (users.length === 0 || reloaded) await caches.delete(cache_name);
}

// A file from the cache of this version, else whole from the server, past the browser's
// HTTP cache, which may hold another version's. A new response, of no address: the HTML
// standard gives a worker its script's response's address, and a cached one's is the
// address it was kept at, without the query that names the worker's program.
async function answer(request, file) {
  if (request.mode === 'navigate') await follow_update(request);
  const kept = await caches.match(new URL(file, site), { cacheName: cache_name });
  if (kept === undefined) return fetch(request, { cache: 'reload' });
  return new Response(kept.body, { status: kept.status, headers: kept.headers });
}

addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = site_file(new URL(event.request.url));
  if (file !== null) event.respondWith(answer(event.request, file));
});
