"""Pictures of the research mode: the analysis scene's buttons, the settings
rows, the chooser of alternative moves, the chessbook list and the board
editor's greyed pieces for kinds that are used up.

Same materials as ui.py: red lacquer and dark wood with gold rims, the
parchment of the popups, the kit's ink colour.
"""
import re

import board
import ui
from svgkit import svg, lin, blur_filter

GOLD = ui.GOLD
INK = ui.INK


def wide_button():    # A7btn_w64: "Create ChessBook" and "Done" (title 48)
    return ui._button(400, 110, "#cf3f2e", "#8b1b12", rx=30)


def tool_button():    # D2btn_w64: Rotate, Prev, Next, Pause/Auto, Edit, Full Pieces (title 48)
    return ui._button(240, 110, "#9a5a2a", "#55290e", rx=30)


def save_button():    # A6save: save and Share Chessbook of the analysis scene (title 48)
    return ui._button(290, 110, "#7a3b1f", "#45200d", rx=30)


def list_paper():     # A7bg: under the chessbook list (the list is 120 shorter)
    w, h = 960, 1380
    defs = (lin("p", [(0, "#fbf1da"), (1, "#efdcb2")]) + blur_filter("sh", 6))
    body = (f'<rect x="8" y="14" width="{w - 16}" height="{h - 20}" rx="36" fill="#000" '
            f'opacity="0.25" filter="url(#sh)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="36" fill="url(#p)" '
            f'stroke="#a9763a" stroke-width="6"/>'
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 44}" rx="26" fill="none" '
            f'stroke="{GOLD}" stroke-width="2" opacity="0.7"/>')
    return svg(w, h, body, defs)


def list_arrow():     # A7arrow: points from the empty list down to "Create ChessBook"
    w, h = 200, 240
    body = (f'<path d="M40 20 C 40 120, 90 170, 150 190" fill="none" stroke="#b5271a" '
            f'stroke-width="14" stroke-linecap="round" stroke-dasharray="2 26"/>'
            f'<path d="M120 160 L185 205 L110 222 Z" fill="#b5271a" stroke="#7e160c" '
            f'stroke-width="3" stroke-linejoin="round"/>')
    return svg(w, h, body)


def check_box(checked):   # A10btn / A10btn_pressed: the settings rows' switches
    s = 90
    body = (f'<rect x="9" y="9" width="{s - 18}" height="{s - 18}" rx="14" fill="#fff8e8" '
            f'stroke="#9b6b32" stroke-width="5"/>')
    if checked:
        body = (f'<rect x="9" y="9" width="{s - 18}" height="{s - 18}" rx="14" fill="#b5271a" '
                f'stroke="#7e160c" stroke-width="5"/>'
                f'<path d="M27 46 l13 14 l25 -29" fill="none" stroke="#fff6e2" stroke-width="9" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(s, s, body)


def row_arrow():      # A3arrow: the level row opens the level menu
    w, h = 50, 80
    return svg(w, h, f'<path d="M12 10 L38 40 L12 70" fill="none" stroke="{INK}" '
                     f'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')


def alt_button():     # A6btn_alt: a numbered alternative (title 65)
    s = 130
    c = s / 2
    defs = (lin("bg", [(0, "#fbe9c2"), (1, "#e3bf7c")]) + blur_filter("sh", 3))
    body = (f'<circle cx="{c + 2}" cy="{c + 4}" r="58" fill="#000" opacity="0.3" filter="url(#sh)"/>'
            f'<circle cx="{c}" cy="{c}" r="58" fill="url(#bg)" stroke="{GOLD}" stroke-width="5"/>'
            f'<circle cx="{c}" cy="{c}" r="49" fill="none" stroke="#a47a32" stroke-width="2"/>')
    return svg(s, s, body, defs)


def alt_panel():      # A6btn_alt_bg: nine-slice (66, 66, 549, 115) behind the buttons
    w, h = 680, 250
    defs = lin("bg", [(0, "#6f3f1d"), (1, "#3e1e0b")])
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="50" fill="url(#bg)" '
            f'opacity="0.88" stroke="{GOLD}" stroke-width="5"/>'
            f'<rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="40" fill="none" '
            f'stroke="{GOLD}" stroke-width="1.5" opacity="0.6"/>')
    return svg(w, h, body, defs)


def delete_mark():    # A6delete: shown on every alternative after a long press
    s = 60
    c = s / 2
    body = (f'<circle cx="{c}" cy="{c}" r="26" fill="#c62f22" stroke="#fff3dc" stroke-width="4"/>'
            f'<path d="M{c - 12} {c} L{c + 12} {c}" stroke="#fff3dc" stroke-width="7" '
            f'stroke-linecap="round"/>')
    return svg(s, s, body)


def used_up_piece(side, role):
    """shadow/XX@3x.png: a piece kind with none left in the editor's panel,
    drawn greyed and faded."""
    inner = board.piece(side, role, "shadow")
    size = int(re.search(r'width="(\d+)"', inner).group(1))
    defs = ('<filter id="grey"><feColorMatrix type="saturate" values="0"/></filter>')
    return svg(size, size, f'<g filter="url(#grey)" opacity="0.45">{inner}</g>', defs)


# The disabled pictures the editor's panels name (red / black per kind).
USED_UP = ["BR", "BN", "RB", "BB", "RA", "BA", "BC", "RP", "BP"]


def pictures():
    out = {
        "common/A7btn_w64@3x.png": wide_button,
        "common/D2btn_w64@3x.png": tool_button,
        "common/A6save@3x.png": save_button,
        "common/A7bg@3x.png": list_paper,
        "common/A7arrow@3x.png": list_arrow,
        "common/A10line@3x.png": ui.row_button,
        "common/A10btn@3x.png": lambda: check_box(False),
        "common/A10btn_pressed@3x.png": lambda: check_box(True),
        "common/A3arrow@3x.png": row_arrow,
        "common/A6btn_alt@3x.png": alt_button,
        "common/A6btn_alt_bg@3x.png": alt_panel,
        "common/A6delete@3x.png": delete_mark,
    }
    for name in USED_UP:
        out[f"common/pieces/shadow/{name}@3x.png"] = lambda n=name: used_up_piece(n[0], n[1])
    return out
