"""ETags name the canonical request: the same options in any order and
spelling share one, other options or formats do not, and If-None-Match
answers 304 without a body."""
from __future__ import annotations


def etag(server, target: str) -> str:
    answer = server.get(target)
    assert answer.status == 200, answer.body
    assert answer.headers["cache-control"].startswith("public, max-age=")
    return answer.headers["etag"]


def test_order_and_spelling_do_not_change_the_etag(server):
    tags = {etag(server, t) for t in ["/barcode?kind=code128&code=Hi&code_set=B&ocr=false",
                                      "/barcode?code-set=B&ocr=0&code=Hi&kind=code128",
                                      "/barcode?no_ocr=true&kind=code128&code_set=B&code=Hi&format=png"]}
    assert len(tags) == 1
    assert server.post({"no-ocr": True, "code": "Hi", "kind": "code128", "code_set": "B"}).headers["etag"] in tags


def test_other_options_or_formats_change_it(server):
    base = "/barcode?kind=code128&code=Hi"
    tags = [etag(server, t) for t in [base, base + "&format=svg", base + "&rotate=90", "/barcode?kind=code128&code=Hj",
                                      "/barcode?kind=code128&code=12&code_set=C"]]
    assert len(set(tags)) == len(tags)


def test_if_none_match_gives_304(server):
    target = "/barcode?kind=code128&code=Hi"
    tag = etag(server, target)
    for header in [tag, f'"other", {tag}', "W/" + tag, "*"]:
        answer = server.get(target, **{"If-None-Match": header})
        assert (answer.status, answer.body, answer.headers["etag"]) == (304, b"", tag)
    assert server.get(target, **{"If-None-Match": '"other"'}).status == 200


def test_a_refused_request_is_not_cached(server):
    answer = server.get("/barcode?kind=ean13&code=4901234567890")
    assert answer.status == 400
    assert answer.headers["cache-control"] == "no-store"
    assert "etag" not in answer.headers


def test_files_that_carry_their_time_have_weak_etags(server):
    # cairo writes the time into PDF and EPS files: equal files, not equal bytes.
    for extension, weak in [("pdf", True), ("eps", True), ("svg", False), ("png", False)]:
        target = f"/barcode?kind=code128&code=Hi&format={extension}"
        tag = etag(server, target)
        assert tag.startswith('W/"') == weak
        assert server.get(target, **{"If-None-Match": tag.removeprefix("W/")}).status == 304
