// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form1.h"

#include <QLocale>
#include <QTextBoundaryFinder>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/form1_description.h"
#include "numbers/input_error.h"
#include "platform/tapplication.h"
#include "plot/geometry.h"
#include "ui/working_window.h"

TForm1 *Form1 = nullptr;

// Resources in a static library are registered only when something refers to them.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {
// The text the reader takes: one Latin-1 byte for each UTF-16 code unit of the edit's text, "?"
// for a unit outside Latin-1. A byte's position is therefore its code unit's index + 1.
std::string latin1(const TEdit *edit)
{
    return edit->text().toLatin1().toStdString();
}

// The input error again, quoting the text as the user typed it (text, the field's text the
// reader took through latin1()) and counting the characters the user sees: the position of the
// character that holds the code unit the reader stopped at, or the end.
EInputError asTyped(const EInputError &error, const QString &text)
{
    std::vector<std::string> characters;
    std::int32_t position = 0;
    const qsizetype unit = error.position() - 1;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
        if (start <= unit && unit < end)
            position = static_cast<std::int32_t>(characters.size()) + 1;
        characters.push_back(text.mid(start, end - start).toStdString());
        start = end;
    }
    if (position == 0)
        position = static_cast<std::int32_t>(characters.size()) + 1;
    return EInputError(error.field(), characters, position, error.digitMissing());
}
}

char systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x100)
        return static_cast<char>(point.front().unicode());
    return '.';
}

const std::array<TForm1ClickHandler, 3> form1ClickHandlers { {
    { form1ClickHandlerNames::button1Click, &TForm1::Button1Click },
    { form1ClickHandlerNames::button2Click, &TForm1::Button2Click },
    { form1ClickHandlerNames::button3Click, &TForm1::Button3Click },
} };

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    registerPictures();
    // Each click the description names calls its member through dispatch.
    std::vector<THandlerBinding> handlers;
    for (const auto &[name, member] : form1ClickHandlers)
        handlers.push_back({ name, [this, member](QObject *Sender) { dispatch(member, Sender); } });
    loadDescription(form1Description, form1Controls, handlers);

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
    nameForAssistiveTechnology();

    // A result too long for its field shows its start and the end that matters.
    const auto elision = [](const QString &text, const std::function<bool(const QString &)> &fits) {
        return QString::fromStdString(
            elidedResult(text.toStdString(), [&fits](const std::string &shortened) {
                return fits(QString::fromStdString(shortened));
            }));
    };
    for (const auto field :
        { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
        resultField(field)->setElision(elision);

    for (const Field field : { Field::a, Field::b, Field::u, Field::c, Field::d, Field::v })
        connect(entryField(field), &QLineEdit::textChanged, this,
            [this] { showWhetherVerdictIsCurrent(); });

    workingWindow_ = new WorkingWindow(this);
    workingWindow_->setSource([this] { return working(); });
    bindWorkingWindow(this, workingWindow_, { Image1, Image2 }, { Editx1, Editx2, Edit, Edit1 });
}

EntryTexts TForm1::typedTexts() const
{
    return EntryTexts { Edita->text().toStdString(), Editb->text().toStdString(),
        Editu->text().toStdString(), Editc->text().toStdString(), Editd->text().toStdString(),
        Editv->text().toStdString() };
}

void TForm1::showWhetherVerdictIsCurrent()
{
    const bool stale = verdictSource_.isStale(typedTexts());
    if (stale == shownStale_)
        return;
    shownStale_ = stale;
    for (const auto field :
        { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count }) {
        TEdit *edit = resultField(field);
        QPalette colors = edit->palette();
        colors.setColor(QPalette::Active, QPalette::Text,
            stale ? palette().color(QPalette::Disabled, QPalette::Text)
                  : palette().color(QPalette::Active, QPalette::Text));
        colors.setColor(QPalette::Inactive, QPalette::Text,
            stale ? palette().color(QPalette::Disabled, QPalette::Text)
                  : palette().color(QPalette::Inactive, QPalette::Text));
        edit->setPalette(colors);
        edit->setAccessibleDescription(stale ? QStringLiteral("veraltet") : QString());
    }
    Image1->setVisible(!stale && greenShown_);
    Image2->setVisible(!stale && redShown_);
}

std::vector<std::string> TForm1::working() const
{
    SolveWorking working = solver_.working();
    if (working.outcome == SolveWorking::Outcome::inputError && !typedInputError_.empty())
        working.message = typedInputError_;
    return workingLines(working);
}

void TForm1::describeCoordinateSystem()
{
    const std::size_t lines = drawnLines_.size();
    QString drawn = QStringLiteral("%1 Geraden").arg(lines);
    if (lines == 0)
        drawn = QStringLiteral("keine Gerade");
    else if (lines == 1)
        drawn = QStringLiteral("1 Gerade");
    const QString text = QStringLiteral("Koordinatensystem, %1 gezeichnet").arg(drawn);
    Image3->setAccessibleName(text);
    Image3->setAccessibleDescription(text);
}

void TForm1::nameForAssistiveTechnology()
{
    for (const Field field : { Field::a, Field::b, Field::u, Field::c, Field::d, Field::v })
        entryField(field)->setAccessibleName(QString::fromStdString(fieldDescription(field)));
    Editx1->setAccessibleName(QStringLiteral("Lösung für x1"));
    Editx2->setAccessibleName(QStringLiteral("Lösung für x2"));
    Edit->setAccessibleName(QStringLiteral("Fehlerursache"));
    Edit1->setAccessibleName(QStringLiteral("Anzahl der Lösungen"));

    // A picture's name is what is read when it is reached; its description is the same sentence,
    // for clients that show descriptions rather than names, and for the lights how to see the
    // working.
    const QString lightHint
        = QStringLiteral(". Rechenweg anzeigen: F1 oder ein Klick auf die Ampel.");
    const std::pair<TImage *, QString> pictures[] = {
        { Image1, QStringLiteral("Ampel grün: das Gleichungssystem ist lösbar") },
        { Image2, QStringLiteral("Ampel rot: das Gleichungssystem hat keine Lösung") },
    };
    for (const auto &[image, text] : pictures) {
        image->setAccessibleName(text);
        image->setAccessibleDescription(text + lightHint);
    }
    describeCoordinateSystem();

    // The row labels name the first field of their equation.
    Label2->setBuddy(Edita);
    Label3->setBuddy(Editc);
    Label10->setBuddy(Editx1);
    Label11->setBuddy(Editx2);
    Label16->setBuddy(Edit);
    Label12->setBuddy(Edit1);
}

TEdit *TForm1::entryField(Field field) const
{
    switch (field) {
    case Field::a:
        return Edita;
    case Field::b:
        return Editb;
    case Field::u:
        return Editu;
    case Field::c:
        return Editc;
    case Field::d:
        return Editd;
    case Field::v:
        return Editv;
    }
    // Every Field is a case above (-Wswitch checks it, an error in the presets' builds): there is
    // no other value to fall back from.
    __builtin_unreachable();
}

void TForm1::Button1Click(QObject *)
{
    const EntryTexts texts { latin1(Edita), latin1(Editb), latin1(Editu), latin1(Editc),
        latin1(Editd), latin1(Editv) };
    // The verdict of this click is current whatever the last one was; if it fails, there is none.
    verdictSource_.noVerdict();
    greenShown_ = redShown_ = false;
    showWhetherVerdictIsCurrent();
    // An open working shows the click's end before any message box does.
    typedInputError_.clear();
    try {
        solver_.solve(texts, systemDecimalSeparator(), *this);
    } catch (const EInputError &error) {
        typedInputError_ = asTyped(error, entryField(error.field())->text()).what();
        workingWindow_->refresh();
        throw;
    } catch (...) {
        workingWindow_->refresh();
        throw;
    }
    verdictSource_.verdictFrom(typedTexts());
    greenShown_ = Image1->isVisibleTo(this);
    redShown_ = Image2->isVisibleTo(this);
    workingWindow_->refresh();
}

void TForm1::Button2Click(QObject *)
{
    plot(Equation::First, Edita, Editb, Editu);
}

void TForm1::Button3Click(QObject *)
{
    plot(Equation::Second, Editc, Editd, Editv);
}

void TForm1::plot(Equation equation, TEdit *first, TEdit *second, TEdit *third)
{
    const TBitmap &picture = *Image3->Bitmap();
    const std::optional<PlotLine> line = plotter_.map(equation, latin1(first), latin1(second),
        latin1(third), geometry::PictureSize { picture.Width(), picture.Height() });
    if (!line)
        return;
    const std::uint64_t paintedBefore = picture.changeCount();
    Plotter::draw(*Image3->Canvas(), *line);
    if (picture.changeCount() != paintedBefore && drawnLines_.insert(*line).second)
        describeCoordinateSystem();
}

void TForm1::dispatch(Handler handler, QObject *Sender) noexcept
{
    try {
        try {
            (this->*handler)(Sender);
        } catch (const EInputError &error) {
            TEdit *field = entryField(error.field());
            Application->ShowException(asTyped(error, field->text()));
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        } catch (const EFieldOverflow &error) {
            TEdit *field = entryField(error.field());
            Application->ShowException(error);
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        } catch (const std::exception &error) {
            Application->ShowException(error);
        } catch (...) {
            Application->ShowException(ClickError("Unbekannter Fehler"));
        }
    } catch (...) {
        // The fault display itself failed (out of memory); the click ends without a message.
    }
}

TEdit *TForm1::resultField(ResultField field) const
{
    switch (field) {
    case ResultField::x1:
        return Editx1;
    case ResultField::x2:
        return Editx2;
    case ResultField::cause:
        return Edit;
    case ResultField::count:
        return Edit1;
    }
    // Every ResultField is a case above (-Wswitch checks it).
    __builtin_unreachable();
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
    (light == Light::green ? Image1 : Image2)->setVisible(visible);
}
