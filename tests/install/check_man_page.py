#!/usr/bin/env python3
"""Fails when a program's --help and its manual page have drifted apart.

    check_man_page.py PROGRAM PAGE          runs PROGRAM --help
    check_man_page.py --help-text FILE PAGE  takes the help from FILE

Compared are
  - the options: every option line of --help ("  -h, --help", "  --data-dir <DIR>", "  --baud N")
    and every .TP entry under the page's OPTIONS, by name and by the value they take; a value the
    page writes in brackets ("--rigctld [PORT]") is optional and compares as no value, as --help
    shows such an option without one;
  - the commands of standard input, where --help lists them after a line "Commands on standard
    input", with the .TP entries under the page's COMMANDS, as written;
  - the exit statuses that --help names ("Exit status: 0 ...; 1 ...") with the .TP entries under
    the page's EXIT STATUS, which must hold each of them.
Every difference is named, with the side that lacks it.
"""

import gzip
import re
import subprocess
import sys


# --- the help text ---


def _first_column(line):
    """The entry of a help line indented by two blanks, up to the first run of two blanks."""
    match = re.match(r"^  (\S.*?)(?:\s{2,}|$)", line)
    return match.group(1).strip() if match else None


def _option_forms(entry):
    """("--data-dir", "DIR") pairs of an entry like "-d, --data-dir <DIR>" or "--rigctld [PORT]"."""
    forms = {}
    for form in entry.split(", "):
        words = form.split()
        if not words or not words[0].startswith("-"):
            continue
        value = " ".join(w for w in words[1:] if not w.startswith("["))
        forms[words[0]] = value.strip("<>") if value else ""
    return forms


def help_entries(text):
    options, commands = {}, []
    in_commands = False
    for line in text.splitlines():
        if line.startswith("Commands on standard input"):
            in_commands = True
            continue
        entry = _first_column(line)
        if entry is None:
            continue
        if in_commands:
            commands.append(" ".join(entry.split()))
        elif entry.startswith("-"):
            options.update(_option_forms(entry))
    flat = " ".join(text.split())
    statuses = set()
    for clause in re.findall(r"Exit status: (.*?)\.(?:\s|$)", flat):
        statuses.update(re.findall(r"(?:^|; )(\d+) ", clause))
    return options, commands, statuses


# --- the manual page ---


def _roff_text(line):
    """The printed words of one roff line: macro arguments joined, fonts and escapes resolved."""
    if line.startswith("."):
        macro, _, rest = line[1:].partition(" ")
        args = re.findall(r'"([^"]*)"|(\S+)', rest)
        args = [quoted or bare for quoted, bare in args]
        # .BR, .IR, .BI ... alternate fonts between arguments without a blank between them.
        joiner = "" if macro in ("BI", "BR", "IB", "IR", "RB", "RI") else " "
        line = joiner.join(args)
    line = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", line)
    line = line.replace("\\-", "-").replace("\\%", "").replace("\\&", "").replace("\\ ", " ")
    return " ".join(line.split())


def page_entries(source):
    """The .TP tags of the page, by section."""
    sections = {}
    section = None
    lines = source.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            section = _roff_text(line).upper()
            sections.setdefault(section, [])
        elif line.startswith(".TP") and section is not None and i + 1 < len(lines):
            sections[section].append(_roff_text(lines[i + 1]))
    options = {}
    for tag in sections.get("OPTIONS", []):
        options.update(_option_forms(tag))
    commands = sections.get("COMMANDS", [])
    statuses = {tag.split()[0] for tag in sections.get("EXIT STATUS", []) if tag}
    return options, commands, statuses, sections


# --- the comparison ---


def differences(help_text, page_source):
    help_options, help_commands, help_statuses = help_entries(help_text)
    page_options, page_commands, page_statuses, sections = page_entries(page_source)
    found = []
    if not help_options:
        found.append("--help lists no options at all")
    for name in sorted(set(help_options) - set(page_options)):
        found.append(f"option {name} is in --help but not under OPTIONS in the page")
    for name in sorted(set(page_options) - set(help_options)):
        found.append(f"option {name} is under OPTIONS in the page but not in --help")
    for name in sorted(set(help_options) & set(page_options)):
        if help_options[name] != page_options[name]:
            found.append(
                f"option {name} takes '{help_options[name]}' in --help but '{page_options[name]}' in the page"
            )
    for command in help_commands:
        if command not in page_commands:
            found.append(f"command '{command}' is in --help but not under COMMANDS in the page")
    for command in page_commands:
        if command not in help_commands:
            found.append(f"command '{command}' is under COMMANDS in the page but not in --help")
    if "EXIT STATUS" not in sections:
        found.append("the page has no EXIT STATUS section")
    for status in sorted(help_statuses - page_statuses):
        found.append(f"exit status {status} is named in --help but not under EXIT STATUS in the page")
    return found


def _read_page(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as page:
        return page.read()


def main(argv):
    if len(argv) == 4 and argv[1] == "--help-text":
        with open(argv[2], encoding="utf-8") as file:
            help_text = file.read()
        page = argv[3]
    elif len(argv) == 3:
        run = subprocess.run([argv[1], "--help"], capture_output=True, text=True, check=False)
        if run.returncode != 0:
            print(f"{argv[1]} --help ended with {run.returncode}: {run.stderr}")
            return 1
        help_text = run.stdout
        page = argv[2]
    else:
        print(__doc__)
        return 2
    found = differences(help_text, _read_page(page))
    for difference in found:
        print(f"{page}: {difference}")
    if not found:
        print(f"{page}: every option, command and exit status of --help is in the page, and no other")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
