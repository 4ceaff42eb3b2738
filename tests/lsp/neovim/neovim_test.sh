#!/bin/sh
# Neovim's own LSP client against tessary-lsp, headless, on a copy of the test
# world in which room #3001's exit east has lost its room (line 10 of
# wld/30.wld): Neovim opens that file, waits for its diagnostic, and follows
# room #3002's exit west back to room #3001 with a definition request
# (client.lua).
#   neovim_test.sh TESSARY_LSP WORLD_FOLDER
# Exits 77 (skipped) when nvim is not installed.
set -eu
if ! command -v nvim >/dev/null 2>&1; then
  echo "nvim is not installed (scripts/setup installs neovim): the Neovim test is skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -R "$2" "$scratch/world"
sed -i '10s/^0 -1 3002$/0 -1/' "$scratch/world/wld/30.wld"
grep -qx '0 -1' "$scratch/world/wld/30.wld" || { echo "the test world's room #3001 has changed"; exit 1; }
TESSARY_LSP=$1 TESSARY_WORLD=$scratch/world timeout 120 \
  nvim --headless --clean -n -i NONE -c "luafile $here/client.lua"
