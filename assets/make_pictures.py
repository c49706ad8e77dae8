#!/usr/bin/python3
"""Makes the program's pictures from fonts and drawings, the same bytes every run.

    make_pictures.py OUTDIR

writes OUTDIR/formule.png (the formula table), OUTDIR/integrale.png (the definite
integral beside the result) and OUTDIR/icona.ico (the program's icon).

Everything is placed by pixel: the option buttons of the calculation window stand
beside the rows of the formula table, and the equals sign of the definite-integral
picture stands level with the result label, so each word and formula is put at its
left edge and its baseline rather than flowed.

Needs Debian's python3-matplotlib (mathtext, Computer Modern) and python3-pil.
"""

import struct
import sys
from pathlib import Path

import matplotlib

matplotlib.use("agg")
matplotlib.rcdefaults()  # ignore any matplotlibrc of the person running this

import numpy as np  # noqa: E402
from matplotlib import _mathtext  # noqa: E402
from matplotlib.backends import backend_agg  # noqa: E402
from matplotlib.font_manager import FontProperties  # noqa: E402
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

SERIF = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
SERIF_BOLD = "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"

# ---------------------------------------------------------------------------
# Formula table
# ---------------------------------------------------------------------------

TABLE_SIZE = (775, 490)
WORD_PX = 19      # lower case 9 pixels tall, ascenders 4 above, parentheses 17
RAISED_PX = 13    # the raised n of rows 5 and 7: 6 pixels tall
MATH_PX = 18      # Computer Modern at 18 px: its display integral is 41 pixels tall

# Headers: (text, left ink x, lowest row of the letters).
HEADERS = [
    ("funzioni", 15, 21),
    # Its g must stay above row 1, which starts at y 26.
    ("integrali indefiniti", 272, 22),
]

# Left column: (baseline y, [(word, left ink x), ...], raised n as (left x, top y) or None).
LEFT = [
    (53, [("y", 13), ("=", 27), ("arcosen", 44), ("(z)", 107)], None),
    (103, [("y", 8), ("=", 22), ("arccos", 39), ("(z)", 94)], None),
    (164, [("y", 10), ("=", 24), ("arctan", 41), ("(z)", 91)], None),
    (226, [("y", 1), ("=", 15), ("z", 31), ("arcosen", 53), ("(z)", 116)], None),
    (287, [("y", 2), ("=", 17), ("z", 33), ("arcosen", 63), ("(z)", 126)], (46, 271)),
    (348, [("y", 2), ("=", 16), ("z", 37), ("arccos", 60), ("(z)", 115)], None),
    (405, [("y", 6), ("=", 21), ("z", 37), ("arccos", 69), ("(z)", 124)], (50, 388)),
    (467, [("y", 4), ("=", 18), ("z", 34), ("arctan", 53), ("(z)", 103)], None),
]

# Right column, in mathtext. G marks where the formula may breathe: the gap there is
# widened until the formula spans its x range.
HALF = r"^{\dfrac{1}{2}}"  # superscript already shrinks it once: a small stacked fraction
ROOT = r"(1 - z^2)" + HALF
INT = r"\int\hspace{0.4}G"  # the display integral's ink reaches well past its advance
RIGHT = [
    # (formula, left x, right x, baseline y: lowest row of the z after the first function)
    (INT + r"\arcsin z\,dz G=G z\,\arcsin z G+G " + ROOT, 179, 497, 51),
    (INT + r"\arccos z\,dz G=G z\,\arccos z G-G " + ROOT, 171, 497, 107),
    (INT + r"\arctan z\,dz G=G z\,\arctan z G-G \frac{1}{2}\,\ln\,(1 + z^2)", 166, 527, 166),
    (INT + r"z\,\arcsin z\,dz G=G \left(\dfrac{z^2}{2} - \dfrac{1}{4}\right)\,\arcsin z"
     r" G+G \dfrac{z}{4}\," + ROOT, 167, 576, 229),
    # Row 5 hangs 2 pixels above its z's row: hung there, the fraction under its second
    # integral would reach 2 pixels below the row's band, which ends at y 311.
    (INT + r"z^n\,\arcsin z\,dz G=G \dfrac{z^{n+1}}{n+1}\,\arcsin z G-G \dfrac{1}{n+1}"
     r"\," + INT + r"\dfrac{z^{n+1}}{(1 - z^2)^{\frac{1}{2}}}\,dz", 170, 640, 289),
    (INT + r"z\,\arccos z\,dz G=G \left(\dfrac{z^2}{2} - \dfrac{1}{4}\right)\,\arccos z"
     r" G-G \dfrac{z}{4}\," + ROOT, 165, 578, 350),
    (INT + r"z^n\,\arccos z\,dz G=G \dfrac{z^{n+1}}{n+1}\,\arccos z G+G \dfrac{1}{n+1}"
     r"\," + INT + r"\dfrac{z^{n+1}}{(1 - z^2)^{\frac{1}{2}}}\,dz", 160, 633, 409),
    (INT + r"z\,\arctan z\,dz G=G \dfrac{1}{2}\,(1 + z^2)\,\arctan z G-G \dfrac{z}{2}",
     159, 507, 469),
]

# The condition closing rows 5 and 7, set lower than the formula: (left x, right x, lowest y).
# The right x is a pixel short of the row's end: the smoothed edge of the closing
# parenthesis takes that pixel, and nothing may reach past x 727.
CONDITION = r"(n G\neq G {-1})"
CONDITIONS = [(652, 726, 311), (645, 721, 434)]
CONTENT_RIGHT, CONTENT_BOTTOM = 727, 486


def ink_box(ink):
    """Inclusive (x0, x1, y0, y1) of the pixels darker than mid-grey."""
    ys, xs = np.nonzero(ink >= 0.5)
    return xs.min(), xs.max(), ys.min(), ys.max()


def typeset(tex, px, hang=True):
    """Sets tex with mathtext in Computer Modern at px pixels to the em.

    Gives the ink coverage (0 white .. 1 black) and, with hang, the lowest ink row of
    the first italic z after an upright function name, the row a formula is hung from.
    """
    prop = FontProperties(size=px, math_fontfamily="cm")
    fontset = _mathtext.BakomaFonts(prop, backend_agg.get_hinting_flag())
    box = _mathtext.Parser().parse("$" + tex + "$", fontset, px, 72)
    output = _mathtext.ship(box)
    ink = np.asarray(output.to_raster().image, dtype=np.float64) / 255.0
    if not hang:
        return ink, None

    # to_raster shifts everything by the top-left of the ink, less one pixel.
    xmin = min([*[ox + i.metrics.xmin for ox, oy, i in output.glyphs],
                *[x1 for x1, y1, x2, y2 in output.rects], 0]) - 1
    ymin = min([*[oy - i.metrics.ymax for ox, oy, i in output.glyphs],
                *[y1 for x1, y1, x2, y2 in output.rects], 0]) - 1
    seen_function = False
    for ox, oy, info in sorted(output.glyphs, key=lambda g: g[0]):
        name = info.postscript_name.lower()
        if name.startswith("cmr") and chr(info.num) in "arcsinotl":
            seen_function = True
        elif seen_function and name.startswith("cmmi") and info.num == ord("z"):
            left = int(np.floor(ox + info.metrics.xmin - xmin))
            right = int(np.ceil(ox + info.metrics.xmax - xmin))
            base = oy - ymin
            rows = np.nonzero(ink[: int(base) + 2, left:right + 1].max(axis=1) >= 0.5)[0]
            return ink, int(rows.max())
    raise ValueError("no italic z after a function name in " + tex)


def fit(template, left, right, px):
    """Widens the G gaps of template until its ink spans left..right (to a pixel)."""
    def width(gap):
        tex = template.replace("G", r"\hspace{%.4f}" % gap if gap > 0 else "")
        ink, _ = typeset(tex, px, hang=False)
        x0, x1, _, _ = ink_box(ink)
        return x1 - x0 + 1, tex

    want = right - left + 1
    natural, tex = width(0.0)
    gaps = template.count("G")
    if natural >= want or gaps == 0:
        return tex
    lo, hi = 0.0, (want - natural) / px / gaps * 2 + 0.2
    for _ in range(30):
        mid = (lo + hi) / 2
        w, tex = width(mid)
        if w == want:
            return tex
        lo, hi = (mid, hi) if w < want else (lo, mid)
    return width(lo)[1]


def stamp(canvas, ink, x, y):
    """Lays ink on canvas with its top-left at (x, y), the darker pixel winning."""
    h, w = ink.shape
    region = canvas[y:y + h, x:x + w]
    np.maximum(region, ink, out=region)


def word_ink(text, path, px):
    """Sets text without smoothing; gives its ink cropped, and the crop's offsets from
    the anchor point on the baseline: (ink, left, top), the lowest letter row being -1."""
    # Basic layout keeps the hinted advances: unsmoothed glyphs then sit evenly.
    font = ImageFont.truetype(path, px, layout_engine=ImageFont.Layout.BASIC)
    pad = 4 * px
    im = Image.new("L", (pad * 2 + 12 * px * max(1, len(text) // 4), pad * 2), 255)
    draw = ImageDraw.Draw(im)
    draw.fontmode = "1"
    draw.text((pad, pad), text, font=font, fill=0, anchor="ls")
    ink = (np.asarray(im) < 128).astype(np.float64)
    x0, x1, y0, y1 = ink_box(ink)
    return ink[y0:y1 + 1, x0:x1 + 1], x0 - pad, y0 - pad


def put_word(canvas, text, left, baseline, path=SERIF, px=WORD_PX):
    """Puts a word with its ink's left edge at left and its letters' lowest row at baseline."""
    ink, _, top = word_ink(text, path, px)
    stamp(canvas, ink, left, baseline + 1 + top)


def put_at(canvas, text, left, top, path=SERIF, px=WORD_PX):
    """Puts a word with its ink's top-left corner at (left, top)."""
    ink, _, _ = word_ink(text, path, px)
    stamp(canvas, ink, left, top)


def formula_table():
    w, h = TABLE_SIZE
    canvas = np.zeros((h, w))
    for text, left, baseline in HEADERS:
        put_word(canvas, text, left, baseline)
    for baseline, words, raised in LEFT:
        for text, left in words:
            put_word(canvas, text, left, baseline)
        if raised:
            put_at(canvas, "n", raised[0], raised[1], px=RAISED_PX)
    for template, left, right, baseline in RIGHT:
        ink, zrow = typeset(fit(template, left, right, MATH_PX), MATH_PX)
        x0, x1, y0, y1 = ink_box(ink)
        stamp(canvas, ink, left - x0, baseline - zrow)
    for left, right, bottom in CONDITIONS:
        cond, _ = typeset(fit(CONDITION, left, right, MATH_PX), MATH_PX, hang=False)
        x0, x1, y0, y1 = ink_box(cond)
        stamp(canvas, cond, left - x0, bottom - y1)
    grey = np.rint(255.0 * (1.0 - canvas)).astype(np.uint8)
    if (grey[:, CONTENT_RIGHT + 1:] < 255).any() or (grey[CONTENT_BOTTOM + 1:] < 255).any():
        raise SystemExit("the formula table reaches past its content edge")
    return Image.fromarray(np.dstack([grey] * 3), "RGB")


# ---------------------------------------------------------------------------
# Definite-integral picture
# ---------------------------------------------------------------------------

INTEGRAL_SIZE = (131, 139)
SIGN_GREY = 4        # the integral sign is near-black, the letters pure black
EDGE_GREY = 150      # the few smoothing pixels where the sign's outline steps

# The integral sign, row by row: y -> (first x, last x). A heavy stroke with square
# ends: the top hook ends at x 49, the bottom hook at x 19.
SIGN_ROWS = {
    25: (42, 49), 26: (40, 49), 27: (39, 49), 28: (38, 49), 29: (37, 49),
    30: (36, 43), 31: (35, 41), 32: (34, 40), 33: (34, 39), 34: (33, 39),
    **{y: (33, 38) for y in range(35, 38)},
    **{y: (32, 39) for y in range(38, 42)},
    **{y: (31, 40) for y in range(42, 48)},
    **{y: (30, 41) for y in range(48, 95)},
    **{y: (31, 40) for y in range(95, 98)},
    **{y: (32, 39) for y in range(98, 100)},
    **{y: (33, 38) for y in range(100, 105)},
    105: (32, 38), 106: (31, 37), 107: (29, 36), 108: (26, 35),
    109: (19, 34), 110: (19, 33), 111: (19, 31), 112: (19, 29),
}


def integral_sign(canvas):
    """Draws the sign; where its edge steps by more than a pixel, greys the step's
    outer corner so the curve does not look cut."""
    for y, (a, b) in SIGN_ROWS.items():
        canvas[y, a:b + 1] = SIGN_GREY
    for y, (a, b) in SIGN_ROWS.items():
        for ny in (y - 1, y + 1):
            if ny not in SIGN_ROWS:
                continue
            na, nb = SIGN_ROWS[ny]
            if a - na >= 2 and canvas[y, a - 1] == 255:
                canvas[y, a - 1] = EDGE_GREY
            if nb - b >= 2 and canvas[y, b + 1] == 255:
                canvas[y, b + 1] = EDGE_GREY


def definite_integral():
    w, h = INTEGRAL_SIZE
    grey = np.full((h, w), 255, dtype=np.uint8)
    integral_sign(grey)
    letters = np.zeros((h, w))
    put_word(letters, "z2", 58, 26, SERIF_BOLD, 20)
    put_word(letters, "z1", 14, 134, SERIF_BOLD, 20)
    put_word(letters, "f(z) dz", 50, 72, SERIF_BOLD, 19)
    grey[letters >= 0.5] = 0
    grey[64:66, 112:126] = 0   # the equals sign: two bars 14 x 2
    grey[68:70, 112:126] = 0
    return Image.fromarray(np.dstack([grey] * 3), "RGB")


# ---------------------------------------------------------------------------
# Icon: a window seen at an angle, in three images
# ---------------------------------------------------------------------------

# The standard 16-colour palette, in the order Windows keeps it.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, SILVER, GREY, CYAN, WHITE = 0, 7, 8, 14, 15


def window_drawing(size, left, right, top, bottom, left_edge, right_edge, shadow,
                   two_colours):
    """Pixels (palette index or None for transparent) of the slanted window.

    top and bottom map each column from left to right to its edge's row; left_edge and
    right_edge are the rows (first, last) of the two upright edges; shadow maps a row to
    the columns of the grey shadow right of the window."""
    px = [[None] * size for _ in range(size)]
    interior = [CYAN, BLACK, SILVER]
    if two_colours:
        interior = [WHITE, BLACK, WHITE]
    for x in range(left, right + 1):
        for y in range(top[x], bottom[x] + 1):
            px[y][x] = WHITE
        for i, colour in enumerate(interior):
            px[top[x] + 1 + i][x] = colour
        px[top[x]][x] = BLACK
        px[bottom[x]][x] = BLACK
    for y in range(left_edge[0], left_edge[1] + 1):
        px[y][left] = BLACK
    for y in range(right_edge[0], right_edge[1] + 1):
        px[y][right] = BLACK
    for y, (a, b) in shadow.items():
        for x in range(a, b + 1):
            px[y][x] = BLACK if two_colours else GREY
    return px


def steps(spans):
    """{x: y} from [(first x, last x, y), ...]."""
    return {x: y for a, b, y in spans for x in range(a, b + 1)}


def icon_images():
    top32 = steps([(5, 9, 7), (10, 13, 8), (14, 17, 9), (18, 22, 10)])
    bottom32 = steps([(5, 8, 23), (9, 13, 24), (14, 17, 25), (18, 22, 26)])
    shadow32 = {21: (23, 24), 22: (23, 26), 23: (23, 28), 24: (23, 26), 25: (23, 24)}
    top16 = steps([(2, 4, 3), (5, 7, 4), (8, 11, 5)])
    bottom16 = steps([(2, 4, 11), (5, 7, 12), (8, 11, 13)])
    shadow16 = {10: (12, 12), 11: (12, 14), 12: (12, 12)}
    return [
        (32, 4, window_drawing(32, 5, 22, top32, bottom32, (6, 23), (10, 26), shadow32, False)),
        (32, 1, window_drawing(32, 5, 22, top32, bottom32, (6, 23), (10, 26), shadow32, True)),
        (16, 4, window_drawing(16, 2, 11, top16, bottom16, (3, 11), (5, 13), shadow16, False)),
    ]


def pack_rows(rows, bits):
    """Bottom-up rows of palette indexes packed at bits a pixel, each row padded to 4 bytes."""
    out = bytearray()
    for row in reversed(rows):
        acc, n, line = 0, 0, bytearray()
        for v in row:
            acc = (acc << bits) | v
            n += bits
            if n == 8:
                line.append(acc)
                acc, n = 0, 0
        if n:
            line.append(acc << (8 - n))
        line.extend(b"\0" * (-len(line) % 4))
        out += line
    return bytes(out)


def icon_file():
    """The .ico: each image a palette bitmap with its AND mask (1 = transparent)."""
    images = icon_images()
    blobs = []
    for size, bits, px in images:
        colours = PALETTE16 if bits == 4 else [(0, 0, 0), (255, 255, 255)]
        index = [[0 if v is None else v for v in row] for row in px]
        if bits == 1:
            index = [[1 if v == WHITE else 0 for v in row] for row in index]
        mask = [[1 if v is None else 0 for v in row] for row in px]
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0,
                             len(colours), 0)
        palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in colours)
        blobs.append((size, len(colours), bits,
                      header + palette + pack_rows(index, bits) + pack_rows(mask, 1)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for size, ncolours, bits, blob in blobs:
        out += struct.pack("<BBBBHHII", size, size, ncolours % 256, 0, 1, bits, len(blob),
                           offset)
        offset += len(blob)
    for *_, blob in blobs:
        out += blob
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_pictures.py OUTDIR")
    out = Path(sys.argv[1])
    formula_table().save(out / "formule.png", optimize=False)
    definite_integral().save(out / "integrale.png", optimize=False)
    (out / "icona.ico").write_bytes(icon_file())


if __name__ == "__main__":
    main()
