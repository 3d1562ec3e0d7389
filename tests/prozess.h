// Runs the built program as a child process with a given standard input.
#pragma once

#include <string>
#include <vector>

enum class Eingabeweg { datei, pipe };
enum class Ausgabeziel { datei, dev_full, geschlossene_pipe };

struct Lauf {
    std::string ausgabe; // standard output (empty unless written to a file)
    std::string fehler;  // standard error
    int status;          // exit status, or 128 + signal number
    long gelesen;        // bytes of the input the program consumed (-1 through a pipe)
};

Lauf starte(const std::string& programm, const std::string& eingabe,
            Eingabeweg weg = Eingabeweg::datei, Ausgabeziel ziel = Ausgabeziel::datei);

// The same with command-line arguments.
Lauf starte_mit(const std::string& programm, const std::vector<std::string>& argumente,
                const std::string& eingabe = "", Eingabeweg weg = Eingabeweg::datei,
                Ausgabeziel ziel = Ausgabeziel::datei);

std::string lies_datei(const std::string& pfad);

// The number of line feeds in text.
int zeilen(const std::string& text);

// Messages on standard error: a message may take several lines, each continuation indented by
// two blanks. How many messages the text holds, and the text with each message on one line.
int meldungen(const std::string& fehler);
std::string ungebrochen(const std::string& fehler);
// True when no line of the text is wider than 80 columns.
bool hoechstens_80_spalten(const std::string& text);

// A case file name such as "roots-1234" as a test name ("roots_1234").
std::string testname(std::string fall);

// The first line in which two texts differ, for a readable failure message.
std::string erster_unterschied(const std::string& erwartet, const std::string& erhalten);
