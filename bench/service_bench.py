"""The print service's speed, with real clients on loopback:
  1. acceptance: small jobs sent by 16 clients at once; jobs accepted per
     second and the 50th/99th percentile of the accepting request;
  2. one 10,000-label PDF job through the service (accepted to done) beside
     the same job printed from the command line into a PDF file;
  3. the load: 1,000 jobs of 10 labels from 16 clients, every label counted
     (tests/service/load.py with 1,000 jobs).
  python3 bench/service_bench.py [build-dir]"""

import os
import subprocess
import sys
import tempfile
import threading
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
tagpress = os.path.join(build, "app", "tagpress")
sys.argv = [sys.argv[0], tagpress, root]
sys.path.insert(0, os.path.join(root, "tests", "service"))
os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from service_harness import Server, check, records  # noqa: E402

CLIENTS = 16
SMALL_JOBS = 960
LABELS = 10000

work = tempfile.mkdtemp()
os.environ.setdefault("TAGPRESS_HOME", os.path.join(work, "home"))

# 1. Acceptance. The queue holds at most 1,000 waiting jobs; 960 fit.
server = Server(os.path.join(work, "accept"))
latencies = []
lock = threading.Lock()


def client(number):
    for k in range(number, SMALL_JOBS, CLIENTS):
        started = time.perf_counter()
        server.submit({"template": "shop.bcf", "records": records(k, 1), "output": "pdf"})
        with lock:
            latencies.append(time.perf_counter() - started)


threads = [threading.Thread(target=client, args=(n,)) for n in range(CLIENTS)]
started = time.perf_counter()
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
elapsed = time.perf_counter() - started
server.kill()
latencies.sort()
print("accepted %d small jobs from %d clients in %.2f s: %.0f jobs/s, p50 %.1f ms, p99 %.1f ms" % (
    len(latencies), CLIENTS, elapsed, len(latencies) / elapsed, 1000 * latencies[len(latencies) // 2],
    1000 * latencies[int(len(latencies) * 0.99)]))

# 2. One large PDF job: the service against the command line.
data = os.path.join(work, "data.csv")
big = records(1, LABELS)
with open(data, "w") as file:
    for record in big:
        file.write("%s,%s,%s\r\n" % (record["digits"], record["up"], record["down"]))
template = os.path.join(root, "examples", "template.bcf")
started = time.perf_counter()
subprocess.run([tagpress, data, template, "-p", "-h", "--output=" + os.path.join(work, "cli.pdf")], check=True)
command_line = time.perf_counter() - started
server = Server(os.path.join(work, "large"))
started = time.perf_counter()
job = server.submit({"template": "shop.bcf", "records": big, "output": "pdf"})
state = server.wait_finished([job], seconds=600)[job]
service = time.perf_counter() - started
server.stop()
check(state["status"] == "done" and state["labels"] == LABELS, "the large job: %s" % state)
print("%d-label PDF job: command line %.2f s, service %.2f s (%.2f x)" % (
    LABELS, command_line, service, service / command_line))

# 3. The load.
started = time.perf_counter()
subprocess.run([sys.executable, os.path.join(root, "tests", "service", "load.py"), tagpress, root, "1000"], check=True)
print("load of 1,000 jobs x 10 labels from 16 clients: %.1f s, submit to last label checked" % (
    time.perf_counter() - started))
