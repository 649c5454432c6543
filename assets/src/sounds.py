"""The game's sounds: effects and music synthesised here, spoken piece names
from espeak-ng's Mandarin voice, finished with sox and encoded with lame.

Tones are computed in Python (modal wood knocks, plucked strings by the
Karplus-Strong method) and written as WAV; sox then filters, adds room and
normalises; lame makes the mp3 files. A fixed seed keeps the output the same
from run to run.
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100
MUSIC_RATE = 32000


def _write_wav(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 * 32767 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def _buffer(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def _add_modes(buf, t0, modes, rate=RATE, click=0.0, rng=None):
    """Adds a struck body: decaying sines (freq, amplitude, decay seconds)."""
    start = int(t0 * rate)
    for f, a, d in modes:
        n = min(len(buf) - start, int(d * 7 * rate))
        w = 2 * math.pi * f / rate
        k = math.exp(-1 / (d * rate))
        env = a
        for i in range(n):
            buf[start + i] += env * math.sin(w * i)
            env *= k
    if click and rng:
        n = min(len(buf) - start, int(0.004 * rate))
        for i in range(n):
            buf[start + i] += click * rng.uniform(-1, 1) * (1 - i / n)


def _pluck(buf, t0, freq, amp, seconds, rate=RATE, rng=None, bright=0.5, decay=0.996):
    """Karplus-Strong plucked string, a guzheng-like tone."""
    rng = rng or random.Random(1)
    period = max(2, int(rate / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # soften the excitation: a brighter pluck keeps more of the noise
    for _ in range(int((1 - bright) * 4)):
        line = [(line[i] + line[i - 1]) / 2 for i in range(period)]
    start = int(t0 * rate)
    n = int(seconds * rate)
    idx = 0
    fade = int(0.05 * rate)
    for i in range(n):
        j = start + i
        if j >= len(buf):
            j -= len(buf)          # music wraps round so that it loops
        nxt = (idx + 1) % period
        v = line[idx]
        line[idx] = decay * 0.5 * (line[idx] + line[nxt])
        g = amp if i < n - fade else amp * (n - i) / fade
        buf[j] += g * v
        idx = nxt


def _tone(buf, t0, freq, amp, seconds, rate=RATE, attack=0.4, release=1.0):
    """A soft sine pad with slow attack and release, wrapping round."""
    start = int(t0 * rate)
    n = int(seconds * rate)
    w = 2 * math.pi * freq / rate
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack, (seconds - t) / release)
        j = (start + i) % len(buf)
        buf[j] += amp * env * (math.sin(w * i) + 0.25 * math.sin(2 * w * i))


def _note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


# Effects ------------------------------------------------------------------

def knock(rng):
    b = _buffer(0.22)
    _add_modes(b, 0, [(760, 1.0, 0.028), (1980, 0.45, 0.016), (3300, 0.2, 0.009),
                      (420, 0.35, 0.04)], click=0.6, rng=rng)
    return b, "highpass 120 reverb 12 40 60 norm -1"


def capture(rng):
    b = _buffer(0.42)
    _add_modes(b, 0, [(600, 1.0, 0.035), (1560, 0.5, 0.02), (2900, 0.25, 0.012),
                      (300, 0.45, 0.05)], click=0.9, rng=rng)
    _add_modes(b, 0.07, [(880, 0.8, 0.03), (2300, 0.4, 0.015), (3800, 0.2, 0.01)],
               click=0.7, rng=rng)
    return b, "highpass 100 reverb 18 40 70 norm -1"


def check(rng):
    b = _buffer(1.3)
    f = _note("C5")
    _add_modes(b, 0, [(f, 1.0, 0.35), (f * 2.76, 0.5, 0.18), (f * 5.4, 0.25, 0.08),
                      (f * 1.5, 0.3, 0.25)])
    _add_modes(b, 0.16, [(f * 1.25, 0.9, 0.3), (f * 3.45, 0.4, 0.14), (f * 6.7, 0.2, 0.06)])
    _add_modes(b, 0, [(760, 0.6, 0.028), (1980, 0.3, 0.016)], click=0.5, rng=rng)
    return b, "reverb 30 50 80 norm -1"


def illegal(rng):
    b = _buffer(0.4)
    for t0, f in ((0, 330), (0.14, 247)):
        _add_modes(b, t0, [(f, 1.0, 0.07), (f * 2, 0.5, 0.05), (f * 3, 0.3, 0.03)])
    return b, "lowpass 2500 reverb 10 norm -2"


def undo(rng):
    b = _buffer(0.3)
    _add_modes(b, 0, [(900, 1.0, 0.03), (2300, 0.4, 0.018)], click=0.4, rng=rng)
    # played backwards it swells into the knock, like a piece lifted off the board
    return b, "reverse reverb 20 50 60 highpass 200 norm -3"


def click(rng):
    b = _buffer(0.06)
    _add_modes(b, 0, [(2400, 1.0, 0.006), (4100, 0.4, 0.004)], click=0.3, rng=rng)
    return b, "highpass 400 norm -3"


def jingle(notes, step, tail, rng, bright=0.6):
    total = step * len(notes) + tail
    b = _buffer(total)
    t = 0.0
    for n in notes:
        for name in n.split("+"):
            _pluck(b, t, _note(name), 1.0, min(tail + step, total - t), rng=rng,
                   bright=bright, decay=0.998)
        t += step
    return b


def win(rng):
    return (jingle(["G4", "A4", "C5", "D5", "E5", "G5", "C5+E5+G5+C6"], 0.12, 1.4, rng),
            "reverb 35 50 90 norm -1")


def lose(rng):
    return (jingle(["E5", "D5", "B4", "A4", "E4+A4"], 0.22, 1.3, rng, bright=0.3),
            "lowpass 3000 reverb 40 50 90 norm -2")


def draw(rng):
    return (jingle(["C5", "G4", "C5+G4+E4"], 0.25, 1.1, rng, bright=0.4),
            "reverb 35 50 90 norm -2")


EFFECTS = {"Move": knock, "Capture": capture, "Check": check, "Illegal": illegal,
           "Undo": undo, "Click": click, "Win": win, "Lose": lose, "Draw": draw}


# Music ----------------------------------------------------------------------

def background(rng):
    """A calm guzheng tune in D major pentatonic over a soft drone; the buffer
    wraps round, so the end runs into the start without a seam."""
    beat = 60 / 66
    melody = [  # (beat, note, length in beats)
        (0, "A4", 2), (2, "B4", 1), (3, "D5", 1), (4, "E5", 3), (7, "D5", 1),
        (8, "B4", 2), (10, "A4", 1), (11, "F#4", 1), (12, "A4", 4),
        (16, "D5", 2), (18, "E5", 1), (19, "F#5", 1), (20, "A5", 3), (23, "F#5", 1),
        (24, "E5", 2), (26, "D5", 1), (27, "B4", 1), (28, "D5", 4),
        (32, "F#4", 2), (34, "A4", 1), (35, "B4", 1), (36, "D5", 2), (38, "B4", 2),
        (40, "A4", 2), (42, "F#4", 1), (43, "E4", 1), (44, "F#4", 4),
        (48, "A4", 1.5), (49.5, "B4", 0.5), (50, "D5", 1), (51, "E5", 1),
        (52, "F#5", 2), (54, "E5", 2), (56, "D5", 2), (58, "B4", 1), (59, "A4", 1),
        (60, "D5", 4),
    ]
    bars = 16   # 64 beats
    seconds = bars * 4 * beat
    b = _buffer(seconds, MUSIC_RATE)
    for at, name, length in melody:
        _pluck(b, at * beat, _note(name), 0.9, max(2.5, length * beat * 1.6),
               MUSIC_RATE, rng, bright=0.55, decay=0.9985)
        # a soft octave-down echo a beat later, like a second string
        _pluck(b, (at + 0.5) * beat, _note(name) / 2, 0.25, 2.0, MUSIC_RATE, rng,
               bright=0.2, decay=0.998)
    for bar in range(0, bars, 2):
        root = "D3" if bar % 8 < 4 else ("G3" if bar % 8 == 4 else "A3")
        _tone(b, bar * 4 * beat, _note(root), 0.22, 8 * beat, MUSIC_RATE, 1.2, 1.5)
        _tone(b, bar * 4 * beat, _note(root) * 1.5, 0.12, 8 * beat, MUSIC_RATE, 1.2, 1.5)
    return b, seconds


# Spoken piece names ------------------------------------------------------------

SPOKEN = ["bing1", "zu2", "ju1", "ma3", "pao4", "xiang4", "shi4", "shuai4", "jiang4"]


def _sox(args):
    subprocess.run(["sox", "-R"] + args, check=True)   # -R: repeatable dither


def _mp3(wav, out, bitrate):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--noreplaygain",
                    wav, out], check=True)


def _report(name, wav):
    with wave.open(wav) as w:
        print(f"  {name}: {w.getnframes() / w.getframerate():.2f} s")


def render(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="xq-sound-") as tmp:
        for name, make in EFFECTS.items():
            rng = random.Random(name)
            samples, chain = make(rng)
            raw, fin = os.path.join(tmp, "raw.wav"), os.path.join(tmp, name + ".wav")
            _write_wav(raw, samples)
            # headroom first so filters and reverb never clip; norm sets the level
            _sox([raw, fin, "gain", "-8"] + chain.split())
            _mp3(fin, os.path.join(out_dir, name + ".mp3"), 96)
            _report(name, fin)
        samples, seconds = background(random.Random("Background"))
        raw = os.path.join(tmp, "bg_raw.wav")
        twice = os.path.join(tmp, "bg_twice.wav")
        fin = os.path.join(tmp, "bg.wav")
        _write_wav(raw, samples, MUSIC_RATE)
        # reverb over two periods, keep the second: its tail wraps into the start
        _sox([raw, raw, twice, "gain", "-8", "reverb", "45", "50", "100"])
        _sox([twice, fin, "trim", str(seconds), str(seconds), "norm", "-3"])
        _mp3(fin, os.path.join(out_dir, "Background.mp3"), 48)
        _report("Background", fin)
        for syllable in SPOKEN:
            raw = os.path.join(tmp, syllable + "_raw.wav")
            fin = os.path.join(tmp, syllable + ".wav")
            subprocess.run(["espeak-ng", "-v", "cmn-latn-pinyin", "-s", "120", "-p", "45",
                            "-a", "180", "-w", raw, syllable], check=True)
            _sox([raw, "-r", str(RATE), fin, "silence", "1", "0.01", "1%", "reverse",
                  "silence", "1", "0.01", "1%", "reverse", "gain", "-8", "highpass", "90",
                  "reverb", "15", "pad", "0.02", "0.1", "norm", "-1"])
            _mp3(fin, os.path.join(out_dir, f"Zh-{syllable}.mp3"), 64)
            _report("Zh-" + syllable, fin)
    print("sounds in", out_dir)
