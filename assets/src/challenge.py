"""Pictures of the endgame challenges: the gate map's tile, the twelve path
pieces between gates, the two flags, and the game's tip button.

The map repeats one tall tile upwards. Each tile holds twelve gate places
that zigzag left, middle, right, middle; the place k of a tile stands at
x = 198 + (0, 347, 694, 347)[k % 4] and y = 387 + 293.5 k measured from the
tile's bottom, in the tile's own units (it is drawn 1080 wide, so these are
design units on a 1080-wide screen). The 13th place would be the next tile's
first, so the tile is 12 x 293.5 = 3522 high and tiles meet without a seam.

A flag stands with its foot on a place (anchor bottom centre), the gate's
number hangs below it (anchor top centre), and the path after gate k is
centred between places k and k + 1. The stone plate under flag and number
is a picture of its own that the map puts on every gate: drawn into the
tile, the plate of place 11 (above the tile's top edge) would be cut off
and the places past the last gate would show plates without a gate.
"""
import math
import random

from svgkit import svg, lin, rad, blur_filter
from ui import GOLD, _button

TILE_W, TILE_H = 1080, 3522
PLACE_X = (198, 545, 892, 545)
FIRST_Y, STEP_Y = 387, 293.5
STEP_X = 347

INK = "#5a3a1a"
PAPER_TOP = "#efdcae"
PAPER_MID = "#f4e6c4"


def place(k):
    """Place k of a tile in SVG coordinates (y down from the tile's top)."""
    return PLACE_X[k % 4], TILE_H - (FIRST_Y + k * STEP_Y)


# The map tile -----------------------------------------------------------------

def _mountain(x, y, w, h, rng):
    """An ink-wash mountain group with its foot at (x, y)."""
    peaks = []
    for i in range(3):
        px = x + (i - 1) * w * 0.32 + rng.uniform(-12, 12)
        ph = h * (0.62 + 0.38 * (1 - abs(i - 1))) * rng.uniform(0.85, 1.05)
        pw = w * 0.42
        peaks.append((px, ph, pw))
    out = []
    for px, ph, pw in sorted(peaks, key=lambda p: p[1]):
        top = y - ph
        d = (f'M{px - pw:.1f} {y:.1f} Q{px - pw * 0.45:.1f} {top + ph * 0.35:.1f} '
             f'{px:.1f} {top:.1f} Q{px + pw * 0.4:.1f} {top + ph * 0.3:.1f} '
             f'{px + pw:.1f} {y:.1f} Z')
        out.append(f'<path d="{d}" fill="url(#mtn)" stroke="{INK}" stroke-width="2.5" '
                   f'stroke-opacity="0.45"/>')
        # A few ridge strokes.
        for j in range(2):
            off = (j + 1) * pw * 0.22
            out.append(f'<path d="M{px:.1f} {top + 6:.1f} Q{px - off * 0.4:.1f} '
                       f'{top + ph * 0.45:.1f} {px - off:.1f} {y - ph * 0.12:.1f}" '
                       f'fill="none" stroke="{INK}" stroke-width="2" stroke-opacity="0.3"/>')
    return "".join(out)


def _pine(x, y, s):
    """A small pine tree standing at (x, y)."""
    out = [f'<rect x="{x - 3 * s:.1f}" y="{y - 16 * s:.1f}" width="{6 * s:.1f}" '
           f'height="{16 * s:.1f}" fill="#6b4422"/>']
    for i in range(3):
        w = (30 - i * 7) * s
        top = y - (30 + i * 18) * s
        out.append(f'<path d="M{x - w:.1f} {top + 26 * s:.1f} L{x:.1f} {top - 10 * s:.1f} '
                   f'L{x + w:.1f} {top + 26 * s:.1f} Z" fill="#4f7a4a" stroke="#2f4d2c" '
                   f'stroke-width="2" stroke-linejoin="round"/>')
    return "".join(out)


def _cloud(x, y, s):
    """An auspicious cloud scroll."""
    return (f'<g transform="translate({x:.1f} {y:.1f}) scale({s:.2f})" fill="#fff8e8" '
            f'stroke="#c9a46a" stroke-width="3" opacity="0.85">'
            f'<path d="M-70 10 Q-70 -22 -40 -22 Q-32 -48 -4 -44 Q18 -64 42 -44 '
            f'Q72 -46 72 -16 Q92 -10 84 10 Z"/>'
            f'<path d="M-30 0 q10 -16 24 -6 q8 10 -4 14" fill="none"/>'
            f'<path d="M20 -8 q12 -14 26 -2 q6 10 -6 14" fill="none"/></g>')


def _station(x, y):
    """The stone plate of a gate place: the flag stands on it, the number
    ("Challenge 12" at size 40, about 230 wide) hangs over its front."""
    return (f'<ellipse cx="{x}" cy="{y + 32}" rx="136" ry="44" fill="#3b2410" opacity="0.22" '
            f'filter="url(#soft)"/>'
            f'<ellipse cx="{x}" cy="{y + 24}" rx="132" ry="42" fill="url(#stone)" '
            f'stroke="#9c7540" stroke-width="4"/>'
            f'<ellipse cx="{x}" cy="{y + 24}" rx="116" ry="32" fill="none" stroke="#fff4d8" '
            f'stroke-width="3" opacity="0.7"/>')


def _river(rng):
    """A river crossing the tile once, from the left edge to the right, in a
    band between places 5 and 6 (which stand right and middle)."""
    y5 = place(5)[1]
    y6 = place(6)[1]
    mid = (y5 + y6) / 2
    pts = [(-20, mid + 40), (260, mid - 30), (560, mid + 55), (820, mid - 10), (1100, mid + 30)]
    d = f"M{pts[0][0]} {pts[0][1]}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        cx = (x0 + x1) / 2
        d += f" C{cx} {y0} {cx} {y1} {x1} {y1}"
    body = (f'<path d="{d}" fill="none" stroke="#8fb6b4" stroke-width="70" '
            f'stroke-linecap="round" opacity="0.55"/>'
            f'<path d="{d}" fill="none" stroke="#c4dcd6" stroke-width="36" '
            f'stroke-linecap="round" opacity="0.7"/>')
    for i in range(9):   # ripples
        x = 60 + i * 118 + rng.uniform(-20, 20)
        y = mid + 20 * math.sin(i * 1.3) + rng.uniform(-8, 8)
        body += (f'<path d="M{x - 24:.1f} {y:.1f} q12 -8 24 0 q12 8 24 0" fill="none" '
                 f'stroke="#ffffff" stroke-width="3" opacity="0.7"/>')
    return body


def map_tile():
    """C1map.jpg: one tile of the gate map."""
    rng = random.Random(61)
    w, h = TILE_W, TILE_H
    defs = (lin("paper", [(0, PAPER_TOP), (0.5, PAPER_MID), (1, PAPER_TOP)])
            + lin("mtn", [(0, "#9aa98a"), (0.6, "#c7c8a0"), (1, "#efe2bb")])
            + rad("edge", [(0, "#000", 0), (0.8, "#000", 0), (1, "#6b4518", 0.22)],
                  r=0.75)
            + f'<filter id="fibre" filterUnits="userSpaceOnUse" x="0" y="0" width="{w}" '
              f'height="{h}"><feTurbulence type="fractalNoise" baseFrequency="0.012 0.05" '
              f'numOctaves="3" seed="7" stitchTiles="stitch" result="n"/>'
              f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  '
              f'0 0 0 0 0  1.4 0 0 0 -0.55" result="a"/>'
              f'<feFlood flood-color="#a87a3e"/><feComposite in2="a" operator="in"/></filter>')
    # The paper is the same colour at the top and bottom edges, so tiles meet cleanly;
    # the side vignette only darkens the left and right margins.
    body = [f'<rect width="{w}" height="{h}" fill="url(#paper)"/>',
            f'<rect width="{w}" height="{h}" filter="url(#fibre)" opacity="0.18"/>',
            f'<rect x="0" y="0" width="40" height="{h}" fill="#7a5124" opacity="0.10"/>',
            f'<rect x="{w - 40}" y="0" width="40" height="{h}" fill="#7a5124" opacity="0.10"/>']
    body.append(_river(rng))
    # Scenery where the zigzag leaves room: right of the left places and left
    # of the right places, away from the paths.
    for k in range(12):
        x, y = place(k)
        side = k % 4
        if side == 0:
            body.append(_mountain(860, y + 40, 300, 230, rng))
            body.append(_pine(720, y + 70, 1.2))
        elif side == 2:
            body.append(_mountain(210, y + 40, 300, 220, rng))
            body.append(_pine(360, y + 80, 1.1))
            body.append(_pine(90, y + 60, 0.9))
        else:
            cx = 150 if k % 8 == 1 else 930
            body.append(_cloud(cx, y - 60, 0.9))
    return svg(w, h, "".join(body), defs)


PLATE_W, PLATE_H = 300, 110
PLATE_Y = 22   # the gate's point, from the picture's top: anchor (0.5, 0.8)


def plate():
    """C1plate: the stone plate of one gate, its point at (150, 22)."""
    defs = (rad("stone", [(0, "#f8ecd0"), (0.7, "#e6cf9d"), (1, "#caa86a")],
                cx=0.45, cy=0.4, r=0.65)
            + blur_filter("soft", 6))
    return svg(PLATE_W, PLATE_H, _station(PLATE_W // 2, PLATE_Y), defs)


# Paths between gates ------------------------------------------------------------

PATH_W, PATH_H = 387, 334   # a step of 347 across and 293.5 up, with a margin
PATH_MARGIN_X, PATH_MARGIN_Y = 20, 20


def path_piece(k):
    """The footpath after the gate at place k, centred between places k and
    k + 1 (the next tile's first place after place 11)."""
    rng = random.Random(100 + k)
    rightwards = k % 4 in (0, 1)
    x0 = PATH_MARGIN_X if rightwards else PATH_W - PATH_MARGIN_X
    x1 = PATH_W - PATH_MARGIN_X if rightwards else PATH_MARGIN_X
    y0, y1 = PATH_H - PATH_MARGIN_Y, PATH_MARGIN_Y
    bend = rng.uniform(0.25, 0.45) * (1 if k % 2 else -1)
    # A gentle S through control points pushed across the straight line.
    dx, dy = x1 - x0, y1 - y0
    nx, ny = -dy, dx
    norm = math.hypot(nx, ny)
    nx, ny = nx / norm, ny / norm
    c1 = (x0 + dx * 0.33 + nx * bend * 120, y0 + dy * 0.33 + ny * bend * 120)
    c2 = (x0 + dx * 0.66 - nx * bend * 90, y0 + dy * 0.66 - ny * bend * 90)

    def at(t):
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t * t
        d = t ** 3
        return (a * x0 + b * c1[0] + c * c2[0] + d * x1, a * y0 + b * c1[1] + c * c2[1] + d * y1)

    # Footprints along the part between the two stations (away from the flag
    # above the start and the number below the end).
    dots = []
    n = 9
    for i in range(n):
        t = 0.2 + 0.6 * i / (n - 1)
        x, y = at(t)
        ax, ay = at(min(1, t + 0.01))
        angle = math.degrees(math.atan2(ay - y, ax - x))
        off = 7 if i % 2 else -7
        px = x - math.sin(math.radians(angle)) * off
        py = y + math.cos(math.radians(angle)) * off
        dots.append(f'<ellipse cx="{px:.1f}" cy="{py:.1f}" rx="12" ry="7" '
                    f'transform="rotate({angle:.1f} {px:.1f} {py:.1f})"/>')
    trail = " ".join(f"{at(0.18 + 0.64 * i / 40)[0]:.1f},{at(0.18 + 0.64 * i / 40)[1]:.1f}"
                     for i in range(41))
    body = (f'<polyline points="{trail}" fill="none" stroke="#fff4d6" stroke-width="30" '
            f'stroke-linecap="round" stroke-linejoin="round" opacity="0.75"/>'
            f'<polyline points="{trail}" fill="none" stroke="#b8894a" stroke-width="3" '
            f'stroke-dasharray="2 14" stroke-linecap="round" opacity="0.8"/>'
            f'<g fill="#c0392b" stroke="#7d1f15" stroke-width="2">{"".join(dots)}</g>')
    return svg(PATH_W, PATH_H, body)


def path_name(k):
    """Path-picture file names: the piece after place k is C1line(k + 2),
    and the one after place 11 (to the next tile) C1line1."""
    return f"common/map/C1line{(k + 1) % 12 + 1}@3x.png"


# Flags ------------------------------------------------------------------------

FLAG_W, FLAG_H = 120, 170


def flag(colour):
    """C1flag_green / C1flag_red: a pennant on a pole whose foot is the
    picture's bottom centre."""
    fills = {"green": ("#3f9a4f", "#20622c", "#bfe6a6"),
             "red": ("#d9392b", "#8b1b12", "#ffd27a")}
    face, dark, emblem = fills[colour]
    w, h = FLAG_W, FLAG_H
    pole = w / 2
    defs = (lin("cloth", [(0, face), (1, dark)], x2=1, y2=0)
            + lin("pole", [(0, "#f6dc9a"), (0.5, GOLD), (1, "#7d5a24")], x2=1, y2=0)
            + blur_filter("sh", 3))
    cloth = (f'M{pole + 4} 18 Q{pole + 30} 10 {pole + 54} 22 L{pole + 40} 46 '
             f'L{pole + 56} 70 Q{pole + 30} 60 {pole + 4} 72 Z')
    mark = "★" if colour == "red" else "✓"
    body = (f'<ellipse cx="{pole}" cy="{h - 6}" rx="26" ry="6" fill="#000" opacity="0.3" '
            f'filter="url(#sh)"/>'
            f'<path d="{cloth}" fill="#000" opacity="0.25" filter="url(#sh)" '
            f'transform="translate(3 4)"/>'
            f'<rect x="{pole - 4}" y="10" width="8" height="{h - 14}" rx="3" fill="url(#pole)" '
            f'stroke="#5b3d12" stroke-width="1.5"/>'
            f'<circle cx="{pole}" cy="10" r="8" fill="{GOLD}" stroke="#5b3d12" stroke-width="2"/>'
            f'<path d="{cloth}" fill="url(#cloth)" stroke="{dark}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>'
            f'<text x="{pole + 26}" y="55" font-family="DejaVu Sans" font-size="26" '
            f'fill="{emblem}" text-anchor="middle">{mark}</text>'
            f'<ellipse cx="{pole}" cy="{h - 5}" rx="16" ry="5" fill="#6b4518"/>')
    return svg(w, h, body, defs)


PICTURES = {
    "common/map/C1plate@3x.png": plate,
    "common/map/C1flag_green@3x.png": lambda: flag("green"),
    "common/map/C1flag_red@3x.png": lambda: flag("red"),
}
for _k in range(12):
    PICTURES[path_name(_k)] = lambda k=_k: path_piece(k)


def render(r):
    for rel, make in PICTURES.items():
        r.png(rel, make())
    r.jpg("common/map/C1map.jpg", map_tile(), quality=82)
