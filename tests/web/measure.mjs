// Measures what a phone downloads to start the web build and how soon it
// draws: the bytes on the wire (the server gzips) of every request of a
// first visit, each file's gzip -9 size, and the time from navigation to the
// first drawn frame, cold (fresh profile) and warm (from the service
// worker's cache), as the median of several runs.
//   node measure.mjs [RUNS]        (the site in build/web/site, or $SW_WEB_SITE)
import {existsSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {startServer} from '../../app/web/server.mjs';
import {launchPhone} from './chromium.mjs';
import {GamePage} from './GamePage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SW_WEB_SITE || path.resolve(here, '../../build/web/site');
const runs = Number(process.argv[2] || 5);
if (!existsSync(path.join(site, 'index.html'))) {
  console.error(`measure: no web build in ${site}`);
  process.exit(1);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

const {server, url} = await startServer({root: site, port: 0});
const cold = [];
const warm = [];
let wire = null;
try {
  for (let i = 0; i < runs; ++i) {
    const browser = await launchPhone();
    try {
      const page = browser.context.pages()[0] || (await browser.context.newPage());
      const requests = [];
      page.on('requestfinished', async (request) => {
        const sizes = await request.sizes().catch(() => null);
        if (sizes) requests.push({url: request.url(), body: sizes.responseBodySize, headers: sizes.responseHeadersSize});
      });
      const game = new GamePage(page);
      await page.goto(url);
      await game.waitForFirstFrame();
      cold.push(await page.evaluate(() => window.shelfwordFirstFrameMs));
      await page.waitForTimeout(300);
      // Answers the service worker served have no sizes of their own.
      if (!wire) wire = requests.filter((r) => !r.url.endsWith('sw.js') && r.body >= 0);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.reload();
      await game.waitForFirstFrame();
      warm.push(await page.evaluate(() => window.shelfwordFirstFrameMs));
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}

console.log('first visit, bytes on the wire (gzip from the server):');
let total = 0;
for (const r of wire) {
  total += r.body + r.headers;
  console.log(`  ${new URL(r.url).pathname.padEnd(24)} ${kb(r.body).padStart(11)}`);
}
console.log(`  total with headers          ${kb(total).padStart(11)}`);
console.log('files, gzip -9:');
let needed = 0;
for (const f of ['index.html', 'shelfword.js', 'shelfword.wasm', 'shelfword.data']) {
  const bytes = readFileSync(path.join(site, f));
  const gz = gzipSync(bytes, {level: 9}).length;
  needed += gz;
  console.log(`  ${f.padEnd(24)} ${kb(bytes.length).padStart(11)} -> ${kb(gz).padStart(11)}`);
}
console.log(`  page, script, wasm, data    ${kb(needed).padStart(11)} (${(needed / 1e6).toFixed(3)} MB)`);
console.log(`navigation to first frame, median of ${runs}: cold ${median(cold).toFixed(0)} ms ` +
            `(${cold.map((t) => t.toFixed(0)).join(', ')}), warm ${median(warm).toFixed(0)} ms ` +
            `(${warm.map((t) => t.toFixed(0)).join(', ')})`);
