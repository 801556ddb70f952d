"""Builds the Python module ulvetrak for pip (python3 -m pip install
--no-build-isolation ./): setuptools takes the package's Python files from
python/ulvetrak/, and CMake builds its extension from the same libraries as
the command, with Debian's pybind11 and the interpreter running this file.
Set CMAKE_BUILD_PARALLEL_LEVEL to limit the build's jobs."""
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent
VERSION = re.search(r"project\(ulvetrak VERSION ([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text()).group(1)


class CMakeBuild(build_ext):
    """Builds the extension with CMake: only the libraries it needs, no Qt, tests or benchmarks."""

    def build_extension(self, ext: Extension) -> None:
        build = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DULVETRAK_PYTHON=ON", "-DULVETRAK_TESTS=OFF", "-DULVETRAK_BENCH=OFF",
                        "-DULVETRAK_DEMO=OFF", "-DULVETRAK_QT=OFF", f"-DPython3_EXECUTABLE={sys.executable}"],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "ulvetrak_python"], check=True)
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(build / "python" / "ulvetrak" / target.name, target)


setup(
    name="ulvetrak",
    version=VERSION,
    description="Barcodes as PNG, BMP, SVG, PDF and EPS files in process: the ulvetrak command's renders for Python",
    packages=["ulvetrak"],
    package_dir={"ulvetrak": "python/ulvetrak"},
    package_data={"ulvetrak": ["*.pyi", "py.typed"]},
    ext_modules=[Extension("ulvetrak._ulvetrak", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    zip_safe=False,
)
