// SPDX-License-Identifier: GPL-3.0-or-later

// The six entries in the page's address, after "#" ("#a=5&b=1&u=7&c=2&d=1&v=4", the letters of
// the equations a·x1 + b·x2 = u, c·x1 + d·x2 = v): a link sends a system, and a reload keeps what
// was typed. An address whose fragment is not those six numbers opens the default system.

// The keys in the order of the entry fields (Edita … Editv).
export const fragmentKeys = ["a", "b", "u", "c", "d", "v"];
// Longer texts are no system anyone sends; they stay out of the address.
const longestEntry = 64;

// The six texts of the fragment, or null when it is not exactly the six keys, each once, each a
// number (isNumber asks the module's reader).
export function entriesFromFragment(hash, isNumber) {
  if (!hash.startsWith("#") || hash.length < 2) return null;
  let parameters;
  try {
    parameters = new URLSearchParams(hash.slice(1));
  } catch (e) {
    return null;
  }
  const keys = [...parameters.keys()];
  if (keys.length !== fragmentKeys.length || !fragmentKeys.every((key) => keys.includes(key)))
    return null;
  const texts = fragmentKeys.map((key) => parameters.get(key));
  if (!texts.every((text, field) => text.length <= longestEntry && isNumber(field, text)))
    return null;
  return texts;
}

// Writes the six texts into the address without a new history entry.
export function writeFragment(texts) {
  if (texts.some((text) => text.length > longestEntry)) return;
  const parameters = new URLSearchParams();
  fragmentKeys.forEach((key, field) => parameters.set(key, texts[field]));
  const hash = `#${parameters.toString()}`;
  if (location.hash !== hash) history.replaceState(history.state, "", hash);
}
