"""Load: jobs of 10 labels from 16 clients at once (200 jobs, or as many as
the third argument says; the suite sends 1,000). Every job ends done, and
the PDFs hold each label exactly once: none lost, none doubled."""

import collections
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import threading

from service_harness import Server, check, pdf_text, records

CLIENTS = 16
JOBS = int(sys.argv[3]) if len(sys.argv) > 3 else 200
LABELS = 10
BUNDLE = 100

work = tempfile.mkdtemp()
server = Server(work)
accepted = {}
answers = {}  # job number -> every id answered for its key
failures = []
lock = threading.Lock()


def client(number):
    """Sends its own jobs and, at the same moment, its neighbour's once more:
    every key arrives twice, often within one commit."""
    try:
        for row in range(0, JOBS, CLIENTS):
            for job in (row + number, row + (number + 1) % CLIENTS):
                if job >= JOBS:
                    continue
                job_id = server.submit({"template": "shop.bcf", "records": records(job, LABELS), "output": "pdf",
                                        "idempotency_key": "load-%d" % job})
                with lock:
                    answers.setdefault(job, []).append(job_id)
    except SystemExit as failure:
        failures.append(str(failure))


def bundle_text(pdfs, number):
    """The text of many PDFs joined into one: one reader start for them all."""
    bundle = os.path.join(work, "bundle%d.pdf" % number)
    subprocess.run(["pdfunite"] + pdfs + [bundle], check=True)
    return pdf_text(bundle)


threads = [threading.Thread(target=client, args=(n,)) for n in range(CLIENTS)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
try:
    check(not failures, "refused: %s" % failures[:3])
    for k, ids in answers.items():
        check(len(ids) == 2 and ids[0] == ids[1], "job %d: its key answered %s" % (k, ids))
        accepted[k] = ids[0]
    check(len(accepted) == JOBS, "accepted %d of %d jobs" % (len(accepted), JOBS))
    check(len(set(accepted.values())) == JOBS, "two jobs share an id")
    states = server.wait_finished(accepted.values(), seconds=480)
    pdfs = []
    for k, job_id in sorted(accepted.items()):
        check(states[job_id]["status"] == "done" and states[job_id]["labels"] == LABELS,
              "job %d: %s" % (k, states[job_id]))
        pdfs.append(server.pdf(job_id, os.path.join(work, "job%d.pdf" % k)))
    # Every upper text is one unique word, so a label lost or doubled
    # anywhere shows in the count of its word.
    words = collections.Counter()
    with concurrent.futures.ThreadPoolExecutor(2) as readers:
        for text in readers.map(lambda first: bundle_text(pdfs[first:first + BUNDLE], first),
                                range(0, len(pdfs), BUNDLE)):
            words.update(text.split())
    seen = {record["up"]: words[record["up"]] for k in accepted for record in records(k, LABELS)}
    wrong = {label: count for label, count in seen.items() if count != 1}
    check(len(seen) == JOBS * LABELS and not wrong, "labels not printed exactly once: %s" % list(wrong.items())[:5])
finally:
    server.stop()
print("load: %d jobs, %d labels, each once" % (JOBS, JOBS * LABELS))
