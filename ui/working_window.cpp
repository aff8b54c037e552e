// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/working_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "form/working_texts.h"
#include "platform/tcontrols.h"
#include "platform/tfont.h"
#include "platform/tform.h"

namespace {

// The size of the window in pixels at a layout scale of 1.
constexpr int designedWidth = 600;
constexpr int designedHeight = 440;
// The narrowest it is made to fit beside the main window, and the lowest below it.
constexpr int narrowestWidth = 360;
constexpr int narrowestHeight = 120;

const QString openText = QString::fromUtf8(workingTexts::open);

// The ways of opening the window that go through events of the main window's controls.
class WorkingOpener : public QObject
{
public:
    WorkingOpener(QWidget *form, std::function<void()> open)
        : QObject(form)
        , open_(std::move(open))
    { }

    void addLight(QWidget *light) { lights_.push_back(light); }
    void addResultField(QLineEdit *field) { fields_.push_back(field); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto isIn = [watched](const auto &widgets) {
            return std::find(widgets.begin(), widgets.end(), watched) != widgets.end();
        };
        if (event->type() == QEvent::MouseButtonRelease && isIn(lights_)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const auto *light = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton
                && light->rect().contains(mouse->position().toPoint())) {
                open_();
                return true;
            }
        }
        if (event->type() == QEvent::ContextMenu && isIn(fields_)) {
            auto *field = static_cast<QLineEdit *>(watched);
            QMenu *menu = field->createStandardContextMenu();
            if (!menu)
                return false;
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addSeparator();
            QAction *open = menu->addAction(openText);
            open->setObjectName(QStringLiteral("showWorking"));
            connect(open, &QAction::triggered, this, [this] { open_(); });
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    std::function<void()> open_;
    std::vector<QObject *> lights_;
    std::vector<QObject *> fields_;
};

} // namespace

QRect workingPlace(const WorkingPlacement &placement)
{
    const QRect &owner = placement.owner;
    const QRect &available = placement.available;
    const QSize frame = placement.frame;
    // Outer sizes: the whole text at a width, no higher than the screen's area.
    const auto outerHeight = [&](int width) {
        return std::min(
            placement.heightFor(width - frame.width()) + frame.height(), available.height());
    };
    const auto wholeTextAt
        = [&](int width) { return placement.heightFor(width - frame.width()) + frame.height(); };
    const int width = std::min(placement.wanted.width() + frame.width(), available.width());
    const int narrowest = placement.narrowest.width() + frame.width();
    const int lowest = placement.narrowest.height() + frame.height();
    const auto within = [&](int x, int y, int w, int h) {
        return QRect(std::clamp(x, available.left(), available.right() + 1 - w),
            std::clamp(y, available.top(), available.bottom() + 1 - h), w, h);
    };
    const auto beside = [&](int x, int w, int h) { return within(x, owner.top(), w, h); };
    const auto below = [&](int h) { return within(owner.left(), owner.bottom() + 1, width, h); };
    const int right = available.right() - owner.right();
    const int left = owner.left() - available.left();
    const int under = available.bottom() - owner.bottom();
    const int side = std::max(left, right);
    const auto besideOn = [&](int w, int h) {
        return right >= left ? beside(owner.right() + 1, w, h) : beside(owner.left() - w, w, h);
    };

    if (right >= width)
        return beside(owner.right() + 1, width, outerHeight(width));
    if (left >= width)
        return beside(owner.left() - width, width, outerHeight(width));
    if (under >= wholeTextAt(width))
        return below(wholeTextAt(width));
    if (side >= narrowest && wholeTextAt(side) <= available.height())
        return besideOn(side, wholeTextAt(side));

    const auto covered = [](const QRect &place, const QRect &shown) {
        const QRect both = place.intersected(shown);
        return static_cast<long long>(both.width()) * both.height();
    };
    const auto coveredToKeep = [&](const QRect &place) {
        long long area = 0;
        for (const QRect &kept : placement.keep)
            area += covered(place, kept);
        return area;
    };
    // Over the main window covering nothing to keep, showing the whole text or as much of it as
    // the screen's height does, and as little of the main window besides coverFirst as it can.
    const QRect &first = placement.coverFirst;
    const auto over = [&](bool whole) {
        std::optional<QRect> best;
        long long bestCovers = 0;
        const int widths[] = { width, std::min(width, available.right() + 1 - first.left()) };
        for (const int w : widths) {
            if (w < narrowest || (whole && wholeTextAt(w) > available.height()))
                continue;
            const int h = outerHeight(w);
            for (const int x : { available.right() + 1 - w, first.left(), first.right() + 1 - w }) {
                for (const int y :
                    { owner.top(), available.top(), first.top(), available.bottom() + 1 - h }) {
                    const QRect place = within(x, y, w, h);
                    if (coveredToKeep(place) > 0)
                        continue;
                    const long long rest = covered(place, owner) - covered(place, first);
                    if (!best || rest < bestCovers) {
                        best = place;
                        bestCovers = rest;
                    }
                }
            }
        }
        return best;
    };
    if (const std::optional<QRect> place = over(true))
        return *place;
    if (under >= lowest)
        return below(under);
    if (side >= narrowest)
        return besideOn(side, outerHeight(side));
    if (const std::optional<QRect> place = over(false))
        return *place;
    // The corner that covers the least of what is to stay in sight, then of the coordinate system.
    const QSize size = QSize(width, outerHeight(width)).boundedTo(available.size());
    const QPoint corners[] = { available.topRight() - QPoint(size.width() - 1, 0),
        available.bottomRight() - QPoint(size.width() - 1, size.height() - 1),
        available.bottomLeft() - QPoint(0, size.height() - 1), available.topLeft() };
    const auto cost = [&](const QPoint &corner) {
        const QRect place(corner, size);
        return std::pair(coveredToKeep(place), covered(place, first));
    };
    QPoint best = corners[0];
    for (const QPoint &corner : corners) {
        if (cost(corner) < cost(best))
            best = corner;
    }
    return QRect(best, size);
}

WorkingWindow::WorkingWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , owner_(owner)
{
    setObjectName(QStringLiteral("Rechenweg"));
    setWindowTitle(QString::fromUtf8(workingTexts::title));
    setAttribute(Qt::WA_DeleteOnClose, false);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("RechenwegText"));
    text_->setReadOnly(true);
    // Selectable by mouse and by keyboard: the caret lets a screen reader's user read line by line.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // As small as its text: one line needs no more than the line and its margins.
    text_->setMinimumSize(1, 1);
    // The lines wrap at the window's width: there is nothing to scroll sideways.
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setAccessibleName(QString::fromUtf8(workingTexts::title));
    text_->setAccessibleDescription(QString::fromUtf8(workingTexts::description));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);

    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    followScale();
    // A zoom of the main window resizes it.
    owner_->installEventFilter(this);
}

bool WorkingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == owner_ && event->type() == QEvent::Resize)
        followScale();
    return QWidget::eventFilter(watched, event);
}

void WorkingWindow::setSource(std::function<FormWorking()> source)
{
    source_ = std::move(source);
}

void WorkingWindow::refresh()
{
    if (isVisible() && source_)
        setWorking(source_());
}

void WorkingWindow::setWorking(const FormWorking &working)
{
    showTextStale(text_, palette(), working.stale);
    QStringList paragraphs;
    for (const std::string &line : working.lines)
        paragraphs.append(QString::fromStdString(line));
    const QString joined = paragraphs.join(QLatin1Char('\n'));
    if (joined != text_->toPlainText())
        text_->setPlainText(joined);
    followScale();
    fitToText();
}

QString WorkingWindow::text() const
{
    return text_->toPlainText();
}

void WorkingWindow::open()
{
    if (source_)
        setWorking(source_());
    followScale();
    if (!placed_) {
        placed_ = true;
        placeBesideOwner();
        fitted_ = size();
    }
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::ActiveWindowFocusReason);
}

// Where workingPlace puts it, at the size its text wants.
void WorkingWindow::placeBesideOwner()
{
    const QRect owner = owner_->frameGeometry();
    const QScreen *screen = owner_->screen();
    if (!screen) {
        move(owner.topRight() + QPoint(1, 0));
        return;
    }
    const auto global = [](const QWidget *widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    WorkingPlacement placement;
    placement.owner = owner;
    placement.available = screen->availableGeometry();
    // The frame the window manager adds, as it adds it to the main window.
    placement.frame = QSize(owner.width() - owner_->width(), owner.height() - owner_->height());
    const int wanted = textWidth();
    placement.wanted = QSize(wanted, textHeight(wanted));
    placement.narrowest = QSize(static_cast<int>(std::lround(narrowestWidth * scale_)),
        static_cast<int>(std::lround(narrowestHeight * scale_)));
    placement.heightFor = [this](int width) { return textHeight(width); };
    for (const QWidget *widget : keepInSight_) {
        if (widget)
            placement.keep.push_back(global(widget));
    }
    if (coverFirst_)
        placement.coverFirst = global(coverFirst_);
    const QRect place = workingPlace(placement);
    resize(place.size() - placement.frame);
    move(place.topLeft());
}

void WorkingWindow::setKeepInSight(std::initializer_list<QWidget *> widgets, QWidget *coverFirst)
{
    keepInSight_.assign(widgets.begin(), widgets.end());
    coverFirst_ = coverFirst;
}

// As wide as the longest line needs, within designedWidth and narrowestWidth (scaled).
int WorkingWindow::textWidth() const
{
    const QFontMetrics metrics(text_->font());
    const int margin = static_cast<int>(std::lround(text_->document()->documentMargin()));
    const int frame = 2 * text_->frameWidth();
    int longest = 0;
    for (const QString &paragraph : text_->toPlainText().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(paragraph));
    // One character more than the longest line, for the caret and the rounding of the advances.
    const int wanted = longest + metrics.averageCharWidth() + 2 * margin + frame;
    return std::clamp(wanted, static_cast<int>(std::lround(narrowestWidth * scale_)),
        static_cast<int>(std::lround(designedWidth * scale_)));
}

// As high as the text wrapped at that width, at least one line.
int WorkingWindow::textHeight(int width) const
{
    const QFontMetrics metrics(text_->font());
    const int margin = static_cast<int>(std::lround(text_->document()->documentMargin()));
    const int frame = 2 * text_->frameWidth();
    const int lineWidth = std::max(1, width - 2 * margin - frame);
    qreal linesHeight = 0;
    for (const QString &paragraph : text_->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, text_->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            linesHeight += line.height();
        }
        layout.endLayout();
    }
    const int height = static_cast<int>(std::ceil(linesHeight)) + 2 * margin + frame + 1;
    return std::max(height, metrics.height() + 2 * margin + frame);
}

// As wide and as high as its text wants (textWidth, textHeight), within the screen's available
// height and, once placed, its bottom edge: the whole text shows without a scroll bar where the
// screen has room for it. A window the reader sized keeps its size.
void WorkingWindow::fitToText()
{
    if (fitted_.isValid() && size() != fitted_)
        return;
    const QScreen *screen = owner_->screen();
    int width = textWidth();
    // Once placed, it grows no wider than to the screen's right edge.
    if (placed_ && screen)
        width = std::min(width,
            screen->availableGeometry().right() + 1 - frameGeometry().left()
                - (frameGeometry().width() - this->width()));
    int height = textHeight(width);
    if (screen) {
        const QRect available = screen->availableGeometry();
        const int frame = frameGeometry().height() - this->height();
        height = std::min(height, available.height() - frame);
        // Once placed, it grows downward to the screen's bottom edge, then upward.
        const int below = available.bottom() + 1 - frameGeometry().top() - frame;
        if (placed_ && height > below)
            move(x(), std::max(available.top(), y() - (height - below)));
    }
    resize(width, height);
    fitted_ = size();
}

void WorkingWindow::closeEvent(QCloseEvent *event)
{
    // Without a window manager nothing would activate the main window again.
    const bool wasActive = isActiveWindow();
    QWidget::closeEvent(event);
    if (event->isAccepted() && wasActive && owner_->isVisible()) {
        owner_->raise();
        owner_->activateWindow();
    }
}

void WorkingWindow::showEvent(QShowEvent *event)
{
    followScale();
    QWidget::showEvent(event);
}

// The text and the window grow by the owner's layout scale; when it changes (a zoom), the window
// keeps its place and grows or shrinks by the change.
void WorkingWindow::followScale()
{
    const double scale = layoutScale(owner_);
    if (scale == scale_)
        return;
    QFont font = toQFont(TFontDescription { "MS Sans Serif", designedTextSize, false });
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(designedTextSize * scale))));
    text_->setFont(font);
    // A margin of one line around the text, so that it never runs to the window's edge.
    text_->document()->setDocumentMargin(QFontMetrics(font).lineSpacing());
    const QSize designed(designedWidth, designedHeight);
    const bool own = !fitted_.isValid() || size() == fitted_;
    resize(scale_ == 0 ? designed * scale : size() * (scale / scale_));
    if (own && fitted_.isValid())
        fitted_ = size();
    scale_ = scale;
}

void bindWorkingWindow(QWidget *form, std::function<void()> open,
    std::initializer_list<QWidget *> lights, std::initializer_list<QLineEdit *> resultFields)
{
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), form);
    QObject::connect(f1, &QShortcut::activated, form, open);

    auto *opener = new WorkingOpener(form, std::move(open));
    for (QWidget *light : lights) {
        light->setCursor(Qt::PointingHandCursor);
        light->setToolTip(openText + QString::fromUtf8(workingTexts::openKey));
        light->installEventFilter(opener);
        opener->addLight(light);
    }
    for (QLineEdit *field : resultFields) {
        field->installEventFilter(opener);
        opener->addResultField(field);
    }
}
