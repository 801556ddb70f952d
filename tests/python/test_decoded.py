"""Every format's output read back by a real decoder: PNG and BMP through
Pillow, SVG, PDF and EPS rasterised first, then read by zxing-cpp."""
from __future__ import annotations

from pathlib import Path

import pytest

import ulvetrak
from conftest import picture_of, scanned

# (kind, code, options, what a scanner reads)
CASES = [
    ("code128", "Hello, world", {"code_set": "B"}, "Hello, world"),
    ("ean13", "490123456789", {"x_dim": "0.33mm", "dpi": 300, "quiet_zones": True}, "4901234567894"),
    ("code39", "ABC-12", {"rotate": 90, "check": False}, "ABC-12"),
    ("upca", "01234567890", {"text": "retail", "fg": "#1a237e"}, "012345678905"),
    ("code93", "Hello", {"base_size": 3, "bg": None}, "Hello"),
    ("itf14", "1540014128876", {}, "15400141288763"),
]


@pytest.mark.parametrize("extension", ulvetrak.formats)
@pytest.mark.parametrize("kind,code,options,expected", CASES, ids=[c[0] for c in CASES])
def test_every_format_reads_back_as_the_code(kind, code, options, expected, extension, tmp_path: Path):
    if extension in ("bmp", "eps") and options.get("bg", "") is None:
        pytest.skip("BMP and EPS hold no transparent background")
    barcode = ulvetrak.Barcode(kind, code, **options)
    data = getattr(barcode, extension)()
    assert scanned(picture_of(data, extension, tmp_path, options.get("dpi", 300))) == [expected]


def test_save_writes_the_file_the_extension_names(tmp_path: Path):
    barcode = ulvetrak.Barcode("code128", "saved", code_set="B")
    for extension in ulvetrak.formats:
        path = tmp_path / ("label." + extension.upper())
        barcode.save(path)
        assert path.read_bytes() == barcode.file_bytes("x." + extension)


def test_a_failed_save_leaves_the_file_there_as_it_was(tmp_path: Path):
    barcode = ulvetrak.Barcode("code128", "x")
    with pytest.raises(OSError, match="cannot write"):
        barcode.save(tmp_path / "missing" / "label.png")
    with pytest.raises(ValueError, match="cannot tell the format"):
        barcode.save(tmp_path / "label.gif")
    assert list(tmp_path.iterdir()) == []


def test_the_module_reads_what_it_renders_and_what_zxing_reads_agree(tmp_path: Path):
    barcode = ulvetrak.Barcode("code128", "agree", code_set="B")
    assert barcode.scanned == "agree"
    assert scanned(barcode.image()) == ["agree"]
