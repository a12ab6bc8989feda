#!/usr/bin/env python3
"""The session's own side is private to session/: no source of the program outside src/session/
may include a header of src/session/core/. (The tests may reach it through
tests/unit/support/SessionAccess.h to set up situations; the program asks RadioSession.)

Usage: check_private_includes.py SOURCE_ROOT   (exits 1 and names each offending line)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"session/core/')


def main() -> int:
    src = pathlib.Path(sys.argv[1]) / "src"
    offences = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.is_relative_to(src / "session"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if INCLUDE.match(line):
                offences.append(f"{path.relative_to(src.parent)}:{number}: {line.strip()}")
    for offence in offences:
        print(offence)
    if offences:
        print("session/core/ is private to src/session/: ask RadioSession for a typed operation instead")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
