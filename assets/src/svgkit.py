"""Small helpers for writing the game's pictures as SVG and rendering them.

Only the Python standard library is used; rendering goes through
rsvg-convert (librsvg), JPEG encoding through netpbm, and PNG size
reduction through pngquant/optipng when they are installed.
"""
import os
import shutil
import subprocess
import tempfile
from xml.sax.saxutils import escape

KAI = "AR PL UKai TW"          # fonts-arphic-ukai: brush-style CJK for pieces and titles
SANS = "WenQuanYi Micro Hei"   # fonts-wqy-microhei: the game's UI font
SERIF = "DejaVu Serif"         # fonts-dejavu-core: Latin titles baked into pictures

# Where a glyph's visual centre lies relative to its baseline, in em
# (measured on the fonts above: CJK ideographs and Latin capitals).
BASELINE_SHIFT = {KAI: 0.40, SANS: 0.365, SERIF: 0.36}


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>')


def text(x, cy, s, size, fill, font=SANS, weight="normal", anchor="middle",
         spacing=0, extra=""):
    """Text whose glyphs are centred vertically on cy."""
    y = cy + BASELINE_SHIFT.get(font, 0.37) * size
    ls = f' letter-spacing="{spacing}"' if spacing else ""
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{font}" '
            f'font-size="{size}" font-weight="{weight}" fill="{fill}" '
            f'text-anchor="{anchor}"{ls} {extra}>{escape(s)}</text>')


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join(f'<stop offset="{o}" stop-color="{c}"'
                 + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                 for o, c, a in (s if len(s) == 3 else (s[0], s[1], None) for s in stops))
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'{st}</linearGradient>')


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    st = "".join(f'<stop offset="{o}" stop-color="{c}"'
                 + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                 for o, c, a in (s if len(s) == 3 else (s[0], s[1], None) for s in stops))
    f = ""
    if fx is not None:
        f = f' fx="{fx}" fy="{fy}"'
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>'
            f'{st}</radialGradient>')


def grain_filter(id_, w, h, freq="0.004 0.06", colour="#7a4a1e", seed=3,
                 strength=1.6, cut=0.55, octaves=4):
    """Wood grain: stretched fractal noise turned into a coloured alpha mask."""
    return (f'<filter id="{id_}" filterUnits="userSpaceOnUse" x="0" y="0" '
            f'width="{w}" height="{h}">'
            f'<feTurbulence type="fractalNoise" baseFrequency="{freq}" '
            f'numOctaves="{octaves}" seed="{seed}" result="n"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  '
            f'0 0 0 0 0  {strength} 0 0 0 -{cut}" result="a"/>'
            f'<feFlood flood-color="{colour}"/>'
            f'<feComposite in2="a" operator="in"/></filter>')


def blur_filter(id_, sd, pad=0.3):
    return (f'<filter id="{id_}" x="-{pad}" y="-{pad}" width="{1 + 2 * pad}" '
            f'height="{1 + 2 * pad}"><feGaussianBlur stdDeviation="{sd}"/></filter>')


class Renderer:
    """Renders SVG text to PNG/JPEG files under an output root."""

    def __init__(self, root, optimise=True):
        self.root = root
        self.tmp = tempfile.mkdtemp(prefix="xq-assets-")
        self.pngquant = optimise and shutil.which("pngquant")
        self.optipng = optimise and shutil.which("optipng")
        self.written = []

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _svg_file(self, rel, content):
        path = os.path.join(self.tmp, rel.replace("/", "_") + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
        return path

    def png(self, rel, content, quantise=True):
        out = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        src = self._svg_file(rel, content)
        subprocess.run(["rsvg-convert", "-o", out, src], check=True)
        if quantise and self.pngquant:
            subprocess.run([self.pngquant, "--force", "--skip-if-larger",
                            "--quality", "70-95", "--speed", "1",
                            "--output", out, out], check=False)
        if self.optipng:
            subprocess.run([self.optipng, "-quiet", "-o2", "-strip", "all", out],
                           check=False)
        self.written.append(rel)
        return out

    def jpg(self, rel, content, quality=88):
        out = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        src = self._svg_file(rel, content)
        png = subprocess.run(["rsvg-convert", src], check=True,
                             capture_output=True).stdout
        ppm = subprocess.run(["pngtopnm", "-mix", "-background", "#000000"],
                             input=png, check=True, capture_output=True).stdout
        jpg = subprocess.run(["pnmtojpeg", f"--quality={quality}", "--optimize"],
                             input=ppm, check=True, capture_output=True).stdout
        with open(out, "wb") as f:
            f.write(jpg)
        self.written.append(rel)
        return out


_WIDTHS = {}


def text_width(s, size, font=SANS, weight="normal", spacing=0):
    """Rendered width of a line of text, measured by drawing it (no font
    metrics library is needed): used to fit words drawn into pictures."""
    key = (s, size, font, weight, spacing)
    if key in _WIDTHS:
        return _WIDTHS[key]
    w, h = int(size * (len(s) + 2) * 1.2) + 40, int(size * 2)
    doc = svg(w, h, f'<rect width="{w}" height="{h}" fill="#fff"/>'
              + text(20, h / 2, s, size, "#000", font, weight, "start", spacing))
    png = subprocess.run(["rsvg-convert"], input=doc.encode(), check=True,
                         capture_output=True).stdout
    ppm = subprocess.run(["pngtopnm"], input=png, check=True, capture_output=True).stdout
    _, pw, ph, _, data = ppm.split(maxsplit=4)
    pw, ph = int(pw), int(ph)
    cols = [x for x in range(pw)
            if any(data[3 * (y * pw + x)] < 128 for y in range(0, ph, 2))]
    _WIDTHS[key] = (cols[-1] - cols[0] + 1) if cols else 0
    return _WIDTHS[key]


def fit_size(s, size, max_width, font=SANS, weight="normal", spacing=0):
    """The largest size not above `size` at which the text fits max_width."""
    w = text_width(s, size, font, weight, spacing)
    if w <= max_width:
        return size
    return int(size * max_width / w)
