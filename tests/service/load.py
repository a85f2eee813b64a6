"""Load: jobs of 10 labels from 16 clients at once (200 jobs, or as many as
the third argument says; the benchmark sends 1,000). Every job ends
done, and the PDFs hold each of the 10,000 labels exactly once: none lost,
none doubled."""

import os
import sys
import tempfile
import threading

from service_harness import Server, check, pdf_text, records

CLIENTS = 16
JOBS = int(sys.argv[3]) if len(sys.argv) > 3 else 200
LABELS = 10

work = tempfile.mkdtemp()
server = Server(work)
accepted = {}
failures = []
lock = threading.Lock()


def client(number):
    try:
        for k in range(number, JOBS, CLIENTS):
            job_id = server.submit({"template": "shop.bcf", "records": records(k, LABELS), "output": "pdf",
                                    "idempotency_key": "load-%d" % k})
            with lock:
                accepted[k] = job_id
    except SystemExit as failure:
        failures.append(str(failure))


threads = [threading.Thread(target=client, args=(n,)) for n in range(CLIENTS)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
try:
    check(not failures and len(accepted) == JOBS, "accepted %d of %d jobs" % (len(accepted), JOBS))
    check(len(set(accepted.values())) == JOBS, "two jobs share an id")
    states = server.wait_finished(accepted.values(), seconds=480)
    seen = {}
    for k, job_id in accepted.items():
        check(states[job_id]["status"] == "done" and states[job_id]["labels"] == LABELS,
              "job %d: %s" % (k, states[job_id]))
        text = pdf_text(server.pdf(job_id, os.path.join(work, "job.pdf")))
        for record in records(k, LABELS):
            seen[record["up"]] = text.count(record["up"] + " ") + text.count(record["up"] + "\n")
    wrong = {label: count for label, count in seen.items() if count != 1}
    check(len(seen) == JOBS * LABELS and not wrong, "labels not printed exactly once: %s" % list(wrong.items())[:5])
finally:
    server.stop()
print("load: %d jobs, %d labels, each once" % (JOBS, JOBS * LABELS))
