"""Pictures of the tutorial menu: the row of a sub-category.

The rows of the annotated games use the kit's parchment row (B3btn); a
sub-category stands out as a dark wooden plank with a gold rim and a
chevron at its right end that says it opens a further list. Its title is
drawn by the game in (223, 196, 137).
"""
import ui
from svgkit import svg, lin, blur_filter

GOLD = ui.GOLD


def category_row():   # D3btn: 860 x 150, the size of B3btn so both rows line up
    w, h = 860, 150
    defs = (lin("bg", [(0, "#7a4520"), (0.55, "#5a2f12"), (1, "#43210b")])
            + lin("hl", [(0, "#ffffff", 0.22), (1, "#ffffff", 0)])
            + blur_filter("sh", 3))
    cx, cy = w - 62, (h - 7) / 2
    body = (f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="24" fill="#000" '
            f'opacity="0.3" filter="url(#sh)"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 10}" rx="24" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="12" y="12" width="{w - 24}" height="{h - 28}" rx="16" fill="none" '
            f'stroke="{GOLD}" stroke-width="1.5" opacity="0.55"/>'
            f'<rect x="16" y="9" width="{w - 32}" height="50" rx="14" fill="url(#hl)"/>'
            f'<path d="M{cx - 12} {cy - 24} L{cx + 12} {cy} L{cx - 12} {cy + 24}" fill="none" '
            f'stroke="{GOLD}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    for x in (40, 52):   # two small studs at the left end, like the plank's pegs
        body += f'<circle cx="{x}" cy="{cy}" r="4" fill="{GOLD}" opacity="0.75"/>'
    return svg(w, h, body, defs)


def pictures():
    return {
        "common/D3btn@3x.png": category_row,
    }
