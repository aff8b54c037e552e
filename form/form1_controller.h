// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The form behind the window, for every window shell: what a click, a typed entry and a typed
// result decide. It owns the solver and the plotter, the texts the fields hold, the verdict's
// source and whether it is current, the lights the verdict showed, the lines drawn on Image3, the
// message of the last solve's input error as the user typed it and what the Rechenweg shows; it
// writes through Form1View, which the desktop window (ui/form1, Qt) and the page's module
// (web/module.cpp) implement. Qt-free; texts are UTF-8.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/bitmap.h"
#include "form/result_display.h"
#include "plot/plot.h"
#include "solver/solver.h"

// What the form shows, as a window shell shows it. Controls are named as in the window
// description (form/form1_description).
class Form1View
{
public:
    virtual ~Form1View() = default;

    // The verdict: a result field shown (nothing hides one again), its text, a light.
    virtual void showResultField(ResultField field) = 0;
    virtual void setResultText(ResultField field, const std::string &text) = 0;
    virtual void setLightVisible(Light light, bool visible) = 0;
    // The four result fields' texts greyed out (a stale verdict), or in the text colour.
    virtual void showResultsStale(bool stale) = 0;
    // What a screen reader says for a control: its name, and its description (empty: none).
    virtual void setAccessibleName(std::string_view control, const std::string &name) = 0;
    virtual void setAccessibleDescription(std::string_view control, const std::string &description)
        = 0;
    // What a screen reader announces after a click: the verdict after a solve, what was drawn
    // after a plot; empty: nothing (after a fault, and while the verdict is stale).
    virtual void announceVerdict(const std::string &text) = 0;
    // What the Rechenweg shows has changed (Form1Controller::working).
    virtual void workingChanged() = 0;
    // A fault's message (without its final period, which the fault display adds); after an
    // input error of an entry field or a number out of its range, once the message is closed, the
    // focus goes to that field with its text selected.
    virtual void showFault(const std::string &message, std::optional<Field> field) = 0;

    // The picture of Image3, which the plot draws on, and the news that a plot painted on it.
    virtual TBitmap &image3() = 0;
    virtual void image3Changed() = 0;

    // What the platform knows: the characters the user sees in a text (its grapheme clusters,
    // one UTF-8 string each), and the locale's decimal point (UTF-8).
    virtual std::vector<std::string> characters(const std::string &text) const = 0;
    virtual std::string localeDecimalPoint() const = 0;
};

// What the Rechenweg shows: the working of the last solve, and whether the verdict it led to is
// stale (then the first lines say so, naming what was changed, and the window shows the text
// greyed out).
struct FormWorking
{
    std::vector<std::string> lines;
    bool stale = false;
};

class Form1Controller
{
public:
    // The fields hold the description's texts; nothing is written to the view yet (start()).
    explicit Form1Controller(Form1View &view);

    // Writes what the view shows before the first click: the accessible names and descriptions.
    void start();

    // A click on a button, by the name of its handler in the description: runs the handler and
    // shows whatever error leaves it. Lets nothing escape.
    void click(std::string_view handler) noexcept;
    // The handlers themselves, letting their errors escape (EInputError, EFieldOverflow,
    // EFieldTooSmall, EOverflow): "Lösung anzeigen", "Graph von Gleichung 1", "Graph von Gleichung
    // 2:".
    void solve();
    void plot(Equation equation);

    // The user changed the text of an entry field, or of a result field.
    void entryTyped(Field field, const std::string &text);
    void resultTyped(ResultField field, const std::string &text);

    // The click handlers by the names the description's rows bind the buttons' clicks with.
    struct Handler
    {
        const char *name;
        void (Form1Controller::*member)();
    };
    static const std::array<Handler, 3> handlers;

    const Solver &solver() const { return solver_; }
    const Plotter &plotter() const { return plotter_; }
    // What the Rechenweg shows now.
    FormWorking working() const;

private:
    // The solver writes through this, and the form keeps what it wrote.
    class Results : public SolveView
    {
    public:
        explicit Results(Form1Controller &form)
            : form_(form)
        { }
        void showResultField(ResultField field) override;
        void setResultText(ResultField field, const std::string &text) override;
        void setLightVisible(Light light, bool visible) override;

    private:
        Form1Controller &form_;
    };

    void button1Click() { solve(); }
    void button2Click() { plot(Equation::First); }
    void button3Click() { plot(Equation::Second); }
    void showFault(const std::string &message, std::optional<Field> field);
    // The input error again, quoting its field's text as the user typed it.
    EInputError asTyped(const EInputError &error) const;
    // Shows the verdict as current or as stale, when that changed.
    void showWhetherVerdictIsCurrent();
    // The coordinate system's name, counting the lines on it, and its description: what the
    // last plot drew, as it was announced, or the name before the first.
    void describeCoordinateSystem();
    std::string verdictAnnouncement() const;
    EntryTexts readerTexts() const;
    EntryTexts typedTexts() const;

    Form1View &view_;
    Results results_ { *this };
    Solver solver_;
    Plotter plotter_;
    // The fields' texts as the user sees them: the six entries, and the four results.
    std::array<std::string, 6> entries_;
    ResultTexts resultTexts_;
    std::array<bool, 4> resultShown_ {};
    // The message of the last solve's input error as the message box shows it, or empty.
    std::string typedInputError_;
    // The lines drawn on Image3 so far, each once; a line that painted nothing inside the picture
    // is not among them.
    std::set<PlotLine> drawnLines_;
    // What the last plot that read its equation announced, or empty.
    std::string plotted_;
    // The texts the verdict on screen was computed from, and which lights it showed.
    VerdictSource verdictSource_;
    bool greenShown_ = false, redShown_ = false;
    bool shownStale_ = false;
};

// The control names of the fields and lights, as the description names them.
const char *entryControl(Field field);
const char *resultControl(ResultField field);
const char *lightControl(Light light);
