"""What a bad-input case puts where a file should be, and the checks on the data folder after the run."""

import json
import os
from dataclasses import dataclass, field
from pathlib import Path

OUTSIDE = "outside"  # a folder beside the data folder; the game must never change anything in it
VICTIM_TEXT = b"not the game's to write: {\n"  # also not JSON, so a game that reads it must complain


@dataclass(frozen=True)
class Directory:
    """A folder where the file should be, with a file inside that must survive."""


@dataclass(frozen=True)
class Fifo:
    """A named pipe nobody writes to: a plain open() for reading blocks for ever."""


@dataclass(frozen=True)
class SymlinkTo:
    """A symbolic link: to `target` (an absolute path such as /dev/zero), to a file in the outside folder
    ("outside"), or to itself ("loop")."""
    target: str


@dataclass(frozen=True)
class Missing:
    """Nothing at all where a named file should be."""


@dataclass(frozen=True)
class Unreadable:
    """A file with mode 000; root reads it anyway, so the case is skipped there."""
    content: bytes


@dataclass
class Case:
    name: str
    group: str
    about: str
    files: dict = field(default_factory=dict)   # file name in the data folder -> bytes or a kind above
    config: object = None                       # what --config names: bytes or a kind above
    race: bool = False                          # play one autopilot race instead of idling 5 s
    names: tuple = ()                           # patterns some warning or error line must match
    checks: tuple = ()                          # callables(data folder) -> a problem or None

    def contents(self):
        return [*self.files.values(), *([self.config] if self.config is not None else [])]


def place(path, content, root):
    """Puts `content` at `path`; links to "outside" point at a victim file in the case's outside folder."""
    path = Path(path)
    if isinstance(content, str):
        content = content.encode()
    if isinstance(content, bytes):
        path.write_bytes(content)
    elif isinstance(content, Directory):
        path.mkdir()
        (path / "keep.txt").write_bytes(b"inside a folder that sits where a file should be\n")
    elif isinstance(content, Fifo):
        os.mkfifo(path)
    elif isinstance(content, SymlinkTo):
        if content.target == "loop":
            os.symlink(path.name, path)
        elif content.target == "outside":
            victim = Path(root) / OUTSIDE / f"victim-{path.name}"
            victim.write_bytes(VICTIM_TEXT)
            os.symlink(victim, path)
        else:
            os.symlink(content.target, path)
    elif isinstance(content, Unreadable):
        path.write_bytes(content.content)
        path.chmod(0)
    elif isinstance(content, Missing):
        pass
    else:
        raise TypeError(f"cannot place {content!r}")


def _json_file(path):
    try:
        return json.loads(Path(path).read_bytes())
    except (OSError, ValueError, RecursionError):  # a file the game left as it was may be 100,000 levels deep
        return None


def _coins(save):
    for entry in save.get("currency", []) if isinstance(save, dict) else []:
        if isinstance(entry, dict) and entry.get("currencyType") == 0:
            return entry.get("amount")
    return None


def save_loads(data):
    """The save left behind is a JSON object with a version: the next run can read it."""
    save = _json_file(data / "SaveData.json")
    if not isinstance(save, dict) or "saveVersion" not in save:
        return "SaveData.json is not a loadable save after the run"
    return None


def coins(expected, at_least=False):
    def check(data):
        save = _json_file(data / "SaveData.json")
        amount = _coins(save)
        if amount is None or (amount < expected if at_least else amount != expected):
            return f"coins are {amount}, expected {'at least ' if at_least else ''}{expected}: the save lost its data"
        return None
    return check


def field_kept(path_in_save, expected):
    """A field of the save (dotted path) still holds its value."""
    def check(data):
        value = _json_file(data / "SaveData.json")
        for key in path_in_save.split("."):
            value = value.get(key) if isinstance(value, dict) else None
        if value != expected:
            return f"{path_in_save} is {value!r}, expected {expected!r}"
        return None
    return check


def setting_kept(key, expected):
    """A setting kept its value, if the game wrote the file again (a reset would write the default)."""
    def check(data):
        settings = _json_file(data / "Settings.json")
        if isinstance(settings, dict) and settings.get(key) != expected:
            return f"Settings.json {key} is {settings.get(key)!r}, expected {expected!r}"
        return None
    return check


def kept_aside(name, original):
    """The unreadable file was kept beside the new one as NAME.invalid, byte for byte."""
    original = original.encode() if isinstance(original, str) else original

    def check(data):
        aside = data / f"{name}.invalid"
        if not aside.is_file() or aside.read_bytes() != original:
            return f"{name} was not kept aside as {name}.invalid"
        return None
    return check


def not_replaced(name):
    """A file that reads fine is read, not set aside and replaced."""
    def check(data):
        return f"{name} was set aside as unreadable" if (data / f"{name}.invalid").exists() else None
    return check


def survives(name):
    """The file inside a folder that sat where a file should be is still there, or set aside beside it."""
    def check(data):
        if not any(data.parent.rglob("keep.txt")):
            return f"the contents of the folder at {name} were deleted"
        return None
    return check
