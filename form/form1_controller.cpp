// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/form1_controller.h"

#include <cstddef>
#include <cstdint>
#include <exception>

#include "form/form1_description.h"
#include "form/typed_text.h"
#include "form/working_texts.h"
#include "numbers/formatting.h"
#include "numbers/input_error.h"
#include "solver/working.h"

namespace {
constexpr std::array<Field, 6> allFields { Field::a, Field::b, Field::u, Field::c, Field::d,
    Field::v };
constexpr std::array<ResultField, 4> allResults { ResultField::x1, ResultField::x2,
    ResultField::cause, ResultField::count };

std::size_t index(Field field)
{
    return static_cast<std::size_t>(field);
}

std::size_t index(ResultField field)
{
    return static_cast<std::size_t>(field);
}

// What a screen reader says for a result field.
const char *resultName(ResultField field)
{
    switch (field) {
    case ResultField::x1:
        return "Lösung für x1";
    case ResultField::x2:
        return "Lösung für x2";
    case ResultField::cause:
        return "Fehlerursache";
    case ResultField::count:
        return "Anzahl der Lösungen";
    }
    // Every ResultField is a case above (-Wswitch checks it).
    __builtin_unreachable();
}

// What a screen reader says for a light.
const char *lightName(Light light)
{
    switch (light) {
    case Light::green:
        return "Ampel grün: das Gleichungssystem ist lösbar";
    case Light::red:
        return "Ampel rot: das Gleichungssystem hat keine Lösung";
    }
    // Every Light is a case above (-Wswitch checks it).
    __builtin_unreachable();
}

// What a plot of the equation a·x1 + b·x2 = u did, as a screen reader is told it: it drew the
// line (or found it drawn), the line misses the picture, or a and b are both zero and there is
// no line to draw.
std::string plotAnnouncement(
    Equation equation, bool drawn, const Plotter::Values &read, char decimalSeparator)
{
    const std::string name = equation == Equation::First ? "Gleichung 1" : "Gleichung 2";
    if (drawn)
        return "Gerade von " + name + " gezeichnet";
    if (read.first != 0 || read.second != 0)
        return name + ": die Gerade liegt außerhalb des Bildes";
    const std::string stated = name + " lautet 0 = " + formatNumber(read.third, decimalSeparator);
    return read.third == 0 ? stated + ": jeder Punkt erfüllt sie, keine einzelne Gerade"
                           : stated + ": keine Gerade";
}

// The text a control has in the description.
std::string describedText(const char *name)
{
    for (const TControlDescription &control : form1Controls)
        if (std::string_view(control.name) == name)
            return control.text;
    return {};
}
} // namespace

const char *entryControl(Field field)
{
    switch (field) {
    case Field::a:
        return "Edita";
    case Field::b:
        return "Editb";
    case Field::u:
        return "Editu";
    case Field::c:
        return "Editc";
    case Field::d:
        return "Editd";
    case Field::v:
        return "Editv";
    }
    // Every Field is a case above (-Wswitch checks it).
    __builtin_unreachable();
}

const char *resultControl(ResultField field)
{
    switch (field) {
    case ResultField::x1:
        return "Editx1";
    case ResultField::x2:
        return "Editx2";
    case ResultField::cause:
        return "Edit";
    case ResultField::count:
        return "Edit1";
    }
    // Every ResultField is a case above (-Wswitch checks it).
    __builtin_unreachable();
}

const char *lightControl(Light light)
{
    switch (light) {
    case Light::green:
        return "Image1";
    case Light::red:
        return "Image2";
    }
    // Every Light is a case above (-Wswitch checks it).
    __builtin_unreachable();
}

const std::array<Form1Controller::Handler, 3> Form1Controller::handlers { {
    { form1ClickHandlerNames::button1Click, &Form1Controller::button1Click },
    { form1ClickHandlerNames::button2Click, &Form1Controller::button2Click },
    { form1ClickHandlerNames::button3Click, &Form1Controller::button3Click },
} };

Form1Controller::Form1Controller(Form1View &view)
    : view_(view)
{
    for (const Field field : allFields)
        entries_[index(field)] = describedText(entryControl(field));
    for (const ResultField field : allResults)
        resultTexts_[index(field)] = describedText(resultControl(field));
}

void Form1Controller::start()
{
    for (const Field field : allFields)
        view_.setAccessibleName(entryControl(field), fieldDescription(field));
    for (const ResultField field : allResults)
        view_.setAccessibleName(resultControl(field), resultName(field));
    // A light's name is what is read when it is reached; its description is the same sentence
    // and how to see the working, for clients that show descriptions rather than names.
    for (const Light light : { Light::green, Light::red }) {
        view_.setAccessibleName(lightControl(light), lightName(light));
        view_.setAccessibleDescription(lightControl(light),
            std::string(lightName(light)) + ". " + workingTexts::open
                + ": F1 oder ein Klick auf die Ampel.");
    }
    describeCoordinateSystem();
}

void Form1Controller::click(std::string_view handler) noexcept
{
    try {
        try {
            const Handler *found = nullptr;
            for (const Handler &candidate : handlers)
                if (handler == candidate.name)
                    found = &candidate;
            if (!found)
                throw ClickError("Das Fenster hat keine Methode " + std::string(handler));
            (this->*(found->member))();
        } catch (const EInputError &error) {
            showFault(asTyped(error).what(), error.field());
        } catch (const EFieldOverflow &error) {
            showFault(error.what(), error.field());
        } catch (const EFieldTooSmall &error) {
            showFault(error.what(), error.field());
        } catch (const std::exception &error) {
            showFault(error.what(), std::nullopt);
        } catch (...) {
            showFault("Unbekannter Fehler", std::nullopt);
        }
    } catch (...) {
        // The fault display itself failed (out of memory); the click ends without a message.
    }
}

void Form1Controller::showFault(const std::string &message, std::optional<Field> field)
{
    // No verdict stays to be read after a fault: the message says what happened.
    view_.announceVerdict(std::string());
    view_.showFault(message, field);
}

void Form1Controller::solve()
{
    const EntryTexts texts = readerTexts();
    // The verdict of this click is current whatever the last one was; if it fails, there is none.
    verdictSource_.noVerdict();
    greenShown_ = redShown_ = false;
    showWhetherVerdictIsCurrent();
    // An open working shows the click's end before any message does.
    typedInputError_.clear();
    try {
        solver_.solve(texts, decimalSeparator(view_.localeDecimalPoint()), results_);
    } catch (const EInputError &error) {
        typedInputError_ = asTyped(error).what();
        view_.workingChanged();
        throw;
    } catch (...) {
        view_.workingChanged();
        throw;
    }
    verdictSource_.verdictFrom(typedTexts(), resultTexts_);
    view_.workingChanged();
    view_.announceVerdict(verdictAnnouncement());
}

void Form1Controller::plot(Equation equation)
{
    const bool first = equation == Equation::First;
    const EntryTexts texts = readerTexts();
    TBitmap &picture = view_.image3();
    const std::optional<PlotLine> line
        = plotter_.map(equation, first ? texts.a : texts.c, first ? texts.b : texts.d,
            first ? texts.u : texts.v, geometry::PictureSize { picture.Width(), picture.Height() });
    bool drawn = false;
    if (line) {
        const std::uint64_t paintedBefore = picture.changeCount();
        Plotter::draw(*picture.Canvas(), *line);
        drawn = picture.changeCount() != paintedBefore;
    }
    if (drawn) {
        view_.image3Changed();
        drawnLines_.insert(*line);
    }
    plotted_ = plotAnnouncement(
        equation, drawn, plotter_.last(), decimalSeparator(view_.localeDecimalPoint()));
    describeCoordinateSystem();
    view_.announceVerdict(plotted_);
}

void Form1Controller::entryTyped(Field field, const std::string &text)
{
    entries_[index(field)] = text;
    showWhetherVerdictIsCurrent();
}

void Form1Controller::resultTyped(ResultField field, const std::string &text)
{
    resultTexts_[index(field)] = text;
    showWhetherVerdictIsCurrent();
}

FormWorking Form1Controller::working() const
{
    SolveRecord record = solver_.record();
    if (record.outcome == SolveRecord::Outcome::inputError && !typedInputError_.empty())
        record.message = typedInputError_;
    FormWorking shown { workingLines(record), shownStale_ };
    if (!shownStale_)
        return shown;
    std::vector<std::string> notice;
    if (verdictSource_.entriesDiffer(typedTexts()))
        notice.emplace_back(workingTexts::staleEntries);
    if (verdictSource_.resultsDiffer(resultTexts_))
        notice.emplace_back(workingTexts::staleResults);
    notice.emplace_back();
    shown.lines.insert(shown.lines.begin(), notice.begin(), notice.end());
    return shown;
}

EInputError Form1Controller::asTyped(const EInputError &error) const
{
    const std::vector<std::string> characters = view_.characters(entries_[index(error.field())]);
    return EInputError(error.field(), characters, typedPosition(characters, error.position()),
        error.digitMissing());
}

void Form1Controller::showWhetherVerdictIsCurrent()
{
    const bool stale = verdictSource_.isStale(typedTexts(), resultTexts_);
    if (stale == shownStale_)
        return;
    shownStale_ = stale;
    // A stale verdict: the four result fields show their texts greyed out and are described as
    // "veraltet", the light is hidden, the Rechenweg says so and nothing stale is announced; the
    // texts stay. Current again: as the solve left it.
    view_.showResultsStale(stale);
    for (const ResultField field : allResults)
        view_.setAccessibleDescription(
            resultControl(field), stale ? std::string("veraltet") : std::string());
    view_.setLightVisible(Light::green, !stale && greenShown_);
    view_.setLightVisible(Light::red, !stale && redShown_);
    view_.workingChanged();
    if (stale)
        view_.announceVerdict(std::string());
}

void Form1Controller::describeCoordinateSystem()
{
    const std::size_t lines = drawnLines_.size();
    const std::string drawn = lines == 0 ? "keine Gerade"
        : lines == 1                     ? "1 Gerade"
                                         : std::to_string(lines) + " Geraden";
    const std::string text = "Koordinatensystem, " + drawn + " gezeichnet";
    view_.setAccessibleName("Image3", text);
    view_.setAccessibleDescription("Image3", plotted_.empty() ? text : plotted_);
}

std::string Form1Controller::verdictAnnouncement() const
{
    std::vector<AnnouncedResult> results;
    for (const ResultField field : allResults)
        if (resultShown_[index(field)])
            results.push_back({ resultName(field), resultTexts_[index(field)] });
    return ::verdictAnnouncement(results,
        greenShown_     ? lightName(Light::green)
            : redShown_ ? lightName(Light::red)
                        : "");
}

EntryTexts Form1Controller::readerTexts() const
{
    return EntryTexts { latin1Units(entries_[0]), latin1Units(entries_[1]),
        latin1Units(entries_[2]), latin1Units(entries_[3]), latin1Units(entries_[4]),
        latin1Units(entries_[5]) };
}

EntryTexts Form1Controller::typedTexts() const
{
    return EntryTexts { entries_[0], entries_[1], entries_[2], entries_[3], entries_[4],
        entries_[5] };
}

void Form1Controller::Results::showResultField(ResultField field)
{
    form_.resultShown_[index(field)] = true;
    form_.view_.showResultField(field);
}

void Form1Controller::Results::setResultText(ResultField field, const std::string &text)
{
    form_.resultTexts_[index(field)] = text;
    form_.view_.setResultText(field, text);
}

void Form1Controller::Results::setLightVisible(Light light, bool visible)
{
    (light == Light::green ? form_.greenShown_ : form_.redShown_) = visible;
    form_.view_.setLightVisible(light, visible);
}
