// A small web server for the site: loopback only, compressed (brotli or gzip, as the browser
// accepts: the build's own .br and .gz copies where it made them), with validators and cache
// headers and the page's Content-Security-Policy.
//
//   node web/serve.mjs SITE [PORT]     (scripts/web.sh serve)
//
// The browser test uses it too (siteServer), with its fixtures beside the site and the test
// page (test.html: the page with web/test-page.js ahead of page.js). Never ships in the site.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.script': 'text/plain; charset=utf-8', '.json': 'application/json',
};
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.data', '.svg', '.webmanifest', '.script', '.json']);

// The policy the page sets in its meta element, as a header (which can also forbid framing).
export function pagePolicy(site) {
  const html = readFileSync(path.join(site, 'index.html'), 'utf8');
  const m = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(html);
  return m ? `${m[1]}; frame-ancestors 'none'` : "default-src 'self'; frame-ancestors 'none'";
}

// options: site (folder), extra (folders looked in after the site), testPage (serve test.html),
// log (called for each response with {name, bytes, encoding}).
export function siteServer({ site, extra = [], testPage = false, log = null }) {
  const policy = pagePolicy(site);
  const cache = new Map();  // name -> { mtime, body, etag, br, gzip }

  function testHtml() {
    const html = readFileSync(path.join(site, 'index.html'), 'utf8');
    return Buffer.from(html.replace('<script src="page.js"></script>',
      '<script src="test-page.js"></script>\n<script src="page.js"></script>'));
  }
  function lookup(name) {
    if (testPage && name === 'test.html') return { file: path.join(site, 'index.html'), body: testHtml, key: 'test.html' };
    if (testPage && name === 'test-page.js') return { file: path.join(here, 'test-page.js') };
    for (const dir of [site, ...extra]) {
      const file = path.join(dir, name);
      if (existsSync(file) && statSync(file).isFile()) return { file };
    }
    return null;
  }
  function entry(found, name) {
    const mtime = statSync(found.file).mtimeMs;
    const key = found.key || found.file;
    const had = cache.get(key);
    if (had && had.mtime === mtime) return had;
    const body = found.body ? found.body() : readFileSync(found.file);
    const made = { mtime, body, etag: '"' + createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"' };
    // The build's own compressed copies (web/precompress.mjs), when they are of this file.
    const ready = (suffix) => {
      const file = found.file + suffix;
      return !found.body && existsSync(file) && statSync(file).mtimeMs >= mtime ? readFileSync(file) : null;
    };
    if (compressible.has(path.extname(name)) && ready('.br') && ready('.gz')) {
      made.br = ready('.br');
      made.gzip = ready('.gz');
    } else if (compressible.has(path.extname(name))) {
      made.br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
      made.gzip = gzipSync(body, { level: 9 });
    }
    cache.set(key, made);
    return made;
  }

  return createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.split('/').some((part) => part === '..' || part.startsWith('.')) || name.includes('\0')) {
      res.writeHead(400).end();
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405, { Allow: 'GET, HEAD' }).end(); return; }
    const found = lookup(name);
    if (!found) { res.writeHead(404).end(); return; }
    const e = entry(found, name);
    const headers = {
      'Content-Type': types[path.extname(name)] || 'application/octet-stream',
      // Every file keeps its name from build to build: the browser asks again each time (a
      // 304 when it has this one), and the service worker keeps the offline copy.
      'Cache-Control': 'no-cache',
      ETag: e.etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
    };
    if (path.extname(name) === '.html') headers['Content-Security-Policy'] = policy;
    if (name === 'sw.js') headers['Service-Worker-Allowed'] = '/';
    if (req.headers['if-none-match'] === e.etag) {
      res.writeHead(304, headers).end();
      if (log) log({ name, bytes: 0, encoding: 'not modified' });
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    let body = e.body;
    let encoding = 'identity';
    if (e.br && /\bbr\b/.test(accepts)) { body = e.br; encoding = 'br'; }
    else if (e.gzip && /\bgzip\b/.test(accepts)) { body = e.gzip; encoding = 'gzip'; }
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (log) log({ name, bytes: body.length, encoding });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = path.resolve(process.argv[2] || 'build/web/dist');
  const port = Number(process.argv[3] || 8080);
  siteServer({ site }).listen(port, '127.0.0.1', () => {
    console.log(`web: serving ${site} at http://127.0.0.1:${port}/ (Ctrl-C stops)`);
  });
}
