// Standard output in blocks of whole lines, and the first failure to write it.
#include "schreibfehler.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

int erster = 0;

void merke(int fehler)
{
    if (erster == 0)
        erster = fehler != 0 ? fehler : -1;
}

// What the stream has handed on and the descriptor not yet received.
constexpr std::size_t blockgroesse = std::size_t{1} << 16;
char block[blockgroesse];
std::size_t belegt = 0;
bool eingerichtet = false;
bool zeilenweise = false; // at a terminal
bool rohr = false;        // a pipe takes a write of at most PIPE_BUF bytes whole or not at all
bool zeile_offen = false; // what went out so far ends inside a line

// Set while a write that may leave a part line is under way. A termination signal that comes
// meanwhile waits until the line being written is complete; at any other time it takes its
// course at once.
volatile std::sig_atomic_t schreibt = 0;
volatile std::sig_atomic_t aufgeschoben = 0;

// How long a deferred signal waits for its line: a reader that has stopped reading must not
// keep the program from ending.
constexpr suseconds_t frist_mikrosekunden = 500000;

void mit_standardwirkung(int signal)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    // Within its handler the signal is blocked: it comes as the handler returns, elsewhere at once.
    raise(signal);
}

void bei_fristende(int /*signal*/)
{
    mit_standardwirkung(aufgeschoben);
}

// A deferred signal waits for its line half a second at most, also where a write that waits for
// a reader never returns. Called in the handler, before the write could begin to wait.
void setze_frist()
{
    struct sigaction wecker {};
    wecker.sa_handler = bei_fristende;
    sigemptyset(&wecker.sa_mask);
    wecker.sa_flags = 0;
    sigaction(SIGALRM, &wecker, nullptr);
    itimerval frist{};
    frist.it_value.tv_usec = frist_mikrosekunden;
    setitimer(ITIMER_REAL, &frist, nullptr);
}

// A mask inherited from the parent must not hold the alarm of the time limit back.
void wecker_entsperren()
{
    sigset_t nur_wecker;
    sigemptyset(&nur_wecker);
    sigaddset(&nur_wecker, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &nur_wecker, nullptr);
}

void bei_abbruchsignal(int signal)
{
    if (schreibt != 0 && aufgeschoben == 0) {
        aufgeschoben = signal;
        setze_frist();
    } else {
        mit_standardwirkung(signal); // a second signal does not wait
    }
}

// A signal that the parent set to be ignored stays ignored.
void fange(int signal)
{
    struct sigaction bisher {};
    if (sigaction(signal, nullptr, &bisher) != 0 || bisher.sa_handler == SIG_IGN)
        return;
    struct sigaction neu {};
    neu.sa_handler = bei_abbruchsignal;
    sigemptyset(&neu.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&neu.sa_mask, s);
    // No SA_RESTART: a write that waits for a slow reader returns, so that the line can end.
    neu.sa_flags = 0;
    sigaction(signal, &neu, nullptr);
}

// True when what went out before text[ab] ends at a line end.
bool am_zeilenanfang(const char* text, std::size_t ab)
{
    return ab == 0 ? !zeile_offen : text[ab - 1] == '\n';
}

// Where the line that text[ab] belongs to ends: ab itself when a line ends just before it.
std::size_t zeilenende(const char* text, std::size_t ab, std::size_t laenge)
{
    if (am_zeilenanfang(text, ab))
        return ab;
    const void* ende = std::memchr(text + ab, '\n', laenge - ab);
    return ende != nullptr ? static_cast<std::size_t>(static_cast<const char*>(ende) - text) + 1
                           : laenge;
}

// Where the next write from text[ab] ends: on a pipe just after the last line feed within
// PIPE_BUF bytes (PIPE_BUF bytes of a longer line), elsewhere at laenge.
std::size_t stueckende(const char* text, std::size_t ab, std::size_t laenge)
{
    if (!rohr || laenge - ab <= PIPE_BUF)
        return laenge;
    for (std::size_t i = ab + PIPE_BUF; i > ab; --i)
        if (text[i - 1] == '\n')
            return i;
    return ab + PIPE_BUF;
}

// True when the program may end at any moment of the write of text[ab..bis): the pipe holds
// whole lines before it, and it takes these whole lines at once or not at all.
bool ganz_oder_gar_nicht(const char* text, std::size_t ab, std::size_t bis)
{
    return rohr && bis - ab <= PIPE_BUF && am_zeilenanfang(text, ab) && text[bis - 1] == '\n';
}

// After a failed write: a regular file loses the part line at its end, so that it holds whole
// lines only; text[0..geschrieben) is what went out of the failed block. Only the program's
// own bytes are taken back: where the file goes on beyond them (opened without truncation),
// it stays as it is.
void teilzeile_zuruecknehmen(const char* text, std::size_t geschrieben)
{
    std::size_t teil = 0; // the bytes after the last line feed that went out
    while (teil < geschrieben && text[geschrieben - teil - 1] != '\n')
        ++teil;
    struct stat art {};
    if (teil == 0 || fstat(STDOUT_FILENO, &art) != 0 || !S_ISREG(art.st_mode))
        return;
    off_t stelle = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    off_t bis = stelle - static_cast<off_t>(teil);
    if (stelle < 0 || bis < 0 || art.st_size != stelle || ftruncate(STDOUT_FILENO, bis) != 0)
        return;
    lseek(STDOUT_FILENO, bis, SEEK_SET);
}

// Writes text[0..laenge) to the descriptor; false after remembering why not.
bool schreibe_alles(const char* text, std::size_t laenge)
{
    std::size_t geschrieben = 0;
    schreibt = 1;
    for (;;) {
        if (aufgeschoben != 0) {
            laenge = zeilenende(text, geschrieben, laenge);
            wecker_entsperren();
        }
        if (geschrieben == laenge)
            break;
        std::size_t bis = stueckende(text, geschrieben, laenge);
        schreibt = ganz_oder_gar_nicht(text, geschrieben, bis) ? 0 : 1;
        ssize_t n = write(STDOUT_FILENO, text + geschrieben, bis - geschrieben);
        int fehler = errno;
        schreibt = 1;
        if (n < 0 && fehler == EINTR)
            continue;
        if (n <= 0) {
            merke(n < 0 ? fehler : -1);
            schreibt = 0;
            teilzeile_zuruecknehmen(text, geschrieben);
            errno = fehler;
            return false;
        }
        geschrieben += static_cast<std::size_t>(n);
        zeile_offen = text[geschrieben - 1] != '\n';
    }
    schreibt = 0;
    if (aufgeschoben != 0)
        mit_standardwirkung(aufgeschoben);
    return true;
}

// Writes the first bis bytes of the block and keeps the rest. After a failure nothing more is
// written.
void gib_aus(std::size_t bis)
{
    if (erster == 0)
        schreibe_alles(block, bis);
    std::memmove(block, block + bis, belegt - bis);
    belegt -= bis;
}

// Just after the last line feed in the block; 0 when there is none.
std::size_t nach_letzter_zeile()
{
    for (std::size_t i = belegt; i > 0; --i)
        if (block[i - 1] == '\n')
            return i;
    return 0;
}

// The write function of the standard output stream: the bytes go into the block, which goes
// out whenever it is full, up to its last line feed (all of it when a line is longer).
ssize_t schreibe(void* /*unbenutzt*/, const char* puffer, std::size_t groesse)
{
    std::size_t genommen = 0;
    while (genommen < groesse && erster == 0) {
        std::size_t stueck = std::min(groesse - genommen, blockgroesse - belegt);
        std::memcpy(block + belegt, puffer + genommen, stueck);
        belegt += stueck;
        genommen += stueck;
        if (belegt == blockgroesse) {
            std::size_t bis = nach_letzter_zeile();
            gib_aus(bis != 0 ? bis : belegt);
        }
    }
    if (zeilenweise && erster == 0)
        gib_aus(nach_letzter_zeile());
    return erster == 0 ? static_cast<ssize_t>(groesse) : -1;
}

} // namespace

void ausgabe_einrichten()
{
    // Whatever the parent set: a closed pipe ends the program quietly. A file-size limit shows
    // as a write error with its reason instead.
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_IGN);
    cookie_io_functions_t funktionen{nullptr, schreibe, nullptr, nullptr};
    std::FILE* strom = fopencookie(nullptr, "w", funktionen);
    if (strom == nullptr)
        return; // the C library's stream then stays, with its own reporting
    // The stream keeps a small buffer of its own, which spares the block a call for each piece;
    // at a terminal it hands on each line at once.
    zeilenweise = ausgabe_ist_terminal();
    struct stat art {};
    rohr = fstat(STDOUT_FILENO, &art) == 0 && S_ISFIFO(art.st_mode);
    std::setvbuf(strom, nullptr, zeilenweise ? _IOLBF : _IOFBF, BUFSIZ);
    stdout = strom;
    eingerichtet = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        fange(signal);
}

bool ausgabe_ist_terminal()
{
    return isatty(STDOUT_FILENO) != 0;
}

void ausgabe_leeren()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        merke(errno);
    if (eingerichtet && belegt > 0)
        gib_aus(belegt);
}

bool ausgabe_gescheitert()
{
    if (std::ferror(stdout))
        merke(errno);
    return erster != 0;
}

int erster_schreibfehler()
{
    return erster;
}

void schreibfehler_vergessen()
{
    erster = 0;
}
