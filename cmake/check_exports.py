#!/usr/bin/env python3
"""Compare a DLL's export table with the names it must export, exactly.

Usage: check_exports.py --objdump OBJDUMP --format pei-i386|pei-x86-64 DLL NAME...
"""
import argparse
import re
import subprocess
import sys


def read_exports(objdump, dll):
    out = subprocess.run([objdump, "-p", dll], check=True, capture_output=True, text=True).stdout
    fmt = re.search(r"file format (\S+)", out)
    names = []
    in_table = False
    for line in out.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            in_table = True
            continue
        if in_table:
            m = re.match(r"\s*\[\s*\d+\]\s+(\S+)", line)
            if not m:
                break
            names.append(m.group(1))
    return (fmt.group(1) if fmt else None), names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--format", required=True)
    ap.add_argument("dll")
    ap.add_argument("expected", nargs="+")
    args = ap.parse_args()

    fmt, names = read_exports(args.objdump, args.dll)
    ok = True
    if fmt != args.format:
        print(f"{args.dll}: file format {fmt}, expected {args.format}")
        ok = False
    missing = sorted(set(args.expected) - set(names))
    extra = sorted(set(names) - set(args.expected))
    if missing:
        print(f"{args.dll}: missing exports: {' '.join(missing)}")
        ok = False
    if extra:
        print(f"{args.dll}: unexpected exports: {' '.join(extra)}")
        ok = False
    if ok:
        print(f"{args.dll}: {len(names)} exports as expected: {' '.join(sorted(names))}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
