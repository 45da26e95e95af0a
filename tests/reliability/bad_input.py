#!/usr/bin/env python3
"""Bad-input suite: the real game, headless, on data folders holding damaged saves, settings, consent and tuning
files, and on tuning records whose list documents are damaged. The cases are the table in bad_input_cases.py.

    bad_input.py BINARY [--group G ...] [--case SUBSTRING] [--jobs N] [--work DIR] [--list]

Every case must end without a crash or sanitizer report and without hanging, reach the main menu, leave every
file outside the data folder as it was, name the damaged file or field in a warning or error line of its log,
and keep the data the damage did not touch. The table of results is printed at the end; the exit code is 1
when a case failed.
"""

import argparse
import concurrent.futures
import hashlib
import os
import shutil
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree by ctest: leave no __pycache__ there
sys.path.insert(0, str(Path(__file__).resolve().parent))
from bad_input_cases import CASES, CONFIG, GROUPS  # noqa: E402
from bad_input_kinds import OUTSIDE, Unreadable, place  # noqa: E402
from game_run import run_game  # noqa: E402

IDLE_SECONDS = 5
IDLE_TIMEOUT = 60     # a run of 5 game seconds takes 2-15 s; this only catches a hang
RACE_TIMEOUT = 300


def digest_tree(folder):
    """Contents of every regular file under `folder`, to tell whether the game wrote outside its data folder."""
    sums = {}
    for path in sorted(Path(folder).rglob("*")):
        if path.is_file() and not path.is_symlink():
            sums[str(path.relative_to(folder))] = hashlib.sha256(path.read_bytes()).hexdigest()
    return sums


def tidy_case_folder(folder):
    """A kept case folder must not trip up whoever looks through it later (FIFOs, symlink loops, mode 000) nor
    fill the disk (the 64 MB files)."""
    for path in Path(folder).rglob("*"):
        if path.is_symlink() or path.is_fifo():
            path.unlink()
        elif path.is_dir():
            path.chmod(0o755)
        elif path.exists():
            path.chmod(0o644)
            if path.stat().st_size > 8 << 20:
                with open(path, "r+b") as big:
                    big.truncate(4096)


def run_case(binary, case, work):
    if any(isinstance(content, Unreadable) for content in case.contents()) and os.geteuid() == 0:
        return "SKIP", "running as root: chmod 000 does not stop root from reading the file"
    root = Path(work) / case.name
    shutil.rmtree(root, ignore_errors=True)
    data = root / "data"
    outside = root / OUTSIDE
    data.mkdir(parents=True)
    outside.mkdir()
    for name, content in case.files.items():
        place(data / name, content, root)
    args = ["--autoplay", "--races", "1", "--seed", "3"] if case.race else ["--seconds", str(IDLE_SECONDS)]
    if case.config is not None:
        config = root / CONFIG
        place(config, case.config, root)
        args += ["--config", str(config)]
    before = digest_tree(outside)

    run = run_game(binary, data, args, RACE_TIMEOUT if case.race else IDLE_TIMEOUT)
    problems = run.failures(race=case.race)
    if not run.timed_out:
        if digest_tree(outside) != before:
            problems.append("a file outside the data folder was changed")
        for pattern in case.names:
            if not run.names(pattern):
                problems.append(f"no warning or error names /{pattern}/")
        for check in case.checks:
            problem = check(data)
            if problem:
                problems.append(problem)
    (root / "game.log").write_text(" ".join(run.command) + "\n\n" + run.output)
    tidy_case_folder(root)
    if problems:
        return "FAIL", "; ".join(problems) + f" [{run.seconds:.0f} s, log in {root / 'game.log'}]"
    shutil.rmtree(root, ignore_errors=True)
    return "PASS", f"{run.seconds:.0f} s"


def print_table(rows):
    width = max(len(name) for name, _, _ in rows)
    print()
    print(f"{'case'.ljust(width)}  result  detail")
    print(f"{'-' * width}  ------  ------")
    for name, result, detail in rows:
        print(f"{name.ljust(width)}  {result.ljust(6)}  {detail}")
    counts = {result: sum(1 for _, r, _ in rows if r == result) for result in ("PASS", "FAIL", "SKIP")}
    print(f"\n{len(rows)} cases: {counts['PASS']} passed, {counts['FAIL']} failed, {counts['SKIP']} skipped")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--group", action="append", choices=GROUPS, help="run only these groups")
    parser.add_argument("--case", help="run only cases whose name holds this text")
    parser.add_argument("--jobs", type=int, default=3, help="games at once (each takes about 0.5 GB)")
    parser.add_argument("--work", help="where the case folders go (failed ones are kept)")
    parser.add_argument("--list", action="store_true", help="list the cases and stop")
    options = parser.parse_args()

    cases = [c for c in CASES if (not options.group or c.group in options.group)
             and (not options.case or options.case in c.name)]
    if options.list:
        for case in cases:
            print(f"{case.name}: {case.about}")
        return 0
    if not cases:
        print("no case matches", file=sys.stderr)
        return 2
    work = options.work or tempfile.mkdtemp(prefix="dashvale-bad-input-")
    Path(work).mkdir(parents=True, exist_ok=True)
    binary = str(Path(options.binary).resolve())
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        futures = {pool.submit(run_case, binary, case, work): case for case in cases}
        for future in concurrent.futures.as_completed(futures):
            case = futures[future]
            try:
                results[case.name] = future.result()
            except Exception as error:  # a broken case set-up is a failure of the case, not of the table
                results[case.name] = ("FAIL", f"the case could not be run: {error!r}")
            print(f"{results[case.name][0]} {case.name}", flush=True)
    print_table([(case.name, *results[case.name]) for case in cases])
    failed = any(result == "FAIL" for result, _ in results.values())
    if not failed and not options.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
