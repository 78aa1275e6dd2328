// Why a worker of the page could not load, in plain words: each file it loads fetched
// again, in the order it loads them, and the first that does not come as it must told,
// with the likely cause. (The browser tells a worker's failed load as an error with no
// word of which file or why.)

// The text for the first of files (names in the site) that does not load, or null where
// each one comes as it must (then the fault is in what one of them holds).
export async function load_fault(files) {
  for (const file of files) {
    let response = null;
    try {
      response = await fetch(file, { cache: 'no-store' });
    } catch {
      return `${file} could not be loaded: the site cannot be reached (the network is ` +
        'down, or the server has stopped)';
    }
    if (!response.ok) {
      return `${file} could not be loaded: the server answers ${response.status} ` +
        `${response.statusText}`.trimEnd() + ' (the site is missing this file)';
    }
    const type = (response.headers.get('content-type') ?? '').split(';')[0].trim();
    const wanted = file.endsWith('.wasm') ? /^application\/wasm$/ : /^(text|application)\/javascript$/;
    if (/\.(js|wasm)$/.test(file) && !wanted.test(type)) {
      return `${file} could not be loaded: the server gives it the type ${type || 'none'}, ` +
        `which the browser does not run (the server must type .js files as text/javascript ` +
        'and .wasm files as application/wasm)';
    }
  }
  return null;
}
