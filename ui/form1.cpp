// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form1.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form/form1_description.h"
#include "form/typed_text.h"
#include "numbers/input_error.h"
#include "platform/tapplication.h"
#include "ui/working_window.h"

TForm1 *Form1 = nullptr;

// Resources in a static library are registered only when something refers to them.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(icons);
}

namespace {
constexpr Field allFields[] = { Field::a, Field::b, Field::u, Field::c, Field::d, Field::v };
constexpr ResultField allResults[]
    = { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count };

// The user's locale's decimal point, UTF-8.
std::string systemDecimalPoint()
{
    return QLocale::system().decimalPoint().toStdString();
}

QString qtName(std::string_view control)
{
    return QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
}
}

char systemDecimalSeparator()
{
    return decimalSeparator(systemDecimalPoint());
}

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    registerPictures();
    setIconAfterFirstPaint();
    // Each click the description names goes to the form's handler of that name.
    std::vector<THandlerBinding> handlers;
    for (const Form1Controller::Handler &handler : Form1Controller::handlers)
        handlers.push_back(
            { handler.name, [this, name = handler.name](QObject *) { form_.click(name); } });
    loadDescription(form1Description, form1Controls, handlers);
    findControls();
    form_.start();
    bindFields();
    bindWorking();
}

void TForm1::findControls()
{
    Edita = control<TEdit>("Edita");
    Editb = control<TEdit>("Editb");
    Editu = control<TEdit>("Editu");
    Editc = control<TEdit>("Editc");
    Editd = control<TEdit>("Editd");
    Editv = control<TEdit>("Editv");
    Editx2 = control<TEdit>("Editx2");
    Button1 = control<TButton>("Button1");
    Label1 = control<TLabel>("Label1");
    Label2 = control<TLabel>("Label2");
    Label3 = control<TLabel>("Label3");
    Label4 = control<TLabel>("Label4");
    Label5 = control<TLabel>("Label5");
    Label6 = control<TLabel>("Label6");
    Label7 = control<TLabel>("Label7");
    Label8 = control<TLabel>("Label8");
    Label9 = control<TLabel>("Label9");
    Label10 = control<TLabel>("Label10");
    Label11 = control<TLabel>("Label11");
    Editx1 = control<TEdit>("Editx1");
    Label15 = control<TLabel>("Label15");
    Edit = control<TEdit>("Edit");
    Label16 = control<TLabel>("Label16");
    Label12 = control<TLabel>("Label12");
    Edit1 = control<TEdit>("Edit1");
    Image1 = control<TImage>("Image1");
    Image2 = control<TImage>("Image2");
    Image3 = control<TImage>("Image3");
    Button2 = control<TButton>("Button2");
    Button3 = control<TButton>("Button3");
    for (const Field field : allFields)
        entryFields_[static_cast<std::size_t>(field)] = control<TEdit>(entryControl(field));
    for (const ResultField field : allResults)
        resultFields_[static_cast<std::size_t>(field)] = control<TEdit>(resultControl(field));
}

void TForm1::bindFields()
{
    for (const Field field : allFields)
        connect(entryField(field), &QLineEdit::textChanged, this,
            [this, field](const QString &text) { form_.entryTyped(field, text.toStdString()); });
    for (const ResultField field : allResults)
        connect(resultField(field), &QLineEdit::textChanged, this,
            [this, field](const QString &text) { form_.resultTyped(field, text.toStdString()); });

    // A result too long for its field shows its start and the end that matters.
    const auto elision = [](const QString &text, const std::function<bool(const QString &)> &fits) {
        return QString::fromStdString(
            elidedResult(text.toStdString(), [&fits](const std::string &shortened) {
                return fits(QString::fromStdString(shortened));
            }));
    };
    for (const ResultField field : allResults)
        resultField(field)->setElision(elision);

    // The row labels name the first field of their equation.
    Label2->setBuddy(Edita);
    Label3->setBuddy(Editc);
    Label10->setBuddy(Editx1);
    Label11->setBuddy(Editx2);
    Label16->setBuddy(Edit);
    Label12->setBuddy(Edit1);
}

void TForm1::bindWorking()
{
    bindWorkingWindow(
        this, [this] { openWorkingWindow(); }, { Image1, Image2 }, { Editx1, Editx2, Edit, Edit1 });
}

void TForm1::openWorkingWindow()
{
    if (!workingWindow_) {
        workingWindow_ = new WorkingWindow(this);
        workingWindow_->setSource([this] { return form_.working(); });
        workingWindow_->setKeepInSight(
            { Label2, Label3, Label4, Label5, Label6, Label7, Edita, Editb, Editu, Editc, Editd,
                Editv, Button1, Label10, Label11, Label16, Label12, Editx1, Editx2, Edit, Edit1,
                Image1, Image2 },
            Image3);
    }
    workingWindow_->open();
}

namespace {
// Sets the application icon once the window it watches has been exposed and painted: the icon's
// file is decoded (through Qt's image plugins) after the first picture is on the screen, not
// before it. The window's exposure paints it and flushes the picture before the event loop takes
// the next event; the icon is set one turn of the loop after that, so that not even the events
// the first paint pass posted wait for it.
class IconAfterFirstPaint : public QObject
{
public:
    explicit IconAfterFirstPaint(QWidget *form)
        : QObject(form)
        , form_(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The form's native window exists once it is shown; its exposure paints the window
        // before the event loop takes the next event.
        if (watched == form_ && event->type() == QEvent::Show && form_->windowHandle()) {
            form_->removeEventFilter(this);
            form_->windowHandle()->installEventFilter(this);
        } else if (watched == form_->windowHandle() && event->type() == QEvent::Expose
            && form_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
                    deleteLater();
                });
            });
        }
        return false;
    }

private:
    QWidget *form_;
};
}

void TForm1::setIconAfterFirstPaint()
{
    new IconAfterFirstPaint(this);
}

TEdit *TForm1::entryField(Field field) const
{
    return entryFields_[static_cast<std::size_t>(field)];
}

TEdit *TForm1::resultField(ResultField field) const
{
    return resultFields_[static_cast<std::size_t>(field)];
}

void TForm1::Button1Click(QObject *)
{
    form_.solve();
}

void TForm1::Button2Click(QObject *)
{
    form_.plot(Equation::First);
}

void TForm1::Button3Click(QObject *)
{
    form_.plot(Equation::Second);
}

void TForm1::showResultField(ResultField field)
{
    resultField(field)->setVisible(true);
}

void TForm1::setResultText(ResultField field, const std::string &text)
{
    resultField(field)->SetText(QString::fromStdString(text));
}

void TForm1::setLightVisible(Light light, bool visible)
{
    control<TImage>(lightControl(light))->setVisible(visible);
}

void TForm1::showResultsStale(bool stale)
{
    for (const ResultField field : allResults)
        showTextStale(resultField(field), palette(), stale);
}

void TForm1::setAccessibleName(std::string_view control, const std::string &name)
{
    if (QWidget *widget = namedControl(control))
        widget->setAccessibleName(QString::fromStdString(name));
}

void TForm1::setAccessibleDescription(std::string_view control, const std::string &description)
{
    if (QWidget *widget = namedControl(control))
        widget->setAccessibleDescription(QString::fromStdString(description));
}

QWidget *TForm1::namedControl(std::string_view control) const
{
    QWidget *widget = findChild<QWidget *>(qtName(control));
    if (!widget)
        qWarning("The window has no control named %.*s", int(control.size()), control.data());
    return widget;
}

void TForm1::announceVerdict(const std::string &text)
{
    if (text.empty()) {
        if (announcedOn_)
            announcedOn_->setAccessibleDescription(QString());
        announcedOn_.clear();
        return;
    }
    // One change of one description, so that the verdict is told once (a reader reads the
    // description when the change reaches it, so a change to empty and back would tell it twice).
    QWidget *focused = QApplication::focusWidget();
    QWidget *on = focused && focused->window() == this ? focused : Button1;
    if (announcedOn_ && announcedOn_ != on)
        announcedOn_->setAccessibleDescription(QString());
    announcedOn_ = on;
    on->setAccessibleDescription(QString::fromStdString(text));
}

void TForm1::workingChanged()
{
    // Shown at once in the Rechenweg window, when it has been built.
    if (workingWindow_)
        workingWindow_->refresh();
}

void TForm1::showFault(const std::string &message, std::optional<Field> field)
{
    Application->ShowException(ClickError(message));
    if (field) {
        TEdit *edit = entryField(*field);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

TBitmap &TForm1::image3()
{
    return *Image3->Bitmap();
}

void TForm1::image3Changed()
{
    // Image3 repaints the strip its bitmap reported changed (platform/timage).
}

std::vector<std::string> TForm1::characters(const std::string &text) const
{
    const QString typed = QString::fromStdString(text);
    std::vector<std::string> characters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, typed);
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
        characters.push_back(typed.mid(start, end - start).toStdString());
        start = end;
    }
    return characters;
}

std::string TForm1::localeDecimalPoint() const
{
    return systemDecimalPoint();
}
