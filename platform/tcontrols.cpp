// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tcontrols.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {
// The relative luminance of a colour as the contrast of text is measured (sRGB, 0 to 1).
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double x = luminance(first), y = luminance(second);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor readableGreyed(const QColor &greyed, const QColor &text, const QColor &background)
{
    // From the greyed colour toward the text colour in steps of 1/64, the first that reads, in
    // the 8-bit channels it is painted with.
    constexpr int steps = 64;
    const auto mix = [](int from, int to, int step) {
        return from + static_cast<int>(std::lround(double(to - from) * step / steps));
    };
    for (int step = 0; step < steps; ++step) {
        const QColor mixed(mix(greyed.red(), text.red(), step),
            mix(greyed.green(), text.green(), step), mix(greyed.blue(), text.blue(), step));
        if (contrastRatio(mixed, background) >= readableContrast)
            return mixed;
    }
    return text;
}

void showTextStale(QWidget *widget, const QPalette &palette, bool stale)
{
    QPalette colours = widget->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor text = palette.color(group, QPalette::Text);
        colours.setColor(group, QPalette::Text,
            stale ? readableGreyed(palette.color(QPalette::Disabled, QPalette::Text), text,
                palette.color(group, QPalette::Base))
                  : text);
    }
    widget->setPalette(colours);
}

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { updateElision(); });
}

void TEdit::setElision(Elision elision)
{
    elision_ = std::move(elision);
    updateElision();
}

QString TEdit::shownText() const
{
    return elided_.isNull() || hasFocus() ? text() : elided_;
}

QRect TEdit::textRect() const
{
    // QLineEdit keeps 2 pixels beside and 1 above and below the text inside its contents.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QMargins margins = textMargins();
    return contents.adjusted(
        margins.left() + 2, margins.top() + 1, -margins.right() - 2, -margins.bottom() - 1);
}

bool TEdit::fits(const QString &text) const
{
    // The edit scrolls a text whose advance and the cursor's pixel do not fit.
    return fontMetrics().horizontalAdvance(text) + 1 <= textRect().width();
}

void TEdit::updateElision()
{
    QString elided;
    if (elision_ && !fits(text())) {
        elided = elision_(text(), [this](const QString &shortened) { return fits(shortened); });
        if (elided == text())
            elided = QString();
    }
    if (elided != elided_ || elided.isNull() != elided_.isNull()) {
        elided_ = elided;
        update();
    }
    setToolTip(elided_.isNull() ? QString() : text());
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (std::exchange(clickedShortened_, false))
        setCursorPosition(0);
}

void TEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    updateElision();
}

void TEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateElision();
}

void TEdit::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The panel as the edit draws it, and the shortened text where the edit draws its text.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = textRect();
    const QFontMetrics metrics = fontMetrics();
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
    painter.drawText(QPoint(area.x(), top + metrics.ascent()), shown);
}

void TEdit::SetText(const QString &value)
{
    setText(value);
    setCursorPosition(0);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    clickedShortened_ = event->reason() == Qt::MouseFocusReason && !elided_.isNull();
    QLineEdit::focusInEvent(event);
    update();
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
