#!/usr/bin/env python3
"""Reads the logs of scripts/xmlrpc-proxy.py.

    scripts/xmlrpc-log.py summary LOG        one line per exchange: method, parameters -> answer
    scripts/xmlrpc-log.py trim LOG > OUT     the log without exact repeats of an earlier exchange

A client that polls asks the same questions many times a second; trimming keeps the first of
every distinct exchange (request and response byte for byte) in its place, keeps every call with
parameters, and notes how many repeated questions were left out, so a log of minutes stays short
and still holds every distinct answer and every setting.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

HEAD = re.compile(rb"^(>>>|<<<) (\d+) (request|response|partial request|partial response) (\d+)$")


def read_log(path):
    """The log as a list of events: ("note", text) or (kind, connection, bytes)."""
    data = open(path, "rb").read()
    events = []
    position = 0
    while position < len(data):
        end = data.index(b"\n", position)
        line = data[position:end]
        position = end + 1
        if line.startswith(b"# "):
            events.append(("note", line[2:].decode()))
            continue
        match = HEAD.match(line)
        if not match:
            raise ValueError("%s: unexpected line %r" % (path, line))
        length = int(match.group(4))
        message = data[position : position + length]
        position += length + 1  # the newline after each message
        events.append((match.group(3).decode(), int(match.group(2)), message))
    return events


def body(message):
    text = re.split(rb"\r?\n\r?\n", message, maxsplit=1)[1]
    # Hamlib writes <?clientid="..."?>, which no XML parser takes (a target needs a space after it).
    return text.replace(b"<?clientid=", b"<?clientid ", 1)


def show_value(element):
    """An XML-RPC value as compact text: "s:USB", "i4:1", "d:7074000", [..], {..}."""
    children = list(element)
    if not children:
        return "s:" + (element.text or "")
    typed = children[0]
    tag = typed.tag
    if tag == "array":
        return "[" + ", ".join(show_value(v) for v in typed.find("data").findall("value")) + "]"
    if tag == "struct":
        members = []
        for member in typed.findall("member"):
            members.append(member.find("name").text + "=" + show_value(member.find("value")))
        return "{" + ", ".join(members) + "}"
    short = {"string": "s", "double": "d", "int": "int", "i4": "i4", "boolean": "b", "base64": "b64"}
    return short.get(tag, tag) + ":" + (typed.text or "")


def clip(text, width=120):
    return text if len(text) <= width else text[: width - 3] + "..."


def parse(message):
    try:
        return ElementTree.fromstring(body(message))
    except (ElementTree.ParseError, IndexError) as error:
        return error


def summary(path):
    pending = {}
    for event in read_log(path):
        if event[0] == "note":
            print("#", event[1])
            continue
        kind, connection, message = event
        root = parse(message) if kind in ("request", "response") else None
        if isinstance(root, Exception):
            print("%d %s, not XML-RPC (%s): %r" % (connection, kind, root, clip(message.decode(errors="replace"))))
            pending[connection] = "?"
            continue
        if kind == "request":
            params = [show_value(p.find("value")) for p in root.iter("param")]
            pending[connection] = root.findtext("methodName") + "(" + ", ".join(params) + ")"
        elif kind == "response":
            fault = root.find("fault")
            if fault is not None:
                answer = "fault " + show_value(fault.find("value"))
            else:
                answer = show_value(root.find("params/param/value"))
            print("%d %s -> %s" % (connection, pending.pop(connection, "?"), clip(answer)))
        else:
            print("%d %s %d bytes" % (connection, kind, len(message)))


def trim(path):
    out = sys.stdout.buffer
    seen = set()
    pending = {}
    skipped = 0

    def flush_skipped():
        nonlocal skipped
        if skipped:
            out.write(b"# %d repeated questions left out\n" % skipped)
            skipped = 0

    for event in read_log(path):
        if event[0] == "note":
            flush_skipped()
            out.write(b"# " + event[1].encode() + b"\n")
            continue
        kind, connection, message = event
        if kind == "request":
            pending[connection] = message
            continue
        request = pending.pop(connection, None)
        if kind == "response" and request is not None:
            key = (request, message)
            # Only questions are left out; every call with parameters (a setting) stays.
            if key in seen and b"<param>" not in request:
                skipped += 1
                continue
            seen.add(key)
        flush_skipped()
        if request is not None:
            out.write(b">>> %d request %d\n" % (connection, len(request)) + request + b"\n")
        out.write(b"%s %d %s %d\n" % (b"<<<" if "response" in kind else b">>>", connection, kind.encode(),
                                       len(message)) + message + b"\n")
    for connection, request in pending.items():
        out.write(b">>> %d request %d\n" % (connection, len(request)) + request + b"\n")
    flush_skipped()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("summary", "trim"):
        sys.exit(__doc__)
    (summary if sys.argv[1] == "summary" else trim)(sys.argv[2])


if __name__ == "__main__":
    main()
