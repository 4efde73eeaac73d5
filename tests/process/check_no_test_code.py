"""The shipped program holds none of the tests' reach into it: no hook that
replaces message boxes, beeps or sleeping, no access to the widgets or
native handles behind controls, no test-message helper.

    check_no_test_code.py NM PROGRAM...

NM is the symbol lister for the program's system (nm, or MinGW's nm for the
Windows program). Give a program built without the Release build's removal
of unused code too: there the linker keeps whatever the program's own
objects hold."""
import re
import subprocess
import sys
import unittest

NM, PROGRAMS = sys.argv[1], sys.argv[2:]

# Names defined only by the tests' support library (tests/support) and
# helpers (tests/common).
TEST_NAMES = [
    "tk::SetMessageBoxHook", "tk::SetBeepHook", "tk::SetSleepOverride", "tk::SetSleepHook", "tk::MessageBoxRecord",
    "tk::WindowWidget", "tk::ControlWidget", "tk::TabWidget",
    "tk::WindowHandle", "tk::ControlHandle", "tk::TabHandle",
    "HexBytes",
    "SetProgramDirectoryOverride", "SetSmtpTrustedCertificates", "SetFeedbackMailServerForTests",
    "SetFeedbackMailLimitsForTests",
]


class NoTestCode(unittest.TestCase):
    def test_the_program_defines_no_test_name(self):
        self.assertTrue(PROGRAMS)
        for program in PROGRAMS:
            with self.subTest(program=program):
                listed = subprocess.run([NM, "-C", "--defined-only", program], capture_output=True, text=True)
                self.assertEqual(listed.returncode, 0, listed.stderr)
                symbols = listed.stdout.splitlines()
                # The lister sees the program's own code: its start-up is there.
                self.assertTrue(any(re.search(r"\bRunProgram\(", line) for line in symbols), "no symbols listed")
                found = [line for line in symbols
                         for name in TEST_NAMES if re.search(re.escape(name) + r"\b", line)]
                self.assertEqual(found, [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
