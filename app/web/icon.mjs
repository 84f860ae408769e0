// Draws the app icon (a shelf of three products over a key) into a PNG, so
// the repository holds no binary image. Coordinates are fractions of the
// icon's side; `maskable` keeps the picture inside the central safe circle
// that launchers may crop to.
import {deflateSync} from 'node:zlib';

const BACKGROUND = [0x2b, 0x2f, 0x4a];

function shapes(maskable) {
  const s = maskable ? 0.72 : 0.9;
  const at = (x, y, w, h, color, radius = 0.02) => ({
    x: 0.5 + (x - 0.5) * s, y: 0.5 + (y - 0.5) * s, w: w * s, h: h * s, color, radius: radius * s,
  });
  return [
    at(0.16, 0.47, 0.68, 0.05, [0x8a, 0x5a, 0x35]),  // shelf
    at(0.2, 0.23, 0.16, 0.24, [0xe8, 0x4a, 0x5f]),  // box
    at(0.42, 0.29, 0.14, 0.18, [0xf6, 0xc3, 0x43], 0.06),  // can
    at(0.62, 0.19, 0.16, 0.28, [0x4c, 0xb8, 0x72], 0.04),  // bottle
    at(0.26, 0.6, 0.48, 0.22, [0xf2, 0xf2, 0xf2], 0.05),  // key
    at(0.32, 0.68, 0.36, 0.05, [0x2b, 0x2f, 0x4a], 0.02),  // its letters
  ];
}

function inside(px, py, r) {
  const dx = Math.max(r.x + r.radius - px, 0, px - (r.x + r.w - r.radius));
  const dy = Math.max(r.y + r.radius - py, 0, py - (r.y + r.h - r.radius));
  return dx * dx + dy * dy <= r.radius * r.radius;
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

export function iconPng(size, maskable = false) {
  const list = shapes(maskable);
  const rows = Buffer.alloc(size * (size * 3 + 1));
  // Two by two samples a pixel smooth the edges.
  const offsets = [0.25, 0.75];
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0];
      for (const oy of offsets) {
        for (const ox of offsets) {
          let color = BACKGROUND;
          for (const r of list) if (inside((x + ox) / size, (y + oy) / size, r)) color = r.color;
          for (let c = 0; c < 3; ++c) sum[c] += color[c];
        }
      }
      for (let c = 0; c < 3; ++c) rows[y * (size * 3 + 1) + 1 + x * 3 + c] = Math.round(sum[c] / 4);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, {level: 9})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
