// SPDX-License-Identifier: GPL-3.0-or-later

// page_startup.mjs BUILD_DIR [ROUNDS] [LABEL]: the page's start and its clicks from file:// on a
// phone profile (390 × 844 CSS px, device scale 3, touch, the CPU slowed four times) and on the
// desktop profile (820 × 540, scale 1, the CPU as it is), against a plain HTML form with the same
// controls and a small script (bench/plain_form.html) measured in the same browsers:
// - first-contentful-paint of both, and for the page the moment its module is ready (its own
//   mark "determinanten-module") and its window painted by it ("determinanten-first-paint");
// - from the navigation to the answer of a click on "Lösung anzeigen" made as soon as the button
//   can be clicked (Playwright's click: the button there, visible and still), both;
// - in the page once ready: the first click on "Lösung anzeigen" to the painted verdict (the
//   handler run, then the next frame), the median of the next five such clicks, and a click on
//   "Graph von Gleichung 1" to the painted line; in the form the same plot click, which draws
//   one line on a canvas of the same size and scale.
// Each round is a fresh browser that opens the form and the page once each for the start and
// once each for the clicks, in alternating order; medians over ROUNDS (default 7). Needs
// playwright-core from web/ (scripts/install-web-deps).

import path from "node:path";
import { pathToFileURL } from "node:url";

import { launch, pageUrl } from "../tests/web/browser.mjs";
import { clickToPaint } from "./click_to_paint.mjs";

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

async function context(browser, profile) {
  const { cpu, ...options } = profile;
  const made = await browser.newContext({ ...options, locale: "de-DE" });
  const page = await made.newPage();
  const session = await made.newCDPSession(page);
  await session.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  return { context: made, page };
}

// Navigation to the answer of a solve click made as soon as the button can be clicked.
// The answer's time is taken in the page, in the first frame that shows it, and the click's when
// it reaches the page.
async function firstAnswer(browser, profile, url) {
  const { context: made, page } = await context(browser, profile);
  await page.addInitScript(() => {
    addEventListener(
      "click",
      () => {
        window.clicked = window.clicked || performance.now();
      },
      true,
    );
    const watch = () => {
      const field = document.getElementById("Editx1");
      if (field && field.value !== "") window.answered = performance.now();
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await page.goto(url, { waitUntil: "commit" });
  await page.click("#Button1", { noWaitAfter: true });
  const time = await (await page.waitForFunction(() => window.answered)).jsonValue();
  const clicked = await page.evaluate(() => window.clicked);
  await made.close();
  return { time, clicked };
}

// The clicks once the page (or form) is ready: the first solve, the next five, a plot.
async function clicks(browser, profile, url, isPage) {
  const { context: made, page } = await context(browser, profile);
  await page.goto(url);
  if (isPage) await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  const solves = [];
  for (let i = 0; i < 6; ++i) solves.push(await clickToPaint(page, "Button1"));
  const plot = await clickToPaint(page, "Button2");
  await made.close();
  return { first: solves[0], next: median(solves.slice(1)), plot };
}

async function open(browser, profile, url, isPage) {
  const { context: made, page } = await context(browser, profile);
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
  await made.close();
  return times;
}

for (const [name, profile] of Object.entries(profiles)) {
  const form = [],
    contentful = [],
    module = [],
    window = [],
    answer = { page: [], form: [] },
    reached = { page: [], form: [] },
    first = [],
    next = [],
    plot = { page: [], form: [] };
  for (let round = 0; round < rounds; ++round) {
    const browser = await launch();
    try {
      const order = round % 2 === 0 ? ["form", "page"] : ["page", "form"];
      for (const which of order) {
        if (which === "form") {
          form.push((await open(browser, profile, formUrl, false)).contentful);
          const answered = await firstAnswer(browser, profile, formUrl);
          answer.form.push(answered.time);
          reached.form.push(answered.clicked);
          plot.form.push((await clicks(browser, profile, formUrl, false)).plot);
        } else {
          const answered = await firstAnswer(browser, profile, pageUrl(buildDir));
          answer.page.push(answered.time);
          reached.page.push(answered.clicked);
          const clicked = await clicks(browser, profile, pageUrl(buildDir), true);
          first.push(clicked.first);
          next.push(clicked.next);
          plot.page.push(clicked.plot);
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
  const ms = (values) => `${median(values).toFixed(1)} ms`;
  const of = (a, b) => `${(median(a) / median(b)).toFixed(2)} ×`;
  console.log(
    `  navigation to the answer of a solve click made as soon as it can be: page ${ms(answer.page)}, ` +
      `form ${ms(answer.form)}, page / form ${of(answer.page, answer.form)} ` +
      `(the click reached the page at ${ms(reached.page)}, the form at ${ms(reached.form)})`,
  );
  console.log(
    `  the page's first solve click ${ms(first)}, the next five ${ms(next)}, ` +
      `first / next ${of(first, next)}`,
  );
  console.log(
    `  a plot click: page ${ms(plot.page)}, form (one line on a canvas) ${ms(plot.form)}, ` +
      `page / form ${of(plot.page, plot.form)}`,
  );
}
