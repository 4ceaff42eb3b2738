-- Run by neovim_test.sh in a headless Neovim (0.7: vim.lsp.start_client and
-- buf_attach_client). Each step prints what it saw; a step that fails quits
-- with status 1.
local server = os.getenv("TESSARY_LSP")
local world = os.getenv("TESSARY_WORLD")

local function say(text)
  io.stdout:write(text .. "\n")
end

local function fail(text)
  io.stderr:write("neovim test: " .. text .. "\n")
  vim.cmd("cquit 1")
end

local function check(what, ok, seen)
  if not ok then
    fail(what .. ": " .. vim.inspect(seen))
  end
  say("ok: " .. what)
end

local client_id = vim.lsp.start_client({
  name = "tessary",
  cmd = { server },
  root_dir = world,
})
check("the server started", client_id ~= nil, client_id)

-- The test world's broken file: room #3101's exit (line 19) lacks its
-- destination.
vim.cmd("edit " .. vim.fn.fnameescape(world .. "/wld/31.wld"))
local broken = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(broken, client_id)
vim.wait(20000, function()
  return #vim.diagnostic.get(broken) > 0
end, 50)
local diagnostics = vim.diagnostic.get(broken)
check("one diagnostic received", #diagnostics == 1, diagnostics)
local d = diagnostics[1]
check("it is an error on line 19", d.lnum == 18 and d.col == 0
  and d.severity == vim.diagnostic.severity.ERROR, d)
check("it says what is wrong",
  d.message == "the exit needs three numbers: door flag, key, destination", d.message)

-- Room #3100's exit west (line 9) leads to room #3003, in wld/30.wld.
vim.api.nvim_win_set_cursor(0, { 9, 6 })
vim.lsp.buf.definition()
local function at_target()
  local name = vim.api.nvim_buf_get_name(0)
  return name:sub(-#"/wld/30.wld") == "/wld/30.wld"
end
vim.wait(20000, at_target, 50)
check("the definition opened wld/30.wld", at_target(), vim.api.nvim_buf_get_name(0))
local cursor = vim.api.nvim_win_get_cursor(0)
check("the cursor is on room #3003's line", cursor[1] == 26
  and vim.api.nvim_get_current_line() == "#3003", { cursor, vim.api.nvim_get_current_line() })

vim.lsp.stop_client(client_id)
vim.cmd("qall!")
