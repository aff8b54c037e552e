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

#include "platform/tfont.h"
#include "platform/tform.h"

namespace {

// The size of the window in pixels at a layout scale of 1.
constexpr int designedWidth = 600;
constexpr int designedHeight = 440;

const QString openText = QStringLiteral("Rechenweg anzeigen");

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
    setWindowTitle(QStringLiteral("Rechenweg"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("RechenwegText"));
    text_->setReadOnly(true);
    // Selectable by mouse and by keyboard: the caret lets a screen reader's user read line by line.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setAccessibleName(QStringLiteral("Rechenweg"));
    text_->setAccessibleDescription(
        QStringLiteral("Der Rechenweg der letzten Rechnung; Escape schließt das Fenster."));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);

    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    followScale();
}

void WorkingWindow::setLines(const std::vector<std::string> &lines)
{
    QStringList paragraphs;
    for (const std::string &line : lines)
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
    followScale();
    if (!placed_) {
        placed_ = true;
        QRect beside(QPoint(), size());
        beside.moveTopLeft(owner_->frameGeometry().topRight() + QPoint(1, 0));
        if (const QScreen *screen = owner_->screen()) {
            const QRect available = screen->availableGeometry();
            if (beside.right() > available.right())
                beside.moveRight(available.right());
            if (beside.left() < available.left())
                beside.moveLeft(available.left());
            if (beside.bottom() > available.bottom())
                beside.moveBottom(available.bottom());
            if (beside.top() < available.top())
                beside.moveTop(available.top());
        }
        move(beside.topLeft());
    }
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::ActiveWindowFocusReason);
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
        light->setToolTip(openText + QStringLiteral(" (F1)"));
        light->installEventFilter(opener);
        opener->addLight(light);
    }
    for (QLineEdit *field : resultFields) {
        field->installEventFilter(opener);
        opener->addResultField(field);
    }
}
