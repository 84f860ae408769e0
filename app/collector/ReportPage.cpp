#include "Collector.h"

namespace sw::collector {

const char* ReportPageHtml() {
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
  <thead><tr><th>level</th><th>started</th><th>completed</th><th>failed</th><th>win rate</th>
  <th>moves left (mean, min–max)</th><th>played with</th><th>move_counts_add</th><th>suggested</th><th>verdict</th></tr></thead>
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
    for (const v of [l.level, l.started, l.completed, l.failed, pct(l.win_rate), moves, l.played_add ?? '–',
                     l.move_counts_add, l.suggested_add, l.verdict])
      tr.insertCell().textContent = v;
    tr.cells[9].className = 'verdict';
  }
  chart(document.getElementById('chart'), report);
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
