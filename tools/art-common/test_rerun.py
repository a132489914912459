#!/usr/bin/env python3
"""Reruns every art generator into a temporary folder and fails when a committed drawing differs
from what its generator writes (a hand edit would be lost on the next run) or is not written by
it any more. Prints one line per such drawing."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
GENERATORS = ["tools/art-ui/make_ui_art.py", "tools/art-level/make_level_art.py",
              "tools/tile-drawings/make_sand_tiles.py"]


def main():
    with tempfile.TemporaryDirectory(prefix="tavrino-art-") as folder:
        for generator in GENERATORS:
            subprocess.run([sys.executable, str(ROOT / generator), "--assets", folder], check=True,
                           stdout=subprocess.DEVNULL)
        written = sorted(path for path in pathlib.Path(folder).rglob("*") if path.is_file())
        if not written:
            sys.exit("test_rerun.py: the generators wrote nothing")
        faults = []
        for path in written:
            relative = path.relative_to(folder)
            committed = ROOT / "assets" / relative
            if not committed.exists():
                faults.append(f"assets/{relative}: written by a generator but not committed")
            elif committed.read_bytes() != path.read_bytes():
                faults.append(f"assets/{relative}: differs from what its generator writes")
        for fault in faults:
            print(fault)
        print(f"{len(written)} drawings rerun, {len(faults)} differ")
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
