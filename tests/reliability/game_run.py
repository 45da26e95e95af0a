"""Running the real game binary headless on a prepared data folder, for the hostile suites.

A run is judged on what a player would notice: the game must exit cleanly (no crash, no sanitizer report),
must not hang (a timeout kills the whole process group), and must say what was wrong in its log.
"""

import os
import re
import signal
import subprocess
import time
from dataclasses import dataclass, field

SANITIZER_REPORT = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                              r"hard rss limit exhausted|Segmentation fault|terminate called")
PROBLEM_LINE = re.compile(r"^\[(warning|error)\]")


def sanitizer_environment(rss_limit_mb=1200):
    """The environment for a run under the sanitizer build: a memory blow-up (a read of /dev/zero, a track of a
    billion pieces) ends in a sanitizer report instead of taking the machine's memory. A game at its main menu
    takes about 0.4 GB."""
    env = dict(os.environ)
    options = env.get("ASAN_OPTIONS", "")
    extra = f"hard_rss_limit_mb={rss_limit_mb}:abort_on_error=0"
    env["ASAN_OPTIONS"] = f"{options}:{extra}" if options else extra
    env.setdefault("ALSOFT_DRIVERS", "null")
    return env


@dataclass
class GameRun:
    command: list
    code: int = 0
    timed_out: bool = False
    output: str = ""
    seconds: float = 0.0
    problems: list = field(default_factory=list)  # the warning and error lines of the log

    def sanitizer_report(self):
        found = SANITIZER_REPORT.search(self.output)
        if not found:
            return None
        start = self.output.rfind("\n", 0, found.start()) + 1
        end = self.output.find("\n", found.end())
        return self.output[start:end if end >= 0 else len(self.output)].strip()

    def failures(self, race=False):
        """What went wrong with the run itself, before any case-specific check."""
        if self.timed_out:
            return [f"hung: killed after {self.seconds:.0f} s"]
        problems = []
        report = self.sanitizer_report()
        if report:
            problems.append(f"sanitizer/crash: {report[:160]}")
        if self.code != 0:
            problems.append(f"exit code {self.code}")
        if "Game state MainMenu" not in self.output:
            problems.append("never reached the main menu")
        if race and not re.search(r"Autopilot: \d+ races done", self.output):
            problems.append("the race did not end")
        return problems

    def names(self, pattern):
        """Whether a warning or error line of the log matches `pattern`."""
        return any(re.search(pattern, line) for line in self.problems)


def run_game(binary, data_dir, extra_args, timeout, env=None):
    command = [binary, "--headless", "--data-dir", str(data_dir), *extra_args]
    run = GameRun(command=command)
    started = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL, env=env or sanitizer_environment(),
                               start_new_session=True)
    try:
        out, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, _ = process.communicate()
        run.timed_out = True
    run.seconds = time.monotonic() - started
    run.code = process.returncode
    run.output = out.decode("utf-8", errors="replace")
    run.problems = [line for line in run.output.splitlines() if PROBLEM_LINE.match(line)]
    return run
