// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Rechenweg window's texts, the same for the desktop window and the page: its title and
// accessible name, its accessible description, the words that open it (the lights' tooltip
// with " (F1)", the result fields' context menu, the page's button) and the lines it starts with
// while the verdict is stale. Qt-free; UTF-8.
namespace workingTexts {
inline constexpr const char *title = "Rechenweg";
inline constexpr const char *description
    = "Der Rechenweg der letzten Rechnung; Escape schließt das Fenster.";
inline constexpr const char *open = "Rechenweg anzeigen";
inline constexpr const char *openKey = " (F1)";
// A stale verdict: an entry field was changed since the solve, a result field was typed over;
// both lines when both.
inline constexpr const char *staleEntries
    = "Veraltet: die Eingaben haben sich seit dieser Rechnung geändert.";
inline constexpr const char *staleResults
    = "Veraltet: ein Ergebnisfeld wurde seit dieser Rechnung geändert.";
}
