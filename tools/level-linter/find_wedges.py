#!/usr/bin/env python3
"""Finds by simulation the shapes of blocks in which a ball rolling at them wedges.

    find_wedges.py SIM [--big] [--jobs N]

Every shape is a window of two columns and four rows standing on a flat floor: the far column
takes every mix of open cells, walls and the four half blocks, the near one is open over a floor
cell that is open, a wall or a slope. For each one a small level is made with the window before a
wall that rises to the ceiling; the ball starts on the left, rolls right for two seconds, then
holds jump as well for two and a half. A shape wedges when, all that while with jump held, the
ball stays within a quarter of a block of where it was. The script prints every wedging window
(top row first, in the level sources' characters), then checks the level checks' rule
(`simulation/WedgeShapes.cpp`, mirrored here as `wedge_cells`) against what the simulation
found: the windows that wedge and the rule misses, and those it rejects that do not wedge (some only
because the ball here cannot roll into them).
"""
import argparse
import itertools
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

IDS = {'.': 0, '#': 1, 'F': 2, '7': 3, '/': 4, '\\': 5}
CELLS = '.#F7/\\'
WIDTH, HEIGHT = 18, 12
FLOOR_ROW = 10           # rows 10 and 11 are ground
COLUMN = 7               # the window's left column
ROLL = 120     # steps of rolling right before jump is held too
STEPS = ROLL + 150


def level_json(window, big):
    """window: strings of two characters, top row first, the last one on the floor."""
    blocks = [[0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        blocks[y][0] = blocks[y][WIDTH - 1] = 1
    for x in range(WIDTH):
        blocks[0][x] = blocks[FLOOR_ROW][x] = blocks[FLOOR_ROW + 1][x] = 1
    for y in range(1, FLOOR_ROW):
        for x in range(COLUMN + 2, WIDTH):
            blocks[y][x] = 1
    for row, cells in enumerate(window):
        for column, cell in enumerate(cells):
            blocks[FLOOR_ROW - len(window) + row][COLUMN + column] = IDS[cell]
    return json.dumps({
        'size': {'width': WIDTH, 'height': HEIGHT},
        'spawnInfo': {'position': {'x': 2, 'y': FLOOR_ROW - 1}, 'type': 'big' if big else 'small'},
        'listeners': [{'type': 'ring', 'position': {'x': 1, 'y': 2}, 'direction': 'top'},
                      {'type': 'leavesite', 'position': {'x': 3, 'y': 2}}],
        'blocks': blocks})


def wedges(sim, window, big):
    with tempfile.TemporaryDirectory() as folder:
        level = os.path.join(folder, 'shape.json')
        with open(level, 'w') as file:
            file.write(level_json(window, big))
        first = subprocess.run([sim, level, '--max-steps', '1'], capture_output=True, text=True, check=True)
        replay = os.path.join(folder, 'shape.replay')
        with open(replay, 'w') as file:
            file.write('level %s\n0 right 1\n%d jump 1\n' % (json.loads(first.stdout)['level'], ROLL))
        run = subprocess.run([sim, level, '--replay', replay, '--max-steps', str(STEPS), '--trace'],
                             capture_output=True, text=True, check=True)
    positions = []
    for line in run.stderr.splitlines():
        words = line.split()
        if words[:1] == ['step']:
            positions.append((float(words[3]), float(words[5])))
    if len(positions) < STEPS:
        return False
    settled = positions[ROLL]
    return all(abs(x - settled[0]) < 0.25 and abs(y - settled[1]) < 0.25 for x, y in positions[ROLL:])


FULL_BOTTOM = '#/\\'   # blocks whose lower edge is whole
FULL_TOP = '#F7'         # blocks whose upper edge is whole
MIRRORED = str.maketrans('/\\F7', '\\/7F')


def wedge_cells(grid, both_ways=True):
    """The wedge rule (simulation/WedgeShapes.cpp) on a grid of source characters: the cells where
    a ball rolling right wedges, and those where one rolling left does (found on the mirrored grid)."""
    found = []
    for mirrored in (False, True) if both_ways else (False,):
        rows = [row[::-1].translate(MIRRORED) for row in grid] if mirrored else grid
        width = len(rows[0])
        at = lambda x, y: rows[y][x] if 0 <= y < len(rows) and 0 <= x < width else '#'
        for y in range(len(rows)):
            for x in range(width):
                cell, above = at(x, y), at(x, y - 1)
                # the ball comes rolling: over open ground on the left, or up a slope into this cell
                ground_on_left = at(x - 1, y) == '.' and at(x - 1, y + 1) in FULL_TOP + '/'
                rolled_onto = ground_on_left or at(x - 1, y + 1) == '/'
                # a floor slope rising into a block right above it
                slope_under_block = cell == '/' and above != '.' and rolled_onto
                # a floor slope rising into a ceiling slope coming down to meet it
                slope_into_ceiling = cell == '/' and at(x + 1, y - 1) == '7' and rolled_onto
                # a gap one block high, entered from open ground
                # ... or jumped into from the top of a slope just below
                from_slope_top = at(x - 1, y) == '.' and at(x - 1, y + 1) == '.' and at(x - 1, y + 2) == '/'
                low_mouth = (cell == '.' and above in FULL_BOTTOM and at(x, y + 1) in FULL_TOP and
                             (ground_on_left or from_slope_top) and at(x - 1, y - 1) == '.')
                if slope_under_block or slope_into_ceiling or low_mouth:
                    found.append((width - 1 - x if mirrored else x, y))
    return found


def window_grid(window):
    blocks = json.loads(level_json(window, False))['blocks']
    return [''.join('.#F7/\\'[cell] for cell in row) for row in blocks]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('sim')
    parser.add_argument('--big', action='store_true')
    parser.add_argument('--jobs', type=int, default=4)
    arguments = parser.parse_args()
    windows = [tuple(near + far for near, far in zip('...' + floor, column))
               for floor in '.#/'
               for column in map(''.join, itertools.product(CELLS, repeat=4))]
    with ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        found = list(pool.map(lambda window: wedges(arguments.sim, window, arguments.big), windows))
    stuck = [window for window, wedged in zip(windows, found) if wedged]
    for window in stuck:
        print(' '.join(window))
    missed = [w for w in stuck if not wedge_cells(window_grid(w), both_ways=False)]
    extra = [w for w, wedged in zip(windows, found) if not wedged and wedge_cells(window_grid(w), both_ways=False)]
    print('%d of %d windows wedge; the rule misses %d and rejects %d that do not wedge'
          % (len(stuck), len(windows), len(missed), len(extra)), file=sys.stderr)
    for window in missed:
        print('missed: ' + ' '.join(window), file=sys.stderr)
    for window in extra:
        print('rejected, does not wedge: ' + ' '.join(window), file=sys.stderr)


if __name__ == '__main__':
    main()
