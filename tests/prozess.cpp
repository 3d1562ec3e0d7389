// Child-process runner for the transcript and robustness tests.
#include "prozess.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a program in a forked child, feeds it the given input and collects its status, output and
// messages in a Lauf. The input and the two captured streams live in temporary files. The child
// can therefore write any amount while the parent is still feeding a pipe, and the parent reads
// the files only after waitpid. The text helpers further down take such captured text apart for
// the tests' checks.
int temporaere_datei(std::string& pfad)
{
    // mkstemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char vorlage[] = "/tmp/quartic-test-XXXXXX";
    int fd = mkstemp(vorlage);
    if (fd < 0)
        throw std::runtime_error("mkstemp");
    pfad = vorlage;
    return fd;
}

void schreibe_alles(int fd, const std::string& text)
{
    std::size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        ssize_t n = write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (n <= 0)
            return; // the child stopped reading; that is its right
        geschrieben += static_cast<std::size_t>(n);
    }
}

} // namespace

// A file that cannot be opened gives the empty string, not an error.
std::string lies_datei(const std::string& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

Lauf starte(const std::string& programm, const std::string& eingabe, Eingabeweg weg,
            Ausgabeziel ziel)
{
    return starte_mit(programm, {}, eingabe, weg, ziel);
}

Lauf starte_mit(const std::string& programm, const std::vector<std::string>& argumente,
                const std::string& eingabe, Eingabeweg weg, Ausgabeziel ziel)
{
    std::vector<char*> argv{const_cast<char*>(programm.c_str())};
    for (const std::string& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Without this, a child that exits before reading all its input would kill the test process on
    // the next write to the pipe; now write returns an error and schreibe_alles stops.
    std::signal(SIGPIPE, SIG_IGN);
    std::string pfad_ein, pfad_aus, pfad_fehler;
    int fd_ein = temporaere_datei(pfad_ein);
    schreibe_alles(fd_ein, eingabe);
    // The child inherits this offset; left at the end after writing, it would see end of file at
    // once.
    lseek(fd_ein, 0, SEEK_SET);
    int fd_aus = temporaere_datei(pfad_aus);
    int fd_fehler = temporaere_datei(pfad_fehler);

    int eingaberohr[2] = {-1, -1};
    if (weg == Eingabeweg::pipe && pipe(eingaberohr) != 0)
        throw std::runtime_error("pipe");
    int ausgaberohr[2] = {-1, -1};
    if (ziel == Ausgabeziel::geschlossene_pipe && pipe(ausgaberohr) != 0)
        throw std::runtime_error("pipe");
    // The reader is gone before the program starts, so that its first write meets no reader.
    if (ausgaberohr[0] >= 0) {
        close(ausgaberohr[0]);
        ausgaberohr[0] = -1;
    }

    pid_t kind = fork();
    if (kind == 0) {
        dup2(weg == Eingabeweg::pipe ? eingaberohr[0] : fd_ein, 0);
        if (ziel == Ausgabeziel::datei)
            dup2(fd_aus, 1);
        else if (ziel == Ausgabeziel::dev_full)
            dup2(open("/dev/full", O_WRONLY), 1);
        else
            dup2(ausgaberohr[1], 1);
        dup2(fd_fehler, 2);
        // A write end of the input pipe left open in the child would keep it from ever seeing end
        // of file.
        for (int fd : {eingaberohr[0], eingaberohr[1], ausgaberohr[0], ausgaberohr[1]})
            if (fd >= 0)
                close(fd);
        // An ignored signal stays ignored across execv, so the default is restored; a write
        // without a reader then ends the program with status 128 + 13 = 141.
        std::signal(SIGPIPE, SIG_DFL);
        execv(programm.c_str(), argv.data());
        // _exit leaves alone the stdio buffers and exit handlers copied from the parent. A failed
        // execv shows as status 127.
        _exit(127);
    }
    if (ausgaberohr[1] >= 0)
        close(ausgaberohr[1]);
    if (weg == Eingabeweg::pipe) {
        // With the parent's read end gone, writing to a finished child fails instead of blocking
        // on a full pipe.
        close(eingaberohr[0]);
        schreibe_alles(eingaberohr[1], eingabe);
        close(eingaberohr[1]);
    }
    int roh = 0;
    waitpid(kind, &roh, 0);

    Lauf lauf;
    lauf.ausgabe = lies_datei(pfad_aus);
    lauf.fehler = lies_datei(pfad_fehler);
    lauf.status = WIFEXITED(roh) ? WEXITSTATUS(roh) : 128 + WTERMSIG(roh);
    // The child shared the open input file, and with it the offset it had read to.
    lauf.gelesen = weg == Eingabeweg::datei ? static_cast<long>(lseek(fd_ein, 0, SEEK_CUR)) : -1;
    for (int fd : {fd_ein, fd_aus, fd_fehler})
        close(fd);
    for (const std::string& pfad : {pfad_ein, pfad_aus, pfad_fehler})
        std::remove(pfad.c_str());
    return lauf;
}

int zeilen(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// "a\n  b\nc\n" holds two messages: the indented line continues the first.
int meldungen(const std::string& fehler)
{
    int anzahl = 0;
    bool zeilenanfang = true;
    for (std::size_t i = 0; i < fehler.size(); ++i) {
        if (zeilenanfang && fehler.compare(i, 2, "  ") != 0)
            ++anzahl;
        zeilenanfang = fehler[i] == '\n';
    }
    return anzahl;
}

std::string ungebrochen(const std::string& fehler)
{
    std::string text;
    for (std::size_t i = 0; i < fehler.size(); ++i) {
        if (fehler[i] == '\n' && fehler.compare(i + 1, 2, "  ") == 0) {
            text += ' ';
            // Skips the two blanks of the indent, so "a\n  b" becomes "a b".
            i += 2;
        } else {
            text += fehler[i];
        }
    }
    return text;
}

// Counts bytes, so a multi-byte character takes several columns; exactly 80 still passes.
bool hoechstens_80_spalten(const std::string& text)
{
    std::size_t spalte = 0;
    for (char z : text) {
        spalte = z == '\n' ? 0 : spalte + 1;
        if (spalte > 80)
            return false;
    }
    return true;
}

// GoogleTest wants names of letters, digits and underscores.
std::string testname(std::string fall)
{
    std::replace(fall.begin(), fall.end(), '-', '_');
    return fall;
}

std::string erster_unterschied(const std::string& erwartet, const std::string& erhalten)
{
    std::istringstream e(erwartet), h(erhalten);
    std::string zeile_e, zeile_h;
    for (int nummer = 1;; ++nummer) {
        bool mehr_e = static_cast<bool>(std::getline(e, zeile_e));
        bool mehr_h = static_cast<bool>(std::getline(h, zeile_h));
        if (!mehr_e && !mehr_h)
            return "texts differ only in the final line feed";
        if (!mehr_e || !mehr_h || zeile_e != zeile_h) {
            std::ostringstream bericht;
            bericht << "first difference in line " << nummer
                    << "\n  expected: " << (mehr_e ? "\"" + zeile_e + "\"" : "<end>")
                    << "\n  received: " << (mehr_h ? "\"" + zeile_h + "\"" : "<end>");
            return bericht.str();
        }
    }
}
