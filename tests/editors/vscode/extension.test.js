// The extension's own decisions, against a stand-in for the vscode module: which program it
// starts, and what the encoding guard does with a module open in another encoding.
//   node --test extension.test.js   (TAVROLIN_EXTENSION: the extension's folder)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const extension = process.env.TAVROLIN_EXTENSION;
const { serverProgram, bundledProgram } = require(path.join(extension, 'program.js'));
const { watchEncoding, crlfOnSave } = require(path.join(extension, 'encoding.js'));

test('the program: the setting, else the one in the package, else the PATH', () => {
  const root = path.join('/ext', 'tavrolin');
  const cases = [
    { configured: '/opt/tavrolin', bundled: true, want: '/opt/tavrolin' },
    { configured: '', bundled: true, want: path.join(root, 'bin', 'tavrolin') },
    { configured: '  ', bundled: true, want: path.join(root, 'bin', 'tavrolin') },
    { configured: undefined, bundled: true, platform: 'win32', want: path.join(root, 'bin', 'tavrolin.exe') },
    { configured: undefined, bundled: false, want: 'tavrolin' },
    { configured: '', bundled: false, platform: 'win32', want: 'tavrolin' },
  ];
  for (const { configured, bundled, platform = 'linux', want } of cases) {
    const asked = [];
    const isFile = file => { asked.push(file); return bundled; };
    assert.strictEqual(serverProgram({ configured, extensionPath: root, platform, isFile }), want,
      JSON.stringify({ configured, bundled, platform }));
    if (!configured || !configured.trim()) assert.deepStrictEqual(asked, [bundledProgram(root, platform)]);
  }
});

// A stand-in for the parts of the vscode module the guard uses.
function fakeVscode({ documents = [], reopen }) {
  const listeners = {};
  const on = name => listener => { listeners[name] = listener; return { dispose() {} }; };
  const vscode = {
    warnings: [], reopened: [],
    EndOfLine: { LF: 1, CRLF: 2 },
    TextEdit: { setEndOfLine: eol => ({ eol }) },
    window: { showWarningMessage: text => { vscode.warnings.push(text); return Promise.resolve(); } },
    workspace: {
      textDocuments: documents,
      onDidOpenTextDocument: on('open'), onDidCloseTextDocument: on('close'), onWillSaveTextDocument: on('willSave'),
      openTextDocument: async (uri, options) => {
        vscode.reopened.push([uri.toString(), options.encoding]);
        const document = documents.find(d => d.uri === uri);
        reopen(document, options.encoding);
        return document;
      },
    },
    listeners,
  };
  return vscode;
}

function moduleDocument(name, fields) {
  const uri = { fsPath: `/work/${name}`, toString: () => `file:///work/${name}` };
  return { uri, languageId: 'vb6', isDirty: false, isUntitled: false, encoding: 'utf8', ...fields };
}
const isModule = document => document.languageId === 'vb6';

test('the guard reopens a module in Windows-1252, or says why it cannot', async () => {
  const cases = [
    { name: 'clean', fields: {}, reopen: d => { d.encoding = 'windows1252'; }, reopened: true, warned: false },
    { name: 'right already', fields: { encoding: 'windows1252' }, reopened: false, warned: false },
    { name: 'not a module', fields: { languageId: 'plaintext' }, reopened: false, warned: false },
    { name: 'untitled', fields: { isUntitled: true }, reopened: false, warned: false },
    { name: 'unsaved changes', fields: { isDirty: true }, reopened: false, warned: true },
    { name: 'refused', fields: {}, reopen: () => { throw new Error('dirty'); }, reopened: true, warned: true },
    { name: 'kept its encoding', fields: {}, reopen: () => {}, reopened: true, warned: true },
  ];
  for (const { name, fields, reopen = () => {}, reopened, warned } of cases) {
    const document = moduleDocument('Class1.cls', fields);
    const vscode = fakeVscode({ documents: [document], reopen });
    const guard = watchEncoding(vscode, isModule);
    await guard.checkOpen();
    assert.deepStrictEqual(vscode.reopened.length > 0, reopened, name);
    if (reopened) assert.deepStrictEqual(vscode.reopened[0], ['file:///work/Class1.cls', 'windows1252'], name);
    assert.strictEqual(vscode.warnings.length, warned ? 1 : 0, name);
    if (warned) assert.match(vscode.warnings[0], /\/work\/Class1\.cls is open as utf8, not Windows-1252/, name);
  }
});

test('the guard tells once a document until it is closed', async () => {
  const document = moduleDocument('Form1.frm', { isDirty: true });
  const vscode = fakeVscode({ documents: [document], reopen: () => {} });
  watchEncoding(vscode, isModule);
  await vscode.listeners.open(document);
  await vscode.listeners.open(document);
  assert.strictEqual(vscode.warnings.length, 1);
  vscode.listeners.close(document);
  await vscode.listeners.open(document);
  assert.strictEqual(vscode.warnings.length, 2);
});

test('a module is saved with CR LF', async () => {
  const cases = [
    { fields: { eol: 1 }, edits: [[{ eol: 2 }]] },
    { fields: { eol: 2 }, edits: [] },
    { fields: { eol: 1, languageId: 'plaintext' }, edits: [] },
  ];
  for (const { fields, edits } of cases) {
    const vscode = fakeVscode({ reopen: () => {} });
    crlfOnSave(vscode, isModule);
    const waited = [];
    vscode.listeners.willSave({ document: moduleDocument('Module1.bas', fields), waitUntil: p => waited.push(p) });
    assert.deepStrictEqual(await Promise.all(waited), edits, JSON.stringify(fields));
  }
});
