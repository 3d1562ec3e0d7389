// The command line: help, version, options, coefficients as arguments, the roots-only mode.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bekannte_wurzeln.h"
#include "ferne_wurzeln.h"
#include "lesbare_namen.h"
#include "prozess.h"

namespace {

// Starts the built program as a child process for every check and judges it by exit status,
// standard output and standard error. Messages are joined by ungebrochen before a search, so their
// line breaks do not matter. Lines of the roots-only mode go through zeilen_von and
// lies_wurzelzeile into centres and radii, which are held against roots known beforehand; for
// decimal input the printed digits are compared in integer arithmetic instead. Most tests are
// tables of cases, each with a name that becomes part of the test's name.
const std::string programm = QUARTIC_PROGRAMM;
// Holds pairs of files per case: NAME.in is the typed input, NAME.out the expected transcript.
const std::filesystem::path faelle = TRANSKRIPT_VERZEICHNIS;
// The prompts follow each other without a line feed, because input from a file is not echoed into
// the captured output.
const std::string prompts = "Wert von A ? Wert von B ? Wert von C ? Wert von D ? Wert von E ? ";

// Splits at any white space, line feeds included, so numbers typed one per line and numbers in one
// line give the same arguments.
std::vector<std::string> woerter(const std::string& text)
{
    std::istringstream s(text);
    std::vector<std::string> w;
    for (std::string wort; s >> wort;)
        w.push_back(wort);
    return w;
}

TEST(Befehlszeile, HilfeBeschreibtAufrufOptionenUndStatus)
{
    for (const char* option : {"-h", "--help"}) {
        Lauf lauf = starte_mit(programm, {option});
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(lauf.fehler, "");
        // Only fragments are searched, which leaves the rest of the help text free to change. The
        // two blanks in "--  " tell the entry of the bare double dash from the start of a long
        // option.
        for (const char* teil :
             {"Aufruf: quartic", "-r, --roots", "-k, --keep-going", "-d, --digits N", "--  ",
              "-h, --help", "--version", "-rkd 6", "4096 Bytes", "Rueckgabewert", "0 bei Erfolg",
              "2 wenn", "SIGPIPE"})
            EXPECT_NE(lauf.ausgabe.find(teil), std::string::npos) << teil;
        EXPECT_TRUE(hoechstens_80_spalten(lauf.ausgabe)) << lauf.ausgabe;
    }
}

TEST(Befehlszeile, VersionAusDemProjekt)
{
    Lauf lauf = starte_mit(programm, {"--version"});
    EXPECT_EQ(lauf.status, 0);
    // Compares the whole output, so nothing may stand before or after the one line.
    EXPECT_EQ(lauf.ausgabe, std::string("quartic ") + QUARTIC_VERSION + "\n");
}

// name becomes the suffix of the test name, so it must be unique in the table and made of letters,
// digits and underscores. meldung_enthaelt is searched in the joined message and may therefore
// span a line break of the real output.
struct Fehlaufruf {
    const char* name;
    std::vector<std::string> argumente;
    const char* meldung_enthaelt;
};

class Fehlaufrufe : public testing::TestWithParam<Fehlaufruf> {};

TEST_P(Fehlaufrufe, EineZeileUndStatusEins)
{
    // Standard input holds a solvable equation on purpose: a program that passed over the bad
    // argument and read on would print a result and fail the check for empty output.
    Lauf lauf = starte_mit(programm, GetParam().argumente, "1 -10 35 -50 24\n");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "") << "nothing read, nothing written";
    EXPECT_EQ(meldungen(lauf.fehler), 1) << lauf.fehler;
    EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
    EXPECT_NE(ungebrochen(lauf.fehler).find(GetParam().meldung_enthaelt), std::string::npos)
        << lauf.fehler;
}

// The fragments fix details of the wording. An escape character in an option must come back as the
// visible text \x1b, not as the raw byte that a terminal would obey. A single decimal comma is
// answered with the corrected number (-1.5 for -1,5), a word with two commas with a general
// example. 21 is the first count of decimals refused. The word 1e-5000 lies below the smallest
// long double and reads as 0, yet as the leading coefficient it must be refused, unlike a typed 0
// that lowers the degree.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Fehlaufrufe,
    testing::Values(
        Fehlaufruf{"unbekannt", {"-x"}, "unbekannte Option \"-x\""},
        Fehlaufruf{"vertippt", {"--rooots"}, "unbekannte Option \"--rooots\""},
        Fehlaufruf{"mit_zahlen", {"1", "-q", "3"}, "unbekannte Option \"-q\""},
        Fehlaufruf{"steuerzeichen", {"-\x1b[2J"}, "\"-\\x1b[2J\""},
        Fehlaufruf{"drei_zahlen", {"1", "2", "3"}, "fuenf Koeffizienten"},
        Fehlaufruf{"sechs_zahlen", {"1", "2", "3", "4", "5", "6"}, "nicht 6"},
        Fehlaufruf{"wurzeln_vier_zahlen", {"-r", "1", "2", "3", "4"}, "nicht 4"},
        Fehlaufruf{"kein_wort", {"1", "2", "x", "4", "5"}, "Koeffizient C: \"x\" ist keine Zahl"},
        Fehlaufruf{"a_null", {"0", "1", "2", "3", "4"}, "nicht 0"},
        Fehlaufruf{"a_unendlich", {"inf", "1", "2", "3", "4"}, "endliche Zahl"},
        Fehlaufruf{"wurzeln_unendlich", {"--roots", "1", "2", "nan", "4", "5"}, "endliche Zahl"},
        // A minus sign before a digit or a point makes a number word, not an option.
        Fehlaufruf{"minus_mit_komma", {"1", "2", "3", "4", "-1,5"}, "(-1.5 statt -1,5)"},
        Fehlaufruf{"komma_eigenes_wort", {"1,0", "2", "3", "4", "5"}, "(1.0 statt 1,0)"},
        Fehlaufruf{"zwei_kommas", {"1,0,0", "2", "3", "4", "5"}, "(1.5 statt 1,5)"},
        Fehlaufruf{"minus_mit_buchstabe", {"1", "2", "3", "4", "-2x"}, "\"-2x\" ist keine Zahl"},
        Fehlaufruf{"minus_punkt", {"1", "2", "3", "4", "-.x"}, "\"-.x\" ist keine Zahl"},
        Fehlaufruf{"nach_doppelstrich",
                   {"-r", "--", "-h", "2", "3", "4", "5"},
                   "Koeffizient A: \"-h\" ist keine Zahl"},
        Fehlaufruf{"stellen_zu_viele", {"-r", "-d", "21", "1", "2", "3", "4", "5"}, "von 0 bis 20"},
        Fehlaufruf{"stellen_keine_zahl", {"-r", "--digits=x"}, "von 0 bis 20"},
        Fehlaufruf{"stellen_fehlen", {"-r", "-d"}, "von 0 bis 20"},
        Fehlaufruf{
            "stellen_ohne_wurzeln", {"-d", "3", "1", "2", "3", "4", "5"}, "nur zusammen mit -r"},
        Fehlaufruf{"weiter_ohne_wurzeln", {"-k"}, "nur zusammen mit -r"},
        // With -r a leading 0 lowers the degree; without any degree a line stays refused.
        Fehlaufruf{"wurzeln_alle_null",
                   {"-r", "0", "0", "0", "0", "0"},
                   "Zeile 1: alle Koeffizienten sind 0; jede Zahl loest die Gleichung."},
        Fehlaufruf{"wurzeln_alle_minus_null", {"-r", "-0", "-0", "-0", "-0", "-0"}, "alle"},
        Fehlaufruf{"wurzeln_a_unterlauf",
                   {"-r", "1e-5000", "1", "2", "3", "4"},
                   "Zeile 1: A ist so klein, dass es innerhalb seiner Rundung 0 sein kann; der "
                   "Grad der Gleichung ist nicht bestimmt."},
        Fehlaufruf{"wurzeln_b_unterlauf", {"-r", "0", "1e-5000", "1", "2", "3"}, ": B ist so"},
        Fehlaufruf{"wurzeln_e_unterlauf", {"-r", "0", "0", "0", "0", "1e-5000"}, ": E ist so"},
        // Bundled short options: an unknown letter after known ones is named with its word;
        // -d takes the rest of the word as its count.
        Fehlaufruf{"buendel_unbekannt", {"-rx"}, "unbekannte Option \"-x\" in \"-rx\""},
        Fehlaufruf{"buendel_unbekannt_zuerst", {"-xr"}, "unbekannte Option \"-xr\" ("},
        Fehlaufruf{"buendel_stellen_zu_viele", {"-rd21"}, "von 0 bis 20"},
        Fehlaufruf{"buendel_stellen_mit_rest", {"-rd6k"}, "Nachkommastellen, nicht \"6k\""},
        Fehlaufruf{"buendel_stellen_fehlen", {"-rkd"}, "Nachkommastellen, nicht \"\""},
        Fehlaufruf{"buendel_ohne_wurzeln", {"-kd3"}, "nur zusammen mit -r"}),
    [](const testing::TestParamInfo<Fehlaufruf>& info) { return std::string(info.param.name); });

// Five arguments give the transcript of the same typed input, without the prompts.
class Argumente : public testing::TestWithParam<std::string> {};

// The typed run serves as the reference, so this test needs no .out file: it shows that both ways
// of input agree, not that the transcript itself is right.
TEST_P(Argumente, GebenDasTranskriptOhnePrompts)
{
    std::string eingabe = lies_datei((faelle / (GetParam() + ".in")).string());
    Lauf getippt = starte(programm, eingabe);
    // Stops here if the prompts are missing; the substr below would throw on an output shorter
    // than them.
    ASSERT_EQ(getippt.ausgabe.substr(0, prompts.size()), prompts);
    Lauf lauf = starte_mit(programm, woerter(eingabe));
    EXPECT_EQ(lauf.ausgabe, getippt.ausgabe.substr(prompts.size()));
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
}

// A case fits this list only if its .in file holds exactly five words and the program accepts
// them, since each word becomes one argument and status 0 without messages is expected.
INSTANTIATE_TEST_SUITE_P(Faelle, Argumente,
                         testing::Values("roots-1234", "coeffs-12345", "negative-lead", "huge",
                                         "tiny-leading", "hex-and-exponent", "infinity-word"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The case names are file names with hyphens, which GoogleTest does
                             // not take in a test name.
                             return testname(info.param);
                         });

TEST(Argumente, OhneArgumenteWieBisher)
{
    // With an empty argument list the program must still ask for its input, so the expected text
    // here is the full transcript, prompts included.
    std::string erwartet = lies_datei((faelle / "roots-1234.out").string());
    EXPECT_EQ(starte_mit(programm, {}, "1 -10 35 -50 24").ausgabe, erwartet);
}

// One line of the roots-only mode: four roots, each centre and radius.
struct Wurzelzeile {
    // Stays false unless the whole line was read; the other fields mean nothing until a test has
    // checked it.
    bool gelesen = false;
    Zahl mitte[4];
    long double radius[4] = {};
};

// Accepts exactly twelve numbers, in the order re, im, radius for each root. strtold also reads
// inf and nan, so lines with roots beyond the range or with empty slots count as read; a test that
// cares must look at the values.
Wurzelzeile lies_wurzelzeile(const std::string& zeile)
{
    Wurzelzeile w;
    const char* p = zeile.c_str();
    long double zahl[12];
    for (long double& x : zahl) {
        char* ende = nullptr;
        x = std::strtold(p, &ende);
        // No progress means that no number stands here: the line is too short or holds another
        // word.
        if (ende == p)
            return w;
        p = ende;
    }
    // Anything after the twelfth number makes the line unread, even a single blank, so trailing
    // blanks in the output are caught as well.
    if (*p != '\0')
        return w;
    for (int i = 0; i < 4; ++i) {
        // Root i takes the numbers from 3i on: root 2 has its centre in zahl[6] and zahl[7] and
        // its radius in zahl[8].
        w.mitte[i] = {zahl[3 * i], zahl[3 * i + 1]};
        w.radius[i] = zahl[3 * i + 2];
    }
    w.gelesen = true;
    return w;
}

// A last line without a line feed is returned too, whereas zeilen counts line feeds; the tests
// that use both would see the difference. An empty text gives no lines.
std::vector<std::string> zeilen_von(const std::string& text)
{
    std::vector<std::string> z;
    std::istringstream s(text);
    for (std::string zeile; std::getline(s, zeile);)
        z.push_back(zeile);
    return z;
}

TEST(Wurzeln, AusArgumenten)
{
    // These are the coefficients of (x - 1)(x - 2)(x - 3)(x - 4), so the exact roots are 1 to 4.
    Lauf lauf = starte_mit(programm, {"-r", "1", "-10", "35", "-50", "24"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
    ASSERT_EQ(zeilen(lauf.ausgabe), 1);
    // Twelve numbers in %.20Le, separated by single blanks.
    EXPECT_EQ(lauf.ausgabe.substr(0, 54), "1.00000000000000000000e+00 0.00000000000000000000e+00 ");
    // Eleven blanks separate twelve numbers; a twelfth would be a trailing or a doubled one.
    EXPECT_EQ(std::count(lauf.ausgabe.begin(), lauf.ausgabe.end(), ' '), 11);
    Wurzelzeile w = lies_wurzelzeile(zeilen_von(lauf.ausgabe)[0]);
    ASSERT_TRUE(w.gelesen) << lauf.ausgabe;
    for (int i = 0; i < 4; ++i) {
        // Equality, not closeness: the centres must be the whole numbers themselves, and in
        // ascending order, since nothing here pairs roots with disks.
        EXPECT_EQ(w.mitte[i], Zahl(i + 1, 0));
        EXPECT_GT(w.radius[i], 0);
        EXPECT_LT(w.radius[i], 1e-18L);
    }
    EXPECT_EQ(starte_mit(programm, {"--roots", "1", "-10", "35", "-50", "24"}).ausgabe,
              lauf.ausgabe);
}

// One input stream for the roots-only mode and everything it must cause. Line numbers inside the
// messages count input lines, while nan_zeilen counts output lines; comments and blank lines make
// the two drift apart.
struct Wurzelstrom {
    const char* name;
    // Added after -r, which every case gets.
    std::vector<std::string> optionen;
    std::string eingabe;
    // 1 as soon as one equation is refused, even when -k carries the run on to the end.
    int status;
    int zeilen;                         // output lines, nan lines included
    std::vector<int> nan_zeilen;        // which output lines (from 1) are twelve nan
    std::vector<const char*> meldungen; // one message containing each, in this order
};

// The case of degree 0 in NiedrigeGrade keeps a pointer into this string, so it has to outlive the
// tests and stay unchanged.
const std::string nan_zeile = "nan nan nan nan nan nan nan nan nan nan nan nan";

class Wurzelstroeme : public testing::TestWithParam<Wurzelstrom> {};

TEST_P(Wurzelstroeme, EineZeileJeGleichung)
{
    const Wurzelstrom& fall = GetParam();
    std::vector<std::string> argumente{"-r"};
    argumente.insert(argumente.end(), fall.optionen.begin(), fall.optionen.end());
    Lauf lauf = starte_mit(programm, argumente, fall.eingabe);
    EXPECT_EQ(lauf.status, fall.status);
    EXPECT_EQ(zeilen(lauf.ausgabe), fall.zeilen) << lauf.ausgabe;
    int nummer = 0;
    for (const std::string& zeile : zeilen_von(lauf.ausgabe)) {
        ++nummer;
        // Every output line is checked one way or the other: a listed one must be the nan line to
        // the letter, an unlisted one must read as twelve numbers.
        bool nan = std::find(fall.nan_zeilen.begin(), fall.nan_zeilen.end(), nummer) !=
                   fall.nan_zeilen.end();
        if (nan) {
            EXPECT_EQ(zeile, nan_zeile);
        } else {
            EXPECT_TRUE(lies_wurzelzeile(zeile).gelesen) << zeile;
        }
    }
    // The equal count makes an unexpected extra message fail, which the search for fragments below
    // would not notice.
    EXPECT_EQ(meldungen(lauf.fehler), static_cast<int>(fall.meldungen.size())) << lauf.fehler;
    EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
    std::string fehler = ungebrochen(lauf.fehler);
    std::size_t ab = 0;
    for (const char* teil : fall.meldungen) {
        std::size_t wo = fehler.find(teil, ab);
        EXPECT_NE(wo, std::string::npos) << teil << " in " << lauf.fehler;
        // The next search starts where this fragment was found, which enforces the order of the
        // messages. After a miss the position stays, so that the remaining fragments are still
        // looked for and reported.
        ab = wo == std::string::npos ? ab : wo;
    }
}

// The middle line has six words. Without -k the run ends there after one output line; with -k the
// same text gives three lines, the second all nan.
const std::string drei_zeilen = "1 -10 35 -50 24\n1 0 0 0 -1 7\n1 0 0 0 -16\n";

INSTANTIATE_TEST_SUITE_P(
    Faelle, Wurzelstroeme,
    testing::Values(
        Wurzelstrom{"leer", {}, "", 0, 0, {}, {}},
        Wurzelstrom{"zwei", {}, "1 -10 35 -50 24\n1 2 3 4 5\n", 0, 2, {}, {}},
        Wurzelstrom{"ohne_zeilenende", {}, "1 -10 35 -50 24\n\t1 2 3 4 5", 0, 2, {}, {}},
        Wurzelstrom{"leer_und_kommentare",
                    {},
                    "# Nullstellen\n\n1 -10 35 -50 24\n  \t \n#1 2 3 4 5\n  # 7\n1 2 3 4 5\n",
                    0,
                    2,
                    {},
                    {}},
        Wurzelstrom{"alles_in_einer_zeile",
                    {},
                    "1 -10 35 -50 24 1 2 3 4 5 2 0 0 0 -2",
                    1,
                    0,
                    {},
                    {"Zeile 1: mehr als fuenf Woerter"}},
        Wurzelstrom{
            "ein_wort_zu_viel", {}, drei_zeilen, 1, 1, {}, {"Zeile 2: mehr als fuenf Woerter"}},
        Wurzelstrom{"ein_wort_zu_viel_weiter",
                    {"-k"},
                    drei_zeilen,
                    1,
                    3,
                    {2},
                    {"Zeile 2: mehr als fuenf Woerter"}},
        Wurzelstrom{"wort_in_zweiter",
                    {},
                    "1 -10 35 -50 24\n1 2 x 4 5\n1 2 3 4 5\n",
                    1,
                    1,
                    {},
                    {"Zeile 2, Koeffizient C: \"x\""}},
        Wurzelstrom{"unendlich",
                    {},
                    "1 2 3 4 5\n1 2 3 4 -inf\n",
                    1,
                    1,
                    {},
                    {"Zeile 2, Koeffizient E: \"-inf\" ist keine endliche Zahl"}},
        Wurzelstrom{"a_null", {}, "0 1 2 3 4\n", 0, 1, {}, {}},
        Wurzelstrom{"alle_null", {}, "0 0 0 0 0\n1 2 3 4 5\n", 1, 0, {}, {"Zeile 1: alle"}},
        Wurzelstrom{"niedrige_grade_weiter",
                    {"-k"},
                    "0 1 -6 11 -6\n0 0 0 0 0\n0 0 1 -3 2\n0 0 0 0 7\n",
                    1,
                    4,
                    {2, 4},
                    {"Zeile 2: alle Koeffizienten sind 0"}},
        Wurzelstrom{"a_unter_totzone", {}, "1e-13 1e-13 1e-13 1e-13 1e-13\n", 0, 1, {}, {}},
        Wurzelstrom{"halbe_gleichung",
                    {},
                    "1 -10 35 -50 24\n1 2\n",
                    1,
                    1,
                    {},
                    {"Zeile 2: 2 Woerter statt fuenf"}},
        Wurzelstrom{"weiter_nach_allem",
                    {"--keep-going"},
                    "1 x 3 4 5\n0 0 0 0 0\n1 2\n# skip\n1 2 3 4 5 6\n1 2 3 4 5\n",
                    1,
                    5,
                    {1, 2, 3, 4},
                    {"Zeile 1, Koeffizient B", "Zeile 2: alle Koeffizienten", "Zeile 3: 2 Woerter",
                     "Zeile 5: mehr als fuenf"}},
        Wurzelstrom{"weiter_ohne_fehler", {"-k"}, "1 2 3 4 5\n", 0, 1, {}, {}},
        Wurzelstrom{"ueberlanges_wort_beendet",
                    {},
                    "1 2 3 4 5\n1 " + std::string(5000, '7') + " 3 4 5\n1 2 3 4 5\n",
                    1,
                    1,
                    {},
                    {"Zeile 2, Koeffizient B: \"777"}},
        // Each line with an overlong word gets its nan line; reading goes on at the next line.
        Wurzelstrom{
            "ueberlanges_wort_weiter",
            {"-k"},
            "1 2 3 4 5\n1 " + std::string(5000, '7') + " 3 4 5\n# 1\n\n" + std::string(4097, '1') +
                "\n1 2 3 " + std::string(9000, '7') + "\n1 2 3 4 5\n",
            1,
            5,
            {2, 3, 4},
            {"Zeile 2, Koeffizient B: \"777", "Zeile 5, Koeffizient A", "Zeile 6, Koeffizient D"}}),
    [](const testing::TestParamInfo<Wurzelstrom>& info) { return std::string(info.param.name); });

// 200 equations with known roots in one run: every exact root in its printed disk, every root
// right to 1e-6, and simple well-separated ones near the limit of extended precision.
TEST(Wurzeln, ZweihundertBekannteGleichungen)
{
    Zufall z{3};
    auto zufall = [&](long von, long bis) { return z.zwischen(von, bis); };
    // A root is a nonzero whole number of at most eight bits times 2^e, for example 5 * 2^-3 =
    // 0.625. Zero is drawn again because the limits below are relative to the size of the root and
    // would shrink to 0 with it.
    auto wurzel = [&](int e) {
        long m = 0;
        while (m == 0)
            m = zufall(-255, 255);
        return std::ldexp(static_cast<long double>(m), e);
    };
    std::vector<Vier> bekannt;
    std::vector<Koeffizienten> gleichungen;
    std::string eingabe;
    while (bekannt.size() < 200) {
        Vier w;
        // The kind follows from the number of equations accepted so far, so a rejected draw is
        // repeated with the same kind and each of the four kinds ends up with 50 equations. Kind 0
        // has two real roots and a conjugate pair of like scale, 1 sets the pair at a scale of its
        // own, 2 doubles the first real root, and 3 has four real roots.
        int art = static_cast<int>(bekannt.size() % 4);
        int e1 = static_cast<int>(zufall(-30, 30));
        int e2 = art == 1 ? static_cast<int>(zufall(-300, 300)) : e1; // far apart
        w[0] = {wurzel(e1), 0};
        w[1] = art == 2 ? w[0] : Zahl(wurzel(e1), 0); // a double root
        long double re = wurzel(e2);
        long double im = art == 3 ? 0 : std::fabs(wurzel(e2));
        w[2] = {re, im};
        w[3] = {re, -im};
        if (art == 3)
            w[3] = {wurzel(e2), 0};
        // Chance coincidences are thrown away; the one equality allowed is the intended double
        // root of kind 2.
        bool getrennt = true;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                getrennt = getrennt && (w[i] != w[j] || (art == 2 && i == 0 && j == 1));
        if (!getrennt)
            continue;
        // The leading coefficient is 1 or -0.75, so equations that are not normalised and have a
        // negative lead are covered too.
        Koeffizienten k = koeffizienten_aus(w, zufall(0, 1) == 0 ? 1 : -0.75L);
        char zeile[200];
        // %La writes hexadecimal numbers that read back to the same bits, so the program solves
        // exactly the coefficients kept in gleichungen; a decimal text could round them.
        std::snprintf(zeile, sizeof zeile, "%La %La %La %La %La\n", k[0], k[1], k[2], k[3], k[4]);
        eingabe += zeile;
        bekannt.push_back(w);
        gleichungen.push_back(k);
    }
    Lauf lauf = starte_mit(programm, {"--roots"}, eingabe);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    std::vector<std::string> ausgabe = zeilen_von(lauf.ausgabe);
    ASSERT_EQ(ausgabe.size(), 200u);
    for (std::size_t g = 0; g < 200; ++g) {
        Wurzelzeile w = lies_wurzelzeile(ausgabe[g]);
        ASSERT_TRUE(w.gelesen) << ausgabe[g];
        // The exact roots are worked out from the coefficients that were sent, with the drawn
        // roots as the second argument; the disks are promises about the equation sent.
        GenaueVier genau = genaue_wurzeln(gleichungen[g], bekannt[g]);
        Vier exakt = naeherungen(genau);
        Vier mitten{w.mitte[0], w.mitte[1], w.mitte[2], w.mitte[3]};
        // From here on z is the pairing of exact roots with printed centres and hides the random
        // source of the same name. The pairing is needed because the output order need not be that
        // of the drawn roots.
        Zuordnung z = ordne_zu(exakt, mitten);
        // This wide limit has to hold for the double roots as well, which react far more strongly
        // to small errors than simple ones.
        EXPECT_LE(z.relativ, 1e-6L) << ausgabe[g];
        for (int i = 0; i < 4; ++i) {
            // The printed disk that belongs to exact root i.
            int j = z.zu[i];
            long double groesse = std::abs(exakt[i]);
            // Reading the printed centre back rounds it by up to half a unit of its last bit.
            long double lesefehler = 0x1p-63L * std::abs(mitten[j]);
            EXPECT_LE(genau[i].abstand(mitten[j]), w.radius[j] + lesefehler) << ausgabe[g];
            // A root counts as simple when every other root is farther away than a thousandth of
            // its size: next to 1, a root at 1.0005 rules it out, one at 1.002 does not.
            bool einfach = true;
            for (int k = 0; k < 4; ++k)
                einfach = einfach && (k == i || std::abs(exakt[k] - exakt[i]) > 1e-3L * groesse);
            if (einfach) {
                // 1e-18 is about nine times 2^-63, so both the centre and the radius must come
                // close to what the 64-bit significand can hold.
                EXPECT_LE(genau[i].abstand(mitten[j]), 1e-18L * groesse) << ausgabe[g];
                EXPECT_LE(w.radius[j], 1e-18L * groesse) << ausgabe[g];
            }
        }
    }
}

// Equations whose roots lie next to LDBL_MAX, beyond it and next to LDBL_TRUE_MIN, in one run:
// no NaN, status 0, radius inf exactly for the roots beyond the range (their infinite parts
// with the roots' signs), and every other root in its printed disk.
TEST(Wurzeln, AmRandDesBereichs)
{
    const Groessen arten[4] = {gewoehnlich, oben, jenseits_oben, unten};
    Zufall z{29};
    std::vector<std::vector<FerneWurzel>> genau;
    std::string eingabe;
    // A draw that zufallsgleichung turns down is simply repeated, with k and g fresh each time,
    // until 120 equations are there.
    while (genau.size() < 120) {
        Koeffizienten k{};
        std::vector<FerneWurzel> g;
        if (!zufallsgleichung(z, arten, k, g))
            continue;
        char zeile[200];
        std::snprintf(zeile, sizeof zeile, "%La %La %La %La %La\n", k[0], k[1], k[2], k[3], k[4]);
        eingabe += zeile;
        genau.push_back(g);
    }
    // A fixed extra case: x^3 + x^2 + x + 1 = (x + 1)(x^2 + 1) gives the roots -1, i and -i, and
    // the tiny leading coefficient adds one near 1e4921 / 1e-12 = 1e4933, beyond LDBL_MAX of about
    // 1.19e4932.
    eingabe += "1e-12 -1e4921 -1e4921 -1e4921 -1e4921\n";
    // The last root is written as a number and a power of two: 1.05066 * 2^16387 is about 1e4933,
    // which no long double could hold directly.
    genau.push_back({{-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1.0506572322232190L, 0, 16387}});
    Lauf lauf = starte_mit(programm, {"-r"}, eingabe);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    // Searched in the raw text, so that a nan anywhere fails, also in a line that would otherwise
    // read well.
    EXPECT_EQ(lauf.ausgabe.find("nan"), std::string::npos);
    std::vector<std::string> ausgabe = zeilen_von(lauf.ausgabe);
    ASSERT_EQ(ausgabe.size(), genau.size());
    for (std::size_t g = 0; g < genau.size(); ++g) {
        Wurzelzeile w = lies_wurzelzeile(ausgabe[g]);
        ASSERT_TRUE(w.gelesen) << ausgabe[g];
        int unendlich = 0;
        // Counts the infinite radii of the line for the comparison after the loop over the roots.
        for (long double r : w.radius)
            unendlich += std::isinf(r) ? 1 : 0;
        int jenseitige = 0;
        for (const FerneWurzel& x : genau[g]) {
            if (jenseits(x)) {
                ++jenseitige;
                // Any infinite disk with the right signs will do, and two roots may match the same
                // one; the comparison of the counts below covers what this leaves open.
                bool passt = false;
                for (int i = 0; i < 4; ++i)
                    passt =
                        passt || (std::isinf(w.radius[i]) &&
                                  std::signbit(w.mitte[i].real()) == deutlich_negativ(x, true) &&
                                  std::signbit(w.mitte[i].imag()) == deutlich_negativ(x, false));
                EXPECT_TRUE(passt) << ausgabe[g];
                // Such a root has no finite disk to lie in, so the check below does not apply to
                // it.
                continue;
            }
            // Disks with an infinite radius are left out here, since they would hold every root
            // and make the check empty. The added 2 * LDBL_TRUE_MIN covers subnormal centres,
            // where half a unit of the last bit is no longer a fixed fraction of the value.
            bool drin = false;
            for (int i = 0; i < 4; ++i) {
                // Reading a printed centre back rounds it by half a unit of its last bit.
                long double lesefehler =
                    0x1p-63L * (std::fabs(w.mitte[i].real()) + std::fabs(w.mitte[i].imag())) +
                    2 * LDBL_TRUE_MIN;
                drin =
                    drin || (std::isfinite(w.radius[i]) &&
                             lage(x, w.mitte[i].real(), w.mitte[i].imag(), w.radius[i] + lesefehler)
                                     .abstand <= 0);
            }
            EXPECT_TRUE(drin) << ausgabe[g];
        }
        // Equal counts mean that no root within the range was given up with an infinite radius.
        EXPECT_EQ(unendlich, jenseitige) << ausgabe[g];
    }
}

// Two spellings of the same call, compared with each other rather than with a stored output, so
// the table says nothing about what the options print.
struct Buendel {
    const char* name;
    std::vector<std::string> zusammen; // short options in one word, as getopt reads them
    std::vector<std::string> einzeln;  // the same options each in a word of its own
};

class Buendelungen : public testing::TestWithParam<Buendel> {};

// A bundle does what its options do one by one: the same lines, messages and status.
TEST_P(Buendelungen, WieEinzelneOptionen)
{
    // The middle line is incomplete on purpose: with -k three lines come out, without it one, so a
    // k lost inside a bundle changes the output.
    const std::string eingabe = "1 -10 35 -50 24\n1 2\n0.5 1 2 3 4\n";
    Lauf zusammen = starte_mit(programm, GetParam().zusammen, eingabe);
    Lauf einzeln = starte_mit(programm, GetParam().einzeln, eingabe);
    EXPECT_EQ(zusammen.ausgabe, einzeln.ausgabe);
    EXPECT_EQ(zusammen.fehler, einzeln.fehler);
    EXPECT_EQ(zusammen.status, einzeln.status);
    // Two calls refused in the same way would also be equal; a refused call prints nothing, so
    // this shows that the bundle was accepted.
    EXPECT_FALSE(zusammen.ausgabe.empty());
}

// The count of -d may stand in the next word (-rkd 6) or fill the rest of the same word (-rkd6).
// Both 0 and 20, the ends of its range, are covered, as are a repeated option and a mix of long
// and bundled ones. In the case hilfe the h inside the bundle must win over the r before it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Buendelungen,
    testing::Values(Buendel{"rk", {"-rk"}, {"-r", "-k"}}, Buendel{"kr", {"-kr"}, {"-k", "-r"}},
                    Buendel{"rkd_getrennt", {"-rkd", "6"}, {"-r", "-k", "-d", "6"}},
                    Buendel{"rkd_angehaengt", {"-rkd6"}, {"-r", "-k", "-d", "6"}},
                    Buendel{"d_angehaengt", {"-d6", "-r"}, {"-d", "6", "-r"}},
                    Buendel{"null_stellen", {"-rd0"}, {"-r", "-d", "0"}},
                    Buendel{"zwanzig_stellen", {"-krd20"}, {"-k", "-r", "-d", "20"}},
                    Buendel{"wiederholt", {"-rrk", "-k"}, {"-r", "-k"}},
                    Buendel{"mit_langer", {"--roots", "-kd2"}, {"-r", "-k", "--digits=2"}},
                    Buendel{"hilfe", {"-rh"}, {"--help"}},
                    Buendel{"mit_koeffizienten",
                            {"-rkd3", "1", "-10", "35", "-50", "24"},
                            {"-r", "-k", "-d", "3", "1", "-10", "35", "-50", "24"}}),
    [](const testing::TestParamInfo<Buendel>& info) { return std::string(info.param.name); });

// One equation with leading zeros and its roots. grad must equal the number of entries in wurzeln,
// so a double root is listed twice; the test checks this before it uses the table.
struct Grad {
    const char* name;
    std::vector<std::string> woerter; // the equation
    int grad;                         // its degree: the slots beyond it are nan
    std::vector<Zahl> wurzeln;        // its roots, with multiplicity
    const char* mit_drei_stellen;     // the line with -d 3
};

class NiedrigeGrade : public testing::TestWithParam<Grad> {};

// A leading 0 lowers the degree: the roots of the lower degree, each in its printed disk, then
// "nan nan nan" in each slot beyond it, and status 0.
TEST_P(NiedrigeGrade, WurzelnDannNan)
{
    const Grad& fall = GetParam();
    std::vector<std::string> argumente{"-r"};
    argumente.insert(argumente.end(), fall.woerter.begin(), fall.woerter.end());
    Lauf lauf = starte_mit(programm, argumente);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    ASSERT_EQ(zeilen(lauf.ausgabe), 1);
    Wurzelzeile w = lies_wurzelzeile(zeilen_von(lauf.ausgabe)[0]);
    ASSERT_TRUE(w.gelesen) << lauf.ausgabe;
    for (int i = 0; i < 4; ++i) {
        // The roots fill the slots from the front: with degree 2, slots 0 and 1 hold numbers and
        // slots 2 and 3 must be nan in all three parts.
        bool leer = i >= fall.grad;
        EXPECT_EQ(std::isnan(w.mitte[i].real()), leer) << lauf.ausgabe;
        EXPECT_EQ(std::isnan(w.mitte[i].imag()), leer) << lauf.ausgabe;
        EXPECT_EQ(std::isnan(w.radius[i]), leer) << lauf.ausgabe;
    }
    ASSERT_EQ(static_cast<int>(fall.wurzeln.size()), fall.grad);
    // Each disk may serve one root only, so a double root needs two disks; without this the second
    // could be missing and the test would still pass.
    std::vector<bool> vergeben(4, false);
    for (const Zahl& x : fall.wurzeln) {
        bool drin = false;
        for (int j = 0; j < fall.grad && !drin; ++j) {
            // Reading the printed centre back rounds it by half a unit of its last bit.
            long double lesefehler = 0x1p-63L * std::abs(w.mitte[j]);
            if (!vergeben[j] && std::abs(x - w.mitte[j]) <= w.radius[j] + lesefehler)
                drin = vergeben[j] = true;
        }
        EXPECT_TRUE(drin) << x << " in " << lauf.ausgabe;
    }
    // The two words go in directly after -r and before the coefficients. The same equation is then
    // run again and compared letter by letter.
    argumente.insert(argumente.begin() + 1, {"-d", "3"});
    EXPECT_EQ(starte_mit(programm, argumente).ausgabe, std::string(fall.mit_drei_stellen) + "\n");
}

// The roots of 2x^2 - 1 are plus and minus the square root of 1/2.
const long double halbe_wurzel = std::sqrt(0.5L);

// With three decimals the radius of the root 1 is printed as 1.001e-03, since it has to cover the
// shortened centre; a root that is exactly 0 loses nothing and keeps radius 0. A leading -0 lowers
// the degree just as 0 does. For degree 0 the output equals the line of a refused equation, but
// the status is 0 and there is no message.
INSTANTIATE_TEST_SUITE_P(
    Faelle, NiedrigeGrade,
    testing::Values(
        Grad{"drei",
             {"0", "1", "-6", "11", "-6"},
             3,
             {{1, 0}, {2, 0}, {3, 0}},
             "1.000e+00 0.000e+00 1.001e-03 2.000e+00 0.000e+00 2.001e-03 3.000e+00 0.000e+00 "
             "3.001e-03 nan nan nan"},
        Grad{"drei_nullen",
             {"0", "1", "0", "0", "0"},
             3,
             {{0, 0}, {0, 0}, {0, 0}},
             "0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 "
             "0.000e+00 nan nan nan"},
        Grad{"zwei",
             {"0", "0", "1", "-3", "2"},
             2,
             {{1, 0}, {2, 0}},
             "1.000e+00 0.000e+00 1.001e-03 2.000e+00 0.000e+00 2.001e-03 nan nan nan nan nan "
             "nan"},
        Grad{"zwei_komplex",
             {"0", "0", "1", "0", "1"},
             2,
             {{0, -1}, {0, 1}},
             "0.000e+00 -1.000e+00 1.001e-03 0.000e+00 1.000e+00 1.001e-03 nan nan nan nan nan "
             "nan"},
        Grad{"zwei_doppelt",
             {"0", "0", "1", "-2", "1"},
             2,
             {{1, 0}, {1, 0}},
             "1.000e+00 0.000e+00 1.001e-03 1.000e+00 0.000e+00 1.001e-03 nan nan nan nan nan "
             "nan"},
        Grad{"minus_null",
             {"-0", "0", "2", "0", "-1"},
             2,
             {{-halbe_wurzel, 0}, {halbe_wurzel, 0}},
             "-7.071e-01 0.000e+00 7.072e-04 7.071e-01 0.000e+00 7.072e-04 nan nan nan nan nan "
             "nan"},
        Grad{"eins",
             {"0", "0", "0", "2", "-1"},
             1,
             {{0.5L, 0}},
             "5.000e-01 0.000e+00 5.001e-04 nan nan nan nan nan nan nan nan nan"},
        // Only E: no root at all.
        Grad{"null", {"0", "0", "0", "0", "5"}, 0, {}, nan_zeile.c_str()},
        // Just inside the fourth degree: the smallest A there is.
        Grad{"kleinstes_a",
             {"0x1p-16445", "0", "0", "0", "0"},
             4,
             {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
             "0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 "
             "0.000e+00 0.000e+00 0.000e+00 0.000e+00"}),
    [](const testing::TestParamInfo<Grad>& info) { return std::string(info.param.name); });

// "--" ends the options: what follows are coefficients, even when they look like options.
TEST(Befehlszeile, DoppelstrichBeendetDieOptionen)
{
    Lauf mit = starte_mit(programm, {"-r", "--", "1", "-10", "35", "-50", "24"});
    Lauf ohne = starte_mit(programm, {"-r", "1", "-10", "35", "-50", "24"});
    EXPECT_EQ(mit.status, 0);
    EXPECT_EQ(mit.ausgabe, ohne.ausgabe);
    // The double dash must work without -r too, where the coefficients lead to the transcript.
    EXPECT_EQ(starte_mit(programm, {"--", "1", "2", "3", "4", "5"}).status, 0);
}

TEST(Wurzeln, StellenNachOption)
{
    // The count may be given in three ways: as the word after -d, as the word after --digits, or
    // behind an equals sign. All three must print the same line.
    for (const std::vector<std::string>& option :
         {std::vector<std::string>{"-d", "3"}, std::vector<std::string>{"--digits", "3"},
          std::vector<std::string>{"--digits=3"}}) {
        std::vector<std::string> argumente{"-r"};
        argumente.insert(argumente.end(), option.begin(), option.end());
        for (const char* k : {"1", "-10", "35", "-50", "24"})
            argumente.push_back(k);
        Lauf lauf = starte_mit(programm, argumente);
        EXPECT_EQ(lauf.status, 0);
        // Centres to three decimals; each radius covers the rounding of its centre.
        EXPECT_EQ(lauf.ausgabe, "1.000e+00 0.000e+00 1.001e-03 2.000e+00 0.000e+00 2.001e-03 "
                                "3.000e+00 0.000e+00 3.001e-03 4.000e+00 0.000e+00 4.001e-03\n");
    }
    // The equation is x^2 (x - 1)(x - 2), whose first printed root is 0. With no decimals the
    // point disappears as well, which leaves "0e+00".
    Lauf null = starte_mit(programm, {"-r", "-d", "0", "1", "-3", "2", "0", "0"});
    EXPECT_EQ(null.status, 0);
    EXPECT_EQ(null.ausgabe.substr(0, 6), "0e+00 ");
}

// A reader that goes away ends the filter quietly: the input never ends, so the test ends only
// when the filter does.
TEST(Wurzeln, GeschlossenePipeEndetSofortUndStill)
{
    // The process number in the name keeps test processes that run at the same time apart.
    std::string fehler = (std::filesystem::temp_directory_path() /
                          ("quartic-pipe-" + std::to_string(getpid()) + ".txt"))
                             .string();
    // PIPESTATUS belongs to bash, hence the explicit bash -c instead of the shell that popen uses.
    // Entry 1 is the program, the second command of the pipe, whose status the shell would
    // otherwise not show, as the last command decides it.
    std::string befehl = "yes \"1 2 3 4 5\" | " + programm + " -r 2>" + fehler +
                         " | head -c1 >/dev/null; echo ${PIPESTATUS[1]}";
    std::FILE* p = popen(("bash -c '" + befehl + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char text[32] = {};
    ASSERT_NE(std::fgets(text, sizeof text, p), nullptr);
    pclose(p);
    // 141 is 128 + 13: the program died of SIGPIPE, as a filter should, and did not end with a
    // status of its own.
    EXPECT_EQ(std::string(text), "141\n");
    EXPECT_EQ(lies_datei(fehler), "");
    std::remove(fehler.c_str());
}

// A full disk ends every mode with status 2 and the reason of the failed write.
TEST(Wurzeln, VolleAusgabeInJederArt)
{
    // 20000 lines of ten bytes are 200000 bytes, far more than the 65536 the program may have read
    // when it stops.
    std::string viele;
    for (int i = 0; i < 20000; ++i)
        viele += "1 2 3 4 5\n";
    struct Art {
        std::vector<std::string> argumente;
        std::string eingabe;
    };
    // Covers the streams with and without -k, a single equation, the transcript from arguments and
    // from typed input, and the two texts of help and version. Short outputs matter here because a
    // buffered write may fail only at the final flush.
    for (const Art& art :
         {Art{{"-r"}, viele}, Art{{"-r", "-k"}, viele}, Art{{"-r", "1", "2", "3", "4", "5"}, ""},
          Art{{"1", "-1e208", "1e-3900", "0", "1e764"}, ""}, Art{{}, "1 2 3 4 5"},
          Art{{"--help"}, ""}, Art{{"--version"}, ""}}) {
        // Input comes from a file, since the bytes consumed can be told only there; through a pipe
        // gelesen would be -1.
        Lauf lauf = starte_mit(programm, art.argumente, art.eingabe, Eingabeweg::datei,
                               Ausgabeziel::dev_full);
        // Names the case in a failure message; the transcript from standard input has no argument
        // to show.
        std::string was = art.argumente.empty() ? "(transcript)" : art.argumente[0];
        EXPECT_EQ(lauf.status, 2) << was;
        EXPECT_EQ(meldungen(lauf.fehler), 1) << lauf.fehler;
        EXPECT_NE(ungebrochen(lauf.fehler).find(": No space left on device"), std::string::npos)
            << was << ": " << lauf.fehler;
        // It stops at the first failure: of 200000 bytes of input, at most one buffer is read.
        EXPECT_LE(lauf.gelesen, 65536) << was << ": stops at the first failure";
    }
}

// A 4097-byte word read from standard input: reading stops at byte 4097, so its length is
// not known; as an argument it is.
TEST(Wurzeln, UeberlangesWortNenntWasGelesenWurde)
{
    // 4097 is the smallest length over the limit.
    std::string wort(4097, '1');
    Lauf gelesen = starte_mit(programm, {"-r"}, "1 " + wort + " 3 4 5\n");
    EXPECT_NE(ungebrochen(gelesen.fehler).find("...\" (mehr als 4096 Bytes) ist zu lang.\n"),
              std::string::npos)
        << gelesen.fehler;
    Lauf argument = starte_mit(programm, {"-r", "1", wort, "3", "4", "5"});
    EXPECT_NE(ungebrochen(argument.fehler).find("...\" (4097 Bytes) ist laenger als 4096 Bytes.\n"),
              std::string::npos)
        << argument.fehler;
    // The length is said once.
    for (const Lauf* lauf : {&gelesen, &argument})
        EXPECT_EQ(ungebrochen(lauf->fehler).find("4096 Bytes"),
                  ungebrochen(lauf->fehler).rfind("4096 Bytes"))
            << lauf->fehler;
}

// Exact decimal arithmetic on printed numbers: d.ddd...e+XX as an integer and a power of ten.
struct Dezimal {
    // The digits printed by %.20Le are 21, more than a long double can hold exactly; __int128 has
    // room for them and for scaling, up to about 1.7e38.
    __int128 ziffern;
    int exponent; // value = ziffern * 10^exponent
};

// Expects a finite number with an exponent part, as the program prints it: the text behind the "e"
// is read without a check, and inf or nan would give nonsense. "-1.50e-01" becomes the digits 150
// with two of them after the point, so the exponent is -1 - 2 = -3 and the value -150 * 10^-3.
Dezimal dezimal(const std::string& text)
{
    Dezimal d{0, 0};
    std::size_t i = 0;
    bool negativ = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        ++i;
    int nach_punkt = 0;
    bool punkt = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            punkt = true;
            continue;
        }
        d.ziffern = d.ziffern * 10 + (text[i] - '0');
        nach_punkt += punkt ? 1 : 0;
    }
    d.exponent = std::atoi(text.c_str() + i + 1) - nach_punkt;
    // The sign is applied last, because the loop gathers the digits as a positive number.
    if (negativ)
        d.ziffern = -d.ziffern;
    return d;
}

// |x - k 10^-p| as a long double, exact but for the last rounding.
long double abstand(const Dezimal& x, long k, int p)
{
    // Both numbers are brought to the smaller power of ten, where they are whole and can be
    // subtracted without rounding. The printed 1.00000000000000000000e-01 is 10^20 * 10^-21;
    // against k = 1 and p = 1, k is multiplied by 10 twenty times, and the difference is 0. The
    // powers may not lie so far apart that the scaled numbers leave __int128.
    int gemeinsam = std::min(x.exponent, -p);
    __int128 a = x.ziffern;
    for (int i = gemeinsam; i < x.exponent; ++i)
        a *= 10;
    __int128 b = k;
    for (int i = gemeinsam; i < -p; ++i)
        b *= 10;
    __int128 d = a > b ? a - b : b - a;
    return static_cast<long double>(d) * powl(10.0L, gemeinsam);
}

// The roots are whole numbers in units of 10^-p, which keeps them exact: with p = 2 the entry 333
// stands for 3.33, a value that no binary number holds.
struct Getippt {
    const char* name;
    std::vector<std::string> woerter;           // the equation as typed, in decimal
    std::vector<std::pair<long, long>> wurzeln; // exact roots (re, im) in units of 10^-p
    int p;
};

class GetippteZahlen : public testing::TestWithParam<Getippt> {};

// Decimal coefficients that binary numbers cannot hold: each exact root of the equation as
// typed lies in its printed disk, with a margin for the reading of the radius.
TEST_P(GetippteZahlen, ExakteWurzelnImKreis)
{
    const Getippt& fall = GetParam();
    std::vector<std::string> argumente{"-r"};
    argumente.insert(argumente.end(), fall.woerter.begin(), fall.woerter.end());
    Lauf lauf = starte_mit(programm, argumente);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    // The printed words are kept as text: strtold would round the centres, and that error could be
    // as large as the disks being tested.
    std::vector<std::string> zahlen = woerter(lauf.ausgabe);
    ASSERT_EQ(zahlen.size(), 12u);
    // As each disk is used once, a double root must find two of them.
    std::vector<bool> vergeben(4, false);
    for (const auto& [re, im] : fall.wurzeln) {
        bool drin = false;
        for (std::size_t j = 0; j < 4 && !drin; ++j) {
            // Reading the radius and taking hypot both round; the factors 1 + 2^-62 here and 1 -
            // 2^-62 below allow for that, so a root on the very edge does not fail.
            long double radius = std::strtold(zahlen[3 * j + 2].c_str(), nullptr) * (1 + 0x1p-62L);
            long double a = abstand(dezimal(zahlen[3 * j]), re, fall.p);
            long double b = abstand(dezimal(zahlen[3 * j + 1]), im, fall.p);
            if (!vergeben[j] && std::hypot(a, b) * (1 - 0x1p-62L) <= radius)
                drin = vergeben[j] = true;
        }
        EXPECT_TRUE(drin) << re << " " << im << " 10^-" << fall.p << "\n" << lauf.ausgabe;
    }
}

// The coefficients follow from the roots: 3.33 + 3.34 + 3.36 + 3.36 = 13.39 gives the second word
// of nahe_wurzeln as -13.39. When adding a case, work out the products exactly in decimal, because
// even a change in the last digit moves close roots noticeably.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GetippteZahlen,
    testing::Values(
        // (x - 0.1)(x - 0.2)(x - 0.3)(x - 0.4)
        Getippt{
            "zehntel", {"1", "-1", "0.35", "-0.05", "0.0024"}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1},
        // (x - 0.7)(x + 1.3)(x^2 + 0.2x + 0.05)
        Getippt{"mit_paar",
                {"1", "0.8", "-0.74", "-0.152", "-0.0455"},
                {{7, 0}, {-13, 0}, {-1, 2}, {-1, -2}},
                1},
        // (x - 0.001)(x - 0.002)(x - 0.003)(x - 0.004), times 0.3
        Getippt{"tausendstel",
                {"0.3", "-0.003", "1.05e-5", "-1.5e-8", "7.2e-12"},
                {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
                3},
        // A double root 0.3 and 0.1 +- 0.1i: (x - 0.3)^2 (x^2 - 0.2x + 0.02)
        Getippt{"doppelt",
                {"1", "-0.8", "0.23", "-0.03", "0.0018"},
                {{3, 0}, {3, 0}, {1, 1}, {1, -1}},
                1},
        // Close roots: here the rounding of the coefficients moves them by far more than the
        // disks of the binary equation would allow.
        Getippt{"nahe_wurzeln",
                {"1", "-13.39", "67.2342", "-150.042816", "125.56518912"},
                {{333, 0}, {334, 0}, {336, 0}, {336, 0}},
                2},
        Getippt{"nahe_negative",
                {"1", "4.51", "7.6274", "5.733056", "1.61591808"},
                {{-114, 0}, {-113, 0}, {-112, 0}, {-112, 0}},
                2}),
    [](const testing::TestParamInfo<Getippt>& info) { return std::string(info.param.name); });

// A word that underflows to 0 is not an exact 0: the disks hold the roots of x^4 + 1e-5000,
// of size 1e-1250.
TEST(Wurzeln, UnterlaufIstKeineGenaueNull)
{
    // 1e-5000 is below the smallest long double, so it reads as 0, and taking that 0 at its word
    // would give a fourfold root 0 with radius 0.
    Lauf lauf = starte_mit(programm, {"-r", "1", "0", "0", "0", "1e-5000"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    std::vector<std::string> zahlen = woerter(lauf.ausgabe);
    ASSERT_EQ(zahlen.size(), 12u);
    for (std::size_t j = 0; j < 4; ++j) {
        long double radius = std::strtold(zahlen[3 * j + 2].c_str(), nullptr);
        long double mitte = std::hypot(std::strtold(zahlen[3 * j].c_str(), nullptr),
                                       std::strtold(zahlen[3 * j + 1].c_str(), nullptr));
        EXPECT_GT(radius, 0);
        // The point of the circle |x| = 1e-1250 farthest from the centre lies at the centre's
        // distance from 0 plus 1e-1250. A radius of at least that sum holds the whole circle and
        // with it all four roots, wherever they lie on it.
        EXPECT_GE(radius, mitte + 1e-1250L) << lauf.ausgabe;
    }
}

} // namespace
