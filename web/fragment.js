// SPDX-License-Identifier: GPL-3.0-or-later

// The six entries in the page's address, after "#" ("#a=5&b=1&u=7&c=2&d=1&v=4", the letters of
// the equations a·x1 + b·x2 = u, c·x1 + d·x2 = v): a link sends a system, and a reload keeps what
// was typed. A fragment that names the six entries opens with their texts as sent, whatever they
// are (a solve then says what is wrong with one, naming its field); any other fragment opens the
// default system.

// The keys in the order of the entry fields (Edita … Editv).
export const fragmentKeys = ["a", "b", "u", "c", "d", "v"];
// Longer texts are no system anyone sends; they stay out of the address.
const longestEntry = 64;

// The six texts of the fragment, or null when it is not exactly the six keys, each once, each of
// at most the longest length.
export function entriesFromFragment(hash) {
  if (!hash.startsWith("#") || hash.length < 2) return null;
  const texts = new Map();
  for (const part of hash.slice(1).split("&")) {
    const equals = part.indexOf("=");
    if (equals < 0) return null;
    let key, text;
    try {
      key = decodeURIComponent(part.slice(0, equals));
      text = decodeURIComponent(part.slice(equals + 1));
    } catch (e) {
      return null;
    }
    if (!fragmentKeys.includes(key) || texts.has(key) || text.length > longestEntry) return null;
    texts.set(key, text);
  }
  if (texts.size !== fragmentKeys.length) return null;
  return fragmentKeys.map((key) => texts.get(key));
}

// Writes the six texts into the address without a new history entry, each percent-encoded, "+"
// included: read back, a "+" is the sign it is in a number, not a blank as in a form's query.
export function writeFragment(texts) {
  if (texts.some((text) => text.length > longestEntry)) return;
  const parts = fragmentKeys.map((key, field) => `${key}=${encodeURIComponent(texts[field])}`);
  const hash = `#${parts.join("&")}`;
  if (location.hash !== hash) history.replaceState(history.state, "", hash);
}
