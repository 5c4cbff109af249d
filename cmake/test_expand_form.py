#!/usr/bin/env python3
"""The form expansion against small form sources: a form that names the class its pictures are
stored as (--pictures) is refused when one of them is stored as another, whether it is written as
a file reference or as binary text; image lists and forms without the rule pass."""
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

SCRIPT = Path(__file__).with_name("expand_form.py")


def bitmap_1x1():
    pixels = b"\x00\x00\xff\x00"  # one red pixel, row padded to 4 bytes
    info = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 54) + info + pixels


def stored_plain(data):
    return bytes([7]) + b"TBitmap" + struct.pack("<I", len(data)) + data


class PictureClasses(unittest.TestCase):
    def expand(self, body, pictures):
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            (folder / "pic.bmp").write_bytes(bitmap_1x1())
            source = folder / "Box.dfm"
            source.write_bytes(("object Box: TBox\n" + body + "end\n").encode("latin-1"))
            args = [sys.executable, str(SCRIPT), str(source), "--output", str(folder / "out.dfm")]
            if pictures:
                args += ["--pictures", pictures]
            run = subprocess.run(args, capture_output=True, text=True)
            out = (folder / "out.dfm").read_bytes().decode("latin-1") if run.returncode == 0 else ""
            return run.returncode, run.stderr, out

    def test_each_picture_is_stored_as_the_form_says(self):
        plain_hex = stored_plain(bitmap_1x1()).hex().upper()
        cases = [
            # (what, body, --pictures, refused at line or None)
            ("compressed, as asked", "  Picture.Data = @picture('pic.bmp', TCompressedBitmap)\n",
             "TCompressedBitmap", None),
            ("plain, where compressed is asked", "  Left = 1\n  Picture.Data = @picture('pic.bmp', TBitmap)\n",
             "TCompressedBitmap", 3),
            ("plain written out, over two lines", "  Picture.Data = {\n    %s\n    %s}\n" % (plain_hex[:20], plain_hex[20:]),
             "TCompressedBitmap", 2),
            ("compressed, where plain is asked", "  Picture.Data = @picture('pic.bmp', TCompressedBitmap)\n",
             "TBitmap", 2),
            ("the second of two pictures", "  Picture.Data = @picture('pic.bmp', TCompressedBitmap)\n"
             "  Picture.Data = @picture('pic.bmp', TBitmap)\n", "TCompressedBitmap", 3),
            ("an image list is no picture", "  Bitmap = @imagelist('pic.bmp')\n", "TCompressedBitmap", None),
            ("no rule: any class", "  Picture.Data = @picture('pic.bmp', TBitmap)\n", None, None),
        ]
        for what, body, pictures, line in cases:
            with self.subTest(what):
                code, err, out = self.expand(body, pictures)
                if line is None:
                    self.assertEqual(code, 0, err)
                else:
                    self.assertEqual(code, 1)
                    self.assertIn("Box.dfm:%d: a picture stored as" % line, err)
                    self.assertIn("stored as %s" % pictures, err)

    def test_a_compressed_picture_is_the_class_name_then_a_best_level_zlib_stream(self):
        code, err, out = self.expand("  Picture.Data = @picture('pic.bmp', TCompressedBitmap)\n", "TCompressedBitmap")
        self.assertEqual(code, 0, err)
        data = bytes.fromhex(out.split("{", 1)[1].split("}", 1)[0])
        self.assertEqual(data[:18], bytes([17]) + b"TCompressedBitmap")
        self.assertEqual(data[18:20], b"\x78\xda")
        bmp = bitmap_1x1()
        self.assertEqual(zlib.decompress(data[18:]), struct.pack("<I", len(bmp)) + bmp)


if __name__ == "__main__":
    unittest.main()
