"""The real program beside a missing or malformed config.ini: it shows the
error box captioned 错误提示 without its main window, and ends with exit code
0 once the box is closed. A file that passes the four checks starts it.

    /usr/bin/python3 test_config_process.py path/to/qinghe-calculator
"""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "process"))
from qhproc import EXAMPLE_CONFIG, App, XServer  # noqa: E402

BINARY = None

EXAMPLE = EXAMPLE_CONFIG
GBK = EXAMPLE.encode("gbk")
END = ";//配置结束___".encode("gbk")

MALFORMED = {
    "a line break after the end marker": GBK + b"\r\n",
    "UTF-8": EXAMPLE.encode("utf-8"),
    "a byte-order mark": b"\xef\xbb\xbf" + GBK,
    "a zero byte before the end marker": GBK[:-len(END)] + b"\0" + END,
}


class ConfigAtStartUp(unittest.TestCase):
    def setUp(self):
        self.x = XServer(1024, 768).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.files = tempfile.TemporaryDirectory()
        self.addCleanup(self.files.cleanup)

    def config(self, data):
        path = os.path.join(self.files.name, "config.ini")
        with open(path, "wb") as f:
            f.write(data)
        return path

    def refuses(self, config):
        with App(BINARY, self.x, config=config) as app:
            box = app.wait_window("错误提示")
            self.assertIsNotNone(box)
            # The box stands alone: the main window is never shown.
            time.sleep(0.3)
            self.assertIsNone(app.find_window("青禾计算器"))
            app.press_ok("错误提示")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertIsNone(app.find_window("青禾计算器"))

    def test_missing_file(self):
        self.refuses(None)

    def test_malformed_files(self):
        for name, data in MALFORMED.items():
            with self.subTest(name):
                self.refuses(self.config(data))

    def test_entries_that_are_no_bounded_regular_file(self):
        """A FIFO would block the start in open(), a link to /dev/zero would be
        read without end, a huge file would fill the memory: each is refused
        at once with the error box."""
        def fifo(path):
            os.mkfifo(path)

        def zero(path):
            os.symlink("/dev/zero", path)

        def huge(path):
            with open(path, "wb") as f:
                f.write(GBK)
                f.truncate(64 * 1024 * 1024 + 1)  # sparse: takes no disk space

        for name, make in (("a FIFO", fifo), ("a link to /dev/zero", zero),
                           ("a file over 64 MiB", huge)):
            with self.subTest(name):
                app = App(BINARY, self.x, config=None)
                make(app.config_path)
                with app:
                    started = time.monotonic()
                    app.wait_window("错误提示", timeout=5)
                    elapsed = time.monotonic() - started
                    print(f"{name}: error box after {elapsed:.2f} s", file=sys.stderr)
                    self.assertIsNone(app.find_window("青禾计算器"))
                    app.press_ok("错误提示")
                    self.assertEqual(app.wait_exit(5), 0, app.stderr())

    def test_a_start_clears_stale_temporary_files_beside_config(self):
        """Saves killed half-way leave .config.ini.XXXXXX beside config.ini;
        the next start removes them, except one a running copy holds locked
        while it saves, and leaves config.ini and other files alone."""
        import fcntl
        app = App(BINARY, self.x)
        folder = os.path.dirname(app.config_path)
        with open(app.config_path, "rb") as f:
            before = f.read()
        stale = [os.path.join(folder, ".config.ini." + name) for name in ("Ab12Cd", "zZ9yY8")]
        held = os.path.join(folder, ".config.ini.Hh77Hh")
        others = [os.path.join(folder, name) for name in (".config.ini.bak", "config.ini.Ab12Cd")]
        for path in stale + others + [held]:
            with open(path, "wb") as f:
                f.write(b"half a save")
        holder = open(held, "rb")
        self.addCleanup(holder.close)
        fcntl.flock(holder, fcntl.LOCK_EX)
        with app:
            win = app.wait_window("青禾计算器")
            self.assertIsNotNone(win)
            for path in stale:
                self.assertFalse(os.path.exists(path), path)
            for path in others + [held]:
                self.assertTrue(os.path.exists(path), path)
            with open(app.config_path, "rb") as f:
                self.assertEqual(f.read(), before)
            app.close(win)
            self.assertEqual(app.wait_exit(), 0, app.stderr())

    def peak_memory_at_start(self, config):
        """The program's peak resident memory in KiB once its main window is
        up, and the seconds that took."""
        with App(BINARY, self.x, config=config) as app:
            started = time.monotonic()
            win = app.wait_window("青禾计算器", timeout=30)
            elapsed = time.monotonic() - started
            with open(f"/proc/{app.proc.pid}/status", encoding="ascii") as f:
                peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
            app.close(win)
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            return peak, elapsed

    def test_overlapping_unit_blocks_open_in_bounded_memory(self):
        """Type name A repeated between other types (A, X0, A, X1, ...): every
        block of A runs from the first A, so the blocks overlap. The program
        opens such a file of 1.3 MB without holding every block's units."""
        head = "\r\n".join(EXAMPLE_CONFIG.split("\r\n")[:-1]) + "\r\n"
        blocks = []
        size = 0
        pairs = 0
        while size < 1300 * 1024:
            block = "\r\n".join(["    类型=A"] + [f"        名称=a{pairs}_{u}‖倍率={u + 1}" for u in range(3)]
                                + [f"    类型=X{pairs}", f"        名称=x{pairs}‖倍率=7", ""]).encode("gbk")
            blocks.append(block)
            size += len(block)
            pairs += 1
        big = head.encode("gbk") + b"".join(blocks) + END
        small_peak, small_time = self.peak_memory_at_start(self.config(GBK))
        big_peak, big_time = self.peak_memory_at_start(self.config(big))
        print(f"\n{len(big)} bytes, {2 * pairs} types: window after {big_time:.2f} s, peak "
              f"{big_peak / 1024:.0f} MiB (small config.ini: {small_time:.2f} s, {small_peak / 1024:.0f} MiB)",
              file=sys.stderr)
        self.assertLess(big_peak - small_peak, 100 * 1024)

    def test_bytes_after_a_zero_right_after_the_end_marker_do_not_count(self):
        with App(BINARY, self.x, config=self.config(GBK + b"\0\r\nanything")) as app:
            win = app.wait_window("青禾计算器")
            self.assertIsNone(app.find_window("错误提示"))
            app.close(win)
            self.assertEqual(app.wait_exit(), 0, app.stderr())


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main(verbosity=2)
