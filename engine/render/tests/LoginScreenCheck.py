#!/usr/bin/env python3
"""Runs the built client to the login choice with --login none, dumps what its screen shows (--ui-dump) beside the
screenshot, and runs the legibility check (ruvadi-ui-check) on the dump at the client's screen size.

--expect fail: the screen must fail the check, with overlapping texts among its problems (the login scene's texts
piled at the top left corner, as it is drawn before its screens are laid out); --expect pass: it must pass.
Prints the check's summary line either way.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

SUMMARY = re.compile(r"ui-check .*: (\d+) graphics, (\d+) problems \(overlaps (\d+), off-screen (\d+), "
                     r"cut texts (\d+), contrast (\d+), small buttons (\d+)\), (\d+) exempted")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--check", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--expect", choices=["fail", "pass"], required=True)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    picture = os.path.join(args.work, "login.png")
    dump = os.path.join(args.work, "login.jsonl")
    run = subprocess.run([args.client, "--login", "none", "--data-dir", os.path.join(args.work, "data"),
                          "--screenshot", picture, "--ui-dump", dump],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        print(run.stdout[-4000:], run.stderr[-4000:], sep="\n")
        print(f"the client exited with {run.returncode}")
        return 1
    if not re.search(r"^ui dump .*login\.jsonl \d+ graphics frame \d+$", run.stdout + run.stderr, re.M):
        print("the client printed no 'ui dump' line")
        return 1
    check = subprocess.run([args.check, dump, "--screen", "1080x2340"], capture_output=True, text=True,
                           timeout=120)
    summary = SUMMARY.search(check.stderr)
    if summary is None:
        print(check.stdout, check.stderr, sep="\n")
        print("the check printed no summary")
        return 1
    print(summary.group(0))
    graphics, problems, overlaps = (int(summary.group(i)) for i in (1, 2, 3))
    listed = [line for line in check.stdout.splitlines() if line]
    if len(listed) != problems:
        print(f"the check listed {len(listed)} problems and counted {problems}")
        return 1
    if args.expect == "fail":
        if check.returncode != 1 or overlaps == 0 or graphics == 0:
            print(check.stdout[-4000:])
            print(f"expected the login choice to fail the check with overlaps; exit {check.returncode}")
            return 1
        return 0
    if check.returncode != 0:
        print(check.stdout[-4000:])
        print(f"expected the login choice to pass the check; exit {check.returncode}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
