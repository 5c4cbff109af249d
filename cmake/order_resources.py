#!/usr/bin/env python3
"""Puts the named entries of every resource directory of a PE file into upper-case order.

The loader finds a resource by name with a binary search over the upper-cased name, comparing
UTF-16 code units. When the linker merges several resource sections (the artwork groups, the
forms) it orders names case-insensitively through lower case instead, so a name holding '_'
beside letters ("SM_PAD" against "SMBOARD": '_' lies between the upper- and the lower-case
letters) lands where the search never looks, and the picture is "not found". Reordering the
8-byte entries of each table in place moves no data and changes nothing else in the file.

    order_resources.py <file.dll|file.exe> [--check]

--check only reports (exit 1) a table out of order.
"""
import argparse
import struct
import sys


def rsrc_section(data):
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise ValueError('not a PE file')
    sections = struct.unpack_from('<H', data, pe + 6)[0]
    optional = struct.unpack_from('<H', data, pe + 20)[0]
    table = pe + 24 + optional
    magic = struct.unpack_from('<H', data, pe + 24)[0]
    # The resource data directory: entry 2 of the optional header's directories.
    dirs = pe + 24 + (112 if magic == 0x20B else 96)
    rva, size = struct.unpack_from('<II', data, dirs + 2 * 8)
    if not rva or not size:
        return None
    for i in range(sections):
        _, vsize, va, rawsize, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
        if va <= rva < va + max(vsize, rawsize):
            return raw + (rva - va)
    raise ValueError('resource directory outside every section')


def key(data, base, entry):
    name = struct.unpack_from('<I', data, entry)[0] & 0x7FFFFFFF
    length = struct.unpack_from('<H', data, base + name)[0]
    text = data[base + name + 2:base + name + 2 + 2 * length].decode('utf-16-le')
    return [ord(c) for c in text.upper()]


def walk(data, base, offset, fix, problems, seen):
    if offset in seen:
        return
    seen.add(offset)
    named, ids = struct.unpack_from('<HH', data, base + offset + 12)
    first = base + offset + 16
    entries = [bytes(data[first + 8 * k:first + 8 * k + 8]) for k in range(named)]
    keys = [key(data, base, first + 8 * k) for k in range(named)]
    order = sorted(range(named), key=lambda k: keys[k])
    if order != list(range(named)):
        problems.append(offset)
        if fix:
            for slot, k in enumerate(order):
                data[first + 8 * slot:first + 8 * slot + 8] = entries[k]
    for k in range(named + ids):
        target = struct.unpack_from('<I', data, first + 8 * k + 4)[0]
        if target & 0x80000000:
            walk(data, base, target & 0x7FFFFFFF, fix, problems, seen)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('file')
    ap.add_argument('--check', action='store_true')
    args = ap.parse_args()
    with open(args.file, 'rb') as f:
        data = bytearray(f.read())
    base = rsrc_section(data)
    if base is None:
        return 0
    problems = []
    walk(data, base, 0, not args.check, problems, set())
    if args.check:
        if problems:
            print('%s: %d resource tables out of order' % (args.file, len(problems)), file=sys.stderr)
            return 1
        return 0
    if problems:
        with open(args.file, 'r+b') as f:
            f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
