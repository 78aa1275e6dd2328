// A script of the page that could not be loaded (missing from the site, served as a type
// the browser does not run, or the network gone) told in the status line, in view: a
// module that fails to load runs nothing, and the page would stay at "Loading…" with no
// word of why. A classic script in the page's head, so that it listens before the other
// scripts load.
'use strict';
addEventListener('error', (event) => {
  if (!(event.target instanceof HTMLScriptElement)) return;
  // Named by its path in the site, from the page's folder.
  const file = event.target.src === '' ? 'a script of the page'
    : new URL(event.target.src).pathname.slice(new URL('.', location.href).pathname.length);
  const tell = () => {
    const status = document.getElementById('status') ?? document.querySelector('main');
    const line = document.createElement('p');
    line.setAttribute('role', 'alert');
    line.textContent = `The page could not start: ${file} (or a file it imports) could not ` +
      'be loaded. The site may be missing files, its server may give .js files a type ' +
      'other than JavaScript, or the network may be down. Reload the page to try again.';
    if (status.id === 'status') status.replaceChildren(line);
    else status.prepend(line);
    line.scrollIntoView({ block: 'nearest' });
  };
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', tell);
  else tell();
}, true);
