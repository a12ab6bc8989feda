#!/usr/bin/env python3
"""The drift check of --help against a manual page finds each kind of drift, and only drift."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_man_page  # noqa: E402

# Help as QCommandLineParser writes it, with a wrapped description that starts with an option.
QT_HELP = """Usage: veldrin [options] [MODEL]
VELDRIN: control of an Icom radio.

Options:
  -h, --help                Displays help on commandline options.
  -v, --version             Displays version information.
  --data-dir <DIR>          Folder for memch.txt and the folders memory and
                            audio.
  --demo                    Run against the built-in radio simulator; see
                            --help-all for more. Exit status: 0 done; 1 no
                            radio.
  --rigctld                 Serve rigctld on PORT when given after it.

Arguments:
  MODEL                     Radio model for --demo.
"""

PAGE = r""".TH VELDRIN 1
.SH NAME
veldrin \- control an Icom radio
.SH OPTIONS
.TP
.BR \-h ", " \-\-help
Show the options.
.TP
.BR \-v ", " \-\-version
Show the version.
.TP
.BI \-\-data\-dir " DIR"
The data folder.
.TP
.BR \-\-demo " [" \fIMODEL\fR ]
The simulator.
.TP
.BR \-\-rigctld " [" \fIPORT\fR ]
The rigctld server.
.SH EXIT STATUS
.TP
.B 0
Done.
.TP
.B 1
No radio.
"""

# Help as the simulator writes it, with its commands of standard input.
SIM_HELP = """Usage: veldrin-radio-sim --model MODEL [options]

  --model MODEL          IC-7000 (default IC-7000)
  --no-echo              no bus echo
  --help                 this text

Commands on standard input, one a line:
  fault KIND                 none, silent, garbage, cut or refuse
  inject PREFIX FRAME [N]    after the answer to the N-th next command
  quit                       stop
"""

SIM_PAGE = r""".TH VELDRIN\-RADIO\-SIM 1
.SH OPTIONS
.TP
.BI \-\-model " MODEL"
The radio.
.TP
.B \-\-no\-echo
No echo.
.TP
.B \-\-help
This text (also
.BR \-h ).
.SH COMMANDS
.TP
.B fault \fIKIND
A fault.
.TP
.B inject \fIPREFIX FRAME\fR [\fIN\fR]
A frame.
.TP
.B quit
Stop.
.SH EXIT STATUS
.TP
.B 0
Stopped.
"""

FLRIG_HELP = QT_HELP.replace(
    "\nArguments:",
    "  --flrig                   Serve flrig's protocol on PORT when given after it.\n"
    "  --flrig-address <ADDR>    Listen for flrig clients on ADDR.\n\nArguments:",
)
FLRIG_ENTRIES = r""".TP
.BR \-\-flrig " [" \fIPORT\fR ]
The flrig server.
.TP
.BI \-\-flrig\-address " ADDR"
Its address.
.SH EXIT STATUS"""


class DriftCheck(unittest.TestCase):
    def test_pages_that_match_their_help_pass(self):
        self.assertEqual(check_man_page.differences(QT_HELP, PAGE), [])
        self.assertEqual(check_man_page.differences(SIM_HELP, SIM_PAGE), [])

    def test_each_drift_is_named(self):
        cases = [
            ("option only in --help", QT_HELP,
             PAGE.replace(".TP\n.BI \\-\\-data\\-dir \" DIR\"\nThe data folder.\n", ""),
             ["option --data-dir is in --help but not under OPTIONS in the page"]),
            ("short form only in --help", QT_HELP,
             PAGE.replace('.BR \\-v ", " \\-\\-version', ".B \\-\\-version"),
             ["option -v is in --help but not under OPTIONS in the page"]),
            ("option only in the page", QT_HELP.replace("  --rigctld", "  --rigctl-server"), PAGE,
             ["option --rigctl-server is in --help but not under OPTIONS in the page",
              "option --rigctld is under OPTIONS in the page but not in --help"]),
            ("another value", QT_HELP, PAGE.replace('" DIR"', '" FOLDER"'),
             ["option --data-dir takes 'DIR' in --help but 'FOLDER' in the page"]),
            ("options added to --help later", FLRIG_HELP, PAGE,
             ["option --flrig is in --help but not under OPTIONS in the page",
              "option --flrig-address is in --help but not under OPTIONS in the page"]),
            ("exit status only in --help", QT_HELP, PAGE.replace(".TP\n.B 1\nNo radio.\n", ""),
             ["exit status 1 is named in --help but not under EXIT STATUS in the page"]),
            ("no exit status section", SIM_HELP, SIM_PAGE.split(".SH EXIT STATUS")[0],
             ["the page has no EXIT STATUS section"]),
            ("command only in --help", SIM_HELP, SIM_PAGE.replace(".TP\n.B quit\nStop.\n", ""),
             ["command 'quit' is in --help but not under COMMANDS in the page"]),
            ("command written otherwise", SIM_HELP, SIM_PAGE.replace("[\\fIN\\fR]", "\\fIN"),
             ["command 'inject PREFIX FRAME [N]' is in --help but not under COMMANDS in the page",
              "command 'inject PREFIX FRAME N' is under COMMANDS in the page but not in --help"]),
            ("help without options", "Usage: veldrin\n", PAGE,
             ["--help lists no options at all"] +
             [f"option {name} is under OPTIONS in the page but not in --help"
              for name in ["--data-dir", "--demo", "--help", "--rigctld", "--version", "-h", "-v"]]),
        ]
        for name, help_text, page, expected in cases:
            with self.subTest(name):
                self.assertEqual(sorted(check_man_page.differences(help_text, page)), sorted(expected))

    def test_new_options_pass_once_the_page_has_them(self):
        page = PAGE.replace(".SH EXIT STATUS", FLRIG_ENTRIES)
        self.assertEqual(check_man_page.differences(FLRIG_HELP, page), [])

    def test_wrapped_description_starting_with_an_option_is_no_option(self):
        options, _, _ = check_man_page.help_entries(QT_HELP)
        self.assertNotIn("--help-all", options)
        self.assertEqual(options["--data-dir"], "DIR")
        self.assertEqual(options["--demo"], "")


if __name__ == "__main__":
    unittest.main()
