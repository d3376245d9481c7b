#!/usr/bin/env bash
# Builds a MIME database from the program's types in a scratch data folder and
# checks that the launcher claims only the types the program reads well, each
# known to the database, and that files are told as those types.
# Usage: check_mime.sh DATA_DIR APP_ID EXAMPLES_DIR
# Exit 77 (skipped) when update-mime-database or gio is not installed.
set -euo pipefail

data=$1 app_id=$2 examples=$3
for tool in update-mime-database gio; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/deps installs it); skipping"
        exit 77
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages" "$scratch/files"
cp "$data/$app_id.mime.xml" "$scratch/mime/packages/$app_id.xml"
update-mime-database "$scratch/mime" >/dev/null 2>&1
export XDG_DATA_HOME=$scratch XDG_DATA_DIRS=$scratch:/usr/share

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

claimed=$(sed -n 's/^MimeType=//p' "$data/$app_id.desktop" | tr ';' '\n' | sed '/^$/d')
for broad in text/plain application/xml text/xml; do
    grep -qx "$broad" <<<"$claimed" && fail "the launcher claims $broad: every such file would offer it"
done
while read -r type; do
    [[ -f $scratch/mime/${type%%/*}/${type#*/}.xml || -f /usr/share/mime/${type%%/*}/${type#*/}.xml ]] ||
        fail "the launcher claims $type, which no MIME database defines"
done <<<"$claimed"

type_of() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
cp "$examples/quiz.xml" "$scratch/files/quiz"
printf 'ziven_format = 1\n' >"$scratch/files/test.ziven"
cp "$examples/quiz.gift" "$examples/vocabulary.tsv" "$examples/vocabulary.xlsx" \
    "$examples/vocabulary.ods" "$scratch/files/"
printf 'a,b\n' >"$scratch/files/list.csv"
while read -r file type; do
    told=$(type_of "$scratch/files/$file")
    [[ $told == "$type" ]] || fail "$file is told as $told, not $type"
    grep -qx "$type" <<<"$claimed" || fail "the launcher does not claim $type ($file)"
done <<'CASES'
quiz application/x-ziven-moodle-quiz+xml
test.ziven application/x-ziven-test
quiz.gift text/x-gift
vocabulary.tsv text/tab-separated-values
list.csv text/csv
vocabulary.xlsx application/vnd.openxmlformats-officedocument.spreadsheetml.sheet
vocabulary.ods application/vnd.oasis.opendocument.spreadsheet
CASES
# The root element names a quiz only where it is one.
printf '<?xml version="1.0"?>\n<html/>\n' >"$scratch/files/page"
[[ $(type_of "$scratch/files/page") != application/x-ziven-moodle-quiz+xml ]] ||
    fail "an XML file that is no quiz is told as a quiz"

if ((failures > 0)); then
    echo "$failures problem(s) in the MIME types"
    exit 1
fi
echo "the launcher claims $(wc -l <<<"$claimed") types, each told as expected"
