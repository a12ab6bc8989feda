#!/usr/bin/env python3
"""Sends an flrig XML-RPC server requests at the edges of HTTP and XML, one connection each, and
prints what comes back and whether the server kept the connection open.

    scripts/flrig-http-probe.py [--port 12346] [--notes PROXY_LOG]

Run it through scripts/xmlrpc-proxy.py to keep the exchanges. Nothing here changes the radio:
every call is a question (rig.get_vfo) or no call at all.
"""

import argparse
import socket

CALL = (b"<?xml version=\"1.0\"?>\r\n<methodCall><methodName>rig.get_vfo</methodName>\r\n"
        b"</methodCall>\r\n")


def post(body, content_type=b"text/xml", extra=b"", version=b"HTTP/1.1", method=b"POST", length=None):
    if length is None:
        length = b"Content-length: %d\r\n" % len(body)
    return (method + b" /RPC2 " + version + b"\r\nHost: 127.0.0.1\r\n" +
            (b"Content-type: " + content_type + b"\r\n" if content_type else b"") + length + extra + b"\r\n" + body)


CASES = [
    ("plain call", [post(CALL)]),
    ("two calls in one write (pipelined)", [post(CALL) + post(CALL)]),
    ("Connection: close", [post(CALL, extra=b"Connection: close\r\n")]),
    ("HTTP/1.0", [post(CALL, version=b"HTTP/1.0")]),
    ("GET", [b"GET /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"]),
    ("path /", [post(CALL).replace(b" /RPC2 ", b" / ", 1)]),
    ("content type text/plain", [post(CALL, content_type=b"text/plain")]),
    ("no content type", [post(CALL, content_type=None)]),
    ("no Content-Length", [post(CALL, length=b"")]),
    ("body in two writes", [post(CALL)[:-20], post(CALL)[-20:]]),
    ("malformed XML", [post(b"<?xml version=\"1.0\"?><methodCall><methodName>rig.get_vfo</methodCall>")]),
    ("unknown method", [post(CALL.replace(b"rig.get_vfo", b"rig.no_such_method"))]),
    ("predefined entity in a string", [post(b"<?xml version=\"1.0\"?><methodCall><methodName>rig.get_vfo</methodName>"
                                 b"<params><param><value>&amp;</value></param></params></methodCall>")]),
]


def exchange(port, name, writes, notes):
    if notes:
        with open(notes, "a") as log:
            log.write("# probe: %s\n" % name)
    connection = socket.create_connection(("127.0.0.1", port))
    connection.settimeout(2.0)
    for data in writes:
        connection.sendall(data)
    received = b""
    closed = False
    try:
        while True:
            data = connection.recv(65536)
            if not data:
                closed = True
                break
            received += data
    except socket.timeout:
        pass
    connection.close()
    print("== %s: %d bytes back, %s" % (name, len(received), "server closed" if closed else "left open"))
    print(received.decode(errors="replace").replace("\r", ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=12346)
    parser.add_argument("--notes", help="the proxy's log, to mark where each case begins")
    args = parser.parse_args()
    for name, writes in CASES:
        exchange(args.port, name, writes, args.notes)


if __name__ == "__main__":
    main()
