"""Pictures and texts of the piece lessons (general, advisor, elephant).

Overlays use the lesson board's geometry (beginner.BW x beginner.BH) so they
sit on the bare board when centred over it; the legend pictures and the
practice button stand alone.

Importing the module also adds the lessons' texts to the language table.
"""
import beginner as bg
from beginner import B, BW, BH, CELL, gx, gy, piece_at
from strings import STRINGS
from svgkit import SANS, svg, text, lin, blur_filter
from ui import GOLD_DARK, _button

GO = "#1f9a4a"
NO = "#c0392b"
HALO = "#f0a020"


def _ring(f, r, colour=HALO, radius=50):
    return (f'<circle cx="{gx(f)}" cy="{gy(r)}" r="{radius}" fill="none" stroke="{colour}" '
            f'stroke-width="8"/>')


def _dot(f, r, colour=GO):
    return (f'<circle cx="{gx(f)}" cy="{gy(r)}" r="22" fill="{colour}" fill-opacity="0.85" '
            f'stroke="#fff" stroke-width="4"/>')


def _arrow(f0, r0, f1, r1, colour=GO, shrink=40):
    x0, y0, x1, y1 = gx(f0), gy(r0), gx(f1), gy(r1)
    dx, dy = x1 - x0, y1 - y0
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n
    x0, y0, x1, y1 = x0 + ux * shrink, y0 + uy * shrink, x1 - ux * shrink, y1 - uy * shrink
    px, py = -uy * 16, ux * 16
    head = (f'<path d="M{x1 + ux * 6:.1f} {y1 + uy * 6:.1f} L{x1 - ux * 26 + px:.1f} {y1 - uy * 26 + py:.1f} '
            f'L{x1 - ux * 26 - px:.1f} {y1 - uy * 26 - py:.1f} z" fill="{colour}"/>')
    return (f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1 - ux * 20:.1f}" y2="{y1 - uy * 20:.1f}" '
            f'stroke="{colour}" stroke-width="10" stroke-linecap="round"/>' + head)


def _cross(f, r, size=26):
    x, y = gx(f), gy(r)
    return (f'<path d="M{x - size} {y - size} L{x + size} {y + size} M{x + size} {y - size} '
            f'L{x - size} {y + size}" stroke="{NO}" stroke-width="10" stroke-linecap="round"/>')


def _box(f0, r0, f1, r1, colour=GO):
    return (f'<rect x="{gx(f0) - 12}" y="{gy(r1) - 12}" width="{(f1 - f0) * CELL + 24}" '
            f'height="{(r1 - r0) * CELL + 24}" fill="{colour}" fill-opacity="0.22" stroke="{colour}" '
            f'stroke-width="7" rx="6"/>')


def overlay(*parts):
    return svg(BW, BH, "".join(parts))


def legend_picture(pieces, arrows, crosses=()):
    """A legend page picture: the lesson board with the piece's moves drawn."""
    defs, body = bg._wood(BW, BH)
    body += bg._frame() + bg._ranks() + bg._files() + bg._palaces() + bg._river()
    body += "".join(_arrow(*a) for a in arrows) + "".join(_cross(*c) for c in crosses)
    body += "".join(piece_at(*p) for p in pieces)
    return svg(BW, BH, body, defs)


def mark(good):
    """E4.4go / E4.4noway: a round green tick or a red no-entry sign."""
    s = 100
    colour = GO if good else NO
    sign = ('<path d="M28 52 L45 68 L74 34" fill="none" stroke="#fff" stroke-width="11" '
            'stroke-linecap="round" stroke-linejoin="round"/>' if good else
            '<path d="M30 30 L70 70 M70 30 L30 70" stroke="#fff" stroke-width="11" stroke-linecap="round"/>')
    return svg(s, s, f'<circle cx="50" cy="50" r="44" fill="{colour}" stroke="#fff" stroke-width="5"/>' + sign)


def practice_button():
    """E4.5button: the big round-cornered button with a play mark."""
    w, h = 520, 200
    body = _button(w, h, "#cf3f2e", "#8b1b12")
    tri = f'<path d="M{w / 2 - 34} {h / 2 - 44} L{w / 2 + 46} {h / 2} L{w / 2 - 34} {h / 2 + 44} z" fill="#f0d5ac"/>'
    return body.replace("</svg>", tri + "</svg>")


def render(r):
    # Lesson 3, the general
    r.png(B + "E4.1pic@3x.png", overlay(_ring(4, 0, NO, 54), _ring(4, 9, "#1f1a17", 54)))
    r.png(B + "E4.2pic@3x.png", overlay(_box(3, 0, 5, 2), piece_at("R", "K", 4, 0)))
    r.png(B + "E4.3pic@3x.png", overlay(piece_at("R", "K", 4, 0), piece_at("B", "K", 4, 9)))
    r.png(B + "E4.3pic2@3x.png", overlay(
        f'<line x1="{gx(4)}" y1="{gy(9) + 50}" x2="{gx(4)}" y2="{gy(0) - 50}" stroke="{NO}" '
        f'stroke-width="10" stroke-dasharray="22 14"/>', _cross(4, 4.5, 40)))
    r.png(B + "E4.4pic@3x.png", legend_picture(
        [("R", "K", 4, 1)], [(4, 1, 4, 2), (4, 1, 4, 0), (4, 1, 3, 1), (4, 1, 5, 1)], [(3, 2), (5, 0)]))
    r.png(B + "E4.4noway@3x.png", mark(False))
    r.png(B + "E4.4go@3x.png", mark(True))
    r.png(B + "E4.5button@3x.png", practice_button())
    # Lesson 4, the advisor
    r.png(B + "E6.1gif0001@3x.png", overlay(*(piece_at(s, "A", f, rk) for s, rk in (("R", 0), ("B", 9))
                                               for f in (3, 5))))
    r.png(B + "E6.1gif0002@3x.png", overlay(*(_ring(f, rk) for rk in (0, 9) for f in (3, 5))))
    r.png(B + "E6.2pic@3x.png", overlay(_box(3, 0, 5, 2), *(_dot(f, rk) for f, rk in
                                                            ((3, 0), (5, 0), (4, 1), (3, 2), (5, 2)))))
    r.png(B + "E6.3gif0001@3x.png", legend_picture(
        [("R", "A", 4, 1)], [(4, 1, 3, 0), (4, 1, 5, 0), (4, 1, 3, 2), (4, 1, 5, 2)], [(4, 2), (3, 1)]))
    # Lesson 5, the elephant
    r.png(B + "E8.1gif0001@3x.png", overlay(*(piece_at(s, "B", f, rk) for s, rk in (("R", 0), ("B", 9))
                                               for f in (2, 6))))
    r.png(B + "E8.1gif0002@3x.png", overlay(*(_ring(f, rk) for rk in (0, 9) for f in (2, 6))))
    r.png(B + "E8.2gif0001@3x.png", overlay(
        f'<rect x="{gx(0) - 30}" y="{gy(5)}" width="{8 * CELL + 60}" height="{CELL}" fill="#3b8fd0" '
        f'fill-opacity="0.25"/>'))
    points = ((2, 0), (6, 0), (0, 2), (4, 2), (8, 2), (2, 4), (6, 4))
    r.png(B + "E8.2gif0002@3x.png", overlay(*(_dot(f, rk) for f, rk in points)))
    r.png(B + "E8.2gif0003@3x.png", overlay(piece_at("R", "B", 4, 2), _ring(4, 2)))
    r.png(B + "E8.3gif0001@3x.png", overlay(
        *(_arrow(4, 2, f, rk) for f, rk in ((2, 0), (6, 0), (2, 4), (6, 4))), _cross(6, 6, 34)))
    r.png(B + "E8.4gif0001@3x.png", overlay(piece_at("R", "B", 4, 2), piece_at("R", "P", 3, 3)))
    r.png(B + "E8.4gif0002@3x.png", overlay(_ring(3, 3, NO)))
    r.png(B + "E8.4gif0003@3x.png", overlay(_cross(2, 4, 34)))
    r.png(B + "E8.4gif0004@3x.png", overlay(*(_arrow(4, 2, f, rk) for f, rk in ((2, 0), (6, 0), (6, 4)))))


# Texts ------------------------------------------------------------------------

LESSON_STRINGS = [
    ("Practice", "Practice", "练习"),
    ("Illegal", "Illegal", "不能走"),
    ("Legal", "Legal", "可以走"),
    ("Success lies in practice.", "Practice makes perfect.", "实践出真知。"),
    # Lesson 3
    ("Generals are the most important pieces, eat the general of the other side first to win.",
     "The general is the most important piece: capture the other side's general first to win.",
     "帅（将）是最重要的棋子，先吃掉对方的将（帅）就能获胜。"),
    ("The general may not leave the palace.", "The general may not leave the palace.", "帅（将）不能走出九宫。"),
    ("The two generals may not face each other along the same vertical line with no intervening pieces.",
     "The two generals may not face each other on the same file with no piece between them.",
     "双方的帅和将不能在同一条竖线上直接对面，中间必须有棋子隔开。"),
    ("The general may move and capture one point orthogonally.",
     "The general moves and captures one point straight up, down, left or right.",
     "帅（将）每次只能横着或竖着走一步，吃子也是一样。"),
    ("Mission 1: move the general.", "Mission 1: move the general.", "任务一：走动帅。"),
    ("Mission 2: move the general to the center of the palace.",
     "Mission 2: move the general to the centre of the palace.", "任务二：把帅走到九宫的中心。"),
    # Lesson 4
    ("Advisors are the guards of the general.", "Advisors are the general's guards.", "仕（士）是帅（将）的贴身护卫。"),
    ("They may not leave the palace.", "They may not leave the palace.", "仕（士）不能走出九宫。"),
    ("They move and capture one point diagonally, which confines them to five points on the board.",
     "They move and capture one point diagonally, so they can only stand on five points.",
     "仕（士）每次斜走一步，吃子也是一样，因此只能停在九宫里的五个点上。"),
    ("Mission 1: move the advisor.", "Mission 1: move the advisor.", "任务一：走动仕。"),
    ("Mission 2: exchange the position of your two advisors.",
     "Mission 2: swap the places of your two advisors.", "任务二：让你的两个仕互换位置。"),
    # Lesson 5
    ("Elephants serve as defensive pieces.", "Elephants are defensive pieces.", "相（象）是防守的棋子。"),
    ("Elephants may not cross the river and the movement is restricted to just seven board positions.",
     "Elephants may not cross the river, so they can only stand on seven points.",
     "相（象）不能过河，只能停在本方的七个点上。"),
    ("These pieces move and capture exactly two points diagonally. The move is described as being like the character \"tian\".",
     "They move and capture exactly two points diagonally, across a square shaped like the character \"tian\" (田).",
     "相（象）每次斜走两格，吃子也是一样，走法像一个“田”字，俗称“相走田”。"),
    ("If an elephant cannot move due to a diagonally adjacent piece, it is known as \"blocking the elephant's eye\".",
     "When a piece stands on the point diagonally next to an elephant, it cannot move that way: this is \"blocking the elephant's eye\".",
     "如果“田”字中心有棋子，相（象）就不能朝那个方向走，这叫“塞象眼”。"),
    ("Mission 1: move the elephant.", "Mission 1: move the elephant.", "任务一：走动相。"),
    ("Mission 2: exchange the position of your two elephants.",
     "Mission 2: swap the places of your two elephants.", "任务二：让你的两个相互换位置。"),
]
_known = {key for key, *_ in STRINGS}
STRINGS.extend(s for s in LESSON_STRINGS if s[0] not in _known)
