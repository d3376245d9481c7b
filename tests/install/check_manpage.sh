#!/usr/bin/env bash
# Renders the manual page as man and groff do and fails on any warning of the
# formatter, and on an option of the synopsis or the options that does not
# start a paragraph of its own (a missing .TP runs it into the one before).
# Usage: check_manpage.sh PAGE
# Exit 77 (skipped) when groff is not installed.
set -euo pipefail

page=$1
if ! command -v groff >/dev/null; then
    echo "groff is not installed (scripts/deps installs it); skipping"
    exit 77
fi
export LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Plain groff reads the page as it is; man runs it through preconv first.
report=$(groff -ww -man -Tutf8 -z "$page" 2>&1) || fail "groff failed"
[[ -z $report ]] || fail "groff -ww -man -Tutf8:"$'\n'"$report"
if command -v man >/dev/null; then
    report=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man failed"
    [[ -z $report ]] || fail "man --warnings:"$'\n'"$report"
fi

# In the rendered page a paragraph's tag stands at the section's indent of
# seven spaces, its text deeper: the options named in the synopsis and in
# the options section must each be such a tag.
rendered=$(groff -man -Tutf8 -P-cbou -rLL=200n "$page")
section() { sed -n "/^$1\$/,/^[A-Z]/p" <<<"$rendered"; }
named=$( (section SYNOPSIS; section OPTIONS) | grep -o -- '--[a-z][a-z-]*' | sort -u)
tags=$(section OPTIONS | grep -E '^ {7}-' | grep -o -- '--[a-z][a-z-]*' | sort -u)
[[ -n $tags ]] || fail "no option paragraphs under OPTIONS"
while read -r option; do
    [[ -z $option ]] || fail "$option does not start a paragraph of its own under OPTIONS"
done < <(comm -23 <(echo "$named") <(echo "$tags"))

if ((failures > 0)); then
    echo "$failures problem(s) in $page"
    exit 1
fi
echo "$page renders without warnings; each of its $(wc -l <<<"$tags") options has its paragraph"
