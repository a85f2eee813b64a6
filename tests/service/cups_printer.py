"""A job for a printer through a real spooler: CUPS with its PDF printer, as
the end-to-end print tests start it. The printer is listed, the job is done,
and the file the spooler wrote holds every label."""

import os
import pwd
import shutil
import subprocess
import tempfile
import time

from service_harness import Server, check, decoded_labels, records

os.environ["PATH"] += os.pathsep + "/usr/sbin"
check(shutil.which("cupsd"), "cupsd is not installed")


def spooler_running():
    result = subprocess.run(["lpstat", "-r"], capture_output=True)
    return b"is running" in result.stdout


started_cupsd = False
if not spooler_running():
    subprocess.run(["cupsd"], check=True)
    started_cupsd = True
    for _ in range(50):
        if spooler_running():
            break
        time.sleep(0.2)
    check(spooler_running(), "cupsd did not start")
work = tempfile.mkdtemp()
server = None
try:
    subprocess.run(["lpadmin", "-p", "PDF", "-v", "cups-pdf:/", "-E", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"],
                   check=True)
    # cups-pdf writes into PDF/ in the job owner's home as the user database has it.
    out_dir = os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF")
    os.makedirs(out_dir, exist_ok=True)
    before = set(os.listdir(out_dir))

    server = Server(work)
    names = [printer["name"] for printer in server.json("GET", "/v1/printers")["printers"]]
    check("PDF" in names, "the spooler's printer is not listed: %s" % names)
    job_records = records(7, 40)
    job = server.submit({"template": "shop.bcf", "records": job_records, "printer": "pdf"})  # case ignored
    state = server.wait_finished([job])[job]
    check(state["status"] == "done" and state["printer"] == "PDF" and state["labels"] == 40,
          "the printer job: %s" % state)
    server.json("GET", "/v1/jobs/%s/pdf" % job, expect=409)  # printed, not a PDF job

    written = None
    for _ in range(150):
        queue = subprocess.run(["lpstat", "-o", "PDF"], capture_output=True).stdout
        new = set(os.listdir(out_dir)) - before
        if not queue and new:
            written = os.path.join(out_dir, sorted(new)[0])
            break
        time.sleep(0.2)
    check(written, "the spooler wrote no PDF")
    copy = os.path.join(work, "spooled.pdf")
    shutil.move(written, copy)
    check(decoded_labels(copy) == sorted(r["digits"] for r in job_records), "the spooled pages hold other labels")
finally:
    if server:
        server.stop()
    subprocess.run(["lpadmin", "-x", "PDF"])
    if started_cupsd and os.path.exists("/run/cups/cupsd.pid"):
        subprocess.run(["kill", open("/run/cups/cupsd.pid").read().strip()])
print("printer through the spooler: passed")
