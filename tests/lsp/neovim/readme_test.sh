#!/bin/sh
# The README's Neovim setup, run as it stands: its lua block becomes the
# init.lua of a headless Neovim with tessary-lsp on the PATH, which opens the
# test world's wld/30.wld and presses the keys the setup maps (keys.lua).
#   readme_test.sh TESSARY_LSP WORLD_FOLDER README
# Exits 77 (skipped) when nvim is not installed.
set -eu
if ! command -v nvim >/dev/null 2>&1; then
  echo "nvim is not installed (scripts/setup installs neovim): the README's setup is not tried"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/config/nvim"
ln -s "$1" "$scratch/bin/tessary-lsp"
cp -R "$2" "$scratch/world"
# The first lua block after the line that starts the Neovim setup.
awk '/^Neovim \(its built-in client\)/ { found = 1 }
     found && /^```lua$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$3" >"$scratch/config/nvim/init.lua"
grep -q "on_attach" "$scratch/config/nvim/init.lua" ||
  { echo "the README has no Neovim setup with an on_attach"; exit 1; }
PATH=$scratch/bin:$PATH XDG_CONFIG_HOME=$scratch/config TESSARY_WORLD=$scratch/world \
  timeout 120 nvim --headless -n -i NONE -u "$scratch/config/nvim/init.lua" \
  -c "edit $scratch/world/wld/30.wld" -c "luafile $here/keys.lua"
