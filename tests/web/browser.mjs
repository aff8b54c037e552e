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
  });
  const page = await context.newPage();
  const trouble = { pageErrors: [], consoleErrors: [], requests: [] };
  page.on("pageerror", (error) => trouble.pageErrors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning")
      trouble.consoleErrors.push(`${message.type()}: ${message.text()}`);
  });
  page.on("request", (request) => {
    if (request.url() !== url) trouble.requests.push(request.url());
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
