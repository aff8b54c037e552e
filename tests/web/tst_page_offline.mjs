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
  return Object.fromEntries(match[1].split(";").map((part) => {
    const [name, ...values] = part.trim().split(/\s+/);
    return [name, values];
  }));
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
      return [...document.fonts].map((font) => `${font.family} ${font.weight} ${font.status}`).sort();
    });
    assert.deepEqual(fonts, ["DejaVu Sans 700 loaded", "DejaVu Sans Condensed 400 loaded",
      "Liberation Serif 700 loaded"]);
    // The fonts the window uses are the embedded ones: each control's first family.
    const families = await page.evaluate(() =>
      ["Label1", "Label2", "Label4", "Label10", "Label15", "Edita", "Button1"].map((id) =>
        getComputedStyle(document.getElementById(id)).fontFamily.split(",")[0].trim()));
    assert.deepEqual(families, ["\"Liberation Serif\"", "\"DejaVu Sans\"", "\"Liberation Serif\"",
      "\"Liberation Serif\"", "\"DejaVu Sans\"", "\"DejaVu Sans Condensed\"", "\"DejaVu Sans Condensed\""]);
    assertNoTrouble(assert, trouble);
  } finally {
    await browser.close();
  }
});

test("the folder works from a static server and loads only its own files", async () => {
  const folder = path.join(buildDir, "page");
  const served = [];
  const types = { ".html": "text/html", ".css": "text/css", ".js": "text/javascript",
    ".mjs": "text/javascript", ".woff2": "font/woff2" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    served.push(name);
    if (!file.startsWith(folder) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const { page, trouble } = await openPage(browser, url);
    await page.click("#Button1");
    assert.equal(await page.inputValue("#Editx2"), "2");
    assert.deepEqual(trouble.pageErrors, []);
    assert.deepEqual(trouble.consoleErrors, []);
    assert.deepEqual(trouble.requests.map((r) => new URL(r).pathname).sort(), [
      "/determinanten.css", "/determinanten.js", "/fonts/DejaVuSans-Bold.woff2",
      "/fonts/DejaVuSansCondensed.woff2", "/fonts/LiberationSerif-Bold.woff2",
      "/module-binary.js", "/module.mjs"]);
    const policy = policyOf(readFileSync(path.join(folder, "index.html"), "utf8"));
    assert.deepEqual(policy["connect-src"], ["'none'"]);
  } finally {
    await browser.close();
    server.close();
  }
});
