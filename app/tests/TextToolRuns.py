#!/usr/bin/env python3
"""Runs the built ruvadi-text on a scratch folder, one step after another, as a table of steps.

A step passes when the program ends within the time allowed, is not killed by a signal or stopped by a sanitizer,
exits with the step's status, prints exactly the step's lines on standard output and, on standard error, nothing
when it succeeds or one line matching the step's pattern when it fails. After each step the folder holds exactly
the files the steps so far should have left (the step's `files` check, when it has one).
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

CORRUPT = b'{"ValueTable": 5}'


def table_entries(path):
    """(Key, Value, Context, Gender) of each entry of a table file, in order."""
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    assert list(table) == ["Created", "Edited", "ValueTable"], list(table)
    return [(e["Key"], e["Value"], e["TextMetaData"]["Context"], e["TextMetaData"]["Gender"])
            for e in table["ValueTable"]]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# Each step: a name, the arguments after the folder (None: no folder argument at all), the exit status, the lines
# on standard output, the pattern of the error line (None when it succeeds) and a check of the folder afterwards.
STEPS = [
    ("help", ["--help"], 0, None, None, None),
    ("set creates the table", ["set", "UI", "sample.title", "Text sample"], 0, [], None,
     lambda d: table_entries(os.path.join(d, "UI.json")) == [("sample.title", "Text sample", None, 0)]),
    ("set with context and gender", ["set", "UI", "a.b", "Hello", "--context", "greeting", "--gender", "1"], 0, [],
     None, lambda d: table_entries(os.path.join(d, "UI.json"))[1] == ("a.b", "Hello", "greeting", 1)),
    ("set keeps with --keep", ["set", "UI", "a.b", "Other", "--keep"], 0, [], None,
     lambda d: table_entries(os.path.join(d, "UI.json"))[1][1] == "Hello"),
    ("set a cinematic's table", ["set", "cinematics/intro-text", "d1.o1", "Left"], 0, [], None,
     lambda d: table_entries(os.path.join(d, "cinematics", "intro-text.json")) == [("d1.o1", "Left", None, 0)]),
    ("list the tables", ["list"], 0, ["UI", "cinematics/intro-text"], None, None),
    ("list a table", ["list", "UI"], 0, ["sample.title = Text sample", "a.b = Hello"], None, None),
    ("get a value", ["get", "UI", "a.b"], 0, ["Hello"], None, None),
    ("get a missing entry", ["get", "UI", "none"], 1, [], r"ruvadi-text: there is no entry none in the table UI",
     None),
    ("remove an entry", ["remove", "UI", "a.b"], 0, [], None,
     lambda d: [e[0] for e in table_entries(os.path.join(d, "UI.json"))] == ["sample.title"]),
    ("remove it again", ["remove", "UI", "a.b"], 1, [], r"ruvadi-text: there is no entry a\.b in the table UI", None),
    ("a refused table name", ["set", "../x", "k", "v"], 1, [], r"ruvadi-text: the table name \.\./x is refused: .*",
     lambda d: not os.path.exists(os.path.join(os.path.dirname(d), "x.json"))),
    ("a bad command line", ["set", "UI", "k"], 1, [], r"ruvadi-text: usage: ruvadi-text DIR set TABLE KEY VALUE .*",
     None),
    ("no arguments", None, 1, [], r"ruvadi-text: no folder and command given .*", None),
    ("write every table", ["write"], 0, [], None, None),
    ("write one table", ["write", "UI"], 0, [], None, None),
]

# With a corrupt table in the folder every command fails, and no file changes.
CORRUPT_STEPS = [
    ("set over a corrupt table", ["set", "Bad", "k", "v"]),
    ("set beside a corrupt table", ["set", "UI", "k", "v"]),
    ("write beside a corrupt table", ["write"]),
    ("list beside a corrupt table", ["list"]),
]


def run(tool, args, timeout):
    completed = subprocess.run([tool] + args, capture_output=True, timeout=timeout,
                               env=dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"))
    return completed.returncode, completed.stdout.decode("utf-8", "replace"), \
        completed.stderr.decode("utf-8", "replace")


def judge(name, status, out, err, want_status, want_lines, error_pattern):
    problems = []
    if status < 0:
        problems.append(f"killed by signal {-status}")
    if status != want_status:
        problems.append(f"exit status {status}, not {want_status}")
    lines = out.splitlines()
    if want_lines is not None and lines != want_lines:
        problems.append(f"printed {lines}, not {want_lines}")
    if want_lines is None and not (lines and lines[0].startswith("usage: ruvadi-text DIR list [TABLE]")):
        problems.append(f"printed {lines[:1]}, not the usage")
    errors = err.splitlines()
    if error_pattern is None and errors:
        problems.append(f"wrote {errors} on standard error")
    if error_pattern is not None and (len(errors) != 1 or not re.fullmatch(error_pattern, errors[0])):
        problems.append(f"wrote {errors} on standard error, not one line matching {error_pattern}")
    return [f"{name}: {problem}" for problem in problems]


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, folder)] = read_bytes(path)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--timeout", type=float, default=60.0)
    arguments = parser.parse_args()
    work = os.path.abspath(arguments.work)
    shutil.rmtree(work, ignore_errors=True)
    folder = os.path.join(work, "text")
    os.makedirs(folder)
    failures = []

    for name, args, want_status, want_lines, error_pattern, check in STEPS:
        status, out, err = run(arguments.tool, [] if args is None else [folder] + args, arguments.timeout)
        failures += judge(name, status, out, err, want_status, want_lines, error_pattern)
        if check is not None and not check(folder):
            failures.append(f"{name}: the folder holds {sorted(snapshot(folder))} with other content than expected")

    with open(os.path.join(folder, "Bad.json"), "wb") as f:
        f.write(CORRUPT)
    before = snapshot(folder)
    for name, args in CORRUPT_STEPS:
        status, out, err = run(arguments.tool, [folder] + args, arguments.timeout)
        failures += judge(name, status, out, err, 1, [],
                          r"ruvadi-text: could not read every table in .*: text table Bad is corrupt: .*; "
                          r"nothing was written")
        if snapshot(folder) != before:
            failures.append(f"{name}: the files changed")

    for failure in failures:
        print(failure)
    if failures:
        print(f"text tool runs: {len(failures)} problem(s)")
        return 1
    print(f"text tool runs: {len(STEPS) + len(CORRUPT_STEPS)} steps as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
