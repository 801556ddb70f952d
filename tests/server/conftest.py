"""Shared fixtures of ulvetrak-server's tests: the server built beside the
command (ULVETRAK_SERVER, ULVETRAK_COMMAND), started on a free loopback port
for each test that asks for one and stopped with SIGTERM after it, a plain
HTTP client, and zxing-cpp reading pictures back."""
from __future__ import annotations

import http.client
import io
import json
import os
import re
import signal
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

import pytest
import zxingcpp
from PIL import Image


def program(variable: str) -> str:
    path = os.environ.get(variable)
    if not path:
        pytest.fail(f"{variable} names a program built beside the tests (ctest sets it)")
    return path


@dataclass
class Answer:
    status: int
    headers: dict[str, str]
    body: bytes

    def json(self) -> dict:
        assert self.headers["content-type"] == "application/json"
        return json.loads(self.body)


@dataclass
class Server:
    process: subprocess.Popen
    port: int
    log: Path
    stopped: bool = field(default=False)

    def request(self, method: str, target: str, body: bytes | None = None, headers: dict | None = None,
                timeout: float = 20) -> Answer:
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, target, body=body, headers=headers or {})
            response = connection.getresponse()
            data = response.read()
            return Answer(response.status, {k.lower(): v for k, v in response.getheaders()}, data)
        finally:
            connection.close()

    def get(self, target: str, **headers) -> Answer:
        return self.request("GET", target, headers=headers)

    def post(self, options: dict) -> Answer:
        return self.request("POST", "/barcode", json.dumps(options).encode(), {"Content-Type": "application/json"})

    def stop(self) -> int:
        if not self.stopped:
            self.process.send_signal(signal.SIGTERM)
            self.stopped = True
        return self.process.wait(timeout=20)


@pytest.fixture
def start(tmp_path):
    """Starts servers with the given options; each is stopped at the end."""
    started: list[Server] = []

    def run(*args: str) -> Server:
        log = tmp_path / f"server{len(started)}.log"
        process = subprocess.Popen([program("ULVETRAK_SERVER"), "--listen", "127.0.0.1:0", *args],
                                   stdout=subprocess.PIPE, stderr=log.open("wb"))
        line = process.stdout.readline().decode()
        assert line.startswith("ulvetrak-server: listening on 127.0.0.1:"), line
        server = Server(process, int(line.rsplit(":", 1)[1]), log)
        started.append(server)
        return server

    yield run
    for server in started:
        assert server.stop() == 0


@pytest.fixture
def server(start) -> Server:
    return start("--threads", "2")


def command_bytes(args: list[str], extension: str, folder: Path) -> bytes:
    """The bytes the ulvetrak command writes for the arguments (its standard output for a pattern)."""
    if extension == "pattern":
        return subprocess.run([program("ULVETRAK_COMMAND"), *args, "--pattern"], check=True,
                              capture_output=True).stdout
    out = folder / ("command." + extension)
    subprocess.run([program("ULVETRAK_COMMAND"), *args, "-o", str(out)], check=True, capture_output=True)
    return out.read_bytes()


def undated(data: bytes) -> bytes:
    """The file without the time cairo writes into PDF and EPS files."""
    data = re.sub(rb"/CreationDate \(D:[0-9]+Z?\)", b"/CreationDate ()", data)
    return re.sub(rb"%%CreationDate: [^\n]*", b"%%CreationDate:", data)


def scanned(data: bytes, extension: str, folder: Path) -> list[str]:
    """What zxing-cpp reads from a PNG or BMP file, or an SVG file rasterised by rsvg-convert."""
    if extension == "svg":
        (folder / "picture.svg").write_bytes(data)
        subprocess.run(["rsvg-convert", "-d", "300", "-p", "300", "-o", str(folder / "picture.png"), str(folder / "picture.svg")], check=True)
        data = (folder / "picture.png").read_bytes()
    picture = Image.open(io.BytesIO(data)).convert("RGBA")
    ground = Image.new("RGBA", picture.size, "white")
    ground.alpha_composite(picture)
    return [r.text for r in zxingcpp.read_barcodes(ground.convert("L"))]
