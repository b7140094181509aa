#!/usr/bin/env python3
"""The option rows echo the user's values only through the one quoting function.

A row of an option table takes its values as `Values v` (app/common/OptionValues.h) and refuses a bad one with a
message. The value is the user's text, as long and as strange as they typed it: a pasted file, a terminal command,
a line break that forges a log line, a right-to-left override that shows "gnp.exe" as "exe.png". So a message
quotes it through `Echo` (or `AppOptions::Quote`, which wraps Echo in quotes): one line, its first 256 bytes and its
length, control bytes and bidirectional controls escaped. In every client source that includes
app/common/OptionValues.h, a value `NAME[i]` of a `Values NAME` parameter inside a message (the arguments of
`Bad(`, `Fail(` or `Format(`) must be `Echo(NAME[i])`, `Quote(NAME[i])` or its length (`NAME[i].size()`);
anything else is refused. Comments and string literals are not read; test code (a `tests/` folder), fuzz targets
and benchmarks are not read; build folders are not read.

    OptionEchoCheck.py --root SOURCE_DIR

Exits 1 naming every file, line and value echoed raw; 0 otherwise.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
from TreeCheck import StripCode  # noqa: E402  (comments, literals and directives blanked, lines kept)

SOURCE_SUFFIXES = (".h", ".cpp")
OPTION_VALUES = re.compile(r'#\s*include\s+"app/common/OptionValues\.h"')
VALUES_PARAMETER = re.compile(r"\bValues\s+(\w+)\s*[,)]")
MESSAGE_CALL = re.compile(r"\b(?:Bad|Fail|Format)\s*\(")
QUOTER_BEFORE = re.compile(r"\b(?:Echo|Quote)\s*\(\s*$")
AFTER_QUOTED = re.compile(r"\s*\)")
LENGTH_AFTER = re.compile(r"\s*\.\s*(?:size|length)\s*\(\s*\)")


def ClosingParen(code, opening):
    """The index of the parenthesis that closes the one at `opening` (literals are blank), or the end."""
    depth = 0
    for i in range(opening, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def RawEchoes(text):
    """(line, value) of every value of a Values parameter that a message takes raw."""
    if not OPTION_VALUES.search(text):
        return []
    code = StripCode(text)
    names = sorted(set(VALUES_PARAMETER.findall(code)))
    if not names:
        return []
    value = re.compile(r"\b(?:" + "|".join(re.escape(name) for name in names) + r")\s*\[[^\[\]]*\]")
    found = {}
    for call in MESSAGE_CALL.finditer(code):
        start = call.end() - 1
        end = ClosingParen(code, start)
        for hit in value.finditer(code, start, end):
            quoted = QUOTER_BEFORE.search(code, max(0, hit.start() - 64), hit.start()) and AFTER_QUOTED.match(code, hit.end())
            if quoted or LENGTH_AFTER.match(code, hit.end()):
                continue
            line = code.count("\n", 0, hit.start()) + 1
            found[(line, hit.start())] = re.sub(r"\s+", "", hit.group(0))
    return [(line, text) for (line, _), text in sorted(found.items())]


def Check(root):
    problems = []
    for path in TreeCheck.SourceFiles(root, SOURCE_SUFFIXES):
        if TreeCheck.IsTestOrTool(path):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            hits = RawEchoes(f.read())
        problems.extend(f"{path}:{line}: {text} is echoed raw in a message (write Echo({text}))" for line, text in hits)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    args = parser.parse_args()
    problems = Check(os.path.abspath(args.root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"option echo check: {len(problems)} problem(s)")
        return 1
    print("option echo check: every option value a message echoes goes through Echo")
    return 0


if __name__ == "__main__":
    sys.exit(main())
