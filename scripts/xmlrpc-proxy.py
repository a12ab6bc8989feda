#!/usr/bin/env python3
"""A logging TCP proxy for flrig's XML-RPC port.

    scripts/xmlrpc-proxy.py --listen 12346 --to 127.0.0.1:12345 --log exchanges.log

Every byte passes through unchanged. The log holds each HTTP message whole, exactly as it went
over the wire, cut out of the stream by its Content-Length, and tells when connections open and
close and who closed them. No clock times: the order of the lines is the order of events.

Log format, one event after the other:

    # connection 3 opened
    >>> 3 request 217
    <217 bytes of the request exactly, CR LF kept>
    <<< 3 response 254
    <254 bytes of the response exactly>
    # connection 3 closed by client

The number after "request"/"response" is the message's length in bytes; a newline follows each
message in the log (it is not part of the message). Bytes that do not make a whole message when
a side closes are logged as "partial".
"""

import argparse
import asyncio
import re
import sys


class Log:
    def __init__(self, path):
        self.file = open(path, "ab")

    def event(self, text):
        self.file.write(b"# " + text.encode() + b"\n")
        self.file.flush()

    def message(self, connection, kind, data):
        arrow = b">>>" if kind in ("request", "partial request") else b"<<<"
        head = b"%s %d %s %d\n" % (arrow, connection, kind.encode(), len(data))
        self.file.write(head + data + b"\n")
        self.file.flush()


def take_message(buffer):
    """The first whole HTTP message in `buffer` and the rest, or (None, buffer)."""
    match = re.search(rb"\r\n\r\n|\n\n", buffer)
    if not match:
        return None, buffer
    head = buffer[: match.start()]
    length = 0
    for line in head.split(b"\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            try:
                length = int(value.strip())
            except ValueError:
                length = 0
    end = match.end() + length
    if len(buffer) < end:
        return None, buffer
    return buffer[:end], buffer[end:]


async def pump(reader, writer, log, connection, kind, closed):
    buffer = b""
    while True:
        data = await reader.read(65536)
        if not data:
            break
        writer.write(data)
        await writer.drain()
        buffer += data
        while True:
            message, buffer = take_message(buffer)
            if message is None:
                break
            log.message(connection, kind, message)
    if buffer:
        log.message(connection, "partial " + kind, buffer)
    if not closed:
        closed.append("client" if kind == "request" else "server")
        log.event("connection %d closed by %s" % (connection, closed[0]))
    try:
        writer.write_eof()
    except (OSError, RuntimeError):
        pass


async def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--listen", type=int, default=12346)
    parser.add_argument("--to", default="127.0.0.1:12345")
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    host, _, port = args.to.rpartition(":")
    log = Log(args.log)
    count = 0

    async def serve(client_reader, client_writer):
        nonlocal count
        count += 1
        connection = count
        log.event("connection %d opened" % connection)
        try:
            server_reader, server_writer = await asyncio.open_connection(host, int(port))
        except OSError as error:
            log.event("connection %d: server refused (%s)" % (connection, error.strerror))
            client_writer.close()
            return
        closed = []
        await asyncio.gather(
            pump(client_reader, server_writer, log, connection, "request", closed),
            pump(server_reader, client_writer, log, connection, "response", closed),
            return_exceptions=True,
        )
        server_writer.close()
        client_writer.close()

    server = await asyncio.start_server(serve, "127.0.0.1", args.listen)
    print("listening on 127.0.0.1:%d" % args.listen, flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
