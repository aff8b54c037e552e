// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/form1_description.h"

namespace {
using enum TControlType;
// Each label font is defined once and shared by the rows that use it: lucida16 by the two equation
// captions, times16 by the four x1/x2 labels and Label8, msSerif19 by the four result captions,
// newsGothic13 only by the author line Label15, galant21 only by the headline. The third field is
// true for each of them, unlike the window's own font further down.
constexpr TFontDescription galant21 { "Galant", 21, true };
constexpr TFontDescription lucida16 { "Lucida Handwriting", 16, true };
constexpr TFontDescription times16 { "Times New Roman", 16, true };
constexpr TFontDescription msSerif19 { "MS Serif", 19, true };
constexpr TFontDescription newsGothic13 { "News Gothic MT", 13, true };
// A row with windowFont gives its control no font of its own; Label9, the three Images, every Edit
// and both Buttons carry it.
constexpr std::nullopt_t windowFont = std::nullopt;
// Labels and images carry noTab. The Edit and Button rows count from 0 to 12 in row order, not in
// screen order: Editx2, whose row comes before Button1, gets 6 and Button1 gets 7, while Editx1,
// which sits above Editx2 in the results, gets 8.
constexpr int noTab = -1;
using form1ClickHandlerNames::button1Click;
using form1ClickHandlerNames::button2Click;
using form1ClickHandlerNames::button3Click;
}

// The window's row holds its name, its caption, four numbers, its own font (MS Sans Serif at 11,
// third field false) and two more numbers. The control rows reach right to 765 (Label15 at 664,
// width 101) and down to 448 (432 plus 16).
const TFormDescription form1Description { "Form1", "Berechnung eines allgemeinen 2,2 Systems v1.1",
    173, 112, 778, 492, TFontDescription { "MS Sans Serif", 11, false }, 96, 13 };

// Label widths and heights are what self-sizing gave on the display the layout was made for; the
// labels measure themselves again when they are created.
// clang-format off
const std::array<TControlDescription, 30> form1Controls { {
    // name       type    left  top width height  caption, text or picture
    { "Label1",   Label,    16,  32, 630,  27, "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems ", galant21,     true,  noTab, nullptr },
    { "Label2",   Label,    16, 120, 126,  21, "Gleichung 1:",            lucida16,     true,  noTab, nullptr },
    { "Label3",   Label,    16, 168, 126,  21, "Gleichung 2:",            lucida16,     true,  noTab, nullptr },
    { "Label4",   Label,   216, 120,  33,  19, "x1  +",                   times16,      true,  noTab, nullptr },
    { "Label5",   Label,   216, 168,  33,  19, "x1  +",                   times16,      true,  noTab, nullptr },
    { "Label6",   Label,   312, 120,  29,  19, "x2 =",                    times16,      true,  noTab, nullptr },
    { "Label7",   Label,   312, 168,  29,  19, "x2 =",                    times16,      true,  noTab, nullptr },
    { "Label8",   Label,   416, 104,   4,  19, "",                        times16,      true,  noTab, nullptr },
    { "Label9",   Label,    16,  80,   3,  13, "",                        windowFont,   true,  noTab, nullptr },
    { "Label10",  Label,    48, 280, 123,  21, "Lösung für x1:",          msSerif19,    true,  noTab, nullptr },
    { "Label11",  Label,    48, 312, 123,  21, "Lösung für x2:",          msSerif19,    true,  noTab, nullptr },
    { "Label15",  Label,   664, 432, 101,  16, "by Quorvendt",            newsGothic13, true,  noTab, nullptr },
    { "Label16",  Label,    48, 344, 127,  21, "Fehlerursache:",          msSerif19,    true,  noTab, nullptr },
    { "Label12",  Label,    48, 376, 186,  21, "Anzahl der Lösungen:",    msSerif19,    true,  noTab, nullptr },
    { "Image1",   Image,   328, 280,  81, 121, ":/pictures/image1.bmp",   windowFont,   false, noTab, nullptr },
    { "Image2",   Image,   328, 272,  81, 121, ":/pictures/image2.bmp",   windowFont,   false, noTab, nullptr },
    { "Image3",   Image,   440,  72, 297, 289, ":/pictures/image3.bmp",   windowFont,   true,  noTab, nullptr },
    { "Edita",    Edit,    160, 120,  49,  21, "5",                       windowFont,   true,  0,     nullptr },
    { "Editb",    Edit,    256, 120,  49,  21, "1",                       windowFont,   true,  1,     nullptr },
    { "Editu",    Edit,    352, 120,  49,  21, "7",                       windowFont,   true,  2,     nullptr },
    { "Editc",    Edit,    160, 168,  49,  21, "2",                       windowFont,   true,  3,     nullptr },
    { "Editd",    Edit,    256, 168,  49,  21, "1",                       windowFont,   true,  4,     nullptr },
    { "Editv",    Edit,    352, 168,  49,  21, "4",                       windowFont,   true,  5,     nullptr },
    { "Editx2",   Edit,    200, 312, 121,  21, "",                        windowFont,   false, 6,     nullptr },
    { "Button1",  Button,  216, 216, 105,  25, "Lösung anzeigen",         windowFont,   true,  7,     button1Click },
    { "Editx1",   Edit,    200, 280, 121,  21, "",                        windowFont,   false, 8,     nullptr },
    { "Edit",     Edit,    200, 344, 121,  21, "",                        windowFont,   false, 9,     nullptr },
    { "Edit1",    Edit,    240, 376,  81,  21, "",                        windowFont,   false, 10,    nullptr },
    { "Button2",  Button,  440, 376, 129,  25, "Graph von Gleichung 1",   windowFont,   true,  11,    button2Click },
    { "Button3",  Button,  608, 376, 129,  25, "Graph von Gleichung 2:",  windowFont,   true,  12,    button3Click },
} };
// clang-format on

const Form1Structure form1Structure {
    "Label1",
    { {
        { "Label2", { "Edita", "Label4", "Editb", "Label6", "Editu" } },
        { "Label3", { "Editc", "Label5", "Editd", "Label7", "Editv" } },
    } },
    "Button1",
    { {
        { "Label10", "Editx1" },
        { "Label11", "Editx2" },
        { "Label16", "Edit" },
        { "Label12", "Edit1" },
    } },
    { "Image1", "Image2" },
    { "Image3", "Button2", "Button3" },
    "Label15",
    { "Label8", "Label9" },
};
