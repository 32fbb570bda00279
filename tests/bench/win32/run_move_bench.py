#!/usr/bin/env python3
"""The page-move benchmark under Wine, in a private desktop (the end-to-end
harness's fresh prefix, Xvfb and taskbar). Prints, for each N,

  page-move n=N placed_ms=... painted_ms=... bare_placed_ms=... floor_painted_ms=... placed_ratio=... painted_ratio=...

(medians over the repetitions; placed_ratio = program placed / bare loop,
painted_ratio = program painted / floor), then

  page-whole n=N whole_ms=... full_ms=... ratio=... old_order_whole_ms=... old_order_full_ms=... old_order_ratio=...

for N in --whole-counts (windows spread over the 3 x 3 pages: whole = the
call until the page gone to is placed and painted, full = until every
window has moved; the old order is the move's ZOrder, in the same process,
interleaved), then

  busy-window n=100 move_ms=... normal_move_ms=...
  key-to-move n=100 chord_ms=... whole_ms=... move_ms=... floor_ms=... added_ms=... ratio=... floor_ratio=...
  idle cpu_percent=...
  idle_map_shown cpu_percent=...

and "aim ..." lines that set the figures beside their aims.

With --today-bench and --today-orvane a second build (another revision of
the program) is measured in the same run, interleaved, and its lines are
printed again with "today " in front. Checks that are not times follow as
"...-check" lines. It measures and prints; it never fails on a time.

Usage: run_move_bench.py --bench EXE --orvane EXE [--today-bench EXE --today-orvane EXE]
                         [--reps R] [--idle-seconds S] [N ...]
"""

import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402


def parse(line):
    """'word k=v k=v' -> (word, {k: v})"""
    head, *rest = line.split()
    return head, dict(kv.split("=", 1) for kv in rest if "=" in kv)


def run_lines(session, argv, name, timeout=900):
    proc = session.spawn(argv, name)
    lines = []
    while True:
        line = proc.out.next(timeout)
        if line is None:
            break
        lines.append(line)
    proc.wait(60)
    if proc.returncode:
        print(f"# {name} ended with {proc.returncode}", file=sys.stderr)
    return lines


def start_server(session, argv, name):
    proc = session.spawn(argv, name)
    line = proc.out.next(300)
    if not line or not line.startswith("ready"):
        raise harness.InfraError(f"{name}: no ready line ({line!r})")
    return proc


def stop(proc):
    proc.kill()
    proc.wait(30)


def wait_targets_gone(session):
    """Windows of an ended target process linger a moment; the next case
    must not find them in its window table."""
    harness.wait_until(lambda: not session.find_windows(cls="OrvMoveBenchTarget"), 120,
                       message="the last case's windows to go")


def median(values):
    values = [v for v in values if v >= 0]
    return statistics.median(values) if values else float("nan")


def builds(args):
    out = [("", args.bench, args.orvane)]
    if args.today_bench:
        out.append(("today ", args.today_bench, args.today_orvane))
    return out


def interleaved(session, args, command, label, word):
    """Runs `command` (the bench's arguments after the exe) once a repetition
    for every build, the builds' order reversed every other repetition, and
    returns, per build, the fields of its lines that start with `word`."""
    got = {prefix: [] for prefix, _, _ in builds(args)}
    for rep in range(args.reps):
        order = builds(args)
        if rep % 2:
            order.reverse()
        for prefix, bench, _ in order:
            for line in run_lines(session, [bench, *command], label):
                w, fields = parse(line)
                if w == word:
                    got[prefix].append(fields)
    return got


def page_moves(session, args, n):
    tag = f"n{n}"
    targets = start_server(session, [args.bench, "targets", str(n), tag], f"targets-{n}")
    try:
        trials = interleaved(session, args, ["run", str(n), tag, "1"], f"run-{n}", "trial")
    finally:
        stop(targets)
        wait_targets_gone(session)
    ratios = {}
    for prefix, _, _ in builds(args):
        got = trials[prefix]

        def of(variant, key):
            return median([float(t[key]) for t in got if t["variant"] == variant])
        placed, painted = of("program", "placed_ms"), of("program", "painted_ms")
        bare, floor = of("bare", "placed_ms"), of("floor", "painted_ms")
        print(f"{prefix}page-move n={n} placed_ms={placed:.1f} painted_ms={painted:.1f} "
              f"bare_placed_ms={bare:.1f} floor_painted_ms={floor:.1f} "
              f"placed_ratio={placed / bare:.2f} painted_ratio={painted / floor:.2f}", flush=True)
        unpainted = max([int(t["unpainted"]) for t in got if t["variant"] == "program"] or [0])
        black = max([int(t["black"]) for t in got if t["variant"] == "program"] or [0])
        table = max([int(t["table"]) for t in got] or [0])
        print(f"{prefix}page-move-check n={n} trials={len(got)} table={table} "
              f"unpainted_windows_max={unpainted} black_windows_max={black}", flush=True)
        ratios[prefix] = painted / floor
    return ratios


def page_whole(session, args, n):
    tag = f"w{n}"
    targets = start_server(session, [args.bench, "targets", str(n), tag, "spread"], f"targets-whole-{n}")
    try:
        rows = interleaved(session, args, ["pagewhole", str(n), tag, "1"], f"whole-{n}", "whole")
    finally:
        stop(targets)
        wait_targets_gone(session)
    figures = {}
    for prefix, _, _ in builds(args):
        got = rows[prefix]

        def of(order, key):
            return median([float(r[key]) for r in got if r["order"] == order])
        whole, full = of("sight", "whole_ms"), of("sight", "full_ms")
        old_whole, old_full = of("zorder", "whole_ms"), of("zorder", "full_ms")
        figures[prefix] = (whole, full)
        print(f"{prefix}page-whole n={n} whole_ms={whole:.1f} full_ms={full:.1f} ratio={whole / full:.2f} "
              f"old_order_whole_ms={old_whole:.1f} old_order_full_ms={old_full:.1f} "
              f"old_order_ratio={old_whole / old_full:.2f} whole_vs_old_order={whole / old_whole:.2f} "
              f"call_ms={of('sight', 'call_ms'):.1f} old_order_call_ms={of('zorder', 'call_ms'):.1f}", flush=True)
        missed = sum(1 for r in got if float(r["whole_ms"]) < 0)
        print(f"{prefix}page-whole-check n={n} moves={len(got)} missed={missed}", flush=True)
    return figures


def busy_window(session, args, n=100):
    tag = "busy"
    targets = start_server(session, [args.bench, "targets", str(n), tag], "targets-busy")
    sleeper = start_server(session, [args.bench, "sleeper", tag], "sleeper")
    try:
        got = interleaved(session, args, ["busy", str(n), tag, "1"], "busy", "busy")
    finally:
        stop(sleeper)
        stop(targets)
        wait_targets_gone(session)
    for prefix, _, _ in builds(args):
        rows = got[prefix]
        busy = median([float(r["move_ms"]) for r in rows if r["asleep"] == "1"])
        normal = median([float(r["move_ms"]) for r in rows if r["asleep"] == "0"])
        print(f"{prefix}busy-window n={n} move_ms={busy:.1f} normal_move_ms={normal:.1f}", flush=True)
        landed = sum(1 for r in rows if r["landed"] == "1")
        print(f"{prefix}busy-window-check landed={landed}/{len(rows)}", flush=True)


def timed_chords(session, argv, name, chords, xdotool_ms, misses=None, wholes=None):
    """Runs a benchmark process that says "armed" before each chord it waits
    for and "chord" the moment every window is placed; types each chord fast
    (the modifiers, at once the arrow, all up well before a 200 ms poll tick)
    and times it from the arrow's key-down: the start of the xdotool that
    presses it, so a few ms of its start count too."""
    proc = session.spawn(argv, name)
    t0 = time.monotonic()
    while True:
        line = proc.out.next(120)
        if line is None:
            break
        word, fields = parse(line)
        if word == "armed":
            arrow = "Right" if fields["dir"] == "right" else "Left"
            session.keydown("ctrl", "alt", "shift")
            t0 = time.monotonic()
            session.xdotool("key", arrow)
            xdotool_ms.append(1000 * (time.monotonic() - t0))
            session.keyup("shift", "alt", "ctrl")
        elif word == "chord":
            ok = float(fields["armed_ms"]) >= 0
            chords.append(1000 * (time.monotonic() - t0) if ok else -1)
            if not ok and misses is not None:
                # How many windows the chord had placed when the wait ended.
                misses.append(fields.get("placed", "?"))
        elif word == "whole" and wholes is not None:
            before = float(fields["before_chord_ms"])
            wholes.append(chords[-1] - before if chords and chords[-1] >= 0 and before > -1e8 else -1)
    proc.wait(60)


def key_to_move(session, args, n=100):
    """The running program moves a page on a real chord (chord_ms, key-down
    to every window placed). In turn with it, with the program ended (one
    instance at a time), over the same windows: the benchmark's own
    ScreenMove of one page (move_ms, to every window placed), and the floor
    of a chord, the same chord taken as a hotkey by the benchmark and sent
    straight to ScreenMove (floor_ms)."""
    tag = "keys"
    # On the page in view only: a kill of the program (between the cases)
    # starts its guardian, which would bring windows of other pages into
    # sight. Going right the page whole is every window gone, going left
    # every window back and painted.
    targets = start_server(session, [args.bench, "targets", str(n), tag], "targets-keys")
    figures = {}
    try:
        for prefix, bench, orvane in builds(args):
            chords, floors, moves, xdotool_ms, wholes, move_wholes = [], [], [], [], [], []
            chord_misses, floor_misses = [], []
            for rep in range(args.reps):
                program = session.start_program(orvane)
                try:
                    time.sleep(3)  # start-up done, every target in the program's table
                    timed_chords(session, [bench, "keys", str(n), tag, "1"], "keys", chords, xdotool_ms,
                                 chord_misses, wholes)
                finally:
                    stop(program)
                timed_chords(session, [bench, "hotkeymove", str(n), tag, "1"], "hotkeymove", floors, [],
                             floor_misses)
                for line in run_lines(session, [bench, "pagemove", str(n), tag, "2"], "pagemove"):
                    word, fields = parse(line)
                    if word == "move":
                        moves.append(float(fields["move_ms"]))
                        move_wholes.append(float(fields.get("whole_ms", -1)))
            chord, floor, move = median(chords), median(floors), median(moves)
            whole, move_whole = median(wholes), median(move_wholes)
            figures[prefix] = (whole, move)
            # chord_ms: key-down to every window placed; whole_ms: key-down
            # to the page gone to placed and painted; move_whole_ms: the
            # program's own move to its page whole.
            print(f"{prefix}key-to-move n={n} chord_ms={chord:.1f} whole_ms={whole:.1f} move_ms={move:.1f} "
                  f"move_whole_ms={move_whole:.1f} floor_ms={floor:.1f} "
                  f"added_ms={chord - move:.1f} whole_added_ms={whole - move:.1f} ratio={chord / move:.2f} "
                  f"floor_ratio={chord / floor:.2f}", flush=True)
            missed = sum(1 for c in chords + floors if c < 0)
            # How long the xdotool that presses the arrow runs, start to end
            # (its key-down lies in between): an upper bound of what it adds.
            # A miss names how many of the n windows were where the chord
            # puts them: 0 is a chord not taken, most of n a move that passed
            # some windows over or moved them twice.
            print(f"{prefix}key-to-move-check chords={len(chords)} floors={len(floors)} missed={missed} "
                  f"missed_chords={len(chord_misses)} missed_floors={len(floor_misses)} "
                  f"missed_placed=[{','.join(chord_misses + floor_misses)}] "
                  f"moves={len(moves)} xdotool_ms={median(xdotool_ms):.1f}", flush=True)
    finally:
        stop(targets)
        wait_targets_gone(session)
    return figures


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the whole line.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def map_shown(session):
    return any(w["visible"] for w in session.find_windows(cls="Orvane_Lader"))


def hide_map_by_hotkey(session):
    """Hides the map as a user does, with the hotkey, so that the program
    knows it is hidden (hiding the window from outside would leave it
    drawing for a map nobody sees)."""
    for _ in range(5):
        session.keydown("ctrl", "alt")
        try:
            time.sleep(0.6)  # a few poll ticks: the icon window takes the keyboard
            session.xdotool("key", "p")
            time.sleep(0.3)
        finally:
            session.keyup("ctrl", "alt")
        try:
            harness.wait_until(lambda: not map_shown(session), 3, message="the map to hide")
            time.sleep(1)  # the hide animation is over
            return
        except AssertionError:
            continue
    raise AssertionError("the map did not hide on Ctrl+Alt+P")


def idle_cpu(session, args, n=100):
    targets = start_server(session, [args.bench, "targets", str(n), "idle"], "targets-idle")
    figures = {}
    try:
        for prefix, bench, orvane in builds(args):
            for label, hide in (("idle", True), ("idle_map_shown", False)):
                proc = session.start_program(orvane)
                try:
                    time.sleep(3)  # start-up done, the first table and move behind it
                    if hide:
                        hide_map_by_hotkey(session)
                    before, t0 = cpu_seconds(proc.pid), time.monotonic()
                    time.sleep(args.idle_seconds)
                    used, elapsed = cpu_seconds(proc.pid) - before, time.monotonic() - t0
                finally:
                    stop(proc)
                figures[(prefix, label)] = 100 * used / elapsed
                print(f"{prefix}{label} n={n} seconds={elapsed:.0f} cpu_percent={100 * used / elapsed:.2f}",
                      flush=True)
    finally:
        stop(targets)
    return figures


def print_aims(painted, wholes, keys, idle):
    """The aims beside the figures of this build; they are aims, not checks."""
    if 1000 in wholes:
        whole, full = wholes[1000][""]
        print(f"aim page-whole n=1000 ratio={whole / full:.2f} aim<=0.25 met={int(whole <= 0.25 * full)}")
    for n, fig in sorted(painted.items()):
        ratio = fig[""]
        print(f"aim painted n={n} painted_ratio={ratio:.2f} aim<=1.00 met={int(ratio <= 1.0)}")
    if "" in keys:
        whole, move = keys[""]
        print(f"aim key-to-move whole_ms={whole:.1f} move_ms={move:.1f} aim<=move+20 met={int(whole <= move + 20)}")
    if ("", "idle_map_shown") in idle:
        shown = idle[("", "idle_map_shown")]
        print(f"aim idle map_shown_cpu_percent={shown:.2f} hidden_cpu_percent={idle[('', 'idle')]:.2f} "
              f"aim<0.3 met={int(shown < 0.3)}", flush=True)


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--bench", required=True)
    p.add_argument("--orvane", required=True)
    p.add_argument("--today-bench")
    p.add_argument("--today-orvane")
    p.add_argument("--reps", type=int, default=5)
    p.add_argument("--idle-seconds", type=float, default=60)
    p.add_argument("--whole-counts", default="100,400,1000,2000",
                   help="N for page-whole, comma-separated ('' skips it)")
    p.add_argument("counts", nargs="*", type=int)
    args = p.parse_args(argv[1:])
    for exe in (args.bench, args.orvane, args.today_bench, args.today_orvane):
        if exe and not os.path.exists(exe):
            print(f"{exe} is missing: build the Windows configuration first", file=sys.stderr)
            return 2
    session = harness.WineSession("move-bench")
    try:
        session.start()
        painted = {}
        for n in args.counts or [10, 100, 400, 1000]:
            painted[n] = page_moves(session, args, n)
        wholes = {}
        for n in [int(c) for c in args.whole_counts.split(",") if c.strip()]:
            wholes[n] = page_whole(session, args, n)
        busy_window(session, args)
        keys = key_to_move(session, args)
        idle = idle_cpu(session, args) if args.idle_seconds > 0 else {}
        print_aims(painted, wholes, keys, idle)
        return 0
    finally:
        session.stop()
        session.remove()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
