"""Interface pictures: buttons, popup frames, menu rows, marks, avatars,
result pictures and the game table's background.

Sizes are in design points of the 1080 x 1920 portrait area; the layouts
that use each picture are noted beside it.
"""
from svgkit import (KAI, SANS, SERIF, svg, text, lin, rad, grain_filter, blur_filter,
                    fit_size)

GOLD = "#e2b96a"
GOLD_DARK = "#a47a32"
PARCHMENT = "#f4e4c1"
INK = "#58310e"          # (88, 49, 14): message and title text of the kit


def _button(w, h, top, bottom, border=GOLD, rx=None, title=None, title_size=60,
            title_colour="#f0d5ac", font=SANS, gloss=True, inner=True):
    rx = h / 2.6 if rx is None else rx
    defs = (lin("bg", [(0, top), (1, bottom)])
            + lin("hl", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
            + blur_filter("sh", 3))
    body = [f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="{rx}" fill="#000" '
            f'opacity="0.35" filter="url(#sh)"/>',
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 9}" rx="{rx}" fill="url(#bg)" '
            f'stroke="{border}" stroke-width="4"/>']
    if inner:
        body.append(f'<rect x="11" y="11" width="{w - 22}" height="{h - 25}" '
                    f'rx="{max(rx - 8, 4)}" fill="none" stroke="{border}" '
                    f'stroke-width="1.5" opacity="0.55"/>')
    if gloss:
        body.append(f'<rect x="14" y="9" width="{w - 28}" height="{(h - 12) * 0.42:.1f}" '
                    f'rx="{max(rx - 10, 4)}" fill="url(#hl)"/>')
    if title:
        body.append(text(w / 2, (h - 6) / 2, title, title_size, title_colour, font))
    return svg(w, h, "".join(body), defs)


# Popup buttons (two-button rows are 2 x 400 + 84 wide, inside a 60-point margin)
def button1():   # positive answer: red lacquer
    return _button(400, 150, "#cf3f2e", "#8b1b12")


def button2():   # negative answer: dark wood
    return _button(400, 150, "#86532b", "#4a2610")


def button3():   # menu items, notices and menu headings: a long banner
    w, h = 880, 150
    defs = (lin("bg", [(0, "#9c3a22"), (0.5, "#7d2614"), (1, "#5c180b")])
            + lin("hl", [(0, "#ffffff", 0.28), (1, "#ffffff", 0)])
            + blur_filter("sh", 3))
    body = (f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="22" fill="#000" '
            f'opacity="0.35" filter="url(#sh)"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 9}" rx="22" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="13" y="13" width="{w - 26}" height="{h - 29}" rx="14" fill="none" '
            f'stroke="{GOLD}" stroke-width="1.5" opacity="0.6"/>'
            f'<rect x="16" y="9" width="{w - 32}" height="52" rx="14" fill="url(#hl)"/>')
    for x, d in ((34, 1), (w - 34, -1)):   # small cloud scrolls at both ends
        body += (f'<path d="M{x} {h / 2 - 3} q{12 * d} -22 {24 * d} 0 q{-12 * d} 12 '
                 f'{-24 * d} 0 z" fill="{GOLD}" opacity="0.8"/>'
                 f'<circle cx="{x + 30 * d}" cy="{h / 2 - 3}" r="4" fill="{GOLD}" '
                 f'opacity="0.8"/>')
    return svg(w, h, body, defs)


def menu_button():   # the game table's menu button, bottom left; title "Menu"
    return _button(240, 110, "#6f3f1d", "#3e1e0b", rx=30)


def savebook_button():   # share and save buttons of the result popups (title 48)
    """Slim, so that the pair (from 20 below the top edge of the screen) ends
    above the opponent's header texts, which start 80 below it, and short,
    so that the pair (240 + 30 + 240, 20 from the right) stays right of the
    LAN opponent's clock (from 280, 30 below the header's top)."""
    return _button(240, 60, "#7a3b1f", "#45200d", rx=22, inner=False, gloss=False)


def small_button():   # the main menu's bottom row (title size 40)
    return _button(280, 110, "#8a4a24", "#4b240e", rx=32)


def popup_box(variant):
    """A 360 x 260 nine-slice frame with 66-point caps.

    The centre and the edge bands are plain so that stretching keeps them
    clean; the ornaments sit inside the four 66 x 66 corners.
    """
    w, h, cap = 360, 260, 66
    frame_top, frame_bottom = (("#7b3c1c", "#4b220c") if variant == "wood"
                               else ("#a8321f", "#6e1a0e"))
    defs = lin("fr", [(0, frame_top), (1, frame_bottom)], 0, 0, 1, 1)
    body = [f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="34" fill="url(#fr)"/>',
            f'<rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="33" fill="none" '
            f'stroke="{GOLD}" stroke-width="3"/>',
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 40}" rx="20" '
            f'fill="{PARCHMENT}" stroke="{GOLD_DARK}" stroke-width="3"/>',
            f'<rect x="27" y="27" width="{w - 54}" height="{h - 54}" rx="15" fill="none" '
            f'stroke="#c89a55" stroke-width="1.5"/>']
    # corner knots
    for cx, cy in ((cap - 22, cap - 22), (w - cap + 22, cap - 22),
                   (cap - 22, h - cap + 22), (w - cap + 22, h - cap + 22)):
        body.append(f'<g transform="translate({cx} {cy})" fill="none" stroke="#b0823e" '
                    f'stroke-width="2.5"><rect x="-8" y="-8" width="16" height="16" '
                    f'transform="rotate(45)"/><circle r="3.5" fill="#b0823e"/></g>')
    return svg(w, h, "".join(body), defs)


def row_button():
    """B3btn: a settings or level row, 860 x 150 (list 80 in from each side)."""
    w, h = 860, 150
    defs = lin("bg", [(0, "#fbf0d8"), (1, "#ecd6a8")])
    body = (f'<rect x="3" y="5" width="{w - 6}" height="{h - 10}" rx="24" fill="#000" '
            f'opacity="0.12"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 10}" rx="24" fill="url(#bg)" '
            f'stroke="#c79a57" stroke-width="3"/>')
    return svg(w, h, body, defs)


def row_selected():
    """B4btn_pressed: drawn over a selected level row."""
    w, h = 860, 150
    defs = lin("bg", [(0, "#ffd77a", 0.45), (1, "#e9a93a", 0.45)])
    cx, cy = w - 70, (h - 7) / 2
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 10}" rx="24" fill="url(#bg)" '
            f'stroke="#b5271a" stroke-width="6"/>'
            f'<circle cx="{cx}" cy="{cy}" r="30" fill="#b5271a"/>'
            f'<path d="M{cx - 14} {cy + 1} l10 11 l19 -22" fill="none" stroke="#fff6e2" '
            f'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


def radio(selected):
    s = 90
    c = s / 2
    body = (f'<circle cx="{c}" cy="{c}" r="34" fill="#fff8e8" stroke="#9b6b32" '
            f'stroke-width="5"/>')
    if selected:
        body = (f'<circle cx="{c}" cy="{c}" r="34" fill="#b5271a" stroke="#7e160c" '
                f'stroke-width="5"/>'
                f'<path d="M{c - 16} {c + 1} l11 12 l22 -25" fill="none" stroke="#fff6e2" '
                f'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(s, s, body)


def divider():   # B3line: 860 wide, under the menu headings
    w, h = 860, 16
    defs = lin("l", [(0, GOLD_DARK, 0), (0.15, GOLD_DARK, 1), (0.85, GOLD_DARK, 1),
                     (1, GOLD_DARK, 0)], 0, 0, 1, 0)
    c = w / 2
    body = (f'<rect x="0" y="{h / 2 - 1.5}" width="{w}" height="3" fill="url(#l)"/>'
            f'<rect x="{c - 7}" y="{h / 2 - 7}" width="14" height="14" fill="#b5271a" '
            f'stroke="{GOLD}" stroke-width="2" transform="rotate(45 {c} {h / 2})"/>')
    return svg(w, h, body, defs)


def close_button():   # B3close: top right corner of the menus
    s = 90
    c = s / 2
    defs = lin("bg", [(0, "#d2452f"), (1, "#8b1b12")])
    body = (f'<circle cx="{c}" cy="{c + 2}" r="38" fill="#000" opacity="0.3"/>'
            f'<circle cx="{c}" cy="{c}" r="38" fill="url(#bg)" stroke="{GOLD}" '
            f'stroke-width="4"/>'
            f'<path d="M{c - 14} {c - 14} L{c + 14} {c + 14} M{c + 14} {c - 14} '
            f'L{c - 14} {c + 14}" stroke="#fff3dc" stroke-width="7" stroke-linecap="round"/>')
    return svg(s, s, body, defs)


def input_box():   # A7btn: the text field's background (text 30 in from the left)
    w, h = 720, 130
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="22" fill="#fffaf0" '
            f'stroke="#a9763a" stroke-width="4"/>'
            f'<rect x="9" y="9" width="{w - 18}" height="12" rx="6" fill="#000" '
            f'opacity="0.06"/>')
    return svg(w, h, body)


def handicap_box(marked):
    """D12btn / D12btn_pressed: a tile under one piece of the handicap grid.

    The mark is drawn under the piece picture, so it shows around it: a red
    frame and a cross badge in the top right corner.
    """
    s = 150
    if not marked:
        defs = lin("bg", [(0, "#f7e6c2"), (1, "#e2c48a")])
        body = (f'<rect x="4" y="4" width="{s - 8}" height="{s - 8}" rx="22" fill="url(#bg)" '
                f'stroke="#a9763a" stroke-width="4"/>')
        return svg(s, s, body, defs)
    body = (f'<rect x="4" y="4" width="{s - 8}" height="{s - 8}" rx="22" fill="#c0392b" '
            f'fill-opacity="0.25" stroke="#b5271a" stroke-width="8"/>'
            f'<circle cx="{s - 24}" cy="24" r="19" fill="#b5271a" stroke="#fff3dc" '
            f'stroke-width="3"/>'
            f'<path d="M{s - 32} 16 L{s - 16} 32 M{s - 16} 16 L{s - 32} 32" stroke="#fff3dc" '
            f'stroke-width="4.5" stroke-linecap="round"/>')
    return svg(s, s, body)


def badge():   # A8round: a count badge, title size 28 in red
    s = 56
    c = s / 2
    return svg(s, s, f'<circle cx="{c}" cy="{c}" r="25" fill="#fff6e0" stroke="#ae1f1f" '
                     f'stroke-width="3.5"/>')


def talk_bubble():
    """B1talk: the computer's thinking bubble beside its avatar.

    Anchored at its top left; the text (580 wide) is centred at (436, 146)
    measured from the bottom left, so the body spans x 120..752.
    """
    w, h = 760, 292
    cy = h - 146
    defs = blur_filter("sh", 4)
    path = (f'M150 20 H722 Q748 20 748 46 V{h - 36} Q748 {h - 12} 722 {h - 12} H150 '
            f'Q124 {h - 12} 124 {h - 36} V{cy + 10} L16 {cy - 40} L124 {cy - 40} V46 '
            f'Q124 20 150 20 Z')
    body = (f'<path d="{path}" fill="#000" opacity="0.3" filter="url(#sh)" '
            f'transform="translate(2 6)"/>'
            f'<path d="{path}" fill="#fff8e6" stroke="#a9763a" stroke-width="5" '
            f'stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


def arrow():
    """E5.1pic: the lesson pointer, hovering above a point and pointing down.

    The game hangs it 0.47 of its height above the point, so at 120 high it
    spans 56 to 176 above: clear of the pointed piece (radius 56) and of the
    piece two squares on (from 184), over the one square beside the point.
    Drawn at 110 x 150 and scaled to 88 x 120.
    """
    w, h = 88, 120
    defs = lin("a", [(0, "#ffcf4a"), (1, "#f08a12")]) + blur_filter("sh", 3)
    path = "M35 8 H75 V78 H102 L55 142 L8 78 H35 Z"
    body = (f'<path d="{path}" fill="#000" opacity="0.3" filter="url(#sh)" '
            f'transform="translate(3 5)"/>'
            f'<path d="{path}" fill="url(#a)" stroke="#8a3c06" stroke-width="5" '
            f'stroke-linejoin="round"/>'
            f'<path d="M44 18 H56 V84" fill="none" stroke="#fff3c4" stroke-width="5" '
            f'stroke-linecap="round" opacity="0.7"/>')
    return svg(w, h, f'<g transform="scale(0.8)">{body}</g>', defs)


# Avatars --------------------------------------------------------------------

AVATAR = 280


def _avatar_frame(ring, glow, inner):
    s = AVATAR
    c = s / 2
    defs = (rad("bgc", [(0, glow), (1, inner)], r=0.6)
            + lin("ring", [(0, ring[0]), (0.5, ring[1]), (1, ring[2])], 0, 0, 1, 1))
    frame = (f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="url(#ring)"/>'
             f'<circle cx="{c}" cy="{c}" r="{c - 18}" fill="url(#bgc)"/>')
    return defs, frame


def _face(c, skin="#f3cfa4"):
    """A simple, friendly face and shoulders centred on x = c."""
    return (f'<path d="M{c - 88} 262 Q{c - 80} 190 {c} 186 Q{c + 80} 190 {c + 88} 262 Z" '
            f'fill="ROBE"/>'
            f'<path d="M{c - 24} 188 L{c} 222 L{c + 24} 188" fill="none" stroke="COLLAR" '
            f'stroke-width="8"/>'
            f'<rect x="{c - 16}" y="160" width="32" height="34" fill="{skin}"/>'
            f'<ellipse cx="{c}" cy="128" rx="50" ry="56" fill="{skin}"/>'
            f'<ellipse cx="{c - 52}" cy="132" rx="9" ry="14" fill="{skin}"/>'
            f'<ellipse cx="{c + 52}" cy="132" rx="9" ry="14" fill="{skin}"/>'
            f'<ellipse cx="{c - 19}" cy="130" rx="5.5" ry="7" fill="#2a1a10"/>'
            f'<ellipse cx="{c + 19}" cy="130" rx="5.5" ry="7" fill="#2a1a10"/>'
            f'<path d="M{c - 30} 114 q11 -7 22 0 M{c + 8} 114 q11 -7 22 0" fill="none" '
            f'stroke="BROW" stroke-width="4.5" stroke-linecap="round"/>'
            f'<ellipse cx="{c - 30}" cy="150" rx="9" ry="5" fill="#f09a8a" opacity="0.55"/>'
            f'<ellipse cx="{c + 30}" cy="150" rx="9" ry="5" fill="#f09a8a" opacity="0.55"/>')


def avatar(level):
    """head_level1..4: four opponents of rising strength."""
    s = AVATAR
    c = s / 2
    looks = {
        1: dict(ring=("#e8c39a", "#b07a45", "#7a4a22"), glow="#fff4dc", inner="#e9cf9f",
                robe="#4f8a5b", collar="#e8dcc0", brow="#3a2414"),
        2: dict(ring=("#f0f0f4", "#a9acb6", "#6b6e78"), glow="#f2f7ff", inner="#b9cde3",
                robe="#3f5e8c", collar="#e6e1d3", brow="#2a1a10"),
        3: dict(ring=("#ffe39a", "#d4a43a", "#8a6314"), glow="#fff6d8", inner="#e9c27a",
                robe="#9c2a1c", collar="#e2b96a", brow="#2a1a10"),
        4: dict(ring=("#c9f1d8", "#3f9c6a", "#1d5a3a"), glow="#f3fff6", inner="#a9d8b8",
                robe="#40364f", collar="#e2b96a", brow="#e8e8e8"),
    }[level]
    defs, frame = _avatar_frame(looks["ring"], looks["glow"], looks["inner"])
    face = (_face(c).replace("ROBE", looks["robe"]).replace("COLLAR", looks["collar"])
            .replace("BROW", looks["brow"]))
    mouth = f'<path d="M{c - 14} 160 q14 12 28 0" fill="none" stroke="#9a4a32" ' \
            f'stroke-width="4" stroke-linecap="round"/>'
    hair = ""
    extra = ""
    if level == 1:   # a young student with a top knot
        hair = (f'<path d="M{c - 52} 120 Q{c - 54} 66 {c} 66 Q{c + 54} 66 {c + 52} 120 '
                f'Q{c + 30} 92 {c} 94 Q{c - 30} 92 {c - 52} 120 Z" fill="#2b1a10"/>'
                f'<circle cx="{c}" cy="62" r="17" fill="#2b1a10"/>'
                f'<rect x="{c - 18}" y="70" width="36" height="7" rx="3" fill="#c0392b"/>')
    elif level == 2:  # a scholar with a soft black cap
        hair = (f'<path d="M{c - 52} 118 Q{c - 50} 84 {c} 82 Q{c + 50} 84 {c + 52} 118 '
                f'Q{c + 30} 100 {c} 102 Q{c - 30} 100 {c - 52} 118 Z" fill="#2b1a10"/>'
                f'<path d="M{c - 50} 98 Q{c - 46} 50 {c} 48 Q{c + 46} 50 {c + 50} 98 Z" '
                f'fill="#1f1f26"/>'
                f'<rect x="{c - 52}" y="92" width="104" height="12" rx="5" fill="#2f2f3a"/>')
        mouth = f'<path d="M{c - 10} 160 h20" stroke="#9a4a32" stroke-width="4" ' \
                f'stroke-linecap="round"/>'
        extra = (f'<path d="M{c - 16} 148 q-8 14 -22 10 M{c + 16} 148 q8 14 22 10" '
                 f'fill="none" stroke="#2b1a10" stroke-width="4" stroke-linecap="round"/>')
    elif level == 3:  # a general in a plumed helmet
        hair = (f'<path d="M{c - 60} 124 Q{c - 60} 58 {c} 56 Q{c + 60} 58 {c + 60} 124 '
                f'L{c + 48} 124 Q{c + 44} 96 {c} 96 Q{c - 44} 96 {c - 48} 124 Z" '
                f'fill="#c9a042" stroke="#7d5a14" stroke-width="3"/>'
                f'<path d="M{c} 56 Q{c - 8} 28 {c + 4} 14 Q{c + 20} 30 {c} 56 Z" '
                f'fill="#c0392b"/>'
                f'<rect x="{c - 62}" y="92" width="124" height="13" rx="5" fill="#e2b96a" '
                f'stroke="#7d5a14" stroke-width="2"/>'
                f'<circle cx="{c}" cy="98" r="7" fill="#c0392b"/>')
        mouth = f'<path d="M{c - 12} 162 h24" stroke="#7a3322" stroke-width="5" ' \
                f'stroke-linecap="round"/>'
        extra = (f'<path d="M{c - 30} 112 l20 6 M{c + 30} 112 l-20 6" stroke="#2b1a10" '
                 f'stroke-width="6" stroke-linecap="round"/>')
    else:             # a white-bearded grandmaster with a jade hairpin
        hair = (f'<path d="M{c - 52} 124 Q{c - 56} 70 {c} 68 Q{c + 56} 70 {c + 52} 124 '
                f'Q{c + 36} 90 {c} 92 Q{c - 36} 90 {c - 52} 124 Z" fill="#e6e6e6"/>'
                f'<ellipse cx="{c}" cy="62" rx="20" ry="15" fill="#e6e6e6"/>'
                f'<rect x="{c - 32}" y="58" width="64" height="7" rx="3" fill="#3f9c6a"/>')
        mouth = ""
        extra = (f'<path d="M{c - 40} 150 Q{c - 30} 240 {c} 250 Q{c + 30} 240 {c + 40} 150 '
                 f'Q{c} 170 {c - 40} 150 Z" fill="#f4f4f4" stroke="#cfcfcf" '
                 f'stroke-width="2"/>'
                 f'<path d="M{c - 26} 156 Q{c} 146 {c + 26} 156" fill="none" stroke="#e0e0e0" '
                 f'stroke-width="9" stroke-linecap="round"/>')
    clip = f'<clipPath id="cl"><circle cx="{c}" cy="{c}" r="{c - 18}"/></clipPath>'
    body = (frame + f'<g clip-path="url(#cl)">{face}{hair}{mouth}{extra}</g>'
            f'<circle cx="{c}" cy="{c}" r="{c - 18}" fill="none" stroke="#fff" '
            f'stroke-width="2" opacity="0.5"/>')
    # rank stars along the bottom of the ring
    for i in range(level):
        x = c + (i - (level - 1) / 2) * 30
        body += _star(x, s - 14, 11, "#fff2b0", "#a06a10")
    return svg(s, s, body, defs + clip)


def _star(x, y, r, fill, stroke):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="2" stroke-linejoin="round"/>')


# Result popups ----------------------------------------------------------------

def result_picture(kind, lang):
    """B6pic_win/lost/draw: an emblem above a 216-high ribbon that carries the
    popup's message (944 x 216, light text) along the bottom."""
    w, h = 1000, 420
    title = {("win", "en"): "VICTORY", ("lost", "en"): "DEFEAT", ("draw", "en"): "DRAW",
             ("win", "zh"): "胜 利", ("lost", "zh"): "惜 败", ("draw", "zh"): "和 棋"}[
        (kind, lang)]
    colours = {"win": ("#e8483a", "#9c1c12", "#ffd76a"),
               "lost": ("#6d6a78", "#3b3944", "#d8d4e6"),
               "draw": ("#3e8a7a", "#1d5248", "#d6f1e6")}[kind]
    defs = (lin("rib", [(0, "#5c2a12", 0.92), (1, "#3a1908", 0.92)])
            + lin("emb", [(0, colours[0]), (1, colours[1])])
            + rad("rays", [(0, colours[2], 0.55), (1, colours[2], 0)], r=0.5)
            + blur_filter("sh", 4))
    ribbon_y = h - 216
    body = [f'<ellipse cx="{w / 2}" cy="{ribbon_y - 10}" rx="420" ry="200" '
            f'fill="url(#rays)"/>',
            f'<rect x="28" y="{ribbon_y}" width="{w - 56}" height="212" rx="30" '
            f'fill="url(#rib)" stroke="{GOLD}" stroke-width="4"/>',
            f'<rect x="40" y="{ribbon_y + 12}" width="{w - 80}" height="188" rx="22" '
            f'fill="none" stroke="{GOLD}" stroke-width="1.5" opacity="0.6"/>']
    # emblem: a banner plaque with the result word
    pw, ph = 560, 150
    px, py = (w - pw) / 2, ribbon_y - ph + 30
    body.append(f'<path d="M{px - 60} {py + 40} h70 v{ph - 50} h-70 l30 -{(ph - 50) / 2} z" '
                f'fill="{colours[1]}" stroke="{GOLD}" stroke-width="3"/>')
    body.append(f'<path d="M{px + pw + 60} {py + 40} h-70 v{ph - 50} h70 l-30 -{(ph - 50) / 2} z" '
                f'fill="{colours[1]}" stroke="{GOLD}" stroke-width="3"/>')
    body.append(f'<rect x="{px}" y="{py + 4}" width="{pw}" height="{ph}" rx="26" fill="#000" '
                f'opacity="0.35" filter="url(#sh)"/>')
    body.append(f'<rect x="{px}" y="{py}" width="{pw}" height="{ph}" rx="26" '
                f'fill="url(#emb)" stroke="{GOLD}" stroke-width="5"/>')
    body.append(f'<rect x="{px + 10}" y="{py + 10}" width="{pw - 20}" height="{ph - 20}" '
                f'rx="18" fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.7"/>')
    if lang == "zh":
        body.append(text(w / 2, py + ph / 2, title, fit_size(title, 100, pw - 80, KAI),
                         "#fff4d6", KAI))
    else:
        size = fit_size(title, 82, pw - 80, SERIF, "bold", 6)
        body.append(text(w / 2, py + ph / 2, title, size, "#fff4d6", SERIF, "bold",
                         spacing=6))
    # a crown of three points for the win, a drop for the loss, a balance for the draw
    ey = py - 16
    if kind == "win":
        body.append(f'<path d="M{w / 2 - 60} {ey} l-10 -70 l40 34 l30 -54 l30 54 l40 -34 '
                    f'l-10 70 z" fill="#ffd24a" stroke="#8a5a0a" stroke-width="4" '
                    f'stroke-linejoin="round"/>')
    elif kind == "lost":
        body.append(f'<path d="M{w / 2} {ey - 76} q30 40 30 52 a30 30 0 0 1 -60 0 '
                    f'q0 -12 30 -52 z" fill="#9fb3d9" stroke="#3b3944" stroke-width="4"/>')
    else:   # a red and a black piece side by side
        for dx, ink, ch in ((-34, "#b0241b", "和"), (34, "#1f1a17", "和")):
            cx, cy = w / 2 + dx, ey - 36
            body.append(f'<circle cx="{cx}" cy="{cy}" r="36" fill="#f0d29a" '
                        f'stroke="#6e4018" stroke-width="4"/>'
                        f'<circle cx="{cx}" cy="{cy}" r="28" fill="none" stroke="{ink}" '
                        f'stroke-width="2.5"/>' + text(cx, cy, ch, 40, ink, KAI))
    return svg(w, h, "".join(body), defs)


def _book(cx, cy, colour):
    return (f'<g transform="translate({cx} {cy})">'
            f'<path d="M-180 -130 Q-90 -160 0 -120 Q90 -160 180 -130 V140 Q90 110 0 150 '
            f'Q-90 110 -180 140 Z" fill="#fff6e2" stroke="#8a5a2a" stroke-width="6"/>'
            f'<path d="M0 -120 V150" stroke="#8a5a2a" stroke-width="5"/>'
            f'<path d="M-190 -120 V150 Q-90 122 0 162 Q90 122 190 150 V-120" fill="none" '
            f'stroke="{colour}" stroke-width="12" stroke-linejoin="round"/>'
            + "".join(f'<path d="M{x0} {y} Q{x0 + s * 70} {y - 16} {x0 + s * 140} {y}" '
                      f'fill="none" stroke="#c8a678" stroke-width="4"/>'
                      for s, x0 in ((1, -160), (-1, 160)) for y in (-70, -30, 10, 50))
            + '</g>')


def savebook_picture():   # B6savebook: shown under "saved" on a dark screen
    s = 560
    body = (f'<circle cx="{s / 2}" cy="{s / 2}" r="262" fill="#f4e4c1" opacity="0.12"/>'
            + _book(s / 2, s / 2 - 20, "#a8321f")
            + f'<circle cx="{s / 2 + 150}" cy="{s / 2 + 150}" r="70" fill="#2f9e5a" '
              f'stroke="#fff6e2" stroke-width="8"/>'
              f'<path d="M{s / 2 + 118} {s / 2 + 150} l24 26 l42 -50" fill="none" '
              f'stroke="#fff6e2" stroke-width="14" stroke-linecap="round" '
              f'stroke-linejoin="round"/>')
    return svg(s, s, body)


def sharebook_picture():   # B6ShareBook: shown under the PGN explanation
    s = 560
    c = s / 2
    body = (f'<circle cx="{c}" cy="{c}" r="262" fill="#f4e4c1" opacity="0.12"/>'
            + _book(c, c - 20, "#1f6f8b")
            + text(c - 90, c - 24, "PGN", 56, "#1f6f8b", SERIF, "bold")
            + f'<circle cx="{c + 150}" cy="{c + 150}" r="70" fill="#1f6f8b" '
              f'stroke="#fff6e2" stroke-width="8"/>'
              f'<g fill="#fff6e2"><circle cx="{c + 122}" cy="{c + 150}" r="13"/>'
              f'<circle cx="{c + 176}" cy="{c + 122}" r="13"/>'
              f'<circle cx="{c + 176}" cy="{c + 178}" r="13"/></g>'
              f'<path d="M{c + 122} {c + 150} L{c + 176} {c + 122} M{c + 122} {c + 150} '
              f'L{c + 176} {c + 178}" stroke="#fff6e2" stroke-width="7"/>')
    return svg(s, s, body)


# Backgrounds ------------------------------------------------------------------

def table_background():
    """background.jpg: behind every game table, light enough for the dark
    header texts; its band at y 340..1580 also frames the result popup's
    picture of the board."""
    w, h = 1080, 1920
    defs = (lin("bg", [(0, "#efe0bf"), (0.5, "#f5e9cf"), (1, "#e8d4aa")])
            + grain_filter("g", w, h, "0.003 0.02", "#b08a52", seed=21, strength=1.5,
                           cut=0.6)
            + rad("edge", [(0, "#000", 0), (0.7, "#000", 0), (1, "#6b4518", 0.25)],
                  r=0.72)
            + '<pattern id="lat" width="120" height="120" patternUnits="userSpaceOnUse">'
              '<path d="M0 60 H30 V30 H60 V0 M60 120 V90 H90 V60 H120 M30 60 V90 H60 '
              'M60 30 H90 V60" fill="none" stroke="#a87a3e" stroke-width="3" '
              'opacity="0.10"/></pattern>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<rect width="{w}" height="{h}" filter="url(#g)" opacity="0.22"/>'
            f'<rect width="{w}" height="{h}" fill="url(#lat)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#edge)"/>')
    return svg(w, h, body, defs)
