"""What the source tree checks share: walking the sources, blanking their comments and literals, and running a
check on planted scratch trees."""

import argparse
import os
import re
import shutil
import subprocess


def SourceFiles(root, suffixes):
    """The source files below root, as sorted paths relative to it, outside build folders and hidden ones."""
    for directory, subdirs, files in os.walk(root):
        relative = os.path.relpath(directory, root)
        if relative == ".":
            subdirs[:] = [d for d in subdirs if not d.startswith("build") and not d.startswith(".")]
        else:
            subdirs[:] = [d for d in subdirs if not d.startswith(".")]
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(suffixes):
                path = os.path.join(relative, name)
                yield path.replace(os.sep, "/").removeprefix("./")


# Folders whose code is no part of the client: any tests/ folder, the fuzz targets and the benchmarks.
TEST_FOLDER = "tests"
TOOL_ROOTS = ("fuzz/", "bench/")


def IsTestOrTool(path):
    """Whether a source file (relative to the tree) belongs to tests, fuzz targets or benchmarks."""
    return TEST_FOLDER in path.split("/")[:-1] or path.startswith(TOOL_ROOTS)


def ExcusedHits(found, excused, refusal, stale):
    """The problems of a check that refuses hits in files, less the files a list excuses for now.

    found yields (path, hits) with hits a list of (line, text); refusal(path, line, text) is the problem a hit makes,
    and stale(path) the problem of an excused file that no longer has any hit (so the list never keeps a stale entry).
    """
    problems = []
    used = set()
    for path, hits in found:
        if not hits:
            continue
        if path in excused:
            used.add(path)
            continue
        problems.extend(refusal(path, line, text) for line, text in hits)
    problems.extend(stale(path) for path in excused if path not in used)
    return problems


def Finish(failures, passed):
    """A check test's exit status: each failure printed and 1, or the line that says it passed and 0."""
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(passed)
    return 0


def TestMain(description, run, passed, options=()):
    """A check test's program: its command line (--work, a scratch folder each case rewrites a folder inside, and
    each (flag, settings) of options), then run(arguments)'s failures finished as Finish does."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--work", required=True, help="a scratch folder; each case rewrites a folder inside it")
    for flag, settings in options:
        parser.add_argument(flag, **settings)
    return Finish(run(parser.parse_args()), passed)


def WriteTree(root, files):
    """A fresh scratch tree at root holding files (path: text)."""
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def Judge(name, command, code, present, absent):
    """Runs a check on a scratch tree; what is wrong with its exit status and output, as failure texts."""
    run = subprocess.run(command, capture_output=True, text=True)
    output = run.stdout + run.stderr
    failures = []
    if run.returncode != code:
        failures.append(f"{name}: exit {run.returncode}, expected {code}\n{output}")
    for line in present:
        if line not in output:
            failures.append(f"{name}: the output lacks {line!r}\n{output}")
    for line in absent:
        if line in output:
            failures.append(f"{name}: the output names {line!r}\n{output}")
    return failures


DIRECTIVE = re.compile(r"[ \t]*#")
TOKEN = re.compile(r"\n|//|/\*|[\"']")
RAW_PREFIXES = ("u8R", "uR", "UR", "LR", "R")
RAW_OPENING = re.compile(r"([^()\\\s]{0,16})\(")
LITERAL_BODY = {q: re.compile(rf"(?:[^{q}\\\n]|\\.)*", re.S) for q in ("\"", "'")}


def Blank(text):
    return "".join(ch if ch == "\n" else " " for ch in text)


def SkipDirective(text, i, out):
    """At a line start: a preprocessor directive emptied, with its continuation lines; returns where the line ends."""
    match = DIRECTIVE.match(text, i)
    if match is None:
        return i
    out.append(text[i:match.end() - 1])
    j = match.end()
    n = len(text)
    while j < n and text[j] != "\n":
        if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
            out.append("\n")
            j += 2
            continue
        j += 1
    return j


def RawPrefix(text, quote):
    """The length of the prefix (R, u8R, ...) that makes the quote at `quote` open a raw string, else 0."""
    for prefix in RAW_PREFIXES:
        start = quote - len(prefix)
        if start >= 0 and text.startswith(prefix, start):
            if start == 0 or not (text[start - 1].isalnum() or text[start - 1] == "_"):
                return len(prefix)
    return 0


def IsDigitSeparator(text, quote):
    """A quote inside a number (1'000, 0xFF'FF) rather than the start of a character literal (U'0', u8'a')."""
    k = quote
    while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "_'."):
        k -= 1
    return k < quote and text[k].isdigit()


def StripCode(text):
    """The code with comments, string and character literals blanked and preprocessor lines emptied; newlines stay
    so that positions keep their line numbers."""
    out = []
    n = len(text)
    i = SkipDirective(text, 0, out)
    while i < n:
        match = TOKEN.search(text, i)
        if match is None:
            out.append(text[i:])
            break
        start = match.start()
        token = match.group(0)
        if token == "\n":
            out.append(text[i:start + 1])
            i = SkipDirective(text, start + 1, out)
            continue
        if token == "//":
            out.append(text[i:start])
            end = text.find("\n", start)
            i = n if end < 0 else end
            continue
        if token == "/*":
            out.append(text[i:start])
            end = text.find("*/", start + 2)
            end = n if end < 0 else end + 2
            out.append(Blank(text[start:end]))
            i = end
            continue
        if token == "'" and IsDigitSeparator(text, start):
            out.append(text[i:start + 1])
            i = start + 1
            continue
        prefix = RawPrefix(text, start) if token == '"' else 0
        opening = RAW_OPENING.match(text, start + 1) if prefix else None
        if opening:
            closing = ")" + opening.group(1) + '"'
            end = text.find(closing, opening.end())
            end = n if end < 0 else end + len(closing)
            out.append(text[i:start - prefix])
            out.append(Blank(text[start - prefix:end]))
            i = end
            continue
        # A literal ends at its closing quote, or unterminated at the end of its line.
        end = LITERAL_BODY[token].match(text, start + 1).end()
        if end < n and text[end] == token:
            end += 1
        out.append(text[i:start])
        out.append(Blank(text[start:end]))
        i = end
    return "".join(out)
