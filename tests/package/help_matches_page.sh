#!/usr/bin/env bash
# Checks that a command's --help and its manual page tell the same options:
# every option --help lists has a paragraph in the page's OPTIONS section,
# that paragraph begins with the option's --help text word for word, and the
# page has no option that --help lacks.
# Usage: help_matches_page.sh COMMAND PAGE.1
set -euo pipefail
command=$1 page=$2

fail() { echo "$*"; exit 1; }

help=$("$command" --help) || fail "$command --help failed"

# --help: "  -h, --help     Displays help..." -> "--help<TAB>Displays help..."
# (the option names, then two spaces or more, then the text).
help_options=$(printf '%s\n' "$help" | awk '
  /^ +-/ {
    line = $0
    sub(/^ +/, "", line)
    split(line, parts, /  +/)
    names = parts[1]
    text = substr(line, length(names) + 1)
    sub(/^ +/, "", text)
    n = split(names, each, /, */)
    long = ""
    for (i = 1; i <= n; i++) if (each[i] ~ /^--/) long = each[i]
    sub(/[ =].*/, "", long)
    if (long != "") print long "\t" text
  }' | sort)
[ -n "$help_options" ] || fail "$command --help lists no option"

# The page: in OPTIONS, each .TP tag's first long option, and the text of its
# paragraph with the roff markup taken out.
page_options=$(awk '
  function plain(s) {
    gsub(/\\f[BIRP]/, "", s); gsub(/\\-/, "-", s); gsub(/\\~/, " ", s)
    gsub(/\\&/, "", s); gsub(/"/, "", s)
    return s
  }
  function flush() {
    if (name != "") { sub(/^ +/, "", body); print name "\t" body }
    name = ""; body = ""
  }
  /^\.SH/ { flush(); in_options = ($0 ~ /^\.SH +"?OPTIONS"?$/); next }
  !in_options { next }
  /^\.TP/ { flush(); tag = 1; next }
  /^\.(PP|P|LP)$/ { flush(); next }
  tag {
    tag = 0
    s = plain($0)
    if (match(s, /--[A-Za-z0-9-]+/)) name = substr(s, RSTART, RLENGTH)
    next
  }
  name != "" {
    s = $0
    if (s ~ /^\./) sub(/^\.[A-Za-z]+ */, "", s)
    body = body " " plain(s)
  }
  END { flush() }' "$page" | sort)
[ -n "$page_options" ] || fail "$page has no option in its OPTIONS section"

help_names=$(printf '%s\n' "$help_options" | cut -f1)
page_names=$(printf '%s\n' "$page_options" | cut -f1)
if [ "$help_names" != "$page_names" ]; then
  echo "the options of $command --help and of $page differ (< --help, > page):"
  diff <(printf '%s\n' "$help_names") <(printf '%s\n' "$page_names") || true
  exit 1
fi

status=0
while IFS=$'\t' read -r name text; do
  body=$(printf '%s\n' "$page_options" | awk -F'\t' -v n="$name" '$1 == n { print $2 }')
  case $body in
    "$text"*) ;;
    *)
      echo "$name: --help says \"$text\""
      echo "  but its paragraph in $page begins \"${body:0:${#text}}\""
      status=1
      ;;
  esac
done <<<"$help_options"
[ $status -eq 0 ] || exit 1
echo "$command: the $(printf '%s\n' "$help_names" | wc -l) options of --help match $page"
