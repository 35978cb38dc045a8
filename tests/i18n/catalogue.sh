#!/usr/bin/env bash
# The English catalogue is complete and current: msgfmt finds every entry
# translated (none untranslated, none fuzzy) and every format fitting its
# message id; and the texts extracted from the sources anew are exactly the
# catalogue's (none missing, none left over that the code no longer uses).
# usage: catalogue.sh SOURCE_ROOT
set -euo pipefail
root=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for po in "$root"/po/*.po; do
  lang=$(basename "$po" .po)
  stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || { echo "FAILED: $lang: $stats"; failed=1; continue; }
  if grep -qE 'untranslated|fuzzy' <<<"$stats"; then
    echo "FAILED: $lang: $stats"
    failed=1
  else
    echo "ok: $lang: $stats"
  fi
  # The message ids, one a line, of a catalogue or template.
  ids() { msgcat --no-wrap --sort-output "$1" | awk '/^msgid /{sub(/^msgid /, ""); print}' | grep -vx '""'; }
  "$root/po/extract.sh" "$root" "$work/now.pot"
  ids "$work/now.pot" >"$work/code"
  ids "$po" >"$work/catalogue"
  if ! diff -u "$work/catalogue" "$work/code" >"$work/diff"; then
    echo "FAILED: $lang: the catalogue and the texts of the code differ (- only in the catalogue, + only in the code):"
    grep '^[-+][^-+]' "$work/diff" | sed 's/^/  /'
    failed=1
  else
    echo "ok: $lang: its $(wc -l <"$work/code") texts are exactly those the code uses"
  fi
done
exit $failed
