// Puts the page beside the build's shelfword.js/.wasm/.data:
//   node stage-site.mjs SOURCE_DIR SITE_DIR
// copies the page and manifest, draws the icons and writes the service
// worker with the list of files to cache and a cache name made from a hash
// of their contents.
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {iconPng} from './icon.mjs';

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
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
                   .replace('__SHELFWORD_VERSION__', version)
                   .replace('__SHELFWORD_FILES__', JSON.stringify(['./', ...files]));
writeFileSync(join(site, 'sw.js'), worker);
