#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace veldrin::app {

// What the command line asks of this run.
struct CommandLine {
    QString dataDir;            // AppFolder; empty: the default
    QString settingsFile;       // settings INI; empty: the user's configuration folder
    bool demo = false;          // run against the built-in radio simulator
    QString demoModel;          // "IC-7000" etc.; empty: the stored model, else IC-7000
    bool readMemories = false;  // read the radio's memories into memch.txt without a window
    QString exportCsv;          // write memch.txt as this CHIRP CSV file, without a window
    QString importCsv;          // replace memch.txt with this CHIRP CSV file, without a window
    bool rigctld = false;       // serve the rigctld protocol for this run
    int rigctldPort = 0;        // its port for this run; 0: the stored one
    QString rigctldAddress;     // its address for this run; empty: 127.0.0.1
    bool flrig = false;         // serve flrig's XML-RPC interface for this run
    int flrigPort = 0;          // its port for this run; 0: the stored one
    QString flrigAddress;       // its address for this run; empty: 127.0.0.1
    bool findRadio = false;     // search the serial ports for the radio, without a window
    QStringList searchPorts;    // the ports --find-radio searches; empty: every candidate
    bool exitNow = false;       // --help or --version was answered, or the line was wrong
    int exitCode = 0;
    QString message;  // what to print before exiting
};

// Reads the arguments (program name first). Never exits the process itself.
CommandLine parseCommandLine(const QStringList& arguments);

// True when the arguments ask for --help or --version, which need no window system.
bool asksOnlyForText(int argc, char* argv[]);

// True when the arguments ask for --read-memories, which runs without a window system.
bool asksForHeadlessRead(int argc, char* argv[]);

// True when the arguments ask for --export-csv or --import-csv, which run without a window system.
bool asksForHeadlessCsv(int argc, char* argv[]);

// True when the arguments ask for --find-radio, which runs without a window system.
bool asksForFindRadio(int argc, char* argv[]);

}  // namespace veldrin::app
