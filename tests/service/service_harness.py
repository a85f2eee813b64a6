"""Starts `tagpress serve` on a free loopback port and talks to it with
Python's http.client; shared by the service's end-to-end tests."""

import http.client
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

TAGPRESS = sys.argv[1]
SOURCE_DIR = sys.argv[2]
EXAMPLE_TEMPLATE = os.path.join(SOURCE_DIR, "examples", "template.bcf")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def ean13(body12):
    """The 12 digits with their check digit."""
    total = sum(int(d) * (3 if k % 2 else 1) for k, d in enumerate(body12))
    return body12 + str((10 - total % 10) % 10)


class Server:
    """One service process with its own state and templates folders."""

    def __init__(self, work, extra=(), templates=None, state=None):
        self.work = work
        self.templates = templates or os.path.join(work, "templates")
        self.state = state or os.path.join(work, "state")
        os.makedirs(self.templates, exist_ok=True)
        if not os.path.exists(os.path.join(self.templates, "shop.bcf")):
            shutil.copy(EXAMPLE_TEMPLATE, os.path.join(self.templates, "shop.bcf"))
        self.extra = list(extra)
        self.start()

    def start(self):
        env = dict(os.environ, TAGPRESS_HOME=os.path.join(self.work, "home"))
        self.log = open(os.path.join(self.work, "server.log"), "ab")
        self.process = subprocess.Popen(
            [TAGPRESS, "serve", "--listen=127.0.0.1:0", "--templates=" + self.templates, "--state=" + self.state]
            + self.extra, stdout=subprocess.PIPE, stderr=self.log, env=env)
        self.port = None
        for line in self.process.stdout:
            text = line.decode()
            if text.startswith("listening on "):
                self.port = int(text.rsplit(":", 1)[1])
                break
        check(self.port, "the service did not start: see " + self.log.name)
        token_file = os.path.join(self.state, "token")
        self.token = open(token_file).read().strip() if os.path.exists(token_file) else ""

    def kill(self):
        """kill -9: no chance to finish anything."""
        self.process.kill()
        self.process.wait()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.kill()
            fail("the service did not end on SIGTERM")

    def request(self, method, path, body=None, token=None, headers=None, timeout=120):
        """(status, headers, body bytes); a dict body is sent as JSON."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        all_headers = {"Authorization": "Bearer " + (self.token if token is None else token)}
        if token == "":
            del all_headers["Authorization"]
        if isinstance(body, dict):
            body = json.dumps(body).encode()
            all_headers["Content-Type"] = "application/json"
        all_headers.update(headers or {})
        try:
            connection.request(method, path, body=body, headers=all_headers)
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def json(self, method, path, body=None, expect=200, **kwargs):
        status, _, data = self.request(method, path, body, **kwargs)
        check(status == expect, "%s %s answered %d, not %d: %s" % (method, path, status, expect, data[:300]))
        return json.loads(data)

    def submit(self, body):
        return self.json("POST", "/v1/jobs", body, expect=202)["id"]

    def wait_finished(self, ids, seconds=300):
        """Polls until every job is done or failed; returns their states."""
        states = {}
        deadline = time.monotonic() + seconds
        pending = list(ids)
        while pending:
            check(time.monotonic() < deadline, "jobs still unfinished: %s" % pending[:5])
            job = self.json("GET", "/v1/jobs/" + pending[0])
            if job["status"] in ("done", "failed"):
                states[pending.pop(0)] = job
            else:
                time.sleep(0.05)
        return states

    def pdf(self, job_id, into):
        status, headers, data = self.request("GET", "/v1/jobs/%s/pdf" % job_id)
        check(status == 200 and headers.get("Content-Type") == "application/pdf",
              "the PDF of %s answered %d" % (job_id, status))
        with open(into, "wb") as file:
            file.write(data)
        return into


def pdf_text(path):
    """The text of every page: each label's upper and lower lines."""
    return subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True).stdout.decode()


def decoded_labels(pdf_path):
    """Every EAN-13 that zbar reads on the pages of a PDF, sorted."""
    folder = tempfile.mkdtemp(dir=os.path.dirname(pdf_path))
    subprocess.run(["pdftoppm", "-r", "300", "-gray", pdf_path, os.path.join(folder, "page")], check=True,
                   stderr=subprocess.DEVNULL)
    found = []
    for name in sorted(os.listdir(folder)):
        result = subprocess.run(["zbarimg", "--nodbus", "-q", os.path.join(folder, name)], capture_output=True)
        found += [line[len("EAN-13:"):] for line in result.stdout.decode().split() if line.startswith("EAN-13:")]
    shutil.rmtree(folder)
    return sorted(found)


def records(prefix, count, first=1):
    """EAN-13 records 69xxxxxxxxxx, each with a unique upper text."""
    return [{"digits": ean13("69%05d%05d" % (prefix, k)), "up": "job%d-label%d" % (prefix, k), "down": "d"}
            for k in range(first, first + count)]
