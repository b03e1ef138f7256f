// The offline copy of the site: every file of one build, cached under that build's version.
// A new build is a new worker (its version differs); it caches its own files beside the old
// ones and takes over only when no page of the old build is open, then drops the old cache:
// a page never mixes files of two builds.
'use strict';

const version = '@WW_BUILD_VERSION@';
const files = [@WW_SITE_FILES@];
const cacheName = 'wordwheel-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('wordwheel-') && n !== cacheName).map((n) => caches.delete(n)))));
});

// This build's files from its cache (the page's address with a query is the page); anything
// else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!files.includes(name)) return;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(name)).then((hit) => hit || fetch(request)));
});
