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
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "form/working_texts.h"
#include "platform/tfont.h"
#include "platform/tform.h"

namespace {

// The size of the window in pixels at a layout scale of 1.
constexpr int designedWidth = 600;
constexpr int designedHeight = 440;
// The narrowest it is made to fit beside the main window.
constexpr int narrowestWidth = 360;

const QString openText = QString::fromUtf8(workingTexts::open);

// The ways of opening the window that go through events of the main window's controls.
class WorkingOpener : public QObject
{
public:
    WorkingOpener(QWidget *form, WorkingWindow *window)
        : QObject(form)
        , window_(window)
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
                && light->rect().contains(mouse->position().toPoint()) && window_) {
                window_->open();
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
            const QPointer<WorkingWindow> window = window_;
            connect(open, &QAction::triggered, field, [window] {
                if (window)
                    window->open();
            });
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    QPointer<WorkingWindow> window_;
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
    QPalette colors = text_->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        colors.setColor(group, QPalette::Text,
            palette().color(working.stale ? QPalette::Disabled : group, QPalette::Text));
    text_->setPalette(colors);
    QStringList paragraphs;
    for (const std::string &line : working.lines)
        paragraphs.append(QString::fromStdString(line));
    const QString joined = paragraphs.join(QLatin1Char('\n'));
    if (joined != text_->toPlainText())
        text_->setPlainText(joined);
    followScale();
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
    }
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::ActiveWindowFocusReason);
}

// As high as the main window and on the side of it where the screen leaves room for the whole
// window; else on the side with more room, narrower, when that room is at least narrowestWidth;
// else at the screen's right edge, over the main window.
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
    const int frame = owner.width() - owner_->width();
    // As high as the main window, so that the two line up.
    resize(width(), std::max(owner_->height(), 1));
    const int needed = width() + frame;
    const int right = available.right() - owner.right();
    const int left = owner.left() - available.left();
    const int minimum = static_cast<int>(std::lround(narrowestWidth * scale_)) + frame;
    int x = owner.right() + 1;
    if (right < needed && left >= needed) {
        x = owner.left() - needed;
    } else if (right < needed && std::max(left, right) >= minimum) {
        resize(std::max(left, right) - frame, height());
        x = right >= left ? owner.right() + 1 : available.left();
    } else if (right < needed) {
        x = available.right() + 1 - needed;
    }
    const int y = std::clamp(owner.top(), available.top(),
        std::max(available.top(),
            available.bottom() + 1 - height() - (owner.height() - owner_->height())));
    move(x, y);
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
    const QSize designed(designedWidth, designedHeight);
    resize(scale_ == 0 ? designed * scale : size() * (scale / scale_));
    scale_ = scale;
}

void bindWorkingWindow(QWidget *form, WorkingWindow *window,
    std::initializer_list<QWidget *> lights, std::initializer_list<QLineEdit *> resultFields)
{
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), form);
    QObject::connect(f1, &QShortcut::activated, window, &WorkingWindow::open);

    auto *opener = new WorkingOpener(form, window);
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
