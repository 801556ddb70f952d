"""Every error answer: its status, and a JSON body that says what to change
(the option, or the symbol check's findings)."""
from __future__ import annotations

import socket

import pytest


def test_a_code_the_check_refuses_gives_its_findings(server):
    answer = server.get("/barcode?kind=ean13&code=4901234567890")
    assert answer.status == 400
    body = answer.json()
    assert body["option"] == "code"
    assert body["findings"] == [{"severity": "error", "position": 13,
                                 "message": "EAN-13: check digit '0' at position 13; the code's check digit is '4'"}]
    assert server.get("/barcode?kind=ean13&code=4901234567890&as_is=true").status == 200


@pytest.mark.parametrize("target,option,words", [
    ("/barcode?kind=code128&code=A&rotate=45", "rotate", "unknown value '45'"),
    ("/barcode?kind=nothing&code=A", "kind", "nothing"),
    ("/barcode?code=A&base_size=x", "base-size", "'x'"),
    ("/barcode?code=A&colour=red", "colour", "unknown option 'colour'"),
    ("/barcode?code=A&as_is=maybe", "as-is", "true or false"),
    ("/barcode?code=A&format=gif", "format", "png bmp svg pdf eps pattern"),
    ("/barcode?code=A&code=B", "code", "given twice"),
    ("/barcode?code=A&code_set=A&code-set=B", "code-set", "given twice"),
    ("/barcode?code=A&bg=none&format=bmp", "bg", "transparent"),
    ("/barcode?code=A&width=100000&height=100000", "", "too large"),
    # Options that would name a file, a path or a form on the server.
    ("/barcode?code=A&output=/tmp/x.png", "output", "names a file"),
    ("/barcode?code=A&o=/tmp/x.png", "o", "unknown option"),
    ("/barcode?code=A&batch=/etc/passwd", "batch", "names a file"),
    ("/barcode?code=A&form=/etc/passwd", "form", "names a file"),
    ("/barcode?code=A&component=Ulvetrak1", "component", "names a file"),
    ("/barcode?code=A&check_only=true", "check-only", "not an option of the server"),
    ("/barcode?code=A&help=true", "help", "not an option of the server"),
])
def test_bad_options_name_the_option(server, target, option, words):
    answer = server.get(target)
    assert answer.status == 400
    body = answer.json()
    assert body.get("option", "") == option
    assert words in body["error"]
    assert body["findings"] == []


@pytest.mark.parametrize("body,words", [
    (b"not json", "not JSON"),
    (b"[1, 2]", "not a JSON object"),
    (b'{"code": 1.5}', "a string, an integer or a boolean"),
    (b'{"code": true}', "not a boolean"),
    (b'{"as_is": 1}', "true or false"),
    (b'{"form": "main.lfm"}', "names a file"),
])
def test_bad_bodies_say_what_is_wrong(server, body, words):
    answer = server.request("POST", "/barcode", body, {"Content-Type": "application/json"})
    assert answer.status == 400
    assert words in answer.json()["error"]


def test_a_post_with_a_query_is_refused(server):
    answer = server.request("POST", "/barcode?code=A", b"{}")
    assert answer.status == 400


@pytest.mark.parametrize("method,target,status,allow", [
    ("GET", "/nothing", 404, None),
    ("GET", "/barcode/x", 404, None),
    ("PUT", "/barcode", 405, "GET, HEAD, POST"),
    ("DELETE", "/barcode", 405, "GET, HEAD, POST"),
    ("POST", "/healthz", 405, "GET, HEAD"),
    ("PATCH", "/metrics", 405, "GET, HEAD"),
])
def test_paths_and_methods(server, method, target, status, allow):
    answer = server.request(method, target, b"{}" if method != "GET" else None)
    assert answer.status == status
    assert answer.headers.get("allow") == allow
    assert answer.json()["error"]


def raw(server, data: bytes) -> bytes:
    """What the server answers to the bytes, up to its closing the connection."""
    with socket.create_connection(("127.0.0.1", server.port), timeout=20) as s:
        s.sendall(data)
        s.shutdown(socket.SHUT_WR)
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
        return answer


def test_a_post_without_a_length_gives_411(server):
    answer = raw(server, b"POST /barcode HTTP/1.1\r\nHost: x\r\n\r\n")
    assert answer.startswith(b"HTTP/1.1 411 ")


def test_a_body_over_the_limit_gives_413(server):
    answer = server.request("POST", "/barcode", b'{"code": "' + b"A" * 70000 + b'"}')
    assert answer.status == 413
    assert answer.json()["error"]


def test_a_request_line_over_the_limit_gives_414(server):
    answer = server.get("/barcode?code=" + "A" * 9000)
    assert answer.status == 414
    assert answer.json()["error"]


def test_headers_over_the_limit_are_refused(server):
    headers = b"".join(b"X-%d: %s\r\n" % (i, b"a" * 1000) for i in range(20))
    answer = raw(server, b"GET /healthz HTTP/1.1\r\nHost: x\r\n" + headers + b"\r\n")
    assert answer.startswith(b"HTTP/1.1 400 ")
    # Headers within the limit are fine.
    within = b"".join(b"X-%d: %s\r\n" % (i, b"a" * 1000) for i in range(12))
    assert raw(server, b"GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + within + b"\r\n").startswith(
        b"HTTP/1.1 200 ")


def test_garbage_gives_400(server):
    assert raw(server, b"\x00\x01 nonsense\r\n\r\n").startswith(b"HTTP/1.1 400 ")
