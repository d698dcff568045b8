// Helpers that turn Noto emoji into source pictures for tessera-art.
//
// scripts/build-arts drives these steps for every packaged art and icon:
//   svg ID OUT.svg            cut one emoji out of the Noto sprite sheet as a standalone SVG
//   size ID                   print the emoji's view box as "WIDTH HEIGHT"
//   pixelate IN.png CELL OUT.png
//                             shrink a large rendering to one pixel per block: each CELL x CELL
//                             square becomes the colour most of its opaque pixels share (their
//                             mean), or fully transparent when less than half of it is opaque.
//                             The result has only alpha 0 or 255, so every block the constructor
//                             samples is either a whole block or a gap, never a stray edge pixel.
//   score PIXELS.png ART.json print how far the art's block colours are from the picture's
//                             (mean squared RGB error over the blocks), used to pick settings
//   zoom IN.png FACTOR OUT.png  enlarge a small picture, block by block, for review
//   sheet OUT.png COLUMNS IN.png...
//                             tile equally sized images into one contact sheet for review
//
//   picture ID BLOCKS CELL OUT.png
//                             the whole road from emoji to source picture: cut it out, render it
//                             with rsvg-convert at CELL pixels per block, BLOCKS blocks along its
//                             longer side, and pixelate it; prints the grid as "COLUMNS ROWS"
//
// Everything is deterministic: the same inputs give the same bytes on every run. Only Node's
// own modules are used; the PNG reader handles the 8-bit RGBA and RGB files that rsvg-convert
// and the constructor write, and refuses anything else with a message.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const spritePath = path.join(here, 'node_modules/@svgmoji/noto/sprites/all.svg');

function fail(message) {
  process.stderr.write(`emoji-tool: ${message}\n`);
  process.exit(1);
}

// ---- the sprite sheet ----

// The text of the nested <svg> element whose id is `id`, from its start tag to its end tag.
function spriteElement(id) {
  if (!fs.existsSync(spritePath)) fail(`${spritePath} is missing: run "npm ci" in art-sources/`);
  const sheet = fs.readFileSync(spritePath, 'utf8');
  const marker = ` id="${id}"`;
  let at = sheet.indexOf(marker);
  if (at < 0) fail(`no emoji with id ${id} in the Noto sprite`);
  const start = sheet.lastIndexOf('<svg', at);
  // Walk nested <svg> elements until the one we started in closes.
  let depth = 0;
  let i = start;
  const tag = /<svg[\s>]|<\/svg>/g;
  tag.lastIndex = start;
  for (let m; (m = tag.exec(sheet)); ) {
    if (m[0].startsWith('</')) depth--;
    else depth++;
    if (depth === 0) {
      i = m.index + m[0].length;
      return sheet.slice(start, i);
    }
  }
  fail(`the emoji ${id} has no end in the sprite`);
}

function viewBox(element) {
  const m = /viewBox="([^"]*)"/.exec(element.slice(0, element.indexOf('>')));
  if (!m) fail('emoji without a view box');
  const [, , w, h] = m[1].trim().split(/[\s,]+/).map(Number);
  return { w, h };
}

function standaloneSvg(element) {
  let head = element.slice(0, element.indexOf('>'));
  const rest = element.slice(head.length);
  if (!head.includes('xmlns:xlink')) head += ' xmlns:xlink="http://www.w3.org/1999/xlink"';
  return `<?xml version="1.0" encoding="utf-8"?>\n${head}${rest}\n`;
}

// ---- PNG ----

function readPng(file) {
  const bytes = fs.readFileSync(file);
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) fail(`${file} is not a PNG`);
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  const data = [];
  for (let p = 8; p + 8 <= bytes.length; ) {
    const length = bytes.readUInt32BE(p);
    const kind = bytes.toString('latin1', p + 4, p + 8);
    const body = bytes.subarray(p + 8, p + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      interlace = body[12];
    } else if (kind === 'IDAT') data.push(body);
    else if (kind === 'IEND') break;
    p += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[type];
  if (depth !== 8 || !channels || interlace !== 0) fail(`${file}: only 8-bit RGB or RGBA PNGs without interlacing are read`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0;
      const b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) fail(`${file}: bad PNG filter`);
      line[x] = (line[x] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      out[o] = line[x * channels];
      out[o + 1] = line[x * channels + 1];
      out[o + 2] = line[x * channels + 2];
      out[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

const crcTable = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(buf) {
  let c = 0xffffffff;
  for (const byte of buf) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(kind, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(kind, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

function writePng(file, { width, height, pixels }) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; y++) pixels.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  const png = Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
  fs.writeFileSync(file, png);
}

// ---- pixelating ----

function pixelate(image, cell) {
  const cols = Math.floor(image.width / cell), rows = Math.floor(image.height / cell);
  if (cols < 1 || rows < 1) fail(`a ${image.width} x ${image.height} picture has no ${cell} x ${cell} cell`);
  const out = Buffer.alloc(cols * rows * 4);
  for (let cy = 0; cy < rows; cy++) {
    for (let cx = 0; cx < cols; cx++) {
      const buckets = new Map();
      let opaque = 0;
      for (let y = cy * cell; y < (cy + 1) * cell; y++) {
        for (let x = cx * cell; x < (cx + 1) * cell; x++) {
          const o = (y * image.width + x) * 4;
          if (image.pixels[o + 3] < 128) continue;
          opaque++;
          const r = image.pixels[o], g = image.pixels[o + 1], b = image.pixels[o + 2];
          // Shades that differ only in their low bits count as one colour, so a gentle
          // gradient does not split a cell's vote.
          const key = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
          const entry = buckets.get(key) ?? { n: 0, r: 0, g: 0, b: 0 };
          entry.n++;
          entry.r += r;
          entry.g += g;
          entry.b += b;
          buckets.set(key, entry);
        }
      }
      const o = (cy * cols + cx) * 4;
      if (opaque * 2 < cell * cell) continue;  // stays (0, 0, 0, 0)
      let bestKey = -1, best = null;
      for (const [key, entry] of buckets) {
        if (!best || entry.n > best.n || (entry.n === best.n && key < bestKey)) {
          best = entry;
          bestKey = key;
        }
      }
      out[o] = Math.round(best.r / best.n);
      out[o + 1] = Math.round(best.g / best.n);
      out[o + 2] = Math.round(best.b / best.n);
      out[o + 3] = 255;
    }
  }
  return { width: cols, height: rows, pixels: out };
}

// ---- scoring an art against its picture ----

// The constructor makes one block per opaque pixel, column by column from the left and, within
// a column, from the bottom row up; the record lists the blocks in that order.
function score(image, record) {
  const palette = new Map(record.col.map((c) => [c.Key, c.Color]));
  let i = 0, error = 0;
  for (let x = 0; x < image.width; x++) {
    for (let y = image.height - 1; y >= 0; y--) {
      const o = (y * image.width + x) * 4;
      if (image.pixels[o + 3] !== 255) continue;
      const block = record.blocks[i++];
      const c = block && palette.get(block.num);
      if (!c) fail('the art does not match the picture it was made from');
      error += (c.r * 255 - image.pixels[o]) ** 2 + (c.g * 255 - image.pixels[o + 1]) ** 2 + (c.b * 255 - image.pixels[o + 2]) ** 2;
    }
  }
  if (i !== record.blocks.length) fail('the art has more blocks than the picture has opaque pixels');
  return { error: i ? error / i : 0, blocks: i, colors: record.col.length };
}

// ---- contact sheet ----

function sheet(files, columns) {
  const images = files.map(readPng);
  const w = Math.max(...images.map((i) => i.width)), h = Math.max(...images.map((i) => i.height));
  const rows = Math.ceil(images.length / columns);
  const gap = 4;
  const width = columns * (w + gap) + gap, height = rows * (h + gap) + gap;
  const pixels = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; p++) pixels.writeUInt32BE(0xe8e8e8ff, p * 4);
  images.forEach((img, n) => {
    const ox = gap + (n % columns) * (w + gap), oy = gap + Math.floor(n / columns) * (h + gap);
    for (let y = 0; y < img.height; y++) {
      for (let x = 0; x < img.width; x++) {
        const s = (y * img.width + x) * 4, d = ((oy + y) * width + ox + x) * 4;
        const a = img.pixels[s + 3] / 255;
        for (let k = 0; k < 3; k++) pixels[d + k] = Math.round(img.pixels[s + k] * a + pixels[d + k] * (1 - a));
      }
    }
  });
  return { width, height, pixels };
}

// Nearest-neighbour enlargement, to look at small pictures.
function zoom(image, factor) {
  const width = image.width * factor, height = image.height * factor;
  const pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++)
      image.pixels.copy(pixels, (y * width + x) * 4, (Math.floor(y / factor) * image.width + Math.floor(x / factor)) * 4,
                        (Math.floor(y / factor) * image.width + Math.floor(x / factor)) * 4 + 4);
  return { width, height, pixels };
}

// The grid of an emoji with `blocks` blocks along its longer side.
function gridOf({ w, h }, blocks) {
  if (w >= h) return { cols: blocks, rows: Math.max(1, Math.round((blocks * h) / w)) };
  return { cols: Math.max(1, Math.round((blocks * w) / h)), rows: blocks };
}

function picture(id, blocks, cell, out) {
  const element = spriteElement(id);
  const { cols, rows } = gridOf(viewBox(element), blocks);
  const svg = `${out}.svg`, render = `${out}.render.png`;
  fs.writeFileSync(svg, standaloneSvg(element));
  try {
    execFileSync('rsvg-convert', ['-w', String(cols * cell), '-h', String(rows * cell), svg, '-o', render], { stdio: ['ignore', 'ignore', 'inherit'] });
  } catch {
    fail(`rsvg-convert could not render ${id}`);
  }
  writePng(out, pixelate(readPng(render), cell));
  fs.rmSync(svg);
  fs.rmSync(render);
  return { cols, rows };
}

// ---- command line ----

const [command, ...args] = process.argv.slice(2);
switch (command) {
  case 'svg': {
    const [id, out] = args;
    fs.writeFileSync(out, standaloneSvg(spriteElement(id)));
    break;
  }
  case 'size': {
    const { w, h } = viewBox(spriteElement(args[0]));
    process.stdout.write(`${w} ${h}\n`);
    break;
  }
  case 'picture': {
    const [id, blocks, cell, out] = args;
    const { cols, rows } = picture(id, Number(blocks), Number(cell), out);
    process.stdout.write(`${cols} ${rows}\n`);
    break;
  }
  case 'pixelate': {
    const [input, cell, out] = args;
    writePng(out, pixelate(readPng(input), Number(cell)));
    break;
  }
  case 'score': {
    const [pixels, json] = args;
    const s = score(readPng(pixels), JSON.parse(fs.readFileSync(json, 'utf8')));
    process.stdout.write(`${s.error.toFixed(1)} ${s.blocks} ${s.colors}\n`);
    break;
  }
  case 'zoom': {
    const [input, factor, out] = args;
    writePng(out, zoom(readPng(input), Number(factor)));
    break;
  }
  case 'sheet': {
    const [out, columns, ...files] = args;
    writePng(out, sheet(files, Number(columns)));
    break;
  }
  default:
    fail('usage: emoji-tool.mjs svg ID OUT.svg | size ID | picture ID BLOCKS CELL OUT.png | pixelate IN.png CELL OUT.png | score PIXELS.png ART.json | sheet OUT.png COLUMNS IN.png...');
}
