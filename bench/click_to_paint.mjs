// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's benchmarks share: a click as the user's, timed from the click to the next frame
// painted (a task after it), in milliseconds.

export const clickToPaint = (page, id) =>
  page.evaluate(
    (name) =>
      new Promise((resolve) => {
        const start = performance.now();
        document.getElementById(name).click();
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
      }),
    id,
  );
