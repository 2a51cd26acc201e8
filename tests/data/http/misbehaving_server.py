#!/usr/bin/env python3
"""A loopback HTTP server that misbehaves, for the content-download tests.

usage: misbehaving_server.py PORT stall|truncate

stall:    accepts each connection, reads the request and never answers.
truncate: answers 200 with a Content-Length of 1000 and sends 10 bytes.
It exits by itself after a minute so a test that dies cannot leave it behind.
"""
import socket
import sys
import threading
import time


def serve(conn, mode):
    try:
        conn.recv(4096)
        if mode == "truncate":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789")
            conn.close()
        else:
            time.sleep(60)
    except OSError:
        pass


def main():
    port, mode = int(sys.argv[1]), sys.argv[2]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    listener.settimeout(1.0)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        threading.Thread(target=serve, args=(conn, mode), daemon=True).start()


if __name__ == "__main__":
    main()
