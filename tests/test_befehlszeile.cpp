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
#include <vector>

#include "bekannte_wurzeln.h"
#include "lesbare_namen.h"
#include "prozess.h"

namespace {

const std::string programm = QUARTIC_PROGRAMM;
const std::filesystem::path faelle = TRANSKRIPT_VERZEICHNIS;
const std::string prompts = "Wert von A ? Wert von B ? Wert von C ? Wert von D ? Wert von E ? ";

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
        for (const char* teil : {"Aufruf: quartic", "-r, --roots", "-h, --help", "--version",
                                 "4096 Bytes", "Rueckgabewert", "0 bei Erfolg", "2 wenn"})
            EXPECT_NE(lauf.ausgabe.find(teil), std::string::npos) << teil;
    }
}

TEST(Befehlszeile, VersionAusDemProjekt)
{
    Lauf lauf = starte_mit(programm, {"--version"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.ausgabe, std::string("quartic ") + QUARTIC_VERSION + "\n");
}

struct Fehlaufruf {
    const char* name;
    std::vector<std::string> argumente;
    const char* meldung_enthaelt;
};

class Fehlaufrufe : public testing::TestWithParam<Fehlaufruf> {};

TEST_P(Fehlaufrufe, EineZeileUndStatusEins)
{
    Lauf lauf = starte_mit(programm, GetParam().argumente, "1 -10 35 -50 24\n");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "") << "nothing read, nothing written";
    EXPECT_EQ(meldungen(lauf.fehler), 1) << lauf.fehler;
    EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
    EXPECT_NE(ungebrochen(lauf.fehler).find(GetParam().meldung_enthaelt), std::string::npos)
        << lauf.fehler;
}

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
        Fehlaufruf{"wurzeln_unendlich", {"--roots", "1", "2", "nan", "4", "5"}, "endliche Zahl"}),
    [](const testing::TestParamInfo<Fehlaufruf>& info) { return std::string(info.param.name); });

// Five arguments give the transcript of the same typed input, without the prompts.
class Argumente : public testing::TestWithParam<std::string> {};

TEST_P(Argumente, GebenDasTranskriptOhnePrompts)
{
    std::string eingabe = lies_datei((faelle / (GetParam() + ".in")).string());
    Lauf getippt = starte(programm, eingabe);
    ASSERT_EQ(getippt.ausgabe.substr(0, prompts.size()), prompts);
    Lauf lauf = starte_mit(programm, woerter(eingabe));
    EXPECT_EQ(lauf.ausgabe, getippt.ausgabe.substr(prompts.size()));
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
}

INSTANTIATE_TEST_SUITE_P(Faelle, Argumente,
                         testing::Values("roots-1234", "coeffs-12345", "negative-lead", "huge",
                                         "tiny-leading", "hex-and-exponent", "infinity-word"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return testname(info.param);
                         });

TEST(Argumente, OhneArgumenteWieBisher)
{
    std::string erwartet = lies_datei((faelle / "roots-1234.out").string());
    EXPECT_EQ(starte_mit(programm, {}, "1 -10 35 -50 24").ausgabe, erwartet);
}

// One line of the roots-only mode: four roots, each centre and radius.
struct Wurzelzeile {
    bool gelesen = false;
    Zahl mitte[4];
    long double radius[4] = {};
};

Wurzelzeile lies_wurzelzeile(const std::string& zeile)
{
    Wurzelzeile w;
    const char* p = zeile.c_str();
    long double zahl[12];
    for (long double& x : zahl) {
        char* ende = nullptr;
        x = std::strtold(p, &ende);
        if (ende == p)
            return w;
        p = ende;
    }
    if (*p != '\0')
        return w;
    for (int i = 0; i < 4; ++i) {
        w.mitte[i] = {zahl[3 * i], zahl[3 * i + 1]};
        w.radius[i] = zahl[3 * i + 2];
    }
    w.gelesen = true;
    return w;
}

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
    Lauf lauf = starte_mit(programm, {"-r", "1", "-10", "35", "-50", "24"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
    ASSERT_EQ(zeilen(lauf.ausgabe), 1);
    // Twelve numbers in %.20Le, separated by single blanks.
    EXPECT_EQ(lauf.ausgabe.substr(0, 54), "1.00000000000000000000e+00 0.00000000000000000000e+00 ");
    EXPECT_EQ(std::count(lauf.ausgabe.begin(), lauf.ausgabe.end(), ' '), 11);
    Wurzelzeile w = lies_wurzelzeile(zeilen_von(lauf.ausgabe)[0]);
    ASSERT_TRUE(w.gelesen) << lauf.ausgabe;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.mitte[i], Zahl(i + 1, 0));
        EXPECT_GT(w.radius[i], 0);
        EXPECT_LT(w.radius[i], 1e-18L);
    }
    EXPECT_EQ(starte_mit(programm, {"--roots", "1", "-10", "35", "-50", "24"}).ausgabe,
              lauf.ausgabe);
}

struct Wurzelstrom {
    const char* name;
    std::vector<std::string> optionen;
    std::string eingabe;
    int status;
    int zeilen;                         // output lines, nan lines included
    std::vector<int> nan_zeilen;        // which output lines (from 1) are twelve nan
    std::vector<const char*> meldungen; // one message containing each, in this order
};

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
        bool nan = std::find(fall.nan_zeilen.begin(), fall.nan_zeilen.end(), nummer) !=
                   fall.nan_zeilen.end();
        if (nan) {
            EXPECT_EQ(zeile, nan_zeile);
        } else {
            EXPECT_TRUE(lies_wurzelzeile(zeile).gelesen) << zeile;
        }
    }
    EXPECT_EQ(meldungen(lauf.fehler), static_cast<int>(fall.meldungen.size())) << lauf.fehler;
    EXPECT_TRUE(hoechstens_80_spalten(lauf.fehler)) << lauf.fehler;
    std::string fehler = ungebrochen(lauf.fehler);
    std::size_t ab = 0;
    for (const char* teil : fall.meldungen) {
        std::size_t wo = fehler.find(teil, ab);
        EXPECT_NE(wo, std::string::npos) << teil << " in " << lauf.fehler;
        ab = wo == std::string::npos ? ab : wo;
    }
}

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
        Wurzelstrom{"a_null", {}, "0 1 2 3 4\n", 1, 0, {}, {"Zeile 1, Koeffizient A"}},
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
                    "1 x 3 4 5\n0 1 2 3 4\n1 2\n# skip\n1 2 3 4 5 6\n1 2 3 4 5\n",
                    1,
                    5,
                    {1, 2, 3, 4},
                    {"Zeile 1, Koeffizient B", "Zeile 2, Koeffizient A", "Zeile 3: 2 Woerter",
                     "Zeile 5: mehr als fuenf"}},
        Wurzelstrom{"weiter_ohne_fehler", {"-k"}, "1 2 3 4 5\n", 0, 1, {}, {}},
        Wurzelstrom{"ueberlanges_wort_beendet",
                    {"-k"},
                    "1 2 3 4 5\n1 " + std::string(5000, '7') + " 3 4 5\n1 2 3 4 5\n",
                    1,
                    1,
                    {},
                    {"(mehr als 4096 Bytes) ist laenger als 4096 Bytes"}}),
    [](const testing::TestParamInfo<Wurzelstrom>& info) { return std::string(info.param.name); });

// 200 equations with known roots in one run: every exact root in its printed disk, every root
// right to 1e-6, and simple well-separated ones near the limit of extended precision.
TEST(Wurzeln, ZweihundertBekannteGleichungen)
{
    Zufall z{3};
    auto zufall = [&](long von, long bis) { return z.zwischen(von, bis); };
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
        bool getrennt = true;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                getrennt = getrennt && (w[i] != w[j] || (art == 2 && i == 0 && j == 1));
        if (!getrennt)
            continue;
        Koeffizienten k = koeffizienten_aus(w, zufall(0, 1) == 0 ? 1 : -0.75L);
        char zeile[200];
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
        GenaueVier genau = genaue_wurzeln(gleichungen[g], bekannt[g]);
        Vier exakt = naeherungen(genau);
        Vier mitten{w.mitte[0], w.mitte[1], w.mitte[2], w.mitte[3]};
        Zuordnung z = ordne_zu(exakt, mitten);
        EXPECT_LE(z.relativ, 1e-6L) << ausgabe[g];
        for (int i = 0; i < 4; ++i) {
            int j = z.zu[i];
            long double groesse = std::abs(exakt[i]);
            // Reading the printed centre back rounds it by up to half a unit of its last bit.
            long double lesefehler = 0x1p-63L * std::abs(mitten[j]);
            EXPECT_LE(genau[i].abstand(mitten[j]), w.radius[j] + lesefehler) << ausgabe[g];
            bool einfach = true;
            for (int k = 0; k < 4; ++k)
                einfach = einfach && (k == i || std::abs(exakt[k] - exakt[i]) > 1e-3L * groesse);
            if (einfach) {
                EXPECT_LE(genau[i].abstand(mitten[j]), 1e-18L * groesse) << ausgabe[g];
                EXPECT_LE(w.radius[j], 1e-18L * groesse) << ausgabe[g];
            }
        }
    }
}

} // namespace
