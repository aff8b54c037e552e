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
};

class MessageBoxWatcher : public QObject
{
public:
    // Starts polling at once; start it before the click that may open a box.
    MessageBoxWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxWatcher::poll);
        timer_.start(10);
    }

    const QList<SeenMessageBox> &seen() const { return seen_; }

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
        seen_.append(record);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
    QPointer<QMessageBox> current_;
    QList<SeenMessageBox> seen_;
};
