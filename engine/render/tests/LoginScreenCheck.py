#!/usr/bin/env python3
"""Runs the built client to the login choice with --login none, dumps what its screen shows (--ui-dump) beside the
screenshot, and runs the legibility check (ruvadi-ui-check) on the dump at the client's screen size.

--expect fail: the screen must fail the check, with overlapping texts among its problems (the login scene's texts
piled at the top left corner, as it is drawn before its screens are laid out); --expect pass: it must pass on both
phone screens (1080x2340 and 1440x2560), its picture must be more than a flat colour, and the provider buttons must
be separate boxes, each with its label inside it. Prints the check's summary lines either way.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

SUMMARY = re.compile(r"ui-check .*: (\d+) graphics, (\d+) problems \(overlaps (\d+), off-screen (\d+), "
                     r"cut texts (\d+), contrast (\d+), small buttons (\d+)[^)]*\), (\d+) exempted")


SCREENS = ["1080x2340", "1440x2560"]


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def provider_boxes(dump):
    """The problems of the provider buttons: fewer than two shown, two boxes overlapping, a label outside its box."""
    entries = [json.loads(line) for line in open(dump, encoding="utf-8") if line.strip()]
    boxes = [e for e in entries if e.get("button") and "/ProviderButtons/" in e["path"]]
    problems = []
    if len(boxes) < 2:
        problems.append(f"{len(boxes)} provider buttons shown")
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if overlap(a["rect"], b["rect"]):
                problems.append(f"{a['path']} and {b['path']} overlap")
        labels = [e for e in entries if e["kind"] == "text" and e["path"].startswith(a["path"] + "/")]
        if not labels:
            problems.append(f"{a['path']} has no label")
        problems += [f"{t['path']} lies outside {a['path']}" for t in labels if not inside(t["glyphs"], a["rect"])]
    return problems


def run_screen(args, screen):
    """Runs the client on the screen and checks its dump (and picture, when passing); the exit code."""
    name = screen.replace("x", "-")
    picture = os.path.join(args.work, f"login-{name}.png")
    dump = os.path.join(args.work, f"login-{name}.jsonl")
    run = subprocess.run([args.client, "--login", "none", "--data-dir", os.path.join(args.work, f"data-{name}"),
                          "--screen", screen, "--screenshot", picture, "--ui-dump", dump],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        print(run.stdout[-4000:], run.stderr[-4000:], sep="\n")
        print(f"the client exited with {run.returncode}")
        return 1
    if not re.search(r"^ui dump .*login-[0-9-]+\.jsonl \d+ graphics frame \d+$", run.stdout + run.stderr, re.M):
        print("the client printed no 'ui dump' line")
        return 1
    command = [args.check, dump, "--screen", screen]
    if args.expect == "pass":
        command += ["--picture", picture]
    check = subprocess.run(command, capture_output=True, text=True, timeout=120)
    summary = SUMMARY.search(check.stderr)
    if summary is None:
        print(check.stdout, check.stderr, sep="\n")
        print("the check printed no summary")
        return 1
    print(summary.group(0))
    print("\n".join(line for line in check.stderr.splitlines() if line.startswith("picture ")))
    graphics, problems, overlaps = (int(summary.group(i)) for i in (1, 2, 3))
    listed = [line for line in check.stdout.splitlines() if line and not line.startswith("picture:")]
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
        print(f"expected the login choice to pass the check at {screen}; exit {check.returncode}")
        return 1
    boxes = provider_boxes(dump)
    if boxes:
        print("\n".join(boxes))
        print(f"expected the provider buttons as separate boxes with their labels inside at {screen}")
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--check", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--expect", choices=["fail", "pass"], required=True)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    screens = SCREENS if args.expect == "pass" else SCREENS[:1]
    return max(run_screen(args, screen) for screen in screens)


if __name__ == "__main__":
    sys.exit(main())
