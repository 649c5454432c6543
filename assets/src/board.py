"""The board, the two piece sets and the marks drawn on the board.

Geometry shared with Board: the picture is 9 cells wide, the grid's point
(0, 0) lies half a cell in from the left and half a cell plus 8 up from the
bottom, and the grid spans 8 x 9 cells. The picture is 10 cells plus 16 high
so that the margin above the top rank equals the one below the bottom rank;
its top and bottom NUMERAL_BAND stay transparent.
"""
from svgkit import (KAI, svg, text, lin, rad, grain_filter, blur_filter)

CELL = 120
BOARD_W = 9 * CELL                  # 1080: the full design width
BOARD_H = 10 * CELL + 16            # 1216
ORIGIN_X = CELL / 2                 # grid point (0, 0), picture coordinates
ORIGIN_Y = CELL / 2 + 8             # measured from the bottom edge
PIECE = 112                         # piece picture, a little under a cell
SHADOW = 136
RING = 168
MARK = 120
TIP = 44
# The analysis, tutorial and editor scenes stand their file numerals half
# over the picture's top and bottom edges, under the picture: this band of
# it stays clear so they show. The grid and the picture's size are as ever.
NUMERAL_BAND = 26

RED = "#b0241b"
BLACK = "#1f1a17"
GLYPHS = {
    "R": {"K": "帥", "A": "仕", "B": "相", "N": "傌", "R": "俥", "C": "炮", "P": "兵"},
    "B": {"K": "將", "A": "士", "B": "象", "N": "馬", "R": "車", "C": "砲", "P": "卒"},
}


def grid_xy(f, r):
    """Board point (file, rank) to SVG coordinates (y grows downwards)."""
    return ORIGIN_X + f * CELL, BOARD_H - (ORIGIN_Y + r * CELL)


def _station_marks(f, r, gap=7, arm=18, width=3.2, colour="#4a2a12"):
    x, y = grid_xy(f, r)
    out = []
    for dx in (-1, 1):
        if (f == 0 and dx < 0) or (f == 8 and dx > 0):
            continue
        for dy in (-1, 1):
            cx, cy = x + dx * gap, y + dy * gap
            out.append(f'<polyline points="{cx + dx * arm:.1f},{cy:.1f} {cx:.1f},{cy:.1f} '
                       f'{cx:.1f},{cy + dy * arm:.1f}" fill="none" stroke="{colour}" '
                       f'stroke-width="{width}" stroke-linecap="square"/>')
    return "".join(out)


def chessboard():
    w, h = BOARD_W, BOARD_H
    line = "#4a2a12"
    defs = (lin("wood", [(0, "#efcf96"), (0.5, "#e6c083"), (1, "#dcb274")], 0, 0, 1, 1)
            + grain_filter("grain", w, h, "0.0035 0.045", "#8a5526", seed=11,
                           strength=1.7, cut=0.6)
            + grain_filter("fine", w, h, "0.02 0.35", "#9a6530", seed=5,
                           strength=1.5, cut=0.62, octaves=2)
            + rad("vignette", [(0, "#000", 0), (0.75, "#000", 0), (1, "#3b1f08", 0.28)],
                  r=0.75)
            + lin("rim", [(0, "#6a3a17"), (1, "#3d1f0b")]))
    top, wood_h = NUMERAL_BAND, h - 2 * NUMERAL_BAND
    wood = f'y="{top}" width="{w}" height="{wood_h}" rx="18"'
    # The grain fills its filter's whole region: the wood's outline cuts it.
    defs += f'<clipPath id="woodclip"><rect {wood}/></clipPath>'
    body = [f'<rect {wood} fill="url(#wood)"/>',
            f'<rect {wood} filter="url(#grain)" opacity="0.42" clip-path="url(#woodclip)"/>',
            f'<rect {wood} filter="url(#fine)" opacity="0.35" clip-path="url(#woodclip)"/>',
            f'<rect {wood} fill="url(#vignette)"/>',
            f'<rect x="3" y="{top + 3}" width="{w - 6}" height="{wood_h - 6}" rx="16" fill="none" '
            f'stroke="url(#rim)" stroke-width="6"/>']
    x0, y_top = grid_xy(0, 9)
    x8, y_bot = grid_xy(8, 0)
    # Outer frame: a heavy line a little outside the grid.
    pad = 12
    body.append(f'<rect x="{x0 - pad}" y="{y_top - pad}" width="{x8 - x0 + 2 * pad}" '
                f'height="{y_bot - y_top + 2 * pad}" fill="none" stroke="{line}" '
                f'stroke-width="6"/>')
    g = [f'<rect x="{x0}" y="{y_top}" width="{x8 - x0}" height="{y_bot - y_top}" '
         f'fill="none" stroke="{line}" stroke-width="3.5"/>']
    for r in range(1, 9):
        xa, y = grid_xy(0, r)
        g.append(f'<line x1="{xa}" y1="{y}" x2="{x8}" y2="{y}"/>')
    for f in range(1, 8):
        x, ya = grid_xy(f, 0)
        _, yb = grid_xy(f, 4)
        _, yc = grid_xy(f, 5)
        _, yd = grid_xy(f, 9)
        g.append(f'<line x1="{x}" y1="{ya}" x2="{x}" y2="{yb}"/>')
        g.append(f'<line x1="{x}" y1="{yc}" x2="{x}" y2="{yd}"/>')
    for r0 in (0, 7):
        xa, ya = grid_xy(3, r0)
        xb, yb = grid_xy(5, r0 + 2)
        g.append(f'<line x1="{xa}" y1="{ya}" x2="{xb}" y2="{yb}"/>')
        g.append(f'<line x1="{xb}" y1="{ya}" x2="{xa}" y2="{yb}"/>')
    body.append(f'<g stroke="{line}" stroke-width="2.6">{"".join(g)}</g>')
    for f, r in [(1, 2), (7, 2), (1, 7), (7, 7)] + \
            [(f, r) for f in (0, 2, 4, 6, 8) for r in (3, 6)]:
        body.append(_station_marks(f, r))
    # River: the two halves' names, brushed in dark ink.
    _, y4 = grid_xy(0, 4)
    _, y5 = grid_xy(0, 5)
    ry = (y4 + y5) / 2
    ink = "#5a3214"
    for cx, (a, b) in ((grid_xy(2, 0)[0], "楚河"), (grid_xy(6, 0)[0], "漢界")):
        body.append(f'<g opacity="0.85">{text(cx - 75, ry, a, 80, ink, KAI)}'
                    f'{text(cx + 75, ry, b, 80, ink, KAI)}</g>')
    return svg(w, h, "".join(body), defs)


def piece(side, role, style):
    """One round piece; style 'shadow' is raised and glossy, 'normal' flat."""
    s = PIECE
    c = s / 2
    ink = RED if side == "R" else BLACK
    ch = GLYPHS[side][role]
    if style == "shadow":
        defs = (lin("side", [(0, "#d9a660"), (0.55, "#a86a2c"), (1, "#6e4018")])
                + rad("face", [(0, "#fcebc6"), (0.65, "#f0d29a"), (1, "#dcae68")],
                      cx=0.42, cy=0.38, r=0.7)
                + grain_filter("g", s, s, "0.03 0.25", "#9a6632", seed=ord(ch) % 97,
                               strength=1.4, cut=0.62, octaves=2)
                + rad("gloss", [(0, "#fff", 0.55), (1, "#fff", 0)], r=0.5))
        fr = 49
        fy = c - 3
        body = (f'<circle cx="{c}" cy="{c}" r="{c - 1}" fill="url(#side)"/>'
                f'<circle cx="{c}" cy="{c}" r="{c - 1}" fill="none" stroke="#5a3312" '
                f'stroke-width="1.5" opacity="0.8"/>'
                f'<clipPath id="fc"><circle cx="{c}" cy="{fy}" r="{fr}"/></clipPath>'
                f'<circle cx="{c}" cy="{fy}" r="{fr}" fill="url(#face)"/>'
                f'<rect width="{s}" height="{s}" filter="url(#g)" clip-path="url(#fc)" '
                f'opacity="0.35"/>'
                f'<circle cx="{c}" cy="{fy}" r="{fr}" fill="none" stroke="#fff4da" '
                f'stroke-width="1.5" opacity="0.7"/>'
                f'<circle cx="{c}" cy="{fy}" r="{fr - 6}" fill="none" stroke="{ink}" '
                f'stroke-width="2.6"/>'
                + text(c + 1, fy + 2, ch, 64, "#ffffff", KAI, extra='opacity="0.45"')
                + text(c, fy, ch, 64, ink, KAI)
                + f'<ellipse cx="{c - 14}" cy="{fy - 22}" rx="28" ry="16" '
                  f'fill="url(#gloss)" transform="rotate(-25 {c - 14} {fy - 22})"/>')
    else:
        defs = rad("face", [(0, "#f7e2b4"), (1, "#e9c886")], r=0.6)
        body = (f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="url(#face)" '
                f'stroke="#7a4a20" stroke-width="3"/>'
                f'<circle cx="{c}" cy="{c}" r="{c - 10}" fill="none" stroke="{ink}" '
                f'stroke-width="2.6"/>'
                + text(c, c, ch, 64, ink, KAI))
    return svg(s, s, body, defs)


def shadow():
    s = SHADOW
    c = s / 2
    defs = blur_filter("b", 3.2)
    return svg(s, s, f'<circle cx="{c + 3}" cy="{c + 6}" r="{PIECE / 2 - 2}" '
                     f'fill="#1c0d02" opacity="0.5" filter="url(#b)"/>', defs)


def selection_ring(style):
    s = RING
    c = s / 2
    r = 69
    if style == "shadow":
        defs = blur_filter("glow", 3, pad=0.2)
        body = (f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#36e07a" '
                f'stroke-width="10" opacity="0.7" filter="url(#glow)"/>'
                f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#19a34d" '
                f'stroke-width="5"/>'
                f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#c9ffd9" '
                f'stroke-width="1.5" opacity="0.9"/>')
    else:
        defs = ""
        body = (f'<circle cx="{c}" cy="{c}" r="{r}" fill="#1e8f4a" fill-opacity="0.18" '
                f'stroke="#1e8f4a" stroke-width="6"/>')
    return svg(s, s, body, defs)


def move_mark(style):
    s = MARK
    h = s / 2 - 4
    arm = 24
    colour = "#d23b1f" if style == "shadow" else "#2f6fc2"
    pts = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = s / 2 + sx * h, s / 2 + sy * h
            pts.append(f'<polyline points="{x - sx * arm},{y} {x},{y} {x},{y - sy * arm}"/>')
    body = (f'<g fill="none" stroke="#fff3d6" stroke-width="9" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="0.55">{"".join(pts)}</g>'
            f'<g fill="none" stroke="{colour}" stroke-width="5.5" stroke-linecap="round" '
            f'stroke-linejoin="round">{"".join(pts)}</g>')
    return svg(s, s, body)


def tip_dot():
    s = TIP
    c = s / 2
    defs = rad("d", [(0, "#7dffa8"), (0.6, "#22b357"), (1, "#137a39")], cx=0.4, cy=0.35,
               r=0.65) + blur_filter("b", 1.6)
    body = (f'<circle cx="{c}" cy="{c + 1.5}" r="15" fill="#000" opacity="0.35" '
            f'filter="url(#b)"/>'
            f'<circle cx="{c}" cy="{c}" r="14" fill="url(#d)" stroke="#f4fff7" '
            f'stroke-width="3"/>')
    return svg(s, s, body, defs)


def render(r):
    r.png("common/chessboard.png", chessboard())
    for style in ("shadow", "normal"):
        base = f"common/pieces/{style}/"
        for side in ("R", "B"):
            for role in "KABNRCP":
                r.png(base + f"{side}{role}.png", piece(side, role, style))
        r.png(base + "OOS.png", selection_ring(style))
        r.png(base + "mark.png", move_mark(style))
    r.png("common/pieces/shadow/shadow.png", shadow())
    r.png("common/tip.png", tip_dot())
