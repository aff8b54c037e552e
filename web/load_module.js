// SPDX-License-Identifier: GPL-3.0-or-later

// The module for the page's folder (any static host): its WebAssembly compiled while it
// downloads, and a service worker that keeps the folder's few files, so that the page installs
// and works offline after one visit. The self-contained file loads its inline module instead
// (load_inline_module.js).

import createModule from "./module.mjs";

export function loadModule() {
  if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
    navigator.serviceWorker.register("service_worker.js").catch(() => {
      // Without it the page works as before, only not offline.
    });
  return createModule({
    instantiateWasm(imports, ready) {
      WebAssembly.instantiateStreaming(
        fetch(new URL("module.wasm", import.meta.url)),
        imports,
      ).then(({ instance, module }) => ready(instance, module));
      return {};
    },
  });
}
