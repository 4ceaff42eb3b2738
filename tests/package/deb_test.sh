#!/usr/bin/env bash
# Makes the Debian package from the build's own binaries (CPack in the build
# folder, nothing rebuilt, no network) and checks it: the files it installs,
# its control fields and dependencies, and lintian's verdict.
# Usage: deb_test.sh CPACK BUILD-FOLDER OUTPUT-FOLDER VERSION COMMAND...
# Exits 77 (skipped) where dpkg-deb or lintian is missing.
set -euo pipefail
cpack=$1 build=$2 out=$3 version=$4
shift 4
commands=("$@")

fail() { echo "$*"; exit 1; }

if ! command -v dpkg-deb >/dev/null; then
  echo "skipped: dpkg-deb is not installed (scripts/setup installs it), so no package is made"
  exit 77
fi

for known in tessary tessary-check; do
  grep -qxF "$known" <<<"$(printf '%s\n' "${commands[@]}")" || fail "$known is not among the commands"
done

rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$out/tessary_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$out"; fail "cpack made no $(basename "$deb")"; }

# Every file (not folder) the package installs, and nothing else.
expected=$(
  {
    for c in "${commands[@]}"; do
      echo "/usr/bin/$c"
      echo "/usr/share/man/man1/$c.1.gz"
    done
    cat <<'LIST'
/usr/share/applications/tessary.desktop
/usr/share/doc/tessary/changelog.gz
/usr/share/doc/tessary/copyright
/usr/share/icons/hicolor/128x128/apps/tessary.png
/usr/share/icons/hicolor/256x256/apps/tessary.png
/usr/share/icons/hicolor/32x32/apps/tessary.png
/usr/share/icons/hicolor/48x48/apps/tessary.png
/usr/share/icons/hicolor/64x64/apps/tessary.png
/usr/share/mime/packages/tessary.xml
LIST
  } | sort
)
contents=$(dpkg-deb --contents "$deb")
listed=$(printf '%s\n' "$contents" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
if [ "$listed" != "$expected" ]; then
  echo "the package's files differ from the expected ones (< expected, > in the package):"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$listed") || true
  exit 1
fi
# The programs are executable, owned by root.
for c in "${commands[@]}"; do
  grep -qE "^-rwxr-xr-x root/root .* \./usr/bin/$c\$" <<<"$contents" ||
    fail "/usr/bin/$c is not an executable owned by root"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessary ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[[ "$(field Maintainer)" =~ ^"Tessary developers <"[^@\<\>\ ]+@[^@\<\>\ ]+">"$ ]] ||
  fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = editors ] || fail "Section: $(field Section)"
[ "$(field Description | head -1)" = "editor and checker for CircleMUD world files" ] ||
  fail "the short description is \"$(field Description | head -1)\""
[ "$(field Description | wc -l)" -gt 5 ] || fail "the package has no long description"
# The dependencies dpkg-shlibdeps found in the binaries: the C and C++
# libraries, and Qt's for the editor.
depends=$(field Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libc6 libstdc++6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$library" <<<"$depended" ||
    fail "Depends: lacks $library: $depends"
done
info=$(dpkg-deb --info "$deb")
grep -qE "^ Depends: .*libqt6widgets6" <<<"$info" || fail "dpkg-deb --info shows no Depends"

# The manual pages decompress to the pages of doc/man.
root=$out/root
dpkg-deb --extract "$deb" "$root"
for c in "${commands[@]}"; do
  gzip -t "$root/usr/share/man/man1/$c.1.gz" || fail "$c.1.gz is no gzip file"
  grep -q "^\.TH " <<<"$(zcat "$root/usr/share/man/man1/$c.1.gz")" || fail "$c.1.gz is no manual page"
done

# The copyright file in Debian's machine-readable form, with the MIT licence
# (Debian calls its wording Expat) over every file.
copyright=$root/usr/share/doc/tessary/copyright
head -1 "$copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not in the machine-readable format"
grep -qxF "Copyright: 2026 Tessary developers" "$copyright" || fail "the copyright file names no holder"
[ "$(grep -c '^License: Expat$' "$copyright")" = 2 ] ||
  fail "the copyright file does not give the Expat (MIT) licence to its files and its text"
grep -qF "Permission is hereby granted, free of charge" "$copyright" ||
  fail "the copyright file lacks the licence's text"

echo "package: $(basename "$deb"), ${#commands[@]} commands, $(printf '%s\n' "$listed" | wc -l) files"
echo "Depends: $depends"

if ! command -v lintian >/dev/null; then
  echo "skipped: lintian is not installed (scripts/setup installs it); the package is made and its contents are right, but it is not linted"
  exit 77
fi
lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || {
  cat "$out/lintian.log"
  fail "lintian reports errors on the package"
}
cat "$out/lintian.log"
echo "lintian: no error"
