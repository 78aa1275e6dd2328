// On the page's thread of every page: registers the site's service worker
// (service_worker.js, which keeps the site for offline use) once the page has loaded,
// so that it never holds back the first prompt. Its scope is the page's folder. Where
// the browser has none (plain http) or refuses it, the page works online all the same.
addEventListener('load', () => {
  navigator.serviceWorker?.register('service_worker.js').catch(() => {});
});
