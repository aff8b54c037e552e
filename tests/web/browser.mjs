// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's tests share: Debian's chromium, headless, driven by playwright-core (installed
// by `npm ci` in web/); a page that records every page error, console error and network request,
// so that each test can show there were none; and the page's file:// address.

import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import path from "node:path";

const require = createRequire(new URL("../../web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

export const chromiumPath = process.env.DETERMINANTEN_CHROMIUM || "/usr/bin/chromium";

// The self-contained page of the WebAssembly build.
export function pageUrl(buildDir) {
  return pathToFileURL(path.join(buildDir, "determinanten.html")).href;
}

export async function launch() {
  const args = ["--headless=new", "--disable-gpu", "--font-render-hinting=none"];
  // Chromium refuses its sandbox to root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath, headless: true, args });
}

// A page in a new context, opened at url and ready (the window built and first painted). The
// returned trouble lists are filled while the page lives: page errors, console errors and every
// request but the page's own navigation.
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({
    deviceScaleFactor: options.deviceScaleFactor || 1,
    viewport: options.viewport || { width: 820, height: 540 },
    locale: options.locale || "en-US",
    // A touch screen: the pointer coarse, as a phone's.
    hasTouch: options.hasTouch || false,
    // For a test that adds a style of its own, which the page's policy would refuse.
    bypassCSP: options.bypassCSP || false,
  });
  const page = await context.newPage();
  const trouble = { pageErrors: [], consoleErrors: [], requests: [] };
  page.on("pageerror", (error) => trouble.pageErrors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning")
      trouble.consoleErrors.push(`${message.type()}: ${message.text()}`);
  });
  const address = url.split("#")[0];
  page.on("request", (request) => {
    if (request.url() !== address) trouble.requests.push(request.url());
  });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return { context, page, trouble };
}

// Fails unless the page had no error, no console error and made no request.
export function assertNoTrouble(assert, trouble) {
  assert.deepStrictEqual(trouble.pageErrors, [], "page errors");
  assert.deepStrictEqual(trouble.consoleErrors, [], "console errors");
  assert.deepStrictEqual(trouble.requests, [], "network requests");
}

// The build folder the tests run against (the WebAssembly build), from the environment CTest sets.
export const buildDir = process.env.DETERMINANTEN_BUILD_DIR;

// The RGBA pixels of a canvas, as the page holds them (one pixel per device pixel).
export async function canvasPixels(page, id) {
  return page
    .evaluate((name) => {
      const canvas = document.getElementById(name);
      const data = canvas
        .getContext("2d", { willReadFrequently: true })
        .getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, data: btoa(text) };
    }, id)
    .then((pixels) => ({ ...pixels, data: Buffer.from(pixels.data, "base64") }));
}

// A control of the window description the page's module carries (web/module.cpp's
// dt_description): its place and size in the window and, for a picture, the picture's size.
export async function describedControl(page, name) {
  return page.evaluate((id) => {
    const control = window.determinanten.description.controls.find((c) => c.name === id);
    if (!control) throw new Error(`the description has no control ${id}`);
    // Sizes the tests count pixels by: whole and positive, or the loops over them would not run.
    const sizes =
      control.type === "Image"
        ? [control.width, control.height, control.pictureWidth, control.pictureHeight]
        : [control.width, control.height];
    if (!sizes.every((n) => Number.isInteger(n) && n > 0))
      throw new Error(`the description gives ${id} no size`);
    return control;
  }, name);
}

// Sets the six entry fields as a user's typing would leave them.
export async function setEntries(page, texts) {
  await page.evaluate((values) => {
    ["Edita", "Editb", "Editu", "Editc", "Editd", "Editv"].forEach((name, i) => {
      const field = document.getElementById(name);
      field.value = values[i];
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
  }, texts);
}

// What the window shows, as tests/web/desktop_answers prints it for the desktop: the result
// fields (shown, text, accessible description), the lights, the open message and the control
// with the focus.
export async function windowState(page) {
  return page.evaluate(() => {
    const fields = {};
    for (const name of ["Editx1", "Editx2", "Edit", "Edit1"]) {
      const field = document.getElementById(name);
      fields[name] = {
        visible: !field.hidden,
        text: field.value,
        description: field.getAttribute("aria-description") ?? "",
      };
    }
    const dialog = document.getElementById("message");
    return {
      fields,
      Image1: !document.getElementById("Image1").hidden,
      Image2: !document.getElementById("Image2").hidden,
      message: dialog.open ? document.getElementById("message-text").textContent : null,
    };
  });
}

export async function focusedId(page) {
  return page.evaluate(() => (document.activeElement ? document.activeElement.id : ""));
}

// Keeps the pixels of a canvas in the page, to compare with later (changedSince).
export async function keepPixels(page, id) {
  await page.evaluate((name) => {
    const canvas = document.getElementById(name);
    window.keptPixels = canvas
      .getContext("2d", { willReadFrequently: true })
      .getImageData(0, 0, canvas.width, canvas.height);
  }, id);
}

// The pixels of the canvas that differ from those kept, as [column, row, red], and its size.
export async function changedSince(page, id) {
  return page.evaluate((name) => {
    const canvas = document.getElementById(name);
    const after = canvas
      .getContext("2d", { willReadFrequently: true })
      .getImageData(0, 0, canvas.width, canvas.height);
    const before = window.keptPixels;
    const changed = [];
    for (let y = 0; y < after.height; ++y)
      for (let x = 0; x < after.width; ++x) {
        const i = (y * after.width + x) * 4;
        if (
          after.data[i] !== before.data[i] ||
          after.data[i + 1] !== before.data[i + 1] ||
          after.data[i + 2] !== before.data[i + 2]
        )
          changed.push([x, y, after.data[i]]);
      }
    return { width: after.width, height: after.height, changed };
  }, id);
}
