#!/usr/bin/env bash
# Makes the Debian package of the Linux build with CPack:
#
#   build/package/quillory_<version>-1_<arch>.deb
#
# Its dependencies are worked out by dpkg-shlibdeps (package dpkg-dev,
# installed here when missing, as root). The build is brought up to date
# first; the last line on stdout is the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) works out the dependencies; CPack asks `file`
# which files are programs.
scripts/setup.sh --with-extras dpkg-dev file >&2
scripts/build.sh >&2
rm -rf build/package
(cd build && cpack -G DEB -B "$PWD/package" >&2)
ls build/package/*.deb
