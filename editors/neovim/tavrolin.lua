-- Tavrolin's language server for VB6 modules in Neovim (0.7 or later).
-- Save this file as ~/.config/nvim/lua/tavrolin.lua and put require('tavrolin').setup() in
-- init.lua; setup({ cmd = { '/path/to/tavrolin', 'lsp' } }) names the program elsewhere.
local M = {}

local patterns = { '*.cls', '*.frm', '*.ctl', '*.pag', '*.dob', '*.bas' }
local clients = {}  -- one per project folder

-- The nearest folder above the file that holds a .vbp, else the file's own folder.
local function root_of(file)
  local folder = vim.fn.fnamemodify(file, ':p:h')
  local dir = folder
  while dir ~= '' do
    if #vim.fn.glob(dir .. '/*.vbp', false, true) > 0 then return dir end
    local parent = vim.fn.fnamemodify(dir, ':h')
    if parent == dir then break end
    dir = parent
  end
  return folder
end

-- Starts the project's client if it has none running, and attaches it to the buffer.
local function attach(buf, file, options)
  local root = root_of(file)
  if not clients[root] or vim.lsp.client_is_stopped(clients[root]) then
    clients[root] = vim.lsp.start_client({
      name = 'tavrolin', cmd = options.cmd or { 'tavrolin', 'lsp' }, root_dir = root, flags = options.flags,
    })
  end
  if clients[root] then vim.lsp.buf_attach_client(buf, clients[root]) end
end

-- setup({ cmd = { ... }, flags = { ... } }): the program, and the client's flags.
function M.setup(options)
  options = options or {}
  local group = vim.api.nvim_create_augroup('tavrolin', { clear = true })

  -- VB6 keeps its modules in Windows-1252 with CR LF: read them so (the buffer then writes them
  -- back the same way), so that every byte the server's edits do not touch stays as it was.
  local saved = {}
  vim.api.nvim_create_autocmd('BufReadPre', {
    group = group, pattern = patterns,
    callback = function()
      saved = { encodings = vim.o.fileencodings, formats = vim.o.fileformats }
      vim.o.fileencodings = 'cp1252'
      vim.o.fileformats = 'dos,unix'
    end,
  })
  vim.api.nvim_create_autocmd('BufReadPost', {
    group = group, pattern = patterns,
    callback = function(args)
      if saved.encodings then
        vim.o.fileencodings = saved.encodings
        vim.o.fileformats = saved.formats
        saved = {}
      end
      attach(args.buf, args.file, options)
    end,
  })
  -- A new module is written as VB6 writes one.
  vim.api.nvim_create_autocmd('BufNewFile', {
    group = group, pattern = patterns,
    callback = function(args)
      vim.bo[args.buf].fileencoding = 'cp1252'
      vim.bo[args.buf].fileformat = 'dos'
      attach(args.buf, args.file, options)
    end,
  })
end

return M
