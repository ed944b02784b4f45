#!/usr/bin/env python3
"""Starts fl_sandbox, puts it under one load and prints its resident memory
(VmRSS) before and after, and its peak (VmHWM).

    sandbox/tools/rss_under_load.py build/sandbox/fl_sandbox [LOAD] [COUNT] [SIZE_MB]

LOAD is one of:
  complete    COUNT form bodies of SIZE bytes, each on its own keep-alive
              connection, left open until the end, as many clients that stay
              connected would do (the default; COUNT 40, SIZE 4)
  unfinished  COUNT connections that each send a request announcing SIZE bytes
              and all of them but the last, then wait (COUNT 100, SIZE 4)
  pipelined   COUNT connections that each send requests for 10 s without
              reading any reply (COUNT 4)
  all         the three, one after the other, against one server
"""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time

PATH = "/wlp/molive_618/queryAllOpenOrOff.do"


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def report(pid, label):
    print(f"{label}: VmRSS {status_kb(pid, 'VmRSS') / 1024:.1f} MB, "
          f"peak VmHWM {status_kb(pid, 'VmHWM') / 1024:.1f} MB", flush=True)


def head(size):
    return (f"POST {PATH} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            f"Content-Length: {size}\r\n\r\n").encode()


def complete(port, count, size):
    body = b"appid=" + b"x" * (size - len(b"appid="))
    connections = []
    for _ in range(count):
        conn = http.client.HTTPConnection("127.0.0.1", port)
        try:
            conn.request("POST", PATH, body,
                         {"Content-Type": "application/x-www-form-urlencoded"})
            conn.getresponse().read()
        except OSError:
            pass  # refused: the server is full
        connections.append(conn)
    return connections


def unfinished(port, count, size):
    sockets = []
    for _ in range(count):
        s = socket.create_connection(("127.0.0.1", port))
        s.settimeout(2)
        try:
            s.sendall(head(size) + b"a=" + b"x" * (size - 3))
        except OSError:
            pass  # refused: the server closed the connection
        sockets.append(s)
    time.sleep(1)
    return sockets


def pipelined(port, count, seconds=10):
    request = head(7) + b"appid=1"
    sockets = []
    for _ in range(count):
        s = socket.socket()
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.connect(("127.0.0.1", port))
        s.setblocking(False)
        sockets.append(s)
    chunk = request * 256
    end = time.time() + seconds
    while time.time() < end:
        moved = False
        for s in sockets:
            try:
                s.send(chunk)
                moved = True
            except (BlockingIOError, OSError):
                pass
        if not moved:
            time.sleep(0.05)
    return sockets


def main():
    exe = sys.argv[1]
    load = sys.argv[2] if len(sys.argv) > 2 else "complete"
    count = int(sys.argv[3]) if len(sys.argv) > 3 else None
    size = int(float(sys.argv[4]) * 1024 * 1024) if len(sys.argv) > 4 else 4 * 1024 * 1024
    loads = ["complete", "unfinished", "pipelined"] if load == "all" else [load]
    with tempfile.TemporaryDirectory() as tmp:
        port_file = os.path.join(tmp, "port")
        server = subprocess.Popen([exe, "--port", "0", "--port-file", port_file],
                                  stdout=subprocess.DEVNULL)
        try:
            for _ in range(500):
                if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
                    break
                time.sleep(0.01)
            port = int(open(port_file).read())
            report(server.pid, "before")
            for name in loads:
                if name == "complete":
                    held = complete(port, count or 40, size)
                elif name == "unfinished":
                    held = unfinished(port, count or 100, size)
                elif name == "pipelined":
                    held = pipelined(port, count or 4)
                else:
                    sys.exit(f"unknown load {name}")
                report(server.pid, f"after {name}")
                for s in held:
                    s.close()
                time.sleep(0.5)
        finally:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
