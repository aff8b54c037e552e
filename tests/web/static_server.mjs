// SPDX-License-Identifier: GPL-3.0-or-later

// A static server on 127.0.0.1 for the page's folder, as simple hosts serve one: no Cache-Control,
// every file with its type by its extension and a Last-Modified a week old (which lets a browser
// keep it in its HTTP cache for hours). A test can change what it serves while it runs: the folder
// (a new build at the same address), a file's type, a file missing, a file held back until the
// test lets it go.

import { createReadStream, statSync } from "node:fs";
import http from "node:http";
import path from "node:path";

const types = {
  ".html": "text/html",
  ".css": "text/css",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".woff2": "font/woff2",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// serve(folder) → { url, served (the paths asked for), options, close() }; options.folder,
// options.types (path → type), options.missing (a set of paths), options.held (path → a promise
// the answer waits for) may be changed at any time.
export async function serve(folder) {
  const served = [];
  const options = { folder, types: {}, missing: new Set(), held: {} };
  const weekAgo = new Date(Date.now() - 7 * 24 * 3600 * 1000).toUTCString();
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    served.push(name);
    await options.held[name];
    const file = path.join(options.folder, name === "/" ? "index.html" : name);
    if (
      options.missing.has(name) ||
      !file.startsWith(options.folder) ||
      !statSync(file, { throwIfNoEntry: false })?.isFile()
    ) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type":
        options.types[name] || types[path.extname(file)] || "application/octet-stream",
      "Last-Modified": weekAgo,
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    options,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
