// SPDX-License-Identifier: GPL-3.0-or-later

// page_screenshots.mjs BUILD_DIR OUT_PREFIX: the page after a solve and a plot, as the desktop
// layout (820 × 540) and the one column at 390 × 844 and 320 × 700 show it, one PNG each
// (OUT_PREFIX-desktop.png, -390.png, -320.png), for docs/. Needs playwright-core from web/.

import { launch, openPage, pageUrl } from "../tests/web/browser.mjs";

const [buildDir, prefix] = process.argv.slice(2);
const browser = await launch();
for (const [name, width, height] of [
  ["desktop", 820, 540],
  ["390", 390, 844],
  ["320", 320, 700],
]) {
  const { context, page } = await openPage(browser, pageUrl(buildDir), {
    viewport: { width, height },
  });
  await page.click("#Button1");
  await page.click("#Button2");
  await page.click("#Button3");
  await page.screenshot({ path: `${prefix}-${name}.png`, fullPage: true });
  await context.close();
}
await browser.close();
