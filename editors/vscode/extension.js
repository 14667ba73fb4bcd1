// Starts `tavrolin lsp` for VB6 modules and asks for a property's fields in input boxes for the
// server's tavrolin.addProperty command.
'use strict';
const vscode = require('vscode');
const { LanguageClient, ExecuteCommandRequest } = require('vscode-languageclient/node');
const { serverProgram } = require('./program');
const { decodedAsModule, refusal, watchEncoding, crlfOnSave } = require('./encoding');

let client;

const KINDS = [
  { label: 'Read / Write', value: 'read-write' },
  { label: 'Read Only', value: 'read-only' },
  { label: 'Write Only', value: 'write-only' },
  { label: 'Write Once / Read Many', value: 'write-once' },
];
const SCOPES = [
  { label: '(no keyword)', value: 'default' },
  { label: 'Public', value: 'public' },
  { label: 'Friend', value: 'friend' },
  { label: 'Private', value: 'private' },
];
const TYPES = ['Boolean', 'Byte', 'Currency', 'Date', 'Double', 'Integer', 'Long', 'Single', 'String',
  'Variant', 'Collection', 'Form', 'Control', 'Object'];

// The fields of the dialog, one box after another; undefined when the user cancels.
async function askFields() {
  const name = await vscode.window.showInputBox({ title: 'Add Property', prompt: 'Name' });
  if (name === undefined) return undefined;
  const args = await vscode.window.showInputBox({ title: 'Add Property', prompt: 'Arguments (e.g. ByVal Index As Long)' });
  if (args === undefined) return undefined;
  const memberVariable = await vscode.window.showInputBox({
    title: 'Add Property', prompt: 'Member variable (empty: none)', value: 'm_' + name,
  });
  if (memberVariable === undefined) return undefined;
  const initValue = await vscode.window.showInputBox({ title: 'Add Property', prompt: 'Initial value' });
  if (initValue === undefined) return undefined;
  const dataType = await vscode.window.showQuickPick(TYPES, {
    title: 'Add Property', placeHolder: 'Data type (or type a class name)',
  }) ?? await vscode.window.showInputBox({ title: 'Add Property', prompt: 'Data type', value: 'String' });
  if (dataType === undefined) return undefined;
  const kind = await vscode.window.showQuickPick(KINDS, { title: 'Add Property', placeHolder: 'Property type' });
  if (kind === undefined) return undefined;
  const scope = await vscode.window.showQuickPick(SCOPES, { title: 'Add Property', placeHolder: 'Scope' });
  if (scope === undefined) return undefined;
  const description = await vscode.window.showInputBox({ title: 'Add Property', prompt: 'Description' });
  if (description === undefined) return undefined;
  const defaultMember = await vscode.window.showQuickPick(['No', 'Yes'], {
    title: 'Add Property', placeHolder: 'Default property?',
  });
  if (defaultMember === undefined) return undefined;
  return {
    name, arguments: args, memberVariable, initValue, dataType, kind: kind.value, scope: scope.value,
    description, defaultMember: defaultMember === 'Yes',
  };
}

async function addPropertyFromFields() {
  const editor = vscode.window.activeTextEditor;
  if (!editor || editor.document.languageId !== 'vb6') {
    vscode.window.showWarningMessage('Tavrolin: open a VB6 module first.');
    return;
  }
  if (!decodedAsModule(editor.document)) {
    vscode.window.showWarningMessage(refusal(editor.document));
    return;
  }
  const fields = await askFields();
  if (!fields) return;
  try {
    await client.sendRequest(ExecuteCommandRequest.type, {
      command: 'tavrolin.addProperty',
      arguments: [{ uri: editor.document.uri.toString(), line: editor.selection.start.line, ...fields }],
    });
  } catch (error) {
    vscode.window.showWarningMessage(error.message, { modal: true });
  }
}

const isModule = document => document.languageId === 'vb6';

async function activate(context) {
  const command = serverProgram({
    configured: vscode.workspace.getConfiguration('tavrolin').get('path'),
    extensionPath: context.extensionPath,
  });
  client = new LanguageClient('tavrolin', 'Tavrolin', { command, args: ['lsp'] }, {
    documentSelector: [{ scheme: 'file', language: 'vb6' }],
    middleware: {
      // A module decoded in another encoding gets no edit: its text is not the file's.
      provideCodeActions: (document, range, context, token, next) =>
        decodedAsModule(document) ? next(document, range, context, token) : [],
    },
  });
  const encoding = watchEncoding(vscode, isModule);
  context.subscriptions.push(
    vscode.commands.registerCommand('tavrolin.addPropertyFromFields', addPropertyFromFields),
    ...encoding.subscriptions, crlfOnSave(vscode, isModule));
  await encoding.checkOpen();
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
