// SPDX-License-Identifier: GPL-3.0-or-later

// desktop_answers CASES.json: what the desktop window shows for each case of the table, as JSON:
// after each step (a click on a button, or a text typed into an edit) the four result fields
// (shown, text, accessible description), the two lights, the message a fault showed and the
// control that has the focus; at the end the pixels of Image3 that the clicks
// changed (column, row, grey) and the text of the Rechenweg window. The window is the real one
// (TForm1 on Qt's offscreen platform), one new window per case; the page's tests compare the page
// with this.

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "platform/tapplication.h"
#include "tests/support/message_box_watcher.h"
#include "ui/form1.h"
#include "ui/working_window.h"

namespace {
QJsonObject stateAfterClick(const TForm1 &form, const MessageBoxWatcher &watcher, int seenBefore)
{
    QJsonObject fields;
    for (TEdit *edit : { form.Editx1, form.Editx2, form.Edit, form.Edit1 })
        fields[edit->objectName()]
            = QJsonObject { { "visible", edit->isVisibleTo(form.clientArea()) },
                  { "text", edit->text() }, { "description", edit->accessibleDescription() } };
    QJsonObject state { { "fields", fields },
        { "Image1", form.Image1->isVisibleTo(form.clientArea()) },
        { "Image2", form.Image2->isVisibleTo(form.clientArea()) } };
    state["message"] = watcher.count() > seenBefore ? QJsonValue(watcher.seen().last().text)
                                                    : QJsonValue(QJsonValue::Null);
    const QWidget *focus = QApplication::focusWidget();
    state["focus"] = focus ? focus->objectName() : QString();
    return state;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_answers CASES.json\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "desktop_answers: cannot read %s\n", argv[1]);
        return 2;
    }
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object()["cases"].toArray();
    Application->Initialize();

    QJsonArray answers;
    for (const QJsonValue &value : cases) {
        const QJsonObject entry = value.toObject();
        auto form = std::make_unique<TForm1>();
        form->Show();
        QApplication::processEvents();
        const QImage before = form->Image3->shownImage().copy();
        const QJsonArray texts = entry["entries"].toArray();
        TEdit *const fields[]
            = { form->Edita, form->Editb, form->Editu, form->Editc, form->Editd, form->Editv };
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(texts[i].toString());

        MessageBoxWatcher watcher(0);
        QJsonArray steps;
        for (const QJsonValue &step : entry["clicks"].toArray()) {
            const int seenBefore = watcher.count();
            if (step.isObject()) {
                // Typed as the page's test fills a field: focused, then its text replaced.
                auto *edit = form->findChild<TEdit *>(step["type"].toString());
                edit->setFocus(Qt::MouseFocusReason);
                edit->setText(step["text"].toString());
            } else {
                auto *button = form->findChild<TButton *>(step.toString());
                button->setFocus(Qt::MouseFocusReason);
                button->click();
            }
            QApplication::processEvents();
            steps.append(stateAfterClick(*form, watcher, seenBefore));
        }
        QJsonArray changed;
        const QImage after = form->Image3->shownImage();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y))
                    changed.append(QJsonArray { x, y, qGray(after.pixel(x, y)) });
        // The Rechenweg window's text after the last click.
        form->openWorkingWindow();
        QApplication::processEvents();
        WorkingWindow *working = form->workingWindow();
        const QString workingText = working->text();
        working->close();
        answers.append(QJsonObject { { "name", entry["name"] }, { "steps", steps },
            { "image3Changed", changed }, { "image3Name", form->Image3->accessibleName() },
            { "working", workingText } });
        form->close();
    }
    QTextStream(stdout) << QJsonDocument(answers).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}
