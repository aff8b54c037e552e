#include "platform/tcontrols.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{ }

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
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
