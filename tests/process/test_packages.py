"""The packages of this build tree, made by scripts/make-packages.sh, start to
the main window: the Debian package unpacked into a private root (nothing is
installed on the machine) with a fresh HOME, which then holds the user's own
config.ini; and the portable folder in place, which keeps using the
config.ini beside its program.

    /usr/bin/python3 test_packages.py path/to/make-packages.sh path/to/build
"""

import email.utils
import filecmp
import glob
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import unittest
import xml.etree.ElementTree as ET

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

    def test_the_debian_package_carries_valid_metadata_and_its_licence(self):
        (deb,) = glob.glob(os.path.join(self.out, "*.deb"))
        root = os.path.join(self.tmp.name, "metadata-root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        ident = "example.qh.QingheCalculator"
        metainfo = os.path.join(root, "usr/share/metainfo", ident + ".metainfo.xml")
        desktop = os.path.join(root, "usr/share/applications", ident + ".desktop")
        # What GNOME Software and KDE Discover read, checked by the
        # freedesktop validators themselves.
        for check in (["appstreamcli", "validate", "--no-net", metainfo],
                      ["desktop-file-validate", desktop]):
            run = subprocess.run(check, capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertEqual(os.listdir(os.path.join(root, "usr/share/applications")), [ident + ".desktop"])

        component = ET.parse(metainfo).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        self.assertEqual(component.findtext("id"), ident)
        self.assertEqual(component.findtext("launchable"), ident + ".desktop")
        self.assertEqual(component.findtext("project_license"), "MIT")
        for field in ("name", "summary"):
            langs = {e.get(lang) for e in component.findall(field)}
            self.assertEqual(langs, {None, "zh-CN"}, field)
        paragraphs = component.findall("description/p")
        self.assertEqual({p.get(lang) for p in paragraphs}, {None, "zh-CN"})
        self.assertTrue(component.findtext("screenshots/screenshot/image", "").startswith("https://"))
        self.assertEqual(component.find("content_rating").get("type"), "oars-1.1")
        # The release is the package's, on the day of its change log entry.
        with open(os.path.join(os.path.dirname(MAKE), "../packaging/debian/changelog"), encoding="utf-8") as f:
            log = f.read()
        version = re.match(r"qinghe-calculator \((\S+)\)", log).group(1)
        day = email.utils.parsedate_to_datetime(re.search(r"^ -- .*?  (.+)$", log, re.M).group(1))
        (release,) = component.findall("releases/release")
        self.assertEqual(release.get("version"), version)
        self.assertEqual(release.get("date"), day.strftime("%Y-%m-%d"))
        # The desktop file's icon is installed under its name.
        with open(desktop, encoding="utf-8") as f:
            icon = re.search(r"^Icon=(.+)$", f.read(), re.M).group(1)
        self.assertTrue(glob.glob(os.path.join(root, "usr/share/icons/hicolor/*/apps", icon + ".*")))

        # The machine-readable copyright names the MIT licence, with the
        # text of the LICENSE file of the source.
        with open(os.path.join(root, "usr/share/doc/qinghe-calculator/copyright"), encoding="utf-8") as f:
            stanzas = [dict(re.findall(r"^(\S[^:]*): ?(.*(?:\n .*)*)", block, re.M))
                       for block in f.read().split("\n\n")]
        self.assertTrue(stanzas[0]["Format"].startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"))
        (files,) = [s for s in stanzas if s.get("Files") == "*"]
        self.assertEqual(files["License"], "MIT")
        (licence,) = [s for s in stanzas if "Files" not in s and s.get("License", "").startswith("MIT")]
        text = [line[1:] for line in licence["License"].split("\n")[1:]]
        text = "\n".join("" if line == "." else line for line in text)
        with open(os.path.join(os.path.dirname(MAKE), "../LICENSE"), encoding="utf-8") as f:
            source = f.read()
        self.assertIn(text.strip(), source)
        self.assertTrue(source.startswith("MIT License"))

    def test_the_portable_folder_runs_in_place(self):
        (archive,) = glob.glob(os.path.join(self.out, "*.tar.gz"))
        folder = os.path.join(self.tmp.name, "portable")
        with tarfile.open(archive) as tar:
            tops = {name.split("/")[0] for name in tar.getnames()}
            self.assertEqual(len(tops), 1, tops)
            tar.extractall(folder)
        (top,) = tops
        self.assertEqual(sorted(os.listdir(os.path.join(folder, top))),
                         ["LICENSE", "config.ini", "qinghe-calculator"])
        self.start(os.path.join(folder, top, "qinghe-calculator"))
        self.assertEqual(os.listdir(self.home.name), [])


if __name__ == "__main__":
    BUILD = sys.argv.pop()
    MAKE = sys.argv.pop()
    unittest.main(verbosity=2)
