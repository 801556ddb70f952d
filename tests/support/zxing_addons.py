#!/usr/bin/python3
"""Reads EAN/UPC symbols that have an add-on from a binary PGM file with
zxing-cpp's Python module (ZXingReader has no switch for add-ons): prints the
text of each symbol found, once, one a line. Usage: zxing_addons.py FILE.pgm FORMAT"""
import sys

import numpy
import zxingcpp


def grey_image(path):
    with open(path, "rb") as f:
        magic, width, height, maximum, pixels = f.read().split(maxsplit=4)
    assert magic == b"P5" and maximum == b"255"
    return numpy.frombuffer(pixels, dtype=numpy.uint8).reshape(int(height), int(width))


# A symbol is found once on each of the lines the reader scans: each text once.
texts = {result.text: None for result in zxingcpp.read_barcodes(
    grey_image(sys.argv[1]), formats=zxingcpp.barcode_format_from_str(sys.argv[2]),
    ean_add_on_symbol=zxingcpp.EanAddOnSymbol.Require)}
print("\n".join(texts))
