// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Watches for modal message boxes while a test runs: records each one that opens and closes it
// with its OK button, so a test that expects none can see that none came, and a test that expects
// one can check what it said.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

struct SeenMessageBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool applicationModal = false;
    int width = 0; // as shown, in logical pixels
};

class MessageBoxWatcher : public QObject
{
public:
    // What is kept of the boxes seen: every record, or only the latest (for long runs, whose
    // memory must not grow with the number of boxes).
    enum class Keep { All, Latest };

    // Starts polling at once, every intervalMs milliseconds (0: as soon as a box's event loop
    // runs); start it before the click that may open a box.
    explicit MessageBoxWatcher(int intervalMs = 10, Keep keep = Keep::All)
        : keep_(keep)
    {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxWatcher::poll);
        timer_.start(intervalMs);
    }

    // The boxes kept, oldest first; with Keep::Latest at most the last one.
    const QList<SeenMessageBox> &seen() const { return seen_; }
    // How many boxes opened since the watcher started.
    int count() const { return count_; }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == current_)
            return;
        current_ = box;
        SeenMessageBox record;
        record.caption = box->windowTitle();
        record.text = box->text();
        record.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            record.buttons.append(box->standardButton(button));
        record.applicationModal = box->windowModality() == Qt::ApplicationModal;
        record.width = box->width();
        ++count_;
        if (keep_ == Keep::Latest)
            seen_.clear();
        seen_.append(record);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    Keep keep_;
    QTimer timer_;
    QPointer<QMessageBox> current_;
    QList<SeenMessageBox> seen_;
    int count_ = 0;
};
