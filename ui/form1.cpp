#include "ui/form1.h"

#include <QLocale>
#include <utility>

#include "platform/tapplication.h"
#include "solver/fields.h"
#include "ui/form1_description.h"

TForm1 *Form1 = nullptr;

#ifdef DETERMINANTEN_HAVE_PICTURES
// Resources in a static library are registered only when something refers to them.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}
#else
static void registerPictures() { }
#endif

namespace {
std::string latin1(const TEdit *edit)
{
    return edit->text().toLatin1().toStdString();
}

// The decimal separator of the user's locale, as one Latin-1 character.
char systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x100)
        return static_cast<char>(point.front().unicode());
    return '.';
}
}

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    registerPictures();
    const THandlerBinding handlers[] = {
        { "Button1Click", [this](QObject *Sender) { dispatch(&TForm1::Button1Click, Sender); } },
        { "Button2Click", [this](QObject *Sender) { dispatch(&TForm1::Button2Click, Sender); } },
        { "Button3Click", [this](QObject *Sender) { dispatch(&TForm1::Button3Click, Sender); } },
    };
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
    // for clients that show descriptions rather than names.
    const std::pair<TImage *, QString> pictures[] = {
        { Image1, QStringLiteral("Ampel grün: das Gleichungssystem ist lösbar") },
        { Image2, QStringLiteral("Ampel rot: das Gleichungssystem hat keine Lösung") },
        { Image3, QStringLiteral("Koordinatensystem mit den gezeichneten Geraden") },
    };
    for (const auto &[image, text] : pictures) {
        image->setAccessibleName(text);
        image->setAccessibleDescription(text);
    }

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
    return Edita;
}

void TForm1::Button1Click(QObject *)
{
    const EntryTexts texts { latin1(Edita), latin1(Editb), latin1(Editu), latin1(Editc),
        latin1(Editd), latin1(Editv) };
    solver_.Button1Click(texts, systemDecimalSeparator(), *this);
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
    const std::optional<PlotLine> line
        = plotter_.map(equation, latin1(first), latin1(second), latin1(third));
    if (line)
        Plotter::draw(*Image3->Canvas(), *line);
}

void TForm1::dispatch(Handler handler, QObject *Sender) noexcept
{
    try {
        try {
            (this->*handler)(Sender);
        } catch (const EInputError &error) {
            Application->ShowException(error);
            TEdit *field = entryField(error.field());
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        } catch (const std::exception &error) {
            Application->ShowException(error);
        } catch (...) {
            Application->ShowException(Exception("Unbekannter Fehler"));
        }
    } catch (...) {
        // The fault display itself failed (out of memory); the click ends without a message.
    }
}

TEdit *TForm1::resultField(ResultField field) const
{
    switch (field) {
    case ResultField::Editx1:
        return Editx1;
    case ResultField::Editx2:
        return Editx2;
    case ResultField::Edit:
        return Edit;
    case ResultField::Edit1:
        return Edit1;
    }
    return Edit;
}

void TForm1::showResultField(ResultField field)
{
    resultField(field)->setVisible(true);
}

void TForm1::setResultText(ResultField field, const std::string &text)
{
    resultField(field)->setText(QString::fromStdString(text));
}

void TForm1::setPictureVisible(Picture picture, bool visible)
{
    (picture == Picture::Image1 ? Image1 : Image2)->setVisible(visible);
}
