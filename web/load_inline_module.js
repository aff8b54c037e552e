// SPDX-License-Identifier: GPL-3.0-or-later

// The module for the self-contained file: its WebAssembly comes with the page (gzipped, base64),
// so that nothing is fetched; the browser's own gzip unpacks it. build_page.py puts the module's
// code and its binary (moduleBinary) before this.

async function unpackModule(text) {
  const characters = atob(text);
  const bytes = new Uint8Array(characters.length);
  for (let i = 0; i < characters.length; ++i) bytes[i] = characters.charCodeAt(i);
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

// After the first paint (the window's frame and caption, from the page's markup): unpacking and
// compiling the module is the start's longest work and need not hold the first paint back.
const afterFirstPaint = () =>
  new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

export async function loadModule() {
  await afterFirstPaint();
  return createModule({ wasmBinary: await unpackModule(moduleBinary) });
}
