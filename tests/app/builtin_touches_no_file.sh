#!/usr/bin/env bash
# The built-in test reads no file of its own and writes no file at all: the
# program is started with no argument, in an empty working folder and home,
# and every file it opens, creates, renames or removes is traced.
# Usage: builtin_touches_no_file.sh PROGRAM      Exit 77 (skipped) without strace.
set -euo pipefail
program=$(realpath "$1")
command -v strace >/dev/null || { echo "strace is not installed; skipping"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run" "$scratch/home" "$scratch/work"
cd "$scratch/work"
# Killed after a few seconds of running: it never ends by itself.
HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run QT_QPA_PLATFORM=offscreen \
    timeout 4 strace -f -qq -e trace=open,openat,creat,mkdir,rename,renameat,renameat2,unlink,unlinkat,truncate \
    -o "$scratch/trace" "$program" || [[ $? -eq 124 ]]

[[ -s $scratch/trace ]] || { echo "FAIL: nothing was traced"; exit 1; }

failures=0
# Any call that changed the file system: an open for writing, a creation, a
# rename or a removal that succeeded (a result that is not -1).
if grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir\(|rename|unlink|truncate' "$scratch/trace" |
    grep -v '= -1 ' | grep -v '"/dev/'; then
    echo "FAIL: the program changed the file system (above)"
    failures=1
fi
# Any file opened in the working folder or the home folder.
if grep -E "\"($scratch/work|$scratch/home)" "$scratch/trace" | grep -v '= -1 '; then
    echo "FAIL: the program opened a file of the working or home folder (above)"
    failures=1
fi
((failures == 0)) && echo "the built-in test read and wrote no file of its own"
exit $failures
