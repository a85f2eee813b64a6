"""Bad input, each case with its status and a JSON error, and the service
still answering everyone else: malformed bodies, unknown names, a huge body,
missing or wrong tokens, a client that sends one byte a second, 10,000 idle
connections, a full queue and a full disk."""

import json
import os
import resource
import socket
import sqlite3
import subprocess
import tempfile
import threading
import time

from service_harness import Server, check, records

work = tempfile.mkdtemp()
server = Server(work)

# A client that sends its request one byte a second is dropped after 30 s
# with 408; it runs beside every other case.
slow_result = {}


def slow_client():
    connection = socket.create_connection(("127.0.0.1", server.port))
    started = time.monotonic()
    request = b"GET /v1/health HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + server.token.encode() + b"\r\n\r\n"
    answer = b""
    try:
        for byte in request:
            connection.sendall(bytes([byte]))
            connection.settimeout(1.0)
            try:
                answer = connection.recv(4096)
                break
            except socket.timeout:
                continue
        connection.settimeout(5.0)
        answer += connection.recv(4096)
    except OSError:
        pass
    slow_result["answer"] = answer
    slow_result["seconds"] = time.monotonic() - started


slow = threading.Thread(target=slow_client)
slow.start()

PDF = {"output": "pdf"}
JOB = dict(PDF, template="shop.bcf", records=[{"digits": "6901234567892"}])
CASES = [
    # (name, method, path, body, extra request arguments, status)
    ("malformed JSON", "POST", "/v1/jobs", b'{"template": ', {}, 400),
    ("not an object", "POST", "/v1/jobs", b'"text"', {}, 400),
    ("wrong type", "POST", "/v1/jobs", dict(JOB, records="6901234567892"), {}, 400),
    ("wrong record type", "POST", "/v1/jobs", dict(JOB, records=[{"digits": 6901234567892}]), {}, 400),
    ("missing records", "POST", "/v1/jobs", dict(PDF, template="shop.bcf"), {}, 400),
    ("missing template", "POST", "/v1/jobs", dict(PDF, records=JOB["records"]), {}, 400),
    ("invalid UTF-8", "POST", "/v1/jobs", b'{"template": "shop.bcf", "records": [{"digits": "\xc3\x28"}], '
                                          b'"output": "pdf"}', {}, 400),
    ("unknown template", "POST", "/v1/jobs", dict(JOB, template="missing.bcf"), {}, 422),
    ("template path", "POST", "/v1/jobs", dict(JOB, template="../state/token"), {}, 400),
    ("unknown printer", "POST", "/v1/jobs", {"template": "shop.bcf", "records": JOB["records"],
                                             "printer": "NoSuchPrinter"}, {}, 422),
    ("template text refused", "POST", "/v1/jobs", {"template_text": "nothing", "records": JOB["records"],
                                                   "output": "pdf"}, {}, 422),
    ("huge body", "POST", "/v1/jobs", b"[" + b" " * (17 * 1024 * 1024) + b"]", {}, 413),
    ("missing token", "GET", "/v1/health", None, {"token": ""}, 401),
    ("wrong token", "GET", "/v1/health", None, {"token": "0" * 48}, 401),
    ("wrong token on a job", "POST", "/v1/jobs", JOB, {"token": "nope"}, 401),
    ("unknown job", "GET", "/v1/jobs/ffffffffffffffffffffffff", None, {}, 404),
    ("unknown route", "GET", "/v1/nothing", None, {}, 404),
    ("preview of a bad dpi", "POST", "/v1/preview", {"template": "shop.bcf", "record": {"digits": "1"},
                                                    "dpi": 99999}, {}, 400),
]
for name, method, path, body, extra, expected in CASES:
    status, headers, data = server.request(method, path, body, **extra)
    check(status == expected, "%s: %d, not %d: %s" % (name, status, expected, data[:200]))
    check(headers.get("Content-Type") == "application/json" and "error" in json.loads(data),
          "%s: no JSON error: %s" % (name, data[:200]))

# 10,000 idle connections: each costs the service a file handle, not a
# thread, so everyone else is still answered while they stay open.
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
idle_count = min(10000, hard - 200)
idle = []
for _ in range(idle_count):
    idle.append(socket.create_connection(("127.0.0.1", server.port)))
check(server.json("GET", "/v1/health", timeout=10)["status"] == "ok", "health with idle connections open")
job = server.submit(JOB)
check(server.wait_finished([job], seconds=60)[job]["status"] == "done", "a job with idle connections open")
for connection in idle:
    connection.close()
print("%d idle connections held" % idle_count)

slow.join()
answer = slow_result.get("answer", b"")
check(answer.startswith(b"HTTP/1.1 408"), "the slow client got %r" % answer[:60])
check(25 <= slow_result["seconds"] <= 40, "the slow client was dropped after %.1f s" % slow_result["seconds"])
check(server.json("GET", "/v1/health")["status"] == "ok", "health after every case")
server.stop()

# A full queue: 503 with Retry-After, and the job is not kept. One long job
# holds the only PDF worker while the queue fills: as long as a job may be,
# so that it cannot end before the queue is full on a slow, loaded machine.
full = Server(os.path.join(work, "full"), extra=["--pdf-workers=1"])
try:
    full.submit({"template": "shop.bcf", "records": records(1, 99999), "output": "pdf"})
    accepted = 0
    while True:
        status, headers, data = full.request("POST", "/v1/jobs", JOB)
        if status != 202:
            break
        accepted += 1
    check(status == 503 and headers.get("Retry-After"), "a full queue answered %d: %s" % (status, data[:200]))
    check(999 <= accepted <= 1000, "the queue took %d jobs" % accepted)
    check(full.json("GET", "/v1/health")["status"] == "ok", "health with a full queue")
finally:
    full.kill()

# A full disk: 507, and nothing of the job in the queue. Needs a small file
# system of its own (root may mount one); skipped otherwise.
disk = os.path.join(work, "disk")
os.makedirs(disk)
if os.geteuid() == 0 and subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", disk]).returncode == 0:
    try:
        state = os.path.join(disk, "state")
        small = Server(os.path.join(work, "small"), state=state)
        try:
            small.submit(JOB)  # the queue exists
            with open(os.path.join(disk, "filler"), "wb", buffering=0) as filler:
                try:
                    while True:
                        filler.write(b"\0" * 65536)
                        filler.flush()
                except OSError:
                    pass
            big = dict(JOB, records=records(5, 3000), idempotency_key="too-big")
            status, _, data = small.request("POST", "/v1/jobs", big)
            check(status == 507 and "error" in json.loads(data), "a full disk answered %d: %s" % (status, data[:200]))
            check(small.json("GET", "/v1/health")["status"] == "ok", "health with a full disk")
            os.remove(os.path.join(disk, "filler"))
            again = small.submit(big)  # the key was not kept: a new job now
            check(small.wait_finished([again], seconds=120)[again]["status"] == "done", "the job after room was made")
        finally:
            small.kill()
        database = sqlite3.connect(os.path.join(state, "queue.sqlite"))
        check(database.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "the queue is intact")
        check(database.execute("SELECT COUNT(*) FROM jobs WHERE idempotency_key = 'too-big'").fetchone()[0] == 1,
              "the refused job left nothing behind")
        database.close()
    finally:
        subprocess.run(["umount", disk])
else:
    print("full disk: skipped (no small file system can be mounted)")
print("bad input: passed")
