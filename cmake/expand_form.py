#!/usr/bin/env python3
"""Turns a form source into the form text that is stored as a resource.

A form source is form text in which a binary picture value may be written as a file reference:

    Picture.Data = @picture('Finish.bmp', TCompressedBitmap)
    Glyph.Data = @graphic('Arrow.bmp', TBitmap)
    Bitmap = @imagelist('Header1.bmp', 'Header2.bmp')

@picture gives a picture's stored form (the class name as a short string, then the class's
data), @graphic the class's data alone, and @imagelist an image list's stored bitmaps. The class
data is, for TBitmap: [UInt32 size][BMP file]; for TCompressedBitmap: a zlib stream (best
compression) of the same; for TIcon: the icon file. An image list's data is [UInt32 count] and,
per file, [UInt32 size][BMP file]. Each reference becomes a {...} value on the same line, so the
line numbers of the form text stay those of the source. Files are looked up beside the source,
then in the --search folders, in order.

--pictures CLASS refuses a picture (a Picture.Data value, by reference or written out) stored as
any other class: the system's forms store their pictures compressed (TCompressedBitmap), the PDF
reader's warning a plain TBitmap.
"""
import argparse
import re
import struct
import sys
import zlib
from pathlib import Path

REFERENCE = re.compile(r"@(picture|graphic|imagelist)\s*\(([^)]*)\)")
ARGUMENT = re.compile(r"\s*(?:'((?:[^']|'')*)'|([A-Za-z_][A-Za-z0-9_]*))\s*(?:,|$)")


class FormError(Exception):
    pass


def parse_arguments(text):
    items = []
    pos = 0
    while pos < len(text):
        m = ARGUMENT.match(text, pos)
        if not m or m.end() == pos:
            raise FormError(f"cannot read the arguments ({text})")
        items.append(("file", m.group(1).replace("''", "'")) if m.group(1) is not None else ("ident", m.group(2)))
        pos = m.end()
    return items


def find_file(name, folders, used):
    for folder in folders:
        candidate = Path(folder) / name
        if candidate.is_file():
            used.append(candidate.resolve())
            return candidate.read_bytes()
    raise FormError(f"file '{name}' not found in {', '.join(str(f) for f in folders)}")


def bitmap_file(data, name):
    if data[:2] != b"BM":
        raise FormError(f"'{name}' is not a BMP file")
    return data


def class_data(cls, data, name):
    if cls == "TBitmap":
        return struct.pack("<I", len(data)) + bitmap_file(data, name)
    if cls == "TCompressedBitmap":
        return zlib.compress(struct.pack("<I", len(data)) + bitmap_file(data, name), 9)
    if cls == "TIcon":
        if data[:4] != b"\0\0\1\0":
            raise FormError(f"'{name}' is not an icon file")
        return data
    raise FormError(f"no stored form is known for the class {cls}")


def expand(kind, args, folders, used):
    if kind == "imagelist":
        files = [a[1] for a in args if a[0] == "file"]
        if not files or len(files) != len(args):
            raise FormError("@imagelist takes one or more quoted file names")
        out = struct.pack("<I", len(files))
        for f in files:
            data = bitmap_file(find_file(f, folders, used), f)
            out += struct.pack("<I", len(data)) + data
        return out
    if len(args) != 2 or args[0][0] != "file" or args[1][0] != "ident":
        raise FormError(f"@{kind} takes a quoted file name and a class name")
    name, cls = args[0][1], args[1][1]
    data = class_data(cls, find_file(name, folders, used), name)
    if kind == "picture":
        encoded = cls.encode("ascii")
        if len(encoded) > 255:
            raise FormError("class name too long")
        return bytes([len(encoded)]) + encoded + data
    return data


def expand_text(text, folders, used, source):
    out_lines = []
    for number, line in enumerate(text.split("\n"), start=1):
        def replace(m):
            try:
                data = expand(m.group(1), parse_arguments(m.group(2)), folders, used)
            except FormError as e:
                raise FormError(f"{source}:{number}: {e}") from None
            return "{" + data.hex().upper() + "}"
        out_lines.append(REFERENCE.sub(replace, line))
    return "\n".join(out_lines)


PICTURE_DATA = re.compile(r"\bPicture\.Data\s*=\s*\{")


def check_pictures(text, pictures, source):
    """Every Picture.Data value of the expanded text, written by reference or by hand, must begin
    with the class name `pictures` (a short string)."""
    for m in PICTURE_DATA.finditer(text):
        number = text.count("\n", 0, m.start()) + 1
        end = text.find("}", m.end())
        digits = re.sub(r"\s", "", text[m.end():end if end >= 0 else len(text)])
        try:
            data = bytes.fromhex(digits[:512])
        except ValueError:
            data = b""
        stored = data[1:1 + data[0]].decode("latin-1") if data else ""
        if stored != pictures:
            raise FormError(f"{source}:{number}: a picture stored as {stored or 'nothing readable'}; "
                            f"the pictures of this form are stored as {pictures}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("--output", required=True)
    parser.add_argument("--depfile")
    parser.add_argument("--search", action="append", default=[])
    parser.add_argument("--pictures", help="the one class every picture of the form is stored as")
    a = parser.parse_args()

    source = Path(a.source)
    raw = source.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        print(f"{source}: a form source is 8-bit text without a byte-order mark", file=sys.stderr)
        return 1
    # Latin-1 maps every byte to one character and back, so 8-bit text passes unchanged.
    text = raw.decode("latin-1")
    used = []
    try:
        expanded = expand_text(text, [source.parent] + a.search, used, source)
        if a.pictures:
            check_pictures(expanded, a.pictures, source)
    except FormError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    output = Path(a.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    data = expanded.encode("latin-1")
    if not output.exists() or output.read_bytes() != data:
        output.write_bytes(data)
    if a.depfile:
        deps = " ".join(str(p).replace(" ", "\\ ") for p in [source.resolve()] + used)
        Path(a.depfile).write_text(f"{output.resolve()}: {deps}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
