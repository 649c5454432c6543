#!/usr/bin/env python3
"""Regenerates every shipped picture, sound and language file of the game.

usage: make_assets.py [--root DIR] [--skip-sounds] [--skip-pictures]

Needs: rsvg-convert (librsvg2-bin), netpbm (JPEG), fonts-arphic-ukai,
fonts-wqy-microhei and fonts-dejavu-core for the pictures; sox, lame and
espeak-ng for the sounds; pngquant and optipng, when present, shrink the
PNG files. The outputs land in the runtime layout under the root (by
default the assets/ folder this script lives in).
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True   # keep the asset tree free of caches
sys.path.insert(0, HERE)

import beginner  # noqa: E402  (also adds the course's texts to STRINGS)
import lessons  # noqa: E402  (likewise the piece lessons' texts)
import board  # noqa: E402
import challenge  # noqa: E402
import lan  # noqa: E402
import menu  # noqa: E402
import research  # noqa: E402
import settings  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402
from strings import STRINGS  # noqa: E402
from svgkit import Renderer  # noqa: E402

# Pictures with words drawn in: English at the plain path, Chinese under
# common/zh-CN/ with the same name, reached through language/zh-CN.path.plist.
LOCALISED = {
    "common/A0text@3x.png": menu.splash_title,
    "common/A1backdrop2.png": menu.menu_title,
    "common/A1btn1@3x.png": lambda lang: menu.mode_button(1, lang),
    "common/A1btn2@3x.png": lambda lang: menu.mode_button(2, lang),
    "common/A1btn3@3x.png": lambda lang: menu.mode_button(3, lang),
    "common/A1btn4@3x.png": lambda lang: menu.mode_button(4, lang),
    "common/B6pic_win@3x.png": lambda lang: ui.result_picture("win", lang),
    "common/B6pic_lost@3x.png": lambda lang: ui.result_picture("lost", lang),
    "common/B6pic_draw@3x.png": lambda lang: ui.result_picture("draw", lang),
}
LOCALISED.update(settings.LOCALISED)
STRINGS.extend(settings.STRINGS)


def zh_path(rel):
    return "common/zh-CN/" + rel[len("common/"):]


def pictures(r):
    board.render(r)
    challenge.render(r)
    beginner.render(r)
    lessons.render(r)
    plain = {
        "common/button1.png": ui.button1,
        "common/button2.png": ui.button2,
        "common/button3.png": ui.button3,
        "common/menu.png": ui.menu_button,
        "common/B6button-SaveBook.png": ui.savebook_button,
        "common/B2popupbox9_66x66_294x194@3x.png": lambda: ui.popup_box("lacquer"),
        "common/B2popupbox9_66x66_294x194_2@3x.png": lambda: ui.popup_box("wood"),
        "common/B3btn@3x.png": ui.row_button,
        "common/B4btn_pressed@3x.png": ui.row_selected,
        "common/B3radio_normal@3x.png": lambda: ui.radio(False),
        "common/B3radio_selected@3x.png": lambda: ui.radio(True),
        "common/B3line@3x.png": ui.divider,
        "common/B3close@3x.png": ui.close_button,
        "common/A7btn@3x.png": ui.input_box,
        "common/D12btn@3x.png": lambda: ui.handicap_box(False),
        "common/D12btn_pressed@3x.png": lambda: ui.handicap_box(True),
        "common/A8round@3x.png": ui.badge,
        "common/B1talk.png": ui.talk_bubble,
        "common/beginner/E5.1pic@3x.png": ui.arrow,
        "common/B6savebook.png": ui.savebook_picture,
        "common/B6ShareBook.png": ui.sharebook_picture,
        "common/A0pic@3x.png": menu.splash_emblem,
        "common/A0loading@3x.png": menu.spinner,
        "common/A1btn_myID@3x.png": menu.head_card,
        "common/A1backface@3x.png": menu.avatar_frame,
        "common/A1btn_small@3x.png": ui.small_button,
        "common/A1Cylinder-side.png": lambda: menu.pedestal(300, 80),
        "common/A1Cylinder-middle.png": lambda: menu.pedestal(320, 100),
    }
    plain.update(research.pictures())
    plain.update(settings.PLAIN)
    plain.update(lan.pictures())
    for level in range(1, 5):
        plain[f"common/head_level{level}.png"] = lambda level=level: ui.avatar(level)
    for rel, make in plain.items():
        r.png(rel, make())
    for rel, make in LOCALISED.items():
        r.png(rel, make("en"))
        r.png(zh_path(rel), make("zh"))
    r.jpg("common/background.jpg", ui.table_background())
    r.jpg("common/A1backdrop@3x.jpg", menu.menu_backdrop())


# Texts drawn by the game on a picture of fixed width: (keys, font size, room).
TEXT_ROOM = [
    (["OK", "Cancel", "Accept", "Deny", "Start", "Close", "Leave", "Challenge again",
      "back to home", "continue game"], 60, 370),                       # button1 / button2
    (["Will be checked", "Illegal move", "checked", "mated", "Perpetual check, game over!",
      "regret", "tip", "draw", "resign", "again", "level", "setting",
      "This mode is coming soon"], 60, 820),                              # button3
    (["Menu", "Exit"], 48, 210),                                          # menu.png
    (["tip"], 48, 190),                                                   # D2btn_w64
    (["Share Chessbook", "Save Chessbook"], 48, 210),                     # B6button-SaveBook
    (["tutorial", "create", "setting"], 40, 250),                         # A1btn_small
    (["Background Music", "Game Effect Sound", "Show Tips", "Vibrate Effect",
      "Play as Black"], 60, 680),                                         # B3btn with a radio
    ([f"level_{i}" for i in range(8)], 60, 700),                          # level rows
    ([f"beginner_level_{i}" for i in range(7)], 60, 400),                 # left half of a row
    ([f"beginner_level_desc_{i}" for i in range(7)], 40, 390),            # right half
    (["The Chinese civilization disseminating immortal."], 48, 1040),    # splash slogan
    (["Rotate", "Prev", "Next", "Pause", "Auto", "Edit", "Full Pieces", "Clear Pieces"], 48, 210),  # D2btn_w64
    (["save", "Share Chessbook"], 48, 270),                               # A6save
    (["Create ChessBook", "Done"], 48, 370),                              # A7btn_w64
    (["Exit", "Setting"], 48, 210),                                       # menu.png
    (["Perpetual check, red side win!", "Perpetual check, black side win!", "Perpetual repeat, draw!",
      "Saved successfully", "Save failed", "No more previous step", "No more next step",
      "My Chess Book"], 60, 820),                                         # button3 notices
    (["Red Side", "Black Side", "Computer Level"], 60, 500),              # A10line, left of the switch
    (["Tutorial"], 60, 820),                                              # button3 title bar
    (["Opening basics", "Basic checkmates"], 60, 680),                    # D3btn, clear of the chevron
]
TEXT_ROOM += settings.TEXT_ROOM


def check_text_fit():
    """Warns about texts that would run past the picture they are drawn on."""
    from svgkit import text_width
    table = {row[0]: row[1:] for row in STRINGS}
    bad = 0
    for keys, size, room in TEXT_ROOM:
        for key in keys:
            for lang, value in zip(("en", "zh"), table[key]):
                width = text_width(value, size)
                if width > room:
                    bad += 1
                    print(f"warning: {lang} \"{key}\" is {width} wide at size {size}, "
                          f"room {room}: {value}")
    return bad


def language_files(root):
    out = os.path.join(root, "language")
    os.makedirs(out, exist_ok=True)
    for name, column in (("en-US", 1), ("zh-CN", 2)):
        table = {row[0]: row[column] for row in STRINGS}
        with open(os.path.join(out, f"{name}.lang.json"), "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")
    write_plist(os.path.join(out, "en-US.path.plist"), {})
    write_plist(os.path.join(out, "zh-CN.path.plist"),
                {rel: zh_path(rel) for rel in sorted(LOCALISED)})


def write_plist(path, mapping):
    """The engine's file-name lookup table: metadata version 1 and a
    "filenames" dictionary from the name the code asks for to the file used."""
    rows = "".join(f"\t\t<key>{k}</key>\n\t\t<string>{v}</string>\n"
                   for k, v in mapping.items())
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                '<plist version="1.0">\n<dict>\n'
                '\t<key>filenames</key>\n\t<dict>\n' + rows + '\t</dict>\n'
                '\t<key>metadata</key>\n\t<dict>\n'
                '\t\t<key>version</key>\n\t\t<integer>1</integer>\n'
                '\t</dict>\n</dict>\n</plist>\n')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(HERE))
    ap.add_argument("--skip-sounds", action="store_true")
    ap.add_argument("--skip-pictures", action="store_true")
    args = ap.parse_args()
    if not args.skip_pictures:
        r = Renderer(args.root)
        try:
            pictures(r)
        finally:
            r.close()
        print(f"{len(r.written)} pictures")
    language_files(args.root)
    check_text_fit()
    if not args.skip_sounds:
        sounds.render(os.path.join(args.root, "sound"))


if __name__ == "__main__":
    main()
