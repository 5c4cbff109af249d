#!/usr/bin/env python3
"""Checks the folder of files a user copies and the folder of their debug information.

    check_shipped.py --objdump <objdump> --system <dir> --debug <dir> <name>...

- the system folder holds exactly <name>.dll for every name given, nothing else;
- each DLL carries no debug section and no symbol table, and its sections lie in the file at
  4 KB as in memory (file alignment = section alignment = 0x1000), so the loader maps it;
- each DLL names its debug file through .gnu_debuglink: "<name>.dll.debug" with the CRC-32 of
  that file, which lies in the debug folder and holds the debug sections.
Exit status 0 when all holds; every fault found is printed.
"""
import argparse
import os
import re
import subprocess
import sys
import zlib

ALIGNMENT = 0x1000


def objdump(tool, *args):
    return subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout


def section_names(tool, path):
    # Lines of "objdump -h": "  0 .text  0020d7bc  10001000 ..."
    return re.findall(r"^\s*\d+\s+(\S+)\s", objdump(tool, "-h", path), re.M)


def debuglink(tool, path):
    """The file name and CRC that the .gnu_debuglink section holds, or None."""
    dump = objdump(tool, "-s", "-j", ".gnu_debuglink", path)
    data = bytearray()
    for line in dump.splitlines():
        m = re.match(r"^\s*[0-9a-f]+\s((?:[0-9a-f]{2,8}\s){1,4})", line)
        if m:
            data += bytes.fromhex("".join(m.group(1).split()))
    end = data.find(b"\0")
    if end < 0 or len(data) < 4:
        return None
    name = data[:end].decode("ascii", "replace")
    crc = int.from_bytes(data[-4:], "little")
    return name, crc


def check(tool, system, debug, names):
    faults = []
    expected = {n + ".dll" for n in names}
    present = set(os.listdir(system)) if os.path.isdir(system) else set()
    for extra in sorted(present - expected):
        faults.append(f"{system}: {extra} does not ship")
    for missing in sorted(expected - present):
        faults.append(f"{system}: {missing} is missing")
    for file in sorted(expected & present):
        path = os.path.join(system, file)
        sections = section_names(tool, path)
        stray = [s for s in sections if s.startswith(".debug") or s.startswith(".zdebug")]
        if stray:
            faults.append(f"{file}: debug sections left: {' '.join(stray)}")
        if "no symbols" not in objdump(tool, "-t", path):
            faults.append(f"{file}: carries a symbol table")
        header = objdump(tool, "-p", path)
        for field in ("FileAlignment", "SectionAlignment"):
            m = re.search(rf"^{field}\s+([0-9a-fA-F]+)", header, re.M)
            value = int(m.group(1), 16) if m else None
            if value != ALIGNMENT:
                faults.append(f"{file}: {field} {value if value is None else hex(value)}, not {hex(ALIGNMENT)}")
        if ".gnu_debuglink" not in sections:
            faults.append(f"{file}: names no debug file")
            continue
        link = debuglink(tool, path)
        want = file + ".debug"
        if not link or link[0] != want:
            faults.append(f"{file}: names {link[0] if link else 'nothing'}, not {want}")
            continue
        debug_path = os.path.join(debug, want)
        if not os.path.isfile(debug_path):
            faults.append(f"{file}: {debug_path} is missing")
            continue
        with open(debug_path, "rb") as f:
            crc = zlib.crc32(f.read()) & 0xFFFFFFFF
        if crc != link[1]:
            faults.append(f"{file}: the debug file's CRC {crc:08x} is not the named {link[1]:08x}")
        if ".debug_info" not in section_names(tool, debug_path):
            faults.append(f"{want}: holds no debug information")
    return faults


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--objdump", required=True)
    p.add_argument("--system", required=True)
    p.add_argument("--debug", required=True)
    p.add_argument("names", nargs="+")
    a = p.parse_args()
    faults = check(a.objdump, a.system, a.debug, a.names)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(a.names)} files shipped as built, each naming its debug file")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
