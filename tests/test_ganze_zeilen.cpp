// Whole lines only: a run of the roots-only mode that is killed, or whose output meets a limit,
// leaves complete lines, each the answer to its input line, and what it did not write.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "lesbare_namen.h"
#include "prozess.h"

namespace {

const std::string programm = QUARTIC_PROGRAMM;

// x^4 = n for n = 1 to anzahl: every line has an answer of its own.
std::string gleichungen(int anzahl)
{
    std::string text;
    for (int n = 1; n <= anzahl; ++n)
        text += "1 0 0 0 -" + std::to_string(n) + "\n";
    return text;
}

const std::string eingabe = gleichungen(20000);

// The output of the whole run, read from a file.
const std::string& vollstaendig()
{
    static const std::string ausgabe = starte_mit(programm, {"-r"}, eingabe).ausgabe;
    return ausgabe;
}

// The equations in a file, for standard input.
struct Eingabedatei {
    std::string pfad = testing::TempDir() + "quartic_ganze_zeilen_" + std::to_string(getpid());
    Eingabedatei()
    {
        std::FILE* datei = std::fopen(pfad.c_str(), "w");
        std::fwrite(eingabe.data(), 1, eingabe.size(), datei);
        std::fclose(datei);
    }
    ~Eingabedatei()
    {
        std::remove(pfad.c_str());
    }
};

// Starts quartic with the arguments, standard input from the file (or none) and standard output
// on ausgabe; the three signals have their default action in the child, whatever the test
// runner set.
pid_t starte_kind(const std::vector<const char*>& argumente, const char* eingabe, int ausgabe,
                  const rlimit* grenze = nullptr, bool wecker_gesperrt = false)
{
    std::vector<char*> argv{const_cast<char*>(programm.c_str())};
    for (const char* a : argumente)
        argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    pid_t kind = fork();
    if (kind == 0) {
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
            std::signal(s, SIG_DFL);
        if (grenze != nullptr)
            setrlimit(RLIMIT_FSIZE, grenze);
        if (wecker_gesperrt) {
            sigset_t wecker;
            sigemptyset(&wecker);
            sigaddset(&wecker, SIGALRM);
            sigprocmask(SIG_BLOCK, &wecker, nullptr);
        }
        int ein = open(eingabe != nullptr ? eingabe : "/dev/null", O_RDONLY);
        int fehler = open("/dev/null", O_WRONLY);
        dup2(ein, 0);
        dup2(ausgabe, 1);
        dup2(fehler, 2);
        execv(programm.c_str(), argv.data());
        _exit(127);
    }
    return kind;
}

// quartic -r on the equations.
pid_t starte_filter(const Eingabedatei& quelle, int ausgabe, const rlimit* grenze = nullptr)
{
    return starte_kind({"-r"}, quelle.pfad.c_str(), ausgabe, grenze);
}

// The longest line of the text, line feed included.
int laengste_zeile(const std::string& text)
{
    std::size_t laengste = 0;
    for (std::size_t ab = 0; ab < text.size();) {
        std::size_t ende = text.find('\n', ab);
        ende = ende == std::string::npos ? text.size() : ende + 1;
        laengste = std::max(laengste, ende - ab);
        ab = ende;
    }
    return static_cast<int>(laengste);
}

// True while the process sleeps (here: waits in a write that the pipe cannot take).
bool schlaeft(pid_t kind)
{
    std::string stat = lies_datei("/proc/" + std::to_string(kind) + "/stat");
    std::size_t klammer = stat.rfind(')');
    return klammer != std::string::npos && stat.compare(klammer, 3, ") S") == 0;
}

// Waits until the pipe holds at least voll bytes and the program sleeps in its next write. A
// program that never gets there fails the test after a generous while instead of holding it
// forever; so does one that never ends while nobody reads.
constexpr int versuche = 20000; // of a millisecond each

void warte_auf_volles_rohr(int leser, pid_t kind, int voll)
{
    int im_rohr = 0;
    for (int versuch = 0; versuch < versuche && (im_rohr < voll || !schlaeft(kind)); ++versuch) {
        ASSERT_EQ(ioctl(leser, FIONREAD, &im_rohr), 0);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, WNOHANG), 0) << "ended before the signal: " << status;
        usleep(1000);
    }
    EXPECT_GE(im_rohr, voll) << "the pipe did not fill up";
}

bool endet_ohne_leser(pid_t kind, int* status)
{
    for (int versuch = 0; versuch < versuche; ++versuch) {
        if (waitpid(kind, status, WNOHANG) == kind)
            return true;
        usleep(1000);
    }
    return false;
}

// Reads what is left in the pipe, up to its end.
void lies_rest(int leser, std::string& text)
{
    char puffer[1 << 16];
    ssize_t n = 0;
    while ((n = read(leser, puffer, sizeof puffer)) > 0)
        text.append(puffer, static_cast<std::size_t>(n));
}

// What the first read of the pipe brings: empty where it brings nothing.
std::string erster_teil(int leser)
{
    char puffer[1 << 16];
    ssize_t n = read(leser, puffer, sizeof puffer);
    return n > 0 ? std::string(puffer, static_cast<std::size_t>(n)) : std::string();
}

// One signal to the program whose output the pipe takes: the rest read into text, and the run
// ended by that signal while the reader stalled.
void ein_signal_beendet(pid_t kind, int leser, int signal, std::string& text)
{
    kill(kind, signal);
    int status = 0;
    bool geendet = endet_ohne_leser(kind, &status);
    lies_rest(leser, text);
    close(leser);
    if (!geendet) {
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
    }
    EXPECT_TRUE(geendet) << "one signal did not end the run while the reader stalled";
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
}

// What reaches the reader is the start of the whole output, ending at a line end.
void pruefe_ganze_zeilen(const std::string& text)
{
    ASSERT_FALSE(text.empty());
    EXPECT_LT(text.size(), vollstaendig().size()) << "the run was to be cut short";
    EXPECT_EQ(text.back(), '\n') << "ends in a part line: ..." << text.substr(text.size() - 40);
    EXPECT_EQ(text, vollstaendig().substr(0, text.size()))
        << erster_unterschied(vollstaendig(), text);
}

struct Abbruch {
    const char* name;
    int signal;
};

class Abbrueche : public testing::TestWithParam<Abbruch> {};

// The signal comes while the program waits to write a block that the pipe cannot take whole: a
// pipe of one page is full. The signal takes its course, and the pipe holds whole lines.
TEST_P(Abbrueche, HinterlassenGanzeZeilen)
{
    ASSERT_FALSE(vollstaendig().empty());
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    int platz = fcntl(rohr[0], F_SETPIPE_SZ, 4096);
    ASSERT_GT(platz, 0);
    Eingabedatei quelle;
    pid_t kind = starte_filter(quelle, rohr[1]);
    close(rohr[1]);
    std::string text = erster_teil(rohr[0]);
    ASSERT_FALSE(text.empty());
    // The first output is there; now the pipe fills up until it has no room for another line,
    // and the program waits in its write.
    warte_auf_volles_rohr(rohr[0], kind, platz - laengste_zeile(vollstaendig()) + 1);
    kill(kind, GetParam().signal);
    lies_rest(rohr[0], text);
    close(rohr[0]);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    pruefe_ganze_zeilen(text);
}

// The reader takes a part of the block that waits in the pipe and then stops reading (a paused
// pager): one signal ends the program, and the pipe holds whole lines.
TEST_P(Abbrueche, BeimStockendenLeser)
{
    ASSERT_FALSE(vollstaendig().empty());
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    int platz = fcntl(rohr[0], F_SETPIPE_SZ, 4096);
    ASSERT_GT(platz, 0);
    Eingabedatei quelle;
    pid_t kind = starte_filter(quelle, rohr[1]);
    close(rohr[1]);
    std::string text = erster_teil(rohr[0]);
    ASSERT_FALSE(text.empty());
    warte_auf_volles_rohr(rohr[0], kind, platz - laengste_zeile(vollstaendig()) + 1);
    char puffer[100];
    ASSERT_EQ(read(rohr[0], puffer, sizeof puffer), 100);
    text.append(puffer, sizeof puffer);
    ein_signal_beendet(kind, rohr[0], GetParam().signal, text);
    pruefe_ganze_zeilen(text);
}

// A line longer than a pipe takes at once (a transcript with a coefficient of 4501 digits), and
// the reader stops in the middle of it: the signal waits for the line only a while, then it
// ends the program all the same, also where the parent left SIGALRM blocked.
void mitten_in_einer_langen_zeile(int signal, bool wecker_gesperrt)
{
    const std::vector<const char*> argumente{"1", "1e4500", "0", "0", "0"};
    std::string ganz = starte_mit(programm, {argumente.begin(), argumente.end()}).ausgabe;
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    int platz = fcntl(rohr[0], F_SETPIPE_SZ, 4096);
    ASSERT_GT(platz, 0);
    ASSERT_GT(laengste_zeile(ganz), platz);
    pid_t kind = starte_kind(argumente, nullptr, rohr[1], nullptr, wecker_gesperrt);
    close(rohr[1]);
    std::string text = erster_teil(rohr[0]);
    ASSERT_FALSE(text.empty());
    // The pipe holds a part of the long line, whose rest waits.
    warte_auf_volles_rohr(rohr[0], kind, 1);
    ein_signal_beendet(kind, rohr[0], signal, text);
    EXPECT_EQ(text, ganz.substr(0, text.size()));
}

TEST_P(Abbrueche, MittenInEinerLangenZeile)
{
    mitten_in_einer_langen_zeile(GetParam().signal, false);
}

TEST(GanzeZeilen, MittenInEinerLangenZeileMitGesperrtemWecker)
{
    mitten_in_einer_langen_zeile(SIGTERM, true);
}

INSTANTIATE_TEST_SUITE_P(Signale, Abbrueche,
                         testing::Values(Abbruch{"sigterm", SIGTERM}, Abbruch{"sigint", SIGINT},
                                         Abbruch{"sighup", SIGHUP}),
                         [](const testing::TestParamInfo<Abbruch>& info) {
                             return std::string(info.param.name);
                         });

// A file-size limit that falls inside a line: the file keeps the lines before it, and the run
// ends with status 2.
TEST(GanzeZeilen, NachDemGescheitertenSchreiben)
{
    std::string pfad = testing::TempDir() + "quartic_grenze_" + std::to_string(getpid());
    int datei = open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(datei, 0);
    const rlimit grenze{100000, 100000};
    Eingabedatei quelle;
    pid_t kind = starte_filter(quelle, datei, &grenze);
    close(datei);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string text = lies_datei(pfad);
    std::remove(pfad.c_str());
    EXPECT_LE(text.size(), 100000U);
    pruefe_ganze_zeilen(text);
}

} // namespace

namespace {

// Standard output on a file that already holds bytes, opened without truncation (1<>file), or
// for appending (>>file), when a file-size limit of 8192 bytes stops the run.
struct Vorher {
    const char* name;
    int groesse; // bytes of the file before the run, all 'x'
    bool anhaengen;
};

class Vorhandene : public testing::TestWithParam<Vorher> {};

constexpr int grenze_bytes = 8192;

// The part line taken back is the program's own: what the file held beyond the bytes it wrote
// stays, byte for byte; where it ends with them, it ends with whole lines.
TEST_P(Vorhandene, BehaltenWasDasProgrammNichtSchrieb)
{
    const Vorher& fall = GetParam();
    std::string pfad = testing::TempDir() + "quartic_vorher_" + std::to_string(getpid());
    const std::string alt(static_cast<std::size_t>(fall.groesse), 'x');
    {
        std::FILE* datei = std::fopen(pfad.c_str(), "w");
        std::fwrite(alt.data(), 1, alt.size(), datei);
        std::fclose(datei);
    }
    int datei = open(pfad.c_str(), fall.anhaengen ? O_WRONLY | O_APPEND : O_RDWR);
    ASSERT_GE(datei, 0);
    const rlimit grenze{grenze_bytes, grenze_bytes};
    Eingabedatei quelle;
    pid_t kind = starte_filter(quelle, datei, &grenze);
    close(datei);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string text = lies_datei(pfad);
    std::remove(pfad.c_str());
    std::size_t anfang = fall.anhaengen ? alt.size() : 0; // where the program began to write
    ASSERT_GE(text.size(), anfang);
    EXPECT_EQ(text.substr(0, anfang), alt.substr(0, anfang));
    if (fall.anhaengen || fall.groesse <= grenze_bytes) {
        EXPECT_LE(text.size(), static_cast<std::size_t>(grenze_bytes));
        pruefe_ganze_zeilen(text.substr(anfang));
    } else {
        ASSERT_EQ(text.size(), alt.size()) << "bytes beyond the written ones were taken away";
        EXPECT_EQ(text.substr(grenze_bytes), alt.substr(grenze_bytes));
        EXPECT_EQ(text.substr(0, grenze_bytes), vollstaendig().substr(0, grenze_bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Dateien, Vorhandene,
                         testing::Values(Vorher{"leer", 0, false}, Vorher{"kuerzer", 5000, false},
                                         Vorher{"bis_zur_grenze", grenze_bytes, false},
                                         Vorher{"ein_byte_mehr", grenze_bytes + 1, false},
                                         Vorher{"laenger", 20000, false},
                                         Vorher{"angehaengt", 3000, true}),
                         [](const testing::TestParamInfo<Vorher>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
