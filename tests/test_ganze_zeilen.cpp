// Whole lines only: a run of the roots-only mode that is killed, or whose output meets a limit,
// leaves complete lines, each the answer to its input line.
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

// Starts quartic -r on the equations with standard output on ausgabe; the three signals have
// their default action in the child, whatever the test runner set.
pid_t starte_filter(const Eingabedatei& quelle, int ausgabe, const rlimit* grenze = nullptr)
{
    pid_t kind = fork();
    if (kind == 0) {
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
            std::signal(s, SIG_DFL);
        if (grenze != nullptr)
            setrlimit(RLIMIT_FSIZE, grenze);
        int ein = open(quelle.pfad.c_str(), O_RDONLY);
        int fehler = open("/dev/null", O_WRONLY);
        dup2(ein, 0);
        dup2(ausgabe, 1);
        dup2(fehler, 2);
        execl(programm.c_str(), programm.c_str(), "-r", static_cast<char*>(nullptr));
        _exit(127);
    }
    return kind;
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
// pipe of one page is full. The line being written ends, and the signal takes its course.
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
    std::string text;
    char puffer[1 << 16];
    ssize_t n = read(rohr[0], puffer, sizeof puffer);
    ASSERT_GT(n, 0);
    text.append(puffer, static_cast<std::size_t>(n));
    // The first output is there; now the pipe fills up, and the program waits in its write.
    for (int im_rohr = 0; im_rohr < platz;) {
        ASSERT_EQ(ioctl(rohr[0], FIONREAD, &im_rohr), 0);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, WNOHANG), 0) << "ended before the signal: " << status;
        sched_yield();
    }
    kill(kind, GetParam().signal);
    while ((n = read(rohr[0], puffer, sizeof puffer)) > 0)
        text.append(puffer, static_cast<std::size_t>(n));
    close(rohr[0]);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    pruefe_ganze_zeilen(text);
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
