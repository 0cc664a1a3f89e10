#!/usr/bin/env python3
"""Rewrites every .json file under a folder without its spaces and line breaks, in place.

The browser build packs its copy of assets/ this way: the content is authored indented, one value a
line, and the indentation was well over half of its JSON. The values stay as they were: keys keep
their order, and a number is written as the shortest text that reads back as the same double.
Usage: tools/compact_json.py FOLDER
"""
import json
import pathlib
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compact_json.py FOLDER")
    for path in sorted(pathlib.Path(sys.argv[1]).rglob("*.json")):
        try:
            value = json.loads(path.read_bytes())
        except ValueError as e:
            sys.exit(f"{path}: not JSON ({e})")
        path.write_text(json.dumps(value, separators=(",", ":"), ensure_ascii=False), encoding="utf-8")


if __name__ == "__main__":
    main()
