// Byte-exact transcripts of the built program, its refusals and its write errors.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "lesbare_namen.h"
#include "prozess.h"

namespace {

// The build supplies both macros as strings: the program to run and the directory of the stored
// cases. The tests start the program as a separate process, so they see its standard output, its
// standard error and its exit status.
const std::string programm = QUARTIC_PROGRAMM;
const std::filesystem::path faelle = TRANSKRIPT_VERZEICHNIS;

// Collects the stem of every .in file. A new case therefore needs no code here, only NAME.in with
// a NAME.out and a NAME.status beside it, since the test below reads all three.
std::vector<std::string> alle_faelle()
{
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(faelle))
        if (eintrag.path().extension() == ".in")
            namen.push_back(eintrag.path().stem().string());
    // directory_iterator promises no order; sorting keeps the order of the tests the same on every
    // machine.
    std::sort(namen.begin(), namen.end());
    return namen;
}

// The cases whose transcript is followed by the verification block, with the start of its
// first line; every other case ends with the transcript itself.
std::string erwarteter_block(const std::string& fall)
{
    // Only the start is given, because the measured deviation follows it and is not compared. Such
    // a start must not reach as far as a number the computation yields.
    if (fall == "huge" || fall == "tiny-leading")
        return "\nPruefung: Die Loesungen oben sind ungenau";
    if (fall == "small-26" || fall == "small-30")
        return "\nPruefung: Die Loesungen sind bestaetigt, oben aber mit zu wenigen Stellen "
               "gezeigt:\nX1 = ";
    if (fall == "infinity-word" || fall == "nan-word")
        return "\nPruefung: nicht moeglich, weil ein Koeffizient nicht endlich ist.\n";
    // The empty string is a strict demand, not a wildcard: the test then requires that nothing at
    // all follows the transcript.
    return "";
}

class Transkript : public testing::TestWithParam<std::string> {};

TEST_P(Transkript, StimmtByteFuerByte)
{
    // The endings are appended to the stem as text. Replacing the extension would cut a stem that
    // itself contains a dot.
    const std::filesystem::path basis = faelle / GetParam();
    std::string eingabe = lies_datei(basis.string() + ".in");
    std::string erwartet = lies_datei(basis.string() + ".out");
    // std::stoi skips leading white space and ignores a newline after the number, but throws when
    // the file is empty, which fails the test.
    int erwarteter_status = std::stoi(lies_datei(basis.string() + ".status"));

    Lauf lauf = starte(programm, eingabe);

    // Splits the output at the length of the expected transcript: what comes before is compared
    // byte by byte, what comes after is the verification block. substr shortens itself when the
    // program wrote less.
    std::string transkript = lauf.ausgabe.substr(0, erwartet.size());
    EXPECT_EQ(transkript, erwartet) << erster_unterschied(erwartet, transkript);
    // Cuts at the length of the piece taken, not at erwartet.size(): with output shorter than
    // expected, the latter would lie past the end and substr would throw std::out_of_range instead
    // of showing the difference.
    std::string block = lauf.ausgabe.substr(transkript.size());
    std::string anfang = erwarteter_block(GetParam());
    if (anfang.empty())
        EXPECT_EQ(block, "");
    else
        EXPECT_EQ(block.substr(0, anfang.size()), anfang) << block;
    EXPECT_EQ(lauf.status, erwarteter_status);
    // Success must be silent on standard error. A refusal must give exactly one message, within 80
    // columns and starting with the nine characters of "quartic: ".
    if (erwarteter_status == 0) {
        EXPECT_EQ(lauf.fehler, "");
    } else {
        EXPECT_EQ(meldungen(lauf.fehler), 1) << lauf.fehler;
        EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
        EXPECT_EQ(lauf.fehler.substr(0, 9), "quartic: ");
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Transkript, testing::ValuesIn(alle_faelle()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name and wants each name once. Stems such as roots-1234
                             // contain a hyphen, so they go through testname first.
                             return testname(info.param);
                         });

// The same input as the example, but through a pipe, and compared as a whole, so a verification
// block would fail it too. GoogleTest lists the parameterised tests as Faelle/Transkript, so this
// plain TEST can share the name without a clash of fixtures.
TEST(Transkript, BeispielDurchEinePipe)
{
    std::string erwartet = lies_datei((faelle / "roots-1234.out").string());
    Lauf lauf = starte(programm, "1 -10 35 -50 24\n", Eingabeweg::pipe);
    EXPECT_EQ(lauf.ausgabe, erwartet) << erster_unterschied(erwartet, lauf.ausgabe);
    EXPECT_EQ(lauf.status, 0);
}

struct Ablehnung {
    const char* name;
    std::string eingabe;
    const char* prompts; // standard output: the prompts written before the refusal
    // Every part must occur in the message. They are looked up in ungebrochen(lauf.fehler) and not
    // in the raw text, which has to keep to 80 columns.
    std::vector<std::string> meldung_enthaelt;
    // Whether the message must mention "Dezimalpunkt". It is set for a comma inside a number, as
    // in "1,5", and not for a comma after one, as in "1,", where the message speaks of
    // "Leerzeichen" instead.
    bool komma_hinweis;
};

class Abgelehnt : public testing::TestWithParam<Ablehnung> {};

TEST_P(Abgelehnt, NenntKoeffizientUndWort)
{
    const Ablehnung& fall = GetParam();
    Lauf lauf = starte(programm, fall.eingabe);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, fall.prompts);
    EXPECT_EQ(meldungen(lauf.fehler), 1) << lauf.fehler;
    EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
    for (const std::string& teil : fall.meldung_enthaelt)
        EXPECT_NE(ungebrochen(lauf.fehler).find(teil), std::string::npos)
            << teil << " in " << lauf.fehler;
    // Compares two truth values, so the hint is an error where it is not expected, just as its
    // absence is where it is.
    EXPECT_EQ(ungebrochen(lauf.fehler).find("Dezimalpunkt") != std::string::npos,
              fall.komma_hinweis)
        << lauf.fehler;
}

// Standard output up to the refusal, named after the last prompt in it. The program must stop at
// the first bad word: for "1 2,5 3 4 5" A is accepted and B refused, so the output is bis_b and C
// is never asked for.
const char* const bis_a = "Wert von A ? ";
const char* const bis_b = "Wert von A ? Wert von B ? ";
const char* const bis_c = "Wert von A ? Wert von B ? Wert von C ? ";
const char* const bis_d = "Wert von A ? Wert von B ? Wert von C ? Wert von D ? ";
const char* const bis_e = "Wert von A ? Wert von B ? Wert von C ? Wert von D ? Wert von E ? ";

// The row nul_byte passes its length, 11, because a string built from the bare literal would end
// at the NUL. An octal escape takes at most three digits, so \000 is the NUL and the 3 after it a
// character of its own. NaN and infinity are refused here only for A; the later tables show them
// accepted for other coefficients.
INSTANTIATE_TEST_SUITE_P(
    Eingaben, Abgelehnt,
    testing::Values(
        Ablehnung{"komma_in_a", "1,5 2 3 4 5\n", bis_a, {"Koeffizient A", "\"1,5\""}, true},
        Ablehnung{"komma_in_b", "1 2,5 3 4 5\n", bis_b, {"Koeffizient B", "\"2,5\""}, true},
        Ablehnung{"buchstabe_am_ende", "1 2 3 4 5x\n", bis_e, {"Koeffizient E", "\"5x\""}, false},
        Ablehnung{"nur_vorzeichen", "1 +\n", bis_b, {"Koeffizient B", "\"+\""}, false},
        Ablehnung{"exponent_ohne_ziffern", "1 1e\n", bis_b, {"Koeffizient B", "\"1e\""}, false},
        Ablehnung{"hex_ohne_ziffern", "1 0x\n", bis_b, {"Koeffizient B", "\"0x\""}, false},
        Ablehnung{"hex_ohne_mantisse", "1 0xp3\n", bis_b, {"Koeffizient B", "\"0xp3\""}, false},
        Ablehnung{"nul_byte",
                  std::string("1 2\0003 4 5 6", 11),
                  bis_b,
                  {"Koeffizient B", "\\x00"},
                  false},
        Ablehnung{"zu_kurz", "1 2 3 4", bis_e, {"Koeffizienten E", "endet"}, false},
        Ablehnung{"leer", "", bis_a, {"Koeffizienten A", "endet"}, false},
        Ablehnung{"a_null", "0 1 2 3 4", bis_a, {"A darf", "nicht 0", "1e-12"}, false},
        Ablehnung{"a_minus_null", "-0 1 2 3 4", bis_a, {"A darf", "nicht 0"}, false},
        Ablehnung{
            "a_nan", "NaN 1 2 3 4", bis_a, {"Koeffizient A", "\"NaN\"", "endliche Zahl"}, false},
        Ablehnung{"a_unendlich", "-inf 1 2 3 4", bis_a, {"Koeffizient A", "endliche Zahl"}, false},
        Ablehnung{"a_ueberlauf", "1e5000 1 2 3 4", bis_a, {"\"1e5000\"", "endliche Zahl"}, false},
        Ablehnung{"komma_als_trenner", "1, 2, 3, 4, 5", bis_a, {"\"1,\"", "Leerzeichen"}, false},
        Ablehnung{
            "komma_als_trenner_spaeter", "1 2, 3 4 5", bis_b, {"\"2,\"", "Leerzeichen"}, false}),
    [](const testing::TestParamInfo<Ablehnung>& info) { return std::string(info.param.name); });

// The verification block after the transcript: absent, "not possible", "agree", or the verified
// roots, whose printed disks must hold the known roots.
struct Pruefblock {
    const char* name;
    const char* eingabe;
    const char* anfang; // the block's first two lines begin so; empty: no block
    // The known roots, ordered by real and then imaginary part as the program prints them, because
    // they are compared index by index. Both lists stay empty when the block shows no roots;
    // otherwise each holds four values.
    std::vector<long double> wurzeln_re, wurzeln_im;
};

class Pruefung : public testing::TestWithParam<Pruefblock> {};

// The X lines of the block: centre and radius as printed.
struct GedruckteWurzel {
    long double re, im, radius;
};

// Reads back each line that starts with X and a number. Lines that do not yield all four values
// are left out, so a changed print format shows up as a wrong count in the caller. %Le also reads
// "inf", which a root beyond the range needs.
std::vector<GedruckteWurzel> gedruckte_wurzeln(const std::string& block)
{
    std::vector<GedruckteWurzel> w;
    std::size_t pos = 0;
    while ((pos = block.find("\nX", pos)) != std::string::npos) {
        GedruckteWurzel g{};
        int nummer = 0;
        if (std::sscanf(block.c_str() + pos, "\nX%d = %Le %Le*i   Fehler <= %Le", &nummer, &g.re,
                        &g.im, &g.radius) == 4)
            w.push_back(g);
        // Steps past the newline just found; without this, find would return the same place for
        // ever.
        ++pos;
    }
    return w;
}

TEST_P(Pruefung, FolgtDemTranskript)
{
    const Pruefblock& fall = GetParam();
    Lauf lauf = starte(programm, fall.eingabe);
    EXPECT_EQ(lauf.status, 0);
    // The transcript ends with the last line that closes in "   =   0"; 9 is the length of this
    // text with its newline. rfind is needed because an earlier line may end the same way.
    std::size_t ende = lauf.ausgabe.rfind("   =   0\n") + 9;
    std::string block = lauf.ausgabe.substr(ende);
    if (*fall.anfang == '\0') {
        EXPECT_EQ(block, "");
        return;
    }
    EXPECT_EQ(block.substr(0, std::strlen(fall.anfang)), fall.anfang) << block;
    // An empty line and one line; with the verified roots four lines for them, and for
    // inaccurate solutions a line that introduces them.
    bool winzig = block.find("zu wenigen Stellen") != std::string::npos;
    // Counted out: 1 empty + 1 = 2 lines without roots, 1 + 1 + 4 = 6 for roots shown with too few
    // digits, and 1 + 2 + 4 = 7 for inaccurate solutions.
    EXPECT_EQ(zeilen(block), fall.wurzeln_re.empty() ? 2 : winzig ? 6 : 7) << block;
    if (fall.wurzeln_re.empty())
        return;
    std::vector<GedruckteWurzel> w = gedruckte_wurzeln(block);
    // Must be an ASSERT: the loops below index w up to 3.
    ASSERT_EQ(w.size(), 4u) << block;
    // This order is what allows the next loop to pair w[i] with the known root i. For equal real
    // parts the smaller imaginary part comes first, so -i stands before i.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(w[i - 1].re < w[i].re || (w[i - 1].re == w[i].re && w[i - 1].im <= w[i].im))
            << "ordered by real, then imaginary part";
    for (std::size_t i = 0; i < 4; ++i) {
        // A root beyond the range of long double: its infinite part and radius, as the library
        // gives them; every other root has a finite radius.
        if (std::isinf(fall.wurzeln_re[i])) {
            // Compares the sign of the infinity too. The distance test has to be skipped here,
            // since infinity minus infinity is NaN and no comparison with NaN holds.
            EXPECT_EQ(w[i].re, fall.wurzeln_re[i]) << block;
            EXPECT_TRUE(std::isinf(w[i].radius)) << block;
            continue;
        }
        EXPECT_TRUE(std::isfinite(w[i].radius)) << block;
        // Distance in the complex plane: the known root must lie in the printed disk. The
        // allowance grows with the centre, for instance by 1e-11 at a root of 1e8.
        long double abstand =
            std::hypot(w[i].re - fall.wurzeln_re[i], w[i].im - fall.wurzeln_im[i]);
        // The reading back of the printed centre adds up to one unit of its last bit.
        EXPECT_LE(abstand, w[i].radius + 1e-19L * std::hypot(w[i].re, w[i].im)) << block;
    }
}

// The roots follow from the coefficients. 1e300 1 1 1 1 is practically x^4 = -1e-300, so |x| =
// 1e-75 and both parts are 1e-75 / sqrt(2) = 7.07e-76 in size. In jenseits_des_bereichs, x^3 + x^2
// + x + 1 = (x + 1)(x^2 + 1) gives -1 and +-i, while 1e4921 / 1e-12 = 1e4933 exceeds the largest
// long double, about 1.19e4932, hence HUGE_VALL.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Pruefung,
    testing::Values(
        Pruefblock{"beispiel", "1 -10 35 -50 24", "", {}, {}},
        Pruefblock{"zwei_paare", "1 2 3 4 5", "", {}, {}},
        Pruefblock{"komplexe_koeffizienten_aber_richtig",
                   "1 0 1e12 0 1e22",
                   "\nPruefung: Die Loesungen stimmen mit der unabhaengigen Nachrechnung bis auf "
                   "eine relative Abweichung von ",
                   {},
                   {}},
        Pruefblock{"weit_auseinander",
                   "1 -100000006 600000011 -1100000006 600000000",
                   "\nPruefung: Die Loesungen oben sind ungenau (groesste relative Abweichung "
                   "1.03e+01).\nNachgerechnete Loesungen mit bewiesener Fehlerschranke:\nX1 = ",
                   {1, 2, 3, 1e8L},
                   {0, 0, 0, 0}},
        Pruefblock{"kleine_und_grosse",
                   "1 -3000000.000003 2000000000009 -6000000.000006 4",
                   "\nPruefung: Die Loesungen oben sind ungenau",
                   {1e-6L, 2e-6L, 1e6L, 2e6L},
                   {0, 0, 0, 0}},
        // Right, but shown as 0.00000 in the transcript.
        Pruefblock{"winzige_wurzeln",
                   "1e300 1 1 1 1",
                   "\nPruefung: Die Loesungen sind bestaetigt, oben aber mit zu wenigen Stellen "
                   "gezeigt:\nX1 = ",
                   {-7.0710678118654752440e-76L, -7.0710678118654752440e-76L,
                    7.0710678118654752440e-76L, 7.0710678118654752440e-76L},
                   {-7.0710678118654752440e-76L, 7.0710678118654752440e-76L,
                    -7.0710678118654752440e-76L, 7.0710678118654752440e-76L}},
        Pruefblock{"eine_stelle",
                   "1 0 0 0 1e-20",
                   "\nPruefung: Die Loesungen sind bestaetigt, oben aber mit zu wenigen Stellen "
                   "gezeigt:\nX1 = ",
                   {-7.0710678118654752440e-6L, -7.0710678118654752440e-6L,
                    7.0710678118654752440e-6L, 7.0710678118654752440e-6L},
                   {-7.0710678118654752440e-6L, 7.0710678118654752440e-6L,
                    -7.0710678118654752440e-6L, 7.0710678118654752440e-6L}},
        // One root near 1e4933, beyond the range; -1 and +-i keep their tight disks.
        Pruefblock{"jenseits_des_bereichs",
                   "1e-12 -1e4921 -1e4921 -1e4921 -1e4921",
                   "\nPruefung: Die Loesungen oben sind ungenau",
                   {-1, 0, 0, HUGE_VALL},
                   {0, -1, 1, 0}},
        Pruefblock{"unendlich",
                   "1 2 3 -inf 5",
                   "\nPruefung: nicht moeglich, weil ein Koeffizient nicht endlich ist.\n",
                   {},
                   {}},
        Pruefblock{"ueberlauf",
                   "1 2 1e5000 4 5",
                   "\nPruefung: nicht moeglich, weil ein Koeffizient nicht endlich ist.\n",
                   {},
                   {}}),
    [](const testing::TestParamInfo<Pruefblock>& info) { return std::string(info.param.name); });

// Searches from the block onwards, so that transcript text printed after it would be noticed. The
// ASSERT must come first, because find would otherwise start from npos and find nothing.
TEST(Pruefung, BlockIstDieLetzteAusgabe)
{
    Lauf lauf = starte(programm, "1 0 1e12 0 1e22");
    std::size_t block = lauf.ausgabe.find("\nPruefung: ");
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(lauf.ausgabe.find("Die urspruenglich", block), std::string::npos);
    EXPECT_EQ(lauf.ausgabe.back(), '\n');
}

const std::string beispiel = "1 -10 35 -50 24\n";

TEST(Schreibfehler, VolleAusgabeIstKeinErfolg)
{
    // One accepted and one refused input: the failed write has to be reported even when the input
    // is at fault as well. Every write to /dev/full fails with ENOSPC, whose text is the one
    // looked for below.
    for (const std::string& eingabe : {beispiel, std::string("1,5 2 3 4 5\n")}) {
        Lauf lauf = starte(programm, eingabe, Eingabeweg::datei, Ausgabeziel::dev_full);
        EXPECT_NE(lauf.status, 0) << eingabe;
        EXPECT_NE(ungebrochen(lauf.fehler).find("Ausgabe konnte nicht geschrieben werden"),
                  std::string::npos)
            << lauf.fehler;
        // Also when the first prompt's flush is what failed.
        EXPECT_NE(ungebrochen(lauf.fehler).find("No space left on device"), std::string::npos)
            << lauf.fehler;
    }
    Lauf lauf = starte(programm, beispiel, Eingabeweg::datei, Ausgabeziel::dev_full);
    // Status 2 stands for a write error and is kept apart from 1, the status of refused input and
    // read errors.
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(meldungen(lauf.fehler), 1) << lauf.fehler;
    EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
}

// Runs a shell command line with the program in it; its exit status and standard error.
struct Shelllauf {
    int status;
    std::string fehler;
};

// The redirection is appended to the end of the command, so in a pipeline it catches only the last
// process, which must therefore be the program. The file is named after the running test, so this
// works only inside a test; a second call in the same test overwrites it.
Shelllauf shell(const std::string& befehl)
{
    // One file per test: ctest runs the tests side by side.
    std::string fehlerdatei = testing::TempDir() + "quartic_fehler_" +
                              testing::UnitTest::GetInstance()->current_test_info()->name();
    int status = std::system((befehl + " 2>" + fehlerdatei).c_str());
    // A shell that did not exit normally gives 128, which differs from each status the tests
    // expect here.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128, lies_datei(fehlerdatei)};
}

// The limit is one block, and the transcript must be larger for the write to fail. "File too
// large" is the text of EFBIG, which a process sees only if SIGXFSZ does not kill it first. The
// inner sh keeps limit and pipeline together, so that the appended redirection covers both.
TEST(Schreibfehler, DateigroessenGrenzeWirdGemeldet)
{
    std::string ziel = testing::TempDir() + "quartic_ulimit.txt";
    Shelllauf lauf =
        shell("sh -c 'ulimit -f 1; echo 1 -10 35 -50 24 | " + programm + " > " + ziel + "'");
    EXPECT_EQ(lauf.status, 2);
    EXPECT_NE(ungebrochen(lauf.fehler).find("File too large"), std::string::npos) << lauf.fehler;
}

TEST(Lesefehler, GrundWirdGenannt)
{
    // Hides the directory faelle of the namespace. A directory can be opened but not read, and <&-
    // starts the program with standard input closed. Both must be reported as read errors and not
    // as the end of input, whose message contains "endet".
    const std::pair<const char*, const char*> faelle[] = {{" < /", "Is a directory"},
                                                          {" <&-", "Bad file descriptor"}};
    for (const auto& [umleitung, grund] : faelle) {
        Shelllauf lauf = shell(programm + umleitung + " > /dev/null");
        EXPECT_EQ(lauf.status, 1) << umleitung;
        EXPECT_NE(ungebrochen(lauf.fehler).find(grund), std::string::npos) << lauf.fehler;
        EXPECT_EQ(ungebrochen(lauf.fehler).find("endet"), std::string::npos)
            << "not the end of input";
    }
}

// The word never ends, so the test ends only when the program stops reading; from a file, it
// reads the 4097 bytes it needs and at most one buffer more.
TEST(Lesefehler, EndlosesWortEndetSofort)
{
    // tr removes the newlines, which leaves one endless word. Once the program exits, tr and then
    // yes end by SIGPIPE, and only then does the shell return.
    Shelllauf lauf = shell("yes 1 | tr -d '\\n' | " + programm + " > /dev/null");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(ungebrochen(lauf.fehler).find("4096 Bytes"), std::string::npos) << lauf.fehler;
    Lauf datei = starte(programm, std::string(1 << 20, '1'));
    EXPECT_EQ(datei.status, 1);
    // 4096 bytes are the longest word accepted, so the 4097th must be read to know that it is too
    // long. Of the 1048576 bytes offered, at most 4097 + 65536 = 69633 may be consumed.
    EXPECT_GE(datei.gelesen, 4097);
    EXPECT_LE(datei.gelesen, 4097 + 65536);
}

TEST(Schreibfehler, GeschlossenePipe)
{
    // As standard filters end: killed by SIGPIPE, without a message.
    Lauf lauf = starte(programm, beispiel, Eingabeweg::datei, Ausgabeziel::geschlossene_pipe);
    EXPECT_EQ(lauf.status, 128 + SIGPIPE);
    EXPECT_EQ(lauf.fehler, "");
}

// Hostile input must end in a transcript or a refusal, never a crash or a hang. Where the
// input is accepted, its transcript equals that of a plain equivalent input.
struct Feindlich {
    const char* name;
    std::string eingabe;
    int status;
    std::string gleichwertig; // status 0: plain input with the same transcript
    std::string prompts;      // status 1: standard output of the refusal
};

class FeindlicheEingabe : public testing::TestWithParam<Feindlich> {};

TEST_P(FeindlicheEingabe, EndetDokumentiert)
{
    const Feindlich& fall = GetParam();
    Lauf lauf = starte(programm, fall.eingabe, Eingabeweg::pipe);
    // An ASSERT, since the branches below compare against fields that are filled only for the
    // expected status.
    ASSERT_EQ(lauf.status, fall.status) << lauf.fehler;
    if (fall.status == 0) {
        // The plain input is run on the spot instead of being stored, and the whole output is
        // compared, with any verification block.
        std::string erwartet = starte(programm, fall.gleichwertig).ausgabe;
        EXPECT_EQ(lauf.ausgabe, erwartet) << erster_unterschied(erwartet, lauf.ausgabe);
        EXPECT_EQ(lauf.fehler, "");
    } else {
        EXPECT_EQ(lauf.ausgabe, fall.prompts);
        EXPECT_EQ(meldungen(lauf.fehler), 1);
        EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
        EXPECT_LT(lauf.fehler.size(), 300u) << "a refused word is quoted shortened";
    }
    for (char zeichen : lauf.fehler) {
        // char may be signed: without the conversion, byte 0xc2 would be reported as -62 instead
        // of 194. Only printable ASCII and newlines may reach the terminal, so control characters
        // and UTF-8 from a refused word must appear escaped.
        unsigned char byte = static_cast<unsigned char>(zeichen);
        EXPECT_TRUE((byte >= 0x20 && byte <= 0x7e) || byte == '\n')
            << "raw byte " << static_cast<int>(byte) << " on standard error: " << lauf.fehler;
    }
}

// The five coefficients of the example followed by 5000 further numbers, with a line break after
// each multiple of 7. The result must equal that of the example alone, so words after the fifth
// have no effect.
std::string viele_woerter()
{
    std::string text = beispiel;
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    return text;
}

const std::string hunderttausend_ziffern(100000, '7');

// "0." with 4094 digits is 4096 bytes and accepted; one digit more is refused. Some literals are
// split because a hex escape takes every hex digit that follows: "\x9b2J" in one piece would read
// 9b2. Overflow counts as inf and underflow as 0, so both pass for B or C, but A must be finite
// and not 0 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FeindlicheEingabe,
    testing::Values(
        Feindlich{"lange_zahl", "1 " + hunderttausend_ziffern + " 3 4 5", 1, "", bis_b},
        Feindlich{"lange_zahl_mit_punkt", "1 0." + hunderttausend_ziffern + " 3 4 5", 1, "", bis_b},
        Feindlich{"zahl_an_der_grenze", "1 0." + std::string(4094, '7') + " 3 4 5", 0,
                  "1 0.77777777777777777777777777777777777777 3 4 5", ""},
        Feindlich{"ein_byte_zu_lang", "1 2 0." + std::string(4095, '7') + " 4 5", 1, "", bis_c},
        Feindlich{"c1_steuerzeichen",
                  "1 \xc2\x9b"
                  "2J 3 4 5",
                  1, "", bis_b},
        Feindlich{"bidi_umkehr",
                  "1 2 \xe2\x80\xae"
                  "3 4 5",
                  1, "", bis_c},
        Feindlich{"abgeschnittenes_utf8", "1 2 3 4 \xe2\x80", 1, "", bis_e},
        Feindlich{"langes_utf8", "1 " + std::string(300, 'a') + "\xc3\xa4", 1, "", bis_b},
        Feindlich{"langes_nichtwort", "1 2 " + hunderttausend_ziffern + "x 4 5", 1, "", bis_c},
        Feindlich{"tausende_woerter", viele_woerter(), 0, beispiel, ""},
        Feindlich{"nul_bytes", std::string("1 \0\0\0 3", 8), 1, "", bis_b},
        Feindlich{"nur_nul", std::string(1000, '\0'), 1, "", bis_a},
        Feindlich{"ungueltiges_utf8", "1 \xc3\x28 3 4 5", 1, "", bis_b},
        Feindlich{"steuerzeichen", "1 \x1b[2J 3 4 5", 1, "", bis_b},
        Feindlich{"ueberlauf", "1 1e99999 3 4 5", 0, "1 inf 3 4 5", ""},
        Feindlich{"ueberlauf_in_a", "-1e99999 1 2 3 4", 1, "", bis_a},
        Feindlich{"unterlauf", "1 2 1e-99999 4 5", 0, "1 2 0 4 5", ""},
        Feindlich{"unterlauf_in_a", "1e-99999 1 2 3 4", 1, "", bis_a},
        Feindlich{"nan_mit_nutzlast", "1 2 nan(123) 4 5", 0, "1 2 nan 4 5", ""},
        Feindlich{"hex_ohne_ziffern", "1 0x 3 4 5", 1, "", bis_b},
        Feindlich{"hex_exponent_ohne_ziffern", "1 2 0x.p1 4 5", 1, "", bis_c},
        Feindlich{"hex_ohne_exponentziffern", "1 2 3 0x1p 5", 1, "", bis_d}),
    [](const testing::TestParamInfo<Feindlich>& info) { return std::string(info.param.name); });

} // namespace
