#!/usr/bin/env bash
# The man pages of man/: man reads each without a warning, each has the sections a reader
# looks for, and each exit-status table lists every status its program can end with.
#
#   tests/tools/man_pages_test.sh SOURCE_DIR
#
# Exit status 77 (skipped) when man is missing: scripts/test installs man-db.
set -euo pipefail
source_dir=$1
command -v man >/dev/null || { echo "skipped: man is not installed"; exit 77; }

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

pages=("$source_dir"/man/*.1)
[ ${#pages[@]} -ge 2 ] || fail "no man pages in $source_dir/man"
for page in "${pages[@]}"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot read $page"
  [ -z "$warnings" ] || fail "$page: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES FILES; do
    grep -q "^\.SH \"\{0,1\}$section\"\{0,1\}$" "$page" || fail "$page has no $section section"
  done
done

# Each table row begins with its status: "NN@".
table_statuses() { grep -oE '^[0-9]+@' "$1" | tr -d @ | sort -n | tr '\n' ' '; }

velmora_page=$source_dir/man/velmora.1
expected=$(grep -oE '= [0-9]+,' "$source_dir/src/base/exit_status.h" | tr -dc '0-9\n' |
  sort -nu | tr '\n' ' ')
[ "$(table_statuses "$velmora_page")" = "$expected" ] ||
  fail "velmora.1 lists the statuses $(table_statuses "$velmora_page")but velmora has $expected"
grep -q '^\.SH MODES$' "$velmora_page" || fail "velmora.1 has no MODES section"

draft_page=$source_dir/man/velmora-draft.1
expected=$({ printf '0\n92\n93\n'; grep -oE 'kDraft[A-Za-z]+ = [0-9]+' "$source_dir/src/draft/draft_run.h" |
  grep -oE '[0-9]+$'; } | sort -nu | tr '\n' ' ')
[ "$(table_statuses "$draft_page")" = "$expected" ] ||
  fail "velmora-draft.1 lists the statuses $(table_statuses "$draft_page")but velmora-draft has $expected"

[ $failed -eq 0 ] || exit 1
echo "man pages: ${#pages[@]} read without warnings, every status listed"
