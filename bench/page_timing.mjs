// SPDX-License-Identifier: GPL-3.0-or-later

// page_timing.mjs BUILD_DIR [ROUNDS]: the page in headless Chromium (as its tests run it), from
// file://: the time from navigation to the window's first paint (the page's own mark, set in the
// first animation frame after the window is built and its pictures painted, and the browser's
// first-contentful-paint), and from a click on "Lösung anzeigen" to the painted verdict (the
// click handler run, then the frame that shows it; the first click of a page, which also
// compiles the module's code it runs, and the same click again). Medians over ROUNDS (default 20) fresh pages.
// Needs playwright-core from web/ (npm ci in web/).

import { launch, openPage, pageUrl } from "../tests/web/browser.mjs";
import { clickToPaint } from "./click_to_paint.mjs";

const [buildDir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 20);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
const firstPaint = [],
  contentful = [],
  verdict = [],
  again = [],
  plot = [];
for (let round = 0; round < rounds; ++round) {
  const { context, page } = await openPage(browser, pageUrl(buildDir));
  await page.waitForFunction(
    () => performance.getEntriesByName("first-contentful-paint").length > 0,
  );
  const marks = await page.evaluate(() => ({
    window: performance.getEntriesByName("determinanten-first-paint")[0].startTime,
    contentful: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
  }));
  firstPaint.push(marks.window);
  contentful.push(marks.contentful);
  verdict.push(await clickToPaint(page, "Button1"));
  again.push(await clickToPaint(page, "Button1"));
  plot.push(await clickToPaint(page, "Button2"));
  await context.close();
}
await browser.close();
console.log(`navigation to the window's first paint: ${median(firstPaint).toFixed(1)} ms`);
console.log(`navigation to first-contentful-paint: ${median(contentful).toFixed(1)} ms`);
console.log(`click on "Lösung anzeigen" to the painted verdict: ${median(verdict).toFixed(2)} ms`);
console.log(`the same click again: ${median(again).toFixed(2)} ms`);
console.log(`click on "Graph von Gleichung 1" to the painted line: ${median(plot).toFixed(2)} ms`);
