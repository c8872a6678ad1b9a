#!/usr/bin/env python3
"""A small web server on 127.0.0.1 for the tests of the online services.

Serves the files of --root over HTTPS (with --cert/--key) or plain HTTP.
routes.json in the root (read at every request) maps a path with its query
to a special answer:
  {"redirect": "/files/x.exe"}        302 to that address
  {"status": 404}                     that status, empty body
  {"file": "x.exe", "claim": 100000}  the file with a larger Content-Length, then the
                                      connection closes (a cut transfer)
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
        else:
            self.send_response(int(r.get("status", 500)))
            self.send_header("Content-Length", "0")
            self.end_headers()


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
