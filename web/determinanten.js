// SPDX-License-Identifier: GPL-3.0-or-later

// The page: builds the desktop program's window from the window description the module holds,
// hands each DOM event to the module's form (a click, a typed text) and applies what the form
// wrote, in its order (docs/architecture.md). Nothing here computes a number, a text or a pixel
// of a picture, and no rule of the form stands here: the module has them, the desktop's own C++.
//
// The page's public structure: every control is an element whose id is its name (Edita … Editv,
// Editx1, Editx2, Edit, Edit1 are <input>s, Button1 … Button3 <button>s, Image1 … Image3
// <canvas>es, Image1 and Image2 hidden as the lights are); a fault's message is the open
// <dialog id="message">, its text in #message-text; #verdict announces each verdict.

import { entriesFromFragment, fragmentKeys, writeFragment } from "./fragment.js";
import { arrange, place, workingButtonPlace } from "./layout.js";
import { loadModule } from "./load_module.js";

// The browser language's decimal point, which the module makes the results' separator by the
// desktop's rule. Asked once, when the module first needs it (the first result): the first Intl
// call costs tens of milliseconds, which the page's start does not wait for, and the language
// changes only with a new page.
function languageDecimalPoint() {
  try {
    const part = new Intl.NumberFormat(navigator.language)
      .formatToParts(1.5)
      .find((p) => p.type === "decimal");
    if (part) return part.value;
  } catch (e) {
    // An unknown language: none, and the module's default.
  }
  return "";
}

// The characters the user sees in a text (grapheme clusters), as the module asks for them (for an
// input error's message); the segmenter is made at the first ask.
let graphemes = null;
function characters(text) {
  graphemes = graphemes || new Intl.Segmenter("de", { granularity: "grapheme" });
  return Array.from(graphemes.segment(text), (part) => part.segment);
}

// Tab and Shift+Tab in a modal dialog go round its controls: the focus never leaves the dialog,
// neither for the page behind it nor for the browser's own controls.
function keepTabInDialog(dialog, controls) {
  dialog.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || !dialog.matches(":modal")) return;
    event.preventDefault();
    const at = controls.indexOf(document.activeElement);
    controls[(at + (event.shiftKey ? controls.length - 1 : 1)) % controls.length].focus();
  });
}

class Page {
  constructor(module) {
    this.module = module;
    this.description = module.description();
    this.controls = new Map();
    this.pictures = new Map(); // canvas → { control, picture id, device size }
    this.mouseFocus = false;
    this.dialog = document.getElementById("message");
    this.verdict = document.getElementById("verdict");
    this.pendingFocus = null;
    this.invalidField = null; // the field of the last input error while its text stands
    this.announcement = 0;
    this.elisions = new Map(); // result field → the element over it showing its shortened text
    // What the module asks of the browser.
    module.resultFits = (name, text) => this.resultFits(name, text);
    module.characters = characters;
    let decimalPoint;
    Object.defineProperty(module, "decimalPoint", {
      get: () =>
        decimalPoint === undefined ? (decimalPoint = languageDecimalPoint()) : decimalPoint,
    });
  }

  fontCss(font) {
    const families = font.families.map((f) => `"${f}"`).join(", ");
    return `${font.bold ? 700 : 400} ${font.size}px ${families}, sans-serif`;
  }

  build() {
    const { form, controls } = this.description;
    document.title = form.caption;
    document.getElementById("caption").textContent = form.caption;
    const client = document.getElementById("Form1");
    client.style.font = this.fontCss(form.font);

    // Every control at its place of the description, arranged in reading order (layout.js).
    for (const control of controls) {
      const element = this.create(control);
      element.id = control.name;
      place(element, control);
      element.hidden = !control.visible;
      this.controls.set(control.name, element);
    }
    arrange(client, this.controls, this.createWorkingButton());

    // Every edit's text goes to the module as the user types it.
    for (const control of controls.filter((c) => c.type === "Edit")) {
      const edit = this.controls.get(control.name);
      edit.addEventListener("input", () => this.typed(edit));
    }
    // The six entries stand in the page's address (fragment.js).
    for (const key of fragmentKeys)
      this.controls
        .get(`Edit${key}`)
        .addEventListener("input", () =>
          writeFragment(fragmentKeys.map((entry) => this.controls.get(`Edit${entry}`).value)),
        );
    // A result too long for its field shows its start and the end that matters while the field
    // lacks the focus; the field's value stays whole.
    for (const control of controls.filter((c) => c.elided)) {
      const edit = this.controls.get(control.name);
      const shown = document.createElement("span");
      shown.className = "elided";
      shown.setAttribute("aria-hidden", "true");
      shown.hidden = true;
      edit.after(shown);
      this.elisions.set(edit, shown);
      for (const type of ["input", "focus", "blur"])
        edit.addEventListener(type, () => this.elide(edit));
    }
    // A field of another width (the other layout, a zoom) shortens its text again.
    const widths = new ResizeObserver((entries) => {
      for (const entry of entries) this.elide(entry.target);
    });
    for (const edit of this.elisions.keys()) widths.observe(edit);
    document.fonts.addEventListener("loadingdone", () => {
      for (const edit of this.elisions.keys()) this.elide(edit);
    });

    // OK and Escape close the message, and the focus moves on at once, within the same event.
    document.getElementById("message-ok").addEventListener("click", () => this.closeMessage());
    this.dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.closeMessage();
    });
    this.dialog.addEventListener("close", () => this.messageClosed());
    keepTabInDialog(this.dialog, [document.getElementById("message-ok")]);
    document.getElementById("message-title").textContent = this.description.title;
    this.bindWorkingWindow();
    // Where the focus goes back to when the Rechenweg window closes.
    client.addEventListener("focusin", (event) => {
      this.lastFocus = event.target;
    });
    // What the form shows before the first click: the accessible names and descriptions.
    this.apply(this.module.start());
  }

  create(control) {
    switch (control.type) {
      case "Label": {
        const label = document.createElement("span");
        label.className = "label";
        // An empty caption is measured as one blank and shows only the window colour.
        label.textContent = control.text === "" ? " " : control.text;
        if (control.text === "") label.setAttribute("aria-hidden", "true");
        if (control.font) this.setFont(label, control.font);
        return label;
      }
      case "Edit": {
        const edit = document.createElement("input");
        edit.type = "text";
        edit.className = "edit";
        edit.value = control.text;
        edit.autocomplete = "off";
        edit.spellcheck = false;
        // A phone's full keyboard: its number keypads lack the minus sign or the decimal point.
        // Nothing corrected or capitalised; the Return key does nothing in a field.
        edit.setAttribute("autocapitalize", "off");
        edit.setAttribute("autocorrect", "off");
        edit.setAttribute("enterkeyhint", "done");
        this.autoSelect(edit);
        return edit;
      }
      case "Button": {
        const button = document.createElement("button");
        button.type = "button";
        button.className = "button";
        button.textContent = control.text;
        if (control.onClick) {
          const handler = control.onClick;
          button.addEventListener("click", () => this.click(handler));
        }
        // Return and the keypad's Enter click once per key press, as Space does.
        button.addEventListener("keydown", (event) => {
          if (
            event.key !== "Enter" ||
            event.altKey ||
            event.ctrlKey ||
            event.metaKey ||
            event.shiftKey
          )
            return;
          event.preventDefault();
          if (!event.repeat) button.click();
        });
        return button;
      }
      case "Image": {
        const canvas = document.createElement("canvas");
        canvas.className = "image";
        canvas.setAttribute("role", "img");
        canvas.style.setProperty("--aspect-ratio", `${control.width} / ${control.height}`);
        canvas.width = control.width;
        canvas.height = control.height;
        this.pictures.set(canvas, { control, id: control.picture, width: 0, height: 0 });
        return canvas;
      }
    }
    throw new Error(`unknown control type ${control.type}`);
  }

  // A label's own font: the style takes its parts, so that a narrow screen can enlarge it.
  setFont(label, font) {
    label.style.setProperty(
      "--font-family",
      `${font.families.map((f) => `"${f}"`).join(", ")}, sans-serif`,
    );
    label.style.setProperty("--font-size", `${font.size}px`);
    label.style.setProperty("--font-weight", font.bold ? "700" : "400");
  }

  // The page's own Rechenweg button beside the results: the working for a touch screen and for
  // anyone who does not know F1.
  createWorkingButton() {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "button";
    button.id = "RechenwegButton";
    button.textContent = this.description.working.title;
    button.setAttribute("aria-haspopup", "dialog");
    place(button, workingButtonPlace);
    button.addEventListener("click", () => this.openWorking());
    return button;
  }

  // AutoSelect: whenever an edit receives the focus other than by the mouse, its whole text is
  // selected from the end back to the start, so the cursor stands at the start.
  autoSelect(edit) {
    edit.addEventListener("mousedown", () => {
      this.mouseFocus = true;
    });
    edit.addEventListener("focus", () => {
      if (!this.mouseFocus) edit.setSelectionRange(0, edit.value.length, "backward");
      this.mouseFocus = false;
    });
    edit.addEventListener("mouseup", () => {
      this.mouseFocus = false;
    });
  }

  // ---- The Rechenweg window ---------------------------------------------------------------

  // It opens by F1 anywhere in the page and by a click on a traffic light (which shows a pointing
  // hand and a tooltip that says so); Escape or its close button closes it.
  bindWorkingWindow() {
    this.working = document.getElementById("Rechenweg");
    this.workingText = document.getElementById("RechenwegText");
    const texts = this.description.working;
    document.getElementById("Rechenweg-title").textContent = texts.title;
    this.workingText.setAttribute("aria-label", texts.title);
    this.workingText.setAttribute("aria-description", texts.description);
    document.addEventListener("keydown", (event) => {
      if (
        event.key === "F1" &&
        !event.altKey &&
        !event.ctrlKey &&
        !event.metaKey &&
        !event.shiftKey &&
        !this.dialog.open
      ) {
        event.preventDefault();
        this.openWorking();
      }
    });
    for (const name of ["Image1", "Image2"]) {
      const light = this.controls.get(name);
      light.classList.add("opens-working");
      light.title = texts.open + texts.openKey;
      light.addEventListener("click", () => this.openWorking());
    }
    this.working.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        this.closeWorking();
      }
    });
    this.working.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.closeWorking();
    });
    const close = document.getElementById("Rechenweg-close");
    close.addEventListener("click", () => this.closeWorking());
    keepTabInDialog(this.working, [close, this.workingText]);
    // Printed, an open Rechenweg follows the window (the print style), which it cannot as a modal
    // dialog; modal again after the print.
    window.addEventListener("beforeprint", () => {
      this.printedModal = this.working.matches(":modal");
      if (!this.printedModal) return;
      this.working.close();
      this.working.show();
    });
    window.addEventListener("afterprint", () => {
      if (!this.printedModal) return;
      this.printedModal = false;
      this.working.close();
      this.working.showModal();
      this.workingText.focus();
    });
  }

  // Beside the window where the screen has room, not modal; where it covers a control, modal,
  // so that the focus never lies hidden behind it.
  openWorking() {
    this.refreshWorking(true);
    if (!this.working.open) {
      this.working.show();
      if (this.coversControls(this.working)) {
        this.working.close();
        this.working.showModal();
      }
    }
    this.workingText.focus();
    this.workingText.setSelectionRange(0, 0);
  }

  coversControls(dialog) {
    const over = dialog.getBoundingClientRect();
    return [...this.controls.values()].some((control) => {
      const box = control.getBoundingClientRect();
      return (
        !control.hidden &&
        box.left < over.right &&
        over.left < box.right &&
        box.top < over.bottom &&
        over.top < box.bottom
      );
    });
  }

  closeWorking() {
    this.working.close();
    (this.lastFocus && this.lastFocus.isConnected
      ? this.lastFocus
      : this.controls.get("Edita")
    ).focus();
  }

  // The working of the last solve, shown at once while the window is open; greyed out while
  // the verdict is stale.
  refreshWorking(opening = false) {
    if (!opening && !this.working.open) return;
    const { lines, stale } = this.module.working();
    const text = lines.join("\n");
    if (this.workingText.value !== text) this.workingText.value = text;
    this.workingText.classList.toggle("stale", stale);
  }

  // ---- The verdict on screen -------------------------------------------------------------

  // Hands the module an edit's text as typed, and shows what that changed.
  typed(edit) {
    if (edit === this.invalidField) {
      edit.removeAttribute("aria-invalid");
      this.invalidField = null;
    }
    this.apply(this.module.typed(edit.id, edit.value));
  }

  // A stale verdict: the four result fields show their texts greyed out. Current again: as the
  // solve left them.
  showStale(stale) {
    for (const [edit, shown] of this.elisions) {
      edit.classList.toggle("stale", stale);
      shown.classList.toggle("stale", stale);
    }
  }

  setLight(name, visible) {
    const light = this.controls.get(name);
    light.hidden = !visible;
    if (visible) this.fit(light);
  }

  // Whether a text fits the result field as its text is laid out: its advance and the caret's
  // pixel within the field's inner width.
  resultFits(name, text) {
    const edit = this.controls.get(name);
    const style = getComputedStyle(edit);
    this.measure = this.measure || document.createElement("canvas").getContext("2d");
    this.measure.font = style.font;
    const inner = edit.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return this.measure.measureText(text).width + 1 <= inner;
  }

  // Shows a result field's text shortened while the field lacks the focus and the text is too
  // long; the whole text is the field's tooltip.
  elide(edit) {
    const shown = this.elisions.get(edit);
    const text = edit.value;
    const elided = edit.hidden || text === "" ? text : this.module.elided(edit.id, text);
    const shorter = elided !== text;
    edit.title = shorter ? text : "";
    const showing = shorter && document.activeElement !== edit;
    edit.classList.toggle("elided-text", showing);
    shown.hidden = !showing;
    if (showing) {
      shown.textContent = elided;
      shown.style.left = `${edit.offsetLeft}px`;
      shown.style.top = `${edit.offsetTop}px`;
      shown.style.width = `${edit.offsetWidth}px`;
      shown.style.height = `${edit.offsetHeight}px`;
    }
  }

  // ---- Pictures --------------------------------------------------------------------------

  // Each picture canvas has one pixel per device pixel: its size in device pixels, as the
  // browser's layout gives it (ResizeObserver's device-pixel box), follows the display scale, the
  // browser's zoom and a narrow screen's smaller coordinate system, and the picture is scaled for
  // it by the module's area-weighted scaling, by the device pixels per picture pixel.
  watchPictures() {
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        const device = entry.devicePixelContentBoxSize?.[0];
        const box = entry.contentBoxSize[0];
        if (box.inlineSize === 0) continue;
        const ratio = window.devicePixelRatio || 1;
        // A browser without the device-pixel box (Safari), or one whose box misses an emulated
        // ratio (developer tools, the tests' headless browser): the box snapped as it is drawn.
        if (!device || Math.abs(device.inlineSize - box.inlineSize * ratio) > ratio)
          this.fit(entry.target);
        else
          this.fitTo(
            entry.target,
            device.inlineSize,
            device.blockSize,
            ratio * (box.inlineSize / this.pictures.get(entry.target).control.width),
          );
      }
    });
    for (const canvas of this.pictures.keys())
      observer.observe(canvas, { box: "device-pixel-content-box" });
    // A new ratio with the same size in device pixels (an emulated one) reaches no observer.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
        "change",
        () => {
          for (const canvas of this.pictures.keys()) this.fit(canvas);
          watchRatio();
        },
        { once: true },
      );
    };
    watchRatio();
  }

  // The canvas's box snapped to the device pixel grid, as the browser draws it: for a light just
  // shown (painted at once, the observer follows before the next frame) and where the observer
  // gives no device-pixel box.
  fit(canvas) {
    if (canvas.hidden) return;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const snapped = (start, length) =>
      Math.round((start + length) * ratio) - Math.round(start * ratio);
    const control = this.pictures.get(canvas).control;
    this.fitTo(
      canvas,
      snapped(box.left, box.width),
      snapped(box.top, box.height),
      ratio * (box.width / control.width),
    );
  }

  // Repaints the whole picture when its canvas's size in device pixels or the scale changed.
  fitTo(canvas, width, height, ratio) {
    const picture = this.pictures.get(canvas);
    if (width === picture.width && height === picture.height && ratio === picture.ratio) return;
    picture.width = width;
    picture.height = height;
    picture.ratio = ratio;
    this.paint(canvas, null);
  }

  // Paints the picture (area: the picture pixels that changed, or null for all of it).
  paint(canvas, area) {
    const picture = this.pictures.get(canvas);
    if (picture.id < 0 || picture.width === 0) return;
    const whole =
      area === null || canvas.width !== picture.width || canvas.height !== picture.height;
    const [left, top, right, bottom] = whole ? [0, 0, 1 << 20, 1 << 20] : area;
    const rendered = this.module.render(picture.id, picture.ratio, left, top, right, bottom);
    if (!rendered) return;
    const { width, height } = rendered;
    const [dl, dt, dr, db] = rendered.area;
    const image = new ImageData(new Uint8ClampedArray(rendered.pixels), width, height);
    // Written pixel by pixel and read back by tests and tools: kept in memory, not on the GPU.
    const context = canvas.getContext("2d", { willReadFrequently: true });
    if (whole) {
      canvas.width = picture.width;
      canvas.height = picture.height;
      context.fillStyle = getComputedStyle(canvas).backgroundColor;
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.putImageData(image, 0, 0);
    } else if (dr > dl && db > dt) {
      context.putImageData(image, 0, 0, dl, dt, dr - dl, db - dt);
    }
  }

  // ---- Clicks --------------------------------------------------------------------------

  // One click, run to its end by the module, which tells what it wrote, drew and ended with.
  click(handler) {
    if (this.dialog.open) return;
    this.apply(this.module.click(handler));
  }

  // Applies what the module's form wrote, in its order.
  apply(operations) {
    for (const [kind, ...args] of operations) {
      switch (kind) {
        case "show": {
          const element = this.controls.get(args[0]);
          element.hidden = false;
          this.elide(element);
          break;
        }
        case "text": {
          const element = this.controls.get(args[0]);
          element.value = args[1];
          element.setSelectionRange(0, 0);
          element.scrollLeft = 0;
          this.elide(element);
          break;
        }
        case "visible":
          this.setLight(args[0], args[1]);
          break;
        case "stale":
          this.showStale(args[0]);
          break;
        case "name":
          this.controls.get(args[0]).setAttribute("aria-label", args[1]);
          break;
        case "description":
          if (args[1] === "") this.controls.get(args[0]).removeAttribute("aria-description");
          else this.controls.get(args[0]).setAttribute("aria-description", args[1]);
          break;
        case "announce":
          this.announce(args[0]);
          break;
        case "working":
          this.refreshWorking();
          break;
        case "picture":
          this.paint(this.controls.get(args[0]), args[1]);
          break;
        case "fault":
          this.showFault(args[0], args[1]);
          break;
        default:
          throw new Error(`unknown operation ${kind}`);
      }
    }
  }

  // The live region: the verdict a screen reader announces after a solve, or nothing.
  announce(text) {
    const announcement = ++this.announcement;
    this.verdict.textContent = "";
    if (text === "") return;
    // Emptied first and written in the next frame, so that the same verdict twice is announced
    // twice; a later answer wins.
    requestAnimationFrame(() => {
      if (announcement === this.announcement) this.verdict.textContent = text;
    });
  }

  // The fault display: the message in the modal box; after an input error or an overflow of an
  // entry field, once the box is closed, the focus goes to the field with its text selected, and
  // the field is marked invalid until its text changes.
  showFault(message, field) {
    this.pendingFocus = field === null ? null : this.controls.get(field);
    if (this.pendingFocus) {
      if (this.invalidField) this.invalidField.removeAttribute("aria-invalid");
      this.invalidField = this.pendingFocus;
      this.invalidField.setAttribute("aria-invalid", "true");
    }
    document.getElementById("message-text").textContent = message;
    this.dialog.showModal();
    document.getElementById("message-ok").focus();
  }

  closeMessage() {
    if (this.dialog.open) this.dialog.close();
    this.messageClosed();
  }

  messageClosed() {
    const field = this.pendingFocus;
    this.pendingFocus = null;
    if (field) {
      this.mouseFocus = false;
      field.focus();
      field.setSelectionRange(0, field.value.length, "backward");
    }
  }

  // The six entries of the page's address (fragment.js): the texts it sends, or the default
  // system where it sends none; each changed field goes to the module as typed, so that the
  // verdict turns stale as a typed change would make it. At start, on a new fragment and on Back.
  entriesFromAddress() {
    const texts =
      entriesFromFragment(location.hash) ||
      fragmentKeys.map(
        (key) => this.description.controls.find((c) => c.name === `Edit${key}`).text,
      );
    fragmentKeys.forEach((key, field) => {
      const edit = this.controls.get(`Edit${key}`);
      if (edit.value === texts[field]) return;
      edit.value = texts[field];
      this.typed(edit);
    });
  }

  start() {
    this.build();
    this.entriesFromAddress();
    window.addEventListener("hashchange", () => this.entriesFromAddress());
    // The pictures are painted when the first layout gives their size, not before it.
    this.watchPictures();
    // At start the first control in tab order takes the focus, its text selected.
    this.controls.get("Edita").focus();
    // Ready once the first frame has laid out and painted the pictures (the observer's first
    // answer comes after the first frame's callbacks).
    requestAnimationFrame(() => {
      performance.mark("determinanten-first-paint");
      requestAnimationFrame(() => {
        document.documentElement.dataset.ready = "true";
      });
    });
  }
}

performance.mark("determinanten-script");
loadModule().then((module) => {
  performance.mark("determinanten-module");
  const page = new Page(module);
  page.start();
  window.determinanten = page;
});
