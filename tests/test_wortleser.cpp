// Reading coefficient words: numbers, non-numbers and the end of input.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "lesbare_namen.h"
#include "wortleser.h"

namespace {

// Feeds byte strings through temporary files to lies_wort and compares status, value and stored
// word with expected results. The table cases each read one word from a fresh stream; the later
// tests read several words in a row, probe the length limit and provoke a read error. Consecutive
// calls share nothing but the stream position, so every stream is rewound before its first read.
// Each test closes its own stream, which also deletes the temporary file.
std::FILE* quelle_aus(const std::string& text)
{
    std::FILE* datei = std::tmpfile();
    // Writing by size rather than up to a terminator lets the NUL inside an input reach the
    // reader.
    std::fwrite(text.data(), 1, text.size(), datei);
    // A stream opened for update needs a repositioning between writing and reading; this one also
    // returns to the first byte.
    std::rewind(datei);
    return datei;
}

struct Wortfall {
    std::string eingabe;
    Wortstatus status;
    long double wert; // compared when the status is zahl and the value is not NaN
    // The bytes expected in the result, without surrounding whitespace; a refused word is kept
    // whole, so "2x" yields "2x" and not "2".
    std::string wort;
};

// Printable bytes as they are, the others as \xNN.
void PrintTo(const Wortfall& f, std::ostream* aus)
{
    static const char ziffern[] = "0123456789abcdef";
    for (char c : f.eingabe) {
        // Where char is signed, 0xff would be negative and its shift would index before the
        // digits; as unsigned it gives 15 and 15, printed as \xff.
        unsigned char b = static_cast<unsigned char>(c);
        // The range starts above the space 0x20, so blanks in an input show up as \x20.
        if (b >= 0x21 && b <= 0x7e)
            *aus << c;
        else
            *aus << "\\x" << ziffern[b >> 4] << ziffern[b & 15];
    }
}

class Wort : public testing::TestWithParam<Wortfall> {};

TEST_P(Wort, ErsterWort)
{
    const Wortfall& fall = GetParam();
    std::FILE* quelle = quelle_aus(fall.eingabe);
    Wortergebnis ergebnis = lies_wort(quelle);
    std::fclose(quelle);
    EXPECT_EQ(ergebnis.status, fall.status);
    // Built from pointer and length, so "1", NUL, "2" compares as three bytes instead of ending at
    // the NUL.
    EXPECT_EQ(std::string(ergebnis.wort, ergebnis.laenge), fall.wort);
    if (fall.status == Wortstatus::zahl) {
        // NaN is unequal even to itself, so an equality check could not pass here.
        if (std::isnan(fall.wert))
            EXPECT_TRUE(std::isnan(ergebnis.wert));
        else
            EXPECT_EQ(ergebnis.wert, fall.wert);
    }
}

const long double inf = HUGE_VALL;

// Finite non-zero values are exactly representable, which permits comparison without tolerance:
// -0x1.4p3 is -(1 + 4/16) * 8 = -10. Overflow and underflow still count as numbers, giving
// infinity and 0.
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
    // Any status other than zahl ends the loop, so a word refused too early shows up as a shorter
    // vector.
    for (Wortergebnis w = lies_wort(quelle); w.status == Wortstatus::zahl; w = lies_wort(quelle))
        werte.push_back(w.wert);
    std::fclose(quelle);
    EXPECT_EQ(werte, (std::vector<long double>{1, -10, 35, -50, 24}));
}

struct Laengenfall {
    // Length of the word before its final digit 7; the word read has one byte more. It must be at
    // least 2, because the prefix "0." is subtracted from it.
    std::size_t laenge;
    Wortstatus status;
};

void PrintTo(const Laengenfall& f, std::ostream* aus)
{
    *aus << f.laenge + 1 << " bytes";
}

class Wortlaenge : public testing::TestWithParam<Laengenfall> {};

// Up to the limit a word is read whole; one byte more is refused at once, and nothing after that
// byte is read.
TEST_P(Wortlaenge, GrenzeBeiViertausendSechsundneunzig)
{
    std::string wort = "0." + std::string(GetParam().laenge - 2, '5');
    std::FILE* quelle = quelle_aus(wort + "7 rest");
    Wortergebnis w = lies_wort(quelle);
    EXPECT_EQ(w.status, GetParam().status);
    if (w.status == Wortstatus::zahl) {
        EXPECT_EQ(w.laenge, GetParam().laenge + 1);
    } else {
        EXPECT_EQ(w.laenge, wort_hoechstens);
        // ftell reports the bytes consumed, not those buffered by the library, so it must be asked
        // before the stream is closed.
        EXPECT_EQ(std::ftell(quelle), static_cast<long>(wort_hoechstens + 1))
            << "nothing after the first byte beyond the limit is read";
    }
    std::fclose(quelle);
}

INSTANTIATE_TEST_SUITE_P(Laengen, Wortlaenge,
                         testing::Values(Laengenfall{wort_hoechstens - 1, Wortstatus::zahl},
                                         Laengenfall{wort_hoechstens, Wortstatus::zu_lang},
                                         Laengenfall{100000, Wortstatus::zu_lang}),
                         [](const testing::TestParamInfo<Laengenfall>& info) {
                             // The test framework requires unique names of letters, digits and
                             // underscores; 100000 becomes laenge_100001.
                             return "laenge_" + std::to_string(info.param.laenge + 1);
                         });

TEST(Wort, LesefehlerIstNichtDasEnde)
{
    // On Linux a directory can be opened for reading, but the first read fails with EISDIR, which
    // gives a real read error without special hardware.
    std::FILE* verzeichnis = std::fopen("/", "r");
    ASSERT_NE(verzeichnis, nullptr);
    Wortergebnis w = lies_wort(verzeichnis);
    EXPECT_EQ(w.status, Wortstatus::lesefehler);
    EXPECT_EQ(w.fehler, EISDIR);
    std::fclose(verzeichnis);
}

} // namespace
