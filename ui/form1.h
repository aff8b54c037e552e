// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window of the program.
//
// The layers: app/main.cpp starts the application object; ui/ (this form) holds the three click
// handlers; below it, without Qt, form/ (the window description and the result fields' display
// rules), solver/ (the determinants, the verdict and its working), numbers/ (reading, exact
// values, rounding and formatting of the six numbers), arith/ (the software extended type),
// plot/ (an equation's line on the coordinate system) and canvas/ (the bitmap and its canvas);
// and platform/ (the application object, the form and its controls over Qt Widgets).
//
// The road of a click on "Lösung anzeigen": Qt's clicked signal → the form's dispatch, which calls
// Button1Click inside try/catch → Button1Click reads the six edits as Latin-1 texts and hands them
// to Solver::solve → the solver reads, stores, computes and classifies, and writes the four result
// fields and the traffic lights through the SolveView this form implements → an open Rechenweg
// window (ui/working_window) shows the click's working, the lines of solver/working → back in the
// dispatch, an error goes to Application->ShowException (an input error quoting its field's text
// as the user typed it, and then putting the focus on that field) → the message loop repaints. No
// exception ever unwinds through Qt code.
//
// The road of a click on "Graph von Gleichung 1" (or 2): Qt's clicked signal → the form's
// dispatch, as above → Button2Click (Button3Click) → plot(), which reads the equation's three
// edits as Latin-1 texts → Plotter::map reads and stores the numbers through readField, computes
// m, q and the rows y0, yL, yR, and gives the line's segments, clipped to the size of Image3's
// bitmap (nothing for a line that misses it) → Plotter::draw draws them with the bitmap's canvas;
// the bitmap reports each painted area to Image3, which converts it and schedules a repaint of
// only the strip whose pixels changed (platform/timage) → a line that painted inside the picture
// joins drawnLines_ once, and Image3's accessible name and description count the lines → back in
// the dispatch, an error is shown as above → the message loop repaints the strip.
//
// The click handlers: the rows of the window description (form/form1_description) name each
// button's click, form1ClickHandlers (form1.cpp, beside the members; the description stays
// Qt-free for the page) gives each name its member, and the constructor binds them through
// dispatch; a name is written once.
//
// The pictures (ui/pictures/image1.bmp, image2.bmp, image3.bmp) and the icon (ui/icons/) are drawn
// by the generator in tools/ (picgen) and committed; the build embeds the committed files. To make
// them again after a change to tools/: cmake --build --preset release --target picgen, then
// build/tools/picgen ui/pictures and build/tools/picgen --icon ui/icons (TESTING.md, "The
// pictures"). The coordinate system's geometry is plot/geometry.h, shared by tools/ and plot/.
//
// What the result fields show beside the texts is decided Qt-free (form/result_display), so
// that every window shell shows it alike: a result too long for its field shortened to its start
// and the end that matters, and a verdict greyed out, described as "veraltet" and without its
// light once an entry field no longer holds the text it was computed from.

#include <set>
#include <string>
#include <vector>

#include "form/result_display.h"
#include "platform/tcontrols.h"
#include "platform/tform.h"
#include "platform/timage.h"
#include "plot/plot.h"
#include "solver/solver.h"

class WorkingWindow;

class TForm1 : public TForm, public SolveView
{
    Q_OBJECT
public:
    // Builds the whole window from its description, hidden until shown. Needs a QApplication, not
    // the application object. Throws EDescriptionError when the description cannot be built.
    explicit TForm1(QWidget *parent = nullptr);

    TEdit *Edita = nullptr;
    TEdit *Editb = nullptr;
    TEdit *Editu = nullptr;
    TEdit *Editc = nullptr;
    TEdit *Editd = nullptr;
    TEdit *Editv = nullptr;
    TEdit *Editx2 = nullptr;
    TButton *Button1 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label6 = nullptr;
    TLabel *Label7 = nullptr;
    TLabel *Label8 = nullptr;
    TLabel *Label9 = nullptr;
    TLabel *Label10 = nullptr;
    TLabel *Label11 = nullptr;
    TEdit *Editx1 = nullptr;
    TLabel *Label15 = nullptr;
    TEdit *Edit = nullptr;
    TLabel *Label16 = nullptr;
    TLabel *Label12 = nullptr;
    TEdit *Edit1 = nullptr;
    TImage *Image1 = nullptr;
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TButton *Button2 = nullptr;
    TButton *Button3 = nullptr;

    // The solver's and the plotter's variables, kept from click to click.
    const Solver &solver() const { return solver_; }
    const Plotter &plotter() const { return plotter_; }

    // The edit of an entry field.
    TEdit *entryField(Field field) const;

    // The "Rechenweg" window: the working of the last solve, updated by every solve.
    WorkingWindow *workingWindow() const { return workingWindow_; }

public slots:
    // "Lösung anzeigen": solves the system of the six entry fields and shows the verdict and the
    // traffic light. Errors escape: EInputError, EFieldOverflow, EOverflow.
    void Button1Click(QObject *Sender);
    // "Graph von Gleichung 1" and "Graph von Gleichung 2:": draw the line of that equation on
    // Image3. Errors escape: EInputError, EFieldOverflow, EOverflow.
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);

private:
    using Handler = void (TForm1::*)(QObject *);
    // Calls the handler, and shows whatever error leaves it; after an input error or an overflow
    // of an entry field the focus goes to that field with its text selected. Lets nothing escape.
    void dispatch(Handler handler, QObject *Sender) noexcept;
    void plot(Equation equation, TEdit *first, TEdit *second, TEdit *third);
    // What a screen reader says for each field and picture, and the labels as the buddies of the
    // fields beside them. The visible texts stay as they are.
    void nameForAssistiveTechnology();
    // Names and describes Image3 by the number of lines drawn on it.
    void describeCoordinateSystem();
    // The six entry fields' texts as typed (UTF-8), which a verdict belongs to.
    EntryTexts typedTexts() const;
    // Shows the verdict on screen as current, or as stale when the entry fields no longer hold
    // the texts it was computed from: then the four result fields show their texts greyed out
    // and are described as "veraltet", and the traffic light is hidden. The texts stay.
    void showWhetherVerdictIsCurrent();

    // The solver's results on this window's controls: x1 in Editx1, x2 in Editx2, the cause in
    // Edit, the count in Edit1; the green light is Image1, the red one Image2.
    TEdit *resultField(ResultField field) const;
    void showResultField(ResultField field) override;
    void setResultText(ResultField field, const std::string &text) override;
    void setLightVisible(Light light, bool visible) override;

    // The working of the last solve, an input error quoted as the message box quotes it.
    std::vector<std::string> working() const;

    Solver solver_;
    Plotter plotter_;
    WorkingWindow *workingWindow_ = nullptr;
    // The message of the last solve's input error as the message box shows it, or empty.
    std::string typedInputError_;
    // The lines drawn on Image3 so far, each once, by their segments; a line that painted
    // nothing inside the picture is not among them.
    std::set<PlotLine> drawnLines_;
    // The texts the verdict on screen was computed from, and which lights it showed.
    VerdictSource verdictSource_;
    bool greenShown_ = false, redShown_ = false;
    bool shownStale_ = false;
};

// The one main window, set by Application->CreateForm.
extern TForm1 *Form1;

// The decimal separator the window writes its results with: the user's locale's, when it is one
// Latin-1 character, else '.'.
char systemDecimalSeparator();
