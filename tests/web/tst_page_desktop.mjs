// SPDX-License-Identifier: GPL-3.0-or-later

// The page against the desktop window, on the table of solves, plots and typing in cases.json:
// after each step the same result texts and descriptions, lights, message and focus, and at the end the same pixels of
// Image3 changed and the same working in the Rechenweg window, at a device pixel ratio of 1, from
// file://. The desktop's answers come from the
// real window (desktop_answers of the native build, on Qt's offscreen platform); both run once
// with "." as the decimal separator and once with the German ",".

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import {
  assertNoTrouble,
  buildDir,
  changedSince,
  describedControl,
  focusedId,
  keepPixels,
  launch,
  openPage,
  pageUrl,
  setEntries,
  windowState,
} from "./browser.mjs";

const casesFile = new URL("./cases.json", import.meta.url);
const cases = JSON.parse(readFileSync(casesFile, "utf8")).cases;
const helper = process.env.DETERMINANTEN_DESKTOP_ANSWERS;

function desktopAnswers(locale) {
  assert.ok(helper, "DETERMINANTEN_DESKTOP_ANSWERS names the native build's desktop_answers");
  const run = spawnSync(helper, [casesFile.pathname], {
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen", LC_ALL: locale, LANG: locale },
    encoding: "utf8",
    maxBuffer: 64 << 20,
  });
  assert.equal(run.status, 0, `desktop_answers failed: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// DETERMINANTEN_LOCALE chooses one of the two runs (en or de), so that CTest runs them side by
// side; without it, both run.
const runs = { en: ["C", "en-US"], de: ["de_DE.UTF-8", "de-DE"] };
const chosen = process.env.DETERMINANTEN_LOCALE
  ? [runs[process.env.DETERMINANTEN_LOCALE]]
  : Object.values(runs);
for (const [locale, pageLocale] of chosen) {
  test(`the page shows what the desktop shows (${pageLocale})`, async () => {
    const desktop = desktopAnswers(locale);
    assert.equal(desktop.length, cases.length);
    const browser = await launch();
    try {
      const { page, trouble } = await openPage(browser, pageUrl(buildDir), { locale: pageLocale });
      const image3 = await describedControl(page, "Image3");
      for (const [index, entry] of cases.entries()) {
        await page.reload();
        await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
        await keepPixels(page, "Image3");
        await setEntries(page, entry.entries);
        for (const [step, action] of entry.clicks.entries()) {
          if (typeof action === "string") await page.click(`#${action}`);
          else await page.fill(`#${action.type}`, action.text);
          const state = await windowState(page);
          if (state.message !== null) await page.click("#message-ok");
          state.focus = await focusedId(page);
          assert.deepEqual(
            state,
            desktop[index].steps[step],
            `${entry.name}, step ${step + 1} (${JSON.stringify(action)})`,
          );
        }
        const after = await changedSince(page, "Image3");
        assert.equal(after.width, image3.width);
        assert.equal(after.height, image3.height);
        // The control shows the part of the desktop's picture that lies within its size.
        const shown = desktop[index].image3Changed.filter(
          ([x, y]) =>
            x < Math.min(image3.width, image3.pictureWidth) &&
            y < Math.min(image3.height, image3.pictureHeight),
        );
        assert.deepEqual(after.changed, shown, `${entry.name}: Image3`);
        const name = await page.getAttribute("#Image3", "aria-label");
        assert.equal(name, desktop[index].image3Name, `${entry.name}: the name of Image3`);
        // The Rechenweg window, opened by F1, shows the same working.
        await page.keyboard.press("F1");
        assert.equal(
          await page.inputValue("#RechenwegText"),
          desktop[index].working,
          `${entry.name}: the working`,
        );
      }
      assertNoTrouble(assert, trouble);
    } finally {
      await browser.close();
    }
  });
}
