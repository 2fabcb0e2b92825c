"""Reads a PNG file into its size and one RGB triple per pixel (non-interlaced,
bit depths up to 8: what DOSBox and the capture tool write)."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
GREY, RGB, PALETTE, GREY_ALPHA, RGB_ALPHA = 0, 2, 3, 4, 6
SAMPLES = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGB_ALPHA: 4}


class PngError(Exception):
    pass


def _chunks(data):
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, height, row_bytes, step):
    rows = []
    previous = bytearray(row_bytes)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + row_bytes])
        at += 1 + row_bytes
        if kind == 1:
            for i in range(step, row_bytes):
                row[i] = (row[i] + row[i - step]) & 0xFF
        elif kind == 2:
            for i in range(row_bytes):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(row_bytes):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + (left + previous[i]) // 2) & 0xFF
        elif kind == 4:
            for i in range(row_bytes):
                left = row[i - step] if i >= step else 0
                upper_left = previous[i - step] if i >= step else 0
                row[i] = (row[i] + _paeth(left, previous[i], upper_left)) & 0xFF
        elif kind != 0:
            raise PngError(f"unknown filter {kind}")
        rows.append(row)
        previous = row
    return rows


def _samples(row, width, depth, per_pixel):
    if depth == 8:
        return row[:width * per_pixel]
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    return [(row[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask for i in range(width)]


def read_png(path):
    """(width, height, pixels): pixels is a list of (r, g, b), row after row."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise PngError(f"{path}: not a PNG file")
    header, palette, compressed = None, [], bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise PngError(f"{path}: no header")
    width, height, depth, colour_type, _, _, interlace = header
    if interlace or depth > 8 or colour_type not in SAMPLES:
        raise PngError(f"{path}: unsupported PNG layout")
    per_pixel = SAMPLES[colour_type]
    row_bytes = (width * per_pixel * depth + 7) // 8
    try:
        raw = zlib.decompress(bytes(compressed))
    except zlib.error as e:
        raise PngError(f"{path}: {e}") from e
    if len(raw) < height * (row_bytes + 1):
        raise PngError(f"{path}: image data cut short")
    rows = _unfilter(raw, height, row_bytes, max(1, per_pixel * depth // 8))
    pixels = []
    scale = 255 // ((1 << depth) - 1)
    for row in rows:
        samples = _samples(row, width, depth, per_pixel)
        if colour_type == PALETTE:
            pixels.extend(palette[s] for s in samples)
        elif colour_type in (RGB, RGB_ALPHA):
            pixels.extend(tuple(samples[i:i + 3]) for i in range(0, len(samples), per_pixel))
        else:
            pixels.extend((s * scale,) * 3 for s in samples[::per_pixel])
    return width, height, pixels
