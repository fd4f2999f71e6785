#!/usr/bin/env bash
# Installs Garmin's FIT SDK for JavaScript (@garmin/fitsdk, from npm), which
# the FIT tests decode the program's files with, into a cache folder outside
# the repository: /var/cache/quillory/npm, or $QUILLORY_NPM_CACHE. Node.js
# and npm come from Debian when they are missing. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."

folder="${QUILLORY_NPM_CACHE:-/var/cache/quillory/npm}"
version=21.217.0

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  scripts/setup.sh --with-extras nodejs npm >&2
fi
if [ ! -f "$folder/node_modules/@garmin/fitsdk/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$folder/node_modules/@garmin/fitsdk/package.json"; then
  mkdir -p "$folder"
  npm install --prefix "$folder" --no-audit --no-fund --no-save "@garmin/fitsdk@$version" >&2
fi
echo "$folder"
