// SPDX-License-Identifier: GPL-3.0-or-later

// The window before the module is ready: the page's markup is the whole window (its controls with
// their texts and accessible names, the coordinate system), and what the user does with it before
// the module has started (typed texts, clicks) is kept and answered in its order once it has,
// as the same steps would be answered later. The folder from a local server that holds the
// module's WebAssembly back until the test lets it go.

import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { buildDir, canvasPixels, launch, windowState } from "./browser.mjs";
import { serve } from "./static_server.mjs";

// 3 x1 + x2 = 7, 2 x1 + x2 = 4 solved (x1 = 3, x2 = -2) and its first line plotted; then Edita
// changed again, which makes that verdict stale, the cursor left at its start.
async function steps(page) {
  await page.keyboard.type("3");
  await page.click("#Button1");
  await page.click("#Button2");
  await page.fill("#Editb", "1");
  await page.focus("#Edita");
  await page.keyboard.press("End");
  await page.keyboard.type("0");
  await page.keyboard.press("Home");
}

// What the window shows: the fields and lights, whether the verdict is stale, Edita's text and
// cursor, the coordinate system's pixels.
async function shown(page) {
  return {
    state: await windowState(page),
    stale: await page.evaluate(() => document.getElementById("Editx1").classList.contains("stale")),
    edita: await page.evaluate(() => {
      const field = document.getElementById("Edita");
      return [field.value, document.activeElement.id, field.selectionStart, field.selectionEnd];
    }),
    picture: (await canvasPixels(page, "Image3")).data.toString("base64"),
  };
}

// Each control's accessible name and description, as the window's markup or the module gave them.
const accessibleTexts = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("#Form1 [id]")].map((element) => [
      element.id,
      element.getAttribute("aria-label"),
      element.getAttribute("aria-description"),
    ]),
  );

async function startPicture(browser, url) {
  const page = await browser.newPage({ viewport: { width: 820, height: 540 } });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return (await canvasPixels(page, "Image3")).data;
}

test("typed texts and clicks before the module is ready are answered in their order", async () => {
  const server = await serve(path.join(buildDir, "page"));
  let release;
  server.options.held["/module.wasm"] = new Promise((resolve) => {
    release = resolve;
  });
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 820, height: 540 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.goto(server.url);

    // The window as its markup gives it, the module still held back.
    assert.equal(await page.evaluate(() => window.determinanten), undefined);
    assert.equal(await page.textContent("#Button1"), "Lösung anzeigen");
    assert.equal(await page.inputValue("#Edita"), "5");
    assert.ok(await page.isVisible("#Image3"));
    assert.match(
      await page.evaluate(
        () => getComputedStyle(document.getElementById("Image3")).backgroundImage,
      ),
      /^url\("data:image\/png/,
    );
    assert.ok(await page.isHidden("#Image1"));
    assert.equal(await page.evaluate(() => document.activeElement.id), "Edita");
    const markupTexts = await accessibleTexts(page);

    await steps(page);
    assert.equal(await page.inputValue("#Editx1"), "");

    release();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    await page.waitForFunction(() => document.getElementById("Editx1").value !== "");
    const early = await shown(page);
    assert.equal(early.state.fields.Editx1.text, "3");
    assert.equal(early.state.fields.Editx2.text, "-2");
    assert.equal(early.state.fields.Edit1.text, "eine");
    assert.ok(early.stale, "the later typing made the verdict stale");
    assert.deepEqual(early.edita, ["30", "Edita", 0, 0]);

    // The same steps on a page that is ready give the same window, picture and all.
    const later = await browser.newPage({ viewport: { width: 820, height: 540 } });
    await later.goto(server.url);
    await later.waitForFunction(() => document.documentElement.dataset.ready === "true");
    // The markup's accessible names and descriptions are the module's own at start.
    assert.deepEqual(markupTexts, await accessibleTexts(later));
    assert.ok(
      markupTexts.some(([, , description]) => description),
      "some are described",
    );
    await steps(later);
    assert.deepEqual(early, await shown(later));
    assert.ok(
      !(await canvasPixels(later, "Image3")).data.equals(await startPicture(browser, server.url)),
      "the line is drawn",
    );
    assert.deepEqual(errors, []);
  } finally {
    release();
    await browser.close();
    await server.close();
  }
});
