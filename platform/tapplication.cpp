// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tapplication.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTranslator>

#include "form/fault_text.h"
#include "platform/tform.h"
#include "platform/tmessagebox.h"

namespace {
TApplication theApplication;

// A window that enlarges its layout by its own scale (its window font's "0" is not the designed
// height, or Qt leaves the display's DPI to the window) gets its message boxes enlarged alike:
// text, button and icon. The icon stays the box's icon, drawn larger.
void scaleLikeTheWindow(QMessageBox &box, const QWidget *window)
{
    const double scale = layoutScale(window);
    if (scale == 1.0)
        return;
    QFont font = box.font();
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    box.setFont(font);
    QStyle::StandardPixmap standard = QStyle::SP_MessageBoxCritical;
    switch (box.icon()) {
    case QMessageBox::NoIcon:
        return;
    case QMessageBox::Information:
        standard = QStyle::SP_MessageBoxInformation;
        break;
    case QMessageBox::Warning:
        standard = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Question:
        standard = QStyle::SP_MessageBoxQuestion;
        break;
    case QMessageBox::Critical:
        break;
    }
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->pixmap().isNull())
            continue;
        // The style's icons come in a few sizes only; a larger one is drawn from the largest.
        const QSize size = (label->pixmap().deviceIndependentSize() * scale).toSize();
        const qreal ratio = box.devicePixelRatioF();
        QPixmap icon = box.style()->standardIcon(standard, nullptr, &box).pixmap(size, ratio);
        if (icon.deviceIndependentSize().toSize() != size) {
            icon = icon.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            icon.setDevicePixelRatio(ratio);
        }
        label->setPixmap(icon);
        label->setFixedSize(size);
    }
}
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
    return QString::fromStdString(faultText(message.toStdString()));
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

    // The first of the locale's languages Qt has a translation for (de_AT falls back to de);
    // the translator lives as long as the QApplication.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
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
    return applicationTitle(QCoreApplication::applicationFilePath());
}

void TApplication::ShowException(const std::exception &error)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget *parent = previous ? previous.data() : static_cast<QWidget *>(mainForm_);

    // The widest box grows with the window's own layout scale, as its text and icon do, but
    // stays within nine tenths of the screen.
    int maxWidth = static_cast<int>(std::lround(maxMessageBoxWidth * layoutScale(parent)));
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        maxWidth = std::min(maxWidth, screen->availableGeometry().width() * 9 / 10);
    TMessageBox box(QMessageBox::Critical, Title(), faultText(QString::fromUtf8(error.what())),
        QMessageBox::Ok, parent, maxWidth);
    box.setWindowModality(Qt::ApplicationModal);
    scaleLikeTheWindow(box, parent);
    box.exec();

    if (previous) {
        previous->raise();
        previous->activateWindow();
    }
}
