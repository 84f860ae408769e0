// Puts the page beside the build's shelfword.js/.wasm/.data:
//   node stage-site.mjs SOURCE_DIR SITE_DIR
// copies the page and manifest, draws the icons, writes the service worker
// with the list of files to cache and a cache name made from a hash of their
// contents, and puts a brotli (.br) and a gzip (.gz) copy beside every file
// the server compresses, so it never compresses while serving.
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, readFileSync, writeFileSync} from 'node:fs';
import {extname, join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {iconPng} from './icon.mjs';
import {COMPRESS} from './server.mjs';

const [source, site] = process.argv.slice(2);
if (!source || !site) {
  console.error('usage: node stage-site.mjs SOURCE_DIR SITE_DIR');
  process.exit(2);
}

copyFileSync(join(source, 'index.html'), join(site, 'index.html'));
copyFileSync(join(source, 'manifest.webmanifest'), join(site, 'manifest.webmanifest'));
writeFileSync(join(site, 'icon-192.png'), iconPng(192));
writeFileSync(join(site, 'icon-512.png'), iconPng(512));
writeFileSync(join(site, 'icon-maskable-512.png'), iconPng(512, true));

const files = ['index.html', 'manifest.webmanifest', 'shelfword.js', 'shelfword.wasm', 'shelfword.data',
               'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const hash = createHash('sha256');
for (const f of files) {
  const path = join(site, f);
  if (!existsSync(path)) {
    console.error(`stage-site: ${path} is missing`);
    process.exit(1);
  }
  hash.update(f).update(readFileSync(path));
}
const version = hash.digest('hex').slice(0, 16);
// The page is cached once, under './' (the address it is opened at); the
// worker answers index.html from that entry.
const cached = ['./', ...files.filter((f) => f !== 'index.html')];
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
                   .replace('__SHELFWORD_VERSION__', version)
                   .replace('__SHELFWORD_FILES__', JSON.stringify(cached));
writeFileSync(join(site, 'sw.js'), worker);

for (const f of [...files, 'sw.js']) {
  if (!COMPRESS.has(extname(f))) continue;
  const body = readFileSync(join(site, f));
  writeFileSync(join(site, f + '.br'), brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  }));
  writeFileSync(join(site, f + '.gz'), gzipSync(body, {level: 9}));
}
