"""The server answers with the bytes the ulvetrak command writes for the same
options, by query and by JSON body, and pictures that scanners read."""
from __future__ import annotations

import urllib.parse

import pytest

from conftest import command_bytes, scanned, undated

# (the request's options, the command's arguments, formats compared)
CASES = [
    ({"kind": "code128", "code": "Hello", "code_set": "B"}, ["--kind", "code128", "--code", "Hello", "--code-set", "B"],
     ["png", "bmp", "svg", "pdf", "eps", "pattern"]),
    ({"kind": "code128", "code": "Hello", "rotate": 90}, ["--kind", "code128", "--code", "Hello", "--rotate", "90"],
     ["png", "svg"]),
    ({"kind": "code39", "code": "ABC-12", "base-size": 3, "ocr": False},
     ["--kind", "code39", "--code", "ABC-12", "--base-size", "3", "--no-ocr"], ["png"]),
    ({"kind": "code39", "code": "ABC", "no_check": True}, ["--kind", "code39", "--code", "ABC", "--no-check"], ["png"]),
    ({"kind": "jan13", "code": "490123456789", "x_dim": "0.33mm", "dpi": 600, "quiet_zones": True},
     ["--kind", "jan13", "--code", "490123456789", "--x-dim", "0.33mm", "--dpi", "600", "--quiet-zones"],
     ["png", "pdf"]),
    ({"kind": "code128", "code": "ABC", "fg": "#1a237e", "bg": "none"},
     ["--kind", "code128", "--code", "ABC", "--fg", "#1a237e", "--bg", "none"], ["png", "svg"]),
    ({"kind": "upca", "code": "01234567890", "text": "retail"},
     ["--kind", "upca", "--code", "01234567890", "--text", "retail"], ["png"]),
    ({"kind": "ean13", "code": "4901234567890", "as_is": True},
     ["--kind", "ean13", "--code", "4901234567890", "--as-is"], ["png"]),
    ({"kind": "qr", "code": "https://example.com", "ecc": "Q", "quiet_zones": True},
     ["--kind", "qr", "--code", "https://example.com", "--ecc", "Q", "--quiet-zones"], ["png", "svg", "pattern"]),
    ({"kind": "dm", "code": "ABC123", "dm_shape": "rectangle"},
     ["--kind", "dm", "--code", "ABC123", "--dm-shape", "rectangle"], ["png"]),
    ({"kind": "code128", "code": "(01)09506000134352(10)AB", "gs1": True},
     ["--kind", "code128", "--code", "(01)09506000134352(10)AB", "--gs1"], ["png"]),
    ({"code": "日本語 ü", "kind": "code128", "width": 400, "height": 60},
     ["--code", "日本語 ü", "--kind", "code128", "--width", "400", "--height", "60"], ["png"]),
]


def query(options: dict, extension: str) -> str:
    text = {k: ("true" if v is True else "false" if v is False else str(v)) for k, v in options.items()}
    return "/barcode?" + urllib.parse.urlencode({**text, "format": extension})


@pytest.mark.parametrize("options,args,extensions", CASES)
def test_get_and_post_give_the_command_s_bytes(server, tmp_path, options, args, extensions):
    for extension in extensions:
        expected = undated(command_bytes(args, extension, tmp_path))
        by_query = server.get(query(options, extension))
        by_body = server.post({**options, "format": extension})
        assert (by_query.status, by_body.status) == (200, 200), (by_query.body, by_body.body)
        assert undated(by_query.body) == expected, (options, extension)
        assert undated(by_body.body) == expected, (options, extension)
        assert by_query.headers["etag"] == by_body.headers["etag"]


MEDIA_TYPES = {"png": "image/png", "bmp": "image/bmp", "svg": "image/svg+xml", "pdf": "application/pdf",
               "eps": "application/postscript", "pattern": "text/plain; charset=utf-8"}


@pytest.mark.parametrize("extension", MEDIA_TYPES)
def test_each_format_has_its_media_type(server, extension):
    answer = server.get(f"/barcode?kind=code128&code=Hi&format={extension}")
    assert answer.status == 200
    assert answer.headers["content-type"] == MEDIA_TYPES[extension]


@pytest.mark.parametrize("target,extension,reading", [
    ("/barcode?kind=code128&code=Hello%20World", "png", "Hello World"),
    ("/barcode?kind=ean13&code=490123456789&format=bmp", "bmp", "4901234567894"),
    ("/barcode?kind=qr&code=https%3A%2F%2Fexample.com%2F%3Fa%3D1%26b%3D2&quiet_zones=true&base_size=4&format=svg",
     "svg", "https://example.com/?a=1&b=2"),
    ("/barcode?kind=datamatrix&code=ABC123&quiet-zones=1&base-size=4", "png", "ABC123"),
])
def test_pictures_read_back(server, tmp_path, target, extension, reading):
    answer = server.get(target)
    assert answer.status == 200
    assert scanned(answer.body, extension, tmp_path) == [reading]


def test_head_gives_the_headers_of_get(server):
    get = server.get("/barcode?kind=code128&code=Hi")
    head = server.request("HEAD", "/barcode?kind=code128&code=Hi")
    assert (head.status, head.body) == (200, b"")
    assert head.headers["etag"] == get.headers["etag"]
    assert head.headers["content-length"] == str(len(get.body))
