// The pictures the page tests compare: PNG captures of the canvas and TGA
// screenshots, both as rows of RGB from the top.
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An 8-bit RGB or RGBA, non-interlaced PNG: { width, height, rgb(x, y) }.
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return picture(width, height, (x, y) => {
    const at = y * stride + x * channels;
    return [pixels[at], pixels[at + 1], pixels[at + 2]];
  });
}

// An uncompressed 32-bit TGA with the origin at the lower left.
export function decodeTga(buffer) {
  if (buffer[2] !== 2 || buffer[16] !== 32) throw new Error('not an uncompressed 32-bit TGA');
  const width = buffer.readUInt16LE(12), height = buffer.readUInt16LE(14);
  if (buffer.length !== 18 + width * height * 4) throw new Error(`TGA of ${buffer.length} bytes`);
  const upright = (buffer[17] & 0x20) === 0;  // bottom row first
  return picture(width, height, (x, y) => {
    const row = upright ? height - 1 - y : y;
    const at = 18 + (row * width + x) * 4;
    return [buffer[at + 2], buffer[at + 1], buffer[at]];
  });
}

function picture(width, height, rgb) {
  return { width, height, rgb };
}

// The picture's pixels in the rectangle, as one string, to compare.
export function region(image, x0, y0, x1, y1) {
  const parts = [];
  for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x) parts.push(image.rgb(x, y).join(','));
  return parts.join(';');
}
