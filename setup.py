"""The build of the Python module quartic through pip: CMake builds the library libquartic
(static and position-independent, each file with its own flags), setuptools compiles the
extension for the interpreter that runs the build and links the library into it, so that the
module needs no libquartic.so of the system."""

import os
import shutil
import subprocess

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

QUELLE = os.path.dirname(os.path.abspath(__file__))


def version():
    """The module's version, which python/VERSION holds."""
    with open(os.path.join(QUELLE, "python", "VERSION"), encoding="utf-8") as datei:
        return datei.readline().strip()


def numpy_der_uebersetzung():
    try:
        import numpy
    except ImportError:
        raise SystemExit("building quartic needs NumPy in the interpreter that runs the build "
                         "(without a package index: a virtual environment made with "
                         "--system-site-packages sees the system's NumPy)")
    return numpy


def numpy_abhaengigkeit():
    """The NumPy that the built module needs: the one it is compiled against or a later one of the
    same binary interface (NumPy 2 changed it; a module built against 1.x does not load in 2.x)."""
    numpy = numpy_der_uebersetzung()
    haupt, neben = (int(teil) for teil in numpy.__version__.split(".")[:2])
    if haupt < 2:
        return "numpy >= %d.%d, < 2" % (haupt, neben)
    return "numpy >= %d.%d" % (haupt, neben)


def cmake(*argumente):
    if shutil.which("cmake") is None:
        raise SystemExit("building quartic needs CMake 3.25 or later and a C++17 compiler "
                         "(Debian: cmake g++)")
    subprocess.run(["cmake", *argumente], check=True)


class MitBibliothek(build_ext):
    """Builds the static library with CMake before the extension that links it."""

    def build_extension(self, ext):
        numpy = numpy_der_uebersetzung()
        bau = os.path.join(os.path.abspath(self.build_temp), "libquartic")
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        cmake("-S", QUELLE, "-B", bau, *generator, "-DCMAKE_BUILD_TYPE=Release",
              "-DBUILD_TESTING=OFF", "-DQUARTIC_PYTHON=OFF")
        cmake("--build", bau, "--target", "quartic_static", "--parallel", str(os.cpu_count() or 1))
        ext.extra_objects = [os.path.join(bau, "libquartic.a")]
        ext.include_dirs.append(numpy.get_include())
        super().build_extension(ext)


modul = Extension(
    "quartic._quartic",
    define_macros=[("QUARTIC_PYTHON_VERSION", '"%s"' % version())],
    sources=["python/modul.c"],
    include_dirs=["include"],
    libraries=["m"],
    # No contraction of floating-point operations, as everywhere in the project.
    extra_compile_args=["-ffp-contract=off"],
    # The library's symbols stay inside the module: it exports its initialisation alone and
    # never calls into another copy of libquartic loaded in the same process.
    extra_link_args=["-Wl,--exclude-libs,ALL", "-Wl,-z,relro", "-Wl,-z,now"],
)

setup(
    version=version(),
    install_requires=[numpy_abhaengigkeit()],
    ext_modules=[modul],
    cmdclass={"build_ext": MitBibliothek},
    # Not build/, which is the CMake presets' folder.
    options={"build": {"build_base": "build-wheel"}},
)
