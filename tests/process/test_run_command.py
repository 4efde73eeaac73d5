"""The README's run command on this build tree: it builds the program, which
brings its config.ini, and starts it to the main window (on Xvfb, since the
test has no display), not to a message box.

    /usr/bin/python3 test_run_command.py path/to/scripts/run.sh path/to/build
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

RUN = None
BUILD = None


class RunCommand(unittest.TestCase):
    def test_a_build_without_config_ini_starts_to_the_main_window(self):
        config = os.path.join(BUILD, "bin", "config.ini")
        with tempfile.TemporaryDirectory() as keep:
            saved = os.path.join(keep, "config.ini")
            shutil.move(config, saved)
            try:
                env = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                env.update({"QH_BUILD_DIR": BUILD, "HOME": keep})
                run = subprocess.run(["bash", RUN], env=env, stdin=subprocess.DEVNULL,
                                     capture_output=True, timeout=600)
                output = (run.stdout + run.stderr).decode("utf-8", "replace")
                self.assertEqual(run.returncode, 0, output[-3000:])
                self.assertTrue(os.path.exists(config), "the build brought no config.ini")
                self.assertTrue(filecmp.cmp(config, saved, shallow=False))
                self.assertTrue(os.path.getsize(os.path.join(BUILD, "screenshot.png")) > 0)
            finally:
                if not os.path.exists(config):
                    shutil.move(saved, config)


if __name__ == "__main__":
    BUILD = sys.argv.pop()
    RUN = sys.argv.pop()
    unittest.main(verbosity=2)
