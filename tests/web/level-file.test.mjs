// The level file as the page ships it: comments and spaces go, the strings
// stay as written, whatever they hold.
//   node --test tests/web/level-file.test.mjs
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {minifiedLevels} from '../../app/web/level-file.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

test('comments and spaces go, strings stay as written', () => {
  const cases = [
    {name: 'a line comment', text: '{"a": 1 // one\n}', shipped: '{"a":1}'},
    {name: 'a comment on the last line', text: '{"a": 1} // the end', shipped: '{"a":1}'},
    {name: 'a block comment', text: '{/* the first */ "a": [1, /* two */ 2]}', shipped: '{"a":[1,2]}'},
    {name: 'Windows line ends and tabs', text: '{\r\n\t"a": [1, 2]\r\n}', shipped: '{"a":[1,2]}'},
    {name: 'spaces inside a string', text: '{"name": "Toy  Shop "}', shipped: '{"name":"Toy  Shop "}'},
    {name: 'comment marks inside a string', text: '{"u": "http://x/*y*/"}', shipped: '{"u":"http://x/*y*/"}'},
    {name: 'an escaped quote', text: '{"s": "a \\" // b", "t": 1}', shipped: '{"s":"a \\" // b","t":1}'},
    {name: 'an escaped backslash before the quote', text: '{"s": "a\\\\", "t": 1 // x\n}',
     shipped: '{"s":"a\\\\","t":1}'},
  ];
  for (const c of cases) assert.equal(minifiedLevels(c.text), c.shipped, c.name);
});

test('the shipped level file stays one JSON document, its names as written, in half the bytes', () => {
  const text = readFileSync(path.join(here, '../../content/levels.json'), 'utf8');
  const shipped = minifiedLevels(text);
  const doc = JSON.parse(shipped);
  assert.ok(doc.levels.length > 0, 'the levels are there');
  for (const level of doc.levels)
    for (const shelf of level.shelves)
      for (const name of shelf) assert.ok(text.includes(JSON.stringify(name)), `${name} is in the level file`);
  assert.ok(shipped.length * 2 < text.length * 1.1, 'about half the bytes');
});
