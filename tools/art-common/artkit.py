"""What the game's art generators share (tools/art-ui, tools/art-level, tools/tile-drawings): the
palette, numbers written as short stable SVG text, the parts of an SVG drawing, the asset folder
they write into and writing a drawing only when it changed.

Every generator takes `--assets DIR` to write its drawings under DIR instead of the repository's
assets/ (the rerun test, tools/art-common/test_rerun.py, writes them into a temporary folder and
compares them with the committed ones).
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# The palette of ART.md: the dark warm outline, the red of label shadows, and the light, base and
# dark tones of sand and stone.
OUTLINE = "#4a2a17"
SHADOW = "#951e02"
SAND = ("#f6d38b", "#e9b864", "#c98f43")
STONE = ("#d9a066", "#b97a45", "#8a5530")


def number(v, places):
    """A number as short, stable SVG text with at most `places` decimals ("-0" is "0")."""
    s = f"{v:.{places}f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def assets_folder(arguments=None):
    """The asset folder to write into: the one `--assets DIR` names, else the repository's.
    Removes the option from `arguments` (sys.argv by default), leaving the generator's own."""
    arguments = sys.argv if arguments is None else arguments
    if "--assets" in arguments:
        at = arguments.index("--assets")
        if at + 1 >= len(arguments):
            sys.exit(f"{pathlib.Path(arguments[0]).name}: --assets needs a folder")
        folder = pathlib.Path(arguments[at + 1]).resolve()
        del arguments[at:at + 2]
        return folder
    return ROOT / "assets"


def write_if_changed(path, text):
    """Writes the drawing unless the file already holds it, so that unchanged drawings keep their
    time stamps and the build renders only what changed."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


class SvgParts:
    """The parts of one SVG drawing: definitions, the body in drawing order and fresh ids. Each
    generator writes its own <svg> element around them."""

    def __init__(self):
        self.defs = []
        self.body = []
        self.count = 0

    def uid(self, stem):
        self.count += 1
        return f"{stem}{self.count}"

    def add(self, markup):
        self.body.append(markup)

    def define(self, markup):
        self.defs.append(markup)
