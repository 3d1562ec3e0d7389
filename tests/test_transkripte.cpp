// Byte-exact transcripts of the built program, its refusals and its write errors.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "prozess.h"

namespace {

const std::string programm = QUARTIC_PROGRAMM;
const std::filesystem::path faelle = TRANSKRIPT_VERZEICHNIS;

std::vector<std::string> alle_faelle()
{
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(faelle))
        if (eintrag.path().extension() == ".in")
            namen.push_back(eintrag.path().stem().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

int zeilen(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class Transkript : public testing::TestWithParam<std::string> {};

TEST_P(Transkript, StimmtByteFuerByte)
{
    const std::filesystem::path basis = faelle / GetParam();
    std::string eingabe = lies_datei(basis.string() + ".in");
    std::string erwartet = lies_datei(basis.string() + ".out");
    int erwarteter_status = std::stoi(lies_datei(basis.string() + ".status"));

    Lauf lauf = starte(programm, eingabe);

    EXPECT_EQ(lauf.ausgabe, erwartet) << erster_unterschied(erwartet, lauf.ausgabe);
    EXPECT_EQ(lauf.status, erwarteter_status);
    if (erwarteter_status == 0) {
        EXPECT_EQ(lauf.fehler, "");
    } else {
        EXPECT_EQ(zeilen(lauf.fehler), 1) << lauf.fehler;
        EXPECT_EQ(lauf.fehler.substr(0, 9), "quartic: ");
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Transkript, testing::ValuesIn(alle_faelle()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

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
    const char* prompts;  // standard output: the prompts written before the refusal
    std::vector<std::string> meldung_enthaelt;
    bool komma_hinweis;
};

class Abgelehnt : public testing::TestWithParam<Ablehnung> {};

TEST_P(Abgelehnt, NenntKoeffizientUndWort)
{
    const Ablehnung& fall = GetParam();
    Lauf lauf = starte(programm, fall.eingabe);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, fall.prompts);
    EXPECT_EQ(zeilen(lauf.fehler), 1) << lauf.fehler;
    for (const std::string& teil : fall.meldung_enthaelt)
        EXPECT_NE(lauf.fehler.find(teil), std::string::npos) << teil << " in " << lauf.fehler;
    EXPECT_EQ(lauf.fehler.find("Dezimalpunkt") != std::string::npos, fall.komma_hinweis)
        << lauf.fehler;
}

const char* const bis_a = "Wert von A ? ";
const char* const bis_b = "Wert von A ? Wert von B ? ";
const char* const bis_e = "Wert von A ? Wert von B ? Wert von C ? Wert von D ? Wert von E ? ";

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
        Ablehnung{"nul_byte", std::string("1 2\0003 4 5 6", 11), bis_b, {"Koeffizient B", "\\x00"}, false},
        Ablehnung{"zu_kurz", "1 2 3 4", bis_e, {"Koeffizienten E", "endet"}, false},
        Ablehnung{"leer", "", bis_a, {"Koeffizienten A", "endet"}, false},
        Ablehnung{"a_null", "0 1 2 3 4", bis_a, {"A darf", "nicht 0", "1e-12"}, false},
        Ablehnung{"a_minus_null", "-0 1 2 3 4", bis_a, {"A darf", "nicht 0"}, false},
        Ablehnung{"a_nan", "NaN 1 2 3 4", bis_a, {"A darf", "nicht 0"}, false}),
    [](const testing::TestParamInfo<Ablehnung>& info) { return std::string(info.param.name); });

} // namespace
