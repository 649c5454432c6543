#!/usr/bin/env python3
"""Renders a contact sheet of the shipped pictures: the board set up with
both piece sets as the game lays them out, the marks, and the interface
pictures, so the look can be judged at a glance.

usage: make_preview.py [assets-root] [output.png]
"""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True   # keep the asset tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402
from svgkit import SANS, text  # noqa: E402

START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def jpg_size(path):
    data = open(path, "rb").read()
    i = 2
    while i < len(data):
        marker, length = data[i + 1], int.from_bytes(data[i + 2:i + 4], "big")
        if marker in (0xC0, 0xC1, 0xC2):
            return (int.from_bytes(data[i + 7:i + 9], "big"),
                    int.from_bytes(data[i + 5:i + 7], "big"))
        i += 2 + length
    raise ValueError(path)


def size(root, rel):
    p = os.path.join(root, rel)
    return jpg_size(p) if rel.endswith(".jpg") else png_size(p)


def img(root, rel, x, y, scale=1.0, centre=False, extra=""):
    w, h = size(root, rel)
    w, h = w * scale, h * scale
    if centre:
        x, y = x - w / 2, y - h / 2
    return (f'<image x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" '
            f'xlink:href="{rel}" {extra}/>')


def board_view(root, x0, y0, style, fen=START, rotate_black=False):
    """The board picture with pieces placed at Board's grid positions."""
    out = [img(root, "common/chessboard.png", x0, y0)]
    rows = fen.split("/")
    placed = []
    for i, row in enumerate(rows):
        rank = 9 - i
        f = 0
        for ch in row:
            if ch.isdigit():
                f += int(ch)
                continue
            side = "R" if ch.isupper() else "B"
            placed.append((f, rank, side + ch.upper()))
            f += 1
    placed = [((4, r) if (f, r) == (7, 2) else (f, r)) + (n,) for f, r, n in placed]
    base = f"common/pieces/{style}/"
    for f, r, name in placed:
        x, y = board.grid_xy(f, r)
        if style == "shadow":
            out.append(img(root, "common/pieces/shadow/shadow.png", x0 + x, y0 + y,
                           centre=True))
    # last move h2e2 (cannon), selection on the black horse with its targets
    for f, r in ((7, 2), (4, 2)):
        x, y = board.grid_xy(f, r)
        out.append(img(root, base + "mark.png", x0 + x, y0 + y, centre=True))
    sel = (7, 9)
    x, y = board.grid_xy(*sel)
    out.append(img(root, base + "OOS.png", x0 + x, y0 + y, centre=True))
    for f, r, name in placed:
        x, y = board.grid_xy(f, r)
        scale = 1.2 if (f, r) == sel else 1.0
        extra = ""
        if rotate_black and name[0] == "B":
            extra = f'transform="rotate(180 {x0 + x} {y0 + y})"'
        out.append(img(root, base + name + ".png", x0 + x, y0 + y, scale, True, extra))
    for f, r in ((6, 7), (8, 7)):
        x, y = board.grid_xy(f, r)
        out.append(img(root, "common/tip.png", x0 + x, y0 + y, centre=True))
    return "".join(out)


def game_mock(root):
    """The game against the computer as its layout places the pictures."""
    ink = "#58310e"
    out = [img(root, "common/background.jpg", 0, 0)]
    out.append(f'<g transform="translate(0 352)">{board_view(root, 0, 0, "shadow")}</g>')
    # opponent's header: top left
    out.append(img(root, "common/head_level2.png", 0, 20))
    out.append(text(280, 20 + 60 + 30, "Learner", 60, ink, SANS, anchor="start"))
    out.append(img(root, "common/pieces/normal/BK.png", 280, 130))
    # player's header: bottom right, avatar mirrored
    out.append(img(root, "common/head_level1.png", 800, 1620,
                   extra='transform="matrix(-1 0 0 1 1880 0)"'))
    for i, t in enumerate(("Moves 12", "Time 03:25", "59''")):
        out.append(text(795, 1880 - i * 50, t, 40, ink, SANS, anchor="end"))
    out.append(img(root, "common/pieces/normal/RK.png", 690, 1620))
    out.append(img(root, "common/menu.png", 0, 1790))
    out.append(text(120, 1790 + 52, "Menu", 48, "#e7cc8f", SANS))
    out.append(img(root, "common/B1talk.png", 308, 20))
    out.append(text(308 + 436, 20 + 292 - 146, "Let me think...", 60, ink, SANS))
    out.append(img(root, "common/button3.png", 540, 1280, centre=True))
    out.append(text(540, 1280 - 3, "Check!", 60, "#f0d5ac", SANS))
    return "".join(out)


def menu_mock(root):
    """The main menu as its layout places the pictures (a 16:9 screen)."""
    out = [img(root, "common/A1backdrop@3x.jpg", 0, 0)]
    out.append(img(root, "common/A1backdrop2.png", 540, 45 + 130, centre=True))
    y = 45 + 260 + 45
    out.append(img(root, "common/A1btn_myID@3x.png", 60, y))
    out.append(img(root, "common/A1backface@3x.png", 60, y))
    out.append(img(root, "common/head_level1.png", 60 + 160, y + 160, centre=True))
    for i, t in enumerate(("Level: Novice", "Win rate: 50%", "Wins: 12", "Challenges: 3")):
        out.append(text(60 + 320, y + 85 + i * 50, t, 40, "#461809", SANS, anchor="start"))
    y += 320 + 24
    for n in range(1, 5):
        out.append(img(root, f"common/A1btn{n}@3x.png", 110, y))
        y += 210 + 10
    for dx, rel, t in ((-335, "common/A1Cylinder-side.png", "Tutorials"),
                       (0, "common/A1Cylinder-middle.png", "Research"),
                       (335, "common/A1Cylinder-side.png", "Settings")):
        w, h = size(root, rel)
        out.append(img(root, rel, 540 + dx - w / 2, 1920 - h))
        out.append(img(root, "common/A1btn_small@3x.png", 540 + dx, 1920 - h - 25,
                       centre=True))
        out.append(text(540 + dx, 1920 - h - 25 - 3, t, 40, "#f4e7c3", SANS))
    return "".join(out)


def nine_slice(rel, x, y, w, h, left=66, top=66, cw=228, ch=128):
    """Draws a nine-slice picture stretched to w x h as the engine does."""
    pw, ph = 360, 260
    right, bottom = pw - left - cw, ph - top - ch
    xs = [(0, left, x, left), (left, cw, x + left, w - left - right),
          (left + cw, right, x + w - right, right)]
    ys = [(0, top, y, top), (top, ch, y + top, h - top - bottom),
          (top + ch, bottom, y + h - bottom, bottom)]
    out = []
    for sx, sw, dx, dw in xs:
        for sy, sh, dy, dh in ys:
            out.append(f'<svg x="{dx}" y="{dy}" width="{dw}" height="{dh}" '
                       f'viewBox="{sx} {sy} {sw} {sh}" preserveAspectRatio="none">'
                       f'<image width="{pw}" height="{ph}" xlink:href="{rel}"/></svg>')
    return "".join(out)


def level_menu_mock(root):
    """The level menu over a dimmed game table."""
    ink = "#58310e"
    out = [game_mock(root), '<rect width="1080" height="1920" fill="#000" opacity="0.6"/>']
    w = 1020
    heading, sub, line, row = 150, 110, 16, 150
    h = 100 + heading + 100 + sub + line + int(5.7 * row) + 40
    x0, y0 = (1080 - w) / 2, (1920 - h) / 2
    out.append(nine_slice("common/B2popupbox9_66x66_294x194@3x.png", x0, y0, w, h))
    y = y0 + 100
    out.append(img(root, "common/button3.png", 540, y + heading / 2, centre=True))
    out.append(text(540, y + heading / 2 - 3, "Level", 60, "#f0d5ac", SANS))
    y += heading + 100
    for i, t in enumerate(("Three wins in a row raise the level,",
                           "three losses in a row lower it.")):
        out.append(text(540, y + 30 + i * 48, t, 40, "#8e5624", SANS))
    y += sub
    out.append(img(root, "common/B3line@3x.png", x0 + 80, y))
    y += line
    out.append(f'<clipPath id="list"><rect x="{x0 + 80}" y="{y}" width="860" '
               f'height="{int(5.7 * row)}"/></clipPath><g clip-path="url(#list)">')
    names = ["Novice", "Beginner", "Learner", "Amateur", "Club Player", "Expert"]
    for i, t in enumerate(names):
        out.append(img(root, "common/B3btn@3x.png", x0 + 80, y + i * row))
        if i == 2:
            out.append(img(root, "common/B4btn_pressed@3x.png", x0 + 80, y + i * row))
        out.append(text(540, y + i * row + 72, t, 60, ink, SANS))
    out.append("</g>")
    out.append(img(root, "common/B3close@3x.png", x0 + w - 70, y0 + 45, centre=True))
    return "".join(out)


def result_mock(root):
    """The win popup over a dimmed game table, Chinese pictures."""
    out = [game_mock(root), '<rect width="1080" height="1920" fill="#000" opacity="0.6"/>']
    pic_h, frame_h, row_h = 420, int(1240 * 0.713), 150
    h = pic_h + frame_h + 92 + row_h
    y = (1920 - h) / 2
    out.append(img(root, "common/zh-CN/B6pic_win@3x.png", 40, y))
    out.append(text(540, y + pic_h - 108, "恭喜你赢了这盘棋！", 60, "#f0d5ac", SANS))
    y += pic_h
    fw = 1080 * 0.713
    out.append(f'<svg x="{540 - fw / 2}" y="{y}" width="{fw}" height="{frame_h}" '
               f'viewBox="0 340 1080 1240" preserveAspectRatio="none">'
               f'<image width="1080" height="1920" xlink:href="common/background.jpg"/></svg>')
    out.append(f'<g transform="translate({540 - 1080 * 0.35} {y + frame_h / 2 - 1216 * 0.35}) '
               f'scale(0.7)">{board_view(root, 0, 0, "shadow")}</g>')
    y += frame_h + 92
    for x, rel, t in ((98, "common/button2.png", "返回首页"), (582, "common/button1.png", "继续游戏")):
        out.append(img(root, rel, x, y))
        out.append(text(x + 200, y + 72, t, 60, "#f0d5ac", SANS))
    for x, t in ((1060 - 420, "分享棋谱"), (1060 - 420 - 30 - 420, "保存棋谱")):
        out.append(img(root, "common/B6button-SaveBook.png", x, 20))
        out.append(text(x + 210, 20 + 52, t, 48, "#f4ebd4", SANS))
    return "".join(out)


def two_player_mock(root):
    """The two-player table: flat pieces, black's turned to face the far side."""
    out = [img(root, "common/background.jpg", 0, 0)]
    out.append(f'<g transform="translate(0 352)">'
               f'{board_view(root, 0, 0, "normal", rotate_black=True)}</g>')
    return "".join(out)


def sheet(root):
    W, H = 2400, 5900
    parts = [f'<rect width="{W}" height="{H}" fill="#3a2a1e"/>']
    parts.append(board_view(root, 40, 40, "shadow"))
    parts.append(f'<g transform="translate(1160 40) scale(0.5)">{game_mock(root)}</g>')
    parts.append(f'<g transform="translate(1740 40) scale(0.5)">{menu_mock(root)}</g>')
    y = 1300
    x = 40
    for side in "RB":
        for role in "KABNRCP":
            for style in ("shadow", "normal"):
                rel = f"common/pieces/{style}/{side}{role}.png"
                parts.append(img(root, rel, x, y + (0 if style == "shadow" else 130)))
            x += 125
    x = 1800
    for rel in ["common/pieces/shadow/OOS.png", "common/pieces/normal/OOS.png",
                "common/pieces/shadow/mark.png", "common/pieces/normal/mark.png"]:
        parts.append(img(root, rel, x, y))
        x += 180
    # Interface pictures in rows, scaled to fit.
    ui = [r for r in SHEET_UI if os.path.exists(os.path.join(root, r))]
    for i, mock in enumerate((level_menu_mock, result_mock, two_player_mock)):
        parts.append(f'<g transform="translate({40 + i * 580} 1590) scale(0.5)">'
                     f'{mock(root)}</g>')
    x, y, row_h = 40, 2600, 0
    for rel in ui:
        w, h = size(root, rel)
        scale = min(1.0, 560 / max(w, 1), 300 / max(h, 1))
        if x + w * scale > W - 40:
            x, y, row_h = 40, y + row_h + 50, 0
        parts.append(img(root, rel, x, y, scale))
        parts.append(text(x + w * scale / 2, y + h * scale + 18, os.path.basename(rel),
                          18, "#f3e2c0", SANS))
        x += w * scale + 30
        row_h = max(row_h, h * scale)
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{W}" height="{H}">{"".join(parts)}</svg>')


SHEET_UI = [
    "common/tip.png", "common/pieces/shadow/shadow.png",
    "common/button1.png", "common/button2.png", "common/button3.png", "common/menu.png",
    "common/B6button-SaveBook.png", "common/A1btn_small@3x.png",
    "common/B2popupbox9_66x66_294x194@3x.png", "common/B2popupbox9_66x66_294x194_2@3x.png",
    "common/B3btn@3x.png", "common/B4btn_pressed@3x.png", "common/B3radio_normal@3x.png",
    "common/B3radio_selected@3x.png", "common/B3close@3x.png", "common/B3line@3x.png",
    "common/A7btn@3x.png", "common/D12btn@3x.png", "common/D12btn_pressed@3x.png",
    "common/A8round@3x.png", "common/B1talk.png", "common/beginner/E5.1pic@3x.png",
    "common/head_level1.png", "common/head_level2.png", "common/head_level3.png",
    "common/head_level4.png", "common/A1backface@3x.png",
    "common/B6pic_win@3x.png", "common/B6pic_lost@3x.png", "common/B6pic_draw@3x.png",
    "common/zh-CN/B6pic_win@3x.png", "common/B6savebook.png", "common/B6ShareBook.png",
    "common/A0pic@3x.png", "common/A0text@3x.png", "common/zh-CN/A0text@3x.png",
    "common/A0loading@3x.png", "common/A1backdrop2.png", "common/zh-CN/A1backdrop2.png",
    "common/A1btn_myID@3x.png", "common/A1btn1@3x.png", "common/A1btn2@3x.png",
    "common/A1btn3@3x.png", "common/A1btn4@3x.png", "common/zh-CN/A1btn1@3x.png",
    "common/zh-CN/A1btn2@3x.png", "common/zh-CN/A1btn3@3x.png",
    "common/zh-CN/A1btn4@3x.png", "common/A1Cylinder-side.png",
    "common/A1Cylinder-middle.png", "common/background.jpg", "common/A1backdrop@3x.jpg",
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(root), "docs", "screenshots", "assets-preview.png")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = os.path.join(root, ".preview.svg")   # librsvg loads images beside the file
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(sheet(root))
    try:
        # half size keeps the sheet small enough to sit in the repository
        subprocess.run(["rsvg-convert", "-z", "0.5", "-o", out, tmp], check=True)
    finally:
        os.remove(tmp)
    if shutil.which("pngquant"):
        subprocess.run(["pngquant", "--force", "--skip-if-larger", "--quality", "80-95",
                        "--output", out, out], check=False)
    print(out)


if __name__ == "__main__":
    main()
