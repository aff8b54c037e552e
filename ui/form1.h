// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window of the program: the desktop's view of the form (form/form1_controller), which
// decides what every click and every typed text does; this class builds the window from its
// description, hands the form the events and shows what the form writes. How the layers fit
// together and the roads of a click: docs/architecture.md.

#include <QPointer>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form1_controller.h"
#include "platform/tcontrols.h"
#include "platform/tform.h"
#include "platform/timage.h"
#include "plot/plot.h"
#include "solver/solver.h"

class WorkingWindow;

class TForm1 : public TForm, private Form1View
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
    const Solver &solver() const { return form_.solver(); }
    const Plotter &plotter() const { return form_.plotter(); }

    // The edit of an entry field.
    TEdit *entryField(Field field) const;

    // The "Rechenweg" window: the working of the last solve, updated by every solve while it is
    // open. It is built when it is first opened: nullptr until then.
    WorkingWindow *workingWindow() const { return workingWindow_; }
    // Opens the Rechenweg window (F1, a click on a light, a result field's menu), built the
    // first time.
    void openWorkingWindow();

public slots:
    // The three handlers by their names, for tests that call one directly: the buttons do not
    // come here, they go through Form1Controller::click, which catches and shows the error.
    // "Lösung anzeigen": solves the system of the six entry fields and shows the verdict and the
    // traffic light. Errors escape: EInputError, EFieldOverflow, EFieldTooSmall, EOverflow.
    void Button1Click(QObject *Sender);
    // "Graph von Gleichung 1" and "Graph von Gleichung 2:": draw the line of that equation on
    // Image3. Errors escape: EInputError, EFieldOverflow, EFieldTooSmall, EOverflow.
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);

private:
    // The controls by their names in the description.
    void findControls();
    // The control of that name in the description, or nullptr (with a warning) when it has none.
    QWidget *namedControl(std::string_view control) const;
    // The edits' texts as the form's events, the result fields' shortening, the label buddies.
    void bindFields();
    void bindWorking();
    // Sets the application icon once the window has been painted for the first time.
    void setIconAfterFirstPaint();

    // The results on this window's controls: x1 in Editx1, x2 in Editx2, the cause in Edit, the
    // count in Edit1; the green light is Image1, the red one Image2.
    TEdit *resultField(ResultField field) const;

    // Form1View: what the form writes, on Qt's widgets.
    void showResultField(ResultField field) override;
    void setResultText(ResultField field, const std::string &text) override;
    void setLightVisible(Light light, bool visible) override;
    void showResultsStale(bool stale) override;
    void setAccessibleName(std::string_view control, const std::string &name) override;
    void setAccessibleDescription(
        std::string_view control, const std::string &description) override;
    // Tells a screen reader the verdict of the click that has just solved as the accessible
    // description of the control that has the focus (the button, as a rule), which AT-SPI sends
    // as a description change of the focused object; an empty text withdraws it (the verdict went
    // stale or a click failed), so that a control reached later does not tell an old verdict. The
    // same verdict again on the same control changes nothing and is not told again.
    void announceVerdict(const std::string &text) override;
    void workingChanged() override;
    void showFault(const std::string &message, std::optional<Field> field) override;
    TBitmap &image3() override;
    void image3Changed() override;
    std::vector<std::string> characters(const std::string &text) const override;
    std::string localeDecimalPoint() const override;

    Form1Controller form_ { *this };
    // The fields by Field and by ResultField, as the form names them.
    std::array<TEdit *, 6> entryFields_ {};
    std::array<TEdit *, 4> resultFields_ {};
    WorkingWindow *workingWindow_ = nullptr;
    // The control the last verdict was told on.
    QPointer<QWidget> announcedOn_;
};

// The one main window, set by Application->CreateForm.
extern TForm1 *Form1;

// The decimal separator the window writes its results with (decimalSeparator of the user's
// locale's, form/typed_text.h).
char systemDecimalSeparator();
