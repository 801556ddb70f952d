"""Health, metrics, the log line of each request, and the program's options."""
from __future__ import annotations

import re
import subprocess

import pytest

from conftest import program


def test_healthz(server):
    answer = server.get("/healthz")
    assert (answer.status, answer.body) == (200, b"ok\n")


def test_metrics_count_requests_and_renders(server):
    server.get("/barcode?kind=code128&code=A")
    server.get("/barcode?kind=code128&code=A&format=svg")
    server.get("/barcode?kind=ean13&code=4901234567890")
    server.get("/nothing")
    answer = server.get("/metrics")
    assert answer.headers["content-type"].startswith("text/plain; version=0.0.4")
    text = answer.body.decode()
    for line in ['ulvetrak_requests_total{status="200",format="png"} 1',
                 'ulvetrak_requests_total{status="200",format="svg"} 1',
                 'ulvetrak_requests_total{status="400",format="png"} 1',
                 'ulvetrak_requests_total{status="404",format="none"} 1',
                 'ulvetrak_render_seconds_bucket{le="+Inf"} 3',
                 "ulvetrak_render_seconds_count 3",
                 "ulvetrak_render_queue_length 0",
                 "ulvetrak_connection_queue_length 0"]:
        assert line in text.splitlines()
    buckets = [int(n) for n in re.findall(r'^ulvetrak_render_seconds_bucket\{le="[^"]+"\} (\d+)$', text, re.M)]
    assert buckets == sorted(buckets)


def test_one_log_line_a_request_without_the_code(start):
    server = start()
    server.get("/barcode?kind=code128&code=secret%20text&rotate=90")
    server.post({"kind": "code128", "code": "secret"})
    server.get("/nothing")
    server.get("/barcode?=code=secret&kind=code128")  # the library reads the name as code
    server.stop()
    # Each line is written once its answer has left, so the order may differ.
    lines = sorted(server.log.read_text().splitlines())
    assert len(lines) == 4
    assert re.fullmatch(r"GET /barcode\?kind=code128 200 \d+ \d+us", lines[0])
    assert re.fullmatch(r"GET /barcode\?kind=code128&rotate=90 200 \d+ \d+us", lines[1])
    assert re.fullmatch(r"GET /nothing 404 \d+ \d+us", lines[2])
    assert re.fullmatch(r"POST /barcode 200 \d+ \d+us", lines[3])
    assert "secret" not in server.log.read_text()


def test_quiet_logs_nothing(start):
    server = start("--quiet")
    server.get("/barcode?kind=code128&code=A")
    server.stop()
    assert server.log.read_text() == ""


@pytest.mark.parametrize("args,message", [
    (["--threads", "0"], "--threads: '0' is not a number from 1 to 1024"),
    (["--listen", "localhost"], "--listen: 'localhost' is not HOST:PORT (127.0.0.1:8080, [::1]:8080)"),
    (["--listen", "127.0.0.1:70000"], "--listen: '70000' is not a number from 0 to 65535"),
    (["--threads"], "--threads needs a value"),
    (["--quiet=yes"], "--quiet takes no value"),
    (["--bogus"], "unknown option '--bogus'"),
])
def test_bad_options_exit_2(args, message):
    result = subprocess.run([program("ULVETRAK_SERVER"), *args], capture_output=True, text=True)
    assert result.returncode == 2
    assert result.stderr == f"ulvetrak-server: {message}\nTry 'ulvetrak-server --help' for more information.\n"


def test_help_and_version():
    help = subprocess.run([program("ULVETRAK_SERVER"), "--help"], capture_output=True, text=True, check=True)
    assert help.stdout.startswith("Usage: ulvetrak-server [OPTION]...")
    version = subprocess.run([program("ULVETRAK_SERVER"), "--version"], capture_output=True, text=True, check=True)
    assert re.fullmatch(r"ulvetrak-server \d+\.\d+\.\d+\n", version.stdout)


def test_an_address_in_use_is_reported(server):
    result = subprocess.run([program("ULVETRAK_SERVER"), "--listen", f"127.0.0.1:{server.port}"], capture_output=True,
                            text=True, timeout=20)
    assert result.returncode == 1
    assert result.stderr.startswith(f"ulvetrak-server: cannot listen on 127.0.0.1:{server.port}: ")
