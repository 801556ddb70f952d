#!/usr/bin/env python3
"""One barcode to PNG bytes in process, as Python web back ends and scripts
make labels: ulvetrak.render against the Python peers Debian packages, in the
same run, the same symbol, each peer's output read back by zxing-cpp first so
that every one times a symbol that scans. Peers: reportlab.graphics.barcode
drawn to PNG by renderPM, zxingcpp.write_barcode saved by Pillow, and for QR
Code qrcode saved by Pillow. Where a peer draws less (zxing-cpp: no text,
1-pixel modules), ours is timed drawing the same picture for that peer
(the `python~<peer>` rows). Each round (RUNS,
default 15) times a loop of at least LOOP seconds (default 0.2) of each
candidate in turn; prints a table of the median times, then
"ratio python_<case>_vs_<peer> VALUE", the median over the rounds of
ulvetrak's time over the peer's in that round (on a busy machine the rounds'
speeds differ, the ratio within a round much less), per peer, and against
the fastest peer of the case.

The module is taken from build/release/python (or ULVETRAK_PYTHON_DIR)."""
from __future__ import annotations

import io
import os
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, os.environ.get("ULVETRAK_PYTHON_DIR", str(Path(__file__).resolve().parents[1] / "build/release/python")))

import zxingcpp  # noqa: E402
from PIL import Image  # noqa: E402

import ulvetrak  # noqa: E402

TEXT = "ULVETRAK-000123"
QR_TEXT = "https://example.com/ulvetrak/000123"


def ours_code128() -> bytes:
    return ulvetrak.render("code128", TEXT, code_set="B")


def ours_code128_as_zxing() -> bytes:
    """The picture zxing-cpp's writer draws: 1-pixel modules, no text."""
    return ulvetrak.render("code128", TEXT, code_set="B", base_size=1, ocr=False)


def reportlab_code128() -> bytes:
    from reportlab.graphics import renderPM
    from reportlab.graphics.barcode import createBarcodeDrawing
    from reportlab.graphics.shapes import STATE_DEFAULTS
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont

    # The text in DejaVu Sans, as ours: renderPM's default Type 1 fonts are not installed with it.
    if "DejaVuSans" not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont("DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        STATE_DEFAULTS["fontName"] = "DejaVuSans"
    drawing = createBarcodeDrawing("Code128", value=TEXT, humanReadable=True, fontName="DejaVuSans", barWidth=2,
                                   quiet=True)
    return renderPM.drawToString(drawing, fmt="PNG")


def zxing_code128() -> bytes:
    return pillow_png(zxingcpp.write_barcode(zxingcpp.BarcodeFormat.Code128, TEXT, 0, 80))


def ours_qr() -> bytes:
    return ulvetrak.render("qr", QR_TEXT)


def ours_qr_as_zxing() -> bytes:
    """The picture zxing-cpp's writer draws: 1-pixel modules in a 4-module quiet zone."""
    return ulvetrak.render("qr", QR_TEXT, base_size=1, quiet_zones=True)


def qrcode_qr() -> bytes:
    import qrcode

    out = io.BytesIO()
    qrcode.make(QR_TEXT, box_size=2, border=4).save(out)
    return out.getvalue()


def zxing_qr() -> bytes:
    return pillow_png(zxingcpp.write_barcode(zxingcpp.BarcodeFormat.QRCode, QR_TEXT, 0, 0))


def pillow_png(pixels) -> bytes:
    out = io.BytesIO()
    Image.fromarray(pixels).save(out, format="PNG")
    return out.getvalue()


def reads(make, expected: str) -> bool:
    picture = Image.open(io.BytesIO(make())).convert("L")
    return [r.text for r in zxingcpp.read_barcodes(picture)] == [expected]


def per_call(make, loop: float) -> float:
    """Seconds per call: a loop of at least `loop` seconds."""
    calls, start = 0, time.perf_counter()
    while True:
        make()
        calls += 1
        elapsed = time.perf_counter() - start
        if elapsed >= loop:
            return elapsed / calls


def compare(case: str, ours, expected: str, peers: dict, rounds: int, loop: float) -> None:
    """`peers` maps a peer's name to its call, or to a pair (ours drawing the
    same picture as that peer, the peer's call) where the peer draws less
    than `ours` (no text, narrower modules), so that both draw alike."""
    pairs = {name: peer if isinstance(peer, tuple) else (ours, peer) for name, peer in peers.items()}
    candidates = {"python": ours, **{f"python~{name}": pair[0] for name, pair in pairs.items() if pair[0] is not ours},
                  **{name: pair[1] for name, pair in pairs.items()}}
    for name, make in candidates.items():
        if not reads(make, expected):
            sys.exit(f"python_vs_peers: {name}'s {case} symbol does not read back as {expected!r}")
    times: dict[str, list[float]] = {name: [] for name in candidates}
    for _ in range(rounds):
        for name, make in candidates.items():
            times[name].append(per_call(make, loop))
    medians = {name: statistics.median(t) for name, t in times.items()}
    for name, seconds in medians.items():
        print(f"{case:10} {name:18} {seconds * 1e6:12.1f} us per PNG")

    def ours_times(name: str) -> list[float]:
        return times["python" if pairs[name][0] is ours else f"python~{name}"]

    ratios = {name: statistics.median(o / p for o, p in zip(ours_times(name), times[name])) for name in peers}
    for name in peers:
        print(f"ratio python_{case}_vs_{name} {ratios[name]:.4f}")
    fastest = min(peers, key=medians.get)
    print(f"ratio python_{case}_vs_fastest_peer {ratios[fastest]:.4f}  # {fastest}")


def main() -> None:
    rounds = int(os.environ.get("RUNS", "15"))
    loop = float(os.environ.get("LOOP", "0.2"))
    compare("code128", ours_code128, TEXT, {"reportlab": reportlab_code128, "zxingcpp": (ours_code128_as_zxing, zxing_code128)}, rounds, loop)
    if "qr" in ulvetrak.kinds:
        compare("qr", ours_qr, QR_TEXT, {"qrcode": qrcode_qr, "zxingcpp": (ours_qr_as_zxing, zxing_qr)}, rounds, loop)
    else:
        print("python_vs_peers: no QR Code kind in this build; the qr case waits for it")


if __name__ == "__main__":
    main()
