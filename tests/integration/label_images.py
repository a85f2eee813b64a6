"""Label images for the printer-language tests, without any image library.

  bmp-pbm IMAGE.bmp OUT.pbm      a 24-bit or 1-bit BMP export as dots (Rec. 601 luminance below half)
  tspl-pbm JOB.tspl OUT-PREFIX   every BITMAP of a TSPL job as OUT-PREFIX-N.pbm (a 0 bit prints);
                                 prints "SIZE w h GAP g BITMAP wbytes height" per label
  same-pbm OURS.pbm RENDERED.pbm dot for dot: the rendered image holds ours at its top left and
                                 nothing dark beyond it; prints the first difference and exits 1
"""
import re
import struct
import sys


def dark(b, g, r):
    return 1 if (r * 299 + g * 587 + b * 114) // 1000 < 128 else 0


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
    assert bits in (1, 24), f"{path}: {bits} bits per pixel"
    # A 1-bit image's two colours follow the header.
    palette = [dark(*data[14 + header + 4 * i:14 + header + 4 * i + 3]) for i in range(2)] if bits == 1 else []
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        at = offset + source * stride
        if bits == 1:
            rows.append([palette[(data[at + x // 8] >> (7 - x % 8)) & 1] for x in range(width)])
        else:
            rows.append([dark(*data[at + 3 * x:at + 3 * x + 3]) for x in range(width)])
    return width, rows


def write_pbm(path, width, rows):
    out = bytearray(f"P4\n{width} {len(rows)}\n".encode())
    for row in rows:
        for at in range(0, width, 8):
            byte = 0
            for bit, dot in enumerate(row[at:at + 8]):
                byte |= dot << (7 - bit)
            out.append(byte)
    open(path, "wb").write(bytes(out))


def read_pbm(path):
    data = open(path, "rb").read()
    match = re.match(rb"P4\s+(\d+)\s+(\d+)\s", data)
    width, height = int(match.group(1)), int(match.group(2))
    at, row_bytes = match.end(), (width + 7) // 8
    rows = []
    for y in range(height):
        line = data[at + y * row_bytes:at + (y + 1) * row_bytes]
        rows.append([(line[x // 8] >> (7 - x % 8)) & 1 for x in range(width)])
    return width, rows


def tspl_labels(job):
    """Each label's commands up to its PRINT, and its BITMAP, as (fields, width bytes, height, bits)."""
    labels, at, fields = [], 0, {}
    while at < len(job):
        end = job.index(b"\r\n", at)
        line = job[at:end]
        if line.startswith(b"BITMAP "):
            head = line.split(b",", 5)
            x, y, row_bytes, height, mode = (int(v.replace(b"BITMAP ", b"")) for v in head[:5])
            assert (x, y, mode) == (0, 0, 0), line[:40]
            start = at + len(b",".join(head[:5])) + 1
            bits = job[start:start + row_bytes * height]
            end = start + row_bytes * height
            assert job[end:end + 2] == b"\r\n", "bitmap not followed by a line end"
            bitmap = (row_bytes, height, bits)
        elif line:
            word, _, rest = line.decode().partition(" ")
            fields[word] = rest
            if word == "PRINT":
                labels.append((fields, *bitmap))
                fields = {}
        at = end + 2
    return labels


def main():
    command = sys.argv[1]
    if command == "bmp-pbm":
        width, rows = read_bmp(sys.argv[2])
        write_pbm(sys.argv[3], width, rows)
    elif command == "tspl-pbm":
        for n, (fields, row_bytes, height, bits) in enumerate(tspl_labels(open(sys.argv[2], "rb").read()), 1):
            rows = [[1 - ((bits[y * row_bytes + x // 8] >> (7 - x % 8)) & 1) for x in range(row_bytes * 8)]
                    for y in range(height)]
            write_pbm(f"{sys.argv[3]}-{n}.pbm", row_bytes * 8, rows)
            print("SIZE", fields.get("SIZE"), "GAP", fields.get("GAP"), "PRINT", fields.get("PRINT"),
                  "BITMAP", row_bytes, height)
    elif command == "same-pbm":
        width, ours = read_pbm(sys.argv[2])
        rendered_width, rendered = read_pbm(sys.argv[3])
        for y in range(max(len(ours), len(rendered))):
            for x in range(max(width, rendered_width)):
                mine = ours[y][x] if y < len(ours) and x < width else 0
                theirs = rendered[y][x] if y < len(rendered) and x < rendered_width else 0
                if y >= len(rendered) or x >= rendered_width:
                    if mine:
                        sys.exit(f"dot {x},{y} lies outside the rendered label")
                    continue
                if mine != theirs:
                    sys.exit(f"dot {x},{y}: ours {mine}, rendered {theirs}")
    else:
        sys.exit(__doc__)


main()
