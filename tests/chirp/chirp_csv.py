#!/usr/bin/python3
"""CHIRP's own generic CSV driver, for the tests of VELDRIN's CSV exchange of memory lists.

  chirp_csv.py check          exit status 0 when CHIRP's CSV driver can be imported
  chirp_csv.py read FILE      whether CHIRP takes FILE for a generic CSV ({"match": true}), then
                              every channel CHIRP reads from it as one JSON object a line, then
                              each error CHIRP reported as {"error": "..."}
  chirp_csv.py write FILE     channels given as JSON objects on standard input, one a line,
                              saved by CHIRP's CSV driver to FILE
  chirp_csv.py resave IN OUT  IN read and saved again as OUT by CHIRP, as its editor does
"""
import json
import sys

FIELDS = ["number", "name", "freq", "duplex", "offset", "tmode", "rtone", "ctone", "dtcs",
          "dtcs_polarity", "mode", "tuning_step", "skip", "comment"]


def load(path):
    from chirp.drivers import generic_csv
    radio = generic_csv.CSVRadio(None)
    radio._blank()
    # CSVRadio.load() opens the file with mode "rU", which Python 3.11 refuses; the parsing
    # itself is CSVRadio._load().
    with open(path, "r", encoding="utf-8") as f:
        try:
            radio._load(f)
        except Exception as e:  # CHIRP raises when no row at all is good
            radio.errors.append(str(e))
    return radio


def read(path):
    from chirp.drivers import generic_csv
    with open(path, "rb") as f:
        print(json.dumps({"match": bool(generic_csv.CSVRadio.match_model(f.read(), path))}))
    radio = load(path)
    for mem in radio.get_memories(0, len(radio.memories)):
        if not mem.empty:
            print(json.dumps({k: getattr(mem, k) for k in FIELDS}))
    for error in radio.errors:
        print(json.dumps({"error": error}))


def write(path):
    from chirp import chirp_common
    from chirp.drivers import generic_csv
    radio = generic_csv.CSVRadio(None)
    radio._blank()
    for line in sys.stdin:
        if not line.strip():
            continue
        mem = chirp_common.Memory()
        for key, value in json.loads(line).items():
            setattr(mem, key, value)
        radio.set_memory(mem)
    radio.save(path)


def resave(source, target):
    load(source).save(target)


def main(argv):
    if argv[1:2] == ["check"]:
        from chirp.drivers import generic_csv  # noqa: F401
    elif argv[1:2] == ["read"] and len(argv) == 3:
        read(argv[2])
    elif argv[1:2] == ["write"] and len(argv) == 3:
        write(argv[2])
    elif argv[1:2] == ["resave"] and len(argv) == 4:
        resave(argv[2], argv[3])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
