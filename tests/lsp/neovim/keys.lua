-- Run by readme_test.sh after the README's init.lua has opened wld/30.wld:
-- the keys its on_attach maps are the buffer's, and gd and K do what they
-- say. A step that fails quits with status 1.
local function say(text)
  io.stdout:write(text .. "\n")
end

local function fail(text)
  io.stderr:write("README setup: " .. text .. "\n")
  vim.cmd("cquit 1")
end

local function check(what, ok, seen)
  if not ok then
    fail(what .. ": " .. vim.inspect(seen))
  end
  say("ok: " .. what)
end

local buffer = vim.api.nvim_get_current_buf()
local function attached()
  return #vim.lsp.buf_get_clients(buffer) > 0
end
vim.wait(20000, attached, 50)
check("tessary-lsp is attached to wld/30.wld", attached(), vim.lsp.get_active_clients())
local function mapped(keys)
  return vim.fn.maparg(keys, "n", false, true)
end
vim.wait(20000, function()
  return mapped("gd").buffer == 1
end, 50)
for _, keys in ipairs({ "gd", "gr", "K", "<leader>rn" }) do
  local map = mapped(keys)
  check(keys .. " is mapped in the buffer", map.buffer == 1, map)
end

-- Room #3002's exit west (line 24) leads back to room #3001, on line 1.
vim.api.nvim_win_set_cursor(0, { 24, 6 })
vim.api.nvim_feedkeys("gd", "x", false)
local function at_target()
  return vim.api.nvim_win_get_cursor(0)[1] == 1
end
vim.wait(20000, at_target, 50)
check("gd went to room #3001's line", at_target() and vim.api.nvim_get_current_line() == "#3001",
  { vim.api.nvim_win_get_cursor(0), vim.api.nvim_get_current_line() })

-- K over the same number opens the hover's window.
vim.api.nvim_win_set_cursor(0, { 24, 6 })
local windows = #vim.api.nvim_list_wins()
vim.api.nvim_feedkeys("K", "x", false)
vim.wait(20000, function()
  return #vim.api.nvim_list_wins() > windows
end, 50)
local shown = {}
for _, window in ipairs(vim.api.nvim_list_wins()) do
  if vim.api.nvim_win_get_config(window).relative ~= "" then
    local lines = vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(window), 0, -1, false)
    shown[#shown + 1] = table.concat(lines, "\n")
  end
end
check("K shows what room 3001 is", #shown == 1 and shown[1]:find("3001", 1, true) ~= nil, shown)

vim.cmd("qall!")
