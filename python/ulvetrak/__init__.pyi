# Type stubs of the ulvetrak package: its public names and their types.
import os
from typing import Any, NamedTuple

from PIL.Image import Image

kinds: tuple[str, ...]
options: tuple[str, ...]
formats: tuple[str, ...]

class Finding(NamedTuple):
    severity: str
    position: int
    message: str

class SymbolError(ValueError):
    findings: list[Finding]
    def __init__(self, message: str, findings: list[Finding]) -> None: ...

def render(kind: str, code: str | bytes, format: str = ..., **options: Any) -> bytes: ...
def read_form(source: str | os.PathLike[str] | bytes, component: str | None = ...) -> Barcode: ...

class Barcode:
    # The options as attributes (None: not given); the command's long options with "_" for "-".
    kind: str | None
    code: str | bytes | None
    addon: str | bytes | None
    addon_gap: int | str | None
    gs1: bool | None
    code_set: str | None
    msi_check: str | None
    bearer: str | None
    bearer_width: int | str | None
    base_size: int | str | None
    nw_ratio: int | str | None
    start_char: str | None
    stop_char: str | None
    margin_left: int | str | None
    margin_right: int | str | None
    margin_top: int | str | None
    margin_bottom: int | str | None
    ocr_margin_left: int | str | None
    ocr_margin_right: int | str | None
    ocr_margin_top: int | str | None
    ocr_margin_bottom: int | str | None
    no_check: bool | None
    ocr: bool | None
    no_ocr: bool | None
    font: str | None
    font_size: int | str | None
    rotate: int | str | None
    dpi: int | str | None
    x_dim: str | int | None
    bar_height: str | int | None
    bwr: str | int | None
    quiet_zones: bool | None
    fg: str | None
    bg: str | None
    cmyk: bool | None
    text: str | None
    as_is: bool | None
    quiet: bool | None
    def __init__(self, kind: str, code: str | bytes, **options: Any) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def options_given(self) -> dict[str, Any]: ...
    def file_bytes(self, path: str | os.PathLike[str]) -> bytes: ...
    def png(self) -> bytes: ...
    def bmp(self) -> bytes: ...
    def svg(self) -> bytes: ...
    def pdf(self) -> bytes: ...
    def eps(self) -> bytes: ...
    def save(self, path: str | os.PathLike[str]) -> None: ...
    @property
    def width(self) -> int: ...
    @width.setter
    def width(self, value: int | None) -> None: ...
    @property
    def height(self) -> int: ...
    @height.setter
    def height(self, value: int | None) -> None: ...
    @property
    def pattern(self) -> str: ...
    @property
    def scanned(self) -> str | None: ...
    def image(self) -> Image: ...
    def check(self) -> list[Finding]: ...
    def __buffer__(self, flags: int) -> memoryview: ...
