// Records a Chromium trace of one visit of a web build up to its first frame
// as shown (the next animation frame after the first one was drawn, as the
// performance report times it) and prints where the time went: the page's
// script, the first frame's script, the waits on the GPU process and its
// read-back of the drawing buffer, relative to the navigation's start.
//   node tools/perf/first-frame-trace.mjs --site DIR [--device 390x844@3] [--warm] [--out FILE]
// --warm: the page is visited once, then the reload is traced. --out: the
// trace is kept there (chrome://tracing or Perfetto opens it). Needs
// SW_WEB_TEST_MODULES (tests/web/install-modules DIR) as the browser tests do.
import {writeFileSync} from 'node:fs';
import path from 'node:path';
import {startServer} from '../../app/web/server.mjs';
import {launchPhone} from '../../tests/web/chromium.mjs';

const args = process.argv.slice(2);
if (args.includes('--help') || args.includes('-h')) {
  console.log(`usage: node tools/perf/first-frame-trace.mjs --site DIR [--device WxH@S] [--warm] [--out FILE]
Traces one visit of the web build in DIR (e.g. build/web/site) up to its first frame as shown
and prints the main thread's and the GPU process's longest steps before it.`);
  process.exit(0);
}
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = option('--site', null);
if (!site) {
  console.error('first-frame-trace: --site DIR is missing (a web build, e.g. build/web/site)');
  process.exit(2);
}
const shape = /^(\d+)x(\d+)@(\d+(?:\.\d+)?)$/.exec(option('--device', '390x844@3'));
if (!shape) {
  console.error(`first-frame-trace: --device ${option('--device', '')} is not WIDTHxHEIGHT@SCALE`);
  process.exit(2);
}
const device = {viewport: {width: +shape[1], height: +shape[2]}, deviceScaleFactor: +shape[3], hasTouch: true,
                isMobile: true};

// The performance report's marks (tools/perf/report.mjs): the game's own
// first-frame moment, and the next animation frame, marked for the trace.
function markFirstFrame() {
  let issued;
  const mark = (ms) => {
    if (issued !== undefined) return;
    issued = ms;
    requestAnimationFrame(() => {
      window.shelfwordShownMs = performance.now();
      performance.mark('first-frame-shown');
    });
  };
  Object.defineProperty(window, 'shelfwordFirstFrameMs', {configurable: true, get: () => issued, set: mark});
  const log = console.log.bind(console);
  console.log = (...a) => {
    if (String(a[0]).includes('FIRST_FRAME')) mark(performance.now());
    log(...a);
  };
}

const {server, url} = await startServer({root: path.resolve(site), port: 0, sent: () => {}});
const browser = await launchPhone(device);
let events = [], times;
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.addInitScript(markFirstFrame);
  const shown = () => page.waitForFunction(() => window.shelfwordShownMs !== undefined, null, {timeout: 60000});
  if (args.includes('--warm')) {
    await page.goto(url);
    await shown();
    await page.waitForTimeout(800);
  }
  const cdp = await browser.context.newCDPSession(page);
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((resolve) => cdp.on('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    traceConfig: {includedCategories: ['*', 'disabled-by-default-devtools.timeline', 'disabled-by-default-gpu.service']},
    transferMode: 'ReportEvents',
  });
  if (args.includes('--warm')) await page.reload();
  else await page.goto(url);
  await shown();
  times = await page.evaluate(() => ({issued: window.shelfwordFirstFrameMs, shown: window.shelfwordShownMs}));
  await cdp.send('Tracing.end');
  await complete;
} finally {
  await browser.close();
  server.close();
}
if (option('--out', null)) writeFileSync(option('--out', null), JSON.stringify({traceEvents: events}));

const threads = {};
for (const e of events)
  if (e.ph === 'M' && e.name === 'thread_name') threads[`${e.pid}:${e.tid}`] = e.args.name;
const start = Math.max(...events.filter((e) => e.name === 'navigationStart').map((e) => e.ts));
const end = Math.max(...events.filter((e) => e.name === 'first-frame-shown').map((e) => e.ts));
console.log(`first frame issued ${times.issued.toFixed(1)} ms, shown ${times.shown.toFixed(1)} ms after navigation`);
// The steps that tell the story; nested ones are shown under their parents.
const wanted = /^(EvaluateScript|FunctionCall|wasm\.CompileLazy|Commit|GLES2::ReadPixels|ImplementationBase::WaitForCmd|ContextVk::finishImpl|Compile\/Link \(unlocked\)|ProgramExecutableVk::warmUpGraphicsPipelineCache|SharedImageStub::CreateSharedImage)$/;
const rows = events
    .filter((e) => e.ph === 'X' && e.ts >= start && e.ts <= end && wanted.test(e.name) && e.dur >= 1000)
    .map((e) => ({at: (e.ts - start) / 1000, took: e.dur / 1000, thread: threads[`${e.pid}:${e.tid}`] || '?', name: e.name}))
    .sort((a, b) => a.at - b.at);
for (const r of rows)
  console.log(`${r.at.toFixed(1).padStart(8)} ms  ${r.took.toFixed(1).padStart(7)} ms  ${r.thread.padEnd(26)} ${r.name}`);
