"""A network label printer's raw port for the tests: serves one connection on
127.0.0.1 and keeps what arrives.

  raw_listener.py PORT-FILE OUT [close-after-first]

Writes the port it listens on into PORT-FILE, then the bytes of one
connection into OUT. With close-after-first it reads exactly the first ZPL
label (up to its ^XZ) and closes the connection; its receive buffer is kept
small, so its side cannot take much more than it read: the buffer's size goes
into PORT-FILE.rcvbuf. Gives up after 60 seconds.
"""
import os
import socket
import sys

port_file, out = sys.argv[1], sys.argv[2]
close_after_first = len(sys.argv) > 3
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
if close_after_first:
    server.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
server.bind(("127.0.0.1", 0))
server.listen(1)
server.settimeout(60)
with open(port_file + ".rcvbuf", "w") as f:
    f.write(str(server.getsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF)))
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)
connection, _ = server.accept()
connection.settimeout(60)
received = b""
while True:
    chunk = connection.recv(1 if close_after_first else 65536)
    if not chunk:
        break
    received += chunk
    if close_after_first and received.endswith(b"^XZ\n"):
        break
connection.close()
server.close()
open(out, "wb").write(received)
