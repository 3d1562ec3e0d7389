// The extension module quartic._quartic: generalised ufuncs that hand blocks of rows to
// quartic_roots_n.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "quartic/quartic.h"

namespace {

// Rows per call of quartic_roots_n: the buffers of a block (about 23 KiB) stay on the stack and
// in the first-level cache.
constexpr npy_intp zeilen_je_block = 64;

// The x87 value takes 10 of its 16 bytes; the rest is written as zeros, so that equal results
// are equal arrays byte for byte.
void schreibe(char* ziel, const long double& wert)
{
    std::memcpy(ziel, &wert, 10);
    std::memset(ziel + 10, 0, sizeof(long double) - 10);
}

long double lies(const char* quelle, const double*)
{
    double x = 0;
    std::memcpy(&x, quelle, sizeof x);
    return x;
}

long double lies(const char* quelle, const long double*)
{
    long double x = 0;
    std::memcpy(&x, quelle, sizeof x);
    return x;
}

// One operand of five values per row: the rows as the solver takes them, either where they
// stand (contiguous long doubles) or copied into the block's buffer.
template <typename T>
const long double* fuenfer(const char* daten, npy_intp zeilenschritt, npy_intp schritt,
                           npy_intp zeilen, long double* puffer)
{
    if (sizeof(T) == sizeof(long double) && schritt == sizeof(long double) &&
        zeilenschritt == 5 * static_cast<npy_intp>(sizeof(long double)))
        return reinterpret_cast<const long double*>(daten);
    for (npy_intp i = 0; i < zeilen; ++i)
        for (npy_intp j = 0; j < 5; ++j)
            puffer[5 * i + j] = lies(daten + i * zeilenschritt + j * schritt, static_cast<T*>(nullptr));
    return puffer;
}

// The outputs of a block: centre and radius of each disk, NaN beyond the degree and in refused
// rows, and the degree.
struct Ausgabe {
    char* mitte;
    char* radius;
    char* grad;
    npy_intp mitte_zeile, radius_zeile, grad_zeile; // steps from row to row
    npy_intp mitte_schritt, radius_schritt;         // steps from disk to disk
};

void schreibe_block(const Ausgabe& a, npy_intp zeilen, const quartic_disk* scheiben,
                    const int* grade)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    for (npy_intp i = 0; i < zeilen; ++i) {
        char* mitte = a.mitte + i * a.mitte_zeile;
        char* radius = a.radius + i * a.radius_zeile;
        for (int j = 0; j < 4; ++j) {
            char* m = mitte + j * a.mitte_schritt;
            char* r = radius + j * a.radius_schritt;
            if (j < grade[i]) {
                const quartic_disk& s = scheiben[4 * i + j];
                schreibe(m, s.re);
                schreibe(m + sizeof(long double), s.im);
                schreibe(r, s.radius);
            } else {
                schreibe(m, nan);
                schreibe(m + sizeof(long double), nan);
                schreibe(r, nan);
            }
        }
        int g = grade[i];
        std::memcpy(a.grad + i * a.grad_zeile, &g, sizeof g);
    }
}

// The loop of the ufunc: args are the coefficients, with bounds the bounds, then centre, radius
// and degree. steps holds the steps of the outer loop, one per operand, then the steps along
// the core dimensions of the coefficients, the bounds, the centres and the radii.
template <typename T, bool mit_schranken>
void schleife(char** args, const npy_intp* dimensions, const npy_intp* steps, void*)
{
    constexpr int eingaenge = mit_schranken ? 2 : 1;
    constexpr int operanden = eingaenge + 3;
    const npy_intp zeilen = dimensions[0];
    const npy_intp* kern = steps + operanden;
    long double koeffizienten[5 * zeilen_je_block];
    long double schranken[5 * zeilen_je_block];
    quartic_disk scheiben[4 * zeilen_je_block];
    int grade[zeilen_je_block];
    for (npy_intp anfang = 0; anfang < zeilen; anfang += zeilen_je_block) {
        const npy_intp m = std::min(zeilen_je_block, zeilen - anfang);
        const long double* k =
            fuenfer<T>(args[0] + anfang * steps[0], steps[0], kern[0], m, koeffizienten);
        const long double* f = nullptr;
        if (mit_schranken)
            f = fuenfer<T>(args[1] + anfang * steps[1], steps[1], kern[1], m, schranken);
        quartic_roots_n(static_cast<size_t>(m), k, f, scheiben, grade);
        Ausgabe a{args[eingaenge] + anfang * steps[eingaenge],
                  args[eingaenge + 1] + anfang * steps[eingaenge + 1],
                  args[eingaenge + 2] + anfang * steps[eingaenge + 2],
                  steps[eingaenge],
                  steps[eingaenge + 1],
                  steps[eingaenge + 2],
                  kern[eingaenge],
                  kern[eingaenge + 1]};
        schreibe_block(a, m, scheiben, grade);
    }
}

PyUFuncGenericFunction schleifen_exakt[] = {schleife<double, false>, schleife<long double, false>};
char typen_exakt[] = {NPY_DOUBLE, NPY_CLONGDOUBLE, NPY_LONGDOUBLE, NPY_INT,
                      NPY_LONGDOUBLE, NPY_CLONGDOUBLE, NPY_LONGDOUBLE, NPY_INT};
PyUFuncGenericFunction schleifen_schranken[] = {schleife<double, true>,
                                                schleife<long double, true>};
char typen_schranken[] = {NPY_DOUBLE,      NPY_DOUBLE,      NPY_CLONGDOUBLE, NPY_LONGDOUBLE, NPY_INT,
                          NPY_LONGDOUBLE, NPY_LONGDOUBLE, NPY_CLONGDOUBLE, NPY_LONGDOUBLE, NPY_INT};
void* keine_daten[] = {nullptr, nullptr};

const char doc_exakt[] =
    "roots_exact(coeffs, /, out=None, **kwargs)\n\n"
    "Generalised ufunc (5)->(4),(4),() behind quartic.roots for exact coefficients:\n"
    "centre (clongdouble), radius (longdouble) and degree (intc) of each row.\n"
    "Loops for float64 and longdouble; quartic.roots also takes integers exactly.";
const char doc_schranken[] =
    "roots_within(coeffs, error, /, out=None, **kwargs)\n\n"
    "Generalised ufunc (5),(5)->(4),(4),() behind quartic.roots for coefficients\n"
    "known within bounds: centre (clongdouble), radius (longdouble) and degree (intc).";

// The functions of the library are pure: the loops need no Python object and run without the
// global interpreter lock, which NumPy releases around a loop that needs no Python API.
int ufunc_dazu(PyObject* modul, const char* name, PyUFuncGenericFunction* schleifen, char* typen,
               int eingaenge, const char* doc, const char* signatur)
{
    PyObject* f = PyUFunc_FromFuncAndDataAndSignature(schleifen, keine_daten, typen, 2, eingaenge,
                                                      3, PyUFunc_None, name, doc, 0, signatur);
    if (f == nullptr)
        return -1;
    if (PyModule_AddObject(modul, name, f) < 0) {
        Py_DECREF(f);
        return -1;
    }
    return 0;
}

PyModuleDef modul_definition = {
    PyModuleDef_HEAD_INIT, "_quartic",
    "The generalised ufuncs behind quartic.roots, one call of quartic_roots_n per block of rows.",
    -1, nullptr, nullptr, nullptr, nullptr, nullptr};

} // namespace

PyMODINIT_FUNC PyInit__quartic()
{
    import_array();
    import_umath();
    PyObject* modul = PyModule_Create(&modul_definition);
    if (modul == nullptr)
        return nullptr;
    if (ufunc_dazu(modul, "roots_exact", schleifen_exakt, typen_exakt, 1, doc_exakt,
                   "(5)->(4),(4),()") < 0 ||
        ufunc_dazu(modul, "roots_within", schleifen_schranken, typen_schranken, 2, doc_schranken,
                   "(5),(5)->(4),(4),()") < 0) {
        Py_DECREF(modul);
        return nullptr;
    }
    return modul;
}
