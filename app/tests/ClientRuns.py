"""What the scripts that run the built client share: one run with its output, and their command line."""

import argparse
import os
import shutil
import signal
import subprocess
import time


def run_client(client, data_dir, timeout, options=(), cwd=None, prefix=(), environment=None, kill_at=None):
    """Runs the client on data_dir, behind the command prefix (e.g. a change of user) when given.

    With kill_at the run is killed with SIGKILL at its first line that holds that text. Returns the exit status
    (negative for a signal, None when the run did not end within timeout seconds) and the lines it printed.
    """
    process = subprocess.Popen([*prefix, client, "--data-dir", data_dir, *options], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, errors="replace", start_new_session=True,
                               cwd=cwd, env=environment)
    lines = []
    deadline = time.monotonic() + timeout
    try:
        if kill_at:
            for line in process.stdout:
                lines.append(line.rstrip("\n"))
                if kill_at in line:
                    os.killpg(process.pid, signal.SIGKILL)
                    break
            process.wait(timeout=max(1.0, deadline - time.monotonic()))
            return process.returncode, lines
        output, _ = process.communicate(timeout=timeout)
        return process.returncode, output.splitlines()
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        return None, lines + (output or "").splitlines()


def parse_shard(text):
    """"K/N" with 1 <= K <= N, as the pair (K, N)."""
    try:
        share, shares = (int(part) for part in text.split("/"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"not K/N: {text!r}") from None
    if not 1 <= share <= shares:
        raise argparse.ArgumentTypeError(f"no share {share} of {shares}")
    return share, shares


def chosen_cases(cases, arguments, name_of=lambda case: case.name):
    """The cases that --only and --shard leave, in the table's order; a case's shard is fixed by its place."""
    share, shares = arguments.shard
    return [case for index, case in enumerate(cases)
            if index % shares == share - 1 and arguments.only in name_of(case)]


def parse_arguments(description, add_options=()):
    """The scripts' command line, with the options each of add_options adds; the work folder is made empty."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--client", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=120.0)
    parser.add_argument("--only", default="", help="run only the cases whose name holds this text")
    parser.add_argument("--shard", default="1/1", type=parse_shard,
                        help="K/N: run only the K-th of N even shares of the cases, so that N runs share the table")
    parser.add_argument("--road-folders", default=None,
                        help="where each documented road that passed keeps the data folder it left, one folder a "
                             "road: DocumentedRoads writes them, DataFolderDamage damages their files")
    for add_option in add_options:
        add_option(parser)
    arguments = parser.parse_args()
    arguments.work = os.path.abspath(arguments.work)
    arguments.client = os.path.abspath(arguments.client)
    if arguments.road_folders:
        arguments.road_folders = os.path.abspath(arguments.road_folders)
        os.makedirs(arguments.road_folders, exist_ok=True)
    shutil.rmtree(arguments.work, ignore_errors=True)
    os.makedirs(arguments.work)
    return arguments
