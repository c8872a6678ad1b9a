#!/usr/bin/env python3
"""Writes the two tiny metafile fixtures: 40 x 30 pixels (96 dpi), the left
half red, the right half blue, no outlines."""
import struct
import sys
from pathlib import Path

RED = 0x000000FF   # COLORREF 00BBGGRR
BLUE = 0x00FF0000


def wmf_record(func, *words):
    return struct.pack('<IH', 3 + len(words), func) + struct.pack('<%dh' % len(words), *words)


def make_wmf():
    recs = b''
    recs += wmf_record(0x020B, 0, 0)        # SETWINDOWORG y, x
    recs += wmf_record(0x020C, 30, 40)      # SETWINDOWEXT y, x
    # CREATEPENINDIRECT: PS_NULL, width 0, colour 0 -> object 0
    recs += struct.pack('<IHHhhI', 8, 0x02FA, 5, 0, 0, 0)
    recs += wmf_record(0x012D, 0)           # SELECTOBJECT pen
    for colour, left, right in ((RED, 0, 20), (BLUE, 20, 40)):
        recs += struct.pack('<IHHIH', 7, 0x02FC, 0, colour, 0)  # CREATEBRUSHINDIRECT -> object 1
        recs += wmf_record(0x012D, 1)       # SELECTOBJECT brush
        # RECTANGLE bottom, right, top, left; one past the edge so no outline gap remains
        recs += wmf_record(0x041B, 31, right + 1, 0, left)
        recs += wmf_record(0x01F0, 1)       # DELETEOBJECT brush
    recs += wmf_record(0x0000)              # EOF
    max_record = 8
    size_words = (18 + len(recs)) // 2
    header = struct.pack('<HHHIHIH', 1, 9, 0x0300, size_words, 2, max_record, 0)
    words = struct.unpack('<10H', struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, 40, 30, 96, 0))
    checksum = 0
    for w in words:
        checksum ^= w
    placeable = struct.pack('<IHhhhhHIH', 0x9AC6CDD7, 0, 0, 0, 40, 30, 96, 0, checksum)
    return placeable + header + recs


def wmf_file(recs, bbox, inch=96, max_record=None):
    """A placeable WMF around the records (EOF appended)."""
    recs += wmf_record(0x0000)
    if max_record is None:
        max_record = 64
    size_words = (18 + len(recs)) // 2
    header = struct.pack('<HHHIHIH', 1, 9, 0x0300, size_words, 2, max_record, 0)
    left, top, right, bottom = bbox
    words = struct.unpack('<10H', struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, left, top, right, bottom, inch, 0))
    checksum = 0
    for w in words:
        checksum ^= w
    placeable = struct.pack('<IHhhhhHIH', 0x9AC6CDD7, 0, left, top, right, bottom, inch, 0, checksum)
    return placeable + header + recs


def make_wmf_font_crash():
    """Text in "Times New Roman" at height -12 on a wide, low frame."""
    recs = wmf_record(0x020B, 0, 0) + wmf_record(0x020C, 30, 40)
    face = b'Times New Roman\0'
    logfont = struct.pack('<hhhhhBBBBBBBB', -12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + face
    if len(logfont) % 2:
        logfont += b'\0'
    recs += struct.pack('<IH', 3 + len(logfont) // 2, 0x02FB) + logfont   # CREATEFONTINDIRECT
    recs += wmf_record(0x012D, 0)                                          # SELECTOBJECT font
    recs += struct.pack('<IHh', 3 + 1 + 1 + 2, 0x0521, 2) + b'AB' + struct.pack('<hh', 10, 5)  # TEXTOUT
    return wmf_file(recs, (0, 0, 4352, 30))


def make_wmf_pattern_spin():
    """A 30000 x 30000 one-bit pattern brush whose bitmap header has size 0."""
    recs = wmf_record(0x020B, 0, 0) + wmf_record(0x020C, 30, 40)
    bih = struct.pack('<IiiHHIIiiII', 0, 30000, 30000, 1, 1, 0, 0, 0, 0, 0, 0)
    body = struct.pack('<HH', 5, 0) + bih + b'\0' * 8 + b'\xff' * 16   # DIB_RGB_COLORS
    recs += struct.pack('<IH', 3 + len(body) // 2, 0x0142) + body          # DIBCREATEPATTERNBRUSH
    recs += wmf_record(0x012D, 0)
    recs += wmf_record(0x041B, 30, 40, 0, 0)                               # RECTANGLE
    return wmf_file(recs, (0, 0, 40, 30))


def make_wmf_inverted_box():
    """A frame from (100, 100) back to (-32768, -32768)."""
    recs = wmf_record(0x020B, 0, 0) + wmf_record(0x020C, 30, 40)
    recs += wmf_record(0x041B, 30, 40, 0, 0)
    return wmf_file(recs, (100, 100, -32768, -32768))


def make_wmf_large():
    """A valid 6000 x 6000 drawing: red left, blue right."""
    recs = wmf_record(0x020B, 0, 0) + wmf_record(0x020C, 6000, 6000)
    recs += struct.pack('<IHHhhI', 8, 0x02FA, 5, 0, 0, 0)
    recs += wmf_record(0x012D, 0)
    for colour, left, right in ((RED, 0, 3000), (BLUE, 3000, 6000)):
        recs += struct.pack('<IHHIH', 7, 0x02FC, 0, colour, 0)
        recs += wmf_record(0x012D, 1)
        recs += wmf_record(0x041B, 6001, right + 1, 0, left)
        recs += wmf_record(0x01F0, 1)
    return wmf_file(recs, (0, 0, 6000, 6000))


def emf_record(rtype, payload):
    return struct.pack('<II', rtype, 8 + len(payload)) + payload


def make_emf():
    recs = []
    recs.append(emf_record(37, struct.pack('<I', 0x80000008)))          # SELECTOBJECT NULL_PEN
    for colour, left, right in ((RED, 0, 20), (BLUE, 20, 40)):
        recs.append(emf_record(39, struct.pack('<IIII', 1, 0, colour, 0)))  # CREATEBRUSHINDIRECT
        recs.append(emf_record(37, struct.pack('<I', 1)))                # SELECTOBJECT
        recs.append(emf_record(43, struct.pack('<iiii', left, 0, right + 1, 31)))  # RECTANGLE
        recs.append(emf_record(37, struct.pack('<I', 0x80000000)))      # SELECTOBJECT WHITE_BRUSH
        recs.append(emf_record(40, struct.pack('<I', 1)))                # DELETEOBJECT
    recs.append(emf_record(14, struct.pack('<III', 0, 16, 20)))          # EOF
    body = b''.join(recs)
    # Reference device of 96 dpi: 960 x 960 pixels on 254 x 254 mm.
    total = 88 + len(body)
    header = struct.pack('<II', 1, 88)
    header += struct.pack('<iiii', 0, 0, 39, 29)            # bounds, device pixels, inclusive
    header += struct.pack('<iiii', 0, 0, 1057, 793)         # frame, 0.01 mm, inclusive
    header += struct.pack('<IIIIHHIIIiiii', 0x464D4520, 0x10000, total, len(recs) + 1, 2, 0,
                          0, 0, 0, 960, 960, 254, 254)
    assert len(header) == 88
    return header + body


if __name__ == '__main__':
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    (out / 'halves.wmf').write_bytes(make_wmf())
    (out / 'halves.emf').write_bytes(make_emf())
    hostile = out / 'hostile'
    hostile.mkdir(exist_ok=True)
    (hostile / 'font_crash.wmf').write_bytes(make_wmf_font_crash())
    (hostile / 'pattern_spin.wmf').write_bytes(make_wmf_pattern_spin())
    (hostile / 'inverted_box.wmf').write_bytes(make_wmf_inverted_box())
    (out / 'large6000.wmf').write_bytes(make_wmf_large())
