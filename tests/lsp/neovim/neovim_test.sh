#!/bin/sh
# Neovim's own LSP client against tessary-lsp, headless: it opens the test
# world's broken file, waits for its diagnostic, and follows an exit to its
# room with a definition request (see client.lua).
#   neovim_test.sh TESSARY_LSP WORLD_FOLDER
# Exits 77 (skipped) when nvim is not installed.
set -eu
if ! command -v nvim >/dev/null 2>&1; then
  echo "nvim is not installed (scripts/setup installs neovim): the Neovim test is skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
TESSARY_LSP=$1 TESSARY_WORLD=$2 exec timeout 120 \
  nvim --headless --clean -n -i NONE -c "luafile $here/client.lua"
