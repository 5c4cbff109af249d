#!/usr/bin/env python3
"""Compare a DLL's export table with the names it must export, exactly; in a 32-bit DLL, also
each stdcall export's argument size with the size its callers' signature gives.

Usage: check_exports.py --objdump OBJDUMP --format pei-i386|pei-x86-64
                        [--nm NM --map LINK.map [--signatures SIGNATURES.obj]] DLL NAME...

The exports lose their @N through --kill-at, so the defining object's symbol is read from the
link map ("_Name@N"); the signature object declares each export through its callers' types and
leaves the undefined symbol "_Name@N" that they would call. A stdcall export whose sizes differ,
or that has no signature to compare with, fails.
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


# nm shows an i386 object's raw symbol ("_Name@N"); the link map shows the C name ("Name@N").
STDCALL = re.compile(r"^_([A-Za-z_][A-Za-z0-9_]*)@(\d+)$")
STDCALL_MAPPED = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)@(\d+)$")


def defined_sizes(map_path):
    """Argument sizes of the stdcall symbols the linked objects defined, by undecorated name."""
    sizes = {}
    with open(map_path, encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and parts[0].startswith("0x"):
                m = STDCALL_MAPPED.match(parts[1])
                if m:
                    sizes.setdefault(m.group(1), set()).add(int(m.group(2)))
    return sizes


def signature_sizes(nm, obj):
    """Argument sizes the callers' signatures give: the undefined stdcall symbols of the object."""
    out = subprocess.run([nm, "-u", obj], check=True, capture_output=True, text=True).stdout
    sizes = {}
    for line in out.splitlines():
        parts = line.split()
        if parts:
            m = STDCALL.match(parts[-1])
            if m:
                sizes.setdefault(m.group(1), set()).add(int(m.group(2)))
    return sizes


def check_argument_sizes(dll, names, map_path, nm, signatures):
    ok = True
    defined = defined_sizes(map_path)
    expected = signature_sizes(nm, signatures) if signatures else {}
    checked = 0
    for name in sorted(names):
        if name not in defined:
            continue  # not stdcall (no decoration): nothing to compare
        got = defined[name]
        if len(got) != 1:
            print(f"{dll}: {name} is defined with several argument sizes: {sorted(got)}")
            ok = False
            continue
        if name not in expected:
            print(f"{dll}: no signature for the stdcall export {name}@{min(got)}: declare it in the "
                  f"DLL's SIGNATURES source")
            ok = False
            continue
        want = expected[name]
        if got != want:
            print(f"{dll}: {name} takes {min(got)} bytes of arguments, its callers' signature "
                  f"pushes {', '.join(str(w) for w in sorted(want))}")
            ok = False
            continue
        checked += 1
    if ok:
        print(f"{dll}: {checked} stdcall exports take the argument size their signatures give")
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--format", required=True)
    ap.add_argument("--nm")
    ap.add_argument("--map")
    ap.add_argument("--signatures")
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
    # Only the 32-bit target decorates stdcall names; the 64-bit one has one calling convention.
    if args.format == "pei-i386" and args.map:
        if not check_argument_sizes(args.dll, names, args.map, args.nm, args.signatures):
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
