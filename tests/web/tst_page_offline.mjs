// SPDX-License-Identifier: GPL-3.0-or-later

// The page offline and safe: the self-contained file works from file:// with no request at all
// and refers to no file; its Content-Security-Policy allows no connection, no foreign script or
// style, fonts and pictures from data: URLs only; it is at most 150 KB gzipped; and the folder
// works from a static server, loading nothing but its own files, as simple hosts serve it: a new
// build at the same address arrives whole, a module sent with another type loads, a missing one
// is said in the page; without JavaScript the page says that it needs it.

import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { gzipSync } from "node:zlib";

import { assertNoTrouble, buildDir, launch, openPage, pageUrl } from "./browser.mjs";
import { serve } from "./static_server.mjs";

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
  assert.deepEqual(policy["img-src"], ["data:"]);
  assert.deepEqual(policy["font-src"], ["data:"]);
  // The page's script and the module's, each by its hash.
  assert.equal(policy["script-src"].length, 3);
  assert.match(policy["script-src"][0], /^'sha256-/);
  assert.match(policy["script-src"][1], /^'sha256-/);
  assert.equal(policy["script-src"][2], "'wasm-unsafe-eval'");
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

const folder = path.join(buildDir, "page");

test("the folder works from a static server, loads only its own files, installs and works offline", async () => {
  const server = await serve(folder);
  const browser = await launch();
  try {
    const { context, page, trouble } = await openPage(browser, server.url);
    await page.click("#Button1");
    assert.equal(await page.inputValue("#Editx2"), "2");
    assert.deepEqual(trouble.pageErrors, []);
    assert.deepEqual(trouble.consoleErrors, []);
    const requested = new Set(trouble.requests.map((r) => new URL(r).pathname));
    for (const name of [
      "/determinanten.css",
      "/determinanten.js",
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

    // Installable: a manifest with an id, a name, a start, icons of 192 and 512 px and a maskable
    // one that exist, and the page's one theme colour.
    const manifest = JSON.parse(readFileSync(path.join(folder, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.id, "./");
    assert.equal(manifest.start_url, "./");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.name, await page.title());
    assert.equal(
      manifest.theme_color,
      await page.getAttribute('meta[name="theme-color"]', "content"),
    );
    assert.deepEqual(
      manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
      ["192x192 any", "512x512 any", "512x512 maskable"],
    );
    for (const icon of manifest.icons)
      assert.ok(statSync(path.join(folder, icon.src)).isFile(), icon.src);

    // After one visit the service worker keeps the files: with the server gone and the network
    // off, the page opens again and solves.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
    });
    await server.close();
    await context.setOffline(true);
    const offline = await context.newPage();
    const errors = [];
    offline.on("pageerror", (error) => errors.push(String(error)));
    await offline.goto(server.url);
    await offline.waitForFunction(() => document.documentElement.dataset.ready === "true");
    await offline.click("#Button1");
    assert.equal(await offline.inputValue("#Editx1"), "1");
    assert.deepEqual(errors, []);
    // Only the folder's files were asked for, each of them there.
    for (const name of server.served)
      assert.ok(name === "/" || statSync(path.join(folder, name), { throwIfNoEntry: false }), name);
  } finally {
    await browser.close();
    await server.close();
  }
});

// The service worker's cache: its name and each file's text.
const cachedFiles = (page) =>
  page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys())
        files[new URL(request.url).pathname] = await (await cache.match(request)).text();
    }
    return { names, files };
  });

test("a new build at the same address arrives at the next visit with every file of its own", async () => {
  // The new build: another style and with it another version of the service worker, as the
  // builder makes it.
  const scratch = mkdtempSync(path.join(os.tmpdir(), "determinanten-update-"));
  const newFolder = path.join(scratch, "page");
  cpSync(folder, newFolder, { recursive: true });
  const css = path.join(newFolder, "determinanten.css");
  writeFileSync(css, readFileSync(css, "utf8") + "\n:root { --build: 2; }\n");
  const worker = path.join(newFolder, "service_worker.js");
  const oldVersion = readFileSync(worker, "utf8").match(/"(determinanten-[0-9a-f]+)"/)[1];
  writeFileSync(
    worker,
    readFileSync(worker, "utf8").replace(oldVersion, "determinanten-0000000000000002"),
  );
  const server = await serve(folder);
  const browser = await launch();
  try {
    const { context, page } = await openPage(browser, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
    });
    await page.close();

    server.options.folder = newFolder;
    const next = await context.newPage();
    await next.goto(server.url);
    for (let tries = 0; ; ++tries) {
      const { names } = await cachedFiles(next);
      if (names.length === 1 && names[0] === "determinanten-0000000000000002") break;
      // Up to two minutes: the new worker fetches every file afresh before it takes over.
      assert.ok(tries < 1200, `the new worker took over: ${names}`);
      await next.waitForTimeout(100);
    }
    const { files } = await cachedFiles(next);
    for (const name of ["determinanten.css", "determinanten.js", "index.html", "module.mjs"])
      assert.ok(
        files["/" + name] === readFileSync(path.join(newFolder, name), "utf8"),
        `${name} of the new build`,
      );
    // The visit after that shows the new build.
    const third = await context.newPage();
    await third.goto(server.url);
    await third.waitForFunction(() => document.documentElement.dataset.ready === "true");
    assert.equal(
      await third.evaluate(() =>
        getComputedStyle(document.documentElement).getPropertyValue("--build").trim(),
      ),
      "2",
    );
  } finally {
    await browser.close();
    await server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
});

test("a module sent as application/octet-stream loads; a missing one is said in the page", async () => {
  const server = await serve(folder);
  const browser = await launch();
  try {
    server.options.types["/module.wasm"] = "application/octet-stream";
    const { context, page, trouble } = await openPage(browser, server.url);
    await page.click("#Button1");
    assert.equal(await page.inputValue("#Editx2"), "2");
    assert.deepEqual(trouble.pageErrors, []);
    assert.deepEqual(trouble.consoleErrors, []);
    await context.close();

    server.options.missing.add("/module.wasm");
    const missing = await browser.newContext();
    const broken = await missing.newPage();
    const errors = [];
    broken.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    await broken.goto(server.url);
    const alert = broken.locator("#start-error");
    await alert.waitFor();
    assert.equal(await alert.getAttribute("role"), "alert");
    assert.match(await alert.textContent(), /Rechenprogramm.*module\.wasm.*404.*Neu laden/s);
    assert.ok(
      errors.some((text) => /module\.wasm/.test(text)),
      `the error is reported: ${errors}`,
    );
  } finally {
    await browser.close();
    await server.close();
  }
});

test("without JavaScript both builds say that the page needs it", async () => {
  const server = await serve(folder);
  const browser = await launch();
  try {
    for (const url of [server.url, pageUrl(buildDir)]) {
      const context = await browser.newContext({ javaScriptEnabled: false });
      const page = await context.newPage();
      await page.goto(url);
      const text = page.locator("noscript .start-error");
      assert.ok(await text.isVisible(), url);
      assert.match(await text.innerText(), /braucht JavaScript/, url);
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
});
