"""A service started on a free loopback port, driven by curl and by Python's
http.client: jobs by template name and by template text, polled, their PDFs
fetched and every label decoded; a repeated idempotency key; cancelling; the
preview image; the lists of templates and printers."""

import json
import os
import subprocess
import tempfile

from service_harness import Server, check, decoded_labels, ean13, pdf_text, records, EXAMPLE_TEMPLATE

work = tempfile.mkdtemp()
server = Server(work, extra=["--pdf-workers=1"])
try:
    # curl, as the manual shows it.
    body = {"template": "shop.bcf", "records": records(1, 12), "output": "pdf"}
    answer = subprocess.run(
        ["curl", "-sS", "-H", "Authorization: Bearer " + server.token, "-H", "Content-Type: application/json",
         "--data-binary", json.dumps(body), "-w", "\n%{http_code}", "http://127.0.0.1:%d/v1/jobs" % server.port],
        check=True, capture_output=True).stdout.decode().rsplit("\n", 1)
    check(answer[1] == "202", "curl's job answered " + answer[1])
    by_curl = json.loads(answer[0])
    check(by_curl["status"] == "queued", "a new job is queued: %s" % by_curl)

    # http.client: the template's text itself, two copies of each record.
    template_text = open(EXAMPLE_TEMPLATE, "rb").read().decode("gb18030")
    by_text = server.submit({"template_text": template_text, "records": records(2, 5), "copies": 2,
                             "output": "pdf", "idempotency_key": "order-2"})
    check(server.submit({"template_text": template_text, "records": records(2, 5), "copies": 2,
                         "output": "pdf", "idempotency_key": "order-2"}) == by_text,
          "a repeated idempotency key gives the same job")

    states = server.wait_finished([by_curl["id"], by_text])
    # zbar reads each symbol once per page image, so copies are counted by
    # their upper texts.
    expected = {by_curl["id"]: (12, records(1, 12), 1), by_text: (10, records(2, 5), 2)}
    for job_id, (labels, job_records, copies) in expected.items():
        state = states[job_id]
        check(state["status"] == "done" and state["error"] == "", "job %s: %s" % (job_id, state))
        check(state["labels"] == labels and state["pages"] == 1, "job %s counts: %s" % (job_id, state))
        pdf = server.pdf(job_id, os.path.join(work, job_id + ".pdf"))
        check(decoded_labels(pdf) == sorted(r["digits"] for r in job_records),
              "job %s: the PDF holds other labels" % job_id)
        text = pdf_text(pdf)
        for record in job_records:
            check(text.count(record["up"] + " ") + text.count(record["up"] + "\n") == copies,
                  "job %s: %s is not there %d times" % (job_id, record["up"], copies))

    # A queued job can be cancelled; a finished one cannot; the PDF of a
    # cancelled job does not exist.
    long_job = server.submit({"template": "shop.bcf", "records": records(3, 3000), "output": "pdf"})
    waiting = server.submit({"template": "shop.bcf", "records": records(4, 1), "output": "pdf"})
    cancelled = server.json("DELETE", "/v1/jobs/" + waiting)
    check(cancelled["status"] == "failed" and cancelled["error"] == "cancelled", "cancel: %s" % cancelled)
    server.json("DELETE", "/v1/jobs/" + by_text, expect=409)
    server.json("DELETE", "/v1/jobs/0123456789abcdef", expect=404)
    server.json("GET", "/v1/jobs/%s/pdf" % waiting, expect=409)
    check(server.wait_finished([long_job])[long_job]["labels"] == 3000, "the long job printed")

    # The preview: one label as PNG that a reader decodes.
    status, headers, png = server.request("POST", "/v1/preview", {
        "template": "shop.bcf", "record": {"digits": ean13("690123456789")}, "dpi": 300})
    check(status == 200 and headers.get("Content-Type") == "image/png", "preview answered %d" % status)
    preview = os.path.join(work, "preview.png")
    open(preview, "wb").write(png)
    read = subprocess.run(["zbarimg", "--nodbus", "-q", preview], capture_output=True).stdout.decode().split()
    check(read == ["EAN-13:" + ean13("690123456789")], "the preview reads %s" % read)

    check(server.json("GET", "/v1/templates")["templates"] == ["shop.bcf"], "the templates folder is listed")
    check(isinstance(server.json("GET", "/v1/printers")["printers"], list), "the printers are listed")
    check(server.json("GET", "/v1/health")["status"] == "ok", "health")
finally:
    server.stop()
print("end to end: passed")
