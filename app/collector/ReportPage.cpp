/*
 * Serves the tuning report as one self-contained HTML page with its styles and script, held in a
 * string constant. The C++ side puts no data into it: once loaded in a browser, the script fetches
 * report.json, passing on the page's own query string, and builds the tables and SVG charts from
 * the answer. `load` drives it all, filling the summary and the level table, then calling `chart`
 * for win rates and `live` for the remaining sections, which use the shared helpers `bars` and
 * `fill`. The element ids in the markup and the field names in the JSON must match what the script
 * reads.
 */
#include "Collector.h"

namespace sw::collector {

// Returns a literal that lives as long as the program, so the caller must not free it. A rate that
// is null in the JSON is shown as a dash, not as 0%, and its bar has no height. Install days
// arrive as days since 1970 and are multiplied by 86400000 to get milliseconds, so day 1 shows as
// 1970-01-02. Cells and labels are set through textContent, so names taken from events appear as
// plain text. If fetching, parsing or drawing throws, the summary line shows the error and the
// `data-loaded` mark is not set.
const char* ReportPageHtml() {
  // The raw string ends at the first `)html"`, so the page must not contain that sequence. In
  // `chart` a win rate of 0.5 gives a bar of 0.5 * 180 = 90 pixels starting at y = 10 + 180 - 90 =
  // 100. `bars` clears its SVG first, while `chart` only appends and expects an empty one. Without
  // a fixed `max`, `bars` scales each series to its own largest value, at least 1, which avoids
  // dividing by zero; it has colours for three series. The verdict is found as `cells[10]`, so
  // adding a column before it means changing that index and the header.
  return R"html(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Shelfword tuning report</title>
<style>
  body { font: 15px/1.4 system-ui, sans-serif; margin: 1.5em; color: #222; }
  table { border-collapse: collapse; margin: 1em 0; }
  th, td { padding: .3em .7em; border-bottom: 1px solid #ddd; text-align: right; }
  th { background: #f4f4f4; }
  td.verdict { text-align: left; }
  tr.hard td.verdict { color: #b00020; }
  tr.easy td.verdict { color: #1565c0; }
  pre { background: #f6f6f6; padding: .8em; overflow-x: auto; }
  .note { color: #666; }
</style>
</head>
<body>
<h1>Tuning report</h1>
<p id="summary" class="note">Loading…</p>
<svg id="chart" role="img" aria-label="win rate per level"></svg>
<table id="levels">
  <thead><tr><th>level</th><th>players</th><th>started</th><th>completed</th><th>failed</th><th>win rate</th>
  <th>moves left (mean, min–max)</th><th>played with</th><th>move_counts_add</th><th>suggested</th><th>verdict</th></tr></thead>
  <tbody></tbody>
</table>
<h2>Funnel</h2>
<p class="note">Distinct players (devices) who started each level.</p>
<svg id="funnel-chart" role="img" aria-label="players per level"></svg>
<h2>Retention and sessions per install day</h2>
<p class="note">D1 and D7: of the devices whose first event fell on that day (UTC), those that sent one a day and
a week later, counted once the data reaches that day. Session length: first to last event of a session.</p>
<svg id="retention-chart" role="img" aria-label="D1 and D7 retention per install day"></svg>
<table id="retention">
  <thead><tr><th>install day</th><th>installs</th><th>D1</th><th>D7</th><th>sessions</th>
  <th>session minutes (mean, median)</th></tr></thead>
  <tbody></tbody>
</table>
<h2>Economy</h2>
<svg id="economy-chart" role="img" aria-label="coins per economy event"></svg>
<table id="economy">
  <thead><tr><th>event</th><th>item</th><th>count</th><th>coins</th><th>players</th></tr></thead>
  <tbody></tbody>
</table>
<h2>Variants</h2>
<p class="note">Each variant of the remote values on the events that carried it, side by side.</p>
<svg id="variants-chart" role="img" aria-label="win rate, D1 and D7 per variant"></svg>
<table id="variants">
  <thead><tr><th>variant</th><th>players</th><th>completed</th><th>failed</th><th>win rate</th>
  <th>D1 (of players)</th><th>D7 (of players)</th></tr></thead>
  <tbody></tbody>
</table>
<h2>Versions</h2>
<svg id="versions-chart" role="img" aria-label="events per app and values version"></svg>
<table id="versions">
  <thead><tr><th>app</th><th>remote values</th><th>events</th><th>players</th></tr></thead>
  <tbody></tbody>
</table>
<h2>Suggested remote values</h2>
<pre id="suggested"></pre>
<script>
const pct = (r) => r === null ? '–' : `${Math.round(r * 100)}%`;
function chart(svg, report) {
  const levels = report.levels, bar = 28, gap = 8, height = 180, left = 40, top = 10;
  const width = left + levels.length * (bar + gap) + gap;
  svg.setAttribute('width', width);
  svg.setAttribute('height', height + 40);
  const ns = 'http://www.w3.org/2000/svg';
  const add = (name, attrs, text) => {
    const e = document.createElementNS(ns, name);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    if (text !== undefined) e.textContent = text;
    svg.appendChild(e);
    return e;
  };
  for (const p of [0, 0.5, 1]) {
    const y = top + height * (1 - p);
    add('line', {x1: left, x2: width, y1: y, y2: y, stroke: '#ddd'});
    add('text', {x: left - 6, y: y + 4, 'text-anchor': 'end', 'font-size': 11}, pct(p));
  }
  levels.forEach((l, i) => {
    const x = left + gap + i * (bar + gap);
    const h = (l.win_rate ?? 0) * height;
    const colour = l.verdict === 'hard' ? '#e57373' : l.verdict === 'easy' ? '#64b5f6' : '#81c784';
    add('rect', {x, y: top + height - h, width: bar, height: h, fill: colour, class: 'bar',
                 'data-level': l.level}).appendChild(document.createElementNS(ns, 'title')).textContent =
        `level ${l.level}: ${pct(l.win_rate)}`;
    add('text', {x: x + bar / 2, y: top + height + 16, 'text-anchor': 'middle', 'font-size': 11}, l.level);
  });
  const ty = top + height * (1 - report.target);
  add('line', {x1: left, x2: width, y1: ty, y2: ty, stroke: '#333', 'stroke-dasharray': '4 3', id: 'target'});
  add('text', {x: width, y: ty - 4, 'text-anchor': 'end', 'font-size': 11}, `target ${pct(report.target)}`);
}
// Bars in groups: one group per item, one bar per series, each scaled to its
// series' `max` (1 for rates).
function bars(svg, items, series, label) {
  const ns = 'http://www.w3.org/2000/svg', bar = 16, gap = 10, height = 140, left = 40, top = 10;
  const group = series.length * bar + gap;
  const width = left + Math.max(1, items.length) * group + gap + 120;
  svg.textContent = '';
  svg.setAttribute('width', width);
  svg.setAttribute('height', height + 40);
  const add = (name, attrs, text) => {
    const e = document.createElementNS(ns, name);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    if (text !== undefined) e.textContent = text;
    svg.appendChild(e);
    return e;
  };
  add('line', {x1: left, x2: width - 120, y1: top + height, y2: top + height, stroke: '#999'});
  const colours = ['#64b5f6', '#81c784', '#ffb74d'];
  series.forEach((s, k) => {
    const max = s.max ?? Math.max(1, ...items.map((i) => s.value(i) ?? 0));
    add('rect', {x: width - 110, y: top + k * 16, width: 10, height: 10, fill: colours[k]});
    add('text', {x: width - 96, y: top + k * 16 + 9, 'font-size': 11}, s.name);
    items.forEach((item, i) => {
      const v = s.value(item);
      const h = v === null || v === undefined ? 0 : (v / max) * height;
      const x = left + gap + i * group + k * bar;
      add('rect', {x, y: top + height - h, width: bar - 2, height: h, fill: colours[k], class: 'bar'})
          .appendChild(document.createElementNS(ns, 'title')).textContent = `${label(item)} ${s.name}: ${s.shown(v)}`;
    });
  });
  items.forEach((item, i) => add('text', {x: left + gap + i * group, y: top + height + 16, 'font-size': 11},
                                 label(item)));
}
function fill(id, rows, cells) {
  const body = document.querySelector(`#${id} tbody`);
  body.textContent = '';
  for (const r of rows) {
    const tr = body.insertRow();
    for (const v of cells(r)) tr.insertCell().textContent = v;
  }
}
const of = (rate, n) => rate === null ? `– (of ${n})` : `${pct(rate)} (of ${n})`;
const day = (d) => new Date(d * 86400000).toISOString().slice(0, 10);
const count = (v) => `${v ?? 0}`;
function live(report) {
  bars(document.getElementById('funnel-chart'), report.levels,
       [{name: 'players', value: (l) => l.players, shown: count}], (l) => l.level);
  fill('retention', report.retention, (d) => [day(d.day), d.installs, of(d.d1, d.d1_players), of(d.d7, d.d7_players),
       d.sessions, d.session_minutes_mean === null ? '–' :
       `${d.session_minutes_mean.toFixed(1)}, ${d.session_minutes_median.toFixed(1)}`]);
  bars(document.getElementById('retention-chart'), report.retention,
       [{name: 'D1', value: (d) => d.d1, max: 1, shown: pct}, {name: 'D7', value: (d) => d.d7, max: 1, shown: pct}],
       (d) => day(d.day).slice(5));
  fill('economy', report.economy, (e) => [e.event, e.item || '–', e.count, e.amount, e.players]);
  bars(document.getElementById('economy-chart'), report.economy,
       [{name: 'coins', value: (e) => e.amount, shown: count}, {name: 'count', value: (e) => e.count, shown: count}],
       (e) => (e.item || e.event).replace('upgrade_', ''));
  fill('variants', report.variants, (v) => [v.variant, v.players, v.completed, v.failed, pct(v.win_rate),
       of(v.d1, v.d1_players), of(v.d7, v.d7_players)]);
  bars(document.getElementById('variants-chart'), report.variants,
       [{name: 'win rate', value: (v) => v.win_rate, max: 1, shown: pct},
        {name: 'D1', value: (v) => v.d1, max: 1, shown: pct}, {name: 'D7', value: (v) => v.d7, max: 1, shown: pct}],
       (v) => v.variant);
  fill('versions', report.versions, (v) => [v.app || '–', v.values || '–', v.events, v.players]);
  bars(document.getElementById('versions-chart'), report.versions,
       [{name: 'events', value: (v) => v.events, shown: count}], (v) => `${v.app || '–'} ${(v.values || '–').slice(0, 8)}`);
}
async function load() {
  const report = await (await fetch('report.json' + location.search, {cache: 'no-store'})).json();
  document.getElementById('summary').textContent =
      `${report.events} events; target win rate ${pct(report.target)} ± ${pct(report.tolerance)}, ` +
      `at least ${report.min_plays} finished plays per suggestion` +
      (report.dropped ? `; ${report.dropped} events dropped by full queues on devices` : '');
  const body = document.querySelector('#levels tbody');
  body.textContent = '';
  for (const l of report.levels) {
    const tr = body.insertRow();
    tr.className = l.verdict.replace(/ /g, '-');
    const moves = l.moves_left_mean === null ? '–' :
        `${l.moves_left_mean.toFixed(1)} (${l.moves_left_min}–${l.moves_left_max})`;
    for (const v of [l.level, l.players, l.started, l.completed, l.failed, pct(l.win_rate), moves,
                     l.played_add ?? '–', l.move_counts_add, l.suggested_add, l.verdict])
      tr.insertCell().textContent = v;
    tr.cells[10].className = 'verdict';
  }
  chart(document.getElementById('chart'), report);
  live(report);
  document.getElementById('suggested').textContent = JSON.stringify(report.suggested, null, 2);
  document.documentElement.dataset.loaded = 'yes';
}
load().catch((e) => { document.getElementById('summary').textContent = `The report could not be loaded: ${e}`; });
</script>
</body>
</html>
)html";
}

}  // namespace sw::collector
