#!/usr/bin/env python3
"""Counts a ctest run's results (its JUnit file) by kind of test and by the
pairing of Vornic and simulator builds the Windows tests ran, and names
what was not run and why.

    scripts/test-summary.py RESULTS.xml
"""
import sys
import xml.etree.ElementTree as ElementTree

# Test-name prefix, what the line says (tests/windows/windows_tests.cmake).
GROUPS = [
    ("native.", "native tests (portable core)"),
    ("fuzz.", "fuzz tests (short runs)"),
    ("windows.", "Windows: 64-bit Vornic + 64-bit simulator"),
    ("windows-sim32.", "Windows: 64-bit Vornic + 32-bit simulator"),
    ("windows32.", "Windows: 32-bit Vornic + 32-bit simulator"),
    ("other-vornic.", "another vornic.exe, in a prefix of its own, throughout"),
]
SKIP_MARK = "NOT RUN: "


def group_of(name):
    for prefix, label in GROUPS:
        if name.startswith(prefix):
            return label
    return "other tests"


def main():
    cases = ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
    counts = {}
    reasons = {}
    for case in cases:
        label = group_of(case.get("name", ""))
        counts.setdefault(label, [0, 0, 0])
        output = case.findtext("system-out") or ""
        if case.get("status") == "run" and case.find("failure") is None:
            counts[label][0] += 1
        elif case.find("skipped") is not None and "SKIP_RETURN_CODE" in case.find("skipped").get("message", ""):
            # A test that says it cannot run here: counted as not run, never as passed.
            counts[label][2] += 1
            for line in output.splitlines():
                if line.startswith(SKIP_MARK):
                    reasons.setdefault(label, line[len(SKIP_MARK):])
        else:
            counts[label][1] += 1
    order = [label for _, label in GROUPS] + ["other tests"]
    width = max(len(label) for label in counts) if counts else 0
    print("Summary by kind of test and by pairing:")
    for label in order:
        if label not in counts:
            continue
        passed, failed, skipped = counts[label]
        line = f"  {label + ':':<{width + 1}} {passed} passed, {failed} failed"
        if skipped:
            line += f", {skipped} not run"
            if label in reasons:
                line += f" ({reasons[label]})"
        print(line)
    totals = [sum(column) for column in zip(*counts.values())] if counts else [0, 0, 0]
    print(f"total: {totals[0]} passed, {totals[1]} failed, {totals[2]} skipped")


if __name__ == "__main__":
    main()
