"""The harness itself, proven with orvtest windows only (no orvane.exe)."""

import json
import os
import time
import unittest

from harness import Orvtest, WineTestCase, ink_columns, orvtest_exe, read_region, wait_until, work_dir


class DesktopTest(WineTestCase):
    def test_desktop_is_a_japanese_1024x768_screen_with_a_taskbar(self):
        m = self.wine.metrics()
        self.assertEqual((m["cxscreen"], m["cyscreen"]), (1024, 768))
        self.assertEqual(m["workarea"], [0, 0, 1024, 748])
        self.assertEqual(m["acp"], 932, "the prefix must run in the Japanese code page")
        tray = self.wine.find_windows("Shell_TrayWnd")
        self.assertEqual([t["rect"] for t in tray], [[0, 748, 1024, 768]])


class TargetWindowsTest(WineTestCase):
    def test_windows_open_list_and_move_across_processes(self):
        t = self.wine.open_targets(3, "--x", 50, "--y", 40, "--w", 200, "--h", 120, "--step", 40)
        titles = [w["title"] for w in t.windows]
        self.assertEqual(titles, ["orvtest-1", "orvtest-2", "orvtest-3"])

        listed = {w["hwnd"]: w for w in self.wine.list_windows()}
        for i, hwnd in enumerate(t.hwnds):
            w = listed[hwnd]
            self.assertEqual((w["class"], w["visible"], w["exe"]), ("OrvTestWindow", 1, "orvtest.exe"))
            self.assertEqual(w["rect"], [50 + 40 * i, 40 + 40 * i, 250 + 40 * i, 160 + 40 * i])
        self.assertEqual(len({listed[h]["pid"] for h in t.hwnds}), 1, "one process owns all")

        # Far outside the screen and back, as the program moves windows
        # between pages; read back by another process than the mover.
        second = t.hwnds[1]
        for x, y in [(-3000, 2000), (3100, -1500), (300, 200)]:
            self.assertEqual(self.wine.move(second, x, y), (x, y, x + 200, y + 120))
            rc, objs = self.wine.query("rect", second)
            self.assertEqual(objs[0]["rect"], [x, y, x + 200, y + 120])
        # The others stayed where they were.
        self.assertEqual(self.wine.rect(t.hwnds[0]), (50, 40, 250, 160))
        self.assertEqual(self.wine.rect(t.hwnds[2]), (130, 120, 330, 240))

    def test_wm_close_ends_the_owner_once_all_windows_are_closed(self):
        t = self.wine.open_targets(2)
        self.assertTrue(self.wine.close_window(t.hwnds[0]))
        wait_until(lambda: not self.wine.find_windows(title="orvtest-1"), 10,
                   message="the first window to go")
        self.assertIsNone(t.proc.poll(), "one window is still open")
        self.assertTrue(self.wine.pid_alive(t.pid))
        self.assertTrue(self.wine.close_window(t.hwnds[1]))
        t.proc.wait(10)
        wait_until(lambda: not self.wine.pid_alive(t.pid), 10, message="the Windows process to end")


class JapaneseCaptionTest(WineTestCase):
    def caption_patterns(self, shot, rect):
        # The caption band, without the frame, the icon and the buttons.
        m = self.wine.metrics()
        left, top, right, _ = rect
        rows = read_region(shot, left + m["cxframe"] + 20, top + m["cyframe"],
                           right - m["cxframe"] - 60, top + m["cyframe"] + m["cycaption"] - 1)
        inked = [c for c in ink_columns(rows) if any(c)]
        return len(set(inked)), len(inked)

    def test_japanese_caption_renders_as_glyphs_not_boxes(self):
        real = self.wine.open_targets(1, "--title", "メモ帳テスト", "--x", 100, "--y", 100,
                                      "--w", 400, "--h", 150)
        # Private-use characters have no glyph in any font: they draw as the
        # boxes a missing Japanese font would give, our control.
        boxes = self.wine.open_targets(1, "--title", "\ue000\ue001\ue002\ue003\ue004\ue005",
                                       "--x", 100, "--y", 300, "--w", 400, "--h", 150)

        def drawn():
            shot = self.wine.screenshot(self.id().split(".", 1)[-1])
            r = self.caption_patterns(shot, self.wine.rect(real.hwnds[0]))
            b = self.caption_patterns(shot, self.wine.rect(boxes.hwnds[0]))
            return (r, b) if r[1] > 0 and b[1] > 0 else None

        (real_distinct, real_inked), (box_distinct, box_inked) = wait_until(
            drawn, 15, interval=0.3, message="both captions drawn")
        # Six boxes repeat one column pattern per edge and side; six kana and
        # kanji each have their own strokes.
        self.assertGreaterEqual(box_inked, 30, "the control caption must be drawn")
        self.assertGreaterEqual(real_distinct, 25,
                                f"caption looks like boxes: {real_distinct} distinct columns")
        self.assertGreaterEqual(real_distinct, 3 * box_distinct,
                                f"caption {real_distinct} vs boxes {box_distinct} distinct columns")


class CrossProcessMessagesTest(WineTestCase):
    def test_settext_on_a_hidden_windows_edit_raises_en_change_with_the_text(self):
        t = self.wine.open_targets(1, "--edit", "--hidden", "--class", "OrvTestChannel",
                                   "--title", "channel")
        # Found by class name, as another program finds a hidden window.
        for text in ["a", "a", "日本語テキスト", ""]:
            rc, objs = self.wine.query("settext-child", "OrvTestChannel", "Edit", text)
            self.assertEqual((rc, objs[0]["ok"]), (0, 1), objs)
            ev = t.out.json_until(lambda o: o.get("event") == "en_change", 10, "EN_CHANGE")
            self.assertEqual(ev["text"], text)
        rc, objs = self.wine.query("find", "--class", "OrvTestChannel")
        self.assertEqual((rc, objs[0]["visible"]), (0, 0))

    def test_a_hung_window_does_not_hang_queries(self):
        t = self.wine.open_targets(1, "--edit")
        hwnd = t.hwnds[0]
        rc, objs = self.wine.query("gettext", hwnd)
        self.assertEqual((rc, objs[0]["text"]), (0, "orvtest-1"))
        self.assertEqual(self.wine.query("hang", hwnd, 8000)[0], 0)
        t.out.json_until(lambda o: o.get("event") == "hang-start", 10, "the hang to start")
        start = time.monotonic()
        rc, objs = self.wine.query("gettext", hwnd, timeout=7)
        self.assertNotEqual(rc, 0, "a hung window cannot answer WM_GETTEXT")
        self.assertLess(time.monotonic() - start, 6)
        # The window system still knows the title without asking the window.
        self.assertEqual(self.wine.find_windows(title="orvtest-1")[0]["hwnd"], hwnd)
        t.out.json_until(lambda o: o.get("event") == "hang-end", 15, "the hang to end")
        rc, objs = self.wine.query("gettext", hwnd)
        self.assertEqual((rc, objs[0].get("text")), (0, "orvtest-1"), objs)


class InputTest(WineTestCase):
    def key_down(self, vk):
        return self.wine.query("keystate", vk)[1][0]["down"]

    def test_pointer_keys_and_clicks_reach_windows(self):
        for x, y in [(300, 200), (0, 0), (1023, 767)]:
            self.wine.mousemove(x, y)
            wait_until(lambda: self.wine.query("cursor")[1][0] == {"x": x, "y": y, "ok": 1}, 5,
                       message=f"the pointer at {x},{y}")
        # Held keys are seen by a process that has no focus.
        self.wine.keydown("ctrl", "alt")
        try:
            wait_until(lambda: self.key_down(0x11) and self.key_down(0x12), 5,
                       message="Ctrl and Alt held")
        finally:
            self.wine.keyup("ctrl", "alt")
        wait_until(lambda: not self.key_down(0x11) and not self.key_down(0x12), 5,
                   message="Ctrl and Alt released")
        # A click into a window activates it.
        a = self.wine.open_targets(1, "--title", "left", "--x", 50, "--y", 50)
        b = self.wine.open_targets(1, "--title", "right", "--x", 500, "--y", 50)
        for target in (a, b, a):
            r = self.wine.rect(target.hwnds[0])
            self.wine.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
            wait_until(lambda: self.wine.query("fg")[1][0]["hwnd"] == target.hwnds[0], 5,
                       message=f"{target.windows[0]['title']} in the foreground")


class MessageBoxTest(WineTestCase):
    CASES = [
        # (type, button to press, expected answer)
        (4, "#7", 7),    # MB_YESNO, No by control id
        (4, "はい", 6),   # MB_YESNO, Yes by its Japanese caption
        (0, "#1", 1),    # MB_OK
    ]

    def test_message_box_is_found_read_and_answered(self):
        for mb_type, button, answer in self.CASES:
            with self.subTest(button=button):
                title = f"orvtest box {mb_type}{button}"
                text = "一行目\r\n二行目"
                proc = self.wine.spawn([self.orvtest(), "msgbox", title, text, str(mb_type)],
                                       "msgbox")
                box = wait_until(lambda: self.wine.query("msgbox-find", title)[1], 20,
                                 message="the message box")[0]
                rc, objs = self.wine.query("msgbox-text", box["hwnd"])
                self.assertEqual((rc, objs[0]["text"]), (0, text))
                rc, objs = self.wine.query("click-button", box["hwnd"], button)
                self.assertEqual(rc, 0, objs)
                ev = proc.out.json_until(lambda o: o.get("event") == "answer", 10, "the answer")
                self.assertEqual(ev["result"], answer)
                proc.wait(10)

    def orvtest(self):
        from harness import orvtest_exe
        return orvtest_exe()


class HelperRestartTest(WineTestCase):
    """A helper whose wine process ends before its first line is started
    once more, and that is logged; one that prints is started once, and one
    that keeps dying is not started a third time."""

    def dies_first(self, name, then):
        """cmd.exe words that end silently with code 1 on the first run (a
        marker file tells the runs apart) and run `then` (words) after."""
        from harness import windows_path
        marker = windows_path(os.path.join(self.wine.dir, name + ".marker"))
        return ["cmd.exe", "/c", "if", "exist", marker, "(" + then[0], *then[1:-1], then[-1] + ")",
                "else", "(type", "nul", ">", marker, "&", "exit", "1)"]

    def setUp(self):
        super().setUp()
        self.logged_before = len(self.all_restarts_logged())

    def all_restarts_logged(self):
        try:
            with open(os.path.join(work_dir(), "helper-restarts.log")) as f:
                return [line for line in f if f"{self.wine.name}: " in line]
        except FileNotFoundError:
            return []

    def restarts_logged(self):
        """The lines this test added (earlier runs of the suite are in the log too)."""
        return self.all_restarts_logged()[self.logged_before:]

    def test_a_helper_that_ends_before_its_first_line_is_started_once_more(self):
        before = len(self.wine.procs)
        proc = self.wine.spawn_helper(self.dies_first("open", ["echo", "first-line"]), "flaky", 30)
        self.assertEqual(proc.out.next(30), "first-line")
        self.assertEqual(len(self.wine.procs) - before, 2)
        logged = self.restarts_logged()
        self.assertEqual(len(logged), 1, logged)
        self.assertIn("rc=1", logged[0])

        # A helper that prints at once is started only once.
        before = len(self.wine.procs)
        proc = self.wine.spawn_helper(["cmd.exe", "/c", "echo", "at-once"], "steady", 30)
        self.assertEqual(proc.out.next(30), "at-once")
        self.assertEqual(len(self.wine.procs) - before, 1)

        # One that dies every time is handed back dead after one more start.
        before = len(self.wine.procs)
        proc = self.wine.spawn_helper(["cmd.exe", "/c", "exit", "1"], "dead", 30)
        self.assertIsNone(proc.out.next(30))
        self.assertEqual(len(self.wine.procs) - before, 2)
        self.assertEqual(len(self.restarts_logged()), 2)

    def test_a_query_server_that_ends_before_its_first_answer_is_started_once_more(self):
        from harness import windows_path
        # Gone before the first query is written (a broken pipe), or while
        # it waits for the answer (the end of its output).
        for name, gone_before_query in (("serve-gone", True), ("serve-going", False)):
            with self.subTest(name):
                logged = len(self.restarts_logged())
                words = self.dies_first(name, [windows_path(orvtest_exe()), "serve"])
                server = Orvtest(self.wine.env, words[0], self.wine.logs, self.wine.name, args=words[1:])
                try:
                    if gone_before_query:
                        server.proc.wait(30)
                        server.out.join(10)
                    rc, objs = server.query("metrics", timeout=60)
                    self.assertEqual((rc, objs[0]["cxscreen"]), (0, 1024))
                    self.assertTrue(server.restarted)
                    self.assertEqual(len(self.restarts_logged()) - logged, 1)
                finally:
                    server.close()
                    server.proc.wait(20)
                    server.proc.stdout.close()


if __name__ == "__main__":
    unittest.main()
