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

-- The broken file: room #3001's exit east (line 10) lacks its room.
vim.cmd("edit " .. vim.fn.fnameescape(world .. "/wld/30.wld"))
local broken = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(broken, client_id)
vim.wait(20000, function()
  return #vim.diagnostic.get(broken) > 0
end, 50)
local diagnostics = vim.diagnostic.get(broken)
check("one diagnostic received", #diagnostics == 1, diagnostics)
local d = diagnostics[1]
check("it is an error on line 10", d.lnum == 9 and d.col == 0
  and d.severity == vim.diagnostic.severity.ERROR, d)
check("it says what is wrong",
  d.message == "the exit needs three numbers: door flag, key, destination", d.message)

-- Room #3002's exit west (line 24) leads back to room #3001, on line 1.
vim.api.nvim_win_set_cursor(0, { 24, 6 })
vim.lsp.buf.definition()
local function at_target()
  return vim.api.nvim_win_get_cursor(0)[1] == 1
end
vim.wait(20000, at_target, 50)
check("the definition moved the cursor to line 1", at_target(), vim.api.nvim_win_get_cursor(0))
check("it is room #3001's line", vim.api.nvim_get_current_line() == "#3001"
  and vim.api.nvim_buf_get_name(0):sub(-#"/wld/30.wld") == "/wld/30.wld",
  { vim.api.nvim_buf_get_name(0), vim.api.nvim_get_current_line() })

vim.lsp.stop_client(client_id)
vim.cmd("qall!")
