"""Ulvetrak barcodes for Python: one call per label, in process.

    import ulvetrak
    png = ulvetrak.render("code128", "Hello", code_set="B")
    label = ulvetrak.Barcode("ean13", "490123456789", x_dim="0.33mm", dpi=600, quiet_zones=True)
    label.save("label.pdf")
    print(label.scanned, label.check())

Keyword options are the ulvetrak command's long options with "_" for "-"
(see ulvetrak.options): a Barcode gives the bytes the command gives for the
same options. A code the symbol check refuses raises SymbolError when a file
or the picture is asked for, unless as_is=True.
"""
from __future__ import annotations

import os
from typing import Any, NamedTuple

from . import _options, _ulvetrak

__all__ = ["Barcode", "Finding", "SymbolError", "render", "read_form", "kinds", "options", "formats"]

#: The kinds' names as the command takes them ("ean13", "code128", ...); the
#: command's other names ("industrial2of5", "ul_jan13", ...) work as well.
kinds: tuple[str, ...] = tuple(name for name, _alias, _identifier in _ulvetrak.kinds())

#: The keyword options: the command's long options with "_" for "-".
options: tuple[str, ...] = tuple(_options.OPTIONS)

#: The file formats, by the extension that chooses them.
formats: tuple[str, ...] = ("png", "bmp", "svg", "pdf", "eps")

# The file name whose extension chooses each format for the command's render.
_RASTER, _VECTOR = "picture.png", "picture.svg"


class Finding(NamedTuple):
    """One finding of the symbol check."""

    severity: str  #: "error" (the symbol does not carry the code) or "warning"
    position: int  #: 1-based position in the code (a byte a character); 0: the code as a whole
    message: str  #: names the symbology, what is wrong and what to change


class SymbolError(ValueError):
    """The symbol would not carry the code: the check's errors, one a line.

    ``findings`` holds every finding of the check, warnings included.
    """

    def __init__(self, message: str, findings: list[Finding]):
        super().__init__(message)
        self.findings = findings


def _findings(job: Any) -> list[Finding]:
    return [Finding(*f) for f in job.findings]


def _refused(job: Any) -> SymbolError:
    return SymbolError(job.refusal, _findings(job))


def _file_name(format: str) -> str:
    if not isinstance(format, str) or format.lower().lstrip(".") not in formats:
        raise ValueError(f"format: {format!r} is none of {', '.join(formats)}")
    return "picture." + format.lower().lstrip(".")


def render(kind: str, code: str | bytes, format: str = "png", **options: Any) -> bytes:
    """The bytes of one file of the barcode (format: png, bmp, svg, pdf or
    eps), made as Barcode(kind, code, **options) makes it; raises SymbolError
    when the check refuses the code."""
    args = _options.arguments("kind", kind) + _options.arguments("code", code)
    for name, value in options.items():
        args += _options.arguments(name, value)
    result = _ulvetrak.render_file(args, _file_name(format))
    if isinstance(result, bytes):
        return result
    raise _refused(result)


class Barcode(_ulvetrak.PictureBase):
    """A barcode control made as the ulvetrak command makes it.

    Barcode(kind, code, **options): kind is one of ulvetrak.kinds, code the
    text (str in UTF-8, or bytes), and options the command's long options
    with "_" for "-": code_set="B", rotate=90, base_size=3, ocr=False,
    x_dim="0.33mm", dpi=600, quiet_zones=True, fg="#1a237e", bg=None (a
    transparent background), text="retail", as_is=True, ... Each is an
    attribute of the same name, settable (None, or del, drops it; bg=None
    stays transparent, del drops it); an option not given reads None, or
    the stored value's None for a barcode of read_form. The option check
    is read from options_given()["check"], as check() is the symbol check.

    The picture: width, height, the buffer protocol (memoryview(b),
    numpy.asarray(b): height x width x 4 bytes, RGBA) and image() (Pillow).
    Files: png(), bmp(), svg(), pdf(), eps() and save(path).
    """

    def __init__(self, kind: str, code: str | bytes, **options: Any):
        super().__init__()
        object.__setattr__(self, "_given", {})
        object.__setattr__(self, "_form", None)
        object.__setattr__(self, "_jobs", {})
        self._set("kind", kind)
        self._set("code", code)
        for name, value in options.items():
            self._set(name, value)

    # Options as attributes.

    def _set(self, name: str, value: Any) -> None:
        if value is None and name != "bg":
            self._given.pop(name, None)
        else:
            _options.check(name, value)
            self._given[name] = value
        self._jobs.clear()

    def __setattr__(self, name: str, value: Any) -> None:
        if name in _options.OPTIONS:
            self._set(name, value)
        else:
            raise AttributeError(f"Barcode has no option {name!r} (see ulvetrak.options)")

    def __getattr__(self, name: str) -> Any:
        # Called for the names that are not the class's: the options.
        if name in _options.OPTIONS:
            return self._given.get(name)
        raise AttributeError(f"Barcode has no attribute {name!r}")

    def __delattr__(self, name: str) -> None:
        if name not in _options.OPTIONS:
            raise AttributeError(f"Barcode has no option {name!r}")
        self._given.pop(name, None)
        self._jobs.clear()

    def options_given(self) -> dict[str, Any]:
        """The options given, in their order (a copy)."""
        return dict(self._given)

    def __repr__(self) -> str:
        given = dict(self._given)
        head = [repr(given.pop("kind", None)), repr(given.pop("code", None))]
        return "Barcode(" + ", ".join(head + [f"{k}={v!r}" for k, v in given.items()]) + ")"

    # The command's renders: one for pictures and raster files, one for vector files.

    def _job(self, output: str) -> Any:
        key = _VECTOR if _ulvetrak.vector_path(output) else _RASTER
        job = self._jobs.get(key)
        if job is None:
            args = _options.command_line(self._given)
            if self._form is None:
                job = _ulvetrak.make_job(args, key)
            else:
                job = _ulvetrak.make_job(args, key, *self._form)
            self._jobs[key] = job
        return job

    def _picture_job(self) -> Any:
        job = self._job(_RASTER)
        if job.refused:
            raise _refused(job)
        return job

    # Files.

    def file_bytes(self, path: str | os.PathLike[str]) -> bytes:
        """The bytes of the file that path names, in the format of its
        extension (.png, .bmp, .svg, .pdf, .eps, any case)."""
        path = os.fspath(path)
        job = self._job(path)
        if job.refused:
            raise _refused(job)
        return job.file_bytes(path)

    def png(self) -> bytes:
        """The PNG file's bytes (with dpi, a pHYs chunk)."""
        return self.file_bytes("picture.png")

    def bmp(self) -> bytes:
        """The BMP file's bytes (24-bit; dpi in its resolution fields)."""
        return self.file_bytes("picture.bmp")

    def svg(self) -> bytes:
        """The SVG file's bytes: a page of the picture's size at dpi (300 if not given)."""
        return self.file_bytes("picture.svg")

    def pdf(self) -> bytes:
        """The PDF file's bytes: a page of the picture's size at dpi (300 if not given)."""
        return self.file_bytes("picture.pdf")

    def eps(self) -> bytes:
        """The EPS file's bytes: a page of the picture's size at dpi (300 if not given)."""
        return self.file_bytes("picture.eps")

    def save(self, path: str | os.PathLike[str]) -> None:
        """Writes the file in the format its extension names, whole or not at
        all, as the command does; raises OSError naming the file."""
        path = os.fspath(path)
        _ulvetrak.write_whole(path, self.file_bytes(path))

    # The picture and the check.

    @property
    def width(self) -> int:
        """The picture's width in pixels; set it as the option width."""
        return self._picture_job().width

    @width.setter
    def width(self, value: int | None) -> None:
        self._set("width", value)

    @property
    def height(self) -> int:
        """The picture's height in pixels; set it as the option height."""
        return self._picture_job().height

    @height.setter
    def height(self, value: int | None) -> None:
        self._set("height", value)

    @property
    def pattern(self) -> str:
        """The pattern string of the kind and code, as --pattern prints it."""
        return self._job(_RASTER).pattern.decode("ascii", "backslashreplace")

    def image(self) -> Any:
        """The picture as a Pillow image (RGBA); needs Pillow."""
        from PIL import Image

        job = self._picture_job()
        return Image.frombuffer("RGBA", (job.width, job.height), memoryview(self).tobytes(), "raw", "RGBA", 0, 1)

    def check(self) -> list[Finding]:
        """The symbol check's findings (errors and warnings), as --check-only prints them."""
        return _findings(self._job(_RASTER))

    @property
    def scanned(self) -> str | None:
        """What a scanner reads from the symbol (bytes that are not UTF-8 as
        surrogate escapes); None when no scanner reads it."""
        data = self._job(_RASTER).scanned
        return None if data is None else data.decode("utf-8", "surrogateescape")


def read_form(source: str | os.PathLike[str] | bytes, component: str | None = None) -> Barcode:
    """A Barcode with the properties and size of a control stored in a form
    description (text or binary; a path, or the description's bytes): the
    first Ulvetrak at any depth, or the component of that name. Options set
    on it override the stored values. Raises ValueError for a description
    that cannot be read, OSError for a file."""
    if isinstance(source, (bytes, bytearray, memoryview)):
        description, name = bytes(source), "<bytes>"
    else:
        name = os.fspath(source)
        description = _ulvetrak.read_form_file(name)
    barcode = Barcode.__new__(Barcode)
    _ulvetrak.PictureBase.__init__(barcode)
    object.__setattr__(barcode, "_given", {})
    object.__setattr__(barcode, "_form", (description, repr(name), component or ""))
    object.__setattr__(barcode, "_jobs", {})
    barcode._job(_RASTER)  # refuses a description that cannot be read now
    return barcode
