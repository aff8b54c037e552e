// SPDX-License-Identifier: GPL-3.0-or-later

// The module for the self-contained file: its WebAssembly comes with the page (gzipped, base64),
// so that nothing is fetched; the browser's own gzip unpacks it. build_page.py puts the module's
// code and its binary in a script at the end of the page's body, after the window's markup, which
// is painted first: it defines determinantenModule (the module's exports) and
// determinantenBinary.

async function unpackModule(text) {
  const characters = atob(text);
  const bytes = new Uint8Array(characters.length);
  for (let i = 0; i < characters.length; ++i) bytes[i] = characters.charCodeAt(i);
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

// After the first paint (the window from the page's markup): unpacking and compiling the module
// is the start's longest work and need not hold the first paint back.
const afterFirstPaint = () =>
  new Promise((resolve) => {
    const painted = () => requestAnimationFrame(() => setTimeout(resolve, 0));
    if (document.readyState === "loading")
      document.addEventListener("DOMContentLoaded", painted, { once: true });
    else painted();
  });

export async function loadModule() {
  await afterFirstPaint();
  const { determinantenModule, determinantenBinary } = globalThis;
  if (!determinantenModule || !determinantenBinary)
    throw new Error("the page's module script is missing");
  return determinantenModule.default({ wasmBinary: await unpackModule(determinantenBinary) });
}
