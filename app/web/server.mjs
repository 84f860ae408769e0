// A small static file server for the web build: the right types for wasm
// and the manifest, brotli or gzip for clients that take them (the staged
// .br and .gz copies beside a file, or gzip made once when there are none),
// and revalidation (ETag) so a reload picks up a new build at once.
//   node server.mjs --root DIR [--host ADDRESS] [--port N]
// Port 0 takes any free port; the address is printed once serving.
import {createReadStream, promises as fs} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.atlas': 'application/octet-stream',
  '.pack': 'application/octet-stream',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
};
// Images are compressed already.
export const COMPRESS = new Set(['.html', '.js', '.mjs', '.wasm', '.atlas', '.pack', '.data', '.json', '.webmanifest', '.svg', '.ttf']);

// The encodings a request's Accept-Encoding takes (a zero quality refuses).
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// A staged compressed copy of `file`, when there is one at least as new.
async function staged(file, suffix, stat) {
  try {
    const copy = await fs.stat(file + suffix);
    return copy.isFile() && copy.mtimeMs >= stat.mtimeMs ? {path: file + suffix, size: copy.size} : null;
  } catch {
    return null;
  }
}

// `sent`, when given, hears of every answer: {file, status, encoding, bytes}.
export function startServer({root, host = '127.0.0.1', port = 8080, log = () => {}, sent = () => {}}) {
  const base = path.resolve(root);
  const gzipped = new Map();  // path -> {etag, body}

  const handle = async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
      log(`404 ${name}`);
      return;
    }
    const ext = path.extname(file).toLowerCase();
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      sent({file, status: 304, encoding: null, bytes: 0});
      return;
    }
    const accepted = COMPRESS.has(ext) ? acceptedEncodings(req.headers['accept-encoding']) : new Set();
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!accepted.has(encoding)) continue;
      const copy = await staged(file, suffix, stat);
      if (!copy) continue;
      res.writeHead(200, {...headers, 'Content-Encoding': encoding, 'Content-Length': copy.size});
      sent({file, status: 200, encoding, bytes: copy.size});
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      createReadStream(copy.path).pipe(res);
      return;
    }
    if (accepted.has('gzip')) {
      let entry = gzipped.get(file);
      if (!entry || entry.etag !== etag) {
        entry = {etag, body: gzipSync(await fs.readFile(file), {level: 9})};
        gzipped.set(file, entry);
      }
      res.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Content-Length': entry.body.length});
      sent({file, status: 200, encoding: 'gzip', bytes: entry.body.length});
      res.end(req.method === 'HEAD' ? undefined : entry.body);
      return;
    }
    res.writeHead(200, {...headers, 'Content-Length': stat.size});
    sent({file, status: 200, encoding: null, bytes: stat.size});
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(file).pipe(res);
  };

  const server = http.createServer((req, res) => {
    handle(req, res).catch((e) => {
      log(`500 ${req.url}: ${e.message}`);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      const address = server.address();
      const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      resolve({server, url: `http://${shown}:${address.port}/`});
    });
  });
}

async function main() {
  const args = process.argv.slice(2);
  const options = {root: null, host: '127.0.0.1', port: 8080};
  for (let i = 0; i < args.length; ++i) {
    const value = () => {
      if (i + 1 >= args.length) throw new Error(`${args[i]} needs a value`);
      return args[++i];
    };
    if (args[i] === '--root') {
      options.root = value();
    } else if (args[i] === '--host') {
      options.host = value();
    } else if (args[i] === '--port') {
      const text = value();
      const port = Number(text);
      if (!/^\d+$/.test(text) || port > 65535) throw new Error(`--port expects 0 to 65535, got '${text}'`);
      options.port = port;
    } else {
      throw new Error(`unknown option '${args[i]}' (--root DIR, --host ADDRESS, --port N)`);
    }
  }
  if (!options.root) throw new Error('--root DIR is required');
  try {
    await fs.access(path.join(options.root, 'index.html'));
  } catch {
    throw new Error(`${options.root} holds no index.html: build the web version first`);
  }
  let started;
  try {
    started = await startServer({...options, log: (line) => console.error(line)});
  } catch (e) {
    if (e.code === 'EADDRINUSE') throw new Error(`port ${options.port} on ${options.host} is in use: try --port N`);
    throw e;
  }
  console.log(`Shelfword: serving ${options.root} at ${started.url}`);
  if (!['127.0.0.1', 'localhost', '::1'].includes(options.host))
    console.log(`  reachable from other machines on ${options.host}; offline play needs localhost or HTTPS`);
  console.log('  press Ctrl-C to stop');
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  });
}
