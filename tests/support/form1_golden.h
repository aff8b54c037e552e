// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the main window shows, control by control, written out independently of the window
// description so that the tests compare the built window with it: the window tests check each
// widget against a row, the end-to-end tests find the controls on the screen by it. Qt-free.

#include <array>
#include <cstring>
#include <stdexcept>

struct GoldenControl
{
    const char *name;
    const char *type; // the class of the built widget
    int left, top, width, height; // client coordinates; for a label its place and its laid-out size
    const char *text; // UTF-8: caption, text or picture resource
    const char *fontName; // empty: the window font
    int fontPixelSize;
    bool visible;
    int tabOrder; // -1: takes no focus
    const char *onClick; // empty: no handler
};

// clang-format off
inline constexpr std::array<GoldenControl, 30> form1Golden { {
    // name      type       left  top width height  text, then font, pixel size, visible, tab order, handler
    { "Label1",  "TLabel",    16,  32, 630,  27, "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems ", "Galant",             21, true,  -1, "" },
    { "Label2",  "TLabel",    16, 120, 126,  21, "Gleichung 1:",           "Lucida Handwriting", 16, true,  -1, "" },
    { "Label3",  "TLabel",    16, 168, 126,  21, "Gleichung 2:",           "Lucida Handwriting", 16, true,  -1, "" },
    { "Label4",  "TLabel",   216, 120,  33,  19, "x1  +",                  "Times New Roman",    16, true,  -1, "" },
    { "Label5",  "TLabel",   216, 168,  33,  19, "x1  +",                  "Times New Roman",    16, true,  -1, "" },
    { "Label6",  "TLabel",   312, 120,  29,  19, "x2 =",                   "Times New Roman",    16, true,  -1, "" },
    { "Label7",  "TLabel",   312, 168,  29,  19, "x2 =",                   "Times New Roman",    16, true,  -1, "" },
    { "Label8",  "TLabel",   416, 104,   4,  19, "",                       "Times New Roman",    16, true,  -1, "" },
    { "Label9",  "TLabel",    16,  80,   3,  13, "",                       "",                   11, true,  -1, "" },
    { "Label10", "TLabel",    48, 280, 123,  21, "Lösung für x1:",         "MS Serif",           19, true,  -1, "" },
    { "Label11", "TLabel",    48, 312, 123,  21, "Lösung für x2:",         "MS Serif",           19, true,  -1, "" },
    { "Label15", "TLabel",   664, 432, 101,  16, "by Quorvendt",           "News Gothic MT",     13, true,  -1, "" },
    { "Label16", "TLabel",    48, 344, 127,  21, "Fehlerursache:",         "MS Serif",           19, true,  -1, "" },
    { "Label12", "TLabel",    48, 376, 186,  21, "Anzahl der Lösungen:",   "MS Serif",           19, true,  -1, "" },
    { "Image1",  "TImage",   328, 280,  81, 121, ":/pictures/image1.bmp",  "",                   11, false, -1, "" },
    { "Image2",  "TImage",   328, 272,  81, 121, ":/pictures/image2.bmp",  "",                   11, false, -1, "" },
    { "Image3",  "TImage",   440,  72, 297, 289, ":/pictures/image3.bmp",  "",                   11, true,  -1, "" },
    { "Edita",   "TEdit",    160, 120,  49,  21, "5",                      "",                   11, true,   0, "" },
    { "Editb",   "TEdit",    256, 120,  49,  21, "1",                      "",                   11, true,   1, "" },
    { "Editu",   "TEdit",    352, 120,  49,  21, "7",                      "",                   11, true,   2, "" },
    { "Editc",   "TEdit",    160, 168,  49,  21, "2",                      "",                   11, true,   3, "" },
    { "Editd",   "TEdit",    256, 168,  49,  21, "1",                      "",                   11, true,   4, "" },
    { "Editv",   "TEdit",    352, 168,  49,  21, "4",                      "",                   11, true,   5, "" },
    { "Editx2",  "TEdit",    200, 312, 121,  21, "",                       "",                   11, false,  6, "" },
    { "Button1", "TButton",  216, 216, 105,  25, "Lösung anzeigen",        "",                   11, true,   7, "Button1Click" },
    { "Editx1",  "TEdit",    200, 280, 121,  21, "",                       "",                   11, false,  8, "" },
    { "Edit",    "TEdit",    200, 344, 121,  21, "",                       "",                   11, false,  9, "" },
    { "Edit1",   "TEdit",    240, 376,  81,  21, "",                       "",                   11, false, 10, "" },
    { "Button2", "TButton",  440, 376, 129,  25, "Graph von Gleichung 1",  "",                   11, true,  11, "Button2Click" },
    { "Button3", "TButton",  608, 376, 129,  25, "Graph von Gleichung 2:", "",                   11, true,  12, "Button3Click" },
} };
// clang-format on

// The row of the control with that name; throws std::out_of_range for a name the window lacks.
inline const GoldenControl &goldenControl(const char *name)
{
    for (const GoldenControl &control : form1Golden) {
        if (std::strcmp(control.name, name) == 0)
            return control;
    }
    throw std::out_of_range(name);
}
