// The game page seen by a test: its state through the page's dump hook and
// taps at the game's screen points (canvas pixels, origin bottom-left).
export class GamePage {
  constructor(page) {
    this.page = page;
  }

  async waitForFirstFrame(timeout = 60000) {
    await this.page.waitForFunction(() => window.shelfwordFirstFrameMs !== undefined, null, {timeout});
  }

  async dump() {
    return JSON.parse(await this.page.evaluate(() => window.shelfwordDump()));
  }

  // Canvas pixels from the bottom-left -> CSS pixels of the page.
  async toCss([x, y]) {
    return this.page.evaluate(([px, py]) => {
      const canvas = document.getElementById('canvas');
      const r = canvas.getBoundingClientRect();
      return {x: r.left + (px * r.width) / canvas.width, y: r.top + ((canvas.height - py) * r.height) / canvas.height};
    }, [x, y]);
  }

  async tap(point) {
    const css = await this.toCss(point);
    await this.page.touchscreen.tap(css.x, css.y);
  }

  // Polls the dump until `test` accepts it; answers that dump.
  async waitFor(test, what, timeout = 30000) {
    const end = Date.now() + timeout;
    let last = null;
    while (Date.now() < end) {
      last = await this.dump();
      if (last && test(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(summary(last))}`);
  }
}

export function summary(d) {
  if (!d) return d;
  return {
    level: d.level, gameState: d.gameState, typed: d.typed, coins: d.coins, panels: d.panels,
    keys: (d.keys || []).map((k) => `${k.letter}:${k.state}`),
    front: frontNames(d),
  };
}

export function frontNames(d) {
  const names = [];
  for (const row of d.shelves || [])
    for (const item of row)
      if (item.front && item.active && !names.includes(item.name)) names.push(item.name);
  return names;
}

// The next key to tap to send a front item's name: the first key (one made
// for that name first) whose letters continue the typed text on a way the
// resting keys can finish, Enter once a whole name is typed, delete when the
// typed text leads nowhere. Null while nothing fits (keys still flying in).
export function nextKey(d) {
  const resting = (d.keys || []).filter((k) => k.state === 'resting' && k.screen);
  const letters = resting.filter((k) => !k.special && k.letter);
  const special = (name) => resting.find((k) => k.special && k.letter === name) || null;
  const typed = d.typed || '';
  const memo = new Map();
  const finishes = (rest) => {
    if (rest === '') return true;
    if (!memo.has(rest)) {
      memo.set(rest, false);
      memo.set(rest, letters.some((k) => rest.startsWith(k.letter) && finishes(rest.slice(k.letter.length))));
    }
    return memo.get(rest);
  };
  const names = frontNames(d).filter((n) => n.startsWith(typed) && finishes(n.slice(typed.length)));
  if (names.length === 0) return typed ? special('DEL') : null;
  const name = names[0];
  if (name === typed) return special('ENTER');
  const rest = name.slice(typed.length);
  const ways = letters.filter((k) => rest.startsWith(k.letter) && finishes(rest.slice(k.letter.length)));
  return ways.find((k) => k.itemName === name) || ways[0];
}
