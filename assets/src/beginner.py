"""Pictures and texts of the beginner course: the lesson map with its hearts,
the lesson card and chapter medal, the board pictures of lessons 1 and 2,
the piece buttons, the practice banner and the page and offer buttons.

Lesson pictures share one small board: 900 x 1000, cell 96, grid point
(0, 0) 66 in from the left and 68 up from the bottom. Pictures drawn over it
(dots, highlights, pieces) are the same size, so they sit on it when
centred.

Importing the module also adds the course's texts to the language table.
"""
import math
import re

import board
from strings import STRINGS
from svgkit import KAI, SANS, SERIF, svg, text, lin, rad, grain_filter, blur_filter, fit_size
from ui import GOLD, GOLD_DARK, PARCHMENT, _button, _star

BW, BH = 900, 1000
CELL = 96
OX, OY = 66, 68
LINE = "#4a2a12"
PIECE = 84

B = "common/beginner/"


def gx(f):
    return OX + f * CELL


def gy(r):
    return BH - (OY + r * CELL)


def embed(doc, x, y, w, h):
    """A whole SVG document placed as a nested viewport."""
    doc = re.sub(r'width="[^"]*" height="[^"]*" ', "", doc, count=1)
    return doc.replace("<svg ", f'<svg x="{x:.1f}" y="{y:.1f}" width="{w}" height="{h}" ', 1)


def piece_at(side, role, f, r, size=PIECE):
    return embed(board.piece(side, role, "shadow"), gx(f) - size / 2, gy(r) - size / 2, size, size)


START = {  # (side, role, file, rank) of the opening position
    "R": [("R", 0, 0), ("N", 1, 0), ("B", 2, 0), ("A", 3, 0), ("K", 4, 0), ("A", 5, 0), ("B", 6, 0),
          ("N", 7, 0), ("R", 8, 0), ("C", 1, 2), ("C", 7, 2)] + [("P", f, 3) for f in (0, 2, 4, 6, 8)],
}
START["B"] = [(role, f, 9 - r) for role, f, r in START["R"]]


# The lesson board ---------------------------------------------------------

def _wood(w, h, rx=18):
    defs = (lin("wood", [(0, "#efcf96"), (0.5, "#e6c083"), (1, "#dcb274")], 0, 0, 1, 1)
            + grain_filter("grain", w, h, "0.004 0.05", "#8a5526", seed=11, strength=1.7, cut=0.6)
            + rad("vig", [(0, "#000", 0), (0.75, "#000", 0), (1, "#3b1f08", 0.28)], r=0.75)
            + lin("rim", [(0, "#6a3a17"), (1, "#3d1f0b")]))
    body = (f'<rect width="{w}" height="{h}" rx="{rx}" fill="url(#wood)"/>'
            f'<rect width="{w}" height="{h}" rx="{rx}" filter="url(#grain)" opacity="0.42"/>'
            f'<rect width="{w}" height="{h}" rx="{rx}" fill="url(#vig)"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{rx - 2}" fill="none" '
            f'stroke="url(#rim)" stroke-width="6"/>')
    return defs, body


def _frame():
    pad = 10
    return (f'<rect x="{gx(0) - pad}" y="{gy(9) - pad}" width="{8 * CELL + 2 * pad}" '
            f'height="{9 * CELL + 2 * pad}" fill="none" stroke="{LINE}" stroke-width="5"/>'
            f'<rect x="{gx(0)}" y="{gy(9)}" width="{8 * CELL}" height="{9 * CELL}" fill="none" '
            f'stroke="{LINE}" stroke-width="3"/>')


def _ranks():
    return "".join(f'<line x1="{gx(0)}" y1="{gy(r)}" x2="{gx(8)}" y2="{gy(r)}" stroke="{LINE}" '
                   f'stroke-width="2.4"/>' for r in range(1, 9))


def _files():
    out = []
    for f in range(1, 8):
        out.append(f'<line x1="{gx(f)}" y1="{gy(0)}" x2="{gx(f)}" y2="{gy(4)}" stroke="{LINE}" '
                   f'stroke-width="2.4"/>')
        out.append(f'<line x1="{gx(f)}" y1="{gy(5)}" x2="{gx(f)}" y2="{gy(9)}" stroke="{LINE}" '
                   f'stroke-width="2.4"/>')
    return "".join(out)


def _palaces(colour=LINE, width=2.4):
    out = []
    for r0 in (0, 7):
        out.append(f'<path d="M{gx(3)} {gy(r0)} L{gx(5)} {gy(r0 + 2)} M{gx(5)} {gy(r0)} '
                   f'L{gx(3)} {gy(r0 + 2)}" stroke="{colour}" stroke-width="{width}"/>')
    return "".join(out)


def _river():
    cy = (gy(4) + gy(5)) / 2
    ink = "#5a3214"
    return (f'<g opacity="0.85">{text(gx(2) - 60, cy, "楚", 66, ink, KAI)}'
            f'{text(gx(2) + 60, cy, "河", 66, ink, KAI)}{text(gx(6) - 60, cy, "漢", 66, ink, KAI)}'
            f'{text(gx(6) + 60, cy, "界", 66, ink, KAI)}</g>')


def lesson_board(stage=4):
    """E2.3gif0001 (stage 4) and the flip-book E2.2gif0001..4 (stages 1-4):
    the wood, then the frame and ranks, then files and palaces, then the river."""
    defs, body = _wood(BW, BH)
    if stage >= 2:
        body += _frame() + _ranks()
    if stage >= 3:
        body += _files() + _palaces()
    if stage >= 4:
        body += _river()
    return svg(BW, BH, body, defs)


def points_overlay():
    """E2.3gif0002: the 90 intersections glowing."""
    defs = rad("dot", [(0, "#fff3b0"), (0.5, "#f0a020"), (1, "#c0501a", 0)], r=0.5)
    dots = "".join(f'<circle cx="{gx(f)}" cy="{gy(r)}" r="17" fill="url(#dot)"/>'
                   f'<circle cx="{gx(f)}" cy="{gy(r)}" r="6" fill="#b5271a"/>'
                   for f in range(9) for r in range(10))
    return svg(BW, BH, dots, defs)


def river_overlay():
    """E2.4gif0001: the river between ranks 4 and 5, in water blue."""
    defs = lin("water", [(0, "#5aa9d6", 0.15), (0.5, "#3d8fc4", 0.55), (1, "#5aa9d6", 0.15)])
    y0, y1 = gy(5), gy(4)
    waves = "".join(f'<path d="M{gx(0) + 10} {y} q24 -10 48 0 t48 0 t48 0 t48 0 t48 0 t48 0 t48 0 '
                    f't48 0 t48 0 t48 0 t48 0 t48 0 t48 0 t48 0 t48 0 t48 0" fill="none" '
                    f'stroke="#e8f6ff" stroke-width="3" opacity="0.6"/>'
                    for y in (y0 + 24, y1 - 22))
    body = (f'<rect x="{gx(0)}" y="{y0}" width="{8 * CELL}" height="{y1 - y0}" fill="url(#water)" '
            f'stroke="#2f78ad" stroke-width="4" rx="6"/>' + waves)
    return svg(BW, BH, body, defs)


def river_lines_overlay():
    """E2.4gif0002: the files running on through the river, dashed."""
    body = "".join(f'<line x1="{gx(f)}" y1="{gy(4)}" x2="{gx(f)}" y2="{gy(5)}" stroke="#b5271a" '
                   f'stroke-width="5" stroke-dasharray="12 10"/>' for f in range(1, 8))
    return svg(BW, BH, body)


def palace_overlay():
    """E2.5gif0001: the two palaces boxed in green."""
    out = []
    for r0 in (0, 7):
        out.append(f'<rect x="{gx(3)}" y="{gy(r0 + 2)}" width="{2 * CELL}" height="{2 * CELL}" '
                   f'fill="#3fbf6a" fill-opacity="0.28" stroke="#1f9a4a" stroke-width="7" rx="4"/>')
    return svg(BW, BH, "".join(out) + _palaces("#1f7a3a", 4))


FILE_ZH = "九八七六五四三二一"


def file_names(side):
    """E2.6gif0001 (black's 1-9 along the top) and E2.6gif0002 (red's
    nine to one along the bottom), one numeral over each file."""
    w, h = BW, 90
    defs = lin("tag", [(0, "#fff6df"), (1, "#f1d9a6")])
    out = []
    for f in range(9):
        label = str(f + 1) if side == "B" else FILE_ZH[f]
        ink = board.BLACK if side == "B" else board.RED
        out.append(f'<circle cx="{gx(f)}" cy="{h / 2}" r="34" fill="url(#tag)" stroke="{ink}" '
                   f'stroke-width="4"/>' + text(gx(f), h / 2, label, 46, ink, KAI if side == "R" else SERIF,
                                                "bold" if side == "B" else "normal"))
    return svg(w, h, "".join(out), defs)


def pieces_board():
    """E3.1chess: both armies in their opening position on the lesson board."""
    defs, body = _wood(BW, BH)
    body += _frame() + _ranks() + _files() + _palaces() + _river()
    for side in ("R", "B"):
        for role, f, r in START[side]:
            body += piece_at(side, role, f, r)
    return svg(BW, BH, body, defs)


def same_arms_overlay():
    """E3.2gif0001: each red piece joined to the black piece of its arm."""
    out = []
    for (role, f, r), (_, f2, r2) in zip(START["R"], START["B"]):
        out.append(f'<line x1="{gx(f)}" y1="{gy(r) - 44}" x2="{gx(f2)}" y2="{gy(r2) + 44}" '
                   f'stroke="#f0a020" stroke-width="5" stroke-dasharray="14 10" opacity="0.85"/>')
    for side in ("R", "B"):
        for _, f, r in START[side]:
            out.append(f'<circle cx="{gx(f)}" cy="{gy(r)}" r="47" fill="none" stroke="#f0a020" '
                       f'stroke-width="6"/>')
    return svg(BW, BH, "".join(out))


def side_overlay(side):
    """E3.4chess-black / -red: one half of the board tinted in its side's
    colour with that side's pieces."""
    top, bottom = (gy(9) - 40, gy(5) + 4) if side == "B" else (gy(4) - 4, gy(0) + 40)
    tint = "#1f1a17" if side == "B" else "#c0392b"
    body = (f'<rect x="{gx(0) - 40}" y="{top}" width="{8 * CELL + 80}" height="{bottom - top}" '
            f'rx="16" fill="{tint}" fill-opacity="0.16" stroke="{tint}" stroke-width="5" '
            f'stroke-opacity="0.7"/>')
    for role, f, r in START[side]:
        body += piece_at(side, role, f, r)
    return svg(BW, BH, body)


# Piece buttons ------------------------------------------------------------

PIECE_BUTTONS = [  # picture number: (pieces shown, pinyin)
    (1, [("R", "A"), ("B", "A")], "shì"),
    (2, [("R", "B"), ("B", "B")], "xiàng"),
    (3, [("R", "N"), ("B", "N")], "mǎ"),
    (4, [("R", "R"), ("B", "R")], "jū"),
    (5, [("R", "C"), ("B", "C")], "pào"),
    (6, [("R", "K")], "shuài"),
    (7, [("B", "K")], "jiàng"),
    (8, [("R", "P")], "bīng"),
    (9, [("B", "P")], "zú"),
]


def _horn(cx, cy, colour="#a8321f"):
    return (f'<g transform="translate({cx} {cy})">'
            f'<path d="M-26 -12 h14 l20 -18 v60 l-20 -18 h-14 z" fill="{colour}"/>'
            f'<path d="M16 -14 q12 14 0 28 M26 -24 q22 24 0 48" fill="none" stroke="{colour}" '
            f'stroke-width="5" stroke-linecap="round"/></g>')


def piece_button(pieces, pinyin):
    """E3.3chess1..9: a tile with the piece (red and black when both sides
    share the name), its pinyin and a horn: tapping it speaks the name."""
    w, h = 480, 190
    defs = lin("tile", [(0, "#fdf3dc"), (1, "#efd7a2")]) + blur_filter("sh", 3)
    body = (f'<rect x="6" y="10" width="{w - 12}" height="{h - 14}" rx="30" fill="#000" '
            f'opacity="0.25" filter="url(#sh)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="30" fill="url(#tile)" '
            f'stroke="{GOLD_DARK}" stroke-width="4"/>')
    size, step = 124, 112
    for i, (side, role) in enumerate(pieces):
        body += embed(board.piece(side, role, "shadow"), 22 + i * step, (h - 8 - size) / 2, size, size)
    tx = 22 + (len(pieces) - 1) * step + size + 22
    room = w - 84 - tx
    body += text(tx, (h - 8) / 2, pinyin, fit_size(pinyin, 56, room, SERIF, "bold"), "#58310e", SERIF, "bold",
                 anchor="start")
    body += _horn(w - 50, (h - 8) / 2)
    return svg(w, h, body, defs)


# Lesson card, medal, backgrounds -------------------------------------------

def lesson_background():
    """E2bg: the light paper behind the lessons and the lesson map, with a
    faint mountain range and scattered clouds."""
    w, h = 1080, 1920
    defs = (lin("bg", [(0, "#f6ecd4"), (0.6, "#f1e2c0"), (1, "#e7d1a2")])
            + grain_filter("g", w, h, "0.003 0.02", "#b08a52", seed=27, strength=1.5, cut=0.6)
            + lin("hill", [(0, "#9db49a", 0.5), (1, "#9db49a", 0)]))
    hills = ""
    for i, (base, amp, op) in enumerate(((1500, 160, 0.35), (1640, 120, 0.5), (1780, 90, 0.6))):
        pts = " ".join(f"{x},{base - amp * abs(math.sin((x + 130 * i) / 170)) * (0.6 + 0.4 * math.sin(x / 61 + i))}"
                       for x in range(0, w + 20, 20))
        hills += (f'<polygon points="0,{h} {pts} {w},{h}" fill="#8aa38a" opacity="{op * 0.45}"/>')
    clouds = "".join(f'<path d="M{x} {y} q30 -36 60 0 q30 -30 60 0 q-60 20 -120 0 z" fill="#fffaf0" '
                     f'opacity="0.7"/>' for x, y in ((120, 260), (760, 420), (300, 820), (820, 1080),
                                                      (160, 1260)))
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<rect width="{w}" height="{h}" filter="url(#g)" opacity="0.2"/>' + hills + clouds)
    return svg(w, h, body, defs)


def lesson_card():
    """E2.1gif: the lesson's opening card (number 100 and title 80 in dark
    ink on it) and the plate under the chapter medal."""
    w, h = 860, 560
    defs = (lin("paper", [(0, "#fff8e6"), (1, "#f1ddb0")])
            + lin("rod", [(0, "#c0392b"), (0.5, "#8b1b12"), (1, "#5c0f08")])
            + blur_filter("sh", 6))
    body = (f'<rect x="40" y="40" width="{w - 80}" height="{h - 70}" rx="20" fill="#000" opacity="0.3" '
            f'filter="url(#sh)"/>'
            f'<rect x="40" y="30" width="{w - 80}" height="{h - 60}" rx="16" fill="url(#paper)" '
            f'stroke="{GOLD_DARK}" stroke-width="4"/>'
            f'<rect x="60" y="50" width="{w - 120}" height="{h - 100}" rx="10" fill="none" '
            f'stroke="#c89a55" stroke-width="2"/>')
    for y in (12, h - 42):   # the scroll's two rods
        body += (f'<rect x="10" y="{y}" width="{w - 20}" height="30" rx="15" fill="url(#rod)" '
                 f'stroke="{GOLD}" stroke-width="3"/>'
                 f'<circle cx="22" cy="{y + 15}" r="18" fill="{GOLD}"/>'
                 f'<circle cx="{w - 22}" cy="{y + 15}" r="18" fill="{GOLD}"/>')
    for cx, cy in ((92, 82), (w - 92, 82), (92, h - 112), (w - 92, h - 112)):
        body += (f'<g transform="translate({cx} {cy})" fill="none" stroke="#c89a55" stroke-width="2.5">'
                 f'<rect x="-10" y="-10" width="20" height="20" transform="rotate(45)"/></g>')
    return svg(w, h, body, defs)


def medal():
    """E2.7pic1: the chapter medal, centred on the card."""
    s = 380
    c = s / 2
    defs = (rad("gold", [(0, "#fff2b0"), (0.6, "#f0c24a"), (1, "#b07a14")], cx=0.4, cy=0.35, r=0.7)
            + lin("rib", [(0, "#d8432f"), (1, "#8b1b12")]) + blur_filter("sh", 5))
    body = (f'<path d="M{c - 90} {c + 40} l-40 150 l55 -25 l35 45 l40 -150 z" fill="url(#rib)"/>'
            f'<path d="M{c + 90} {c + 40} l40 150 l-55 -25 l-35 45 l-40 -150 z" fill="url(#rib)"/>'
            f'<circle cx="{c + 4}" cy="{c - 16}" r="130" fill="#000" opacity="0.3" filter="url(#sh)"/>'
            f'<circle cx="{c}" cy="{c - 24}" r="130" fill="url(#gold)" stroke="#8a5a0a" stroke-width="5"/>'
            f'<circle cx="{c}" cy="{c - 24}" r="104" fill="none" stroke="#fff4c8" stroke-width="3" '
            f'opacity="0.8"/>')
    for k in range(12):   # laurel leaves around the rim
        a = math.pi * (0.15 + 0.7 * k / 11) + math.pi / 2
        for sgn in (-1, 1):
            x = c + sgn * 116 * math.cos(a - math.pi / 2) * 1.0
            y = c - 24 + 116 * math.sin(a - math.pi / 2) * -1
            body += (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="12" ry="6" fill="#2f8a4a" '
                     f'transform="rotate({math.degrees(a) * sgn:.1f} {x:.1f} {y:.1f})" opacity="0.85"/>')
    body += _star(c, c - 24, 62, "#fffbe6", "#b07a14")
    return svg(s, s, body, defs)


# Practice banner -----------------------------------------------------------

def banner(done):
    """E5.1banner1 / banner2: above the practice board; the mission's text
    (light, wrapped 60 narrower) sits on it. Done: gold with a green seal."""
    w, h = 1000, 240
    top, bottom = (("#7c5a16", "#4a3208") if done else ("#8a2a18", "#4e140a"))
    defs = lin("bg", [(0, top), (1, bottom)]) + blur_filter("sh", 4)
    body = (f'<rect x="6" y="12" width="{w - 12}" height="{h - 16}" rx="34" fill="#000" opacity="0.35" '
            f'filter="url(#sh)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="34" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="5"/>'
            f'<rect x="16" y="16" width="{w - 32}" height="{h - 38}" rx="24" fill="none" '
            f'stroke="{GOLD}" stroke-width="1.5" opacity="0.6"/>')
    if done:
        cx, cy = w - 70, 52
        body += (f'<circle cx="{cx}" cy="{cy}" r="40" fill="#2f9e5a" stroke="#fff6e2" stroke-width="5"/>'
                 f'<path d="M{cx - 20} {cy + 1} l14 15 l26 -30" fill="none" stroke="#fff6e2" '
                 f'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


# The lesson map --------------------------------------------------------------

MAP_ICONS = {   # picture: what the medallion shows
    "E1.1chessboard@3x.png": "board",
    "E1.2chess@3x.png": [("R", "K"), ("B", "K")],
    "E1.3king@3x.png": [("R", "K")],
    "E1.4mandarins@3x.png": [("R", "A")],
    "E1.5elephants@3x.png": [("R", "B")],
    "E1.6knights@3x.png": [("R", "N")],
    "E1.7rooks@3x.png": [("R", "R")],
    "E1.8cannons@3x.png": [("R", "C")],
    "E1.9pawns@3x.png": [("R", "P")],
    "E1.10pk@3x.png": "pk",
}
MAP_W, MAP_H = 420, 400


def lesson_button(icon):
    """E1.*: a lesson on the map: a medallion above a plaque on which the
    game writes the lesson's title (size 60, dark ink)."""
    w, h = MAP_W, MAP_H
    c = w / 2
    cy = 165
    defs = (lin("ring", [(0, "#e8483a"), (1, "#8b1b12")], 0, 0, 1, 1)
            + rad("face", [(0, "#fff8e6"), (1, "#ecd3a0")], r=0.6)
            + lin("plq", [(0, "#fbf0d8"), (1, "#e7cf9c")]) + blur_filter("sh", 5))
    body = (f'<rect x="10" y="{h - 92}" width="{w - 20}" height="84" rx="26" fill="url(#plq)" '
            f'stroke="{GOLD_DARK}" stroke-width="4"/>'
            f'<circle cx="{c + 4}" cy="{cy + 8}" r="150" fill="#000" opacity="0.3" filter="url(#sh)"/>'
            f'<circle cx="{c}" cy="{cy}" r="150" fill="url(#ring)" stroke="{GOLD}" stroke-width="6"/>'
            f'<circle cx="{c}" cy="{cy}" r="122" fill="url(#face)" stroke="{GOLD_DARK}" stroke-width="3"/>')
    if icon == "board":
        x0, y0, s = c - 78, cy - 88, 22
        body += f'<rect x="{x0 - 12}" y="{y0 - 12}" width="{8 * s + 24}" height="{9 * s + 24}" fill="#e6c083" ' \
                f'stroke="{LINE}" stroke-width="3" rx="6"/>'
        body += "".join(f'<line x1="{x0}" y1="{y0 + r * s}" x2="{x0 + 8 * s}" y2="{y0 + r * s}" '
                        f'stroke="{LINE}" stroke-width="2"/>' for r in range(10))
        body += "".join(f'<line x1="{x0 + f * s}" y1="{y0}" x2="{x0 + f * s}" y2="{y0 + (4 if 0 < f < 8 else 9) * s}" '
                        f'stroke="{LINE}" stroke-width="2"/>'
                        f'<line x1="{x0 + f * s}" y1="{y0 + 5 * s}" x2="{x0 + f * s}" y2="{y0 + 9 * s}" '
                        f'stroke="{LINE}" stroke-width="2"/>' for f in range(9))
    elif icon == "pk":
        body += embed(board.piece("R", "K", "shadow"), c - 118, cy - 30, 110, 110)
        body += embed(board.piece("B", "K", "shadow"), c + 8, cy - 30, 110, 110)
        body += text(c, cy - 62, "VS", 64, "#b5271a", SERIF, "bold")
    else:
        n = len(icon)
        size = 200 if n == 1 else 130
        for i, (side, role) in enumerate(icon):
            x = c - size / 2 + (i - (n - 1) / 2) * 120
            body += embed(board.piece(side, role, "shadow"), x, cy - size / 2, size, size)
    return svg(w, h, body, defs)


def path_line(rising):
    """E1line2 (up to the right) and E1line1 (up to the left): footsteps
    between two lessons on the map."""
    w, h = 300, 260
    out = []
    for k in range(7):
        t = (k + 0.5) / 7
        x = w * t if rising else w * (1 - t)
        y = h * (1 - t)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="#c0392b" stroke="#fff6e2" stroke-width="3"/>')
    return svg(w, h, "".join(out))


def _heart(cx, cy, r, fill="url(#heart)", stroke="#7e160c", sw=5):
    return (f'<path d="M{cx} {cy + r * 0.9} C{cx - r * 1.6} {cy - r * 0.1} {cx - r * 0.9} {cy - r * 1.2} '
            f'{cx} {cy - r * 0.45} C{cx + r * 0.9} {cy - r * 1.2} {cx + r * 1.6} {cy - r * 0.1} {cx} {cy + r * 0.9} z" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>')


HEART_DEFS = rad("heart", [(0, "#ff8a7a"), (0.55, "#e0392b"), (1, "#9c1c12")], cx=0.4, cy=0.35, r=0.7)


def heart_picture(w, h):
    """E1star: the heart that flies off when a lesson opens."""
    r = min(w, h) * 0.42
    body = _heart(w / 2, h / 2 + 4, r) + (f'<ellipse cx="{w / 2 - r * 0.45}" cy="{h / 2 - r * 0.25}" '
                                          f'rx="{r * 0.22}" ry="{r * 0.12}" fill="#fff" opacity="0.6" '
                                          f'transform="rotate(-35 {w / 2 - r * 0.45} {h / 2 - r * 0.25})"/>')
    return svg(w, h, body, HEART_DEFS)


def big_heart():
    """E1picstar: the heart on the offer popup, with sparkles."""
    w, h = 320, 280
    body = (heart_picture(w, h).split("</defs>", 1)[1].rsplit("</svg>", 1)[0]
            + _star(48, 60, 22, "#fff2b0", "#a06a10") + _star(w - 44, 90, 16, "#fff2b0", "#a06a10")
            + _star(w - 70, 30, 11, "#fff2b0", "#a06a10"))
    return svg(w, h, body, HEART_DEFS)


def heart_board():
    """E1starboard: the hearts and the countdown at the top left of the
    map; a heart at the left, the label and the countdown centred."""
    w, h = 560, 170
    defs = lin("bg", [(0, "#6f3f1d"), (1, "#3e1e0b")]) + blur_filter("sh", 4) + HEART_DEFS
    body = (f'<rect x="6" y="12" width="{w - 12}" height="{h - 16}" rx="40" fill="#000" opacity="0.35" '
            f'filter="url(#sh)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="40" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="5"/>' + _heart(72, (h - 10) / 2 + 2, 42))
    return svg(w, h, body, defs)


def tick():
    """E1right: the tick beside a completed lesson's title."""
    s = 68
    c = s / 2
    return svg(s, s, f'<circle cx="{c}" cy="{c}" r="29" fill="#2f9e5a" stroke="#fff6e2" stroke-width="4"/>'
                     f'<path d="M{c - 14} {c + 1} l10 11 l19 -22" fill="none" stroke="#fff6e2" '
                     f'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')


def offer_frame():
    """D9popupbox9: the offer popup's nine-slice frame (caps 66), dark
    lacquer for light text."""
    w, h = 360, 260
    defs = lin("fr", [(0, "#5a2a12"), (1, "#2e1306")], 0, 0, 1, 1)
    body = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="36" fill="url(#fr)" '
            f'stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="18" y="18" width="{w - 36}" height="{h - 36}" rx="24" fill="none" '
            f'stroke="{GOLD}" stroke-width="1.5" opacity="0.6"/>')
    for cx, cy in ((44, 44), (w - 44, 44), (44, h - 44), (w - 44, h - 44)):
        body += (f'<g transform="translate({cx} {cy})" fill="none" stroke="{GOLD}" stroke-width="2.5" '
                 f'opacity="0.8"><rect x="-8" y="-8" width="16" height="16" transform="rotate(45)"/></g>')
    return svg(w, h, body, defs)


def render(r):
    r.png(B + "E2bg.png", lesson_background())
    r.png(B + "E2.1gif.png", lesson_card())
    r.png(B + "E2.7pic1.png", medal())
    for stage in range(1, 5):
        r.png(B + f"E2.2gif000{stage}.png", lesson_board(stage))
    r.png(B + "E2.3gif0001.png", lesson_board())
    r.png(B + "E2.3gif0002.png", points_overlay())
    r.png(B + "E2.4gif0001.png", river_overlay())
    r.png(B + "E2.4gif0002.png", river_lines_overlay())
    r.png(B + "E2.5gif0001.png", palace_overlay())
    r.png(B + "E2.6gif0001.png", file_names("B"))
    r.png(B + "E2.6gif0002.png", file_names("R"))
    r.png(B + "E3.1chess@3x.png", pieces_board())
    r.png(B + "E3.2gif0001@3x.png", same_arms_overlay())
    for n, pieces, pinyin in PIECE_BUTTONS:
        r.png(B + f"E3.3chess{n}@3x.png", piece_button(pieces, pinyin))
    r.png(B + "E3.4chess-black@3x.png", side_overlay("B"))
    r.png(B + "E3.4chess-red@3x.png", side_overlay("R"))
    r.png(B + "E5.1banner1@3x.png", banner(False))
    r.png(B + "E5.1banner2@3x.png", banner(True))
    for name, icon in MAP_ICONS.items():
        r.png(B + name, lesson_button(icon))
    r.png(B + "E1line2@3x.png", path_line(True))
    r.png(B + "E1line1@3x.png", path_line(False))
    r.png(B + "E1starboard@3x.png", heart_board())
    r.png(B + "E1star@3x.png", heart_picture(120, 110))
    r.png(B + "E1picstar@3x.png", big_heart())
    r.png(B + "E1right@3x.png", tick())
    r.png("common/D9popupbox9_66x66_294x194@3x.png", offer_frame())
    # "common/D3btn@3x.png" is the wide row of the LAN lobby and the tutorial menu, shared here.
    # "common/D2btn_w64@3x.png" is the research tool button, shared with the lessons.


# Texts ------------------------------------------------------------------------

BEGINNER_STRINGS = [
    # Page buttons and the map
    ("Prev", "Prev", "上一页"),
    ("Next", "Next", "下一页"),
    ("Exit", "Exit", "退出"),
    ("Watch the advertisement to get \"red heart\"?",
     "Watch an advertisement to get a \"red heart\"?", "观看广告获得一颗“红心”？"),
    ("You have collected all the \"red hearts\"!", "You have collected all the \"red hearts\"!",
     "你已集满所有“红心”！"),
    ("Congratulations on your successful completion of this chapter.",
     "Congratulations! You have completed this chapter.", "恭喜你顺利完成本章学习！"),
    ("Mission 1 completed, continue to next stage.", "Mission 1 completed. On to the next stage!",
     "任务一完成，继续下一关。"),
    ("Mission failed, try again?", "Mission failed. Try again?", "任务失败，再试一次？"),
    # Lesson titles: short on the map, where they stand under the lesson's picture
    ("Know the board", "The Board", "认识棋盘"),
    ("Know the pieces", "The Pieces", "认识棋子"),
    ("Move the general", "The General", "帅的走法"),
    ("Move the advisor", "The Advisor", "仕的走法"),
    ("Move the elephant", "The Elephant", "相的走法"),
    ("Move the horse", "The Horse", "马的走法"),
    ("Move the chariot", "The Chariot", "车的走法"),
    ("Move the cannon", "The Cannon", "炮的走法"),
    ("Move the soldier", "The Soldier", "兵的走法"),
    ("PK", "PK", "实战"),
    # Lesson 1
    ("The board is the place where the pieces move and also the battlefield of both sides.",
     "The board is where the pieces move: the battlefield of both sides.",
     "棋盘是棋子活动的场所，也是双方交战的战场。"),
    ("There are 90 intersections on the board, the pieces move on these intersections.",
     "The board has 90 intersections, and the pieces move on them.",
     "棋盘上共有90个交叉点，棋子就在这些交叉点上走动。"),
    ("There is a river in the middle and the lines in the river is hidden, you can move the pieces as the lines are there.",
     "A river runs across the middle. Its lines are hidden, but the pieces move as if they were there.",
     "棋盘中间是河界，河界里的竖线虽然没有画出，但棋子可以照常沿着它们走。"),
    ("The green box in the board is called palace.",
     "The green boxes on the board are the palaces.", "棋盘上绿色方框标出的区域叫做九宫。"),
    ("There are nine vertical lines on the board, with different name for red side and black side.",
     "The board has nine vertical lines (files), and red and black name them differently.",
     "棋盘上有九条竖线，红方和黑方对它们的叫法不同。"),
    # Lesson 2
    ("Chinese chess is a two-player game, pieces are divided into red side and black side, both sides have their own 16 pieces, a total of 7 arms.",
     "Xiangqi is a game for two: red against black. Each side has 16 pieces of 7 kinds.",
     "象棋是两人对弈的游戏，棋子分为红黑两方，每方各有16枚棋子，共7个兵种。"),
    ("The same arms of red side and black side take the same law. Each of your pieces can be used to kill opponent's pieces of any kind.",
     "Red and black pieces of the same kind move the same way. Any of your pieces can capture any of your opponent's.",
     "红黑双方同一兵种的走法相同。你的每一枚棋子都可以吃掉对方任何一种棋子。"),
    ("Click the horn to teach you to read every piece.",
     "Tap a piece to hear how its name is said.", "点击喇叭，学习每个棋子的读音。"),
    ("The board is divided into two parts by the river, red side and black side.The people who follow the red pieces go first.",
     "The river divides the board into red's half and black's half. Red moves first.",
     "河界把棋盘分为红方和黑方两部分。执红棋的一方先走。"),
]
STRINGS.extend(BEGINNER_STRINGS)
