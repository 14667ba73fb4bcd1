// The protocol through vscode-jsonrpc: initialize, incremental changes with UTF-16 and UTF-8
// positions after non-ASCII text, code actions, documentSymbol, executeCommand with
// workspace/applyEdit, malformed input, shutdown and exit.
'use strict';
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const rpc = require('vscode-jsonrpc/node');

const exe = process.env.TAVROLIN_EXE;
// How long one answer may take; a server that drops one fails the test instead of stalling it.
const ANSWER_MS = Number(process.env.TAVROLIN_ANSWER_MS || 10000);
// Every test ends within this, whatever waits inside it.
const TEST_MS = 60000;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrolin-lsp-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));
const env = { ...process.env, TAVROLIN_HISTORY: path.join(work, 'history.INI') };

const MODULE = [
  'VERSION 1.0 CLASS', 'BEGIN', '  MultiUse = -1  \'True', 'END', 'Attribute VB_Name = "CCrate"',
  'Option Explicit', '\' Größe 😀', 'Private m_Total As Double', '', 'Public Sub Clear()', '    m_Total = 0',
  'End Sub', '',
].join('\r\n');

// Windows-1252 bytes of text that only uses ASCII and Latin-1 letters; anything else is '?'.
function ansi(text) {
  return Buffer.from(Array.from(text, (c) => {
    const code = c.codePointAt(0);
    return code < 0x80 || (code >= 0xa0 && code <= 0xff) ? code : 0x3f;
  }));
}

// Offsets as the negotiated encoding counts them.
function character(lineText, jsIndex, encoding) {
  return encoding === 'utf-8' ? Buffer.byteLength(lineText.slice(0, jsIndex)) : jsIndex;
}

// The client's copy of the text, edited as the server is told.
function offsetOf(text, position, encoding) {
  const lines = text.split(/(?<=\r\n|\n|\r(?!\n))/);
  let offset = 0;
  for (let i = 0; i < position.line; i++) offset += lines[i].length;
  const line = lines[position.line] || '';
  let js = 0;
  while (js < line.length && character(line, js, encoding) < position.character) js++;
  return offset + js;
}
function applyEdits(text, edits, encoding) {
  const sorted = [...edits].sort((a, b) => b.range.start.line - a.range.start.line ||
    b.range.start.character - a.range.start.character);
  for (const edit of sorted) {
    const start = offsetOf(text, edit.range.start, encoding);
    const end = offsetOf(text, edit.range.end, encoding);
    text = text.slice(0, start) + edit.newText + text.slice(end);
  }
  return text;
}

// Servers still running once the tests are done (after a failed one) are ended with them.
const children = new Set();
after(() => { for (const child of children) child.kill('SIGKILL'); });

function start(encodings) {
  const child = spawn(exe, ['lsp'], { env, stdio: ['pipe', 'pipe', 'pipe'] });
  children.add(child);
  child.on('exit', () => children.delete(child));
  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  const applied = [];
  connection.onRequest('workspace/applyEdit', (params) => { applied.push(params); return { applied: true }; });
  connection.onNotification('window/logMessage', () => {});
  connection.listen();
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const session = { child, connection, applied };
  // Each request, and the end of the process, waited for at most ANSWER_MS.
  session.request = (method, params) => within(session, connection.sendRequest(method, params), method);
  session.exited = () => within(session, exited, 'the server\'s exit');
  session.initialize = session.request('initialize', {
    processId: process.pid, rootUri: 'file://' + work,
    capabilities: { general: { positionEncodings: encodings }, workspace: { applyEdit: true } },
  });
  return session;
}

// The promise's outcome, or a failure naming what was waited for once ANSWER_MS have passed; the
// server is then ended, so that nothing is left waiting for it.
function within(session, promise, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => {
      session.child.kill('SIGKILL');
      reject(new Error(`no answer to ${what} within ${ANSWER_MS} ms`));
    }, ANSWER_MS);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

async function stop(session) {
  assert.equal(await session.request('shutdown'), null);
  await session.connection.sendNotification('exit');
  assert.equal(await session.exited(), 0);
  session.connection.dispose();
}

for (const [offered, expected] of [[['utf-16'], 'utf-16'], [['utf-8', 'utf-16'], 'utf-8']]) {
  test(`incremental changes and Encapsulate with ${expected} positions`, { timeout: TEST_MS }, async () => {
    const session = start(offered);
    const init = await session.initialize;
    assert.equal(init.capabilities.positionEncoding, expected);
    assert.equal(init.capabilities.textDocumentSync.change, 2);
    await session.connection.sendNotification('initialized', {});

    const file = path.join(work, `CCrate-${expected}.cls`);
    const uri = 'file://' + file;
    let text = MODULE;
    await session.connection.sendNotification('textDocument/didOpen',
      { textDocument: { uri, languageId: 'vb', version: 1, text } });

    // A new line right after the emoji of the comment line, where only a correct count lands.
    const comment = '\' Größe 😀';
    const at = { line: 6, character: character(comment, comment.length, expected) };
    const change = { range: { start: at, end: at }, text: '\r\nPrivate m_Size As Long \' ö' };
    text = applyEdits(text, [{ range: change.range, newText: change.text }], expected);
    await session.connection.sendNotification('textDocument/didChange',
      { textDocument: { uri, version: 2 }, contentChanges: [change] });

    const actions = await session.request('textDocument/codeAction', {
      textDocument: { uri }, range: { start: { line: 7, character: 0 }, end: { line: 7, character: 0 } },
      context: { diagnostics: [] },
    });
    const encapsulate = actions.find((a) => a.title === 'Encapsulate m_Size as property Size');
    assert.ok(encapsulate, JSON.stringify(actions));
    const after = applyEdits(text, encapsulate.edit.changes[uri], expected);

    fs.writeFileSync(file, ansi(text));
    const generate = spawnSync(exe, ['generate', '--insert', file, '--line', '8', '--name', 'Size',
      '--var', 'm_Size', '--type', 'Long', '--kind', 'read-write'], { env, timeout: ANSWER_MS });
    assert.equal(generate.status, 0, generate.stderr.toString());
    assert.deepEqual(ansi(after), fs.readFileSync(file));
    assert.ok(after.includes(comment + '\r\n'));

    const symbols = await session.request('textDocument/documentSymbol', { textDocument: { uri } });
    assert.deepEqual(symbols.map((s) => s.name), ['m_Size', 'm_Total', 'Clear']);
    const sizeLine = 'Private m_Size As Long \' ö';
    assert.deepEqual(symbols[0].range.end, { line: 7, character: character(sizeLine, sizeLine.length, expected) });
    await stop(session);
  });
}

test('executeCommand applies its edit through the client, or answers the dialog\'s message', { timeout: TEST_MS }, async () => {
  const session = start(['utf-16']);
  await session.initialize;
  const uri = 'file://' + path.join(work, 'CCrate-command.cls');
  await session.connection.sendNotification('textDocument/didOpen',
    { textDocument: { uri, languageId: 'vb', version: 1, text: MODULE } });

  const result = await session.request('workspace/executeCommand', {
    command: 'tavrolin.addProperty',
    arguments: [{ uri, line: 10, name: 'Lid', dataType: 'Object', kind: 'read-only', description: 'On top' }],
  });
  assert.equal(result, null);
  assert.equal(session.applied.length, 1);
  const after = applyEdits(MODULE, session.applied[0].edit.changes[uri], 'utf-16');
  assert.match(after, /Property Get Lid\(\) As Object/);
  assert.match(after, /Attribute Lid\.VB_Description = "On top"/);

  await assert.rejects(session.request('workspace/executeCommand', {
    command: 'tavrolin.addProperty', arguments: [{ uri, line: 10, name: '1st' }],
  }), (error) => error.message === 'Insert a valid property name');
  await assert.rejects(session.request('tavrolin/nothing', {}),
    (error) => error.code === rpc.ErrorCodes.MethodNotFound);
  assert.equal(session.applied.length, 1);
  await stop(session);
});

test('malformed JSON gets a ParseError and the server goes on; a malformed header ends it', { timeout: TEST_MS }, async () => {
  const frame = (body) => `Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
  const run = (input) => spawnSync(exe, ['lsp'], { env, input, timeout: ANSWER_MS });

  const deep = '{"jsonrpc":"2.0","id":9,"method":"x","params":' + '['.repeat(200000) + ']'.repeat(200000) + '}';
  const parse = run(frame('{"jsonrpc":"2.0","id":1,"method":') + frame(deep) +
    frame('{"jsonrpc":"2.0","id":2,"method":"initialize","params":{"capabilities":{}}}') +
    frame('{"jsonrpc":"2.0","id":3,"method":"shutdown"}') + frame('{"jsonrpc":"2.0","method":"exit"}'));
  assert.equal(parse.status, 0, parse.stderr.toString());
  const replies = parse.stdout.toString().split(/Content-Length: \d+\r\n\r\n/).filter(Boolean).map(JSON.parse);
  for (const reply of replies.slice(0, 2)) {
    assert.equal(reply.error.code, rpc.ErrorCodes.ParseError);
    assert.equal(reply.id, null);
  }
  assert.deepEqual(replies.slice(2).map((r) => r.id), [2, 3]);

  for (const input of ['Hello\r\n\r\n{}', 'Content-Length: x\r\n\r\n', 'Content-Length: 10\r\n\r\n{}']) {
    const bad = run(input);
    assert.equal(bad.status, 1, input);
    assert.match(bad.stderr.toString(), /^tavrolin lsp: /);
  }
  const twice = run('Content-Length: 2\r\nContent-Length: 99999\r\n\r\n{}' + frame('{"jsonrpc":"2.0","method":"exit"}'));
  assert.equal(twice.status, 1);
  assert.match(twice.stderr.toString(), /^tavrolin lsp: two different Content-Length headers: 2 and 99999/);
});
