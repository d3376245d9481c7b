#!/usr/bin/env bash
# The program links none of the libraries of the workbook and legacy-encoding
# readers (nor the cryptography library the zip library needs): they are
# loaded when such a file is opened, so the built-in test never pays for them.
# Usage: starts_without_reader_libraries.sh PATH/TO/ziven
set -euo pipefail
program=$1
# What the loader brings in, the libraries' own needs included.
loaded=$(ldd "$program" | awk '{print $1}')
grep -q '^libQt6Core\.' <<<"$loaded" || { echo "ldd listed no Qt for $program" >&2; exit 1; }
status=0
for library in libzip libuchardet libcrypto; do
    if grep -q "^$library\." <<<"$loaded"; then
        echo "$program loads $library at start" >&2
        status=1
    fi
done
exit $status
