// Which program the extension starts as the language server: the one set in `tavrolin.path`,
// else the one the platform package carries in `bin/`, else `tavrolin` from the PATH.
'use strict';
const fs = require('fs');
const path = require('path');

function bundledProgram(extensionPath, platform) {
  return path.join(extensionPath, 'bin', platform === 'win32' ? 'tavrolin.exe' : 'tavrolin');
}

// `isFile` is asked about the bundled program only, so that a test can stand in for the disk.
function serverProgram({ configured, extensionPath, platform = process.platform, isFile = isRegularFile }) {
  if (typeof configured === 'string' && configured.trim() !== '') return configured;
  const bundled = bundledProgram(extensionPath, platform);
  return isFile(bundled) ? bundled : 'tavrolin';
}

function isRegularFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

module.exports = { serverProgram, bundledProgram };
