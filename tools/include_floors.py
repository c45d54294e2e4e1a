#!/usr/bin/env python3
"""Lists the includes that reach up a floor between the game's libraries.

The folders stand on floors and include only downward (the order is FLOORS below, explained in
tools/README.md): a file may include headers of its own folder and of folders on lower floors. Anything else is an upward include, printed as

    data/GameInitialManager.cpp:12 -> services/AdsControl.h

followed by a count per pair of floors ("data -> services: 12"). Folders on one level (core and
chart) may not include each other either: neither stands on the other.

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


def upward_includes(root):
    """Yields (file, line number, header) for every include that reaches up or across."""
    for folder in sorted(LEVEL):
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for directory, subdirs, files in os.walk(base):
            subdirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(directory, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        target = header.split("/", 1)[0]
                        if "/" not in header or target == folder or target not in LEVEL:
                            continue
                        if LEVEL[target] >= LEVEL[folder]:
                            yield rel, number, header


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
    parser = argparse.ArgumentParser(description="Lists upward includes between the game's libraries.")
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
            for pair in sorted({(rel, header) for rel, _, header in found}):
                listing.write(f"{pair[0]} -> {pair[1]}\n")
        return 0

    try:
        allowed = read_allow(args.allow) if args.allow else set()
    except (OSError, ValueError) as error:
        print(f"include_floors: {error}", file=sys.stderr)
        return 2

    new, known, counts = [], 0, {}
    for rel, number, header in found:
        is_known = (rel, header) in allowed
        known += is_known
        mark = " (known)" if is_known else ""
        print(f"{rel}:{number} -> {header}{mark}")
        pair = f"{rel.split('/', 1)[0]} -> {header.split('/', 1)[0]}"
        counts[pair] = counts.get(pair, 0) + 1
        if not is_known:
            new.append((rel, number, header))

    for pair in sorted(counts, key=lambda p: (LEVEL[p.split(" -> ")[0]], LEVEL[p.split(" -> ")[1]])):
        print(f"{pair}: {counts[pair]}")
    print(f"{len(found)} upward includes, {known} of them known, {len(new)} new")

    gone = sorted(allowed - {(rel, header) for rel, _, header in found})
    for rel, header in gone:
        print(f"no longer included, remove from the allow-list: {rel} -> {header}")

    if args.check and new:
        for rel, number, header in new:
            print(f"{rel}:{number}: includes {header} from a floor above its own", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
