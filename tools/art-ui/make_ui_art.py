#!/usr/bin/env python3
"""Writes the interface drawings of the game: icons, badges and nine-patch faces in
assets/graphics/common/, the menu backdrop in assets/graphics/sand/ui/, the level strip's frames in
assets/graphics/sand/ui/leveltiles/sprites/ and the lazy ball of graphics/yobas/.

The SVGs it writes are committed; the build only renders them. Rerun it after changing a
template here so every picture keeps the same outline, shading and palette:

    python3 tools/art-ui/make_ui_art.py [--assets DIR] [PART...]   # from the repository root

The logo's letters are Lato Black outlines, turned into paths once here (rsvg-convert with the
fonts-lato package), so the drawings need no font to render.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svgkit     # noqa: E402,F401  (first: it puts the shared art module on the path)
import icons      # noqa: E402
import characters  # noqa: E402
import backdrop   # noqa: E402
import leveltiles  # noqa: E402
import logo       # noqa: E402


def main():
    from artkit import assets_folder
    root = str(assets_folder())
    only = set(sys.argv[1:])
    for part in (icons, characters, backdrop, leveltiles, logo):
        if not only or part.__name__ in only:
            part.write_all(root)


if __name__ == "__main__":
    main()
