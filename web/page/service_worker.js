// The site's service worker: on the first visit it keeps every file of this
// build in a cache named after the build, and from then on answers from
// there, so the page opens and runs without a network. A new build comes
// with a new worker (the browser compares it on each visit), which fetches
// the new files, takes over at once and deletes the older caches; the open
// page then says once that a reload shows the new version.
const Version = "kelmaritor-version";
const Files = ["kelmaritor-files"];
const Prefix = "kelmaritor-";
const CacheName = Prefix + Version;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    // Past the browser's HTTP cache, so the files are this build's.
    await cache.addAll(Files.map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(Prefix) && name !== CacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page itself under any address of the folder ("./", "index.html", with
// a query); every other file by its address; anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const scope = self.registration.scope;
  const url = new URL(request.url);
  url.hash = "";
  url.search = "";
  if (!url.href.startsWith(scope)) return;
  const path = url.href.slice(scope.length);
  const file = path === "" || (request.mode === "navigate" && path === "index.html") ? "index.html" : path;
  if (!Files.includes(file)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CacheName);
    return (await cache.match(file)) ?? fetch(request);
  })());
});
