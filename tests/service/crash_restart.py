"""kill -9 while 200 jobs are queued or printing, then a restart: every
accepted job ends exactly once (done, its PDF holding each of its labels
once), and an idempotency key sent again after the restart returns the job
accepted before."""

import os
import tempfile
import time

from service_harness import Server, check, pdf_text, records

JOBS = 200
LABELS = 5

work = tempfile.mkdtemp()
server = Server(work, extra=["--pdf-workers=1"])
accepted = {}
for k in range(JOBS):
    accepted["key-%d" % k] = server.submit({"template": "shop.bcf", "records": records(k, LABELS), "output": "pdf",
                                            "idempotency_key": "key-%d" % k})
# Kill once some jobs are done and one is printing, most still queued.
deadline = time.monotonic() + 120
while server.json("GET", "/v1/jobs/" + accepted["key-3"])["status"] != "done":
    check(time.monotonic() < deadline, "the first jobs did not finish")
    time.sleep(0.02)
statuses = [server.json("GET", "/v1/jobs/" + job_id)["status"] for job_id in accepted.values()]
check("queued" in statuses, "the kill should find queued jobs: %s" % set(statuses))
server.kill()

server.start()
try:
    for key, job_id in accepted.items():
        again = server.submit({"template": "shop.bcf", "records": records(0, 1), "output": "pdf",
                               "idempotency_key": key})
        check(again == job_id, "key %s gave %s after the restart, not %s" % (key, again, job_id))
    states = server.wait_finished(accepted.values())
    for k, (key, job_id) in enumerate(accepted.items()):
        state = states[job_id]
        check(state["status"] == "done" and state["labels"] == LABELS, "job %s after restart: %s" % (key, state))
        text = pdf_text(server.pdf(job_id, os.path.join(work, "job.pdf")))
        for record in records(k, LABELS):
            seen = text.count(record["up"] + " ") + text.count(record["up"] + "\n")
            check(seen == 1, "job %s shows %s %d times" % (key, record["up"], seen))
finally:
    server.stop()
print("crash and restart: passed")
