"""Fast page chords in a row, as a user types them: each one moves the view
exactly one page, none lost, none taken twice, even when it comes while the
move of the one before is still running and a hundred windows of another
program are open.

Screen 1024 x 768 with 7 x 3 pages: the view starts on the centre column
(virtual x 3072), and every chord here keeps it within two pages of it, so a
chord taken twice never hides at the edge of the virtual screen.
"""

import random
import time
import unittest

from harness import ProgramTestCase, wait_until

MAIN = ("OrvaneMain", "Orvane")
PAGE = 1024
WINDOWS = 100

# Rounds of chords: the page offsets (+1: Right, -1: Left) sent one after the
# other without waiting, then the view must have settled on their sum. The
# offset from the centre page stays within -2..2.
ROUNDS = [
    [+1], [+1], [-1, -1], [-1], [-1, +1], [+1, +1, +1],
    [-1, -1], [-1, -1], [+1], [+1, +1], [-1, +1, -1],
    [+1, +1, -1], [-1, -1, -1], [+1, +1], [+1, -1],
]


class FastChordsTest(ProgramTestCase):
    def places(self, hwnds):
        """The top-left corners of these windows, read in one query."""
        rects = {w["hwnd"]: w["rect"] for w in self.wine.list_windows()}
        return [tuple(rects[h][:2]) if h in rects else None for h in hwnds]

    def test_thirty_fast_chords_move_the_view_once_each(self):
        self.assertEqual(sum(len(r) for r in ROUNDS), 30)
        self.write_ini("hMulti=7")
        t = self.wine.open_targets(WINDOWS, "--tool", "--x", 40, "--y", 40, "--step", 4)
        # Every target is read after every round: a window the program
        # missed or moved twice may be any of them.
        watched = t.hwnds
        self.wine.start_program()
        self.wine.wait_window(*MAIN)
        time.sleep(2)  # start-up's move and a few poll ticks over every window
        homes = self.places(watched)
        # A foreign window has the keyboard, as when a user works.
        left, top, right, _ = self.wine.rect(t.hwnds[-1])
        self.wine.click((left + right) // 2, top + 10)
        wait_until(lambda: self.fg() == t.hwnds[-1], 5, message="the last target to become the foreground window")

        rng = random.Random(7)
        offset, sent = 0, 0
        log = []
        for chords in ROUNDS:
            for i, step in enumerate(chords):
                started = time.monotonic()
                arrow = "Right" if step > 0 else "Left"
                # All of it within some 60 ms, long before a poll tick. The
                # modifiers go down first: one `xdotool key` chord has been
                # seen to reach Wine with its arrow ahead of its Shift.
                self.wine.keydown("ctrl", "alt", "shift")
                self.wine.xdotool("key", arrow)
                self.wine.keyup("shift", "alt", "ctrl")
                offset += step
                sent += 1
                if i + 1 < len(chords):
                    # The next chord 0.3 to 0.6 s after this one began: while
                    # this one's move of a hundred windows may still run.
                    gap = rng.uniform(0.3, 0.6)
                    time.sleep(max(0.0, gap - (time.monotonic() - started)))
            expected = [(x - offset * PAGE, y) for x, y in homes]
            log.append(f"after {sent} chords: offset {offset}")
            try:
                wait_until(lambda: self.places(watched) == expected, 10,
                           message=f"the view {offset} pages from the centre after {sent} chords")
            except AssertionError as e:
                got = self.places(watched)
                wrong = [(k + 1, g, want) for k, (g, want) in enumerate(zip(got, expected)) if g != want]
                pages = (homes[0][0] - got[0][0]) / PAGE
                raise AssertionError(f"{e}: {len(wrong)} windows elsewhere (window, got, expected): {wrong[:8]} "
                                     f"(the first window {pages} pages off its home); "
                                     f"rounds so far: {log}") from None
            # Settled, and nothing more comes: a chord taken twice shows now.
            time.sleep(rng.uniform(0.3, 1.0))
            got = self.places(watched)
            self.assertEqual(got, expected, f"the view moved again after {sent} chords; rounds: {log}")
        self.wine.screenshot("fast-chords-end")


if __name__ == "__main__":
    unittest.main()
