"""Pictures and texts of the piece lessons (general, advisor, elephant, horse,
chariot, cannon, soldier).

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


def _spot(f, r, good, size=64):
    """A small legal or illegal marker standing on a point."""
    return bg.embed(mark(good), gx(f) - size / 2, gy(r) - size / 2, size, size)


def _path(points, colour=HALO, width=10):
    """A broken line through board points, with a dot at its end."""
    d = " ".join(f"{'M' if i == 0 else 'L'}{gx(f):.1f} {gy(r):.1f}" for i, (f, r) in enumerate(points))
    f, r = points[-1]
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"/><circle cx="{gx(f)}" cy="{gy(r)}" r="16" fill="{colour}"/>')


def _starts(role, points):
    """The pieces of both sides on their opening points (red's points given)."""
    return overlay(*(piece_at(side, role, f, rk if side == "R" else 9 - rk)
                     for side in ("R", "B") for f, rk in points))


def _rings(points):
    return overlay(*(_ring(f, rk) for f, rk in points for rk in (rk, 9 - rk)))


# The horse on e4: its eight targets in the order of the markers, each with
# the leg point that a blocking piece stands on (one leg blocks two targets).
HORSE = (4, 4)
HORSE_MOVES = [((5, 6), (4, 5)), ((6, 5), (5, 4)), ((6, 3), (5, 4)), ((5, 2), (4, 3)),
               ((3, 2), (4, 3)), ((2, 3), (3, 4)), ((2, 5), (3, 4)), ((3, 6), (4, 5))]
HORSE_LEGS = [(4, 5), (5, 4), (4, 3), (3, 4)]
# The cannon's jump on file b: from b0 over the screen on b4 onto b7.
CANNON_FLIGHT = [(1, 1), (1, 2), (1, 3), (1.55, 4), (1, 5), (1, 6), (1, 7)]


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

    # Lesson 6, the horse
    r.png(B + "E10.1gif0001@3x.png", _starts("N", ((1, 0), (7, 0))))
    r.png(B + "E10.1gif0002@3x.png", _rings(((1, 0), (7, 0))))
    r.png(B + "E10.2gif0001@3x.png", overlay(_box(4, 4, 5, 6), piece_at("R", "N", *HORSE)))
    r.png(B + "E10.2gif0002@3x.png", overlay(_path([HORSE, (4, 5), (5, 6)], GO), _dot(5, 6)))
    r.png(B + "E10.3ma@3x.png", overlay(piece_at("R", "N", *HORSE)))
    for n, (target, leg) in enumerate(HORSE_MOVES, 1):
        r.png(B + f"E10.3ri{n:04d}@3x.png", overlay(_path([HORSE, leg, target])))
        r.png(B + f"E10.3go{n:04d}@3x.png", overlay(_spot(*target, True)))
        r.png(B + f"E10.3noway{n:04d}@3x.png", overlay(_spot(*target, False)))
    for k, leg in enumerate(HORSE_LEGS, 1):
        r.png(B + f"E10.3obstacle{k:04d}@3x.png", overlay(piece_at("B", "P", *leg), _ring(*leg, NO)))
    # Lesson 7, the chariot
    r.png(B + "E11.1gif0001@3x.png", _starts("R", ((0, 0), (8, 0))))
    r.png(B + "E11.1gif0002@3x.png", _rings(((0, 0), (8, 0))))
    r.png(B + "E11.2gif0001@3x.png", overlay(piece_at("R", "R", 4, 4)))
    r.png(B + "E11.2gif0002@3x.png", overlay(*(_arrow(4, 4, f, rk) for f, rk in ((4, 9), (4, 0), (0, 4), (8, 4)))))
    r.png(B + "E11.3gif0001@3x.png", overlay(piece_at("R", "P", 4, 7), piece_at("B", "N", 7, 4)))
    r.png(B + "E11.3gif0002@3x.png", overlay(*(_spot(f, rk, True) for f, rk in
                                               ((4, 5), (4, 6), (4, 3), (4, 2), (4, 1), (4, 0), (3, 4), (2, 4),
                                                (1, 4), (0, 4), (5, 4), (6, 4), (7, 4)))))
    r.png(B + "E11.3gif0003@3x.png", overlay(*(_spot(f, rk, False) for f, rk in ((4, 7), (4, 8), (4, 9), (8, 4)))))
    # Lesson 8, the cannon
    r.png(B + "E12.1gif0001@3x.png", _starts("C", ((1, 2), (7, 2))))
    r.png(B + "E12.1gif0002@3x.png", _rings(((1, 2), (7, 2))))
    r.png(B + "E12.2gif0001@3x.png", overlay(piece_at("R", "C", 4, 4)))
    r.png(B + "E12.2gif0002@3x.png", overlay(*(_arrow(4, 4, f, rk) for f, rk in ((4, 9), (4, 0), (0, 4), (8, 4)))))
    r.png(B + "E12.3gif0001@3x.png", overlay(piece_at("B", "P", 1, 4), piece_at("B", "R", 1, 7)))
    r.png(B + "E12.3gif0002@3x.png", overlay(piece_at("R", "C", 1, 0)))
    trail = [(1, 0)]
    for k, spot in enumerate(CANNON_FLIGHT, 3):
        trail.append(spot)
        parts = [_path(trail, HALO, 6)] if len(trail) > 1 else []
        if k == 9:
            parts.append(_ring(1, 7, NO, 54))
        parts.append(piece_at("R", "C", *spot))
        r.png(B + f"E12.3gif{k:04d}@3x.png", overlay(*parts))
    # Lesson 9, the soldier
    r.png(B + "E13.1gif0001@3x.png", _starts("P", tuple((f, 3) for f in (0, 2, 4, 6, 8))))
    r.png(B + "E13.1gif0002@3x.png", _rings(tuple((f, 3) for f in (0, 2, 4, 6, 8))))
    r.png(B + "E13.2gif0001@3x.png", overlay(piece_at("R", "P", 2, 3), piece_at("R", "P", 6, 6)))
    r.png(B + "E13.2gif0002@3x.png", overlay(*(_arrow(f0, r0, f1, r1) for f0, r0, f1, r1 in
                                               ((2, 3, 2, 4), (6, 6, 6, 7), (6, 6, 5, 6), (6, 6, 7, 6)))))
    r.png(B + "E13.3gif0001@3x.png", overlay(*(_spot(f, rk, True) for f, rk in ((2, 4), (6, 7), (5, 6), (7, 6)))))
    r.png(B + "E13.3gif0002@3x.png", overlay(*(_spot(f, rk, False) for f, rk in ((2, 2), (1, 3), (3, 3), (6, 5)))))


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
    # Lessons 6 to 9
    ("The practice cannot be opened now, please try again.",
     "The practice cannot be opened just now. Please try again.", "暂时无法开始练习，请稍后再试。"),
    ("The horse has a great threat to nearby enemies and can reach any position on the board.",
     "The horse is a great threat to nearby enemies and can reach any point on the board.",
     "马对附近的敌子威胁很大，能走到棋盘上的任何位置。"),
    ("A horse moves and captures one point orthogonally and then one point diagonally, a move which is traditionally described as being like the character \"ri\".",
     "A horse moves and captures one point straight and then one point diagonally, a move traditionally described as being like the character \"ri\" (日).",
     "马先直走一步，再斜走一步，吃子也是一样，走法像一个“日”字，俗称“马走日”。"),
    ("They can be blocked by a piece located one point horizontally or vertically adjacent to it. Blocking a horse is called \"hobbling the horse's leg\".",
     "A piece standing on the point straight next to a horse blocks its moves that way. Blocking a horse is called \"hobbling the horse's leg\".",
     "如果马直走方向紧挨着有棋子，马就不能朝那个方向走，这叫“蹩马腿”。"),
    ("Mission 1: move the horse.", "Mission 1: move the horse.", "任务一：走动马。"),
    ("Mission 2: kill the opponent's general or advisor.",
     "Mission 2: capture the opponent's general or an advisor.", "任务二：吃掉对方的将或士。"),
    ("The chariot is often considered to be the strongest piece in the game due to its freedom of movement and lack restrictions.",
     "The chariot is often thought the strongest piece of the game: it moves freely and without restrictions.",
     "车行动自由，不受限制，通常被认为是棋盘上最强的棋子。"),
    ("The chariot moves and captures any distance orthogonally.",
     "The chariot moves and captures any distance straight along a rank or a file.",
     "车沿着横线或竖线走，步数不限，吃子也是一样。"),
    ("But may not jump over intervening pieces.", "But it may not jump over a piece in its way.",
     "但车不能越过路上的棋子。"),
    ("Mission 1: move the chariot.", "Mission 1: move the chariot.", "任务一：走动车。"),
    ("Mission 2: kill the opponent's general.", "Mission 2: checkmate the opponent's general.",
     "任务二：将死对方的将。"),
    ("Cannon is also a strong piece and can reach any position on the board.",
     "The cannon is a strong piece too and can reach any point on the board.",
     "炮也是很强的棋子，能走到棋盘上的任何位置。"),
    ("Cannons move like chariots, any distance orthogonally without jumping.",
     "Cannons move like chariots, any distance along a rank or a file, without jumping.",
     "炮不吃子时和车一样，沿横线或竖线走，步数不限，不能越子。"),
    ("But can only capture by jumping a single piece, friend or foe, along the path of attack.",
     "But a cannon captures only by jumping exactly one piece, of either side, on its way.",
     "但炮吃子时必须隔着一个棋子（不论哪一方的），俗称“炮打隔子”。"),
    ("Mission 1: move the cannon.", "Mission 1: move the cannon.", "任务一：走动炮。"),
    ("Soldiers begin the game located on the front of the battlefield.",
     "Soldiers begin the game on the front line of the battlefield.", "兵（卒）开局时站在战场的最前线。"),
    ("They move and capture by advancing one point. Once they have crossed the river, they may also move and capture one point horizontally.",
     "They move and capture one point forward. Once over the river, they may also move and capture one point sideways.",
     "兵（卒）每次向前走一步，吃子也是一样；过河以后，也可以横着走一步。"),
    ("Soldiers cannot move backward, and therefore cannot retreat.",
     "Soldiers never move backward, so they cannot retreat.", "兵（卒）不能后退，只能勇往直前。"),
    ("Mission 1: move the soldier.", "Mission 1: move the soldier.", "任务一：走动兵。"),
]
_known = {key for key, *_ in STRINGS}
STRINGS.extend(s for s in LESSON_STRINGS if s[0] not in _known)
