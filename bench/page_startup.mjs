// SPDX-License-Identifier: GPL-3.0-or-later

// page_startup.mjs BUILD_DIR [ROUNDS] [LABEL]: the page's start from file:// on a phone profile
// (390 × 844 CSS px, device scale 3, touch, the CPU slowed four times) and on the desktop
// profile (820 × 540, scale 1, the CPU as it is), against a plain HTML form with the same
// controls (bench/plain_form.html) measured in the same browsers: first-contentful-paint of
// both, and for the page the moment its module is ready (its own mark "determinanten-module")
// and its window built and painted ("determinanten-first-paint"). Each round is a fresh browser
// that opens the form and the page once each, in alternating order; medians over ROUNDS
// (default 7). Needs playwright-core from web/ (npm ci in web/).

import path from "node:path";
import { pathToFileURL } from "node:url";

import { launch, pageUrl } from "../tests/web/browser.mjs";

const [buildDir, roundsText, label] = process.argv.slice(2);
const rounds = Number(roundsText || 7);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const formUrl = pathToFileURL(
  path.join(path.dirname(new URL(import.meta.url).pathname), "plain_form.html"),
).href;

const profiles = {
  phone: {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    cpu: 4,
  },
  desktop: {
    viewport: { width: 820, height: 540 },
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: false,
    cpu: 1,
  },
};

async function open(browser, profile, url, isPage) {
  const { cpu, ...options } = profile;
  const context = await browser.newContext({ ...options, locale: "de-DE" });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  await page.goto(url);
  await page.waitForFunction(
    () => performance.getEntriesByName("first-contentful-paint").length > 0,
  );
  if (isPage) await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  const times = await page.evaluate(() => ({
    contentful: performance.getEntriesByName("first-contentful-paint")[0].startTime,
    module: performance.getEntriesByName("determinanten-module")[0]?.startTime,
    window: performance.getEntriesByName("determinanten-first-paint")[0]?.startTime,
  }));
  await context.close();
  return times;
}

for (const [name, profile] of Object.entries(profiles)) {
  const form = [],
    contentful = [],
    module = [],
    window = [];
  for (let round = 0; round < rounds; ++round) {
    const browser = await launch();
    try {
      const order = round % 2 === 0 ? ["form", "page"] : ["page", "form"];
      for (const which of order) {
        if (which === "form") {
          form.push((await open(browser, profile, formUrl, false)).contentful);
        } else {
          const times = await open(browser, profile, pageUrl(buildDir), true);
          contentful.push(times.contentful);
          module.push(times.module);
          window.push(times.window);
        }
      }
    } finally {
      await browser.close();
    }
  }
  const ratio = median(contentful) / median(form);
  console.log(
    `${label || buildDir}, ${name} profile, medians of ${rounds} fresh browsers: ` +
      `page first-contentful-paint ${median(contentful).toFixed(0)} ms, module ready ${median(module).toFixed(0)} ms, ` +
      `window painted ${median(window).toFixed(0)} ms; plain form first-contentful-paint ${median(form).toFixed(0)} ms; ` +
      `page / form ${ratio.toFixed(2)}`,
  );
}
