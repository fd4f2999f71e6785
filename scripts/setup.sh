#!/usr/bin/env bash
# Makes sure a Debian 12 machine has what Quillory needs to build and test.
# As root it installs the missing packages; otherwise it prints the one
# apt-get line to run and fails.
set -euo pipefail

# appstream: gettext's rules for reading the AppStream metadata's texts
# (metainfo.its), which the build extracts into the catalogs' template.
packages=(cmake g++ make pkg-config libwxgtk3.2-dev wx3.2-i18n gettext appstream zlib1g-dev nlohmann-json3-dev libsimdjson-dev libexpat1-dev libgtest-dev help2man xvfb xauth locales tzdata zip)
if [ "${1:-}" = "--with-extras" ]; then
  shift
  packages+=("$@")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# The locales of the languages Quillory speaks, for the tests that run the
# programs in them (Wine takes a Windows program's language from them).
# Without root the Linux tests compile what they need into the build tree.
provide_locales() {
    [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null || return 0
    local name
    for name in de_DE fr_FR es_ES it_IT nl_NL; do
        locale -a 2>/dev/null | grep -qix "$name.utf-\?8" || localedef -i "$name" -f UTF-8 "$name.UTF-8" 2>/dev/null || true
    done
}

if [ ${#missing[@]} -eq 0 ]; then
    provide_locales
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
provide_locales
