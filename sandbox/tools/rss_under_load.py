#!/usr/bin/env python3
"""Starts fl_sandbox, posts COUNT form bodies of SIZE bytes to it and prints
its resident memory (VmRSS) before and after.

    sandbox/tools/rss_under_load.py build/sandbox/fl_sandbox [COUNT] [SIZE_MB]

Each body goes on its own keep-alive connection, left open until the end, as
many clients that stay connected would do.
"""
import http.client
import os
import subprocess
import sys
import tempfile
import time


def vmrss_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def main():
    exe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    size = int(float(sys.argv[3]) * 1024 * 1024) if len(sys.argv) > 3 else 4 * 1024 * 1024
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
            print(f"before: VmRSS {vmrss_kb(server.pid) / 1024:.1f} MB")
            body = b"appid=" + b"x" * (size - len(b"appid="))
            connections = []
            for _ in range(count):
                conn = http.client.HTTPConnection("127.0.0.1", port)
                conn.request("POST", "/wlp/molive_618/queryAllOpenOrOff.do", body,
                             {"Content-Type": "application/x-www-form-urlencoded"})
                conn.getresponse().read()
                connections.append(conn)
            print(f"after {count} x {size / 1048576:g} MB: VmRSS "
                  f"{vmrss_kb(server.pid) / 1024:.1f} MB")
            for conn in connections:
                conn.close()
        finally:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
