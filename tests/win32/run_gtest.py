"""Runs one GoogleTest program of the Windows build under Wine, once, and
judges it by its XML report: the program must end with 0 and report at least
one test and no failure. A program that Wine ended before it wrote a report
fails, whatever its exit code.

    python3 run_gtest.py REPORT.xml WINE... PROGRAM.exe [ARGUMENTS...]
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    report, command = sys.argv[1], sys.argv[2:]
    if os.path.exists(report):
        os.remove(report)
    sys.stdout.flush()
    # The program writes to a file, not to CTest's pipe: a background program
    # Wine starts on the way (the console host, the desktop) keeps the
    # handles it inherited until the Wine server ends, and CTest would wait
    # for the pipe's end until then. Wine sees the build's files on drive Z:.
    with tempfile.TemporaryFile() as output:
        status = subprocess.run(command + ["--gtest_output=xml:Z:" + report], stdin=subprocess.DEVNULL,
                                stdout=output, stderr=subprocess.STDOUT).returncode
        output.seek(0)
        sys.stdout.write(output.read().decode("utf-8", errors="replace"))
        sys.stdout.flush()
    name = os.path.splitext(os.path.basename(report))[0]
    if not os.path.exists(report):
        print(f"{name}: no report (exit code {status}): the program did not run to its end")
        return 1
    root = ET.parse(report).getroot()
    cases = root.iter("testcase")
    failed, skipped, passed = [], 0, 0
    for case in cases:
        label = f"{case.get('classname')}.{case.get('name')}"
        problems = case.findall("failure") + case.findall("error")
        if problems:
            failed.append((label, problems))
        elif case.get("result") == "skipped" or case.find("skipped") is not None or case.get("status") == "notrun":
            skipped += 1
        else:
            passed += 1
    for label, problems in failed:
        print(f"FAILED {label}")
        for p in problems:
            print("  " + (p.get("message") or "").replace("\n", "\n  "))
    print(f"{name}: {passed} passed, {len(failed)} failed, {skipped} skipped")
    if status != 0 or failed or passed == 0:
        if status != 0 and not failed:
            print(f"{name}: exit code {status}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
