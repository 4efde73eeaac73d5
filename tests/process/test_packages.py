"""The packages of this build tree, made by scripts/make-packages.sh, start to
the main window: the Debian package unpacked into a private root (nothing is
installed on the machine) with a fresh HOME, which then holds the user's own
config.ini; and the portable folder in place, which keeps using the
config.ini beside its program.

    /usr/bin/python3 test_packages.py path/to/make-packages.sh path/to/build
"""

import filecmp
import glob
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from qhproc import App, XServer  # noqa: E402

MAKE = None
BUILD = None


class Packages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.tmp.name, "dist")
        subprocess.run(["bash", MAKE, BUILD, cls.out], check=True, timeout=300,
                       stdin=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def setUp(self):
        self.x = XServer(1024, 768).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)

    def start(self, program):
        env = {"HOME": self.home.name, "XDG_CONFIG_HOME": None}
        with App(program, self.x, in_place=True, env=env) as app:
            win = app.wait_window("青禾计算器")
            self.assertIsNone(app.find_window("错误提示"))
            app.close(win)
            self.assertEqual(app.wait_exit(), 0, app.stderr())

    def test_the_debian_package_keeps_settings_per_user(self):
        (deb,) = glob.glob(os.path.join(self.out, "*.deb"))
        root = os.path.join(self.tmp.name, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        shipped = os.path.join(root, "usr/share/qinghe-calculator/config.ini")
        self.assertEqual(os.stat(shipped).st_mode & 0o777, 0o644)
        self.assertFalse(os.path.exists(os.path.join(root, "usr/bin/config.ini")))

        self.start(os.path.join(root, "usr/bin/qinghe-calculator"))
        mine = os.path.join(self.home.name, ".config/qinghe-calculator/config.ini")
        self.assertTrue(filecmp.cmp(mine, shipped, shallow=False))

    def test_the_portable_folder_runs_in_place(self):
        (archive,) = glob.glob(os.path.join(self.out, "*.tar.gz"))
        folder = os.path.join(self.tmp.name, "portable")
        with tarfile.open(archive) as tar:
            tops = {name.split("/")[0] for name in tar.getnames()}
            self.assertEqual(len(tops), 1, tops)
            tar.extractall(folder)
        (top,) = tops
        self.assertEqual(sorted(os.listdir(os.path.join(folder, top))),
                         ["config.ini", "qinghe-calculator"])
        self.start(os.path.join(folder, top, "qinghe-calculator"))
        self.assertEqual(os.listdir(self.home.name), [])


if __name__ == "__main__":
    BUILD = sys.argv.pop()
    MAKE = sys.argv.pop()
    unittest.main(verbosity=2)
