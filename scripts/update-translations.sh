#!/usr/bin/env bash
# Brings the catalogs in po/ up to date with the sources and lists what is
# left to translate:
#
#   scripts/update-translations.sh [BUILD_DIR]
#
# It extracts the texts again into BUILD_DIR/po/quillory.pot (default:
# build, configured if need be), merges each po/<lang>.po with it (a new
# text comes in untranslated, never guessed from a similar one; texts no
# longer in the sources are dropped) and prints, per language, every entry
# that is untranslated or fuzzy. It exits with 1 while any is left, 0 when
# every catalog is complete.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target quillory_pot >/dev/null
template="$build/po/quillory.pot"

left=0
while read -r language; do
    [ -n "$language" ] || continue
    catalog="po/$language.po"
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$catalog" "$template"
    msgattrib --no-obsolete --output-file="$catalog" "$catalog"
    untranslated="$(msgattrib --untranslated "$catalog")"
    fuzzy="$(msgattrib --only-fuzzy "$catalog")"
    if [ -n "$untranslated$fuzzy" ]; then
        echo "== $catalog: to translate"
        printf '%s\n' "$untranslated" "$fuzzy"
        left=1
    fi
done < po/LINGUAS
[ "$left" -eq 0 ] && echo "Every catalog translates every text."
exit "$left"
