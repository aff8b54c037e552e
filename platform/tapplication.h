// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object: the title, the forms it creates, the message loop and the fault
// display. There is one, `Application`; it needs a QApplication only from Initialize on.

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TForm;

// The title of a program file: the name without its folders (everything up to the last '/' is
// dropped), cut before its first '.', every character after the first in lower case.
// "/opt/SOLVER.EXE" gives "Solver", "Solve.new.exe" gives "Solve".
QString applicationTitle(const QString &programFile);

// The fault display's text: the message, with a "." appended when it is not empty and its last
// character's code is greater than 46 (it sorts after ".").
QString faultText(const QString &message);

class TApplication
{
public:
    TApplication() = default;
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;
    ~TApplication();

    // Prepares the application; a QApplication must exist. Installs Qt's own translations
    // (qtbase_*.qm in Qt's translations folder) for the languages of the system locale, so that
    // the texts Qt supplies, such as an entry field's context menu, follow the locale; without
    // them Qt's texts stay English. Nothing visible happens.
    void Initialize();

    // Creates a form of class T, sets reference to it and keeps it until Run ends, when the form
    // is destroyed and reference set to nullptr (so reference must live as long, like Form1). The
    // first form created is the main form. Whatever the form's construction throws escapes.
    template <class T> void CreateForm(T *&reference)
    {
        auto form = std::make_unique<T>(nullptr);
        reference = form.get();
        adoptForm(std::move(form), [&reference] { reference = nullptr; });
    }

    // Shows the main form at its stored place, activates it and runs the message loop until the
    // main form is closed; then destroys the forms. Gives the loop's exit code.
    int Run();

    // The caption of every message box the application shows: the title of the running program
    // file.
    QString Title() const;

    // The fault display: releases any mouse grab, shows faultText(what()) as plain text in a modal
    // message box (a TMessageBox: at most maxMessageBoxWidth wide, wrapping) with the stop icon,
    // one OK button and the title as caption, and afterwards activates again the window that was
    // active before. Returns when the user has closed the box.
    void ShowException(const std::exception &error);

private:
    void adoptForm(std::unique_ptr<TForm> form, std::function<void()> clearReference);

    struct OwnedForm
    {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };
    std::vector<OwnedForm> forms_;
    TForm *mainForm_ = nullptr;
};

extern TApplication *Application;
