"""The picture through the buffer protocol and Pillow: the pixels of the PNG
file, read-only, kept by a view while the barcode changes; attributes."""
from __future__ import annotations

import io

import numpy
import pytest
from PIL import Image

import ulvetrak

CASES = [
    ("code128", "pixels", {}),
    ("code39", "TURN", {"rotate": 270, "fg": "#1a237e"}),
    ("code93", "ALPHA", {"bg": None}),  # an alpha sample where the text's edges blend
    ("upca", "01234567890", {"text": "retail", "bg": "#ffe0c0"}),
]


@pytest.mark.parametrize("kind,code,options", CASES, ids=[c[0] for c in CASES])
def test_buffer_pixels_are_the_pngs(kind, code, options):
    barcode = ulvetrak.Barcode(kind, code, **options)
    pixels = numpy.asarray(barcode)
    assert pixels.shape == (barcode.height, barcode.width, 4) and pixels.dtype == numpy.uint8
    png = numpy.asarray(Image.open(io.BytesIO(barcode.png())).convert("RGBA"))
    assert numpy.array_equal(pixels, png)
    assert numpy.array_equal(numpy.asarray(barcode.image()), png)
    view = memoryview(barcode)
    assert view.readonly and view.shape == pixels.shape and view.format == "B"
    assert len(view.tobytes()) == barcode.width * barcode.height * 4


def test_a_view_keeps_its_picture_when_the_barcode_changes():
    barcode = ulvetrak.Barcode("code128", "before")
    view = memoryview(barcode)
    before = view.tobytes()
    barcode.code = "after, and longer"
    assert view.tobytes() == before
    assert memoryview(barcode).shape[1] > view.shape[1]
    with pytest.raises(TypeError):
        view[0, 0, 0] = 1  # read-only


def test_attributes_are_the_options_given():
    barcode = ulvetrak.Barcode("code128", "Hi", rotate=90, ocr=False)
    assert (barcode.kind, barcode.code, barcode.rotate, barcode.ocr, barcode.dpi) == ("code128", "Hi", 90, False, None)
    assert (barcode.width, barcode.height) == (80, ulvetrak.Barcode("code128", "Hi", ocr=False).width)
    barcode.rotate = None
    assert barcode.rotate is None and barcode.height == 80
    barcode.width = 500
    assert barcode.width == 500
    del barcode.width
    assert barcode.width < 500
    barcode.bg = None
    assert barcode.options_given()["bg"] is None and numpy.asarray(barcode)[0, 0, 3] == 0
    assert repr(barcode) == "Barcode('code128', 'Hi', ocr=False, bg=None)"
    assert barcode.pattern.startswith("11010000100")  # start A, the default code set
    with pytest.raises(AttributeError):
        barcode.colour


def test_kinds_are_the_commands_and_each_renders():
    assert ulvetrak.kinds[:2] == ("ean13", "ean8") and "gs1-128" in ulvetrak.kinds
    for kind in ulvetrak.kinds:
        assert ulvetrak.render(kind, "", as_is=True, width=10, height=10)[:4] == b"\x89PNG"


def test_help_describes_the_api():
    assert "keyword options" in ulvetrak.__doc__.lower()
    for name in ("Barcode", "render", "read_form", "SymbolError"):
        assert getattr(ulvetrak, name).__doc__
    for name in ("png", "save", "check", "image", "file_bytes"):
        assert getattr(ulvetrak.Barcode, name).__doc__
