// Plays the web build in headless Chromium on a phone-sized touch screen:
// takes 100 coins through the developer shortcut Ctrl+B (the tutorial level
// pays none), types the tutorial level's ONIONs on a physical keyboard,
// continues from the success panel, and after a reload finds level 2 and the
// coins kept and sends a word by tapping its keys; then reloads once more
// offline, served by the service worker alone, and finally takes a new build
// offered by the page.
//   node browser-test.mjs            (the site in build/web/site, or $SW_WEB_SITE)
import assert from 'node:assert/strict';
import {cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {startServer} from '../../app/web/server.mjs';
import {launchPhone} from './chromium.mjs';
import {GamePage, nextKey, summary} from './GamePage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SW_WEB_SITE || path.resolve(here, '../../build/web/site');
if (!existsSync(path.join(site, 'index.html'))) {
  console.error(`browser test: no web build in ${site}`);
  process.exit(1);
}

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`not ok - ${name}\n  ${String(e.stack || e).split('\n').join('\n  ')}`);
    throw e;
  }
}

// A copy of the site is served, so the test can stand in a new build.
const served = mkdtempSync(path.join(tmpdir(), 'shelfword-site-'));
cpSync(site, served, {recursive: true});
const {server, url} = await startServer({root: served, host: '127.0.0.1', port: 0});
const browser = await launchPhone();
const problems = [];
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  const game = new GamePage(page);

  let kept = null;
  await check('the tutorial level is won by typing its name on a physical keyboard', async () => {
    await page.goto(`${url}?dev`);
    await game.waitForFirstFrame();
    const start = await game.dump();
    assert.equal(start.level, 1, 'a fresh profile starts at level 1');
    assert.ok(start.canvas.width >= 390 * 3 - 3 && start.canvas.height >= 844 * 3 - 3,
              `the canvas uses the device pixels: ${JSON.stringify(start.canvas)}`);
    const audioState = () => page.evaluate(() => Module.swAudio.context && Module.swAudio.context.state);
    assert.equal(await audioState(), null, 'no audio before the first gesture');
    await page.keyboard.press('Control+KeyB');
    await game.waitFor((n) => n.settings.gc === 100, 'the 100 coins of the developer shortcut');
    // Two ONIONs stand on each shelf: ONION twice wins the level.
    for (let word = 1; word <= 2; ++word) {
      await game.waitFor((n) => n.gameStart && n.typed === '' &&
                                n.keys.filter((k) => !k.special && k.state === 'resting').length === 2,
                         `the keys of ONION number ${word}`);
      await page.keyboard.type('onion', {delay: 40});
      await game.waitFor((n) => n.typed === 'ONION' && n.pending === '', `ONION number ${word} to be typed`, 5000);
      await page.keyboard.press('Enter');
      await game.waitFor((n) => n.moveCount === word, `ONION number ${word} to be sent`, 5000);
    }
    const won = await game.waitFor((n) => n.panels.success, 'the success panel');
    assert.equal(won.moveCount, 2, 'two words, no misses');
    assert.equal(await audioState(), 'running', 'the first gesture starts the audio');
    assert.equal(await page.evaluate(() => Module.swAudio.buffers.length), 5, 'the clips were made for a sound');
  });

  await check('the success panel button starts level 2 and the progress is stored', async () => {
    const d = await game.waitFor((n) => n.controls.some((c) => c.handler === 'SuccessBtClick' && c.interactable),
                                 'the success button');
    await game.tap(d.controls.find((c) => c.handler === 'SuccessBtClick').center);
    const next = await game.waitFor((n) => n.level === 2 && n.settings.clvl === 2 && !n.panels.success,
                                    'level 2 to start');
    // Coins still flying to the counter are committed when they land.
    kept = await game.waitFor((n) => n.pendingCoins === 0 && n.settings.gc === n.coins, 'the coins to settle');
    assert.ok(kept.coins >= 100, `the coins were lost: ${kept.coins}`);
    assert.equal(next.level, 2);
    const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('shelfword.settings')));
    assert.equal(stored.clvl, 2);
    assert.equal(stored.gc, kept.coins);
    const analytics = await page.evaluate(() => localStorage.getItem('shelfword.analytics'));
    assert.match(analytics, /"event":"level_completed","level":1/);
  });

  await check('a reload continues at level 2 with the coins kept', async () => {
    await page.reload();
    await game.waitForFirstFrame();
    const d = await game.waitFor((n) => n.level !== undefined, 'the level manager');
    assert.equal(d.level, 2);
    assert.equal(d.coins, kept.coins);
  });

  await check('a word of level 2 is sent by taps on its keys', async () => {
    const end = Date.now() + 60000;
    let taps = 0;
    for (;;) {
      const d = await game.dump();
      if (d.moveCount === 1) break;
      assert.ok(Date.now() < end, `no word sent in time: ${JSON.stringify(summary(d))}`);
      const key = d.gameStart ? nextKey(d) : null;
      if (!key) {
        await page.waitForTimeout(100);
        continue;
      }
      const before = `${d.typed}|${d.moveCount}`;
      await game.tap(key.screen);
      ++taps;
      assert.ok(taps < 20, 'too many taps for one word');
      await game.waitFor((n) => `${n.typed}|${n.moveCount}` !== before, `the tap on ${key.letter} to register`, 5000);
    }
    const d = await game.dump();
    assert.equal(d.level, 2);
    assert.match(d.paper, /^[A-Z]+\n$/, 'the word was one of the front names');
  });

  await check('after the first load the page works offline', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await browser.context.setOffline(true);
    await page.reload();
    await game.waitForFirstFrame();
    const d = await game.dump();
    assert.equal(d.level, 2);
    await browser.context.setOffline(false);
  });

  await check('a new build is offered and taken on the player\'s tap', async () => {
    const worker = path.join(served, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/shelfword-[0-9a-f]+/, 'shelfword-newbuild'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForSelector('#update', {state: 'visible', timeout: 30000});
    await Promise.all([page.waitForEvent('load'), page.tap('#update')]);
    await game.waitForFirstFrame();
    const caches = await page.evaluate(() => caches.keys());
    assert.deepEqual(caches, ['shelfword-newbuild']);
    assert.equal((await game.dump()).level, 2);
  });

  await check('the page ran without errors', async () => {
    assert.deepEqual(problems, []);
  });
} catch (e) {
  // Reported by check() already.
} finally {
  await browser.close();
  server.close();
  rmSync(served, {recursive: true, force: true});
}

const failed = results.filter((r) => !r).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 && results.length === 7 ? 0 : 1);
