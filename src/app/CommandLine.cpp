/*
 * Turns the program's arguments into a CommandLine record, and offers quick scans of raw argv that
 * tell whether a run needs a window system before any application object exists. The scans compare
 * words exactly, except that the CSV scan also accepts a "=FILE" suffix. parseCommandLine first
 * rewrites the word list so that "--demo=MODEL" and numeric ports after "--rigctld" or "--flrig"
 * reach the right options, then parses it with QCommandLineParser. It checks the result in a fixed
 * order and stops at the first problem, setting exitNow, exit code 2 and a message instead of
 * exiting.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHostAddress>
#include <cstring>

#include "link/RadioModels.h"
#include "version/Version.h"

namespace veldrin::app {

// Only exact words count: "--help=x" or a combined "-hv" does not match and gives false. argv[0],
// the program name, is skipped.
bool asksOnlyForText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0) return true;
        }
    }
    return false;
}

// Exact match only, so "--read-memories=x" is not recognised here.
bool asksForHeadlessRead(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--read-memories") == 0) return true;
    return false;
}

// Accepts "--export-csv" alone (file in the next word) or "--export-csv=FILE", but not
// "--export-csvx". For "--import-csv=a.csv", length is 12 and argv[i][12] is '=', so it counts.
bool asksForHeadlessCsv(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--export-csv", "--import-csv"}) {
            const std::size_t length = std::strlen(option);
            // argv[i][length] is read only after strncmp matched. A match means the word has at
            // least length characters, so that index is its terminator or a later character inside
            // it.
            if (std::strncmp(argv[i], option, length) == 0 &&
                (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

// Exact match only; the port words that follow are not looked at here.
bool asksForFindRadio(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--find-radio") == 0) return true;
    return false;
}

// arguments[0] is the program name; the rewrite loop copies it unchanged and the parser skips it.
// Each failure returns at once, so later checks may assume the earlier ones passed.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "VELDRIN: control of an Icom IC-7000, IC-746PRO or IC-756PROIII over its CI-V line.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir("data-dir",
                                     "Folder for memch.txt and the folders memory and audio "
                                     "(default: ~/.local/share/VELDRIN, or VELDRIN under $XDG_DATA_HOME).",
                                     "DIR");
    const QCommandLineOption settings("settings",
                                      "Settings file (default: in the user's configuration folder).", "FILE");
    const QCommandLineOption demo("demo",
                                  "Run against the built-in radio simulator; MODEL is IC-7000, IC-746PRO or "
                                  "IC-756PROIII. Stored settings are not changed.");
    const QCommandLineOption readMemories(
        "read-memories",
        "Read every memory channel of the radio on the stored port into memch.txt in the data folder, "
        "as the memory manager's \"Read All Rig Memories\" does (memch_last.txt keeps the list of before), "
        "without opening a window. Exit status: 0 all channels read; 1 no usable port, model or data "
        "folder; 3 the radio did not answer (memch.txt kept); 4 some channels gave no answer (they are "
        "named; memch.txt kept, the channels that answered in memch_partial.txt).");
    const QCommandLineOption exportCsv(
        "export-csv",
        "Write the memory list memch.txt of the data folder as a CHIRP CSV file, without opening a window. "
        "Exit status: 0 all channels written; 1 no list, no usable model or FILE not written; 4 some "
        "channels could not be written (each is named).",
        "FILE");
    const QCommandLineOption importCsv(
        "import-csv",
        "Replace the memory list memch.txt of the data folder with the channels of a CHIRP CSV file "
        "(memch_last.txt keeps the list of before), without opening a window. Exit status: 0 every row "
        "imported; 1 nothing imported (memch.txt kept); 4 imported, but some rows could not be stored for "
        "the radio model (each is named with its reason).",
        "FILE");
    const QCommandLineOption rigctld(
        "rigctld",
        "Serve Hamlib's rigctld protocol for this run, so programs set to \"Hamlib NET rigctl\" work the "
        "radio through VELDRIN; on PORT when given after it (else the stored port, 4532 at first), on "
        "127.0.0.1. The setup panel's \"rigctld server\" option keeps it on for every run.");
    // "--rigctld PORT" is read into this one; the help shows PORT with --rigctld.
    QCommandLineOption rigctldPort("rigctld-port", "Port of --rigctld.", "PORT");
    // Filled by the rewrite loop below. It can also be typed directly, but without --rigctld or
    // --rigctld-address it does not turn the server on (see readServer).
    rigctldPort.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption rigctldAddress(
        "rigctld-address",
        "Listen for rigctld clients on ADDR (an IP address of this computer, 0.0.0.0 for all) instead of "
        "127.0.0.1; turns the server on for this run. Anyone who reaches that address can work the radio.",
        "ADDR");
    const QCommandLineOption flrig(
        "flrig",
        "Serve flrig's XML-RPC interface for this run, so fldigi, WSJT-X's \"FLRig\" radio and loggers "
        "that work the radio through flrig work it through VELDRIN; on PORT when given after it (else the "
        "stored port, 12345 at first), on 127.0.0.1. The setup panel's \"flrig server\" option keeps it on "
        "for every run.");
    // "--flrig PORT" is read into this one; the help shows PORT with --flrig.
    QCommandLineOption flrigPort("flrig-port", "Port of --flrig.", "PORT");
    flrigPort.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption flrigAddress(
        "flrig-address",
        "Listen for flrig's clients on ADDR (an IP address of this computer, 0.0.0.0 for all) instead of "
        "127.0.0.1; turns the flrig server on for this run. Anyone who reaches that address can work the "
        "radio.",
        "ADDR");
    const QCommandLineOption findRadio(
        "find-radio",
        "Search for the radio without opening a window: on the serial ports named after the options "
        "(PORT...), else on every candidate (the /dev/serial/by-id links, ttyUSB*, ttyACM* and the "
        "built-in ports with a UART; a port another program holds is skipped and named), at 4800, 9600, "
        "19200, 1200 and 300 baud, with read-only questions to the usual CI-V addresses 70, 66 and 6E; "
        "on a terminal it then offers to try every address. Prints the settings it would store, one "
        "key=value a line: port=, model=, address=, baud=. Exit status: 0 found at 4800 baud; 3 nothing "
        "found; 4 found at another baud rate (the radio's CI-V baud rate must be set to 4800).");
    parser.addOption(dataDir);
    parser.addOption(settings);
    parser.addOption(demo);
    parser.addOption(readMemories);
    parser.addOption(exportCsv);
    parser.addOption(importCsv);
    parser.addOption(rigctld);
    parser.addOption(rigctldPort);
    parser.addOption(rigctldAddress);
    parser.addOption(flrig);
    parser.addOption(flrigPort);
    parser.addOption(flrigAddress);
    parser.addOption(findRadio);
    // Both positional kinds share one list. Which of them it holds is decided later by
    // --find-radio, not by the parser.
    parser.addPositionalArgument("MODEL", "Radio model for --demo.", "[MODEL]");
    parser.addPositionalArgument("PORT", "Serial ports for --find-radio.", "[PORT...]");

    // Without an application object the parser does not know the program's name.
    const QString programName =
        arguments.isEmpty() ? QStringLiteral("veldrin") : QFileInfo(arguments.first()).fileName();
    // Builds the full help text on each call and puts the program's file name where the
    // placeholder stands, e.g. "/usr/bin/veldrin" shows as "veldrin".
    auto helpText = [&parser, &programName] {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), programName);
    };

    // "--demo=IC-7000" is the same as "--demo IC-7000". "--rigctld" and "--flrig" take a port only
    // when a number follows them ("--rigctld 4533" or "--rigctld=4533").
    auto isNumber = [](const QString& word) {
        // Only unsigned decimal words count. So "--rigctld 4533" takes the port, while "--rigctld
        // IC-7000" leaves the next word positional. Out-of-range numbers such as "70000" or "0"
        // still count here and are refused later by readServer with a clear message.
        bool number = false;
        word.toUInt(&number);
        // A leading '+' is refused outright, so "+4533" stays a separate word.
        return number && !word.startsWith('+');
    };
    // The rewritten list handed to the parser in place of arguments.
    QStringList words;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        // "--demo=" is 7 characters, so "--demo=IC-7000" becomes "--demo" and the positional word
        // "IC-7000". "--demo" itself takes no value.
        if (i > 0 && word.startsWith(QStringLiteral("--demo="))) {
            words << QStringLiteral("--demo") << word.mid(7);
        } else if (i > 0 && word.startsWith(QStringLiteral("--rigctld="))) {
            // "--rigctld=" is 10 characters: "--rigctld=4533" becomes "--rigctld --rigctld-port
            // 4533". Text that is not a number, such as "--rigctld=abc", still goes to the port
            // option and fails its range check.
            words << QStringLiteral("--rigctld") << QStringLiteral("--rigctld-port") << word.mid(10);
        } else if (i > 0 && word == QStringLiteral("--rigctld") && i + 1 < arguments.size() &&
                   isNumber(arguments[i + 1])) {
            // ++i consumes the port word so it is not copied again as a positional argument.
            words << word << QStringLiteral("--rigctld-port") << arguments[++i];
        } else if (i > 0 && word.startsWith(QStringLiteral("--flrig="))) {
            // "--flrig=" is 8 characters; same split as for rigctld.
            words << QStringLiteral("--flrig") << QStringLiteral("--flrig-port") << word.mid(8);
        } else if (i > 0 && word == QStringLiteral("--flrig") && i + 1 < arguments.size() &&
                   isNumber(arguments[i + 1])) {
            words << word << QStringLiteral("--flrig-port") << arguments[++i];
        } else {
            words << word;
        }
    }

    CommandLine result;
    // Parsing fails, for example, on an unknown option or on "--data-dir" given as the last word
    // without a value. The error comes first, then the full help.
    if (!parser.parse(words)) {
        result.exitNow = true;
        result.exitCode = 2;
        result.message = parser.errorText() + "\n\n" + helpText();
        return result;
    }
    // Either help spelling gets the same text; exitCode stays 0.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.exitNow = true;
        result.message = helpText();
        return result;
    }
    // The version text comes from VersionText, not from an application version set on the parser.
    if (parser.isSet(version)) {
        result.exitNow = true;
        result.message = QStringLiteral("VELDRIN %1\n").arg(QString::fromLatin1(VersionText));
        return result;
    }
    // value() gives an empty string for an option not given, which the struct reads as "use the
    // default".
    result.dataDir = parser.value(dataDir);
    result.settingsFile = parser.value(settings);
    result.demo = parser.isSet(demo);
    result.readMemories = parser.isSet(readMemories);
    // A server's port and address, each checked; false with the message when one is wrong.
    auto readServer = [&parser, &result](const QString& name, const QCommandLineOption& on,
                                         const QCommandLineOption& portOption,
                                         const QCommandLineOption& addressOption, bool& enabled, int& port,
                                         QString& address) {
        // The server is on when its own option or an address is given; a port alone does not
        // switch it on.
        enabled = parser.isSet(on) || parser.isSet(addressOption);
        if (parser.isSet(portOption)) {
            // toUInt yields 0 for text that is not a number, so "abc" fails the same check as "0"
            // or "70000".
            const uint number = parser.value(portOption).toUInt();
            if (number < 1 || number > 65535) {
                result.exitNow = true;
                result.exitCode = 2;
                result.message = QStringLiteral("--%1 needs a port from 1 to 65535, not %2\n")
                                     .arg(name, parser.value(portOption));
                return false;
            }
            port = static_cast<int>(number);
        }
        if (parser.isSet(addressOption)) {
            const QString text = parser.value(addressOption);
            // Only a literal IP address parses. A host name such as "localhost" gives a null
            // QHostAddress and is refused.
            if (QHostAddress(text).isNull()) {
                result.exitNow = true;
                result.exitCode = 2;
                result.message = QStringLiteral("--%1-address needs an IP address, not %2\n").arg(name, text);
                return false;
            }
            address = text;
        }
        return true;
    };
    // The || short-circuits, so a bad rigctld value is reported and flrig is not examined. The
    // lambda has already filled in the message.
    if (!readServer(QStringLiteral("rigctld"), rigctld, rigctldPort, rigctldAddress, result.rigctld,
                    result.rigctldPort, result.rigctldAddress) ||
        !readServer(QStringLiteral("flrig"), flrig, flrigPort, flrigAddress, result.flrig, result.flrigPort,
                    result.flrigAddress))
        return result;
    // This pair gets its own message ahead of the general check below, which would also refuse it.
    if (result.readMemories && result.demo) {
        result.exitNow = true;
        result.exitCode = 2;
        result.message = QStringLiteral(
            "--read-memories reads the radio on the stored port; it does not run with --demo.\n");
        return result;
    }
    result.exportCsv = parser.value(exportCsv);
    result.importCsv = parser.value(importCsv);
    // The CSV options are counted with isSet, so "--export-csv=" with an empty name still counts
    // as asked for.
    const int headlessCommands =
        (result.readMemories ? 1 : 0) + (parser.isSet(exportCsv) ? 1 : 0) + (parser.isSet(importCsv) ? 1 : 0);
    // For example, "--read-memories --import-csv a.csv" counts 2 and is refused, and so is
    // "--export-csv a.csv --demo".
    if (headlessCommands > 1 || (headlessCommands == 1 && result.demo)) {
        result.exitNow = true;
        result.exitCode = 2;
        result.message = QStringLiteral(
            "--read-memories, --export-csv and --import-csv each run alone, and not with --demo.\n");
        return result;
    }
    // Reached when the option was given with an empty value, such as "--export-csv=".
    if ((parser.isSet(exportCsv) && result.exportCsv.isEmpty()) ||
        (parser.isSet(importCsv) && result.importCsv.isEmpty())) {
        result.exitNow = true;
        result.exitCode = 2;
        result.message = QStringLiteral("--export-csv and --import-csv need the name of the CSV file.\n");
        return result;
    }
    const QStringList rest = parser.positionalArguments();
    result.findRadio = parser.isSet(findRadio);
    if (result.findRadio) {
        // Every positional word becomes a port here, so a model word after --demo would be taken
        // for one. That is why --demo and every other run mode are refused first.
        if (result.demo || headlessCommands > 0 || result.rigctld || result.flrig) {
            result.exitNow = true;
            result.exitCode = 2;
            result.message = QStringLiteral(
                "--find-radio runs alone: not with --demo, --read-memories, --export-csv, --import-csv or a "
                "server.\n");
            return result;
        }
        // An empty list means every candidate port is searched.
        result.searchPorts = rest;
        return result;
    }
    // Outside --find-radio, a positional word is allowed only as the one model after --demo.
    if (!rest.isEmpty()) {
        QStringList models;
        for (const RadioModelInfo& model : KnownRadioModels) models << QString::fromLatin1(model.name);
        result.exitNow = true;
        result.exitCode = 2;
        // "veldrin IC-7000" without --demo, or "--demo IC-7000 extra", ends here with the list of
        // known models.
        if (!result.demo || rest.size() > 1) {
            result.message =
                QStringLiteral(
                    "Unexpected argument: %1 (a model is given only after --demo: %2; ports only "
                    "after --find-radio)\n")
                    .arg(rest.join(' '), models.join(", "));
            return result;
        }
        // The comparison ignores case, so "ic-7000" is accepted.
        if (!models.contains(rest.first(), Qt::CaseInsensitive)) {
            result.message = QStringLiteral("Unknown radio model for --demo: %1. The models are %2.\n")
                                 .arg(rest.first(), models.join(", "));
            return result;
        }
        result.exitNow = false;
        result.exitCode = 0;
        result.demoModel = rest.first().toUpper();
    }
    // With no positional word, demoModel stays empty and the stored model applies.
    return result;
}

}  // namespace veldrin::app
