"""Many clients at once get what single requests get; slow clients hold no
one else up and are cut off at the request timeout; a full render queue
answers 503 with Retry-After; SIGTERM finishes what is in flight."""
from __future__ import annotations

import re
import socket
import threading
import time
from concurrent.futures import ThreadPoolExecutor

TARGETS = [f"/barcode?kind={kind}&code={code}&format={fmt}"
           for kind, code in [("code128", "Hello"), ("qr", "abc"), ("ean8", "1234567"), ("dm", "xyz"), ("code39", "AB")]
           for fmt in ["png", "svg", "pattern"]]

# A render that takes a while: a large picture.
SLOW = "/barcode?kind=code128&code=Hello&width=6000&height=6000&format=bmp"


def metric(server, name: str) -> float:
    text = server.get("/metrics").body.decode()
    return float(re.search(rf"^{re.escape(name)} (\S+)$", text, re.M).group(1))


def wait_until_rendering(server, render) -> None:
    """Waits until the server is rendering (polling its metrics), so that
    what follows happens while the render runs; fails when the render ends
    first (a picture too small to take the time the test needs)."""
    while metric(server, "ulvetrak_renders_running") < 1:
        assert not render.done(), "the slow render ended before the test saw it running"
        time.sleep(0.01)


def test_concurrent_clients_get_the_single_answers(server):
    single = {t: server.get(t).body for t in TARGETS}
    with ThreadPoolExecutor(16) as pool:
        answers = list(pool.map(lambda t: (t, server.get(t)), TARGETS * 8))
    for target, answer in answers:
        assert answer.status == 200
        assert answer.body == single[target]


def test_a_slow_client_holds_no_one_up_and_is_cut_off(start):
    server = start("--threads", "1", "--request-timeout", "2")
    with socket.create_connection(("127.0.0.1", server.port), timeout=20) as slow:
        request = b"GET /barcode?kind=code128&code=Hello HTTP/1.1\r\nHost: x\r\n\r\n"
        sent = 0
        answered = 0
        try:
            for byte in request:
                slow.sendall(bytes([byte]))
                sent += 1
                if answered < 3:
                    assert server.get("/barcode?kind=code128&code=Other").status == 200
                    answered += 1
                time.sleep(0.2)
        except (BrokenPipeError, ConnectionResetError):
            pass
        # Cut off before the request was whole: the server closed the connection.
        slow.settimeout(20)
        try:
            rest = slow.recv(65536)
        except ConnectionResetError:
            rest = b""
        assert sent < len(request)
        assert not rest.startswith(b"HTTP/1.1 200")
    assert answered == 3


def test_a_full_render_queue_answers_503(start):
    server = start("--threads", "1", "--queue", "0")
    with ThreadPoolExecutor(1) as pool:
        slow = pool.submit(server.get, SLOW)
        wait_until_rendering(server, slow)
        busy = server.get("/barcode?kind=code128&code=Hi")
        assert slow.result().status == 200
    assert busy.status == 503
    assert busy.headers["retry-after"] == "1"
    assert "busy" in busy.json()["error"]


def test_sigterm_finishes_what_is_in_flight(start, tmp_path):
    server = start("--threads", "2", "--quiet")
    expected = server.get(SLOW).body
    single = {t: server.get(t).body for t in TARGETS}
    answers: list[tuple[str, object]] = []
    stop = threading.Event()

    def client():
        while not stop.is_set():
            for target in TARGETS:
                try:
                    answers.append((target, server.get(target, Connection="close")))
                except OSError:
                    # Refused or reset once the server stops listening, before
                    # any answer; an answer cut short raises IncompleteRead,
                    # which fails the test.
                    return

    with ThreadPoolExecutor(5) as pool:
        clients = [pool.submit(client) for _ in range(4)]
        slow = pool.submit(server.get, SLOW)
        wait_until_rendering(server, slow)
        assert server.stop() == 0
        stop.set()
        assert slow.result().body == expected
        for c in clients:
            c.result()
    assert answers
    for target, answer in answers:
        assert answer.status == 200
        assert answer.body == single[target]


def test_a_full_connection_queue_answers_503(start):
    server = start("--connections", "1", "--request-timeout", "5")
    # One connection holds the one connection thread; 256 more wait for it.
    holder = socket.create_connection(("127.0.0.1", server.port), timeout=20)
    holder.sendall(b"GET /healthz HTTP/1.1\r\nHost: x\r\n")
    waiting = [socket.create_connection(("127.0.0.1", server.port), timeout=20) for _ in range(256)]
    try:
        with socket.create_connection(("127.0.0.1", server.port), timeout=20) as turned_away:
            answer = b""
            while chunk := turned_away.recv(65536):
                answer += chunk
        head, _, body = answer.partition(b"\r\n\r\n")
        assert head.startswith(b"HTTP/1.1 503 ")
        assert b"\r\nRetry-After: 1\r\n" in head
        assert b"busy" in body
    finally:
        for s in waiting:
            s.close()
        holder.sendall(b"\r\n")
        assert holder.recv(65536).startswith(b"HTTP/1.1 200 ")
        holder.close()
    # The closed waiting connections leave the queue one by one; until they
    # have, a new connection may itself be turned away (and counted).
    turned_away_count, deadline = 1, time.monotonic() + 20
    while (metrics := server.get("/metrics")).status == 503 and time.monotonic() < deadline:
        turned_away_count += 1
        time.sleep(0.05)
    assert f'ulvetrak_requests_total{{status="503",format="none"}} {turned_away_count}' in metrics.body.decode()
