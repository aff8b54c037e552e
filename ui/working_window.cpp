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

// Beside the main window where the screen leaves room for the whole window, on its right, else on
// its left; else below it, shortened to the room there when that is at least narrowestHeight;
// else beside it, narrower, when the wider side leaves at least narrowestWidth; else in the
// corner of the screen where it hides the least of the controls to keep in sight (the results
// and the picture).
void WorkingWindow::placeBesideOwner()
{
    const QRect owner = owner_->frameGeometry();
    const QScreen *screen = owner_->screen();
    if (!screen) {
        move(owner.topRight() + QPoint(1, 0));
        return;
    }
    const QRect available = screen->availableGeometry();
    // The frame the window manager adds, as it adds it to the main window.
    const QSize frame(owner.width() - owner_->width(), owner.height() - owner_->height());
    const auto outer = [this, frame] { return size() + frame; };
    const auto moveOuter = [this](int x, int y) { move(x, y); };
    const auto topBeside = [&] {
        return std::clamp(owner.top(), available.top(),
            std::max(available.top(), available.bottom() + 1 - outer().height()));
    };
    const auto leftBelow = [&] {
        return std::clamp(owner.left(), available.left(),
            std::max(available.left(), available.right() + 1 - outer().width()));
    };
    const int right = available.right() - owner.right();
    const int left = owner.left() - available.left();
    const int below = available.bottom() - owner.bottom();
    const int narrowest = static_cast<int>(std::lround(narrowestWidth * scale_)) + frame.width();
    const int lowest = static_cast<int>(std::lround(narrowestHeight * scale_)) + frame.height();

    if (right >= outer().width())
        return moveOuter(owner.right() + 1, topBeside());
    if (left >= outer().width())
        return moveOuter(owner.left() - outer().width(), topBeside());
    if (below >= lowest) {
        resize(width(), std::min(outer().height(), below) - frame.height());
        return moveOuter(leftBelow(), owner.bottom() + 1);
    }
    if (std::max(left, right) >= narrowest) {
        resize(std::max(left, right) - frame.width(), height());
        return moveOuter(right >= left ? owner.right() + 1 : available.left(), topBeside());
    }
    // The corner that covers the least of what is to stay in sight.
    const QSize size = outer().boundedTo(available.size());
    const QPoint corners[] = { available.topRight() - QPoint(size.width() - 1, 0),
        available.bottomRight() - QPoint(size.width() - 1, size.height() - 1),
        available.bottomLeft() - QPoint(0, size.height() - 1), available.topLeft() };
    const auto hidden = [this](const QRect &place) {
        long long area = 0;
        for (const QWidget *widget : keepInSight_) {
            if (!widget)
                continue;
            const QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            const QRect covered = shown.intersected(place);
            area += static_cast<long long>(covered.width()) * covered.height();
        }
        return area;
    };
    QPoint best = corners[0];
    for (const QPoint &corner : corners) {
        if (hidden(QRect(corner, size)) < hidden(QRect(best, size)))
            best = corner;
    }
    resize(size - frame);
    moveOuter(best.x(), best.y());
}

void WorkingWindow::setKeepInSight(std::initializer_list<QWidget *> widgets)
{
    keepInSight_.assign(widgets.begin(), widgets.end());
}

// As wide as the longest line needs, within designedWidth and narrowestWidth (scaled), and as high
// as the text wrapped at that width, within the screen's available height: the whole text shows
// without a scroll bar where the screen has room for it. A window the reader sized keeps its size.
void WorkingWindow::fitToText()
{
    if (fitted_.isValid() && size() != fitted_)
        return;
    const QFontMetrics metrics(text_->font());
    const int margin = static_cast<int>(std::lround(text_->document()->documentMargin()));
    const int frame = 2 * text_->frameWidth();
    const QStringList paragraphs = text_->toPlainText().split(QLatin1Char('\n'));
    int longest = 0;
    for (const QString &paragraph : paragraphs)
        longest = std::max(longest, metrics.horizontalAdvance(paragraph));
    // One character more than the longest line, for the caret and the rounding of the advances.
    const int wanted = longest + metrics.averageCharWidth() + 2 * margin + frame;
    const int width = std::clamp(wanted, static_cast<int>(std::lround(narrowestWidth * scale_)),
        static_cast<int>(std::lround(designedWidth * scale_)));
    // The lines as the text view wraps them at that width.
    const int lineWidth = std::max(1, width - 2 * margin - frame);
    qreal linesHeight = 0;
    for (const QString &paragraph : paragraphs) {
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
    int height = static_cast<int>(std::ceil(linesHeight)) + 2 * margin + frame + 1;
    if (const QScreen *screen = owner_->screen()) {
        const QRect available = screen->availableGeometry();
        height = std::min(height, available.height() * 9 / 10);
        // Once placed, it grows no further than the screen's bottom edge.
        if (placed_)
            height = std::min(height,
                available.bottom() + 1 - frameGeometry().top()
                    - (frameGeometry().height() - this->height()));
    }
    resize(width, std::max(height, metrics.height() + 2 * margin + frame));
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
