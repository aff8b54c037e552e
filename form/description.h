// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A window description as data: the window's own properties and one row per control. No Qt, so
// that the window can be built from it by the Qt layer of platform/ and by the page in web/.

#include <optional>

// A font of the window description. pixelSize is the character height in pixels without internal
// leading (the em height), which is what QFont::setPixelSize takes.
struct TFontDescription
{
    const char *name = "";
    int pixelSize = 0;
    bool bold = false;
};

enum class TControlType { Label, Edit, Button, Image };

// One row of a window description. Positions are client coordinates in pixels.
struct TControlDescription
{
    const char *name = "";
    TControlType type = TControlType::Label;
    int left = 0, top = 0, width = 0, height = 0;
    // The caption of a label or button, the text of an edit (UTF-8), or for a picture the Qt
    // resource path of its bitmap.
    const char *text = "";
    // The control's own font; none: the window font.
    std::optional<TFontDescription> font;
    bool visible = true;
    // The place in the tab order, from 0; -1 for controls that take no focus.
    int tabOrder = -1;
    // The name of the handler of the control's click, nullptr for none.
    const char *onClick = nullptr;
};

// The window's own properties. The window colour is always the system's button face.
struct TFormDescription
{
    const char *name = "";
    const char *caption = "";
    // Position of the outer top-left corner and outer size, frame and title bar included.
    int left = 0, top = 0, width = 0, height = 0;
    TFontDescription font;
    // The display the layout was made for: its pixels per inch, and the height in pixels of the
    // text "0" in the window font there.
    int pixelsPerInch = 96;
    int textHeight = 13;
};
