"""Pictures of the settings, about and profile screens.

The link to the edition without advertisements has words in it, so it
comes in two languages like the main menu's pictures: English at the plain
path, Chinese under "common/zh-CN/".
"""
from svgkit import KAI, SANS, SERIF, svg, text, lin, blur_filter, fit_size
from ui import GOLD

BROWN = "#8a4f25"


def noads_corner():
    """A3Noads: a lacquered fan in the bottom-right corner of the screen that
    the no-ads link rests on; its bottom-right corner is the screen's."""
    w, h = 400, 280
    defs = (lin("fan", [(0, "#b3382a"), (1, "#6e1a0e")], 0, 0, 1, 1)
            + lin("rim", [(0, "#f3d38a"), (1, "#a47a32")], 0, 0, 1, 1)
            + blur_filter("sh", 6))
    # An ellipse quarter centred on the corner.
    arc = f'M{w} 0 A{w} {h} 0 0 0 0 {h} L{w} {h} Z'
    inner = f'M{w} 22 A{w - 22} {h - 22} 0 0 0 22 {h} L{w} {h} Z'
    ribs = "".join(
        f'<path d="M{w} {h} L{w - (w - 40) * c:.1f} {h - (h - 30) * s:.1f}" stroke="{GOLD}" '
        f'stroke-width="2" opacity="0.35"/>'
        for c, s in ((0.98, 0.2), (0.87, 0.5), (0.66, 0.75), (0.38, 0.93)))
    body = (f'<path d="{arc}" fill="#000" opacity="0.3" filter="url(#sh)" '
            f'transform="translate(-4 -4)"/>'
            f'<path d="{arc}" fill="url(#rim)"/>'
            f'<path d="{inner}" fill="url(#fan)"/>'
            + ribs
            + f'<path d="M{w} 40 A{w - 40} {h - 40} 0 0 0 40 {h}" fill="none" stroke="{GOLD}" '
              f'stroke-width="2.5" opacity="0.7"/>')
    return svg(w, h, body, defs)


def noads_text(lang):
    """A3NoadsText: the pulsing link to the edition without advertisements,
    a seal-red tag with its words drawn in."""
    w, h = 320, 110
    defs = (lin("bg", [(0, "#fbf1da"), (1, "#ead2a0")])
            + lin("hl", [(0, "#fff", 0.5), (1, "#fff", 0)])
            + blur_filter("sh", 3))
    body = (f'<rect x="4" y="9" width="{w - 8}" height="{h - 12}" rx="30" fill="#000" '
            f'opacity="0.35" filter="url(#sh)"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 9}" rx="30" fill="url(#bg)" '
            f'stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="12" y="8" width="{w - 24}" height="36" rx="18" fill="url(#hl)"/>')
    # A small crossed-out "AD" stamp at the left, the words beside it.
    sx, sy = 56, (h - 6) / 2
    body += (f'<circle cx="{sx}" cy="{sy}" r="30" fill="none" stroke="#b5271a" '
             f'stroke-width="5"/>'
             + text(sx, sy, "AD", 26, "#b5271a", SANS, "bold")
             + f'<path d="M{sx - 21} {sy + 21} L{sx + 21} {sy - 21}" stroke="#b5271a" '
               f'stroke-width="5" stroke-linecap="round"/>')
    room = w - 100 - 18
    if lang == "zh":
        words = "免广告版"
        body += text(100 + room / 2, sy, words, fit_size(words, 54, room, KAI), "#7d1f14", KAI)
    else:
        words = "No Ads"
        body += text(100 + room / 2, sy, words, fit_size(words, 50, room, SERIF, "bold"),
                     "#7d1f14", SERIF, "bold")
    return svg(w, h, body, defs)


PLAIN = {
    "common/A3Noads.png": noads_corner,
}

LOCALISED = {
    "common/A3NoadsText.png": noads_text,
}

# Texts the screens draw on pictures of fixed width: (keys, font size, room).
TEXT_ROOM = [
    (["Rating", "Share", "About"], 60, 620),        # B3btn, left of the arrow
    (["About"], 60, 820),                           # the title on button3
    (["Exit"], 48, 210),                            # menu.png
    (["UserSceneLevelString", "UserSceneChallengeString", "UserSceneTotalString",
      "UserSceneWinString", "UserSceneWinPercentString"], 60, 400),   # left half of a row
]

# The screens' texts: (key, English, Chinese), added to the language files
# with the rest of the game's.
STRINGS = [
    ("Exit", "Back", "返回"),
    ("About", "About", "关于"),
    ("Rating", "Rate This Game", "给个好评"),
    ("Share", "Share with Friends", "分享给好友"),
    ("Chinese Chess", "Chinese Chess", "中国象棋"),
    ("Email:", "Email: ", "联系邮箱："),
    ("email_address", "xiangqi@example.org", "xiangqi@example.org"),
    ("UserSceneLevelString", "Level", "等级"),
    ("UserSceneChallengeString", "Challenges", "残局挑战"),
    ("UserSceneChallengeValueString", "Gate %d", "第 %d 关"),
    ("UserSceneTotalString", "Games", "总局数"),
    ("UserSceneWinString", "Wins", "胜局"),
    ("UserSceneWinPercentString", "Win rate", "胜率"),
    ("For fairness, the user level only collects \"Single Player\" data.",
     "For fairness, your level counts only your games against the computer.",
     "为公平起见，等级只统计“人机对弈”的战绩。"),
]
