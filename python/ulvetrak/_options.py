"""Keyword options as the ulvetrak command's arguments.

The names come from the command's own option table (its long options with
"_" for "-"), so options of new kinds arrive here as the command learns them,
and the command's parser reads every value: a keyword option gives the bytes
the command gives for the same option.
"""
from __future__ import annotations

from typing import Any

from . import _ulvetrak

# The command's options that are no setting of one barcode: what to do, and
# where the input and the output are (read_form takes the stored control).
_ACTIONS = {"help", "version", "pattern", "check_only", "output", "batch", "form", "component"}

# Keyword name -> (the command's option, whether it takes a value).
OPTIONS: dict[str, tuple[str, bool]] = {
    name[2:].replace("-", "_"): (name, takes_value)
    for name, takes_value in _ulvetrak.long_options()
    if name[2:].replace("-", "_") not in _ACTIONS
}


def _text(name: str, value: Any) -> bytes:
    """A value as the command's argument: text in UTF-8 (undecodable bytes
    kept through surrogate escapes), bytes as they are, integers in decimal."""
    if isinstance(value, bool):
        raise TypeError(f"{name}: expects a text or an integer, not a bool")
    if isinstance(value, str):
        try:
            return value.encode("utf-8", "surrogateescape")
        except UnicodeEncodeError as e:
            raise ValueError(f"{name}: {value!r} cannot be written in UTF-8 ({e.reason})") from None
    if isinstance(value, (bytes, bytearray)):
        return bytes(value)
    if isinstance(value, int):
        return str(value).encode()
    raise TypeError(f"{name}: expects a text or an integer, not {type(value).__name__}")


def arguments(name: str, value: Any) -> list[bytes]:
    """The command's arguments for one keyword option; raises TypeError for
    an unknown name or a value of the wrong type."""
    if name not in OPTIONS:
        raise TypeError(f"unknown option {name!r} (see ulvetrak.options)")
    option, takes_value = OPTIONS[name]
    if not takes_value:
        if value is None:
            return []
        if not isinstance(value, bool):
            raise TypeError(f"{name}: expects True or False, not {type(value).__name__}")
        if value:
            return [option.encode()]
        # False gives the other option of a pair (ocr=False: --no-ocr; no_ocr=False: --ocr).
        other = name[3:] if name.startswith("no_") else "no_" + name
        return [OPTIONS[other][0].encode()] if other in OPTIONS else []
    if value is None:
        return [option.encode(), b"none"] if name == "bg" else []
    return [option.encode(), _text(name, value)]


def command_line(options: dict[str, Any]) -> list[bytes]:
    """The arguments for the options in their order."""
    args: list[bytes] = []
    for name, value in options.items():
        args += arguments(name, value)
    return args


def check(name: str, value: Any) -> None:
    """Raises TypeError or ValueError naming the option when the command
    would not take it."""
    args = arguments(name, value)
    try:
        _ulvetrak.check_arguments(args)
    except ValueError as e:
        message = str(e)
        option = OPTIONS[name][0]
        if message.startswith(option):
            message = name + message[len(option):]
        raise ValueError(message) from None
