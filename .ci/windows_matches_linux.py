#!/usr/bin/env python3
"""Checks that the Windows build designs what the Linux build designs:

    windows_matches_linux.py LINUX_BINARY WINDOWS_COMMAND [STREAMS [SEED]]

WINDOWS_COMMAND runs fundacoes.exe, e.g. "cmake/wine-run build-windows/fundacoes.exe".
The example schedule's batch tables must be the same bytes and its sketch
files the same pixels; then STREAMS random answer streams (default 100) run
through the menu with --sketches must give the same log, exit status and
sketch pixels. The streams are the soak's, of the seeds from SEED (default
1) on: fundacoes_answer_streams, built with the tests beside LINUX_BINARY,
makes them from the program's own description of its dialogues. The PNG
files are decoded here, independently of either build's encoder. Prints a
summary line and exits 1 on any difference.
"""
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def png_pixels(data):
    """(width, height, rows of grey levels) of a greyscale or palette PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at, idat, palette = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i] if body[i] == body[i + 1] == body[i + 2] else -1 for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if colour not in (0, 3) or interlace != 0 or depth > 8:
        raise ValueError(f"colour type {colour}, depth {depth}, interlace {interlace} not read here")
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 1] if i > 0 else 0
            up, corner = previous[i], previous[i - 1] if i > 0 else 0
            if filter_type == 1:
                line[i] = (line[i] + left) & 0xFF
            elif filter_type == 2:
                line[i] = (line[i] + up) & 0xFF
            elif filter_type == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        levels = []
        for x in range(width):
            bit = x * depth
            value = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            if colour == 3:
                value = palette[value]
            else:
                value = value * 255 // ((1 << depth) - 1)
            levels.append(value)
        rows.append(levels)
    return width, height, rows


def run(command, arguments, keys=b"", cwd=None):
    p = subprocess.run(shlex.split(command) + arguments, input=keys, capture_output=True,
                       timeout=300, cwd=cwd, env=dict(os.environ, WINEDEBUG="-all"))
    return p.stdout, p.returncode


def answer_streams(linux_binary, streams, seed):
    """The keys of the soak's answer streams of the seeds seed, seed + 1, ..."""
    maker = os.path.join(os.path.dirname(linux_binary), "fundacoes_answer_streams")
    made = subprocess.run([maker, str(seed), str(streams)], capture_output=True, check=True, timeout=60).stdout
    keys = made.split(b"\0")
    if len(keys) != streams + 1 or keys[-1] != b"":
        raise ValueError(f"{maker} made {len(keys) - 1} streams, not {streams}")
    return keys[:-1]


def same_files(linux_dir, windows_dir, what, as_pixels):
    """The differences between two directories' files, by name."""
    names = sorted(os.listdir(linux_dir))
    if names != sorted(os.listdir(windows_dir)):
        return [f"{what}: files {names} / {sorted(os.listdir(windows_dir))}"]
    differences = []
    for name in names:
        a = open(os.path.join(linux_dir, name), "rb").read()
        b = open(os.path.join(windows_dir, name), "rb").read()
        if as_pixels:
            a, b = png_pixels(a), png_pixels(b)
        if a != b:
            differences.append(f"{what}: {name} differs")
    return differences


def absolute(command):
    """The command with its words that name files here as absolute paths (it runs elsewhere)."""
    return shlex.join(os.path.abspath(word) if os.path.exists(word) else word for word in shlex.split(command))


def main():
    linux, windows = absolute(sys.argv[1]), absolute(sys.argv[2])
    streams = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    schedule = os.path.join(ROOT, "examples", "quadro.csv")
    differences, checked = [], {"tables": 0, "sketches": 0, "streams": 0}
    with tempfile.TemporaryDirectory() as scratch:
        outputs = {}
        for build, command in (("linux", linux), ("windows", windows)):
            base = os.path.join(scratch, build)
            os.makedirs(base)
            # Relative paths: the Windows build sees this directory as its own.
            _, status = run(command, ["--batch", schedule if build == "linux" else os.path.relpath(schedule, base),
                                      "--out", "tabelas", "--sketches", "esbocos"], cwd=base)
            outputs[build] = (base, status)
        (linux_base, linux_status), (windows_base, windows_status) = outputs["linux"], outputs["windows"]
        if linux_status != windows_status:
            differences.append(f"batch: status {linux_status} / {windows_status}")
        differences += same_files(os.path.join(linux_base, "tabelas"), os.path.join(windows_base, "tabelas"),
                                  "batch tables", False)
        differences += same_files(os.path.join(linux_base, "esbocos"), os.path.join(windows_base, "esbocos"),
                                  "batch sketches", True)
        checked["tables"] = len(os.listdir(os.path.join(linux_base, "tabelas")))
        if linux_status != 0 or checked["tables"] == 0:
            differences.append(f"batch: the Linux build wrote {checked['tables']} tables, status {linux_status}")
        checked["sketches"] = len(os.listdir(os.path.join(linux_base, "esbocos")))

        keys_of = answer_streams(shlex.split(linux)[0], streams, seed)

        def both(n):
            results = []
            for build, command in (("linux", linux), ("windows", windows)):
                base = os.path.join(scratch, f"{build}-{n}")
                os.makedirs(base)
                results.append((base,) + run(command, ["--sketches", "esbocos"], keys_of[n], cwd=base))
            return n, results

        with ThreadPoolExecutor(max_workers=8) as pool:
            runs = list(pool.map(both, range(streams)))
        for n, results in runs:
            keys = keys_of[n]
            (linux_base, linux_log, linux_status), (windows_base, windows_log, windows_status) = results
            if (linux_log, linux_status) != (windows_log, windows_status):
                differences.append(f"stream {n} (seed {seed + n}): the log or the status differs "
                                   f"({linux_status} / {windows_status}); keys {keys!r:.200}")
            differences += same_files(os.path.join(linux_base, "esbocos"), os.path.join(windows_base, "esbocos"),
                                      f"stream {n} sketches", True)
            checked["sketches"] += len(os.listdir(os.path.join(linux_base, "esbocos")))
            checked["streams"] += 1
    for difference in differences[:10]:
        print(difference)
    compared = checked["tables"] + checked["streams"] + checked["sketches"]
    print(f"compared {checked['tables']} batch tables, {checked['streams']} logs of streams through the menu and "
          f"{checked['sketches']} sketch files")
    print(f"windows: {compared - len(differences)} passed, {len(differences)} failed")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
