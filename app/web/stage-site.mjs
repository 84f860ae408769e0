// Puts the page beside the build's shelfword.js/.wasm:
//   node stage-site.mjs SOURCE_DIR SITE_DIR LEVEL_PACK FONT_ATLAS
// copies the page and the manifest, joins the level file in its compact form
// (made by shelfword-level-pack) and the font atlas into one file; draws the icons, writes the service worker
// with the list of files to cache and a cache name made from a hash of their
// contents, and puts a brotli (.br) and a gzip (.gz, made by zopfli) copy
// beside every file the server compresses, so it never compresses while
// serving.
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, readFileSync, writeFileSync} from 'node:fs';
import {extname, join} from 'node:path';
import {brotliCompressSync, constants} from 'node:zlib';
import {iconPng} from './icon.mjs';
import {COMPRESS} from './server.mjs';

const [source, site, levels, atlas] = process.argv.slice(2);
if (!source || !site || !levels || !atlas) {
  console.error('usage: node stage-site.mjs SOURCE_DIR SITE_DIR LEVEL_PACK FONT_ATLAS');
  process.exit(2);
}

// The level file and the font atlas travel as one file, one request fewer
// on a first visit: the level file's length (four bytes, little-endian),
// the level file, the atlas. The page splits it again.
const pack = readFileSync(levels);
const length = Buffer.alloc(4);
length.writeUInt32LE(pack.length);
writeFileSync(join(site, 'shelfword.data'), Buffer.concat([length, pack, readFileSync(atlas)]));
// The page and the worker go out without their comments, which are for
// whoever reads the sources: lines that hold only a // comment, and the
// page's style sheet comments.
const uncommented = (text) => text.replace(/^[ \t]*\/\/.*\n/gm, '');
const page = readFileSync(join(source, 'index.html'), 'utf8')
                 .replace(/<style>[\s\S]*?<\/style>/, (style) => style.replace(/[ \t]*\/\*[\s\S]*?\*\/\n?/g, ''));
writeFileSync(join(site, 'index.html'), uncommented(page));
copyFileSync(join(source, 'manifest.webmanifest'), join(site, 'manifest.webmanifest'));
writeFileSync(join(site, 'icon-192.png'), iconPng(192));
writeFileSync(join(site, 'icon-512.png'), iconPng(512));
writeFileSync(join(site, 'icon-maskable-512.png'), iconPng(512, true));

// What the worker caches: all a page needs to start offline, its tab's icon
// included. The two large icons are only for installing the game, when the
// browser fetches them itself; caching them would add 6 KB to a first visit.
const files = ['index.html', 'manifest.webmanifest', 'shelfword.js', 'shelfword.wasm', 'shelfword.data',
               'icon-192.png'];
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
// worker answers index.html from that entry. Each file goes with the first
// 64 bits of its SHA-256, which the worker checks the browser's cached copy
// against.
const digest = (f) => createHash('sha256').update(readFileSync(join(site, f))).digest('hex').slice(0, 16);
const cached = files.map((f) => [f === 'index.html' ? './' : f, digest(f)]);
const worker = uncommented(readFileSync(join(source, 'sw.js'), 'utf8'))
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
  // zopfli writes the same gzip format as zlib, a twentieth smaller.
  writeFileSync(join(site, f + '.gz'), execFileSync('zopfli', ['-c', join(site, f)], {maxBuffer: 1 << 28}));
}
