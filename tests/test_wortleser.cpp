// Reading coefficient words: numbers, non-numbers and the end of input.
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "wortleser.h"

namespace {

std::FILE* quelle_aus(const std::string& text)
{
    std::FILE* datei = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), datei);
    std::rewind(datei);
    return datei;
}

struct Wortfall {
    std::string eingabe;
    Wortstatus status;
    long double wert; // compared when the status is zahl and the value is not NaN
    std::string wort;
};

class Wort : public testing::TestWithParam<Wortfall> {};

TEST_P(Wort, ErsterWort)
{
    const Wortfall& fall = GetParam();
    std::FILE* quelle = quelle_aus(fall.eingabe);
    Wortergebnis ergebnis = lies_wort(quelle);
    std::fclose(quelle);
    EXPECT_EQ(ergebnis.status, fall.status);
    EXPECT_EQ(std::string(ergebnis.wort, ergebnis.laenge), fall.wort);
    if (fall.status == Wortstatus::zahl) {
        if (std::isnan(fall.wert))
            EXPECT_TRUE(std::isnan(ergebnis.wert));
        else
            EXPECT_EQ(ergebnis.wert, fall.wert);
    }
}

const long double inf = HUGE_VALL;

INSTANTIATE_TEST_SUITE_P(
    Eingaben, Wort,
    testing::Values(Wortfall{"1", Wortstatus::zahl, 1, "1"},
                    Wortfall{" \t\n\r\v\f-2.5 rest", Wortstatus::zahl, -2.5L, "-2.5"},
                    Wortfall{"+24.", Wortstatus::zahl, 24, "+24."},
                    Wortfall{".5", Wortstatus::zahl, 0.5L, ".5"},
                    Wortfall{"3.5e1", Wortstatus::zahl, 35, "3.5e1"},
                    Wortfall{"-5E1", Wortstatus::zahl, -50, "-5E1"},
                    Wortfall{"-0x1.4p3", Wortstatus::zahl, -10, "-0x1.4p3"},
                    Wortfall{"0X1P-2", Wortstatus::zahl, 0.25L, "0X1P-2"},
                    Wortfall{"INF", Wortstatus::zahl, inf, "INF"},
                    Wortfall{"-Infinity", Wortstatus::zahl, -inf, "-Infinity"},
                    Wortfall{"1e5000", Wortstatus::zahl, inf, "1e5000"},
                    Wortfall{"1e-5000", Wortstatus::zahl, 0, "1e-5000"},
                    Wortfall{"nAn", Wortstatus::zahl, NAN, "nAn"},
                    Wortfall{"nan(123)", Wortstatus::zahl, NAN, "nan(123)"},
                    Wortfall{"1,5", Wortstatus::keine_zahl, 0, "1,5"},
                    Wortfall{"2x", Wortstatus::keine_zahl, 0, "2x"},
                    Wortfall{"1e", Wortstatus::keine_zahl, 0, "1e"},
                    Wortfall{"+", Wortstatus::keine_zahl, 0, "+"},
                    Wortfall{"3.4.5", Wortstatus::keine_zahl, 0, "3.4.5"},
                    Wortfall{"0x", Wortstatus::keine_zahl, 0, "0x"},
                    Wortfall{"0x.p1", Wortstatus::keine_zahl, 0, "0x.p1"},
                    Wortfall{"infinit", Wortstatus::keine_zahl, 0, "infinit"},
                    Wortfall{std::string("1\0002", 3), Wortstatus::keine_zahl, 0,
                             std::string("1\0002", 3)},
                    Wortfall{"\xff\xfe", Wortstatus::keine_zahl, 0, "\xff\xfe"},
                    Wortfall{"", Wortstatus::ende, 0, ""},
                    Wortfall{" \n\t\n", Wortstatus::ende, 0, ""}));

TEST(Wort, LiestWoerterNacheinanderUndDannDasEnde)
{
    std::FILE* quelle = quelle_aus("1\n\n  -10\t35\r\n-50 24");
    std::vector<long double> werte;
    for (Wortergebnis w = lies_wort(quelle); w.status == Wortstatus::zahl; w = lies_wort(quelle))
        werte.push_back(w.wert);
    std::fclose(quelle);
    EXPECT_EQ(werte, (std::vector<long double>{1, -10, 35, -50, 24}));
}

TEST(Wort, SehrLangeWoerter)
{
    std::string ziffern(100000, '9');
    std::FILE* quelle = quelle_aus(ziffern + " 1" + ziffern + "x");
    Wortergebnis lang = lies_wort(quelle);
    EXPECT_EQ(lang.status, Wortstatus::zahl);
    EXPECT_EQ(lang.laenge, ziffern.size());
    EXPECT_TRUE(std::isinf(lang.wert));
    Wortergebnis kaputt = lies_wort(quelle);
    EXPECT_EQ(kaputt.status, Wortstatus::keine_zahl);
    EXPECT_EQ(kaputt.laenge, ziffern.size() + 2);
    std::fclose(quelle);
}

} // namespace
