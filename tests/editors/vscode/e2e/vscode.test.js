// The extension in a real VS Code (code-server on 127.0.0.1, driven through Debian's Chromium):
// Windows-1252 CR LF classes with non-ASCII comments, one of them the file VS Code opens as it
// starts and one held with LF line ends, get "Encapsulate …", "Add remembered property …" and
// "Tavrolin: Add Property…" through its input boxes; each saved file equals, byte for byte, what
// `generate --insert` writes for the same requests at the same lines. A module reopened in UTF-8
// by hand gets no edit; the language server is the program inside the package.
//   env: TAVROLIN_EXE, TAVROLIN_VSIX, CODE_SERVER, CHROMIUM; TAVROLIN_E2E_SCREENSHOT: where a
//   failure leaves a picture of the window
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const { chromium } = require('playwright-core');

const exe = process.env.TAVROLIN_EXE;
const STEP = 30000;

// The class as VB6 writes it: Windows-1252, CR LF.
const CLASS_LINES = [
  'VERSION 1.0 CLASS', 'BEGIN', '  MultiUse = -1  \'True', 'END', 'Attribute VB_Name = "CAccount"',
  'Attribute VB_GlobalNameSpace = False', 'Attribute VB_Creatable = True',
  'Attribute VB_PredeclaredId = False', 'Attribute VB_Exposed = False', 'Option Explicit', '',
  '\' Kontostand in €, geprüft – “Saldo” für Müller & Söhne', 'Private m_Balance As Currency', '',
  '\' Zinsen berechnen (à la carte, ½ %)', 'Public Function Interest() As Currency',
  '    Interest = m_Balance * 0.005', 'End Function',
];
const WINDOWS_1252 = { '€': 0x80, '–': 0x96, '“': 0x93, '”': 0x94 };
function encode(text) {
  return Buffer.from([...text].map(c => WINDOWS_1252[c] ?? c.charCodeAt(0)));
}
const classBytes = eol => encode(CLASS_LINES.join(eol) + eol);

// The file line (1-based) of the first line that is exactly TEXT.
function lineOf(file, text) {
  const lines = fs.readFileSync(file, 'latin1').split(/\r?\n/);
  const index = lines.indexOf(text);
  assert.notStrictEqual(index, -1, `no line "${text}" in ${file}`);
  return index + 1;
}

function generate(...args) {
  execFileSync(exe, ['generate', ...args], { stdio: ['ignore', 'ignore', 'inherit'], timeout: STEP });
}

// Starts code-server on a free port of 127.0.0.1; resolves with its address once it listens.
function startCodeServer(work, folder) {
  const child = spawn(process.env.CODE_SERVER, [
    '--bind-addr', '127.0.0.1:0', '--auth', 'none', '--disable-telemetry', '--disable-update-check',
    '--disable-workspace-trust', '--user-data-dir', path.join(work, 'data'),
    '--extensions-dir', path.join(work, 'extensions'), folder,
  ], { detached: true, stdio: ['ignore', 'pipe', 'pipe'], env: serverEnvironment(work) });
  let log = '';
  const address = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('code-server did not listen:\n' + log)), STEP);
    const look = chunk => {
      log += chunk;
      const found = /HTTP server listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(log);
      if (found) { clearTimeout(timer); resolve(found[1]); }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', code => reject(new Error(`code-server ended (${code}):\n${log}`)));
  });
  return { child, address, log: () => log };
}

// No build folder on the PATH; which program the extension starts is checked at the end.
function serverEnvironment(work) {
  return { ...process.env, HOME: path.join(work, 'home'), XDG_CONFIG_HOME: path.join(work, 'config'),
    XDG_DATA_HOME: path.join(work, 'share'),
    PATH: [path.dirname(process.execPath), '/usr/local/bin', '/usr/bin', '/bin'].join(':') };
}

// Ends code-server and what it started (its process group), waiting a bounded time.
async function stopProcessGroup(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise(resolve => child.once('exit', resolve));
  const signal = name => { try { process.kill(-child.pid, name); } catch { /* gone already */ } };
  signal('SIGTERM');
  const timer = setTimeout(() => signal('SIGKILL'), 10000);
  await ended;
  clearTimeout(timer);
}

// The workbench, as a user drives it.
class Workbench {
  constructor(page) { this.page = page; }

  async status(id) {
    return (await this.page.locator(`[id="${id}"]`).first().innerText({ timeout: STEP })).trim();
  }

  async expectStatus(id, text) {
    await this.page.waitForFunction(([id, text]) => {
      const element = document.getElementById(id);
      return element && element.innerText.trim() === text;
    }, [id, text], { timeout: STEP }).catch(async () => {
      throw new Error(`status ${id} is "${await this.status(id)}", not "${text}"`);
    });
  }

  async open(name) {
    await this.page.keyboard.press('Control+P');
    await this.typeInto(name);
    // The list shows the recent files first: wait until the filtered one is the chosen row.
    await this.page.locator('.quick-input-list .monaco-list-row.focused', { hasText: name }).waitFor({ timeout: STEP });
    await this.page.keyboard.press('Enter');
    await this.page.locator('.tab.active', { hasText: name }).waitFor({ timeout: STEP });
    await this.focusEditor();
  }

  async focusEditor() {
    await this.page.locator('.editor-instance .monaco-editor .overflow-guard').first().click({ position: { x: 200, y: 10 } });
  }

  async typeInto(text) {
    const input = this.page.locator('.quick-input-widget input').first();
    await input.waitFor({ timeout: STEP });
    await input.fill(text);
  }

  async goToLine(line) {
    await this.page.keyboard.press('Control+G');
    await this.typeInto(':' + line);
    await this.page.keyboard.press('Enter');
    await this.page.waitForFunction(line => {
      const element = document.getElementById('status.editor.selection');
      return element && element.innerText.includes(`Ln ${line},`);
    }, line, { timeout: STEP });
  }

  // Applies the code action titled TITLE at LINE; resolves once the editor shows SHOWN.
  async applyAction(line, title, shown) {
    // The server may still be starting: ask again until it offers the action.
    const row = this.page.locator('.action-widget .monaco-list-row', { hasText: title }).first();
    const deadline = Date.now() + STEP;
    for (;;) {
      await this.goToLine(line);
      await this.page.keyboard.press('Control+.');
      try {
        await row.waitFor({ timeout: 3000 });
        break;
      } catch (error) {
        if (Date.now() > deadline) throw error;
        await this.page.keyboard.press('Escape');
      }
    }
    await row.click();
    await this.shows(shown);
  }

  async shows(text) {
    await this.page.waitForFunction(text => {
      const view = document.querySelector('.editor-instance .view-lines');
      return view && view.innerText.replace(/\u00a0/g, ' ').includes(text);
    }, text, { timeout: STEP });
  }

  // Answers the next input box or quick pick, recognised by its prompt or placeholder.
  async answer(prompt, value) {
    await this.page.waitForFunction(prompt => {
      const widget = document.querySelector('.quick-input-widget');
      if (!widget || widget.style.display === 'none') return false;
      const input = widget.querySelector('input');
      const message = widget.querySelector('.quick-input-message');
      return (input && (input.placeholder || '').startsWith(prompt)) ||
        (message && message.innerText.startsWith(prompt));
    }, prompt, { timeout: STEP });
    await this.typeInto(value);
    await this.page.keyboard.press('Enter');
  }

  async command(title) {
    await this.page.keyboard.press('F1');
    await this.typeInto('>' + title);
    await this.page.locator('.quick-input-list .monaco-list-row.focused', { hasText: title }).waitFor({ timeout: STEP });
    await this.page.keyboard.press('Enter');
  }

  // Saves the active editor; resolves once FILE holds EXPECTED's bytes or the wait is over.
  async save(file, expected) {
    await this.focusEditor();
    await this.page.keyboard.press('Control+S');
    const want = fs.readFileSync(expected);
    const deadline = Date.now() + STEP;
    while (!fs.readFileSync(file).equals(want) && Date.now() < deadline)
      await new Promise(resolve => setTimeout(resolve, 50));
  }
}

function assertSameBytes(actual, expected) {
  const a = fs.readFileSync(actual);
  const b = fs.readFileSync(expected);
  if (!a.equals(b)) {
    let at = 0;
    while (at < a.length && a[at] === b[at]) at++;
    assert.fail(`${actual} differs from what Insert writes at byte ${at}:\n` +
      `VS Code: ${JSON.stringify(a.subarray(Math.max(0, at - 40), at + 40).toString('latin1'))}\n` +
      `Insert:  ${JSON.stringify(b.subarray(Math.max(0, at - 40), at + 40).toString('latin1'))}`);
  }
}

test('VS Code writes what Insert writes', { timeout: 240000 }, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrolin-vscode-'));
  const folder = path.join(work, 'Bank');
  const reference = path.join(work, 'reference');
  fs.mkdirSync(folder);
  fs.mkdirSync(reference);
  const modules = { open: 'CAccount.cls', startUp: 'CSavings.cls', lf: 'CLedger.cls', byHand: 'CInterest.cls' };
  for (const name of Object.values(modules)) {
    fs.writeFileSync(path.join(folder, name), classBytes(name === modules.lf ? '\n' : '\r\n'));
    fs.writeFileSync(path.join(reference, name), classBytes('\r\n'));
  }
  process.env.TAVROLIN_HISTORY = path.join(work, 'history.INI');
  generate('--name', 'Owner', '--type', 'String', '--description', 'Inhaber (Käufer)', '--remember');

  execFileSync(process.env.CODE_SERVER, ['--extensions-dir', path.join(work, 'extensions'),
    '--user-data-dir', path.join(work, 'data'), '--install-extension', process.env.TAVROLIN_VSIX],
  { stdio: ['ignore', 'ignore', 'inherit'], env: serverEnvironment(work), timeout: 60000 });

  const server = startCodeServer(work, folder);
  let browser;
  try {
    const url = await server.address;
    browser = await chromium.launch({ executablePath: process.env.CHROMIUM, headless: true, timeout: STEP });
    const page = await browser.newPage();
    page.setDefaultTimeout(STEP);
    const startUpFile = pathToFileURL(path.join(folder, modules.startUp)).pathname;
    const startUp = JSON.stringify([['openFile', `vscode-remote://${new URL(url).host}${startUpFile}`]]);
    await page.goto(`${url}/?folder=${encodeURIComponent(folder)}&payload=${encodeURIComponent(startUp)}`,
      { timeout: STEP });
    await page.locator('.monaco-workbench').waitFor({ timeout: STEP });
    const bench = new Workbench(page);

    // Encapsulate, the remembered property, and the command's input boxes, in this order.
    async function editAll(name, { command = true } = {}) {
      const file = path.join(folder, name);
      const expected = path.join(reference, name);
      const declaration = lineOf(expected, 'Private m_Balance As Currency');
      await bench.applyAction(declaration, 'Encapsulate m_Balance as property Balance', 'Property Get Balance');
      generate('--insert', expected, '--line', String(declaration),
        '--name', 'Balance', '--var', 'm_Balance', '--type', 'Currency', '--kind', 'read-write');

      const caret = lineOf(expected, '    Interest = m_Balance * 0.005');
      await bench.applyAction(caret, 'Add remembered property Owner', 'Property Get Owner');
      generate('--insert', expected, '--line', String(caret), '--recall', 'Owner');

      if (command) {
        const at = lineOf(expected, 'Public Function Interest() As Currency');
        await bench.goToLine(at);
        await bench.command('Tavrolin: Add Property');
        await bench.answer('Name', 'Rate');
        await bench.answer('Arguments', 'ByVal Year As Integer');
        await bench.answer('Member variable', 'm_Rate');
        await bench.answer('Initial value', '');
        await bench.answer('Data type', 'Double');
        await bench.answer('Property type', 'Read Only');
        await bench.answer('Scope', 'Public');
        await bench.answer('Description', 'Zinssatz für das Jahr');
        await bench.answer('Default property', 'No');
        await bench.shows('Property Get Rate');
        generate('--insert', expected, '--line', String(at), '--name', 'Rate', '--args', 'ByVal Year As Integer',
          '--var', 'm_Rate', '--type', 'Double', '--kind', 'read-only', '--scope', 'public',
          '--description', 'Zinssatz für das Jahr');
      }
      await bench.save(file, expected);
      assertSameBytes(file, expected);
    }

    // The module VS Code opens as it starts, before the extension is active.
    await page.locator('.tab.active', { hasText: modules.startUp }).waitFor({ timeout: STEP });
    await bench.expectStatus('status.editor.mode', 'Visual Basic 6');
    await bench.expectStatus('status.editor.encoding', 'Windows 1252');
    await bench.expectStatus('status.editor.eol', 'CRLF');
    await bench.focusEditor();
    await editAll(modules.startUp);

    await bench.open(modules.open);
    await bench.expectStatus('status.editor.mode', 'Visual Basic 6');
    await bench.expectStatus('status.editor.encoding', 'Windows 1252');
    await bench.expectStatus('status.editor.eol', 'CRLF');
    await editAll(modules.open);

    // The buffer of LF lines keeps them while it is edited and is saved with CR LF.
    await bench.open(modules.lf);
    await bench.expectStatus('status.editor.eol', 'LF');
    await editAll(modules.lf, { command: false });

    // A module the user reopens in another encoding gets no edit, and the file stays as it was.
    await bench.open(modules.byHand);
    await bench.expectStatus('status.editor.encoding', 'Windows 1252');
    const byHand = path.join(folder, modules.byHand);
    const saved = fs.readFileSync(byHand);
    await page.locator('[id="status.editor.encoding"]').click();
    await bench.answer('Select Action', 'Reopen with Encoding');
    await bench.answer('Select File Encoding', 'UTF-8');
    await bench.expectStatus('status.editor.encoding', 'UTF-8');
    await bench.focusEditor();
    await bench.goToLine(lineOf(byHand, 'Private m_Balance As Currency'));
    await page.keyboard.press('Control+.');
    await page.locator('.monaco-editor .message', { hasText: 'No code actions available' }).waitFor({ timeout: STEP });
    await page.keyboard.press('Escape');
    await bench.command('Tavrolin: Add Property');
    await page.locator('.notifications-toasts', { hasText: 'not Windows-1252' }).waitFor({ timeout: STEP });
    assert.ok(fs.readFileSync(byHand).equals(saved));

    // The language server is the program the package carries, started without a setting.
    const servers = fs.readdirSync('/proc').filter(pid => /^\d+$/.test(pid)).map(pid => {
      try { return fs.readlinkSync(`/proc/${pid}/exe`); } catch { return ''; }
    }).filter(target => path.basename(target) === 'tavrolin');
    assert.ok(servers.some(target => target.startsWith(path.join(work, 'extensions'))),
      `the language server is not the packaged program: ${JSON.stringify(servers)}`);
  } catch (error) {
    if (process.env.TAVROLIN_E2E_SCREENSHOT && browser)
      await browser.contexts()[0]?.pages()[0]?.screenshot({ path: process.env.TAVROLIN_E2E_SCREENSHOT });
    error.message += '\ncode-server log:\n' + server.log().slice(-4000);
    throw error;
  } finally {
    if (browser) await browser.close();
    await stopProcessGroup(server.child);
    fs.rmSync(work, { recursive: true, force: true, maxRetries: 5 });
  }
});
