// SPDX-License-Identifier: GPL-3.0-or-later

// The module for the page's folder (any static host): its WebAssembly compiled while it
// downloads, and a service worker that keeps the folder's few files, so that the page installs
// and works offline after one visit. The self-contained file loads its inline module instead
// (load_inline_module.js).

// The service worker, once the page has loaded: on a first visit its fetching of every file
// never competes with the module's.
function registerWorker() {
  if (!("serviceWorker" in navigator) || !location.protocol.startsWith("http")) return;
  const register = () =>
    navigator.serviceWorker.register("service_worker.js").catch((error) => {
      // Without it the page works as before, only not offline.
      console.warn("Determinanten: no service worker, the page works only online:", error);
    });
  if (document.readyState === "complete") register();
  else addEventListener("load", register, { once: true });
}

// The WebAssembly instantiated while it downloads; where the host sends it with another type
// than application/wasm (which streaming compilation insists on), from its bytes. A module that
// is missing or is no WebAssembly fails with what went wrong.
async function instantiate(url, imports) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url.pathname.slice(1)}: HTTP ${response.status}`);
  if (response.headers.get("Content-Type")?.split(";")[0].trim() === "application/wasm")
    return WebAssembly.instantiateStreaming(response, imports);
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

export async function loadModule() {
  registerWorker();
  const { default: createModule } = await import("./module.mjs");
  let failed;
  const failure = new Promise((resolve, reject) => {
    failed = reject;
  });
  const url = new URL("module.wasm", document.baseURI);
  const module = createModule({
    instantiateWasm(imports, ready) {
      instantiate(url, imports).then(({ instance, module }) => ready(instance, module), failed);
      return {};
    },
  });
  return Promise.race([module, failure]);
}
