#!/usr/bin/env bash
# Makes the Debian package of a build in a scratch folder and checks it:
# lintian reports no error or warning, the files a user looks for are in it,
# its dependencies were computed, and its manual page documents every option
# the packaged program's --help lists and every exit status.
# Usage: check_package.sh CPACK BUILD_DIR
# Exit 77 (skipped) when lintian or dpkg-shlibdeps is not installed.
set -euo pipefail

cpack=$1 build_dir=$2

for tool in lintian dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/deps installs it); skipping"
        exit 77
    fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
debs=("$out"/ziven_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: cpack made no ziven_*.deb"; ls "$out"; exit 1; }
deb=${debs[0]}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
    fail "lintian:"$'\n'"$report"
fi

dpkg-deb -x "$deb" "$out/root"
for path in usr/bin/ziven usr/share/man/man1/ziven.1.gz \
    usr/share/doc/ziven/copyright usr/share/doc/ziven/changelog.gz \
    usr/share/doc/ziven/test-format.md usr/share/doc/ziven/examples/quiz.xml \
    usr/share/doc/ziven/examples/shapes/circle.svg \
    usr/share/applications/org.example.ziven.MatchingTest.desktop \
    usr/share/metainfo/org.example.ziven.MatchingTest.metainfo.xml \
    usr/share/mime/packages/org.example.ziven.MatchingTest.xml \
    usr/share/icons/hicolor/scalable/apps/org.example.ziven.MatchingTest.svg; do
    [[ -f $out/root/$path ]] || fail "the package has no $path"
done

depends=$(dpkg-deb --field "$deb" Depends)
# libqt6widgets6 comes from dpkg-shlibdeps; libqt6svg6 and the workbook and
# encoding readers' libzip4 and libuchardet0, loaded at run time, are named
# by hand.
for package in libqt6widgets6 libzip4 libuchardet0 libqt6svg6; do
    [[ $depends =~ (^|, )$package( |,|$) ]] || fail "Depends lacks $package: $depends"
done

if [[ -f $out/root/usr/share/man/man1/ziven.1.gz ]]; then
    page=$(zcat "$out/root/usr/share/man/man1/ziven.1.gz")
    help=$("$out/root/usr/bin/ziven" --help)
    options=$(grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' <<<"$help" | grep -oE -- '--?[a-z-]+')
    [[ -n $options ]] || fail "no options found in ziven --help"
    for option in $options; do
        # In the page's source every hyphen of an option is written \-.
        grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page does not document $option"
    done
    # The help ends with "Изходен код: 0 ...; 1 ...;\n2 ...".
    codes=$(sed -n '/Изходен код:/,$p' <<<"$help" | grep -oE '(^|[:;]) ?[0-9]+ ' | grep -oE '[0-9]+' || true)
    [[ -n $codes ]] || fail "no exit statuses found in ziven --help"
    page_codes=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH [^E]/p' <<<"$page")
    for code in $codes; do
        grep -qx "\.B $code" <<<"$page_codes" || fail "the manual page does not list exit status $code"
    done
fi

if ((failures > 0)); then
    echo "$failures problem(s) in the package"
    exit 1
fi
echo "the package passes lintian and holds what it should"
