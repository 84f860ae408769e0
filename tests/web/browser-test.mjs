// Plays the web build in headless Chromium on a phone-sized touch screen:
// takes 100 coins through the developer shortcut Ctrl+B (the tutorial level
// pays none), types the tutorial level's ONIONs on a physical keyboard,
// continues from the success panel, finds the service worker caching the
// files without asking the server for them again, after a reload finds level 2 and the
// coins kept and sends a word by tapping its keys; switches sound and
// haptics off and finds the page starting no sound and not vibrating; then
// reloads once more
// offline, served by the service worker alone, and takes a new build offered
// by the page; runs the tap replay of tests/replay and checks it ends in the
// hash the other front ends end in; finally it plays with a collector on
// 127.0.0.1, offline for a while, and finds the queued events delivered once
// the page is back online.
//   node browser-test.mjs            (the test build's site in build/web/test-site, or $SW_WEB_SITE)
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {startServer} from '../../app/web/server.mjs';
import {launchPhone} from './chromium.mjs';
import {GamePage, nextKey, summary} from './GamePage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SW_WEB_SITE || path.resolve(here, '../../build/web/test-site');
if (!existsSync(path.join(site, 'index.html'))) {
  console.error(`browser test: no web build in ${site}`);
  process.exit(1);
}

// The collector binary of the native build, on a port of its choosing.
async function startCollector(dir) {
  const binary = process.env.SW_COLLECTOR || path.resolve(here, '../../build/dev/app/collector/shelfword-collector');
  writeFileSync(path.join(dir, 'remote.json'), '{"hint_price": 45}\n');
  const child = spawn(binary, ['serve', '--port', '0', '--db', path.join(dir, 'events.db'), '--remote',
                               path.join(dir, 'remote.json')]);
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on http:\/\/127\.0\.0\.1:(\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error(`the collector exited with ${code}: ${out}`)));
  });
  return {child, base: `http://127.0.0.1:${port}`};
}

async function until(test, what, timeout = 90000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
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
// Every answer the server gives: {file, status, encoding, bytes}.
const answers = [];
const {server, url} = await startServer({root: served, host: '127.0.0.1', port: 0, sent: (a) => answers.push(a)});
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
    // The shop's tune loops on a gain of its own, silent while the page is
    // hidden and back once it is shown.
    assert.ok(await page.evaluate(() => !!(Module.swAudio.music && Module.swAudio.music.loop)), 'the tune loops');
    const musicGain = (above) => page.waitForFunction(
        (a) => Module.swAudio.musicGain && (a ? Module.swAudio.musicGain.gain.value > 0.05
                                              : Module.swAudio.musicGain.gain.value < 0.005),
        above, {timeout: 5000});
    await musicGain(true);
    const visibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => s});
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await visibility('hidden');
    await musicGain(false);
    await visibility('visible');
    await musicGain(true);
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

  await check('the worker caches what the page downloaded without asking the server again', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const name of ['shelfword.wasm', 'shelfword.js', 'shelfword.data']) {
      const asked = answers.filter((a) => path.basename(a.file) === name).map((a) => a.status);
      assert.deepEqual(asked, [200], `${name} was asked for once`);
    }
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

  await check('with sound and haptics switched off a tap starts no sound and no vibration', async () => {
    // The page's vibration calls and the sounds it starts, counted from here.
    const state = await page.evaluate(() => {
      window.swVibrations = [];
      navigator.vibrate = (ms) => {
        window.swVibrations.push(ms);
        return true;
      };
      window.swSounds = 0;
      const context = Module.swAudio.context;
      if (!context) return null;
      const make = context.createBufferSource.bind(context);
      context.createBufferSource = () => {
        ++window.swSounds;
        return make();
      };
      return context.state;
    });
    assert.equal(state, 'running', 'the taps before started the audio');
    const counts = () => page.evaluate(() => ({vibrations: window.swVibrations.length, sounds: window.swSounds}));
    const reset = () => page.evaluate(() => {
      window.swVibrations = [];
      window.swSounds = 0;
    });
    // A tap on the key that continues a front name: its click, and a pulse
    // for each front item the typed text begins.
    const tapNextKey = async () => {
      const d = await game.waitFor((n) => n.gameStart && nextKey(n), 'a key to tap');
      const key = nextKey(d);
      await game.tap(key.screen);
      await game.waitFor((n) => `${n.typed}|${n.moveCount}` !== `${d.typed}|${d.moveCount}`,
                         `the tap on ${key.letter}`, 5000);
    };
    const switchBoth = async (on) => {
      const tapControl = async (handler, arg) => {
        const d = await game.waitFor((n) => n.controls.some((c) => c.handler === handler && c.arg === arg),
                                     `the control ${handler} ${arg ?? ''}`);
        await game.tap(d.controls.find((c) => c.handler === handler && c.arg === arg).center);
      };
      await tapControl('SettingsBtClick');
      await tapControl('SettingsToggleClick', 0);
      await tapControl('SettingsToggleClick', 1);
      await tapControl('Close');
      const d = await game.waitFor((n) => !n.panels.settings, 'the settings to close');
      assert.deepEqual([d.settings.s_sound, d.settings.s_haptic], [on ? 1 : 0, on ? 1 : 0]);
    };

    await tapNextKey();
    await until(async () => (await counts()).sounds > 0, 'the click to sound');
    assert.ok((await counts()).vibrations > 0, 'the typed letters shook a front item with a pulse');

    await switchBoth(false);
    await reset();
    await tapNextKey();
    await page.waitForTimeout(500);
    assert.deepEqual(await counts(), {vibrations: 0, sounds: 0});

    await switchBoth(true);
    await reset();
    await tapNextKey();
    await until(async () => (await counts()).sounds > 0, 'the click to sound again');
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

  await check('the tap replay ends in the hash the simulator and the desktop end in', async () => {
    const script = readFileSync(path.join(here, '../replay/taps.txt'), 'utf8');
    const held = readFileSync(path.join(here, '../replay/taps.hash'), 'utf8').trim();
    const lines = (await page.evaluate(([s]) => window.shelfwordReplay(s, 1, 720, 1280), [script]))
      .trim().split('\n').map((l) => JSON.parse(l));
    assert.deepEqual(lines.filter((l) => l.error), [], 'the replay ran without errors');
    assert.equal(lines[lines.length - 1].hash, held, 'the replay\'s state hash');
    // The page's game goes on from its stored progress.
    const d = await game.waitFor((n) => n.level !== undefined, 'the game after the replay');
    assert.equal(d.level, 2);
  });

  await check('the page ran without errors', async () => {
    assert.deepEqual(problems, []);
  });
  await check('events queued offline reach the collector once the page is back online', async () => {
    const dir = mkdtempSync(path.join(tmpdir(), 'shelfword-collector-'));
    const {child, base} = await startCollector(dir);
    try {
      const report = async () => (await fetch(`${base}/report.json`)).json();
      const queued = () => page.evaluate(
          () => JSON.parse(localStorage.getItem('shelfword.analytics.queue') || '{"events": []}').events);
      const address = `${url}?dev&collector=${encodeURIComponent(`${base}/v1/events`)}` +
                      `&remote=${encodeURIComponent(`${base}/remote.json`)}`;
      await page.goto(address);
      await game.waitForFirstFrame();
      const level = (await game.waitFor((n) => n.level !== undefined, 'the level manager')).level;
      // What the page queued before it knew of a collector goes out too.
      await until(async () => (await report()).events >= 1 && (await queued()).length === 0,
                  'the queued events to be delivered');
      const before = (await report()).events;

      await browser.context.setOffline(true);
      await page.keyboard.press('Control+KeyX');
      const d = await game.waitFor((n) => n.controls.some((c) => c.handler === 'SuccessBtClick' && c.interactable),
                                   'the success button');
      await game.tap(d.controls.find((c) => c.handler === 'SuccessBtClick').center);
      await game.waitFor((n) => n.level === level + 1, 'the next level');
      const offline = await queued();
      assert.deepEqual(offline.map((e) => [e.event, e.level]),
                       [['level_completed', level], ['level_started', level + 1]]);
      assert.equal((await report()).events, before, 'nothing reached the collector while offline');

      // A page that is hidden sends its queue in a beacon.
      const beacons = await page.evaluate(() => {
        const sent = [];
        const send = navigator.sendBeacon.bind(navigator);
        navigator.sendBeacon = (to, body) => {
          sent.push(to);
          return send(to, body);
        };
        Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.visibilityState;
        return sent;
      });
      assert.deepEqual(beacons, [`${base}/v1/events`]);

      await browser.context.setOffline(false);
      await until(async () => (await queued()).length === 0, 'the queue to be delivered');
      const after = await report();
      assert.equal(after.events, before + 2, 'each event stored once');
      assert.equal(after.levels.find((l) => l.level === level).completed, 1);

      // The values fetched at the first load are cached and apply at the next.
      await page.reload();
      await game.waitForFirstFrame();
      await game.waitFor((n) => n.hintPriceText === '45', 'the served hint price');

      // The collector's report page shows the same levels as a table and a chart.
      const reportPage = await browser.context.newPage();
      await reportPage.goto(`${base}/report`);
      await reportPage.waitForSelector('html[data-loaded="yes"]');
      const shown = await reportPage.evaluate(() => ({
        rows: [...document.querySelectorAll('#levels tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
        bars: document.querySelectorAll('#chart rect.bar').length,
        target: document.querySelectorAll('#chart #target').length,
        suggested: JSON.parse(document.getElementById('suggested').textContent),
      }));
      const data = await report();
      assert.equal(shown.rows.length, data.levels.length);
      assert.equal(shown.bars, data.levels.length);
      assert.equal(shown.target, 1);
      const row = shown.rows.find((r) => r[0] === String(level));
      const counts = data.levels.find((l) => l.level === level);
      assert.deepEqual(row.slice(1, 6), [String(counts.players), String(counts.started), '1', '0', '100%'],
                       `the row of level ${level}`);
      assert.equal(shown.suggested.hint_price, 45);
      await reportPage.close();
    } finally {
      child.kill();
      rmSync(dir, {recursive: true, force: true});
    }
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
process.exit(failed === 0 && results.length === 11 ? 0 : 1);
