#!/usr/bin/env python3
"""Lists the includes that reach up a floor between the game's libraries and in their tests.

The folders stand on floors and include only downward (the order is FLOORS below, explained in
tools/README.md): a file may include headers of its own folder and of folders on lower floors.
Anything else is an upward include, printed as

    data/GameInitialManager.cpp:12 -> services/AdsControl.h

followed by a count per pair of floors ("data -> services: 12"). Folders on one level (core and
chart) may not include each other either: neither stands on the other.

The tests of a folder (tests/<folder>/) stand on that folder's floor. Besides the game headers
the rule allows, they may include the fixtures of tests on their floor or lower
(tests/<lower folder>/...) and the shared headers of tests/support/ whose includes reach no
higher than their floor. A shared header that reaches too high is printed with the floor it
reaches:

    tests/data/StoreTest.cpp:26 -> tests/support/LoggedEvents.h (reaches services)

and counted as "tests/data -> services". The sources of tests/support/ themselves are the harness
library every test links, so they stand on the lowest floor (engine). Other test folders
(tests/fuzz/) name their libraries one by one and are not checked.

    tools/include_floors.py [--root DIR] [--check] [--allow FILE] [--write-allow FILE]

  --check        exit 1 if any upward include is left (after the allow-list, if one is given)
  --allow FILE   the known offenders, one "file -> header" a line ('#' starts a comment); they are
                 counted but do not fail --check. Entries that no longer occur are named so the
                 list can shrink.
  --write-allow FILE  write every current offender to FILE in the allow-list format and exit

CI runs it with --check and no allow-list, so any upward include fails the build's tests. Plain
Python, no modules.
"""

import argparse
import os
import re
import sys

# Lowest first; folders in one inner list share a level. The developer console reads the start-up
# component (its settings, its console switch), so start-up stands below the console.
FLOORS = [
    ["engine"],
    ["platform"],
    ["core", "chart"],
    ["contentsdk"],
    ["data"],
    ["services"],
    ["songs"],
    ["play"],
    ["menus"],
    ["startup"],
    ["console"],
    ["app", "tools"],
]

LEVEL = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


# The sources of tests/support/ are the harness library every test executable links.
SUPPORT = "tests/support"
SUPPORT_FLOOR = "engine"


def source_files(base):
    """Yields the C++ sources under `base`, in a stable order."""
    for directory, subdirs, files in os.walk(base):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(directory, name)


def includes(path):
    """Yields (line number, header) for every quoted include of the file."""
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def stands_on(folder, target):
    """True when `folder` may include headers of `target`: its own, or a lower floor's."""
    return target == folder or LEVEL[target] < LEVEL[folder]


def reach(root, header, seen=None):
    """The game folders a test header includes, directly or through other test headers."""
    seen = set() if seen is None else seen
    if header in seen:
        return set()
    seen.add(header)
    path = os.path.join(root, header)
    if not os.path.isfile(path):
        return set()
    found = set()
    for _, included in includes(path):
        if "/" not in included:
            found |= reach(root, os.path.dirname(header) + "/" + included, seen)
        elif included.startswith("tests/"):
            found |= reach(root, included, seen)
        elif included.split("/", 1)[0] in LEVEL:
            found.add(included.split("/", 1)[0])
    return found


def upward_includes(root):
    """Yields (file, line number, header, floor reached) for every include that reaches up or
    across; the floor is None when the header itself is on it."""
    for folder in sorted(LEVEL):
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for path in source_files(base):
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            for number, header in includes(path):
                target = header.split("/", 1)[0]
                if "/" not in header or target not in LEVEL:
                    continue
                if not stands_on(folder, target):
                    yield rel, number, header, None

    checked = [(folder, os.path.join("tests", folder)) for folder in sorted(LEVEL)]
    checked.append((SUPPORT_FLOOR, SUPPORT))
    for folder, tests in checked:
        base = os.path.join(root, tests)
        if not os.path.isdir(base):
            continue
        for path in source_files(base):
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if tests == SUPPORT and not rel.endswith((".cpp", ".cc")):
                continue  # its headers stand on the floor they reach; their users are checked
            for number, header in includes(path):
                parts = header.split("/")
                if len(parts) < 2:
                    continue
                if parts[0] in LEVEL:
                    if not stands_on(folder, parts[0]):
                        yield rel, number, header, None
                elif parts[0] == "tests" and len(parts) > 2 and parts[1] in LEVEL:
                    if not stands_on(folder, parts[1]):
                        yield rel, number, header, parts[1]
                elif parts[0] == "tests":
                    high = [t for t in reach(root, header) if not stands_on(folder, t)]
                    if high:
                        yield rel, number, header, max(high, key=lambda t: (LEVEL[t], t))


def source_floor(rel):
    """The floor a file's includes are counted from: "data", "tests/data" or "tests/support"."""
    parts = rel.split("/")
    return "/".join(parts[:2]) if parts[0] == "tests" else parts[0]


def floor_level(name):
    if name == SUPPORT:
        return LEVEL[SUPPORT_FLOOR]
    return LEVEL[name.split("/")[-1]]


def read_allow(path):
    allowed = set()
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = [part.strip() for part in line.split("->")]
            if len(parts) != 2 or not all(parts):
                raise ValueError(f"{path}: not a 'file -> header' line: {line!r}")
            allowed.add(tuple(parts))
    return allowed


def main(argv):
    parser = argparse.ArgumentParser(description="Lists upward includes between the game's libraries and in their tests.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--check", action="store_true", help="exit 1 on any upward include not allowed")
    parser.add_argument("--allow", help="file of known offenders ('file -> header' lines)")
    parser.add_argument("--write-allow", help="write the current offenders to this file and exit")
    args = parser.parse_args(argv)

    found = list(upward_includes(args.root))

    if args.write_allow:
        with open(args.write_allow, "w", encoding="utf-8") as listing:
            listing.write("# Known upward includes (file -> header); tools/include_floors.py --check allows these.\n")
            listing.write("# Remove a line when its include goes. Add none: a lower floor signals up instead.\n")
            for pair in sorted({(rel, header) for rel, _, header, _ in found}):
                listing.write(f"{pair[0]} -> {pair[1]}\n")
        return 0

    try:
        allowed = read_allow(args.allow) if args.allow else set()
    except (OSError, ValueError) as error:
        print(f"include_floors: {error}", file=sys.stderr)
        return 2

    new, known, counts = [], 0, {}
    for rel, number, header, reached in found:
        is_known = (rel, header) in allowed
        known += is_known
        mark = " (known)" if is_known else ""
        via = f" (reaches {reached})" if reached and not header.startswith(f"tests/{reached}/") else ""
        print(f"{rel}:{number} -> {header}{via}{mark}")
        pair = (source_floor(rel), reached or header.split("/", 1)[0])
        counts[pair] = counts.get(pair, 0) + 1
        if not is_known:
            new.append((rel, number, header))

    for pair in sorted(counts, key=lambda p: (floor_level(p[0]), p[0], LEVEL[p[1]], p[1])):
        print(f"{pair[0]} -> {pair[1]}: {counts[pair]}")
    print(f"{len(found)} upward includes, {known} of them known, {len(new)} new")

    gone = sorted(allowed - {(rel, header) for rel, _, header, _ in found})
    for rel, header in gone:
        print(f"no longer included, remove from the allow-list: {rel} -> {header}")

    if args.check and new:
        for rel, number, header in new:
            print(f"{rel}:{number}: includes {header} from a floor above its own", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
