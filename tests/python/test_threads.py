"""Separate barcodes rendered on several threads at once, the interpreter's
lock released while they render, give what single-threaded renders give."""
from __future__ import annotations

from concurrent.futures import ThreadPoolExecutor

import ulvetrak
from conftest import without_dates

FORMATS = ["png", "svg", "pdf", "bmp"]
JOBS = [(kind, code, FORMATS[i % len(FORMATS)], {"rotate": 90 * (i % 4), "base_size": 1 + i % 3})
        for i, (kind, code) in enumerate([("code128", f"thread {n}") for n in range(24)] +
                                         [("ean13", f"49012345678{n % 10}") for n in range(12)] +
                                         [("code93", f"T{n}") for n in range(12)])]


def one(job):
    kind, code, form, options = job
    barcode = ulvetrak.Barcode(kind, code, as_is=True, **options)
    return without_dates(getattr(barcode, form)()), bytes(memoryview(barcode))


def test_a_thread_pool_gives_the_single_threaded_results():
    alone = [one(job) for job in JOBS]
    with ThreadPoolExecutor(max_workers=8) as pool:
        for _ in range(3):
            assert list(pool.map(one, JOBS)) == alone


def test_one_barcode_shared_by_threads_gives_one_result():
    barcode = ulvetrak.Barcode("code128", "shared", code_set="B")
    expected = (barcode.png(), barcode.svg())
    shared = ulvetrak.Barcode("code128", "shared", code_set="B")
    with ThreadPoolExecutor(max_workers=8) as pool:
        assert set(pool.map(lambda _: (shared.png(), shared.svg()), range(64))) == {expected}
