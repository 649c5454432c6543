"""Pictures of the welcome scene and the main menu.

Pictures with words in them come in two languages: the English one at the
plain path and the Chinese one under "common/zh-CN/", which the Chinese
file-name lookup table maps the plain path to.
"""
import math

from svgkit import (KAI, SANS, SERIF, svg, text, lin, rad, grain_filter, blur_filter,
                    fit_size)
from ui import GOLD, PARCHMENT

RED_INK = "#a8231c"


def splash_emblem():
    """A0pic: a large glossy general piece with a brushed halo."""
    s = 560
    c = s / 2
    defs = (rad("halo", [(0, "#ffe7a8", 0.9), (0.6, "#f5c36a", 0.35), (1, "#f5c36a", 0)],
                r=0.5)
            + lin("side", [(0, "#d9a660"), (0.55, "#a86a2c"), (1, "#6e4018")])
            + rad("face", [(0, "#fcebc6"), (0.65, "#f0d29a"), (1, "#dcae68")],
                  cx=0.42, cy=0.38, r=0.7)
            + rad("gloss", [(0, "#fff", 0.6), (1, "#fff", 0)], r=0.5)
            + blur_filter("sh", 8))
    R = 200
    body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>'
            f'<circle cx="{c + 8}" cy="{c + 18}" r="{R}" fill="#3a1f08" opacity="0.45" '
            f'filter="url(#sh)"/>'
            f'<circle cx="{c}" cy="{c}" r="{R}" fill="url(#side)"/>'
            f'<circle cx="{c}" cy="{c - 10}" r="{R - 18}" fill="url(#face)"/>'
            f'<circle cx="{c}" cy="{c - 10}" r="{R - 40}" fill="none" stroke="{RED_INK}" '
            f'stroke-width="8"/>'
            + text(c, c - 10, "帥", 240, RED_INK, KAI)
            + f'<ellipse cx="{c - 60}" cy="{c - 100}" rx="90" ry="48" fill="url(#gloss)" '
              f'transform="rotate(-28 {c - 60} {c - 100})"/>')
    return svg(s, s, body, defs)


def splash_title(lang):
    """A0text: the game's name under the emblem."""
    w, h = 800, 200
    defs = blur_filter("sh", 3)
    if lang == "zh":
        t = text(w / 2, h / 2, "中國象棋", 150, RED_INK, KAI, spacing=10)
        sub = ""
    else:
        t = text(w / 2, h / 2 - 16, "XIANGQI", 110, RED_INK, SERIF, "bold", spacing=14)
        sub = text(w / 2, h - 30, "CHINESE CHESS", 36, "#6b3a16", SERIF, spacing=12)
    shadow = t.replace(f'fill="{RED_INK}"', 'fill="#3a1f08" opacity="0.35" '
                                           'filter="url(#sh)" transform="translate(3 5)"')
    return svg(w, h, shadow + t + sub, defs)


def spinner():
    """A0loading: twelve beads; it turns by 30 degrees a step."""
    s = 120
    c = s / 2
    beads = []
    for k in range(12):
        a = math.radians(k * 30 - 90)
        op = 0.15 + 0.85 * (k / 11)
        beads.append(f'<circle cx="{c + 44 * math.cos(a):.1f}" cy="{c + 44 * math.sin(a):.1f}" '
                     f'r="{5 + 4 * k / 11:.1f}" fill="{RED_INK}" opacity="{op:.2f}"/>')
    return svg(s, s, "".join(beads))


def menu_title(lang):
    """A1backdrop2: the main menu's title."""
    w, h = 900, 260
    defs = blur_filter("sh", 4) + lin("seal", [(0, "#c8372d"), (1, "#8e1c16")])
    seal_x, seal_y = w - 150, 150
    seal = (f'<rect x="{seal_x}" y="{seal_y}" width="96" height="96" rx="10" '
            f'fill="url(#seal)" transform="rotate(-6 {seal_x + 48} {seal_y + 48})"/>'
            + text(seal_x + 48, seal_y + 48, "棋", 74, "#fff1d8", KAI,
                   extra=f'transform="rotate(-6 {seal_x + 48} {seal_y + 48})"'))
    if lang == "zh":
        t = text(w / 2 - 40, h / 2, "中國象棋", 180, "#2b1a10", KAI, spacing=6)
    else:
        t = (text(w / 2 - 50, h / 2 - 20, "XIANGQI", 140, "#2b1a10", SERIF, "bold",
                  spacing=10)
             + text(w / 2 - 50, h - 34, "CHINESE CHESS", 40, "#6b3a16", SERIF, spacing=14))
    brush = (f'<path d="M70 {h / 2 + 70} Q{w / 2} {h / 2 + 40} {w - 170} {h / 2 + 80}" '
             f'fill="none" stroke="{GOLD}" stroke-width="10" stroke-linecap="round" '
             f'opacity="0.7"/>')
    glow = t.replace('fill="#2b1a10"', 'fill="#fff6e0" opacity="0.8" filter="url(#sh)"')
    return svg(w, h, brush + glow + t + seal, defs)


def head_card():
    """A1btn_myID: the player's head card, 960 x 320; the avatar frame takes
    its left 320 points, the four texts (size 40, dark) the next 480."""
    w, h = 960, 320
    defs = (lin("bg", [(0, "#fbf1da"), (1, "#ead2a0")])
            + lin("fr", [(0, "#8a4f25"), (1, "#4e2710")]) + blur_filter("sh", 5))
    body = (f'<rect x="10" y="16" width="{w - 20}" height="{h - 22}" rx="60" fill="#000" '
            f'opacity="0.3" filter="url(#sh)"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 14}" rx="60" fill="url(#fr)"/>'
            f'<rect x="16" y="16" width="{w - 32}" height="{h - 34}" rx="50" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="3"/>'
            f'<path d="M{w - 120} 60 h60 M{w - 90} 60 v200" stroke="#d9b77a" '
            f'stroke-width="4" opacity="0.6"/>'
            f'<path d="M{w - 70} {h / 2 - 24} l22 24 l-22 24" fill="none" stroke="#8a4f25" '
            f'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


def avatar_frame():
    """A1backface: the round frame the head picture (280) sits in."""
    s = 320
    c = s / 2
    defs = lin("r", [(0, "#f3d38a"), (0.5, "#c9953e"), (1, "#7d5416")], 0, 0, 1, 1)
    body = (f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="url(#r)"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 16}" fill="#5a3212"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="none" stroke="#fff3cf" '
            f'stroke-width="2" opacity="0.6"/>')
    return svg(s, s, body, defs)


MODES = {
    1: dict(glyph="兵", ink="#b0241b", top="#4f9a6a", bottom="#23573a",
            en=("Beginner Course", "Learn the rules step by step"),
            zh=("新手入门", "循序渐进 学会下棋")),
    2: dict(glyph="帥", ink="#b0241b", top="#cf4330", bottom="#8b1b12",
            en=("Play the Computer", "Eight levels, novice to grandmaster"),
            zh=("人机对弈", "八级难度 由浅入深")),
    3: dict(glyph="砲", ink="#1f1a17", top="#3f6aa0", bottom="#1e3a63",
            en=("Endgame Challenge", "Crack the classic endgames"),
            zh=("残局挑战", "破解经典残局")),
    4: dict(glyph="馬", ink="#1f1a17", top="#a0702a", bottom="#5e3b0c",
            en=("Play a Friend", "On one device or over Wi-Fi"),
            zh=("好友对战", "同屏对弈 或局域网联机")),
}


def mode_button(n, lang):
    """A1btn1..4: the four mode buttons, 860 x 210, their names drawn in."""
    m = MODES[n]
    w, h = 860, 210
    defs = (lin("bg", [(0, m["top"]), (1, m["bottom"])])
            + lin("hl", [(0, "#fff", 0.3), (1, "#fff", 0)])
            + lin("side", [(0, "#d9a660"), (1, "#6e4018")])
            + rad("face", [(0, "#fcebc6"), (1, "#e2b877")], cx=0.42, cy=0.38, r=0.7)
            + blur_filter("sh", 4))
    rx = 48
    body = (f'<rect x="6" y="14" width="{w - 12}" height="{h - 18}" rx="{rx}" fill="#000" '
            f'opacity="0.35" filter="url(#sh)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{rx}" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="5"/>'
            f'<rect x="16" y="16" width="{w - 32}" height="{h - 38}" rx="{rx - 12}" '
            f'fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.6"/>'
            f'<rect x="20" y="10" width="{w - 40}" height="70" rx="34" fill="url(#hl)"/>')
    pc, py, pr = 120, (h - 10) / 2, 74
    body += (f'<circle cx="{pc + 4}" cy="{py + 8}" r="{pr}" fill="#000" opacity="0.35" '
             f'filter="url(#sh)"/>'
             f'<circle cx="{pc}" cy="{py}" r="{pr}" fill="url(#side)"/>'
             f'<circle cx="{pc}" cy="{py - 4}" r="{pr - 7}" fill="url(#face)"/>'
             f'<circle cx="{pc}" cy="{py - 4}" r="{pr - 16}" fill="none" stroke="{m["ink"]}" '
             f'stroke-width="3.5"/>'
             + text(pc, py - 4, m["glyph"], 88, m["ink"], KAI))
    name, sub = m[lang]
    tx, room = 236, w - 236 - 110
    if lang == "zh":
        body += text(tx, py - 26, name, fit_size(name, 84, room, KAI, spacing=8),
                     "#fff6e0", KAI, anchor="start", spacing=8)
        body += text(tx + 4, py + 52, sub, fit_size(sub, 38, room), "#f3dfb6", SANS,
                     anchor="start")
    else:
        body += text(tx, py - 26, name, fit_size(name, 62, room, SERIF, "bold"),
                     "#fff6e0", SERIF, "bold", anchor="start")
        body += text(tx + 2, py + 48, sub, fit_size(sub, 36, room), "#f3dfb6", SANS,
                     anchor="start")
    body += (f'<path d="M{w - 80} {py - 26} l26 26 l-26 26" fill="none" stroke="#fff3d6" '
             f'stroke-width="9" stroke-linecap="round" stroke-linejoin="round" '
             f'opacity="0.8"/>')
    return svg(w, h, body, defs)


def pedestal(width, height):
    """A1Cylinder-side / -middle: the drums the bottom-row buttons stand on."""
    w, h = width, height
    ry = 22
    defs = (lin("body", [(0, "#4a240e"), (0.35, "#8a4f25"), (0.6, "#7a4220"),
                         (1, "#3a1a08")], 0, 0, 1, 0)
            + lin("top", [(0, "#b77a44"), (1, "#7a4220")]))
    body = (f'<path d="M6 {ry} V{h - ry} A{w / 2 - 6} {ry} 0 0 0 {w - 6} {h - ry} V{ry} Z" '
            f'fill="url(#body)"/>'
            f'<path d="M6 {h - ry - 16} A{w / 2 - 6} {ry} 0 0 0 {w - 6} {h - ry - 16}" '
            f'fill="none" stroke="{GOLD}" stroke-width="4"/>'
            f'<ellipse cx="{w / 2}" cy="{ry}" rx="{w / 2 - 6}" ry="{ry - 2}" fill="url(#top)" '
            f'stroke="{GOLD}" stroke-width="3"/>')
    return svg(w, h, body, defs)


def menu_backdrop():
    """A1backdrop@3x.jpg: ink-wash mountains on warm paper."""
    w, h = 1080, 1920
    defs = (lin("sky", [(0, "#f6ecd6"), (0.6, "#efe0c0"), (1, "#e4cfa3")])
            + grain_filter("paper", w, h, "0.01 0.01", "#a88654", seed=4, strength=1.3,
                           cut=0.62, octaves=3)
            + blur_filter("mist", 14, 0.1) + blur_filter("soft", 4, 0.1))

    def ridge(y0, amp, seed, step=60):
        pts = [f"M0 {h}", f"L0 {y0}"]
        x = 0
        k = seed
        while x <= w:
            k = (k * 1103515245 + 12345) % 2 ** 31
            dy = (k % 1000) / 1000 * amp - amp / 2
            pts.append(f"Q{x + step / 2} {y0 + dy - amp * 0.6:.0f} {x + step} {y0 + dy:.0f}")
            x += step
        pts.append(f"L{w} {h} Z")
        return " ".join(pts)

    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect width="{w}" height="{h}" filter="url(#paper)" opacity="0.35"/>'
            # The sun sits in the clear gap under the menu column, over the
            # far ridges: behind a button an edge of it would peep out.
            f'<circle cx="860" cy="1640" r="72" fill="#d9462f" opacity="0.5"/>'
            f'<path d="{ridge(1250, 220, 7, 110)}" fill="#8fa3a6" opacity="0.45" '
            f'filter="url(#mist)"/>'
            f'<path d="{ridge(1450, 180, 3, 90)}" fill="#5f7477" opacity="0.55" '
            f'filter="url(#soft)"/>'
            f'<path d="{ridge(1650, 140, 11, 70)}" fill="#33403f" opacity="0.65" '
            f'filter="url(#soft)"/>'
            f'<rect y="1700" width="{w}" height="220" fill="#e4cfa3" opacity="0.55" '
            f'filter="url(#mist)"/>')
    return svg(w, h, body, defs)
