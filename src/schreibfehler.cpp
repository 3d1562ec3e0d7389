// The first failure to write standard output.
#include "schreibfehler.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int erster = 0;

void merke(int fehler)
{
    if (erster == 0)
        erster = fehler != 0 ? fehler : -1;
}

// The write function of the standard output stream: all of the buffer, or the reason why not.
ssize_t schreibe(void* /*unbenutzt*/, const char* puffer, std::size_t groesse)
{
    std::size_t geschrieben = 0;
    while (geschrieben < groesse) {
        ssize_t n = write(STDOUT_FILENO, puffer + geschrieben, groesse - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            merke(n < 0 ? errno : -1);
            return -1;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(groesse);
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
    // At a terminal each line appears at once, as for the C library's own stream there.
    std::setvbuf(strom, nullptr, isatty(STDOUT_FILENO) != 0 ? _IOLBF : _IOFBF, 1 << 16);
    stdout = strom;
}

void ausgabe_leeren()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        merke(errno);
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
