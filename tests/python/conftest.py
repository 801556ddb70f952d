"""Shared fixtures of the Python module's tests: the ulvetrak command built
beside the module (ULVETRAK_COMMAND), run on the same options, and real
decoders reading pictures back (zxing-cpp through Pillow; SVG, PDF and EPS
rasterised by rsvg-convert, pdftoppm and Ghostscript as the C++ tests do)."""
from __future__ import annotations

import io
import os
import re
import subprocess
from pathlib import Path

import pytest
import zxingcpp
from PIL import Image


@pytest.fixture(scope="session")
def command() -> str:
    path = os.environ.get("ULVETRAK_COMMAND")
    if not path:
        pytest.fail("ULVETRAK_COMMAND names the ulvetrak command built with the module (ctest sets it)")
    return path


def without_dates(data: bytes) -> bytes:
    """A file without the creation date that cairo writes into PDF and EPS
    files, so that files made in different seconds compare equal."""
    data = re.sub(rb"/CreationDate \(D:[^)]*\)", b"/CreationDate ()", data)
    return re.sub(rb"%%CreationDate: [^\n]*", b"%%CreationDate:", data)


def command_file(command: str, args: list[str], extension: str, folder: Path) -> bytes:
    """The bytes of the file the command writes for the arguments."""
    out = folder / ("command." + extension)
    subprocess.run([command, *args, "-o", str(out)], check=True, capture_output=True)
    return out.read_bytes()


RASTERISERS = {
    "svg": ["rsvg-convert", "-d", "{dpi}", "-p", "{dpi}", "-o", "{out}.png", "{file}"],
    "pdf": ["pdftoppm", "-r", "{dpi}", "-png", "-singlefile", "{file}", "{out}"],
    "eps": ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-dEPSCrop", "-dGraphicsAlphaBits=4",
            "-dTextAlphaBits=4", "-r{dpi}",
            "-sOutputFile={out}.png", "{file}"],
}


def picture_of(data: bytes, extension: str, folder: Path, dpi: int = 300) -> Image.Image:
    """The file's picture: PNG and BMP opened by Pillow, vector files rasterised at dpi."""
    if extension in ("png", "bmp"):
        return Image.open(io.BytesIO(data))
    file, out = folder / ("vector." + extension), folder / "raster"
    file.write_bytes(data)
    words = [w.format(dpi=dpi, out=out, file=file) for w in RASTERISERS[extension]]
    subprocess.run(words, check=True, capture_output=True)
    return Image.open(f"{out}.png")


def scanned(picture: Image.Image) -> list[str]:
    """What zxing-cpp reads from the picture, on a white ground."""
    ground = Image.new("RGBA", picture.size, "white")
    ground.alpha_composite(picture.convert("RGBA"))
    return [r.text for r in zxingcpp.read_barcodes(ground.convert("L"))]
