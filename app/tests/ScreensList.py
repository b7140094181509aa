#!/usr/bin/env python3
"""docs/Screens.md's table of every layout against the layouts on disk and the client's command line.

Passes when every layout document of standin/content has exactly one row, every row names a layout on disk, every
row has the command that shows it (but a layout that draws nothing, a bare canvas), a row shown inside another screen names a listed layout, and every option of every
command is one the client's --help lists. Also reads a few damaged tables in a scratch folder: each is refused with
its reason, never read as rows; and judges a scratch dump's layouts shown or not, by the documents its graphics name
or by their paths, its damaged lines left alone. Prints one line per finding and "N passed, N failed".
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import types

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_screens():
    path = os.path.join(ROOT, "scripts", "screens")
    # The script has no ".py" name, so it is read and run as a module of its own.
    module = types.ModuleType("screens")
    module.__file__ = path
    sys.modules["screens"] = module
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


def help_options(client):
    """Every option the client's --help names."""
    text = subprocess.run([client, "--help"], capture_output=True, text=True, timeout=60).stdout
    return set(re.findall(r"(?<![\w-])(--[a-z][a-z0-9-]*)", text))


def table_findings(screens, client):
    findings = []
    rows = screens.read_table()
    on_disk = screens.layouts_on_disk()
    listed = {}
    for layout, options, inside in rows:
        listed.setdefault(layout, []).append((options, inside))
    for layout in sorted(on_disk):
        if layout not in listed:
            findings.append(f"{layout}: on disk, but no row of docs/Screens.md names it")
        elif len(listed[layout]) > 1:
            findings.append(f"{layout}: {len(listed[layout])} rows; a layout has one")
    quiet = screens.layouts_drawing_nothing()
    known = help_options(client)
    if "--screenshot" not in known:
        findings.append(f"the client's --help names no --screenshot: {sorted(known)[:10]}")
    for layout, options, inside in rows:
        if layout not in on_disk:
            findings.append(f"{layout}: a row, but no such layout in standin/content")
        if not options and layout not in quiet:
            findings.append(f"{layout}: no command, and it draws something")
        for option in options:
            if option.startswith("--") and option not in known:
                findings.append(f"{layout}: its command's {option} is not an option of the client")
        for own in ("--screen", "--screenshot", "--ui-dump", "--data-dir"):
            if own in options:
                findings.append(f"{layout}: its command gives {own}, which the screens run gives itself")
        if inside and inside not in listed:
            findings.append(f"{layout}: shown inside {inside}, which is no row")
        if inside == layout:
            findings.append(f"{layout}: shown inside itself")
    return findings, len(rows)


# Damaged tables: each is refused with a reason holding the text.
DAMAGED = [
    ("no heading", "# Screens\n\n| layout | command | inside |\n|---|---|---|\n| `a` | `--x` | |\n", "no heading"),
    ("other columns", "## Every layout\n\n| layout | options |\n|---|---|\n| `a` | `--x` |\n", "columns"),
    ("a plain cell", "## Every layout\n\n| layout | command | inside |\n|---|---|---|\n| a | `--x` | |\n",
     "not one code span"),
    ("an open quote", "## Every layout\n\n| layout | command | inside |\n|---|---|---|\n| `a` | `--x 'y` | |\n",
     "does not parse"),
    ("a short row", "## Every layout\n\n| layout | command | inside |\n|---|---|---|\n| `a` | `--x` |\n", "cells"),
    ("no rows", "## Every layout\n\n| layout | command | inside |\n|---|---|---|\n\n## Next\n", "no rows"),
]


def damaged_findings(screens):
    findings = []
    with tempfile.TemporaryDirectory(prefix="screens-list-") as scratch:
        for name, text, reason in DAMAGED:
            path = os.path.join(scratch, "Screens.md")
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            try:
                rows = screens.read_table(path)
                findings.append(f"damaged table '{name}' read as {rows}")
            except screens.BadInput as error:
                if reason not in str(error):
                    findings.append(f"damaged table '{name}' refused for '{error}', not '{reason}'")
        good = ("## Every layout\n\n| layout | command | inside |\n|---|---|---|\n"
                "| `ui/a/A` | `--popup-sample message --screenshot-on 'popup-sample: message opened'` | |\n"
                "| `ui/a/Row` | `--x` | `ui/a/A` |\n\n## After\n| `ui/b` | `--y` | |\n")
        path = os.path.join(scratch, "Screens.md")
        with open(path, "w", encoding="utf-8") as file:
            file.write(good)
        rows = screens.read_table(path)
        expected = [("ui/a/A", ["--popup-sample", "message", "--screenshot-on", "popup-sample: message opened"], ""),
                    ("ui/a/Row", ["--x"], "ui/a/A")]
        if rows != expected:
            findings.append(f"the good table read as {rows}, not {expected}")
    return findings, len(DAMAGED) + 1


# A dump as the client writes it, with lines a damaged dump may hold: a panel document built twice under other root
# names, a row document inside it, a graphic made in code, and lines that say nothing.
SCRATCH_DUMP = "\n".join([
    '{"path":"MapRoot/Canvas/AttackingRooms","kind":"image","rect":[0,0,9,9],"color":[0,0,0,255],'
    '"documents":["ui/map/MapScene","ui/map/Rooms"]}',
    '{"path":"MapRoot/Canvas/DefendingRooms/List/Cell 0/Label","kind":"text","rect":[0,0,9,9],"color":[0,0,0,255],'
    '"documents":["ui/map/MapScene","ui/map/Rooms","ui/map/RoomRow"]}',
    '{"path":"MapRoot/Canvas/Backdrop","kind":"image","rect":[0,0,9,9],"color":[0,0,0,255]}',
    '{"path":"MapRoot/Canvas/Odd","kind":"image","rect":[0,0,9,9],"color":[0,0,0,255],"documents":"ui/map/Odd"}',
    '{"path":"MapRoot/Canvas/Odder","kind":"image","rect":[0,0,9,9],"color":[0,0,0,255],"documents":[7]}',
    '{"path":["MapRoot","Listed"],"kind":"image"}',
    '["ui/map/Array"]',
    '{"path":"MapRoot/Canvas/Cut',
    "",
])

# (layout, its root node's name, shown?)
SHOWN_CASES = [
    ("ui/map/Rooms", "Rooms", True),            # its root renamed twice: found by its key
    ("ui/map/RoomRow", "RoomRow", True),        # its rows renamed "Cell N": found by its key
    ("ui/map/MapScene", "MapRoot", True),       # by its key and by its root on the paths
    ("ui/a/Backdrop", "Backdrop", True),        # by a node on a path of a line that names no documents
    ("ui/map/Other", "Other", False),           # neither
    ("ui/map", "Canvas2", False),               # a key that only begins some documents' keys
    ("ui/map/Odd", "NotOnAPath", False),        # named only by a field that is no list
    ("ui/map/Array", "Listed", False),          # named only by lines that are no entries
    ("ui/map/Empty", "", False),                # a document without a root name
]


def shown_findings(screens):
    findings = []
    with tempfile.TemporaryDirectory(prefix="screens-shown-") as scratch:
        path = os.path.join(scratch, "dump.jsonl")
        with open(path, "w", encoding="utf-8") as file:
            file.write(SCRATCH_DUMP)
        shown = screens.shown_in_dump(path)
        for layout, root, expected in SHOWN_CASES:
            if screens.is_shown(layout, root, shown) != expected:
                findings.append(f"{layout} (root {root!r}) judged {'not ' if expected else ''}shown by the dump")
    return findings, len(SHOWN_CASES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--client", required=True)
    arguments = parser.parse_args()
    screens = load_screens()
    passed = failed = 0
    for findings, cases in (table_findings(screens, arguments.client), damaged_findings(screens),
                            shown_findings(screens)):
        for finding in findings:
            print(f"FAIL {finding}")
        failed += len(findings)
        passed += max(0, cases - len(findings))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
