"""Keyword options give the bytes the ulvetrak command gives for the same
long options: a table of cases, each compared in every format it names."""
from __future__ import annotations

import re
import subprocess
from pathlib import Path

import pytest

import ulvetrak
from conftest import command_file, without_dates

# (keyword options, the command's arguments, extensions compared)
CASES = [
    ({"kind": "code128", "code": "Hello", "code_set": "B"}, ["--kind", "code128", "--code", "Hello", "--code-set", "B"],
     ["png", "bmp", "svg", "pdf", "eps"]),
    ({"kind": "code128", "code": "Hello", "rotate": 90}, ["--kind", "code128", "--code", "Hello", "--rotate", "90"],
     ["png", "svg"]),
    ({"kind": "code39", "code": "ABC-12", "base_size": 3, "ocr": False},
     ["--kind", "code39", "--code", "ABC-12", "--base-size", "3", "--no-ocr"], ["png", "bmp"]),
    ({"kind": "code39", "code": "ABC", "check": False}, ["--kind", "code39", "--code", "ABC", "--no-check"], ["png"]),
    ({"kind": "jan13", "code": "490123456789", "x_dim": "0.33mm", "dpi": 600, "quiet_zones": True},
     ["--kind", "jan13", "--code", "490123456789", "--x-dim", "0.33mm", "--dpi", "600", "--quiet-zones"],
     ["png", "bmp", "pdf"]),
    ({"kind": "code128", "code": "ABC", "fg": "#1a237e", "bg": None},
     ["--kind", "code128", "--code", "ABC", "--fg", "#1a237e", "--bg", "none"], ["png", "svg", "pdf"]),
    ({"kind": "upca", "code": "01234567890", "text": "retail"},
     ["--kind", "upca", "--code", "01234567890", "--text", "retail"], ["png", "svg"]),
    ({"kind": "ean13", "code": "9781234567897+51234"}, ["--kind", "ean13", "--code", "9781234567897+51234"], ["png"]),
    ({"kind": "upca", "code": "01234567890", "addon": "12", "addon_gap": 10},
     ["--kind", "upca", "--code", "01234567890", "--addon", "12", "--addon-gap", "10"], ["png"]),
    ({"kind": "msi", "code": "1234567", "msi_check": "mod11-10"},
     ["--kind", "msi", "--code", "1234567", "--msi-check", "mod11-10"], ["png"]),
    ({"kind": "itf14", "code": "1540014128876", "bearer": "bars", "bearer_width": 3},
     ["--kind", "itf14", "--code", "1540014128876", "--bearer", "bars", "--bearer-width", "3"], ["png", "eps"]),
    ({"kind": "code128", "code": "(01)09506000134352(10)AB", "gs1": True},
     ["--kind", "code128", "--code", "(01)09506000134352(10)AB", "--gs1"], ["png"]),
    ({"kind": "codabar", "code": "1234", "start_char": "b", "stop_char": "c", "nw_ratio": 2},
     ["--kind", "codabar", "--code", "1234", "--start-char", "b", "--stop-char", "c", "--nw-ratio", "2"], ["png"]),
    ({"kind": "code93", "code": "Hello", "margin_left": 5, "margin_top": 7, "ocr_margin_top": 2, "font_size": 12},
     ["--kind", "code93", "--code", "Hello", "--margin-left", "5", "--margin-top", "7", "--ocr-margin-top", "2",
      "--font-size", "12"], ["png"]),
    ({"kind": "code128", "code": "Hi", "width": 300, "height": 120, "bar_height": "10mm"},
     ["--kind", "code128", "--code", "Hi", "--width", "300", "--height", "120", "--bar-height", "10mm"], ["png"]),
    ({"kind": "ean13", "code": "4901234567890", "as_is": True},
     ["--kind", "ean13", "--code", "4901234567890", "--as-is"], ["png"]),
    ({"kind": "code128", "code": "Hi", "fg": "#1a237e", "rotate": 90, "cmyk": True},
     ["--kind", "code128", "--code", "Hi", "--fg", "#1a237e", "--rotate", "90", "--cmyk"], ["pdf", "eps"]),
]


@pytest.mark.parametrize("options,args,extensions", CASES, ids=[" ".join(c[1]) for c in CASES])
def test_options_give_the_commands_bytes(options, args, extensions, command, tmp_path: Path):
    options = dict(options)
    barcode = ulvetrak.Barcode(options.pop("kind"), options.pop("code"), **options)
    for extension in extensions:
        expected = without_dates(command_file(command, args, extension, tmp_path))
        assert without_dates(barcode.file_bytes("x." + extension)) == expected, extension
        kw = dict(options)
        assert without_dates(ulvetrak.render(args[1], args[3], extension, **kw)) == expected, extension


def test_every_long_option_of_the_command_is_a_keyword_or_an_action(command):
    help_text = subprocess.run([command, "--help"], capture_output=True, text=True, check=True).stdout
    actions = {"help", "version", "pattern", "check_only", "output", "batch", "form", "component"}
    names = {m.replace("-", "_") for m in re.findall(r"(?<![\w-])--([a-z][a-z0-9-]*)", help_text)}
    assert "code_set" in names and "x_dim" in names
    for name in names:
        assert name in ulvetrak.options or name in actions, name


def test_a_stored_form_with_options_gives_the_commands_bytes(command, tmp_path: Path):
    form = Path(__file__).resolve().parents[2] / "demo" / "unit1.lfm"
    barcode = ulvetrak.read_form(form)
    assert barcode.png() == command_file(command, ["--form", str(form)], "png", tmp_path)
    barcode.code, barcode.rotate = "abc", 0
    assert barcode.png() == command_file(command, ["--form", str(form), "--code", "abc", "--rotate", "0"], "png",
                                         tmp_path)
    from_bytes = ulvetrak.read_form(form.read_bytes())
    from_bytes.code, from_bytes.rotate = "abc", 0
    assert from_bytes.png() == barcode.png()
