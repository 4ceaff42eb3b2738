#!/usr/bin/env bash
# Installs the build into an empty folder and checks that the program, its
# desktop entry and its icons land where a desktop's application menu looks.
# Usage: install_test.sh CMAKE BUILD-FOLDER ROOT
set -euo pipefail
cmake=$1 build=$2 root=$3
rm -rf "$root"
"$cmake" --install "$build" --prefix "$root" >/dev/null

fail() { echo "$*"; exit 1; }

[ -x "$root/bin/tessary" ] || fail "no bin/tessary"
entry=$root/share/applications/tessary.desktop
[ -f "$entry" ] || fail "no share/applications/tessary.desktop"
for line in "[Desktop Entry]" "Type=Application" "Name=Tessary" "Exec=tessary %f" "Icon=tessary" \
  "MimeType=text/x-circlemud-world;text/x-circlemud-mobile;text/x-circlemud-object;text/x-circlemud-shop;text/x-circlemud-zone;"; do
  grep -qxF "$line" "$entry" || fail "the desktop entry has no line $line"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" | grep -v "^[^:]*: hint: " && fail "desktop-file-validate finds fault with the entry"
fi

# The file types the entry names: each a sub-class of text/plain, told by its
# extension (shared-mime-info matches a glob in either case).
types=$root/share/mime/packages/tessary.xml
[ -f "$types" ] || fail "no share/mime/packages/tessary.xml"
for pair in world:wld mobile:mob object:obj shop:shp zone:zon; do
  kind=${pair%%:*} ext=${pair#*:}
  block=$(awk -v t="text/x-circlemud-$kind" '
    index($0, "<mime-type type=\"" t "\">") { on = 1 }
    on { print }
    on && /<\/mime-type>/ { exit }' "$types")
  [ -n "$block" ] || fail "tessary.xml has no text/x-circlemud-$kind"
  grep -qF '<sub-class-of type="text/plain"/>' <<<"$block" || fail "text/x-circlemud-$kind is no text/plain"
  grep -qF "<glob pattern=\"*.$ext\"/>" <<<"$block" || fail "text/x-circlemud-$kind has no glob *.$ext"
  grep -qF 'case-sensitive' <<<"$block" && fail "the glob of text/x-circlemud-$kind is case-sensitive"
done

for c in tessary tessary-check; do
  page=$root/share/man/man1/$c.1.gz
  [ -f "$page" ] || fail "no share/man/man1/$c.1.gz"
done

# A PNG's width and height stand in bytes 16 to 23, big-endian.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}
for size in 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/tessary.png
  [ -f "$icon" ] || fail "no icon $icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done
echo "installed: bin/tessary, the desktop entry, the file types, the manual pages and the icons in five sizes"
