"""Codes the symbol check refuses, and options the command would not take:
SymbolError with the findings' text, ValueError and TypeError naming the option."""
from __future__ import annotations

import pytest

import ulvetrak

WRONG_CHECK_DIGIT = "EAN-13: check digit '0' at position 13; the code's check digit is '4'"


def test_a_refused_code_raises_with_the_findings_text():
    barcode = ulvetrak.Barcode("ean13", "4901234567890")
    for make in (barcode.png, barcode.bmp, barcode.svg, barcode.pdf, barcode.eps, barcode.image,
                 lambda: memoryview(barcode)):
        with pytest.raises(ulvetrak.SymbolError) as refused:
            make()
        assert str(refused.value) == WRONG_CHECK_DIGIT
        assert refused.value.findings == [ulvetrak.Finding("error", 13, WRONG_CHECK_DIGIT)]
    with pytest.raises(ulvetrak.SymbolError, match="check digit '0' at position 13"):
        ulvetrak.render("ean13", "4901234567890", "svg")
    assert isinstance(ulvetrak.SymbolError("", []), ValueError)


def test_the_check_and_scanned_tell_without_raising():
    barcode = ulvetrak.Barcode("ean13", "4901234567890")
    assert barcode.check() == [ulvetrak.Finding("error", 13, WRONG_CHECK_DIGIT)]
    assert barcode.scanned is None  # the symbol carries the wrong check digit, which no scanner takes
    assert ulvetrak.Barcode("ean13", "12").scanned is None  # too short to draw a symbol


def test_as_is_writes_what_the_control_draws():
    barcode = ulvetrak.Barcode("ean13", "4901234567890", as_is=True)
    assert barcode.png().startswith(b"\x89PNG")
    barcode.as_is = None
    with pytest.raises(ulvetrak.SymbolError):
        barcode.png()


def test_warnings_do_not_refuse():
    barcode = ulvetrak.Barcode("code128", "Hello", width=40)
    assert any(f.severity == "warning" for f in barcode.check())
    assert barcode.png().startswith(b"\x89PNG")


def test_cmyk_files_are_the_commands():
    for make in ("pdf", "eps"):
        made = getattr(ulvetrak.Barcode("ean13", "490123456789", cmyk=True), make)()
        assert b"\n0 0 0 1 k\n" in made and b" rg\n" not in made


def test_gs1_size_warnings_come_with_a_size_on_paper_and_do_not_refuse():
    on_paper = ulvetrak.Barcode("ean13", "490123456789", x_dim="0.2mm", dpi=300)
    tables = [f.message for f in on_paper.check() if "GS1 symbol size table 1" in f.message]
    assert tables and tables[0].startswith("EAN-13: X-dimension 0.169 mm")
    assert on_paper.png().startswith(b"\x89PNG")
    screen = ulvetrak.Barcode("ean13", "490123456789", base_size=1)
    assert not any("GS1 symbol size table" in f.message for f in screen.check())


# (options, the exception, text its message starts with)
BAD_OPTIONS = [
    ({"rotate": 45}, ValueError, "rotate: unknown value '45'"),
    ({"rotate": True}, TypeError, "rotate: expects a text or an integer"),
    ({"rotate": 90.0}, TypeError, "rotate: expects a text or an integer, not float"),
    ({"base_size": "big"}, ValueError, "base_size: 'big' is not a 32-bit integer"),
    ({"base_size": 2**40}, ValueError, "base_size: '1099511627776' is not a 32-bit integer"),
    ({"ocr": "no"}, TypeError, "ocr: expects True or False"),
    ({"x_dim": "3 furlongs"}, ValueError, "x_dim: '3 furlongs' is not a length"),
    ({"dpi": 0}, ValueError, "dpi: '0' is not a resolution"),
    ({"fg": "blue"}, ValueError, "fg: 'blue' is not a colour"),
    ({"text": "shout"}, ValueError, "text: unknown value 'shout'"),
    ({"code_set": "AB"}, ValueError, "code_set: 'AB' is not a single character"),
    ({"addon_gap": 30}, ValueError, "addon_gap: '30' is not a gap"),
    ({"kind": "qr-nonsense"}, ValueError, "kind: unknown value 'qr-nonsense'"),
    ({"colour": "#000000"}, TypeError, "unknown option 'colour'"),
    ({"output": "x.png"}, TypeError, "unknown option 'output'"),
    ({"code": "\ud800"}, ValueError, "code: '\\ud800' cannot be written in UTF-8"),
]


@pytest.mark.parametrize("options,error,message", BAD_OPTIONS, ids=[next(iter(o)) + "=" + repr(next(iter(o.values())))
                                                                    for o, _, _ in BAD_OPTIONS])
def test_bad_options_raise_naming_the_option(options, error, message):
    args = {"kind": "code128", "code": "x", **options}
    with pytest.raises(error) as raised:
        ulvetrak.Barcode(args.pop("kind"), args.pop("code"), **args)
    assert str(raised.value).startswith(message)
    barcode = ulvetrak.Barcode("code128", "x")
    name, value = next(iter(options.items()))
    with pytest.raises(error if name in ulvetrak.options else AttributeError):
        setattr(barcode, name, value)
    assert barcode.png().startswith(b"\x89PNG")  # the barcode keeps its options


def test_options_that_go_together_badly_raise_when_rendered():
    with pytest.raises(ValueError, match="--gs1 puts GS1 data in Code 128"):
        ulvetrak.render("ean13", "490123456789", gs1=True)
    with pytest.raises(ValueError, match="BMP file cannot hold a transparent background"):
        ulvetrak.Barcode("code128", "x", bg=None).bmp()
    with pytest.raises(ValueError, match="cmyk: SVG files hold RGB colours only; write PDF or EPS"):
        ulvetrak.Barcode("code128", "x", cmyk=True).svg()
    with pytest.raises(ValueError, match="too large"):
        ulvetrak.render("code128", "x", width=100000, height=100000)
    with pytest.raises(ValueError, match="format: 'gif'"):
        ulvetrak.render("code128", "x", "gif")


def test_unreadable_forms_raise_naming_the_line():
    with pytest.raises(ValueError, match="line 3"):
        ulvetrak.read_form(b"object Form1: TForm1\n  Code = \n")
    with pytest.raises(ValueError, match="no Ulvetrak component"):
        ulvetrak.read_form(b"object Form1: TForm1\nend\n")
    with pytest.raises(OSError):
        ulvetrak.read_form("/nonexistent/form.lfm")


@pytest.mark.parametrize("code", [b"", b"\x00\xff\x80", "\udcff", "ü" * 500, b"(" * 100])
@pytest.mark.parametrize("kind", ulvetrak.kinds)
def test_any_code_gives_bytes_or_a_symbol_error(kind, code):
    try:
        assert ulvetrak.render(kind, code, "png", as_is=False)[:4] == b"\x89PNG"
    except ulvetrak.SymbolError as refused:
        assert refused.findings and str(refused.value if hasattr(refused, "value") else refused)
    assert ulvetrak.render(kind, code, "png", as_is=True, width=50, height=20)[:4] == b"\x89PNG"
