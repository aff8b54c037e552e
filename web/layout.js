// SPDX-License-Identifier: GPL-3.0-or-later

// The page's structure, as the window description gives it (form1Structure, through the module's
// description): the controls it creates, arranged in reading order
// (the headline, one group per equation, the solve button, the results with their labels and the
// Rechenweg button, the lights, the coordinate system with its two buttons, the author line), so
// that the tab order, a screen reader's browse mode and the one-column layout of a narrow screen
// all follow it. The style places them: where the desktop window fits, every control at its place
// of the description (--left, --top, --width, --height, in CSS px); below that, in one column.
//
// build_page.py runs this under node with the module's description and writes the markup and
// its rules into both builds, so that the window is whole in the page's first paint; the page's
// script (determinanten.js) takes over the elements it finds by their ids. The markup has no
// style attribute (the page's policy allows none): each control's place, font and picture is a
// rule of the style sheet.

// The place of the Rechenweg button in the desktop layout: under the result fields, as wide.
const workingButtonPlace = { left: 200, top: 408, width: 121, height: 25 };

const escaped = (text) =>
  String(text)
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");

// An element as markup: attributes with the value true stand alone, false or null ones not at all.
function element(tag, attributes, children = []) {
  const parts = Object.entries(attributes)
    .filter(([, value]) => value !== false && value !== null && value !== undefined)
    .map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escaped(value)}"`));
  const open = `<${tag}${parts.join("")}>`;
  return tag === "input" ? open : `${open}${children.join("")}</${tag}>`;
}

const fontFamilies = (font) => `${font.families.map((f) => `"${f}"`).join(", ")}, sans-serif`;

function fontCss(font) {
  return `${font.bold ? 700 : 400} ${font.size}px ${fontFamilies(font)}`;
}

// The style rule of a control: its place in the desktop layout, a label's own font (in its parts,
// so that a narrow screen can enlarge it), a picture's aspect ratio and the picture as it starts.
function rule(id, control, pictures) {
  const properties = [
    `--left: ${control.left}px`,
    `--top: ${control.top}px`,
    `--width: ${control.width}px`,
    `--height: ${control.height}px`,
  ];
  if (control.type === "Label" && control.font)
    properties.push(
      `--font-family: ${fontFamilies(control.font)}`,
      `--font-size: ${control.font.size}px`,
      `--font-weight: ${control.font.bold ? 700 : 400}`,
    );
  if (control.type === "Image") {
    properties.push(`--aspect-ratio: ${control.width} / ${control.height}`);
    if (pictures[id]) properties.push(`background-image: url("${pictures[id]}")`);
  }
  return `#${id} { ${properties.join("; ")}; }\n`;
}

// The accessible names and descriptions the form gives before the first click.
function accessibleTexts(operations) {
  const texts = {};
  for (const [kind, name, text] of operations) {
    if (kind !== "name" && kind !== "description") continue;
    texts[name] = texts[name] || {};
    texts[name][kind === "name" ? "aria-label" : "aria-description"] = text === "" ? null : text;
  }
  return texts;
}

// The window's markup and its style rules: description is the module's window description,
// operations what its form shows before the first click (the accessible names and descriptions),
// pictures the start picture of each picture control by name (a data: address).
export function windowMarkup(description, operations, pictures) {
  const structure = description.structure;
  const controls = new Map(description.controls.map((c) => [c.name, c]));
  const accessible = accessibleTexts(operations);
  const rules = [`#Form1 { font: ${fontCss(description.form.font)}; }\n`];
  const common = (name, className) => {
    const control = controls.get(name);
    rules.push(rule(name, control, pictures));
    return {
      id: name,
      class: `${className} placed`,
      hidden: !control.visible,
      ...accessible[name],
    };
  };
  const label = (name, tag = "span", attributes = {}) => {
    const text = controls.get(name).text;
    // An empty caption is measured as one blank and shows only the window colour.
    return element(
      tag,
      { ...common(name, "label"), ...attributes, "aria-hidden": text === "" ? "true" : null },
      [escaped(text === "" ? " " : text)],
    );
  };
  const edit = (name) => {
    const control = controls.get(name);
    // A phone's full keyboard: its number keypads lack the minus sign or the decimal point.
    // Nothing corrected or capitalised; the Return key does nothing in a field.
    const field = element("input", {
      type: "text",
      ...common(name, "edit"),
      value: control.text,
      autocomplete: "off",
      spellcheck: "false",
      autocapitalize: "off",
      autocorrect: "off",
      enterkeyhint: "done",
    });
    // A result too long for its field shows its start and the end that matters in this element
    // over it while the field lacks the focus.
    return control.elided
      ? field + element("span", { class: "elided", "aria-hidden": "true", hidden: true })
      : field;
  };
  const button = (name) =>
    element("button", { type: "button", ...common(name, "button") }, [
      escaped(controls.get(name).text),
    ]);
  const picture = (name, attributes = {}) => {
    const control = controls.get(name);
    return element("canvas", {
      ...common(name, "image"),
      ...attributes,
      role: "img",
      width: control.width,
      height: control.height,
    });
  };
  const part = (name) => {
    switch (controls.get(name).type) {
      case "Edit":
        return edit(name);
      case "Button":
        return button(name);
      case "Image":
        return picture(name);
    }
    return label(name);
  };

  // The lights open the Rechenweg: a pointing hand and a tooltip that says so.
  const { working } = description;
  const light = (name) =>
    picture(name, { class: "image placed opens-working", title: working.open + working.openKey });
  rules.push(rule("RechenwegButton", workingButtonPlace, pictures));
  const workingButton = element(
    "button",
    {
      type: "button",
      class: "button placed",
      id: "RechenwegButton",
      "aria-haspopup": "dialog",
    },
    [escaped(working.title)],
  );
  const markup = [
    label(structure.heading, "h1"),
    ...structure.equations.map(({ caption, parts }) =>
      element("fieldset", { class: "equation" }, [
        label(caption, "legend"),
        ...parts.map((name, i) =>
          name.startsWith("Label") ? label(name, "label", { for: parts[i - 1] }) : part(name),
        ),
      ]),
    ),
    part(structure.solve),
    element("div", { class: "results" }, [
      ...structure.results.map(([caption, field]) =>
        element("div", { class: "result" }, [label(caption, "label", { for: field }), edit(field)]),
      ),
      workingButton,
    ]),
    element("div", { class: "lights" }, structure.lights.map(light)),
    element("div", { class: "coordinates" }, structure.coordinates.map(part)),
    element("footer", { class: "author" }, [label(structure.author, "p")]),
    ...structure.empty.map(part),
  ];
  return { markup: markup.join("\n"), style: rules.join("") };
}
