#!/usr/bin/env bash
# Makes sure a Debian 12 machine has what Quillory needs to build and test.
# As root it installs the missing packages; otherwise it prints the one
# apt-get line to run and fails.
set -euo pipefail

packages=(cmake g++ make pkg-config libwxgtk3.2-dev zlib1g-dev nlohmann-json3-dev libsimdjson-dev libgtest-dev help2man xvfb xauth locales tzdata zip)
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
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
