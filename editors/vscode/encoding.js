// VB6 reads and writes its modules in Windows-1252 with CR LF line ends. VS Code may have a module
// open in another encoding (a file opened at start-up is read before the language's
// `files.encoding` applies, or a user's setting wins): such a document is reopened in
// Windows-1252 from the disk, and while that cannot be done (unsaved changes) it gets no edit.
'use strict';

const MODULE_ENCODING = 'windows1252';

function decodedAsModule(document) {
  return document.encoding === MODULE_ENCODING;
}

function refusal(document) {
  return `Tavrolin: ${document.uri.fsPath} is open as ${document.encoding}, not Windows-1252, and gets no ` +
    'edit: reopen it with the encoding "Western (Windows 1252)" (revert unsaved changes first).';
}

// Reopens the module in Windows-1252 when it can be; tells the user once a document when not.
function watchEncoding(vscode, isModule) {
  const told = new Set();
  async function check(document) {
    if (!isModule(document) || document.isUntitled || decodedAsModule(document)) return;
    if (!document.isDirty) {
      try {
        await vscode.workspace.openTextDocument(document.uri, { encoding: MODULE_ENCODING });
        if (decodedAsModule(document)) return;
      } catch {
        // Reported below: the document stays without edits.
      }
    }
    const key = document.uri.toString();
    if (told.has(key)) return;
    told.add(key);
    vscode.window.showWarningMessage(refusal(document));
  }
  const subscriptions = [
    vscode.workspace.onDidOpenTextDocument(check),
    vscode.workspace.onDidCloseTextDocument(document => told.delete(document.uri.toString())),
  ];
  return { subscriptions, checkOpen: () => Promise.all(vscode.workspace.textDocuments.map(check)) };
}

// A module is saved with CR LF whatever line ends its buffer holds.
function crlfOnSave(vscode, isModule) {
  return vscode.workspace.onWillSaveTextDocument(event => {
    if (isModule(event.document) && event.document.eol !== vscode.EndOfLine.CRLF)
      event.waitUntil(Promise.resolve([vscode.TextEdit.setEndOfLine(vscode.EndOfLine.CRLF)]));
  });
}

module.exports = { MODULE_ENCODING, decodedAsModule, refusal, watchEncoding, crlfOnSave };
