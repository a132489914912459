#!/usr/bin/env python3
"""Finds a three-star replay for one level of a pack by searching over inputs on tavrino-sim.

    find_replay.py SIM PACK-DIR ID SOURCE.level OUTPUT.replay [--seed N]

The level's source names the way with "route X Y [RADIUS]" lines: cells whose centre the ball
must come near, in order (put one on every ring, bubble and checkpoint, and the last on the
exit). From the end of the inputs found so far the finder tries random short input sequences,
keeps the one that reaches the next route cell soonest without losing a life, and moves on; when
no sequence gets there it goes back one cell and takes another way. The simulation is
deterministic, so the replay it writes plays the same on every run; tavrino-sim is the proof.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CHUNK_LENGTHS = (3, 6, 10, 16, 24)
RING_RADIUS = 0.3   # route cells this tight are rings: reached when one is passed


def route_of(source):
    route = []
    for line in open(source):
        words = line.split('#')[0].split()
        if words and words[0] == 'route':
            radius = float(words[3]) if len(words) > 3 else 0.6
            route.append((float(words[1]) + 0.5, float(words[2]) + 0.5, radius))
    return route


def replay_text(level_hash, inputs):
    """inputs: one (horizontal, jump) pair per step; horizontal -1, 0 or 1."""
    lines = ['level ' + level_hash]
    held = {'left': False, 'right': False, 'jump': False}
    for step, (horizontal, jump) in enumerate(inputs):
        wanted = {'left': horizontal < 0, 'right': horizontal > 0, 'jump': jump}
        for control in ('left', 'right', 'jump'):
            if wanted[control] != held[control]:
                lines.append('%d %s %d' % (step, control, int(wanted[control])))
                held[control] = wanted[control]
    return '\n'.join(lines) + '\n'


class Simulator:
    def __init__(self, sim, pack, level_id):
        self.sim, self.pack, self.level_id = sim, pack, str(level_id)
        self.level_hash = json.loads(self.run_raw(None, 1)[0])['level']

    def run_raw(self, replay, steps, trace=False):
        arguments = [self.sim, '--pack', self.pack, '--id', self.level_id, '--max-steps', str(steps)]
        path = None
        if replay is not None:
            handle, path = tempfile.mkstemp(suffix='.replay')
            with os.fdopen(handle, 'w') as file:
                file.write(replay)
            arguments += ['--replay', path]
        if trace:
            arguments.append('--trace')
        done = subprocess.run(arguments, capture_output=True, text=True)
        if path:
            os.unlink(path)
        if done.returncode != 0:
            raise RuntimeError(done.stderr + done.stdout)
        return done.stdout.strip(), done.stderr

    def run(self, inputs, trace=True):
        """The result line and, per step, the ball's centre; plus the steps at which a life went."""
        out, err = self.run_raw(replay_text(self.level_hash, inputs), max(1, len(inputs)), trace)
        positions = {}
        losses = []
        rings = []
        won = None
        for line in err.splitlines():
            words = line.split()
            if words[:1] == ['step']:
                positions[int(words[1])] = (float(words[3]), float(words[5]))
            elif words[:1] == ['signal'] and words[1] in ('0', '1'):
                losses.append(int(words[4]))
            elif words[:1] == ['signal'] and words[1] == '10':
                won = int(words[4])
            elif words[:1] == ['signal'] and words[1] == '2':
                rings.append(int(words[4]))
        return json.loads(out), positions, losses, won, rings


def random_trial(rng, toward, length):
    trial = []
    while len(trial) < length:
        roll = rng.random()
        horizontal = toward if roll < 0.65 else (0 if roll < 0.82 else -toward)
        if toward == 0:
            horizontal = rng.choice((-1, 0, 1))
        jump = rng.random() < 0.4
        trial += [(horizontal, jump)] * rng.choice(CHUNK_LENGTHS)
    return trial[:length]


def search(simulator, route, seed, tries, trial_length):
    rng = random.Random(seed)
    committed = [[]]          # committed[i]: the inputs that reach route cell i (0: the start)
    alternatives = [[]]       # other ways found to each cell, best first
    index = 0
    partial_steps = 0
    while index < len(route):
        x, y, radius = route[index]
        prefix = committed[index]
        base = len(prefix)
        _, positions, _, _, _ = simulator.run(prefix + [(0, False)])
        here = positions.get(base + 1, (x, y))
        toward = 1 if x > here[0] + 0.3 else (-1 if x < here[0] - 0.3 else 0)
        found = []
        closest = None            # (distance, inputs) of the trial that came nearest
        for length in (trial_length, trial_length * 2):
            trials = [random_trial(rng, toward, length) for _ in range(tries)]
            with ThreadPoolExecutor(max_workers=4) as pool:
                results = list(pool.map(lambda trial: simulator.run(prefix + trial), trials))
            for trial, (result, positions, losses, won, rings) in zip(trials, results):
                passed = [step for step in rings if step > base]
                for step in range(base + 1, base + len(trial) + 1):
                    if any(loss <= step for loss in losses if loss > base):
                        break
                    if won is not None and won <= step:
                        if index + 1 == len(route):
                            found.append((step, prefix + trial[:step - base]))
                        break
                    point = positions.get(step)
                    if not point:
                        continue
                    distance = math.hypot(point[0] - x, point[1] - y)
                    # A ring counts when the rules say it was passed, not when the ball is near it.
                    if radius <= RING_RADIUS and passed and passed[0] <= step:
                        found.append((step, prefix + trial[:step - base]))
                        break
                    if radius > RING_RADIUS and distance <= radius:
                        found.append((step, prefix + trial[:step - base]))
                        break
                    if closest is None or distance < closest[0]:
                        closest = (distance, prefix + trial[:step - base])
            if found:
                break
        found.sort(key=lambda item: item[0])
        if found:
            print('route cell %d (%g, %g) reached at step %d' % (index + 1, x - 0.5, y - 0.5, found[0][0]), file=sys.stderr)
            del committed[index + 1:]
            del alternatives[index + 1:]
            committed.append(found[0][1])
            partial_steps = 0
            alternatives.append([inputs for _, inputs in found[1:6]])
            index += 1
            continue
        # Nothing got there, but a trial came much nearer: go on from the nearest point it reached.
        start_distance = math.hypot(here[0] - x, here[1] - y)
        if closest and closest[0] < start_distance - 1.0 and partial_steps < 40:
            partial_steps += 1
            committed[index] = closest[1]
            continue
        # No way to this cell from here: take another way to the cell before.
        print('route cell %d (%g, %g) not reached; going back' % (index + 1, x - 0.5, y - 0.5), file=sys.stderr)
        while index > 0 and not alternatives[index]:
            index -= 1
        if index == 0:
            return None
        committed[index] = alternatives[index].pop(0)
    # Let the ball roll into the exit if the last route cell was just short of it.
    inputs = committed[-1] + [(0, False)] * 60
    result, _, _, won, _ = simulator.run(inputs)
    return inputs[:won] if won is not None else committed[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('sim')
    parser.add_argument('pack')
    parser.add_argument('id')
    parser.add_argument('source')
    parser.add_argument('output')
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--tries', type=int, default=48)
    parser.add_argument('--trial', type=int, default=150)
    arguments = parser.parse_args()
    simulator = Simulator(arguments.sim, arguments.pack, arguments.id)
    route = route_of(arguments.source)
    if not route:
        sys.exit(arguments.source + ': no route lines')
    inputs = search(simulator, route, arguments.seed, arguments.tries, arguments.trial)
    if inputs is None:
        sys.exit('no replay found')
    result, _, _, _, _ = simulator.run(inputs, trace=False)
    print(json.dumps(result), file=sys.stderr)
    name = os.path.splitext(os.path.basename(arguments.source))[0]
    with open(arguments.output, 'w') as file:
        file.write('# %s: found by find_replay.py (seed %d); %.1f s\n' % (name, arguments.seed, len(inputs) / 60.0))
        file.write(replay_text(simulator.level_hash, inputs))
    if not (result['passed'] and result['stars'] == 3):
        sys.exit('the replay does not win with three stars: ' + json.dumps(result))


if __name__ == '__main__':
    main()
