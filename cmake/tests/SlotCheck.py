#!/usr/bin/env python3
"""The locator's two rules (core/Singleton.h): a slot holds an interface, and a slot is read with Require().

1. Every `Singleton<T>` outside tests names an interface (`IName`), or a type the allow-list below names with its
   reason (the engine's runtime, and the few classes the game's design keeps under their own class).
2. Every `Singleton<T>::Get()` or `::GetShared()` outside tests says on its line why an empty slot is legal there: a
   `//` comment on the same line, or a comment line directly above. A reader without a reason uses Require(), which
   names the missing interface instead of handing out null.

Tests, fuzz targets and benchmarks are not read; nor are comments and literals (an example in a comment is no use).

    SlotCheck.py --root SOURCE_DIR [--no-allow-list] [--allow TYPE] [--pending-type TYPE] [--pending-file PATH]

Exits 1 naming every file, line and type that break a rule.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
from TreeCheck import StripCode  # noqa: E402  (comments, literals and directives blanked, lines kept)

# Concrete types that may fill a slot, each with the reason; matched on the type's last name.
ALLOWED = [
    ("Runtime", "the engine's runtime: the one object the platform hands the game, under its own class"),
    ("SpeedManager", "the driving warning: the game installs it under its own class, by design"),
    ("NetworkLogManager", "the crash reports of published log lines: the game gives it no interface, by design"),
]

# Files whose Get() calls are being given their reasons, and the concrete slot types being made interfaces, while the
# work is under way. The check fails on an entry that no longer matches anything, so none is left behind.
PENDING_GET_FILES = []
PENDING_CONCRETE = []

SOURCE_SUFFIXES = (".h", ".cpp")
NAME = r"[A-Za-z_]\w*"
# Singleton<...> with its type (no nested template arguments in a slot type), then what the code does with it.
SLOT = re.compile(rf"\bSingleton\s*<\s*((?:{NAME}\s*::\s*)*{NAME})\s*>(\s*::\s*(GetShared|Get)\s*\()?")
INTERFACE = re.compile(r"^I[A-Z]\w*$")
# The template itself, and the names it declares for T, are no slot of a type.
TEMPLATE_FILES = ("core/Singleton.h",)


def Slots(text):
    """(line, type, read) of every slot the code names; read is "Get", "GetShared" or None."""
    code = StripCode(text)
    found = []
    for match in SLOT.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        found.append((line, re.sub(r"\s+", "", match.group(1)), match.group(3)))
    return found


def HasReason(lines, line):
    """A `//` comment on the line, or a comment line right above it."""
    if "//" in lines[line - 1]:
        return True
    return line >= 2 and lines[line - 2].lstrip().startswith("//")


def Scan(root):
    """(path, concrete hits, unexplained Get hits) per source file of the client."""
    for path in TreeCheck.SourceFiles(root, SOURCE_SUFFIXES):
        if TreeCheck.IsTestOrTool(path) or path in TEMPLATE_FILES:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        if "Singleton" not in text:
            continue
        lines = text.split("\n")
        concrete = []
        unexplained = []
        for line, slotType, read in Slots(text):
            if not INTERFACE.match(slotType.split("::")[-1]):
                concrete.append((line, slotType))
            if read is not None and not HasReason(lines, line):
                unexplained.append((line, f"{slotType}>::{read}()"))
        yield path, concrete, unexplained


def Check(root, allowed, pendingConcrete, pendingGetFiles):
    problems = []
    scanned = list(Scan(root))
    excused = set(allowed) | set(pendingConcrete)
    usedPending = set()
    for path, concrete, _ in scanned:
        for line, slotType in concrete:
            last = slotType.split("::")[-1]
            if last in pendingConcrete:
                usedPending.add(last)
            if last not in excused:
                problems.append(f"{path}:{line}: Singleton<{slotType}> holds a concrete type: install it under its "
                                f"interface (or name it with its reason in the allow-list of SlotCheck.py)")
    problems.extend(f"SlotCheck.py: the pending concrete type {name} fills no slot now: delete it"
                    for name in pendingConcrete if name not in usedPending)
    problems.extend(TreeCheck.ExcusedHits(
        ((path, unexplained) for path, _, unexplained in scanned), pendingGetFiles,
        lambda path, line, text: (f"{path}:{line}: Singleton<{text} without a reason: say on the line why an empty "
                                  f"slot is legal here, or use Require()"),
        lambda path: f"SlotCheck.py: the pending file {path} reads every slot with a reason now: delete it"))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--no-allow-list", action="store_true",
                        help="ignore the allow-list and the pending entries (for trees of tests)")
    parser.add_argument("--allow", action="append", default=[], help="a further allowed type (for trees of tests)")
    parser.add_argument("--pending-type", action="append", default=[], help="a further pending concrete type")
    parser.add_argument("--pending-file", action="append", default=[], help="a further pending file of Get() calls")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    listed = not args.no_allow_list
    allowed = ([name for name, _ in ALLOWED] if listed else []) + args.allow
    problems = Check(root, allowed, (PENDING_CONCRETE if listed else []) + args.pending_type,
                     (PENDING_GET_FILES if listed else []) + args.pending_file)
    if problems:
        print("\n".join(problems))
        print(f"slot check: {len(problems)} problem(s); the allow-list is in {__file__}")
        return 1
    print("slot check: every slot holds an interface or an allowed type, and every Get() says why it may be empty")
    return 0


if __name__ == "__main__":
    sys.exit(main())
