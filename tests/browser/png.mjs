// Reads the capture tool's PNGs (palette pictures, any bit depth) and the
// browser's screenshots (8-bit RGB or RGBA) into RGBA bytes, as a canvas
// holds them.
import { inflateSync } from "node:zlib";

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const COLOUR_TYPE_PALETTE = 3;
const BYTES_PER_PIXEL = { 2: 3, 6: 4 };  // 8-bit RGB and RGBA

function paeth(left, up, upLeft) {
  const p = left + up - upLeft;
  const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

// Undoes the row filters; a palette pixel counts as one byte for them.
function unfilter(data, rowBytes, height, pixelBytes) {
  const rows = Buffer.alloc(rowBytes * height);
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (rowBytes + 1)];
    const source = y * (rowBytes + 1) + 1;
    for (let x = 0; x < rowBytes; ++x) {
      const left = x >= pixelBytes ? rows[y * rowBytes + x - pixelBytes] : 0;
      const up = y > 0 ? rows[(y - 1) * rowBytes + x] : 0;
      const upLeft = x >= pixelBytes && y > 0 ? rows[(y - 1) * rowBytes + x - pixelBytes] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predicted === undefined) throw new Error(`bad PNG filter ${filter}`);
      rows[y * rowBytes + x] = (data[source + x] + predicted) & 0xff;
    }
  }
  return rows;
}

export function decodePng(file) {
  if (!file.subarray(0, 8).equals(SIGNATURE)) throw new Error("not a PNG");
  let width = 0, height = 0, depth = 0, colourType = 0, palette = null;
  const compressed = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      const known = colourType === COLOUR_TYPE_PALETTE || (BYTES_PER_PIXEL[colourType] && depth === 8);
      if (!known || body[12] !== 0) throw new Error("not a plain palette, RGB or RGBA PNG");
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "IDAT") {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const inflated = inflateSync(Buffer.concat(compressed));
  const rgba = Buffer.alloc(width * height * 4);
  if (colourType !== COLOUR_TYPE_PALETTE) {
    const pixelBytes = BYTES_PER_PIXEL[colourType];
    const rows = unfilter(inflated, width * pixelBytes, height, pixelBytes);
    for (let i = 0; i < width * height; ++i) {
      rows.copy(rgba, 4 * i, pixelBytes * i, pixelBytes * i + 3);
      rgba[4 * i + 3] = pixelBytes === 4 ? rows[pixelBytes * i + 3] : 0xff;
    }
    return { width, height, rgba };
  }
  const rowBytes = Math.ceil(width * depth / 8);
  const rows = unfilter(inflated, rowBytes, height, 1);
  const perByte = 8 / depth;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * rowBytes + Math.floor(x / perByte)];
      const index = (byte >> (8 - depth - (x % perByte) * depth)) & ((1 << depth) - 1);
      rgba.set([palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], 0xff], 4 * (y * width + x));
    }
  }
  return { width, height, rgba };
}
