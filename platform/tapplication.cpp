#include "platform/tapplication.h"

#include <QApplication>
#include <QPointer>

#include "platform/tform.h"
#include "platform/tmessagebox.h"

namespace {
TApplication theApplication;
}

TApplication *Application = &theApplication;

QString applicationTitle(const QString &programFile)
{
    QString name = programFile.mid(programFile.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString faultText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > 46)
        return message + QLatin1Char('.');
    return message;
}

TApplication::~TApplication()
{
    // Forms still alive here outlived the QApplication; they are widgets and may not be deleted
    // without it, so they are left to the end of the process.
    for (OwnedForm &owned : forms_)
        (void)owned.form.release();
}

void TApplication::Initialize()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::adoptForm(std::unique_ptr<TForm> form, std::function<void()> clearReference)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(OwnedForm { std::move(form), std::move(clearReference) });
}

int TApplication::Run()
{
    int exitCode = 0;
    if (mainForm_) {
        QObject::connect(mainForm_, &TForm::closed, qApp, &QCoreApplication::quit);
        mainForm_->Show();
        exitCode = QApplication::exec();
    }
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.clearReference();
        owned.form.reset();
    }
    mainForm_ = nullptr;
    return exitCode;
}

QString TApplication::Title() const
{
    if (!title_.isNull())
        return title_;
    return applicationTitle(QCoreApplication::applicationFilePath());
}

void TApplication::ShowException(const std::exception &error)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget *parent = previous ? previous.data() : static_cast<QWidget *>(mainForm_);

    TMessageBox box(QMessageBox::Critical, Title(), faultText(QString::fromUtf8(error.what())),
        QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (previous) {
        previous->raise();
        previous->activateWindow();
    }
}
