// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tcontrols.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

namespace {
// A plain widget that holds controls (the client area), as assistive technology sees it: as Qt
// shows it, without the labels that have no caption. Which children those are is decided each
// time it is asked, so a label is left out or shown as its caption is.
class ContainerAccessible : public QAccessibleWidget
{
public:
    explicit ContainerAccessible(QWidget *widget)
        : QAccessibleWidget(widget)
    { }

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList shown = children();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(children().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    // The child widgets that are no windows, in their order, less the labels without a caption.
    QWidgetList children() const
    {
        QWidgetList shown;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow())
                continue;
            if (const auto *label = qobject_cast<const TLabel *>(child);
                label && label->text().isEmpty())
                continue;
            shown.append(child);
        }
        return shown;
    }
};

QAccessibleInterface *containerAccessibleFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()
        || object->metaObject() != &QWidget::staticMetaObject)
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->isWindow())
        return nullptr;
    return new ContainerAccessible(widget);
}

// The caption without the blanks at its end.
QString withoutTrailingBlanks(const QString &caption)
{
    qsizetype end = caption.size();
    while (end > 0 && caption.at(end - 1) == QLatin1Char(' '))
        --end;
    return caption.left(end);
}
}

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{ }

void TEdit::SetText(const QString &value)
{
    setText(value);
    setCursorPosition(0);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Selected from the end back to the start: the cursor stands at the start.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(containerAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    autoSize();
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    const QString name = withoutTrailingBlanks(caption);
    setAccessibleName(name == caption ? QString() : name);
    autoSize();
}

QSize TLabel::captionSize(const QString &caption, const QFont &font)
{
    const QFontMetrics metrics(font);
    const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
    return QSize(metrics.horizontalAdvance(measured), metrics.height());
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        autoSize();
}

void TLabel::autoSize()
{
    resize(captionSize(text(), font()));
}

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
