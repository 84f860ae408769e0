// The performance report: every figure measured beside its reference in the
// same run (the machines are shared and noisy) and printed as a ratio to it.
//   node tools/perf/report.mjs --builds DIR [--runs N] [--only web,desktop,logic,content]
// DIR holds the reference builds tools/perf-report makes (blank-web/,
// box-probe/). The game's builds are build/dev and build/web/site.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {COMPRESS, startServer} from '../../app/web/server.mjs';
import {launchPhone} from '../../tests/web/chromium.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const builds = path.resolve(option('--builds', path.join(root, 'build/perf')));
const runs = Math.max(1, Number(option('--runs', 5)));
const only = new Set(option('--only', 'web,desktop,logic,content').split(','));
const site = path.join(root, 'build/web/site');
const desktop = path.join(root, 'build/dev/app/desktop/shelfword');
const sim = path.join(root, 'build/dev/app/sim/shelfword-sim');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (v) => `${v.toFixed(1)} ms`;
const us = (v) => `${v.toFixed(1)} µs`;
const rows = [];
// One line of the report: what, the game's figure, the reference's, their ratio, the goal.
function row(what, game, reference, ratio, goal) {
  rows.push([what, game, reference, `${ratio.toFixed(2)}x`, goal]);
  console.error(`  ${what}: ${game} against ${reference} (${ratio.toFixed(2)}x)`);
}

// ---- Web: bytes of a first visit and navigation to the first frame ----

// What a file costs on the wire compressed each way: the staged copies where
// the build made them, the same compression otherwise.
function compressedSizes(file) {
  const ext = path.extname(file);
  const size = statSync(file).size;
  if (!COMPRESS.has(ext)) return {gzip: size, br: size};
  const staged = (suffix) => (existsSync(file + suffix) ? statSync(file + suffix).size : null);
  const body = readFileSync(file);
  return {
    gzip: staged('.gz') ?? gzipSync(body, {level: 9}).length,
    br: staged('.br') ??
        brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY}}).length,
  };
}

// The reference page prints FIRST_FRAME through console.log; the game sets
// the mark itself.
function markFirstFrame() {
  const log = console.log.bind(console);
  console.log = (...a) => {
    if (String(a[0]).includes('FIRST_FRAME') && window.shelfwordFirstFrameMs === undefined)
      window.shelfwordFirstFrameMs = performance.now();
    log(...a);
  };
}

async function visit(dir, worker) {
  const answers = [];
  const {server, url} = await startServer({root: dir, port: 0, sent: (a) => answers.push(a)});
  const browser = await launchPhone();
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.addInitScript(markFirstFrame);
    const firstFrame = async () => {
      await page.waitForFunction(() => window.shelfwordFirstFrameMs !== undefined, null, {timeout: 60000});
      return page.evaluate(() => window.shelfwordFirstFrameMs);
    };
    await page.goto(url);
    const cold = await firstFrame();
    if (worker) await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);  // the worker's own downloads end
    const first = answers.filter((a) => a.status === 200);
    await page.reload();
    const warm = await firstFrame();
    // Opened again with no page of its own still drawing (the player comes
    // back from the home screen): a reload waits for the page it replaces,
    // whose frames a software renderer may still be working through.
    await page.goto('about:blank');
    await page.waitForTimeout(300);
    await page.goto(url);
    const revisit = await firstFrame();
    return {cold, warm, revisit, files: first.map((a) => a.file)};
  } finally {
    await browser.close();
    server.close();
  }
}

async function web() {
  const blank = path.join(builds, 'blank-web');
  if (!existsSync(path.join(site, 'index.html'))) throw new Error(`no web build in ${site}`);
  if (!existsSync(path.join(blank, 'index.html'))) throw new Error(`no reference page in ${blank}`);
  const game = {cold: [], warm: [], revisit: []}, ref = {cold: [], warm: [], revisit: []};
  let gameFiles = null, refFiles = null;
  for (let i = 0; i < runs; ++i) {
    const g = await visit(site, true);
    const r = await visit(blank, false);
    for (const k of ['cold', 'warm', 'revisit']) game[k].push(g[k]), ref[k].push(r[k]);
    gameFiles ??= g.files;
    refFiles ??= r.files;
  }
  const bytes = (files) => files.map(compressedSizes).reduce((a, s) => ({gzip: a.gzip + s.gzip, br: a.br + s.br}),
                                                             {gzip: 0, br: 0});
  const g = bytes(gameFiles), r = bytes(refFiles);
  row('web first visit, gzip bytes', kb(g.gzip), kb(r.gzip), g.gzip / r.gzip, '<= 250 KB');
  row('web first visit, brotli bytes', kb(g.br), kb(r.br), g.br / r.br, '');
  row(`web first frame, cold (median of ${runs})`, ms(median(game.cold)), ms(median(ref.cold)),
      median(game.cold) / median(ref.cold), '<= 2x');
  row(`web first frame, warm reload (median of ${runs})`, ms(median(game.warm)), ms(median(ref.warm)),
      median(game.warm) / median(ref.warm), '<= 1.5x');
  row(`web first frame, warm revisit (median of ${runs})`, ms(median(game.revisit)), ms(median(ref.revisit)),
      median(game.revisit) / median(ref.revisit), '<= 1.5x');
  console.error(`  first visit files: ${gameFiles.map((f) => path.basename(f)).join(', ')}`);
}

// ---- Desktop: frame times under a software rasteriser with two threads ----

// Runs in `cwd`: the probe leaves its pictures where it runs.
function underXvfb(command, commandArgs, cwd = undefined) {
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 720x1280x24', command, ...commandArgs],
                      {env: {...process.env, LP_NUM_THREADS: '2'}, encoding: 'utf8', timeout: 600000, cwd});
  return `${r.stdout}\n${r.stderr}`;
}

function probeMeanMs() {
  const out = underXvfb(path.join(builds, 'box-probe/probe'), ['--boxes', '200', '--seconds', '5'],
                        path.join(builds, 'box-probe'));
  const m = /RESULT .*fps=([\d.]+)/.exec(out);
  if (!m) throw new Error(`the box probe printed no result:\n${out}`);
  return 1000 / Number(m[1]);
}

function gameBench(extra) {
  const data = mkdtempSync(path.join(tmpdir(), 'shelfword-perf-'));
  try {
    const out = underXvfb(desktop, ['--screen', '720x1280', '--data-dir', data, '--bench-frames', '300', ...extra]);
    const m = /bench: (\d+) frames .*mean ([\d.]+) ms, p99 ([\d.]+) ms/.exec(out);
    const s = /3D scene at ([\d.]+)/.exec(out);
    if (!m) throw new Error(`the game printed no benchmark:\n${out}`);
    const passes = [...out.matchAll(/bench: passes, mean of (.*?): (.*)/g)].map((p) => `${p[1]}: ${p[2]}`);
    return {frames: Number(m[1]), mean: Number(m[2]), p99: Number(m[3]), scale: s ? Number(s[1]) : 1, passes};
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
    const before = probeMeanMs();
    const game = gameBench(extra);
    const probe = (before + probeMeanMs()) / 2;
    const scale = `3D at ${game.scale.toFixed(2)}`;
    row(`desktop ${what}, mean frame`, ms(game.mean), `probe ${ms(probe)}`, game.mean / probe, '<= 16.7 ms');
    row(`desktop ${what}, p99 frame (${game.frames} frames, ${scale})`, ms(game.p99), `probe ${ms(probe)}`,
        game.p99 / probe, '<= 16.7 ms');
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

function logic() {
  const budget = 50;
  const r = medianOf(3, ['--level', '32', '--play']);
  row(`logic per frame, level 32 played (${r.frames} frames), mean`, us(r.meanUs), `budget ${us(budget)}`,
      r.meanUs / budget, '<= 20 µs');
  row('logic per frame, level 32 played, p99', us(r.p99Us), `budget ${us(budget)}`, r.p99Us / budget, '<= 50 µs');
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

const widths = [0, 1, 2, 3, 4].map((c) => Math.max(...rows.map((r) => r[c].length), 4));
console.log('Shelfword performance: each figure against its reference measured in the same run');
for (const r of rows) console.log(r.map((cell, c) => (c === 0 ? cell.padEnd(widths[c]) : cell.padStart(widths[c]))).join('  '));
