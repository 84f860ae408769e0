// The level file as the web page ships it: without the comments and the
// spaces outside its strings, the same document in half the bytes. (The
// game's messages then place a problem in the shipped copy; the level file
// is checked where it is written.)
export function minifiedLevels(text) {
  let out = '';
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (c === '"') {
      let end = i + 1;
      while (end < text.length && text[end] !== '"') end += text[end] === '\\' ? 2 : 1;
      out += text.slice(i, end + 1);
      i = end + 1;
    } else if (c === '/' && text[i + 1] === '/') {
      const end = text.indexOf('\n', i);
      i = end < 0 ? text.length : end;
    } else if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      i = end < 0 ? text.length : end + 2;
    } else {
      if (!/\s/.test(c)) out += c;
      ++i;
    }
  }
  return out;
}
