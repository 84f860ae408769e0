// The performance report: every figure measured beside its reference in the
// same run (the machines are shared and noisy) and printed as a ratio to it.
//   node tools/perf/report.mjs --builds DIR [--runs N] [--only web,desktop,logic,content] [--baseline SITE]
// DIR holds the reference builds tools/perf-report makes (blank-web/,
// box-probe/). The game's builds are build/dev and build/web/site. SITE is
// another build of the web page (another commit's build/web/site, copied):
// visited in the same turns, its first frames are given beside the game's
// and the game's against it.
import {execFileSync, spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants} from 'node:zlib';
import {COMPRESS, startServer} from '../../app/web/server.mjs';
import {launchPhone} from '../../tests/web/chromium.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const builds = path.resolve(option('--builds', path.join(root, 'build/perf')));
const runs = Math.max(9, Number(option('--runs', 9)));
const only = new Set(option('--only', 'web,desktop,logic,content').split(','));
const baseline = args.includes('--baseline') ? path.resolve(option('--baseline', '')) : null;
const site = path.join(root, 'build/web/site');
const desktop = path.join(root, 'build/dev/app/desktop/shelfword');
const sim = path.join(root, 'build/dev/app/sim/shelfword-sim');
const referenceLoopProgram = path.join(root, 'build/dev/tools/perf/shelfword-reference-loop');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (v) => `${v.toFixed(1)} ms`;
const us = (v) => `${v.toFixed(1)} µs`;
const rows = [];
// One line of the report: what, the game's figure, the reference's, their
// ratio, its range over the pairs measured (when there are several), the goal.
function row(what, game, reference, ratio, goal, range = '') {
  rows.push([what, game, reference, `${ratio.toFixed(2)}x`, range, goal]);
  console.error(`  ${what}: ${game} against ${reference} (${ratio.toFixed(2)}x${range ? `, ${range}` : ''})`);
}

// ---- Web: bytes of a first visit and navigation to the first frame ----

// What a file costs on the wire compressed each way, made the same way for
// the game and the blank page: brotli at its best quality and zopfli, as the
// web build stages them. Files the server sends as they are count whole.
const compressedCache = new Map();
function compressedSizes(file) {
  if (compressedCache.has(file)) return compressedCache.get(file);
  const size = statSync(file).size;
  let sizes = {gzip: size, br: size};
  if (COMPRESS.has(path.extname(file))) {
    const body = readFileSync(file);
    sizes = {
      gzip: execFileSync('zopfli', ['-c', file], {maxBuffer: 1 << 28}).length,
      br: brotliCompressSync(body, {
            params: {
              [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
              [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
            },
          }).length,
    };
  }
  compressedCache.set(file, sizes);
  return sizes;
}

// Both pages' first frames are marked the same way: the reference page
// prints FIRST_FRAME through console.log, the game sets
// shelfwordFirstFrameMs itself, just after the frame's GL calls are issued
// ("issued"). The frame can be on the screen only once the browser has
// composited it, and the next animation frame cannot start before that
// ("shown").
function markFirstFrame() {
  let issued;
  const mark = (ms) => {
    if (issued !== undefined) return;
    issued = ms;
    requestAnimationFrame(() => { window.shelfwordShownMs = performance.now(); });
  };
  Object.defineProperty(window, 'shelfwordFirstFrameMs', {configurable: true, get: () => issued, set: mark});
  const log = console.log.bind(console);
  console.log = (...a) => {
    if (String(a[0]).includes('FIRST_FRAME')) mark(performance.now());
    log(...a);
  };
}

// The header bytes of every request and answer as they cross the wire.
function countHeaders(server) {
  const counted = {bytes: 0};
  server.on('request', (req, res) => {
    const requestLine = `${req.method} ${req.url} HTTP/${req.httpVersion}\r\n`.length;
    let requestHeaders = 2;
    for (let i = 0; i < req.rawHeaders.length; i += 2)
      requestHeaders += req.rawHeaders[i].length + 2 + req.rawHeaders[i + 1].length + 2;
    res.on('finish', () => { counted.bytes += requestLine + requestHeaders + (res._header ? res._header.length : 0); });
  });
  return counted;
}

async function visit(dir, worker, device) {
  const answers = [];
  const {server, url} = await startServer({root: dir, port: 0, sent: (a) => answers.push(a)});
  const headers = countHeaders(server);
  const browser = await launchPhone(device);
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.addInitScript(markFirstFrame);
    const firstFrame = async () => {
      await page.waitForFunction(() => window.shelfwordShownMs !== undefined, null, {timeout: 60000});
      return page.evaluate(() => ({issued: window.shelfwordFirstFrameMs, shown: window.shelfwordShownMs}));
    };
    await page.goto(url);
    const cold = await firstFrame();
    if (worker) await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);  // the worker's own downloads end
    const first = answers.filter((a) => a.status === 200);
    const headerBytes = headers.bytes;
    await page.reload();
    const warm = await firstFrame();
    // Opened again with no page of its own still drawing (the player comes
    // back from the home screen): a reload waits for the page it replaces,
    // whose frames a software renderer may still be working through.
    await page.goto('about:blank');
    await page.waitForTimeout(300);
    await page.goto(url);
    const revisit = await firstFrame();
    return {cold, warm, revisit, files: first.map((a) => a.file), headerBytes};
  } finally {
    await browser.close();
    server.close();
  }
}

// "1.52x (1.20-2.10x)": the median of the per-pair ratios and their range.
function pairRatios(game, ref) {
  const ratios = game.map((g, i) => g / ref[i]).sort((a, b) => a - b);
  return {median: median(ratios), low: ratios[0], high: ratios[ratios.length - 1]};
}

const DEVICES = [
  {name: '390x844@3', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
  {name: '720x1280@1', viewport: {width: 720, height: 1280}, deviceScaleFactor: 1, hasTouch: true, isMobile: true},
];

async function web() {
  const blank = path.join(builds, 'blank-web');
  if (!existsSync(path.join(site, 'index.html'))) throw new Error(`no web build in ${site}`);
  if (!existsSync(path.join(blank, 'index.html'))) throw new Error(`no reference page in ${blank}`);
  if (baseline && !existsSync(path.join(baseline, 'index.html'))) throw new Error(`no web build in ${baseline}`);
  const pairs = runs;
  let gameFirst = null, refFirst = null;
  for (const device of DEVICES) {
    const game = [], ref = [], base = [];
    // Taking turns at going first, so no page always meets the machine
    // warmer: the game and the blank page alternate, and with a baseline the
    // three pages rotate.
    const pages = [[site, true, game], [blank, false, ref]];
    if (baseline) pages.push([baseline, true, base]);
    for (let i = 0; i < pairs; ++i) {
      for (let k = 0; k < pages.length; ++k) {
        const [dir, worker, into] = pages[(i + k) % pages.length];
        into.push(await visit(dir, worker, device));
      }
    }
    gameFirst ??= game[0];
    refFirst ??= ref[0];
    for (const [key, what, goal] of [['cold', 'cold', '<= 2x'], ['warm', 'warm reload', '<= 1.5x'],
                                     ['revisit', 'warm revisit', '<= 1.5x']]) {
      for (const mark of ['shown', 'issued']) {
        const label = mark === 'shown' ? 'first frame shown' : 'first frame issued (GL calls made)';
        const r = ref.map((v) => v[key][mark]);
        const compared = [['', game, r, goal]];
        if (baseline) {
          compared.push([', baseline', base, r, '']);
          compared.push([', against the baseline', game, base.map((v) => v[key][mark]), '']);
        }
        for (const [which, pagesVisits, against, rowGoal] of compared) {
          const g = pagesVisits.map((v) => v[key][mark]);
          const p = pairRatios(g, against);
          row(`web ${label}, ${what}, ${device.name} (${pairs} ${baseline ? 'rounds' : 'pairs'})${which}`, ms(median(g)),
              ms(median(against)), p.median, mark === 'shown' ? rowGoal : '', `${p.low.toFixed(2)}-${p.high.toFixed(2)}x`);
        }
      }
    }
  }
  const bytes = (visited) => visited.files.map(compressedSizes).reduce(
      (a, s) => ({gzip: a.gzip + s.gzip, br: a.br + s.br}), {gzip: 0, br: 0});
  const g = bytes(gameFirst), r = bytes(refFirst);
  const gh = gameFirst.headerBytes, rh = refFirst.headerBytes;
  row('web first visit, brotli, bodies and headers', kb(g.br + gh), kb(r.br + rh), (g.br + gh) / (r.br + rh),
      '<= 200 KB');
  row('web first visit, gzip, bodies and headers', kb(g.gzip + gh), kb(r.gzip + rh), (g.gzip + gh) / (r.gzip + rh),
      '<= 250 KB');
  row('web first visit, brotli, bodies only', kb(g.br), kb(r.br), g.br / r.br, '');
  row('web first visit, gzip, bodies only', kb(g.gzip), kb(r.gzip), g.gzip / r.gzip, '');
  console.error(`  first visit files: ${gameFirst.files.map((f) => path.basename(f)).join(', ')}; headers ${
      kb(gh)} (blank page ${kb(rh)})`);
  for (const f of gameFirst.files) {
    const s = compressedSizes(f);
    console.error(`    ${path.basename(f)}: ${kb(statSync(f).size)}, brotli ${kb(s.br)}, gzip ${kb(s.gzip)}`);
  }
}

// ---- Desktop: frame times under a software rasteriser with two threads ----

// Runs in `cwd`: the probe leaves its pictures where it runs. The swap
// timer (tools/perf/swap-timer.c) times the frames of either program the
// same way, from one buffer swap to the next.
function underXvfb(command, commandArgs, cwd = undefined) {
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 720x1280x24', command, ...commandArgs], {
    env: {...process.env, LP_NUM_THREADS: '2', LD_PRELOAD: path.join(builds, 'swap-timer.so')},
    encoding: 'utf8',
    timeout: 600000,
    cwd,
  });
  return `${r.stdout}\n${r.stderr}`;
}

function swapTimes(out, who) {
  const m = /SWAP_TIMER frames=(\d+) mean_ms=([\d.]+) p99_ms=([\d.]+)/.exec(out);
  if (!m) throw new Error(`the swap timer saw no frames of ${who}:\n${out}`);
  return {frames: Number(m[1]), mean: Number(m[2]), p99: Number(m[3])};
}

function probe() {
  const out = underXvfb(path.join(builds, 'box-probe/probe'), ['--boxes', '200', '--seconds', '5'],
                        path.join(builds, 'box-probe'));
  const m = /RESULT .*fps=([\d.]+)/.exec(out);
  if (!m) throw new Error(`the box probe printed no result:\n${out}`);
  return {mean: 1000 / Number(m[1]), swaps: swapTimes(out, 'the box probe')};
}

function gameBench(extra) {
  const data = mkdtempSync(path.join(tmpdir(), 'shelfword-perf-'));
  try {
    const out = underXvfb(desktop, ['--screen', '720x1280', '--data-dir', data, '--bench-frames', '300', ...extra]);
    const m = /bench: (\d+) frames .*mean ([\d.]+) ms, p99 ([\d.]+) ms/.exec(out);
    const s = /3D scene at ([\d.]+)/.exec(out);
    if (!m) throw new Error(`the game printed no benchmark:\n${out}`);
    const passes = [...out.matchAll(/bench: passes, mean of (.*?): (.*)/g)].map((p) => `${p[1]}: ${p[2]}`);
    return {frames: Number(m[1]), mean: Number(m[2]), p99: Number(m[3]), scale: s ? Number(s[1]) : 1, passes,
            swaps: swapTimes(out, 'the game')};
  } finally {
    rmSync(data, {recursive: true, force: true});
  }
}

function desktopFrames() {
  const script = path.join(mkdtempSync(path.join(tmpdir(), 'shelfword-perf-')), 'success.script');
  writeFileSync(script, 'seconds 2\npress X\nseconds 2\n');
  const cases = [
    ['level 1 idle', []],
    ['level 32 played to its end', ['--level', '32', '--autoplay']],
    ['success panel', ['--script', script]],
  ];
  for (const [what, extra] of cases) {
    // The probe runs on both sides of the game, so both see the same load.
    const before = probe();
    const game = gameBench(extra);
    const after = probe();
    const probeMean = (before.mean + after.mean) / 2;
    const probeSwapMean = (before.swaps.mean + after.swaps.mean) / 2;
    const probeP99 = (before.swaps.p99 + after.swaps.p99) / 2;
    const range = (value, a, b) => {
      const [x, y] = [value / a, value / b].sort((p, q) => p - q);
      return `${x.toFixed(2)}-${y.toFixed(2)}x`;
    };
    const scale = `3D at ${game.scale.toFixed(2)}`;
    row(`desktop ${what}, mean frame, swap to swap (${game.swaps.frames} frames)`, ms(game.swaps.mean),
        `probe ${ms(probeSwapMean)}`, game.swaps.mean / probeSwapMean, '<= 1.0x',
        range(game.swaps.mean, before.swaps.mean, after.swaps.mean));
    row(`desktop ${what}, p99 frame, swap to swap, against the probe's p99`, ms(game.swaps.p99),
        `probe p99 ${ms(probeP99)}`, game.swaps.p99 / probeP99, '<= 1.0x',
        range(game.swaps.p99, before.swaps.p99, after.swaps.p99));
    row(`desktop ${what}, mean frame, the game's own bench (${game.frames} frames, ${scale})`, ms(game.mean),
        `probe ${ms(probeMean)}`, game.mean / probeMean, '', range(game.mean, before.mean, after.mean));
    row(`desktop ${what}, p99 frame, the game's own bench, against the probe's mean`, ms(game.p99),
        `probe ${ms(probeMean)}`, game.p99 / probeMean, '', range(game.p99, before.mean, after.mean));
  }
  // Where a level-32 frame's time goes: each pass timed apart, which slows
  // the frames, so these compare with each other only. Slowest frames slow
  // in every pass alike, the fixed-size stretch too, are the machine's.
  for (const line of gameBench(['--level', '32', '--autoplay', '--bench-passes']).passes)
    console.error(`  desktop level 32 passes, mean of ${line}`);
}

// ---- Logic time per frame, and levels files of growing size ----

function simPerf(simArgs) {
  const r = spawnSync(sim, ['perf', ...simArgs], {encoding: 'utf8', timeout: 600000});
  const line = (r.stdout || '').trim().split('\n').pop();
  try {
    return JSON.parse(line);
  } catch {
    throw new Error(`shelfword-sim perf ${simArgs.join(' ')} failed:\n${r.stdout}\n${r.stderr}`);
  }
}

function medianOf(times, simArgs) {
  const all = Array.from({length: times}, () => simPerf(simArgs));
  const pick = (key) => median(all.map((r) => r[key]));
  return {startMs: pick('startMs'), peakMemoryMib: pick('peakMemoryMib'), meanUs: pick('meanUs'),
          p99Us: pick('p99Us'), frames: all[0].frames};
}

// The reference loop's figures, as shelfword-sim perf prints them.
function referenceLoop() {
  const r = spawnSync(referenceLoopProgram, [], {encoding: 'utf8', timeout: 600000});
  try {
    return JSON.parse((r.stdout || '').trim().split('\n').pop());
  } catch {
    throw new Error(`the reference loop failed:\n${r.stdout}\n${r.stderr}`);
  }
}

// Nine pairs of the game's logic and the reference loop, the first of a
// pair alternating; each ratio is the median of the pairs' with their range.
// The old figure, against the fixed budget, stays beside it.
function logic() {
  const budget = 50;
  const pairs = [];
  for (let i = 0; i < 9; ++i) {
    const pair = {};
    for (const who of i % 2 ? ['reference', 'game'] : ['game', 'reference'])
      pair[who] = who === 'game' ? simPerf(['--level', '32', '--play']) : referenceLoop();
    pairs.push(pair);
  }
  const spread = (key) => {
    const ratios = pairs.map((p) => p.game[key] / p.reference[key]);
    return {ratio: median(ratios), range: `${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)}x`};
  };
  const game = (key) => median(pairs.map((p) => p.game[key]));
  const reference = (key) => median(pairs.map((p) => p.reference[key]));
  const frames = pairs[0].game.frames;
  for (const [key, what] of [['meanUs', 'mean'], ['p99Us', 'p99']]) {
    const {ratio, range} = spread(key);
    row(`logic per frame, level 32 played (${frames} frames), ${what}, against the reference loop`, us(game(key)),
        `reference loop ${us(reference(key))}`, ratio, 'kept', range);
  }
  row(`logic per frame, level 32 played, mean, against the fixed budget (old)`, us(game('meanUs')),
      `budget ${us(budget)}`, game('meanUs') / budget, '<= 20 µs');
  row('logic per frame, level 32 played, p99, against the fixed budget (old)', us(game('p99Us')),
      `budget ${us(budget)}`, game('p99Us') / budget, '<= 50 µs');
}

// The level file's text without its // comments (outside strings), as JSON.
function readLevelFile(file) {
  const text = readFileSync(file, 'utf8');
  let out = '', inString = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (inString) {
      out += c;
      if (c === '\\') out += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '/' && text[i + 1] === '/') {
      while (i < text.length && text[i] !== '\n') ++i;
      out += '\n';
    } else {
      if (c === '"') inString = true;
      out += c;
    }
  }
  return JSON.parse(out);
}

// A valid level file of `count` levels of 12 shelves of 16 products each,
// made from the shipped file's products, colours and environments.
function levelsFile(dir, count) {
  const shipped = readLevelFile(path.join(root, 'content/levels.json'));
  // Names a two-word key split fits on one-slot keys (five letters a key).
  const names = Object.keys(shipped.products).filter(name => name.length <= 10);
  const busiest = shipped.levels[shipped.levels.length - 1];
  const levels = [];
  for (let i = 0; i < count; ++i) {
    const shelves = [];
    for (let s = 0; s < 12; ++s)
      shelves.push(Array.from({length: 16}, (_, k) => names[(i * 7 + s * 16 + k) % names.length]));
    levels.push({...busiest, totalMoveCount: 400, shelves});
  }
  const file = path.join(dir, `levels-${count}.json`);
  writeFileSync(file, JSON.stringify({...shipped, levels}));
  return file;
}

function content() {
  const dir = mkdtempSync(path.join(tmpdir(), 'shelfword-perf-levels-'));
  try {
    const ref = medianOf(3, ['--level', '32', '--frames', '600']);
    for (const count of [32, 300, 1000]) {
      const file = levelsFile(dir, count);
      // The last level: nothing before it may cost anything.
      const r = medianOf(3, ['--levels', file, '--level', String(count), '--frames', '600']);
      const what = `${count} levels x 12 shelves x 16 items (${kb(statSync(file).size)})`;
      row(`${what}: start`, ms(r.startMs), `shipped ${ms(ref.startMs)}`, r.startMs / ref.startMs, 'flat');
      row(`${what}: peak memory`, `${r.peakMemoryMib.toFixed(1)} MiB`, `shipped ${ref.peakMemoryMib.toFixed(1)} MiB`,
          r.peakMemoryMib / ref.peakMemoryMib, 'flat');
      row(`${what}: logic per frame`, us(r.meanUs), `shipped ${us(ref.meanUs)}`, r.meanUs / ref.meanUs, 'flat');
    }
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

if (only.has('web')) {
  console.error('web: first visits of the game and the blank page, alternately');
  await web();
}
if (only.has('desktop')) {
  console.error('desktop: the game and the box probe under Xvfb at 720x1280, LP_NUM_THREADS=2');
  desktopFrames();
}
if (only.has('logic')) {
  console.error('logic: the simulator times every frame step');
  logic();
}
if (only.has('content')) {
  console.error('content: start, memory and frame cost by size of the level file');
  content();
}

const widths = [0, 1, 2, 3, 4, 5].map((c) => Math.max(...rows.map((r) => r[c].length), 4));
console.log('Shelfword performance: each figure against its reference measured in the same run');
for (const r of rows) console.log(r.map((cell, c) => (c === 0 ? cell.padEnd(widths[c]) : cell.padStart(widths[c]))).join('  '));
