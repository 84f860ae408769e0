// Offline play: the build's files are cached when the worker installs, and
// served from that cache first. The cache is named after a hash of the
// files (filled in when the site is staged), so a new build installs a new
// worker; it takes over once every page of the old build is closed, or when
// a page asks it to and then reloads, so one page never mixes the old
// build's script with the new build's wasm.
const CACHE = 'shelfword-__SHELFWORD_VERSION__';

// Each file with the start of its SHA-256 (hex): the page has just
// downloaded every one, so the browser's cache answers without a request
// when what it holds is this build's file; anything else is fetched anew.
const FILES = __SHELFWORD_FILES__;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
const take = (cache, [file, hash]) =>
  fetch(file, {cache: 'force-cache'})
    .then((r) => r.ok && r.clone().arrayBuffer().then((b) => crypto.subtle.digest('SHA-256', b))
                                   .then((d) => hex(d).startsWith(hash) && r))
    .catch(() => null)
    .then((r) => r || fetch(file, {cache: 'no-cache'}))
    .then((r) => {
      if (!r.ok) throw new Error(`${file} answered ${r.status}`);
      return cache.put(file, r);
    });

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((f) => take(cache, f)))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith('shelfword-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page is cached once, as './'.
  const key = url.pathname.endsWith('/index.html') ? new URL('./', self.location.href).href : request;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(key, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(request)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});
