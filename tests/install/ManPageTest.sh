#!/usr/bin/env bash
# The manual page renders without a warning, and names every command and option the program has.
#   ManPageTest.sh MAN_PAGE PROGRAM
set -euo pipefail
page="$1"
program="$2"
warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then
  echo "FAIL: man -l warns:"$'\n'"$warnings" >&2
  exit 1
fi
text="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
# Every option of the usage text is in the page.
missing=""
for option in $("$program" --help | grep -oE -- '--[a-z]+' | sort -u) ide dialog generate lsp; do
  grep -qF -- "$option" <<<"$text" || missing+=" $option"
done
if [ -n "$missing" ]; then
  echo "FAIL: the manual page does not mention:$missing" >&2
  exit 1
fi
for section in SYNOPSIS COMMANDS "EXIT STATUS" ENVIRONMENT FILES; do
  grep -q "^$section" <<<"$text" || { echo "FAIL: no $section section" >&2; exit 1; }
done
echo "man: renders without warnings and covers the usage text"
