"""Pictures of LAN play: the friend menu's Wi-Fi emblems, the lobbies'
spinner and room rows, the colour buttons of the pre-game scene and the
board-slot popup (its frame and the blank under each slot's board).
"""
from svgkit import KAI, SANS, svg, text, lin, rad, blur_filter
from ui import GOLD, GOLD_DARK, PARCHMENT, _button, popup_box

INK = "#58310e"


def wifi(connected):
    """D1network / D1nonetwork: a 360 x 300 emblem, the Wi-Fi fan on a seal."""
    w, h = 360, 300
    cx, cy = w / 2, 230
    colour = "#2f7d32" if connected else "#8a8a8a"
    defs = rad("seal", [(0, "#fff6df"), (1, "#ecd5a3")])
    body = [f'<circle cx="{cx}" cy="{h / 2}" r="140" fill="url(#seal)" stroke="{GOLD_DARK}" '
            f'stroke-width="6"/>']
    for r in (50, 95, 140):
        body.append(f'<path d="M{cx - r * 0.72:.1f} {cy - r * 0.72:.1f} A{r} {r} 0 0 1 '
                    f'{cx + r * 0.72:.1f} {cy - r * 0.72:.1f}" fill="none" stroke="{colour}" '
                    f'stroke-width="22" stroke-linecap="round"/>')
    body.append(f'<circle cx="{cx}" cy="{cy - 8}" r="16" fill="{colour}"/>')
    if not connected:
        body.append(f'<path d="M{cx - 95} {h / 2 - 95} L{cx + 95} {h / 2 + 95}" stroke="#b5271a" '
                    f'stroke-width="20" stroke-linecap="round"/>')
    return svg(w, h, "".join(body), defs)


def spinner_back():
    """D2btn_back: the round plate under the turning wheel, 200 x 200."""
    s = 200
    defs = rad("plate", [(0, "#fbeed0"), (1, "#d9b97a")])
    return svg(s, s, f'<circle cx="100" cy="100" r="94" fill="url(#plate)" stroke="{GOLD_DARK}" '
                     f'stroke-width="6"/>', defs)


def spinner_wheel():
    """D2btn_gyrate: eight spokes fading round, turned 15 degrees a tick."""
    s = 160
    body = []
    for i in range(8):
        body.append(f'<rect x="74" y="12" width="12" height="44" rx="6" fill="#7d2614" '
                    f'opacity="{0.25 + 0.75 * i / 7:.2f}" transform="rotate({i * 45} 80 80)"/>')
    return svg(s, s, "".join(body))


def room_row():
    """D3btn: one room in the join lobby's list, 860 x 150."""
    return _button(860, 150, "#8b3a1c", "#5a1d0a", rx=28)


def king(red):
    """D5king_red / D5king_black: the colour buttons, a big king piece 300 x 300."""
    s, c = 300, 150
    ink = "#b5271a" if red else "#1e1e1e"
    defs = (rad("face", [(0, "#fcebc6"), (0.7, "#f0d29a"), (1, "#d7a65e")])
            + blur_filter("sh", 5))
    body = (f'<circle cx="{c + 4}" cy="{c + 8}" r="138" fill="#000" opacity="0.35" filter="url(#sh)"/>'
            f'<circle cx="{c}" cy="{c}" r="138" fill="url(#face)" stroke="#8a5a24" stroke-width="6"/>'
            f'<circle cx="{c}" cy="{c}" r="112" fill="none" stroke="{ink}" stroke-width="6"/>'
            + text(c, c, "帥" if red else "將", 150, ink, KAI))
    return svg(s, s, body, defs)


def slot_blank():
    """D9blank: the frame under one slot's board (the board is 380 x 428)."""
    w, h = 400, 448
    return svg(w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="18" fill="{PARCHMENT}" '
                     f'stroke="{GOLD}" stroke-width="6"/>')


def pictures():
    return {
        "common/D1network@3x.png": lambda: wifi(True),
        "common/D1nonetwork@3x.png": lambda: wifi(False),
        "common/D2btn_back@3x.png": spinner_back,
        "common/D2btn_gyrate@3x.png": spinner_wheel,
        "common/D3btn@3x.png": room_row,
        "common/D5king_red@3x.png": lambda: king(True),
        "common/D5king_black@3x.png": lambda: king(False),
        "common/D9blank@3x.png": slot_blank,
    }


LAN_STRINGS = [
    ("wifi connected, enjoy!", "Wi-Fi connected, enjoy!", "已连接无线网络，开始吧！"),
    ("wifi disconnected", "No Wi-Fi connection", "未连接无线网络"),
    ("create room", "Create a Room", "创建房间"),
    ("join room", "Join a Room", "加入房间"),
    ("local fight", "Two Players Here", "本机双人对战"),
    ("Load", "Load", "载入"),
    ("Your room:", "Your room: ", "你的房间："),
    ("Room created, waiting for friend...", "Room open, waiting for a friend...", "房间已创建，等待好友……"),
    ("Connect to the same Wi-Fi with your friend", "Join the same Wi-Fi as your friend",
     "请和好友连接同一个无线网络"),
    ("User have joined the room", "Player %s joined the room", "玩家 %s 加入了房间"),
    ("Opponent have leaved the room", "Your opponent left the room", "对手已离开房间"),
    ("(record loaded)", " (game loaded)", "（已载入棋局）"),
    ("Finding room...", "Looking for rooms...", "正在寻找房间……"),
    ("Room:", "Room: ", "房间："),
    ("You have joined room", "You joined room %s", "你已加入房间 %s"),
    ("Waiting for opponent to start...", "Waiting for your opponent...", "等待对手……"),
    ("Please select Piece", "Pick your colour", "请选择棋子颜色"),
    ("You have grabed ", "You got ", "你抢到了"),
    ("Opponent have grabed ", "Your opponent got ", "对手抢到了"),
    ("red side", "red", "红方"),
    ("black side", "black", "黑方"),
    ("handicap", "Handicap", "让子"),
    ("Waiting for opponent to start game...", "Waiting for your opponent to start...", "等待对手开始……"),
    ("You will leave the room, continue?", "You will leave the room. Continue?", "将离开房间，继续吗？"),
    ("Opponent have leaved the game, do you want to save the game?",
     "Your opponent left. Keep this game?", "对手已离开，要保存棋局吗？"),
    ("Save", "Save", "保存"),
    ("Click the board to save", "Tap a board to keep the game", "点击棋盘保存"),
    ("Please select the board to load", "Tap a board to load it", "请选择要载入的棋盘"),
    ("empty", "empty", "空"),
]
