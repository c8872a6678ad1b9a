#!/usr/bin/env python3
"""A small web server on 127.0.0.1 for the tests of the online services.

Serves the files of --root over HTTPS (with --cert/--key) or plain HTTP.
routes.json in the root (read at every request) maps a path with its query
to a special answer:
  {"redirect": "/files/x.exe"}        302 to that address
  {"status": 404}                     that status, empty body
  {"file": "x.exe", "claim": 100000}  the file with a larger Content-Length, then the
                                      connection closes (a cut transfer)
  {"huge": 300000000, "head": "QVR=1.6|1.0\nMSG\n", "fill": "x", "length": true}
                                      "head", then "fill" repeated up to that many
                                      bytes, made while sent; without "length" no
                                      Content-Length (the end is the closed connection)
  {"drip": 600, "interval": 0.1}      announces that many bytes and sends one per
                                      interval, then closes
With --stall the server accepts connections and never answers.
Prints "PORT <n>" once it listens; ends when its standard input closes.
"""
import argparse
import http.server
import json
import os
import socket
import ssl
import sys
import threading
import time


def watch_parent():
    try:
        while sys.stdin.read(1):
            pass
    finally:
        os._exit(0)


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def route(self):
        try:
            with open(os.path.join(self.directory, "routes.json"), encoding="utf-8") as f:
                return json.load(f).get(self.path)
        except (OSError, ValueError):
            return None

    def do_GET(self):
        r = self.route()
        if r is None:
            self.path = self.path.split("?", 1)[0]
            return super().do_GET()
        if "redirect" in r:
            self.send_response(302)
            self.send_header("Location", r["redirect"])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif "file" in r:
            with open(os.path.join(self.directory, r["file"]), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(r.get("claim", len(data))))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)
            self.wfile.flush()
            self.close_connection = True
        elif "huge" in r:
            self.send_huge(r)
        elif "drip" in r:
            self.send_drip(r)
        else:
            self.send_response(int(r.get("status", 500)))
            self.send_header("Content-Length", "0")
            self.end_headers()


    def send_huge(self, r):
        total = int(r["huge"])
        head = r.get("head", "").encode()
        fill = r.get("fill", "x").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        if r.get("length"):
            self.send_header("Content-Length", str(total))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        chunk = (fill * (65536 // len(fill) + 1))[:65536]
        sent = 0
        try:
            self.wfile.write(head)
            sent = len(head)
            while sent < total:
                part = chunk[:total - sent]
                self.wfile.write(part)
                sent += len(part)
        except OSError:
            pass   # the client stopped reading

    def send_drip(self, r):
        count = int(r["drip"])
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(count))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        try:
            for _ in range(count):
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(float(r.get("interval", 0.1)))
        except OSError:
            pass


def stall(sock):
    held = []
    while True:
        conn, _ = sock.accept()
        held.append(conn)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", default=".")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--stall", action="store_true")
    a = p.parse_args()
    threading.Thread(target=watch_parent, daemon=True).start()

    if a.stall:
        sock = socket.socket()
        sock.bind(("127.0.0.1", 0))
        sock.listen(16)
        print("PORT", sock.getsockname()[1], flush=True)
        stall(sock)
        return

    handler = lambda *args, **kw: Handler(*args, directory=a.root, **kw)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.cert, a.key)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
