// Command-line options of quartic.
#include "befehlszeile.h"

#include <cstdio>
#include <cstring>

#include "koeffizient.h"
#include "meldung.h"
#include "sprache.h"
#include "wortleser.h"

#ifndef QUARTIC_VERSION
// Stands in when the build passes no QUARTIC_VERSION. A value given by the build must be a string,
// because schreibe_version prints it with %s.
#define QUARTIC_VERSION "unbekannt"
#endif

namespace {

bool ist_ziffer(char z)
{
    // A plain range comparison does not depend on the locale and accepts negative char values,
    // which isdigit would not.
    return z >= '0' && z <= '9';
}

bool ist_option(const char* wort)
{
    // The tests run from left to right, so wort[1] is read only once wort[0] is known to be a
    // minus sign, and an empty word is never read past its end. -5 and -.5 count as coefficients
    // here, and so does a lone minus sign.
    if (wort[0] != '-' || wort[1] == '\0' || ist_ziffer(wort[1]) || wort[1] == '.')
        return false;
    // Words such as -inf start like an option but are numbers as a whole. Only the verdict of
    // ist_zahl counts here; the value is dropped.
    long double wert = 0;
    return !ist_zahl(wort, std::strlen(wort), &wert);
}

bool gleich(const char* wort, const char* kurz, const char* lang)
{
    // kurz is nullptr for an option without a short form, and strcmp must not be given that.
    return (kurz != nullptr && std::strcmp(wort, kurz) == 0) || std::strcmp(wort, lang) == 0;
}

// Returned wherever the command line is refused, after melde has written the message. It carries
// no coefficients, so nothing read up to the error reaches the caller.
constexpr Aufruf abgelehnt{Aufruf::Art::fehler, {}, 0, false, stellen_vorgabe};

// One message: the text, the word in quotes (unless nullptr) and, for an option within a word
// of several, that word.
void melde(const char* meldung, const char* wort, const char* in = nullptr)
{
    Meldung m;
    m.text("quartic: %s", meldung);
    if (wort != nullptr)
        m.zitat(wort, std::strlen(wort), false);
    if (in != nullptr) {
        m.text(" in ");
        m.zitat(in, std::strlen(in), false);
    }
    m.text(uebersetzt(" (quartic --help zeigt den Aufruf)."));
    m.schreibe();
}

// The count of decimals after -d: a whole number from 0 to 20.
bool lies_stellen(const char* wort, int* stellen)
{
    // The digit test also refuses the empty word that naechstes returns when the count is missing.
    // At most two characters keep n at 99 or below, so the sum cannot overflow; 007 is refused for
    // its length.
    if (!ist_ziffer(wort[0]) || std::strlen(wort) > 2)
        return false;
    int n = 0;
    for (const char* z = wort; *z != '\0'; ++z) {
        if (!ist_ziffer(*z))
            return false;
        n = n * 10 + (*z - '0');
    }
    // For 20 the loop gives 2, then 2 * 10 + 0 = 20, which passes; 21 is refused. *stellen is
    // written only after this test, so a refused count leaves it unchanged.
    if (n > stellen_hoechstens)
        return false;
    *stellen = n;
    return true;
}

// The help in the user's language.
void zeige_hilfe(const char* text)
{
    std::fputs(uebersetzt(text), stdout);
}

// What the options asked for besides the fields of Aufruf.
struct Schalter {
    bool hilfe = false;
    bool version = false;
    bool wurzeln = false;
    // Needed besides Aufruf::stellen because -d 20 yields the same number as the default, yet must
    // still be refused without -r.
    bool stellen_gesetzt = false;
};

// Takes the count of -d; false after its message.
bool nimm_stellen(const char* anzahl, Aufruf* aufruf, Schalter* schalter)
{
    if (!lies_stellen(anzahl, &aufruf->stellen)) {
        // The range in this text is written out by hand and has to follow stellen_hoechstens, as
        // does the help text.
        melde(uebersetzt("-d (--digits) erwartet eine ganze Zahl von 0 bis 20 als Anzahl der "
                         "Nachkommastellen, nicht "),
              anzahl);
        return false;
    }
    schalter->stellen_gesetzt = true;
    return true;
}

// The argument after argv[*i], which it then consumes; "" when there is none.
const char* naechstes(int argc, char** argv, int* i)
{
    // Advancing *i moves the loop index of lies_befehlszeile, so the count is not read again as a
    // coefficient. The next argument is taken whatever it looks like: in -d -r the word -r becomes
    // the count and is refused.
    return *i + 1 < argc ? argv[++*i] : "";
}

// A long option, or a short one standing alone; false after its message.
bool lange_option(int argc, char** argv, int* i, Aufruf* aufruf, Schalter* schalter)
{
    const char* wort = argv[*i];
    if (gleich(wort, "-h", "--help")) {
        schalter->hilfe = true;
    } else if (gleich(wort, nullptr, "--version")) {
        schalter->version = true;
    } else if (gleich(wort, "-r", "--roots")) {
        schalter->wurzeln = true;
    } else if (gleich(wort, "-k", "--keep-going")) {
        aufruf->weiter = true;
    } else if (std::strncmp(wort, "--digits=", 9) == 0) {
        // The prefix has 9 characters, so wort + 9 is the count itself. For --digits= with nothing
        // after it that is the empty word, which lies_stellen refuses.
        return nimm_stellen(wort + 9, aufruf, schalter);
    } else if (gleich(wort, "-d", "--digits")) {
        return nimm_stellen(naechstes(argc, argv, i), aufruf, schalter);
    } else {
        melde(uebersetzt("unbekannte Option "), wort);
        return false;
    }
    return true;
}

// Short options bundled in one word as getopt reads them (-rk, -rkd 6, -rkd6): -d takes the
// rest of the word as its count, or else the next argument. False after its message.
bool kurze_optionen(int argc, char** argv, int* i, Aufruf* aufruf, Schalter* schalter)
{
    const char* wort = argv[*i];
    for (const char* z = wort + 1; *z != '\0'; ++z) {
        switch (*z) {
        case 'h':
            schalter->hilfe = true;
            break;
        case 'r':
            schalter->wurzeln = true;
            break;
        case 'k':
            aufruf->weiter = true;
            break;
        case 'd':
            // Returning here ends the bundle, since whatever follows d belongs to the count. In
            // -rkd6 the count is 6, in -rkd it is the next argument, and in -dk it is k, which is
            // refused.
            return nimm_stellen(z[1] != '\0' ? z + 1 : naechstes(argc, argv, i), aufruf, schalter);
        default: {
            // An unknown first letter: the word is no bundle of known options.
            if (z == wort + 1) {
                melde(uebersetzt("unbekannte Option "), wort);
                return false;
            }
            // Rebuilds the single letter as an option of its own, so that -rx is reported as -x in
            // -rx.
            const char buchstabe[3] = {'-', *z, '\0'};
            melde(uebersetzt("unbekannte Option "), buchstabe, wort);
            return false;
        }
        }
    }
    return true;
}

// One word of options; false after its message.
bool option(int argc, char** argv, int* i, Aufruf* aufruf, Schalter* schalter)
{
    const char* wort = argv[*i];
    // ist_option has ruled out an empty wort[1], so reading wort[2] stays within the word. -r goes
    // to lange_option and -rk to kurze_optionen; -help is a bundle too, and fails at its e.
    bool buendel = wort[1] != '-' && wort[2] != '\0';
    return buendel ? kurze_optionen(argc, argv, i, aufruf, schalter)
                   : lange_option(argc, argv, i, aufruf, schalter);
}

} // namespace

// Words are sorted into options and coefficients first, in any order, and the combination is
// judged only after the loop. The pointers in zahlen point into argv, which must therefore outlive
// the result.
Aufruf lies_befehlszeile(int argc, char** argv)
{
    Aufruf aufruf{Aufruf::Art::transkript, {}, 0, false, stellen_vorgabe};
    Schalter schalter;
    bool optionen_zu_ende = false;
    int woerter = 0;
    for (int i = 1; i < argc; ++i) {
        char* wort = argv[i];
        // Once -- has been seen, every word is a coefficient, including a second --.
        if (optionen_zu_ende || !ist_option(wort)) {
            // Words past the fifth are counted but not stored: the array is not overrun, and the
            // message below can name the real number.
            if (woerter < 5)
                aufruf.zahlen[woerter] = wort;
            ++woerter;
        } else if (std::strcmp(wort, "--") == 0) {
            optionen_zu_ende = true;
        } else if (!option(argc, argv, &i, &aufruf, &schalter)) {
            return abgelehnt;
        }
    }
    // Help comes before version, and both come before the checks below, so --help -k 1 2 still
    // shows the help. An unknown option has already ended the loop with a refusal.
    if (schalter.hilfe)
        return {Aufruf::Art::hilfe, {}, 0, false, stellen_vorgabe};
    if (schalter.version)
        return {Aufruf::Art::version, {}, 0, false, stellen_vorgabe};
    if (!schalter.wurzeln && (aufruf.weiter || schalter.stellen_gesetzt)) {
        melde(uebersetzt("-k und -d gelten nur zusammen mit -r"), nullptr);
        return abgelehnt;
    }
    // No words at all is valid too: the equation is then read from the input instead of the
    // arguments.
    if (woerter != 0 && woerter != 5) {
        char meldung[96];
        // The translated text serves as the format, so each translation must keep exactly one %d.
        // snprintf cuts a text that is too long for the buffer and still terminates it.
        std::snprintf(meldung, sizeof meldung,
                      uebersetzt("Es werden fuenf Koeffizienten A B C D E erwartet, nicht %d"),
                      woerter);
        melde(meldung, nullptr);
        return abgelehnt;
    }
    aufruf.anzahl = woerter;
    aufruf.art = schalter.wurzeln ? Aufruf::Art::wurzeln : Aufruf::Art::transkript;
    return aufruf;
}

void schreibe_hilfe()
{
    // The limits and defaults named here are plain text and must be changed together with
    // stellen_vorgabe, stellen_hoechstens and the option handling above.
    zeige_hilfe("Aufruf: quartic [A B C D E]\n"
                "        quartic -r [-k] [-d N] [A B C D E]\n"
                "        quartic -h | --help | --version\n"
                "\n"
                "Loest A*x^4 + B*x^3 + C*x^2 + D*x + E = 0 durch Radikale, schreibt ein\n"
                "Protokoll aller Schritte und prueft die Loesungen mit einer unabhaengigen\n"
                "Nachrechnung. Ohne Koeffizienten fragt quartic nach A bis E; mit fuenf Zahlen\n"
                "als Argumenten rechnet es mit diesen, ohne zu fragen.\n"
                "\n"
                "Optionen:\n"
                "  -r, --roots         nur die Loesungen: je Gleichung eine Zeile mit Realteil,\n"
                "                      Imaginaerteil und bewiesener Fehlerschranke jeder der\n"
                "                      vier Loesungen (zwoelf Zahlen, nach Realteil, dann\n"
                "                      Imaginaerteil geordnet); ohne Koeffizienten als Argumente\n"
                "                      je Zeile der Standardeingabe eine Gleichung aus fuenf\n"
                "                      Zahlen (leere Zeilen und Zeilen mit # am Anfang zaehlen\n"
                "                      nicht)\n"
                "  -k, --keep-going    mit -r: nach einer abgelehnten Zeile weiterlesen; sie\n"
                "                      erhaelt eine Zeile aus zwoelf nan\n"
                "  -d, --digits N      mit -r: N Nachkommastellen (0 bis 20, Vorgabe 20)\n"
                "  -h, --help          diese Hilfe\n"
                "      --version       die Version\n"
                "  --                  alles Weitere sind Koeffizienten\n"
                "Kurze Optionen lassen sich zusammenfassen: -rk, -rkd 6, -rkd6.\n"
                "\n"
                "Eingabe: jede Zahl ein Wort in C-Schreibweise (-2.5, 3.5e1, 0x1p-3, inf, nan),\n"
                "mit Dezimalpunkt, hoechstens 4096 Bytes lang, die Zahlen durch Leerraum\n"
                "getrennt. Im Protokoll muss A endlich sein und |A| groesser als 1e-12 (genau:\n"
                "9.99999999999999979887e-13); mit -r muessen alle Koeffizienten endlich sein\n"
                "und nicht alle 0. Ist A 0, hat die Gleichung mit -r einen niedrigeren Grad:\n"
                "nach dessen Loesungen steht in jeder weiteren Stelle nan nan nan. Die\n"
                "Schranken von -r gelten fuer die Zahlen, wie sie getippt sind. An einem\n"
                "Terminal wird nach einer abgelehnten Eingabe erneut gefragt.\n"
                "\n"
                "Rueckgabewert: 0 bei Erfolg; 1 bei abgelehnter Eingabe, unbekannter Option\n"
                "oder unlesbarer Standardeingabe; 2 wenn die Ausgabe nicht geschrieben werden\n"
                "konnte (auch bei --help und --version). Liest niemand mehr die Ausgabe (eine\n"
                "geschlossene Pipe), endet quartic still durch das Signal SIGPIPE.\n");
}

void schreibe_version()
{
    // The result of printf is not checked here; programm_mit flushes the output afterwards and
    // turns a failed write into exit status 2.
    std::printf("quartic %s\n", QUARTIC_VERSION);
}
