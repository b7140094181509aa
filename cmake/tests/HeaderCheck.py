#!/usr/bin/env python3
"""Every header of the tree compiles on its own.

A header includes what it uses, so that a file may include it first, alone, in any order. Each header is compiled
as the only line of a translation unit (`#include "path/Header.h"`, syntax only: nothing is generated), with the
flags the build gives the sources of its own folder (include folders, definitions, the language standard and the
warnings, from the build's compile_commands.json); a folder without a source of its own takes those of the nearest
folder above it with a source in it or below it. Headers run side by side, each within a time limit. A header with
no built source in its top folder (the benchmarks of a build without them) cannot be judged here and is named as
such. The build does not prove this by itself: a source that includes its own header first instantiates the
header's templates only at its end, where its later includes have completed their types.

To keep a second run short, the headers that compiled are remembered with the files they read (in the build
folder); such a header is compiled again only once one of those files, or its flags, changed.

    HeaderCheck.py --root SOURCE_DIR --build BUILD_DIR [--jobs N] [--timeout SECONDS] [--only TEXT]
                   [--shard K/N] [--compiler PATH] [--no-cache]

Exits 1 naming every header that does not compile alone, with the compiler's first lines; 0 otherwise.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402

HEADER_SUFFIXES = (".h", ".hpp")
CACHE_NAME = "passed"
# The compiler's lines kept for a header that fails: the first error and where it was included from.
KEPT_LINES = 12
# Flags that change what a header means (folders searched, definitions, language, warnings, target features).
KEPT_PREFIXES = ("-I", "-D", "-U", "-std=", "-W", "-f", "-m", "-isystem", "-iquote", "-idirafter", "-include")
# Flags that take their value as the next word.
SEPARATE_VALUES = {"-I", "-D", "-U", "-isystem", "-iquote", "-idirafter", "-include", "-o", "-c", "-MF", "-MT", "-MQ",
                   "-x", "-Xclang", "-target"}
# Flags that each source of a folder adds to what its headers are compiled with.
MERGED_PREFIXES = ("-I", "-D", "-isystem", "-iquote", "-idirafter")
# Kept flags that do not matter for a syntax check and only slow it down (sanitizers, fuzzing instrumentation).
DROPPED_PREFIXES = ("-fsanitize", "-fno-sanitize", "-fno-omit-frame-pointer", "-fprofile", "-fcoverage")


def Words(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def SyntaxFlags(words):
    """The flags of one compile command that bear on what its headers mean, without the source and output."""
    flags = []
    i = 1
    while i < len(words):
        word = words[i]
        value = None
        if word in SEPARATE_VALUES and i + 1 < len(words):
            value = words[i + 1]
            i += 1
        i += 1
        if word.startswith(DROPPED_PREFIXES) or not word.startswith(KEPT_PREFIXES):
            continue
        flags.extend([word] if value is None else [word, value])
    return flags


def Options(flags):
    """The flags as (flag, value) pairs: a flag that takes the next word has it as its value, others None."""
    pairs = []
    i = 0
    while i < len(flags):
        if flags[i] in SEPARATE_VALUES and i + 1 < len(flags):
            pairs.append((flags[i], flags[i + 1]))
            i += 2
        else:
            pairs.append((flags[i], None))
            i += 1
    return pairs


def MacroOf(flag, value):
    """The macro a -D option defines, else None."""
    if flag == "-D" and value is not None:
        return value.split("=", 1)[0]
    if flag.startswith("-D") and len(flag) > 2:
        return flag[2:].split("=", 1)[0]
    return None


def MergeFlags(kept, more):
    """Adds to kept the include folders and definitions of more that it lacks."""
    options = Options(kept)
    macros = {MacroOf(flag, value) for flag, value in options} - {None}
    for flag, value in Options(more):
        if not flag.startswith(MERGED_PREFIXES) or (flag, value) in options:
            continue
        macro = MacroOf(flag, value)
        if macro is not None and macro in macros:
            continue
        macros.add(macro)
        options.append((flag, value))
        kept.extend([flag] if value is None else [flag, value])


def ReadBuild(root, build):
    """For each source folder of the tree (relative to root), the flags its first built source gets, and the
    build's compiler."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    root = os.path.realpath(root)
    folders = {}
    compiler = None
    for entry in sorted(entries, key=lambda e: e["file"]):
        source = os.path.realpath(os.path.join(entry.get("directory", ""), entry["file"]))
        relative = os.path.relpath(source, root)
        if relative.startswith("..") or relative.split(os.sep)[0].startswith("build"):
            continue
        relative = relative.replace(os.sep, "/")
        words = Words(entry)
        compiler = compiler or words[0]
        flags = SyntaxFlags(words)
        folder = os.path.dirname(relative)
        if folder not in folders:
            folders[folder] = flags
        else:
            # A folder's sources may belong to several targets (a test folder's programs): its headers may use
            # what any of them is given, so the include folders and definitions of each are added (a macro the
            # first defined keeps its first value).
            MergeFlags(folders[folder], flags)
    return folders, compiler


def FlagsFor(header, folders):
    """The flags of the header's folder; else of the nearest folder above it that has a source in it or below it
    (an interface folder's headers take their library's, "map/api" those of "map/..."); None when none has, up to
    the top folder of the tree (whose folders are separate libraries)."""
    folder = os.path.dirname(header)
    while folder:
        if folder in folders:
            return folders[folder]
        below = sorted(name for name in folders if name.startswith(folder + "/"))
        if below:
            return folders[below[0]]
        folder = os.path.dirname(folder)
    return folders.get("")


DIGESTS = {}


def Digest(path):
    """The file's SHA-256, or None when it cannot be read; each file is read once a run (headers share most)."""
    path = os.path.normpath(path)
    if path not in DIGESTS:
        DIGESTS[path] = ReadDigest(path)
    return DIGESTS[path]


def ReadDigest(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except OSError:
        return None


def ReadDependencies(path):
    """The files a make-style dependency file names (the header's own and every file it read)."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read().replace("\\\n", " ")
    except OSError:
        return []
    _, _, files = text.partition(": ")
    return [word.replace("\\ ", " ") for word in shlex.split(files.replace("\\ ", "\\\\ "))]


def StillPasses(remembered, flags):
    """Whether a header that compiled before would compile now: same flags, and every file it read unchanged."""
    if remembered is None or remembered.get("flags") != flags:
        return False
    return bool(remembered.get("files")) and all(
        Digest(path) == digest for path, digest in remembered["files"].items())


def Compile(compiler, root, header, flags, timeout, scratch):
    """Compiles the header alone: (passed, output lines, {file read: digest})."""
    depfile = os.path.join(scratch, hashlib.sha256(header.encode()).hexdigest() + ".d")
    command = [compiler, *flags, "-fsyntax-only", "-MD", "-MF", depfile, "-MT", "header", "-x", "c++", "-"]
    try:
        run = subprocess.run(command, input=f'#include "{header}"\n', capture_output=True, text=True,
                             errors="replace", timeout=timeout, cwd=root)
    except subprocess.TimeoutExpired:
        return False, [f"did not compile within {timeout:g} s"], {}
    lines = (run.stdout + run.stderr).splitlines()
    if run.returncode != 0:
        return False, lines[:KEPT_LINES] or [f"the compiler exited {run.returncode}"], {}
    files = {os.path.normpath(os.path.join(root, path)): Digest(os.path.join(root, path))
             for path in ReadDependencies(depfile) if path != "-"}
    return True, lines, files


def ParseShard(text):
    """"K/N" with 1 <= K <= N, as the pair (K, N)."""
    try:
        share, shares = (int(part) for part in text.split("/"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"not K/N: {text!r}") from None
    if not 1 <= share <= shares:
        raise argparse.ArgumentTypeError(f"no share {share} of {shares}")
    return share, shares


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="a configured build folder with compile_commands.json")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=120.0, help="seconds one header may take")
    parser.add_argument("--only", default="", help="check only the headers whose path holds this text")
    parser.add_argument("--shard", default="1/1", type=ParseShard,
                        help="K/N: check only the K-th of N even shares of the headers, so that N runs share them")
    parser.add_argument("--compiler", help="the compiler (the build's own by default)")
    parser.add_argument("--no-cache", action="store_true", help="compile every header, remembered or not")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    build = os.path.abspath(args.build)
    folders, compiler = ReadBuild(root, build)
    compiler = args.compiler or compiler
    if compiler is None:
        print(f"header check: {build}/compile_commands.json names no source of {root}")
        return 1

    share, shares = args.shard
    shared = [path for index, path in enumerate(TreeCheck.SourceFiles(root, HEADER_SUFFIXES))
              if index % shares == share - 1]
    headers = [path for path in shared if args.only in path]
    unjudged = [header for header in headers if FlagsFor(header, folders) is None]
    judged = [header for header in headers if header not in unjudged]

    scratch = os.path.join(build, "header-check")
    os.makedirs(scratch, exist_ok=True)
    # One file per share: shares run side by side.
    cache_path = os.path.join(scratch, f"{CACHE_NAME}-{share}-of-{shares}.json")
    cache = {}
    if not args.no_cache:
        try:
            with open(cache_path, encoding="utf-8") as f:
                cache = json.load(f)
        except (OSError, ValueError):
            cache = {}

    def Check(header):
        flags = FlagsFor(header, folders)
        if StillPasses(cache.get(header), flags):
            return header, True, [], cache[header], True
        passed, lines, files = Compile(compiler, root, header, flags, args.timeout, scratch)
        return header, passed, lines, {"flags": flags, "files": files}, False

    failures = []
    remembered = {}
    reused = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for header, passed, lines, record, cached in pool.map(Check, judged):
            if passed:
                remembered[header] = record
                reused += cached
            else:
                failures.append(f"{header} does not compile on its own:\n    " + "\n    ".join(lines))

    # The share's headers outside this run's --only keep what was remembered of them.
    merged = {path: record for path, record in cache.items() if path in shared and args.only not in path}
    merged.update(remembered)
    with open(cache_path + ".new", "w", encoding="utf-8") as f:
        json.dump(merged, f)
    os.replace(cache_path + ".new", cache_path)

    for failure in failures:
        print(failure)
    if unjudged:
        print(f"header check: {len(unjudged)} header(s) have no built source in their folder or above and are not "
              f"judged in this build: " + ", ".join(unjudged))
    print(f"header check: {len(judged) - len(failures)} of {len(judged)} header(s) compile on their own "
          f"({reused} unchanged since they last did)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
