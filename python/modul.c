/* The extension module quartic._quartic: generalised ufuncs that hand blocks of rows to
 * quartic_roots_n. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <string.h>

#include "quartic/quartic.h"

#define QUARTIC_TEXT(x) #x
#define QUARTIC_ZAHL(x) QUARTIC_TEXT(x)
#define QUARTIC_VERSION_TEXT                                                                       \
    QUARTIC_ZAHL(QUARTIC_VERSION_MAJOR)                                                            \
    "." QUARTIC_ZAHL(QUARTIC_VERSION_MINOR) "." QUARTIC_ZAHL(QUARTIC_VERSION_PATCH)

/* Rows per call of quartic_roots_n: the buffers of a block (about 45 KiB) stay on the stack and
 * in the second-level cache, and a caller's environment that has to be set aside costs little
 * per row. */
enum { zeilen_je_block = 128 };

/* The x87 value takes 10 of its 16 bytes; the rest is written as zeros, so that equal results
 * are equal arrays byte for byte. Two stores of eight bytes. */
static void schreibe(char* ziel, const long double* wert)
{
    uint64_t signifikand;
    uint16_t exponent;
    memcpy(&signifikand, wert, 8);
    memcpy(&exponent, (const char*)wert + 8, 2);
    uint64_t oben = exponent;
    memcpy(ziel, &signifikand, 8);
    memcpy(ziel + 8, &oben, 8);
}

static long double lies(const char* quelle, bool lang)
{
    if (lang) {
        long double x;
        memcpy(&x, quelle, sizeof x);
        return x;
    }
    double x;
    memcpy(&x, quelle, sizeof x);
    return x;
}

/* One operand of five values per row: the rows as the solver takes them, either where they
 * stand (contiguous long doubles) or copied into the block's buffer. */
static const long double* fuenfer(const char* daten, npy_intp zeilenschritt, npy_intp schritt,
                                  npy_intp zeilen, bool lang, long double* puffer)
{
    if (lang && schritt == sizeof(long double) &&
        zeilenschritt == 5 * (npy_intp)sizeof(long double))
        return (const long double*)daten;
    for (npy_intp i = 0; i < zeilen; ++i)
        for (npy_intp j = 0; j < 5; ++j)
            puffer[5 * i + j] = lies(daten + i * zeilenschritt + j * schritt, lang);
    return puffer;
}

/* The outputs of a block: centre and radius of each disk, NaN beyond the degree and in refused
 * rows, and the degree. */
struct ausgabe {
    char *mitte, *radius, *grad;
    npy_intp mitte_zeile, radius_zeile, grad_zeile; /* steps from row to row */
    npy_intp mitte_schritt, radius_schritt;         /* steps from disk to disk */
};

/* The outputs from row anfang on: the three operands after the inputs, their steps of the outer
 * loop, and along the core dimension those of the centres and the radii. */
static struct ausgabe ausgabe_ab(char** args, const npy_intp* steps, const npy_intp* kern,
                                 int eingaenge, npy_intp anfang)
{
    const struct ausgabe a = {args[eingaenge] + anfang * steps[eingaenge],
                              args[eingaenge + 1] + anfang * steps[eingaenge + 1],
                              args[eingaenge + 2] + anfang * steps[eingaenge + 2],
                              steps[eingaenge],
                              steps[eingaenge + 1],
                              steps[eingaenge + 2],
                              kern[eingaenge],
                              kern[eingaenge + 1]};
    return a;
}

static void schreibe_block(const struct ausgabe* a, npy_intp zeilen, const quartic_disk* scheiben,
                           const int* grade)
{
    const long double nan = NAN;
    for (npy_intp i = 0; i < zeilen; ++i) {
        char* mitte = a->mitte + i * a->mitte_zeile;
        char* radius = a->radius + i * a->radius_zeile;
        for (int j = 0; j < 4; ++j) {
            char* m = mitte + j * a->mitte_schritt;
            char* r = radius + j * a->radius_schritt;
            const quartic_disk* s = &scheiben[4 * i + j];
            const bool da = j < grade[i];
            schreibe(m, da ? &s->re : &nan);
            schreibe(m + sizeof(long double), da ? &s->im : &nan);
            schreibe(r, da ? &s->radius : &nan);
        }
        memcpy(a->grad + i * a->grad_zeile, &grade[i], sizeof(int));
    }
}

/* Blocks between two looks for a signal: about 30 ms of work on the caller's thread. */
enum { bloecke_je_blick = 1024 };

/* The identity of the interpreter's main thread, the only one that handles signals. */
static unsigned long hauptfaden;

/* Whether a signal handler raised an exception (Ctrl-C: KeyboardInterrupt), checked on the main
 * thread only: elsewhere Python handles no signals, and taking the lock would only cost. NumPy
 * reports the exception once the loop returns. */
static bool unterbrochen(void)
{
    if (PyThread_get_thread_ident() != hauptfaden)
        return false;
    PyGILState_STATE zustand = PyGILState_Ensure();
    const bool ausnahme = PyErr_CheckSignals() < 0;
    PyGILState_Release(zustand);
    return ausnahme;
}

/* The loop of the ufunc: args are the coefficients, with bounds the bounds, then centre, radius
 * and degree. steps holds the steps of the outer loop, one per operand, then the steps along
 * the core dimensions of the coefficients, the bounds, the centres and the radii. */
static void schleife(char** args, const npy_intp* dimensions, const npy_intp* steps, bool lang,
                     bool mit_schranken)
{
    const int eingaenge = mit_schranken ? 2 : 1;
    const npy_intp zeilen = dimensions[0];
    const npy_intp* kern = steps + eingaenge + 3;
    long double koeffizienten[5 * zeilen_je_block];
    long double schranken[5 * zeilen_je_block];
    quartic_disk scheiben[4 * zeilen_je_block];
    int grade[zeilen_je_block];
    for (npy_intp anfang = 0, block = 1; anfang < zeilen; anfang += zeilen_je_block, ++block) {
        if (block % bloecke_je_blick == 0 && unterbrochen())
            return;
        const npy_intp m = zeilen - anfang < zeilen_je_block ? zeilen - anfang : zeilen_je_block;
        const long double* k =
            fuenfer(args[0] + anfang * steps[0], steps[0], kern[0], m, lang, koeffizienten);
        const long double* f = NULL;
        if (mit_schranken)
            f = fuenfer(args[1] + anfang * steps[1], steps[1], kern[1], m, lang, schranken);
        quartic_roots_n((size_t)m, k, f, scheiben, grade);
        const struct ausgabe a = ausgabe_ab(args, steps, kern, eingaenge, anfang);
        schreibe_block(&a, m, scheiben, grade);
    }
}

static void exakt_doppelt(char** args, const npy_intp* dimensions, const npy_intp* steps,
                          void* daten)
{
    (void)daten;
    schleife(args, dimensions, steps, false, false);
}

static void exakt_lang(char** args, const npy_intp* dimensions, const npy_intp* steps, void* daten)
{
    (void)daten;
    schleife(args, dimensions, steps, true, false);
}

static void schranken_doppelt(char** args, const npy_intp* dimensions, const npy_intp* steps,
                              void* daten)
{
    (void)daten;
    schleife(args, dimensions, steps, false, true);
}

static void schranken_lang(char** args, const npy_intp* dimensions, const npy_intp* steps,
                           void* daten)
{
    (void)daten;
    schleife(args, dimensions, steps, true, true);
}

/* One operand of five doubles per row, where it stands or copied into the block's buffer. */
static const double* fuenfer_d(const char* daten, npy_intp zeilenschritt, npy_intp schritt,
                               npy_intp zeilen, double* puffer)
{
    if (schritt == sizeof(double) && zeilenschritt == 5 * (npy_intp)sizeof(double))
        return (const double*)daten;
    for (npy_intp i = 0; i < zeilen; ++i)
        for (npy_intp j = 0; j < 5; ++j)
            memcpy(&puffer[5 * i + j], daten + i * zeilenschritt + j * schritt, sizeof(double));
    return puffer;
}

static void schreibe_block_d(const struct ausgabe* a, npy_intp zeilen,
                             const quartic_disk_d* scheiben, const int* grade)
{
    const double nan = NAN;
    for (npy_intp i = 0; i < zeilen; ++i) {
        char* mitte = a->mitte + i * a->mitte_zeile;
        char* radius = a->radius + i * a->radius_zeile;
        for (int j = 0; j < 4; ++j) {
            char* m = mitte + j * a->mitte_schritt;
            const quartic_disk_d* s = &scheiben[4 * i + j];
            const bool da = j < grade[i];
            memcpy(m, da ? &s->re : &nan, sizeof(double));
            memcpy(m + sizeof(double), da ? &s->im : &nan, sizeof(double));
            memcpy(radius + j * a->radius_schritt, da ? &s->radius : &nan, sizeof(double));
        }
        memcpy(a->grad + i * a->grad_zeile, &grade[i], sizeof(int));
    }
}

/* The loop of the double ufuncs, as schleife with quartic_roots_d_n. */
static void schleife_d(char** args, const npy_intp* dimensions, const npy_intp* steps,
                       bool mit_schranken)
{
    const int eingaenge = mit_schranken ? 2 : 1;
    const npy_intp zeilen = dimensions[0];
    const npy_intp* kern = steps + eingaenge + 3;
    double koeffizienten[5 * zeilen_je_block];
    double schranken[5 * zeilen_je_block];
    quartic_disk_d scheiben[4 * zeilen_je_block];
    int grade[zeilen_je_block];
    for (npy_intp anfang = 0, block = 1; anfang < zeilen; anfang += zeilen_je_block, ++block) {
        if (block % bloecke_je_blick == 0 && unterbrochen())
            return;
        const npy_intp m = zeilen - anfang < zeilen_je_block ? zeilen - anfang : zeilen_je_block;
        const double* k =
            fuenfer_d(args[0] + anfang * steps[0], steps[0], kern[0], m, koeffizienten);
        const double* f = NULL;
        if (mit_schranken)
            f = fuenfer_d(args[1] + anfang * steps[1], steps[1], kern[1], m, schranken);
        quartic_roots_d_n((size_t)m, k, f, scheiben, grade);
        const struct ausgabe a = ausgabe_ab(args, steps, kern, eingaenge, anfang);
        schreibe_block_d(&a, m, scheiben, grade);
    }
}

static void exakt_d(char** args, const npy_intp* dimensions, const npy_intp* steps, void* daten)
{
    (void)daten;
    schleife_d(args, dimensions, steps, false);
}

static void schranken_d(char** args, const npy_intp* dimensions, const npy_intp* steps, void* daten)
{
    (void)daten;
    schleife_d(args, dimensions, steps, true);
}

static PyUFuncGenericFunction schleifen_exakt_d[] = {exakt_d};
static char typen_exakt_d[] = {NPY_DOUBLE, NPY_CDOUBLE, NPY_DOUBLE, NPY_INT};
static PyUFuncGenericFunction schleifen_schranken_d[] = {schranken_d};
static char typen_schranken_d[] = {NPY_DOUBLE, NPY_DOUBLE, NPY_CDOUBLE, NPY_DOUBLE, NPY_INT};

/* The loop of the real roots: args are the coefficients, with bounds the bounds, then the lower
 * and upper ends of the intervals, their counts and the number of real roots (-1 where the disks
 * leave it open, -2 for a refused row); NaN and 0 in the slots beyond the intervals. */
static void reell_schleife(char** args, const npy_intp* dimensions, const npy_intp* steps,
                           bool mit_schranken)
{
    const int e = mit_schranken ? 2 : 1;
    const npy_intp* kern = steps + e + 4;
    const double nan = NAN;
    for (npy_intp i = 0; i < dimensions[0]; ++i) {
        if ((i + 1) % (bloecke_je_blick * zeilen_je_block) == 0 && unterbrochen())
            return;
        double k[5], f[5];
        fuenfer_d(args[0] + i * steps[0], 0, kern[0], 1, k);
        if (mit_schranken)
            fuenfer_d(args[1] + i * steps[1], 0, kern[1], 1, f);
        quartic_interval_d iv[4];
        int reelle = -2;
        int n = quartic_roots_real_d(k, mit_schranken ? f : NULL, iv, &reelle);
        if (n < 0) {
            n = 0;
            reelle = -2;
        }
        for (int j = 0; j < 4; ++j) {
            const int anzahl = j < n ? iv[j].roots : 0;
            memcpy(args[e] + i * steps[e] + j * kern[e], j < n ? &iv[j].lo : &nan, sizeof(double));
            memcpy(args[e + 1] + i * steps[e + 1] + j * kern[e + 1], j < n ? &iv[j].hi : &nan,
                   sizeof(double));
            memcpy(args[e + 2] + i * steps[e + 2] + j * kern[e + 2], &anzahl, sizeof(int));
        }
        memcpy(args[e + 3] + i * steps[e + 3], &reelle, sizeof(int));
    }
}

static void reell_exakt(char** args, const npy_intp* dimensions, const npy_intp* steps, void* daten)
{
    (void)daten;
    reell_schleife(args, dimensions, steps, false);
}

static void reell_schranken(char** args, const npy_intp* dimensions, const npy_intp* steps,
                            void* daten)
{
    (void)daten;
    reell_schleife(args, dimensions, steps, true);
}

static PyUFuncGenericFunction schleifen_reell_exakt[] = {reell_exakt};
static char typen_reell_exakt[] = {NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE, NPY_INT, NPY_INT};
static PyUFuncGenericFunction schleifen_reell_schranken[] = {reell_schranken};
static char typen_reell_schranken[] = {NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE,
                                       NPY_DOUBLE, NPY_INT,    NPY_INT};

static PyUFuncGenericFunction schleifen_exakt[] = {exakt_doppelt, exakt_lang};
static char typen_exakt[] = {NPY_DOUBLE,     NPY_CLONGDOUBLE, NPY_LONGDOUBLE, NPY_INT,
                             NPY_LONGDOUBLE, NPY_CLONGDOUBLE, NPY_LONGDOUBLE, NPY_INT};
static PyUFuncGenericFunction schleifen_schranken[] = {schranken_doppelt, schranken_lang};
static char typen_schranken[] = {NPY_DOUBLE,     NPY_DOUBLE,     NPY_CLONGDOUBLE, NPY_LONGDOUBLE,
                                 NPY_INT,        NPY_LONGDOUBLE, NPY_LONGDOUBLE,  NPY_CLONGDOUBLE,
                                 NPY_LONGDOUBLE, NPY_INT};
static void* keine_daten[] = {NULL, NULL};

static const char doc_exakt[] =
    "roots_exact(coeffs, /, out=None, **kwargs)\n\n"
    "Generalised ufunc (5)->(4),(4),() behind quartic.roots for exact coefficients:\n"
    "centre (clongdouble), radius (longdouble) and degree (intc) of each row.\n"
    "Loops for float64 and longdouble; quartic.roots also takes integers exactly.";
static const char doc_exakt_d[] =
    "roots_exact_d(coeffs, /, out=None, **kwargs)\n\n"
    "Generalised ufunc (5)->(4),(4),() behind quartic.roots for exact float64 coefficients:\n"
    "centre (complex128), radius (float64) and degree (intc) of each row.";
static const char doc_schranken_d[] =
    "roots_within_d(coeffs, error, /, out=None, **kwargs)\n\n"
    "Generalised ufunc (5),(5)->(4),(4),() behind quartic.roots for float64 coefficients\n"
    "known within bounds: centre (complex128), radius (float64) and degree (intc).";
static const char doc_schranken[] =
    "roots_within(coeffs, error, /, out=None, **kwargs)\n\n"
    "Generalised ufunc (5),(5)->(4),(4),() behind quartic.roots for coefficients\n"
    "known within bounds: centre (clongdouble), radius (longdouble) and degree (intc).";

/* The functions of the library are pure: the loops need no Python object and run without the
 * global interpreter lock, which NumPy releases around a loop that needs no Python API. */
static int ufunc_mit(PyObject* modul, const char* name, PyUFuncGenericFunction* schleifen,
                     char* typen, int arten, int eingaenge, int ausgaenge, const char* doc,
                     const char* signatur)
{
    PyObject* f =
        PyUFunc_FromFuncAndDataAndSignature(schleifen, keine_daten, typen, arten, eingaenge,
                                            ausgaenge, PyUFunc_None, name, doc, 0, signatur);
    if (f == NULL)
        return -1;
    if (PyModule_AddObject(modul, name, f) < 0) {
        Py_DECREF(f);
        return -1;
    }
    return 0;
}

/* threading.main_thread().ident, in the form PyThread_get_thread_ident gives. */
static int lies_hauptfaden(void)
{
    PyObject* threading = PyImport_ImportModule("threading");
    if (threading == NULL)
        return -1;
    PyObject* faden = PyObject_CallMethod(threading, "main_thread", NULL);
    Py_DECREF(threading);
    if (faden == NULL)
        return -1;
    PyObject* kennung = PyObject_GetAttrString(faden, "ident");
    Py_DECREF(faden);
    if (kennung == NULL)
        return -1;
    hauptfaden = PyLong_AsUnsignedLong(kennung);
    Py_DECREF(kennung);
    return PyErr_Occurred() ? -1 : 0;
}

static int ufunc_dazu(PyObject* modul, const char* name, PyUFuncGenericFunction* schleifen,
                      char* typen, int arten, int eingaenge, const char* doc, const char* signatur)
{
    return ufunc_mit(modul, name, schleifen, typen, arten, eingaenge, 3, doc, signatur);
}

static const char doc_reell[] =
    "real_roots_exact_d(coeffs, /, out=None, **kwargs), real_roots_within_d(coeffs, error, ...)\n\n"
    "Generalised ufuncs behind quartic.real_roots: lower and upper ends (float64), counts\n"
    "(intc) of the intervals and the number of real roots (intc) of each row.";

static PyModuleDef modul_definition = {
    PyModuleDef_HEAD_INIT,
    "_quartic",
    "The generalised ufuncs behind quartic.roots, one call of quartic_roots_n per block of rows.",
    -1,
    NULL,
    NULL,
    NULL,
    NULL,
    NULL};

PyMODINIT_FUNC PyInit__quartic(void)
{
    import_array();
    import_umath();
    if (lies_hauptfaden() < 0)
        return NULL;
    PyObject* modul = PyModule_Create(&modul_definition);
    if (modul == NULL)
        return NULL;
    /* The package's own version, and that of the library the module was built with. */
    if (PyModule_AddStringConstant(modul, "__version__", QUARTIC_PYTHON_VERSION) < 0 ||
        PyModule_AddStringConstant(modul, "library_version", QUARTIC_VERSION_TEXT) < 0 ||
        ufunc_dazu(modul, "roots_exact", schleifen_exakt, typen_exakt, 2, 1, doc_exakt,
                   "(5)->(4),(4),()") < 0 ||
        ufunc_dazu(modul, "roots_within", schleifen_schranken, typen_schranken, 2, 2, doc_schranken,
                   "(5),(5)->(4),(4),()") < 0 ||
        ufunc_dazu(modul, "roots_exact_d", schleifen_exakt_d, typen_exakt_d, 1, 1, doc_exakt_d,
                   "(5)->(4),(4),()") < 0 ||
        ufunc_dazu(modul, "roots_within_d", schleifen_schranken_d, typen_schranken_d, 1, 2,
                   doc_schranken_d, "(5),(5)->(4),(4),()") < 0 ||
        ufunc_mit(modul, "real_roots_exact_d", schleifen_reell_exakt, typen_reell_exakt, 1, 1, 4,
                  doc_reell, "(5)->(4),(4),(4),()") < 0 ||
        ufunc_mit(modul, "real_roots_within_d", schleifen_reell_schranken, typen_reell_schranken, 1,
                  2, 4, doc_reell, "(5),(5)->(4),(4),(4),()") < 0) {
        Py_DECREF(modul);
        return NULL;
    }
    return modul;
}
