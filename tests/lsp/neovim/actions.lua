-- Drives `tavrolin lsp` through Neovim's own LSP client as the shipped configuration starts it:
-- opens the module (the configuration reads it in VB6's code page and line ends), adds a member
-- variable, applies "Encapsulate …" on its line and "Add remembered property …" in a procedure,
-- and writes the file; then makes a new module. Reports the lines it used.
local exe = os.getenv('TAVROLIN_EXE')
local file = os.getenv('TAVROLIN_MODULE')
local new_file = os.getenv('TAVROLIN_NEW_MODULE')
local report = os.getenv('TAVROLIN_REPORT')

local function fail(message)
  io.stderr:write('neovim client: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local ok, err = pcall(function()
  local logs = {}
  vim.lsp.handlers['window/logMessage'] = function(_, result) table.insert(logs, result.message) end

  -- The configuration's client for the buffer, once it has answered initialize.
  local function client_of(buf)
    local found
    vim.wait(10000, function()
      for _, c in pairs(vim.lsp.buf_get_clients(buf)) do
        if c.name == 'tavrolin' and c.initialized then found = c end
      end
      return found ~= nil
    end, 20)
    if not found then fail('no initialized tavrolin client for ' .. vim.api.nvim_buf_get_name(buf)) end
    return found
  end

  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local buf = vim.api.nvim_get_current_buf()
  if vim.bo.fileformat ~= 'dos' or vim.bo.fileencoding ~= 'cp1252' then
    fail('read as ' .. vim.bo.fileformat .. '/' .. vim.bo.fileencoding)
  end
  local client = client_of(buf)
  local id = client.id

  local function line_of(text)
    for i, line in ipairs(vim.api.nvim_buf_get_lines(buf, 0, -1, true)) do
      if line == text then return i - 1 end
    end
    fail('no line ' .. text)
  end

  local function actions_at(line)
    local params = {
      textDocument = vim.lsp.util.make_text_document_params(buf),
      range = { start = { line = line, character = 4 }, ['end'] = { line = line, character = 4 } },
      context = { diagnostics = {} },
    }
    local results, request_err = vim.lsp.buf_request_sync(buf, 'textDocument/codeAction', params, 10000)
    if not results or not results[id] then fail('no code action answer: ' .. tostring(request_err)) end
    if results[id].err then fail('code action error: ' .. vim.inspect(results[id].err)) end
    return results[id].result or {}
  end

  local function apply(actions, title)
    for _, action in ipairs(actions) do
      if action.title == title then
        if not action.edit then
          local resolved = client.request_sync('codeAction/resolve', action, 10000, buf)
          if not resolved or resolved.err then fail('resolve failed: ' .. vim.inspect(resolved)) end
          action = resolved.result
        end
        vim.lsp.util.apply_workspace_edit(action.edit, client.offset_encoding)
        return
      end
    end
    fail('no action "' .. title .. '" among ' .. vim.inspect(vim.tbl_map(function(a) return a.title end, actions)))
  end

  -- A variable that is already a property offers no Encapsulate.
  for _, action in ipairs(actions_at(line_of('Private m_Title As String'))) do
    if action.title:find('^Encapsulate') then fail('offered ' .. action.title) end
  end

  -- A new member variable, typed into the buffer (an incremental change).
  local author = line_of('Private m_Author As String')
  vim.api.nvim_buf_set_lines(buf, author + 1, author + 1, true, { 'Private m_Pages As Long' })
  local declaration = author + 1
  apply(actions_at(declaration), 'Encapsulate m_Pages as property Pages')

  local caret = line_of('    Author = m_Author')
  apply(actions_at(caret), 'Add remembered property Shelf')

  vim.cmd('write')

  vim.cmd('edit ' .. vim.fn.fnameescape(new_file))
  local new_buf = vim.api.nvim_get_current_buf()
  if vim.bo.fileformat ~= 'dos' or vim.bo.fileencoding ~= 'cp1252' then
    fail('new module as ' .. vim.bo.fileformat .. '/' .. vim.bo.fileencoding)
  end
  if client_of(new_buf).id ~= id then fail('the new module has a client of its own') end
  vim.api.nvim_buf_set_lines(new_buf, 0, -1, true, { 'Option Explicit \195\169' })
  vim.cmd('write')

  local out = io.open(report, 'w')
  out:write(string.format('%d %d\n', declaration + 1, caret + 1))
  out:close()
  vim.lsp.stop_client(id)
  vim.wait(5000, function() return client.is_stopped() end, 20)
  if #logs > 0 then io.stderr:write('server log: ' .. table.concat(logs, '\n') .. '\n') end
end)
if not ok then fail(tostring(err)) end
vim.cmd('qall!')
