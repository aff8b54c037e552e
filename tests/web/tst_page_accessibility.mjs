// SPDX-License-Identifier: GPL-3.0-or-later

// The page as Chromium's accessibility tree shows it to a screen reader: native fields, buttons
// and pictures with the desktop's accessible names (the names its AT-SPI tree gives, see
// tests/ui/tst_accessibility.cpp), the captions as text, no empty label, hidden controls out of
// the tree, the coordinate system counting its lines, and the verdict announced after each solve
// in a live region, as what each plot drew is.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoTrouble, buildDir, launch, openPage, pageUrl, setEntries } from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

// The tree's nodes that are not ignored, in the tree's order (depth first, as a screen reader
// reads): role, name and the DOM id behind each.
async function accessibilityTree(page) {
  const session = await page.context().newCDPSession(page);
  await session.send("DOM.getDocument", { depth: -1 });
  const { nodes: all } = await session.send("Accessibility.getFullAXTree");
  const byNodeId = new Map(all.map((node) => [node.nodeId, node]));
  const nodes = [];
  const visit = (node) => {
    nodes.push(node);
    for (const child of node.childIds || []) if (byNodeId.has(child)) visit(byNodeId.get(child));
  };
  visit(all.find((node) => !node.parentId));
  const shown = [];
  for (const node of nodes) {
    if (node.ignored) continue;
    let id = "";
    if (node.backendDOMNodeId) {
      const { object } = await session.send("DOM.resolveNode", {
        backendNodeId: node.backendDOMNodeId,
      });
      if (object.objectId) {
        const { result } = await session.send("Runtime.callFunctionOn", {
          objectId: object.objectId,
          functionDeclaration:
            "function() { return this.id || (this.parentElement ? this.parentElement.id : '') || ''; }",
          returnByValue: true,
        });
        id = result.value;
      }
    }
    shown.push({ role: node.role && node.role.value, name: node.name ? node.name.value : "", id });
  }
  await session.detach();
  return shown;
}

function byId(tree, id, role) {
  return tree.find((node) => node.id === id && node.role === role);
}

const fieldNames = {
  Edita: "Gleichung 1, Koeffizient von x1",
  Editb: "Gleichung 1, Koeffizient von x2",
  Editu: "Gleichung 1, rechte Seite",
  Editc: "Gleichung 2, Koeffizient von x1",
  Editd: "Gleichung 2, Koeffizient von x2",
  Editv: "Gleichung 2, rechte Seite",
};
const resultNames = {
  Editx1: "Lösung für x1",
  Editx2: "Lösung für x2",
  Edit: "Fehlerursache",
  Edit1: "Anzahl der Lösungen",
};
const captions = [
  "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems",
  "Gleichung 1:",
  "Gleichung 2:",
  "x1 +",
  "x2 =",
  "Lösung für x1:",
  "Lösung für x2:",
  "by Quorvendt",
  "Fehlerursache:",
  "Anzahl der Lösungen:",
];

test("fields, buttons, pictures and captions carry the desktop's names", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  let tree = await accessibilityTree(page);
  for (const [id, name] of Object.entries(fieldNames))
    assert.equal(byId(tree, id, "textbox")?.name, name, id);
  for (const id of Object.keys(resultNames))
    assert.equal(
      tree.find((node) => node.id === id),
      undefined,
      `${id} is hidden at start`,
    );
  for (const [id, name] of [
    ["Button1", "Lösung anzeigen"],
    ["Button2", "Graph von Gleichung 1"],
    ["Button3", "Graph von Gleichung 2:"],
  ])
    assert.equal(byId(tree, id, "button")?.name, name, id);
  assert.equal(byId(tree, "Image3", "image")?.name, "Koordinatensystem, keine Gerade gezeichnet");
  assert.equal(
    tree.find((node) => node.id === "Image1" || node.id === "Image2"),
    undefined,
  );
  const texts = tree
    .filter((node) => node.role === "StaticText")
    .map((node) => node.name.replace(/\s+/g, " ").trim());
  for (const caption of captions) assert.ok(texts.includes(caption), caption);
  assert.equal(
    tree.find((node) => node.id === "Label8" || node.id === "Label9"),
    undefined,
    "the empty labels are not in the tree",
  );

  await page.click("#Button1");
  await page.click("#Button2");
  tree = await accessibilityTree(page);
  for (const [id, name] of Object.entries(resultNames))
    assert.equal(byId(tree, id, "textbox")?.name, name, id);
  assert.equal(byId(tree, "Image1", "image")?.name, "Ampel grün: das Gleichungssystem ist lösbar");
  assert.equal(
    tree.find((node) => node.id === "Image2"),
    undefined,
  );
  assert.equal(byId(tree, "Image3", "image")?.name, "Koordinatensystem, 1 Gerade gezeichnet");
  await page.click("#Button3");
  await page.click("#Button3");
  tree = await accessibilityTree(page);
  assert.equal(byId(tree, "Image3", "image")?.name, "Koordinatensystem, 2 Geraden gezeichnet");

  await setEntries(page, ["1", "2", "3", "2", "4", "7"]);
  await page.click("#Button1");
  tree = await accessibilityTree(page);
  assert.equal(
    byId(tree, "Image2", "image")?.name,
    "Ampel rot: das Gleichungssystem hat keine Lösung",
  );
  assertNoTrouble(assert, trouble);
});

test("each solve's verdict is announced in a live region", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  const live = await page.evaluate(() => {
    const region = document.getElementById("verdict");
    return [region.getAttribute("role"), region.getAttribute("aria-live")];
  });
  assert.deepEqual(live, ["status", "polite"]);
  const announced = async () => {
    await page.waitForFunction(() => document.getElementById("verdict").textContent !== "");
    const tree = await accessibilityTree(page);
    const status = tree.find((node) => node.role === "status");
    return page
      .evaluate(() => document.getElementById("verdict").textContent)
      .then((text) => [text, status]);
  };
  await page.click("#Button1");
  let [text, status] = await announced();
  assert.equal(
    text,
    "Lösung für x1: 1. Lösung für x2: 2. Fehlerursache: ---. " +
      "Anzahl der Lösungen: eine. Ampel grün: das Gleichungssystem ist lösbar",
  );
  assert.ok(status, "the live region is in the tree");
  await setEntries(page, ["1", "2", "3", "2", "4", "7"]);
  await page.click("#Button1");
  await page.waitForFunction(() =>
    document.getElementById("verdict").textContent.includes("keine"),
  );
  [text] = await announced();
  assert.equal(
    text,
    "Lösung für x1: ---. Lösung für x2: ---. Fehlerursache: Widerspruch. " +
      "Anzahl der Lösungen: keine. Ampel rot: das Gleichungssystem hat keine Lösung",
  );
  // A fault announces no verdict: the message says what happened, and no old verdict is read.
  await setEntries(page, ["x", "2", "3", "2", "4", "7"]);
  await page.click("#Button1");
  assert.equal(await page.evaluate(() => document.getElementById("verdict").textContent), "");
  const dialog = (await accessibilityTree(page)).find((node) => node.role === "alertdialog");
  assert.equal(dialog?.name, "Determinanten");
  assertNoTrouble(assert, trouble);
});

// The window's reading order, from its headline to its author line: the equations, the solve,
// the results with their captions and the Rechenweg button, the lights, the coordinate system
// with its buttons.
const readingOrder = [
  "Label1",
  "Label2",
  "Edita",
  "Label4",
  "Editb",
  "Label6",
  "Editu",
  "Label3",
  "Editc",
  "Label5",
  "Editd",
  "Label7",
  "Editv",
  "Button1",
  "Label10",
  "Editx1",
  "Label11",
  "Editx2",
  "Label16",
  "Edit",
  "Label12",
  "Edit1",
  "RechenwegButton",
  "Image1",
  "Image2",
  "Image3",
  "Button2",
  "Button3",
  "Label15",
];

test("the reading order of the document and of the accessibility tree is the window's", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await page.click("#Button1");
  const documentOrder = await page.evaluate(() =>
    [...document.querySelectorAll("#Form1 [id]")].map((element) => element.id),
  );
  // The empty labels last, out of the tree.
  assert.deepEqual(documentOrder, [...readingOrder, "Label8", "Label9"]);
  const treeOrder = [];
  for (const { id } of await accessibilityTree(page))
    if (readingOrder.includes(id) && treeOrder.at(-1) !== id) treeOrder.push(id);
  // The red light is hidden after this solve.
  assert.deepEqual(
    treeOrder,
    readingOrder.filter((id) => id !== "Image2"),
  );
  assertNoTrouble(assert, trouble);
});

test("each plot says in the live region and the picture's description what it drew", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  const told = async (button) => {
    await page.evaluate(() => (document.getElementById("verdict").textContent = ""));
    await page.click(button);
    await page.waitForFunction(() => document.getElementById("verdict").textContent !== "");
    return page.evaluate(() => [
      document.getElementById("verdict").textContent,
      document.getElementById("Image3").getAttribute("aria-description"),
    ]);
  };
  for (const [entries, button, text] of [
    [["5", "1", "7", "2", "1", "4"], "#Button2", "Gerade von Gleichung 1 gezeichnet"],
    [
      ["1", "1", "100", "2", "1", "4"],
      "#Button2",
      "Gleichung 1: die Gerade liegt außerhalb des Bildes",
    ],
    [["5", "1", "7", "0", "0", "5"], "#Button3", "Gleichung 2 lautet 0 = 5: keine Gerade"],
    [
      ["5", "1", "7", "0", "0", "0"],
      "#Button3",
      "Gleichung 2 lautet 0 = 0: jeder Punkt erfüllt sie, keine einzelne Gerade",
    ],
  ]) {
    await setEntries(page, entries);
    assert.deepEqual(await told(button), [text, text], text);
  }
  assertNoTrouble(assert, trouble);
});
