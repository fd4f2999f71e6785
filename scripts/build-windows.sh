#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests into build-win/:
#
#   build-win/quillory.exe                     the program
#   build-win/quillory-cli.exe                 the command-line converter
#   build-win/Quillory-VERSION-windows-x64.zip     both, with a read-me, the licence and the
#                                                  third-party notices, for users
#   build-win/Quillory-VERSION-windows-x64-setup.exe   the same installed for one user (NSIS)
#
# Both programs are linked statically and need no DLL beside them. The
# static wxMSW they are built against is made once by build-wxmsw.sh into a
# cache folder outside the repository (15 to 40 minutes the first time on
# two cores, a fraction of a second afterwards), beside a static Expat that
# build-expat-mingw.sh compiles from Debian's source (seconds) and Debian's
# simdjson source (fetch-debian-source.sh), which the build compiles
# into the programs. The downloads carry the licences of Expat and simdjson
# from those Debian sources (THIRD-PARTY-NOTICES.txt); the Wine prefix that runs
# the tests is set up by setup-wine.sh. Run the tests with
#
#   scripts/setup-wine.sh --session ctest --test-dir build-win -j2 --output-on-failure
#
# or all of them with ./test.sh --windows.
set -euo pipefail
cd "$(dirname "$0")/.."

# cmake, make, the googletest sources that the cross-build compiles, and
# makensis for the installer.
scripts/setup.sh --with-extras googletest nsis
WX_CONFIG="$(scripts/build-wxmsw.sh | tail -n 1)"
SIMDJSON_SOURCE="$(scripts/fetch-debian-source.sh simdjson singleheader/simdjson.cpp | tail -n 1)"
EXPAT_PREFIX="$(scripts/build-expat-mingw.sh | tail -n 1)"
EXPAT_SOURCE="$(scripts/fetch-debian-source.sh expat expat/lib/xmlparse.c | tail -n 1)"
scripts/setup-wine.sh >/dev/null

cmake -S . -B build-win \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DwxWidgets_CONFIG_EXECUTABLE="$WX_CONFIG" \
    -DQUILLORY_SIMDJSON_SOURCE_DIR="$SIMDJSON_SOURCE" \
    -DQUILLORY_EXPAT_PREFIX="$EXPAT_PREFIX" \
    -DQUILLORY_EXPAT_SOURCE_DIR="$EXPAT_SOURCE" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$(nproc)"
