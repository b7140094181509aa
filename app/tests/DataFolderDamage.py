#!/usr/bin/env python3
"""Damages every file of a client's data folder in turn and runs the client on it.

The files are not listed by hand: a first run of the client on a fresh folder, a second one killed while its
last telemetry is on its way (which leaves what only a crash leaves, such as a spooled batch), and every road the
client documents (the table of DocumentedRoads.py, each case on a fresh folder of its own, all its runs) make the
folders whose files are taken, each kind of file from the first of them that left it. Every file of them is then
damaged in each way below, each case in a copy of its folder, and the client runs once on it, with the options of
the road that left the file (its last run that exits 0), so that the road reads it again. A case passes when the run

  - ends within the time allowed (nothing blocks on a FIFO or a huge file) and is not killed by a signal or a
    sanitizer;
  - exits 0 having reached the map (where that run reaches it on the sound folder), or exits 1 with a last line
    that names the failed step (never 0 without the map: the exit status tells the truth);
  - has moved the damaged file aside ("<name>.damaged-<time>") or named it in a warning or error line;
  - leaves the target of a planted symbolic link as it was, and never prints what it holds.

The first run, and each road whose folder gave a file, also checks that the client made every file of its folder
0600 and every folder 0700, and a second clean run on the same folder that each telemetry record reached the fake
server once. The list of files, each with the road it came from, is printed first.
As root, the unreadable case runs the client as the unprivileged user 65534, since root reads any file.

The roads' folders are those the road table's own runs keep (DocumentedRoads.py --road-folders): only a road that
kept none newer than the client runs here. A --prepare run makes and checks the folders and writes the cases to
--cases; runs with --shard K/N then each damage their share of them, side by side.
"""

import concurrent.futures
import dataclasses
import json
import os
import re
import shutil
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ClientRuns  # noqa: E402
import DocumentedRoads  # noqa: E402  (the roads, as data)

# What a planted link points at: a line of the kind an account list holds, which must never become client data.
LINK_SENTINEL = "root:x:0:0:root:/root:/bin/bash\n"
HUGE_BYTES = 8 * 1024 * 1024 * 1024
NOBODY = 65534


def cut(path, _):
    # About half, inside a record as a write cut short leaves it: never just after a line's end, where the file would
    # read as a shorter whole one.
    with open(path, "rb") as file:
        data = file.read()
    length = max(1, len(data) // 2) | 1
    while length > 1 and data[length - 1:length] == b"\n":
        length -= 1
    os.truncate(path, length)


def flip(path, _):
    with open(path, "r+b") as file:
        data = bytearray(file.read())
        # The middle third, at least one byte: text turns into bytes that are not UTF-8, records break.
        for i in range(len(data) // 3, max(len(data) // 3 + 1, 2 * len(data) // 3)):
            data[i] ^= 0xFF
        file.seek(0)
        file.write(data)


def folder(path, _):
    os.remove(path)
    os.mkdir(path, 0o700)
    with open(os.path.join(path, "inside"), "w") as file:
        file.write("a file inside a folder where a file belongs\n")


def symlink(path, link_target):
    os.remove(path)
    os.symlink(link_target, path)


def fifo(path, _):
    os.remove(path)
    os.mkfifo(path, 0o600)


def empty(path, _):
    os.truncate(path, 0)


def huge(path, _):
    os.truncate(path, HUGE_BYTES)


def unreadable(path, _):
    os.chmod(path, 0)


# Files whose content the run does not read, by shape: damage to what they hold goes unseen in the run, and is
# no fault as long as the file is left as it is.
UNREAD = {
    ("", "ruvadi.lock"): "the lock holds nothing",
    ("bundles", "#df#c"): "a cached bundle is read only when it is loaded, and checked against its checksum then",
}
CONTENT_DAMAGES = {"cut", "flipped", "empty", "huge"}
# Files every run writes anew before it uses them and removes at its end, by shape: what a killed run left is
# replaced unread, so such a file needs only be gone once the run is over.
REMADE = {
    ("fake-web", "cert.pem"): "the fake web side's certificate of one run",
    ("fake-web", "key.pem"): "the fake web side's key of one run",
    ("fake-web", "desktop-oauth.json"): "the editor run's credentials file for the fake web side's token endpoint",
}
# Files every clean run leaves in its folder, which the table must damage whatever else the runs leave: were one no
# longer written, its damage cases would silently drop out of the table.
REQUIRED = {
    "fake-world.bin": "the fake game server's world of the player (docs/Plugin.md)",
}
# The temporary file of a write that was killed before its rename.
LEFTOVER = re.compile(r"\.tmp-[A-Za-z0-9]{6}$")

# The whole road with every bundle downloaded leaves the most files.
CLEAN_OPTIONS = ["--download-all"]

# name, damage, whether it applies to an empty file
DAMAGES = [
    ("cut", cut, False),
    ("flipped", flip, False),
    ("folder", folder, True),
    ("symlink", symlink, True),
    ("fifo", fifo, True),
    ("empty", empty, False),
    ("huge", huge, True),
    ("unreadable", unreadable, True),
]


def run_client(client, data_dir, timeout, options=(), as_nobody=False, kill_at=None, cwd=None):
    """Runs the client on data_dir, as the unprivileged user when asked."""
    environment = dict(os.environ)
    # A file read whole that should not be stops a sanitizer build at once, as the crash it would be on a phone.
    environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":max_allocation_size_mb=2048"
    prefix = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "--"] if as_nobody else []
    return ClientRuns.run_client(client, data_dir, timeout, options, cwd=cwd, prefix=prefix, environment=environment,
                                 kill_at=kill_at)


def modes_problems(data_dir):
    problems = []
    for root, dirs, files in os.walk(data_dir):
        for name in dirs:
            mode = stat.S_IMODE(os.lstat(os.path.join(root, name)).st_mode)
            if mode != 0o700:
                problems.append(f"folder {os.path.relpath(os.path.join(root, name), data_dir)} is {mode:04o}")
        for name in files:
            mode = stat.S_IMODE(os.lstat(os.path.join(root, name)).st_mode)
            if mode != 0o600:
                problems.append(f"file {os.path.relpath(os.path.join(root, name), data_dir)} is {mode:04o}")
    return problems


def missing_problems(data_dir):
    """The files every clean run leaves that the folder lacks, each named with what it is."""
    return [f"{relative} ({what}) is missing" for relative, what in REQUIRED.items()
            if not os.path.isfile(os.path.join(data_dir, relative))]


def shape_of(relative):
    """Files of one kind share a shape (each downloaded bundle, each telemetry spool file): one of each is enough."""
    parts = relative.split(os.sep)
    return (parts[0] if len(parts) > 1 else "", re.sub(r"[0-9]+", "#", parts[-1]))


def files_of(data_dir):
    listed = []
    for root, _, files in os.walk(data_dir):
        for name in files:
            path = os.path.join(root, name)
            if os.path.isfile(path) and not os.path.islink(path):
                listed.append(os.path.relpath(path, data_dir))
    return sorted(listed)


def landed(status, lines):
    return status == 0 and any("map ready" in line for line in lines)


def judge(status, lines, relative, case_data, damage_name, original, lands=True):
    """What is wrong with one damaged run, or an empty list; lands: whether the run reaches the map on the sound
    folder."""
    problems = []
    # The case's folder name holds the file's name: only what the client says after it counts.
    lines = [line.replace(os.path.dirname(case_data), "<case>") for line in lines]
    tail = "\n".join(lines[-12:])
    if status is None:
        return ["did not end in time (hang)\n" + tail]
    if status < 0:
        return [f"killed by signal {-status}\n" + tail]
    if any("Sanitizer" in line for line in lines):
        return ["a sanitizer stopped it\n" + "\n".join(line for line in lines if "Sanitizer" in line or "#" in line)[:4000]]
    if status not in (0, 1):
        problems.append(f"exit status {status}")
    elif status == 0 and lands and not landed(status, lines):
        problems.append("exit status 0 without reaching the map")
    elif status == 1 and not lines:
        problems.append("exit status 1 without a line naming the step")

    name = os.path.basename(relative)
    folder_of_file = os.path.join(case_data, os.path.dirname(relative))
    moved = os.path.isdir(folder_of_file) and any(
        entry.startswith(name + ".damaged-") for entry in os.listdir(folder_of_file))
    # At a level above information, or written before the log starts.
    named = any(name in line and not line.startswith(("I ", "D ", "V ")) for line in lines)
    path = os.path.join(case_data, relative)
    # Replaced by a sound copy, as a cache is by downloading again.
    repaired = original is not None and read_or_none(path) == original
    unread = shape_of(relative) in UNREAD and damage_name in CONTENT_DAMAGES
    if LEFTOVER.search(name):
        # What a killed write left is swept at the start. A folder, link or FIFO of that name is none the store's
        # writes made, so the store leaves it (FileStore::SweepTemporaries removes regular files only).
        if os.path.lexists(path) and damage_name not in ("folder", "symlink", "fifo"):
            problems.append(f"{relative}, left by a killed write, was not swept")
    elif shape_of(relative) in REMADE:
        if os.path.lexists(path) and not named:
            problems.append(f"{relative}, made anew by every run, is still there after it")
    elif not (moved or named or repaired or unread):
        problems.append(f"{relative} neither moved aside, named in a warning or an error, nor repaired")

    if damage_name == "symlink":
        target = os.path.join(os.path.dirname(case_data), "link-target.txt")
        with open(target) as file:
            if file.read() != LINK_SENTINEL:
                problems.append("the link's target was changed")
        if any(LINK_SENTINEL.strip() in line for line in lines):
            problems.append("the link's target was printed")
    if problems:
        problems.append(tail)
    return problems


def read_or_none(path, limit=64 * 1024 * 1024):
    """The file's bytes, or None for one that cannot be read or is larger than any the client writes."""
    try:
        if not stat.S_ISREG(os.lstat(path).st_mode) or os.path.getsize(path) > limit:
            return None
        with open(path, "rb") as file:
            return file.read(limit + 1)
    except OSError:
        return None


# A road's own folder, and its data folder inside it, where DocumentedRoads keeps them.
ROAD_DATA = "data"


def write_case_files(case_root, files):
    for name, text in files.items():
        with open(os.path.join(case_root, name), "w") as file:
            file.write(text)


@dataclasses.dataclass
class Baseline:
    """A folder whose files are damaged, and how the client runs on a damaged copy of it."""
    data_dir: str
    origin: str  # where its files came from, for the list
    options: list  # of the run on a damaged copy ("{case}" is the case's own folder)
    files: dict = dataclasses.field(default_factory=dict)  # written into the case's folder first
    lands: bool = True  # whether that run reaches the map on the sound folder


def kept_road(road, client, road_folders):
    """The baseline of the folder a documented road left when DocumentedRoads ran it and kept it in road_folders,
    or None when it kept none newer than the client and the road table (the road failed, or did not run)."""
    if not road_folders:
        return None
    kept = os.path.join(road_folders, road.name)
    try:
        with open(os.path.join(kept, "runs.json")) as file:
            outcomes = json.load(file)
        written = os.path.getmtime(os.path.join(kept, "runs.json"))
    except (OSError, ValueError):
        return None
    if written < max(os.path.getmtime(client), os.path.getmtime(DocumentedRoads.__file__)) or \
            len(outcomes) != len(road.runs):
        return None
    baseline = Baseline(os.path.join(kept, ROAD_DATA), f"road {road.name}", list(CLEAN_OPTIONS), road.files)
    for run, outcome in zip(road.runs, outcomes):
        if run.status == 0:
            baseline.options = list(run.options)
            baseline.lands = outcome["status"] == 0 and outcome["map_ready"]
    return baseline


def run_road(road, client, work, timeout, road_folders):
    """Every run of a documented road on a fresh data folder of its own, as DocumentedRoads runs it, unless that
    kept the folder it left. A damaged copy of its folder runs the road's last run that exits 0 (the one that reads
    what the road keeps), or the clean run's options when none does."""
    kept = kept_road(road, client, road_folders)
    if kept:
        return kept
    case_root = os.path.join(work, "roads", road.name)
    shutil.rmtree(case_root, ignore_errors=True)
    os.makedirs(case_root)
    write_case_files(case_root, road.files)
    data_dir = os.path.join(case_root, ROAD_DATA)
    baseline = Baseline(data_dir, f"road {road.name}", list(CLEAN_OPTIONS), road.files)
    for run in road.runs:
        options = [option.replace("{case}", case_root) for option in run.options]
        status, lines = run_client(client, data_dir, timeout, options, cwd=case_root)
        if run.status == 0:
            baseline.options = list(run.options)
            baseline.lands = landed(status, lines)
    return baseline


def make_case(baseline, relative, damage, work, case_name, files):
    case_root = os.path.join(work, "cases", case_name)
    shutil.rmtree(case_root, ignore_errors=True)
    os.makedirs(case_root)
    write_case_files(case_root, files)
    case_data = os.path.join(case_root, "data")
    shutil.copytree(baseline, case_data, symlinks=True)
    with open(os.path.join(case_root, "link-target.txt"), "w") as file:
        file.write(LINK_SENTINEL)
    # The link's target lies outside the data folder, so the run never owns it.
    damage(os.path.join(case_data, relative), os.path.join(case_root, "link-target.txt"))
    return case_root, case_data


def chown_tree(root, uid):
    for folder_path, dirs, files in os.walk(root):
        os.lchown(folder_path, uid, uid)
        for name in dirs + files:
            os.lchown(os.path.join(folder_path, name), uid, uid)


def prepare(arguments):
    """The runs whose folders give the files, and their checks: returns the failures and the damage cases, each a
    dict (the folder's baseline, the file, the damage), or None for the cases when a run that all rest on failed."""
    work = arguments.work
    failures = []

    clean_options = CLEAN_OPTIONS
    clean = os.path.join(work, "clean", "data")
    status, lines = run_client(arguments.client, clean, arguments.timeout, clean_options)
    if not landed(status, lines):
        return ["the first run on a fresh folder did not land:\n" + "\n".join(lines[-20:])], None
    failures += [f"after a clean run: {problem}" for problem in modes_problems(clean)]
    failures += [f"after a clean run: {problem}" for problem in missing_problems(clean)]
    # A second clean run on the same folder: the fake telemetry server has then seen every record once.
    status, lines = run_client(arguments.client, clean, arguments.timeout, clean_options)
    delivered = [line for line in lines if re.search(r"telemetry fake: [1-9][0-9]* records received", line)]
    if not landed(status, lines) or not delivered or not delivered[-1].endswith(", 0 more than once"):
        failures.append("a second clean run on one folder: " + (delivered[-1] if delivered else "\n".join(lines[-12:])))
    failures += [f"after a second clean run: {problem}" for problem in missing_problems(clean)]

    # Killed while the last telemetry batch is on its way, so that it stays spooled. Whether the telemetry manager
    # is seen shutting down (rather than going straight down, its last batch already answered) follows the machine's
    # pace: a run that never printed the line is tried again on a fresh folder, a few times.
    kill_at = "system telemetry_manager Shutdown"
    for attempt in range(3):
        killed = os.path.join(work, f"killed-{attempt}" if attempt else "killed", "data")
        status, lines = run_client(arguments.client, killed, arguments.timeout, kill_at=kill_at)
        if any(kill_at in line for line in lines):
            break
    else:
        return failures + [f"the run to be killed never printed {kill_at} in three runs:\n" +
                           "\n".join(lines[-20:])], None

    # Every documented road on a folder of its own: the files only some roads keep (the tracker's configuration,
    # the contacts permission, a saved portrait, the newsfeed's marks, ...). The road table's own runs keep the
    # folders they leave in --road-folders: only a road that kept none runs here.
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        roads = list(pool.map(
            lambda road: run_road(road, arguments.client, work, arguments.timeout, arguments.road_folders),
            DocumentedRoads.TABLE))
    reran = sum(1 for road in roads if road.data_dir.startswith(work + os.sep))
    print(f"{len(roads) - reran} roads' folders kept by the road table, {reran} roads run here")

    # Each file once, from the folder that has it: the clean run's, the killed run's own files where the clean one
    # has none, then each road's own files, the first road's in the table's order.
    cases = []
    seen = {}
    origins = {}
    baselines = [Baseline(clean, "the clean run (--download-all)", clean_options),
                 Baseline(killed, "the killed run", []), *roads]
    used = set()
    for baseline in baselines:
        for relative in files_of(baseline.data_dir):
            if shape_of(relative) in seen:
                continue
            seen[shape_of(relative)] = relative
            origins[relative] = baseline.origin
            used.add(baseline.data_dir)
            size = os.path.getsize(os.path.join(baseline.data_dir, relative))
            for damage_name, _, on_empty in DAMAGES:
                if size == 0 and not on_empty:
                    continue
                case = {"baseline": dataclasses.asdict(baseline), "relative": relative, "damage": damage_name}
                if arguments.only in case_name(case):
                    cases.append(case)
    for road in roads:
        if road.data_dir in used:
            failures += [f"after {road.origin}: {problem}" for problem in modes_problems(road.data_dir)]
        elif road.data_dir.startswith(work + os.sep):
            shutil.rmtree(os.path.dirname(road.data_dir), ignore_errors=True)
    print(f"{len(seen)} files: " + ", ".join(f"{relative} ({origins[relative]})" for relative in sorted(seen.values())))
    if not cases:
        failures.append(f"no file of the runs' folders matches {arguments.only!r}: nothing was damaged")
    return failures, cases


def case_name(case):
    return case["relative"].replace(os.sep, "_") + "." + case["damage"]


def run_cases(arguments, cases):
    """Each case's damaged copy run once: the failures."""
    work = arguments.work
    damages = {name: damage for name, damage, _ in DAMAGES}
    as_root = os.geteuid() == 0
    if as_root and not shutil.which("setpriv"):
        print("setpriv is missing: the unreadable cases run as root, where every file is readable")

    def run_case(case):
        baseline = Baseline(**case["baseline"])
        relative, damage_name = case["relative"], case["damage"]
        case_root, case_data = make_case(baseline.data_dir, relative, damages[damage_name], work, case_name(case),
                                         baseline.files)
        options = [option.replace("{case}", case_root) for option in baseline.options]
        as_nobody = damage_name == "unreadable" and as_root and shutil.which("setpriv") is not None
        if as_nobody:
            os.chmod(case_root, 0o755)
            os.chmod(work, 0o755)
            os.chmod(os.path.join(work, "cases"), 0o755)
            # The whole case folder, not just its data: a road's options may write there too (a screenshot).
            chown_tree(case_root, NOBODY)
        status, lines = run_client(arguments.client, case_data, arguments.timeout, options, as_nobody=as_nobody,
                                   cwd=case_root)
        with open(os.path.join(case_root, "output.txt"), "w") as file:
            file.write("\n".join(lines) + "\n")
        original = read_or_none(os.path.join(baseline.data_dir, relative))
        problems = judge(status, lines, relative, case_data, damage_name, original, baseline.lands)
        if not problems:
            shutil.rmtree(case_root, ignore_errors=True)
        return case_name(case), problems

    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        for name, problems in pool.map(run_case, cases):
            if problems:
                failures.append(f"{name}: " + "\n    ".join(problems))
            else:
                print(f"ok   {name}")
    print(f"{len(cases)} damaged runs")
    return failures


def add_options(parser):
    parser.add_argument("--cases", default=None,
                        help="with --prepare, the file the damage cases are written to; without it, the file whose "
                             "--shard of cases runs (a run with neither prepares and runs every case itself)")
    parser.add_argument("--prepare", action="store_true",
                        help="make the folders and check them, write the cases to --cases, and damage none")


def main():
    arguments = ClientRuns.parse_arguments(__doc__.splitlines()[0], [add_options])
    if arguments.prepare and not arguments.cases:
        print("--prepare needs --cases, the file the cases are written to")
        return 2
    failures = []
    if arguments.prepare or not arguments.cases:
        failures, cases = prepare(arguments)
        if cases is not None and arguments.prepare:
            with open(arguments.cases, "w") as file:
                json.dump(cases, file)
            print(f"{len(cases)} damage cases written to {arguments.cases}")
    else:
        try:
            with open(arguments.cases) as file:
                cases = json.load(file)
        except (OSError, ValueError) as error:
            print(f"the damage cases cannot be read from {arguments.cases} (the --prepare run failed?): {error}")
            return 1
    if cases is not None and not arguments.prepare:
        failures += run_cases(arguments, ClientRuns.chosen_cases(cases, arguments, case_name))

    for failure in failures:
        print(f"FAIL {failure}")
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
