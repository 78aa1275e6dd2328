// The keys typed while a program's page loads, with nothing focused, as the terminal
// would give them, kept until the terminal takes the keyboard (terminal.js). A classic
// script in the page's head, so that it listens from the start: the page's modules run
// only once the whole page is parsed, and a key typed before would be lost.
'use strict';
{
  const early_keys = [];
  const control_keys = { c: '\x03', d: '\x04' };
  function keep_early_key(event) {
    if (event.target !== document.body && event.target !== document.documentElement) return;
    const control = event.ctrlKey && !event.altKey && !event.metaKey;
    if (control && control_keys[event.key.toLowerCase()] !== undefined) {
      early_keys.push(control_keys[event.key.toLowerCase()]);
    } else if (event.ctrlKey || event.altKey || event.metaKey) {
      return;
    } else if (event.key === 'Enter') {
      early_keys.push('\r');
    } else if (event.key === 'Backspace') {
      early_keys.push('\x7f');
    } else if ([...event.key].length === 1) {
      early_keys.push(event.key);
    } else {
      return;
    }
    event.preventDefault();
  }
  addEventListener('keydown', keep_early_key, true);
  // The keys kept, as one text, and no more kept from now on.
  window.neurodes_early_keys = {
    take() {
      removeEventListener('keydown', keep_early_key, true);
      return early_keys.splice(0).join('');
    },
  };
}
