// SPDX-License-Identifier: GPL-3.0-or-later

// The page's structure: the controls the window description creates, arranged in reading order
// (the headline, one group per equation, the solve button, the results with their labels and the
// Rechenweg button, the lights, the coordinate system with its two buttons, the author line), so
// that the tab order, a screen reader's browse mode and the one-column layout of a narrow screen
// all follow it. The style places them: where the desktop window fits, every control at its place
// of the description (--left, --top, --width, --height, in CSS px); below that, in one column.

// What each label is in the structure: the headline, an equation's caption, the caption of the
// field it stands after (the equations' "x1 +", "x2 ="), the caption of a result field, the
// author line, or nothing (the empty labels).
const structure = {
  heading: "Label1",
  equations: [
    { caption: "Label2", parts: ["Edita", "Label4", "Editb", "Label6", "Editu"] },
    { caption: "Label3", parts: ["Editc", "Label5", "Editd", "Label7", "Editv"] },
  ],
  solve: "Button1",
  results: [
    ["Label10", "Editx1"],
    ["Label11", "Editx2"],
    ["Label16", "Edit"],
    ["Label12", "Edit1"],
  ],
  lights: ["Image1", "Image2"],
  coordinates: ["Image3", "Button2", "Button3"],
  author: "Label15",
  empty: ["Label8", "Label9"],
};

// The place of the Rechenweg button in the desktop layout: under the result fields, as wide.
export const workingButtonPlace = { left: 200, top: 408, width: 121, height: 25 };

function element(tag, className, children = []) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  made.append(...children);
  return made;
}

// A label of the description as the element its part of the structure asks for, with the same
// id, class, text and style.
function retag(label, tag) {
  const made = document.createElement(tag);
  for (const { name, value } of label.attributes)
    if (name !== "style") made.setAttribute(name, value);
  // Through the style object: the page's policy allows no style attribute.
  for (const property of label.style)
    made.style.setProperty(property, label.style.getPropertyValue(property));
  made.textContent = label.textContent;
  return made;
}

// Places a control of the description in the desktop layout.
export function place(target, control) {
  target.classList.add("placed");
  target.style.setProperty("--left", `${control.left}px`);
  target.style.setProperty("--top", `${control.top}px`);
  target.style.setProperty("--width", `${control.width}px`);
  target.style.setProperty("--height", `${control.height}px`);
}

// Arranges the controls (name → element, as created) in the client area in reading order;
// returns the elements that replaced labels (name → element). workingButton is the page's own
// Rechenweg button.
export function arrange(client, controls, workingButton) {
  const take = (name) => controls.get(name);
  const replace = (name, tag) => {
    const made = retag(take(name), tag);
    controls.set(name, made);
    return made;
  };
  const labelFor = (name, field) => {
    const made = replace(name, "label");
    made.htmlFor = field;
    return made;
  };

  const heading = replace(structure.heading, "h1");
  const equations = structure.equations.map(({ caption, parts }) => {
    const group = element("fieldset", "equation", [replace(caption, "legend")]);
    parts.forEach((name, i) => {
      group.append(name.startsWith("Label") ? labelFor(name, parts[i - 1]) : take(name));
    });
    return group;
  });
  const results = element(
    "div",
    "results",
    structure.results.map(([label, field]) =>
      element("div", "result", [labelFor(label, field), take(field)]),
    ),
  );
  results.append(workingButton);
  const lights = element("div", "lights", structure.lights.map(take));
  const coordinates = element("div", "coordinates", structure.coordinates.map(take));
  const author = element("footer", "author", [replace(structure.author, "p")]);
  client.append(
    heading,
    ...equations,
    take(structure.solve),
    results,
    lights,
    coordinates,
    author,
    ...structure.empty.map(take),
  );
}
