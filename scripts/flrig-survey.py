#!/usr/bin/env python3
"""Asks an flrig XML-RPC server every question its clients ask, and a few settings, to record
its answers (run it through scripts/xmlrpc-proxy.py, which keeps the exchanges).

    scripts/flrig-survey.py --url http://127.0.0.1:12346/RPC2 [--set]

Without --set only questions are asked; with --set the settings follow (frequency, mode,
bandwidth, PTT on and off, split off, VFO A), each read back. Prints each method and what came
back, as Python shows it, so the types can be seen at a glance.
"""

import argparse
import xmlrpc.client

QUESTIONS = [
    "system.listMethods",
    "main.get_version",
    "rig.get_xcvr",
    "rig.get_info",
    "rig.get_update",
    "rig.get_vfo",
    "rig.get_vfoA",
    "rig.get_vfoB",
    "rig.get_AB",
    "rig.get_mode",
    "rig.get_modeA",
    "rig.get_modeB",
    "rig.get_modes",
    "rig.get_sideband",
    "rig.get_bw",
    "rig.get_bwA",
    "rig.get_bwB",
    "rig.get_bws",
    "rig.get_ptt",
    "rig.get_split",
    "rig.get_smeter",
    "rig.get_Sunits",
    "rig.get_DBM",
    "rig.get_pwrmeter",
    "rig.get_pwrmeter_scale",
    "rig.get_swrmeter",
    "rig.get_power",
    "rig.get_maxpwr",
    "rig.get_volume",
    "rig.get_rfgain",
    "rig.get_micgain",
    "rig.get_notch",
    "rig.cwio_get_wpm",
    "rig.list_methods",
    # Asked by clients of other flrig versions; this one answers a fault.
    "rig.get_pwrmax",
    "rig.get_agc",
]

SETTINGS = [
    ("rig.set_frequency", (7074000.0,)),
    ("rig.get_vfo", ()),
    ("rig.set_vfoA", (14074000.0,)),
    ("rig.get_vfoA", ()),
    ("main.set_frequency", (14075000.0,)),
    ("rig.get_vfo", ()),
    ("rig.set_mode", ("LSB",)),
    ("rig.get_mode", ()),
    ("rig.set_modeA", ("USB",)),
    ("rig.get_modeA", ()),
    ("rig.set_mode", ("NOSUCHMODE",)),
    ("rig.get_mode", ()),
    ("rig.set_bw", (1,)),
    ("rig.get_bw", ()),
    ("rig.set_bandwidth", (2400,)),
    ("rig.get_bw", ()),
    ("rig.set_ptt", (1,)),
    ("rig.get_ptt", ()),
    ("rig.set_ptt", (0,)),
    ("rig.get_ptt", ()),
    ("rig.set_split", (0,)),
    ("rig.get_split", ()),
    ("rig.set_AB", ("A",)),
    ("rig.get_AB", ()),
    ("rig.set_power", (50,)),
    ("rig.get_power", ()),
    ("rig.set_volume", (30,)),
    ("rig.get_volume", ()),
    ("rig.set_rfgain", (80,)),
    ("rig.get_rfgain", ()),
    ("rig.set_verify_frequency", (14076000.0,)),
    ("rig.set_verify_mode", ("USB",)),
    ("system.methodHelp", ("rig.get_vfo",)),
    ("system.multicall", ([{"methodName": "rig.get_vfo", "params": []},
                           {"methodName": "rig.get_mode", "params": []}],)),
    ("rig.set_frequency", ()),
    ("rig.set_frequency", ("fourteen",)),
]


def call(server, method, args):
    try:
        print(method, repr(args) if args else "", "->", repr(getattr(server, method)(*args)))
    except xmlrpc.client.Fault as fault:
        print(method, repr(args) if args else "", "-> fault", fault.faultCode, repr(fault.faultString))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--url", default="http://127.0.0.1:12346/RPC2")
    parser.add_argument("--set", action="store_true")
    args = parser.parse_args()
    server = xmlrpc.client.ServerProxy(args.url)
    for method in QUESTIONS:
        call(server, method, ())
    if args.set:
        for method, values in SETTINGS:
            call(server, method, values)


if __name__ == "__main__":
    main()
