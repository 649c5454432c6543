#!/usr/bin/env python3
"""Writes engine/EvalTables.inc, the engine's fixed piece-square source tables.

Every table is red's view, rows y = 3 (black's back rank) .. 12 (red's back
rank), columns x = 3..11 (files a..i). Black reads them turned 180 degrees.
The rows the design fixes are written out literally; every other value comes
from the small formulas below, so the tables can be rebuilt and argued about.
docs/engine-eval.md explains each formula.

Run from the repository root:  python3 tools/gen_eval_tables.py [--tuned FILE]

With --tuned, the ten king-and-pawn, knight, rook and cannon tables are taken
from FILE, the JSON that tools/engine/TuneEvalMain.cpp (`tune_eval`) writes
from our own games; it never moves the rows fixed here, so they stay as
written. docs/engine-eval.md says which form ships.
"""

import argparse
import json

ROWS = range(3, 13)
COLS = range(3, 12)


def on_board(x, y):
    return 3 <= x <= 11 and 3 <= y <= 12


def knight_mobility(x, y):
    jumps = [(-1, -2), (1, -2), (-2, -1), (2, -1), (-2, 1), (2, 1), (-1, 2), (1, 2)]
    return sum(1 for dx, dy in jumps if on_board(x + dx, y + dy))


def knight_palace_reach(x, y):
    """Squares of black's palace one knight jump away."""
    jumps = [(-1, -2), (1, -2), (-2, -1), (2, -1), (-2, 1), (2, 1), (-1, 2), (1, 2)]
    return sum(1 for dx, dy in jumps if 6 <= x + dx <= 8 and 3 <= y + dy <= 5)


def table(fn):
    return {(x, y): max(0, min(255, int(fn(x, y)))) for y in ROWS for x in COLS}


def set_row(t, y, values):
    for i, v in enumerate(values):
        t[(3 + i, y)] = v


# ---- kings and pawns -----------------------------------------------------------

# Centrality profile of a crossed pawn, taken from the fixed second-rank row
# 39 49 69 84 89 84 69 49 39: (v - 39) / 50.
PAWN_PROFILE = [0.0, 0.2, 0.6, 0.9, 1.0, 0.9, 0.6, 0.2, 0.0]
# Per crossed rank: base A and centre gain B, value = A + B * profile.
PAWN_OPENING = {3: (11, 8), 4: (39, 50), 5: (39, 35), 6: (34, 24), 7: (24, 20)}
PAWN_ENDGAME = {3: (20, 8), 4: (49, 40), 5: (49, 30), 6: (44, 20), 7: (34, 14)}
HOME_Y9_OPENING = [7, 0, 7, 0, 15, 0, 7, 0, 7]
HOME_Y8_OPENING = [9, 0, 11, 0, 17, 0, 11, 0, 9]
HOME_Y9_ENDGAME = [10, 0, 10, 0, 15, 0, 10, 0, 10]
HOME_Y8_ENDGAME = [12, 0, 14, 0, 18, 0, 14, 0, 12]
PALACE_OPENING = {10: [1, 1, 1], 11: [2, 2, 2], 12: [11, 15, 11]}
PALACE_ENDGAME = {10: [1, 2, 1], 11: [3, 4, 3], 12: [9, 13, 9]}


def king_pawn(crossed, home_y8, home_y9, palace):
    t = {(x, y): 0 for y in ROWS for x in COLS}
    for y, (a, b) in crossed.items():
        set_row(t, y, [int(a + b * c + 0.5) for c in PAWN_PROFILE])
    set_row(t, 8, home_y8)
    set_row(t, 9, home_y9)
    for y, row in palace.items():
        for i, v in enumerate(row):
            t[(6 + i, y)] = v
    return t


def defending(attacking):
    """A crossed pawn whose side does not attack is worth half as much; home
    squares and the king's palace keep their values."""
    return {(x, y): (v // 2 if y <= 7 else v) for (x, y), v in attacking.items()}


# ---- knights -------------------------------------------------------------------

KNIGHT_ADVANCE = {3: 2, 4: 10, 5: 12, 6: 10, 7: 8, 8: 6, 9: 5, 10: 4, 11: 0, 12: 6}


def knight_opening():
    t = table(lambda x, y: 70 + 2 * knight_mobility(x, y) + KNIGHT_ADVANCE[y] + 3 * knight_palace_reach(x, y))
    set_row(t, 11, [85, 90, 92, 93, 78, 93, 92, 90, 85])
    return t


def knight_endgame():
    return table(lambda x, y: 88 + 2 * (knight_mobility(x, y) - 2))


# ---- rooks ---------------------------------------------------------------------

ROOK_FILE = [0, 2, 1, 7, 8, 7, 1, 2, 0]  # from the fixed black-back-rank row minus 206
ROOK_RANK = {3: 0, 4: 5, 5: 3, 6: 6, 7: 7, 8: 6, 9: 2, 10: 0, 11: -2, 12: 0}


def rook_opening():
    def f(x, y):
        v = 206 + ROOK_FILE[x - 3] + ROOK_RANK[y]
        if y == 4 and x == 7:
            v += 14  # the rook on the king's file right in front of the palace
        if x == 7 and y in (10, 11):
            v -= 12  # a rook on its own king's file inside the palace blocks it
        return v

    t = table(f)
    set_row(t, 3, [206, 208, 207, 213, 214, 213, 207, 208, 206])
    set_row(t, 12, [194, 206, 204, 212, 200, 212, 204, 206, 194])
    return t


ROOK_END_RANK = {3: 4, 4: 6, 5: 5, 6: 4, 7: 3, 8: 2, 9: 2, 10: 1, 11: 1, 12: 0}


def rook_endgame():
    return table(lambda x, y: 180 + (4 - abs(x - 7)) + ROOK_END_RANK[y])


# ---- cannons -------------------------------------------------------------------


def cannon_opening():
    def f(x, y):
        v = 96
        if x == 7 and 8 <= y <= 11:
            v += 4  # central cannon on its own half
        elif x == 7 and y == 12:
            v += 2
        elif x == 7 and 4 <= y <= 7:
            v += 2
        if y in (7, 8) and x != 7:
            v += 1  # river banks
        if y == 4 and x in (3, 4, 10, 11):
            v += 2  # one step from the bottom corners
        if x in (3, 11) and y >= 8:
            v -= 1  # edge files of its own half see little
        return v

    t = table(f)
    set_row(t, 3, [100, 100, 96, 91, 90, 91, 96, 100, 100])
    return t


def cannon_endgame():
    return table(lambda x, y: 106 - 2 * abs(x - 7) if (y >= 8 and abs(x - 7) <= 2) else 100)


# ---- advisors and bishops -------------------------------------------------------

ADVISOR_SQUARES = [(6, 12), (8, 12), (6, 10), (8, 10)]
BISHOP_SQUARES = [(5, 12), (9, 12), (5, 8), (9, 8)]
CENTRE_SQUARES = [(7, 11), (7, 10)]
EDGE_SQUARES = [(3, 10), (11, 10)]


def advisor_bishop(base):
    t = {(x, y): 0 for y in ROWS for x in COLS}
    for sq in ADVISOR_SQUARES + BISHOP_SQUARES:
        t[sq] = base
    for sq in CENTRE_SQUARES:
        t[sq] = base + 3
    for sq in EDGE_SQUARES:
        t[sq] = base - 2
    return t


def emit(name, t, out):
    out.append(f"const uint8_t {name}[256] = {{")
    for y in range(16):
        vals = [t.get((x, y), 0) for x in range(16)]
        out.append("    " + ", ".join(f"{v:3d}" for v in vals) + ",")
    out.append("};")


def apply_tuned(tables, path):
    with open(path) as f:
        tuned = json.load(f)["tables"]
    out = []
    for name, t in tables:
        if name in tuned:
            t = dict(t)
            for y, row in zip(ROWS, tuned[name]):
                for x, v in zip(COLS, row):
                    t[(x, y)] = max(0, min(255, int(v)))
        out.append((name, t))
    return out


def main():
    parser = argparse.ArgumentParser(description="Writes engine/EvalTables.inc.")
    parser.add_argument("--tuned", help="JSON of tuned tables from tune_eval")
    args = parser.parse_args()
    kp_open = king_pawn(PAWN_OPENING, HOME_Y8_OPENING, HOME_Y9_OPENING, PALACE_OPENING)
    kp_end = king_pawn(PAWN_ENDGAME, HOME_Y8_ENDGAME, HOME_Y9_ENDGAME, PALACE_ENDGAME)
    tables = [
        ("cucvlKingPawnMidgameAttacking", kp_open),
        ("cucvlKingPawnEndgameAttacking", kp_end),
        ("cucvlKingPawnMidgameAttackless", defending(kp_open)),
        ("cucvlKingPawnEndgameAttackless", defending(kp_end)),
        ("cucvlKnightMidgame", knight_opening()),
        ("cucvlKnightEndgame", knight_endgame()),
        ("cucvlRookMidgame", rook_opening()),
        ("cucvlRookEndgame", rook_endgame()),
        ("cucvlCannonMidgame", cannon_opening()),
        ("cucvlCannonEndgame", cannon_endgame()),
        ("cucvlAdvisorBishopThreatened", advisor_bishop(40)),
        ("cucvlAdvisorBishopAttackless", advisor_bishop(20)),
        ("cucvlAdvisorBishopPromotion", advisor_bishop(30)),
    ]
    if args.tuned:
        tables = apply_tuned(tables, args.tuned)
    out = ["// Generated by tools/gen_eval_tables.py; edit the generator, not this file.",
           "// Red's view, indexed by square (y * 16 + x); black reads square 254 - sq."]
    for name, t in tables:
        emit(name, t, out)
    with open("engine/EvalTables.inc", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
