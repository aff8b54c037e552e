// SPDX-License-Identifier: GPL-3.0-or-later

// The page offline and safe: the self-contained file works from file:// with no request at all
// and refers to no file; its Content-Security-Policy allows no connection, no foreign script or
// style and fonts from data: URLs only; it is at most 150 KB gzipped; and the folder works from
// a static server, loading nothing but its own files.

import assert from "node:assert/strict";
import { createReadStream, readFileSync, statSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { test } from "node:test";
import { gzipSync } from "node:zlib";

import { assertNoTrouble, buildDir, launch, openPage, pageUrl } from "./browser.mjs";

const single = path.join(buildDir, "determinanten.html");

function policyOf(html) {
  const match = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
  assert.ok(match, "the page has a Content-Security-Policy");
  return Object.fromEntries(
    match[1].split(";").map((part) => {
      const [name, ...values] = part.trim().split(/\s+/);
      return [name, values];
    }),
  );
}

test("the self-contained file: its policy, its size, no file it refers to", () => {
  const html = readFileSync(single, "utf8");
  const policy = policyOf(html);
  assert.deepEqual(policy["default-src"], ["'none'"]);
  assert.deepEqual(policy["connect-src"], ["'none'"]);
  assert.deepEqual(policy["img-src"], ["'none'"]);
  assert.deepEqual(policy["font-src"], ["data:"]);
  assert.equal(policy["script-src"].length, 2);
  assert.match(policy["script-src"][0], /^'sha256-/);
  assert.equal(policy["script-src"][1], "'wasm-unsafe-eval'");
  assert.match(policy["style-src"][0], /^'sha256-/);
  assert.doesNotMatch(html, /\s(src|href)=/, "no element refers to a file");
  assert.doesNotMatch(html, /https?:\/\//, "no address of the network");
  const gzipped = gzipSync(readFileSync(single), { level: 9 }).length;
  assert.ok(gzipped <= 150 * 1024, `${gzipped} bytes gzipped`);
});

test("from file:// the page runs with no request, no error and its fonts loaded", async () => {
  const browser = await launch();
  try {
    const { page, trouble } = await openPage(browser, pageUrl(buildDir));
    await page.click("#Button1");
    await page.click("#Button2");
    assert.equal(await page.inputValue("#Edit1"), "eine");
    const fonts = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts]
        .map((font) => `${font.family} ${font.weight} ${font.status}`)
        .sort();
    });
    assert.deepEqual(fonts, [
      "DejaVu Sans 700 loaded",
      "DejaVu Sans Condensed 400 loaded",
      "Liberation Serif 700 loaded",
    ]);
    // The fonts the window uses are the embedded ones: each control's first family.
    const families = await page.evaluate(() =>
      ["Label1", "Label2", "Label4", "Label10", "Label15", "Edita", "Button1"].map((id) =>
        getComputedStyle(document.getElementById(id)).fontFamily.split(",")[0].trim(),
      ),
    );
    assert.deepEqual(families, [
      '"Liberation Serif"',
      '"DejaVu Sans"',
      '"Liberation Serif"',
      '"Liberation Serif"',
      '"DejaVu Sans"',
      '"DejaVu Sans Condensed"',
      '"DejaVu Sans Condensed"',
    ]);
    assertNoTrouble(assert, trouble);
  } finally {
    await browser.close();
  }
});

test("the folder works from a static server, loads only its own files, installs and works offline", async () => {
  const folder = path.join(buildDir, "page");
  const served = [];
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
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    served.push(name);
    if (!file.startsWith(folder) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const { context, page, trouble } = await openPage(browser, url);
    await page.click("#Button1");
    assert.equal(await page.inputValue("#Editx2"), "2");
    assert.deepEqual(trouble.pageErrors, []);
    assert.deepEqual(trouble.consoleErrors, []);
    const requested = new Set(trouble.requests.map((r) => new URL(r).pathname));
    for (const name of [
      "/determinanten.css",
      "/determinanten.js",
      "/layout.js",
      "/fragment.js",
      "/load_module.js",
      "/module.mjs",
      "/module.wasm",
      "/fonts/DejaVuSans-Bold.woff2",
      "/fonts/DejaVuSansCondensed.woff2",
      "/fonts/LiberationSerif-Bold.woff2",
    ])
      assert.ok(requested.has(name), `${name} is loaded`);
    const policy = policyOf(readFileSync(path.join(folder, "index.html"), "utf8"));
    assert.deepEqual(policy["connect-src"], ["'self'"]);
    assert.deepEqual(policy["worker-src"], ["'self'"]);

    // Installable: a manifest with a name, a start and icons of at least 144 px that exist.
    const manifest = JSON.parse(readFileSync(path.join(folder, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.start_url, "./");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.name, await page.title());
    assert.ok(manifest.icons.some((icon) => parseInt(icon.sizes, 10) >= 144));
    for (const icon of manifest.icons)
      assert.ok(statSync(path.join(folder, icon.src)).isFile(), icon.src);

    // After one visit the service worker keeps the files: with the server gone and the network
    // off, the page opens again and solves.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
    });
    await new Promise((resolve) => server.close(resolve));
    await context.setOffline(true);
    const offline = await context.newPage();
    const errors = [];
    offline.on("pageerror", (error) => errors.push(String(error)));
    await offline.goto(url);
    await offline.waitForFunction(() => document.documentElement.dataset.ready === "true");
    await offline.click("#Button1");
    assert.equal(await offline.inputValue("#Editx1"), "1");
    assert.deepEqual(errors, []);
    // Only the folder's files were asked for, each of them there.
    for (const name of served)
      assert.ok(name === "/" || statSync(path.join(folder, name), { throwIfNoEntry: false }), name);
  } finally {
    await browser.close();
    server.close();
  }
});
