// SPDX-License-Identifier: GPL-3.0-or-later

// The page's module: the window's description, the three click handlers and the pictures, from
// the same C++ as the desktop program (solver/, plot/, the bitmap, canvas and picture scaling of
// platform/, ui/form1_description, the picture drawing of tools/), compiled to WebAssembly. The
// page (web/determinanten.js) builds the window from the description and calls in here for each
// click; texts cross as UTF-8 (the entry fields' as Latin-1, one byte per UTF-16 unit, as the
// desktop reads them), answers as JSON.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "canvas/picture_scaling.h"
#include "form/fault_text.h"
#include "form/font_substitutes.h"
#include "form/form1_description.h"
#include "form/result_display.h"
#include "form/working_texts.h"
#include "numbers/input_error.h"
#include "numbers/number_reading.h"
#include "plot/plot.h"
#include "solver/solver.h"
#include "solver/working.h"
#include "tools/coordinate_system.h"
#include "tools/traffic_lights.h"

// Whether a text fits a result field (0 … 3: Editx1, Editx2, Edit, Edit1) as the page lays it out:
// the page measures it in the field's font.
EM_JS(int, dt_result_fits, (int field, const char *text),
    { return Module.resultFits(field, UTF8ToString(text)) ? 1 : 0; });

namespace {

// ---- JSON ------------------------------------------------------------------------------------

std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string quoted(const char *text)
{
    return text ? quoted(std::string(text)) : std::string("null");
}

// A font of the description with the families that stand in for it (its own name where none
// does).
std::string font(const TFontDescription &description)
{
    std::string families;
    for (const std::string_view family : fontSubstitutes(description.name))
        families += (families.empty() ? "" : ",") + quoted(std::string(family));
    if (families.empty())
        families = quoted(description.name);
    return "{\"name\":" + quoted(description.name)
        + ",\"size\":" + std::to_string(description.pixelSize) + ",\"bold\":"
        + (description.bold ? "true" : "false") + ",\"families\":[" + families + "]}";
}

// The pixels the canvas changed in Image3 during a click, as one rectangle.
TRect changedArea;

// ---- The pictures ----------------------------------------------------------------------------

// A picture of the window: its bitmap (what the canvas draws on), the same as 32-bit pixels
// (0xAARRGGBB, as the desktop's picture control keeps them) and, for one display scale at a time,
// the enlarged copy as the page's canvas takes it (bytes red, green, blue, alpha).
struct Picture
{
    const char *resource;
    std::unique_ptr<TBitmap> bitmap;
    std::vector<std::uint32_t> shown;
    std::optional<TPictureScaler> scaler;
    double ratio = 0;
    std::vector<std::uint32_t> scaled;
    std::vector<std::uint8_t> rgba;
};

std::unique_ptr<TBitmap> toBitmap(const Raster &raster, std::vector<std::uint32_t> colors)
{
    auto bitmap = std::make_unique<TBitmap>(raster.width, raster.height, std::move(colors));
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            bitmap->setPixel(x, y, raster.at(x, y));
    return bitmap;
}

// The pictures by the resource names the description gives them, drawn by the code that made the
// desktop's picture files (tst_module_pictures holds them against those files).
std::array<Picture, 3> &pictures()
{
    static std::array<Picture, 3> all = [] {
        std::array<Picture, 3> made;
        made[0].resource = ":/pictures/image1.bmp";
        made[0].bitmap = toBitmap(drawGreenLight(), greenLightColors());
        made[1].resource = ":/pictures/image2.bmp";
        made[1].bitmap = toBitmap(drawRedLight(), redLightColors());
        made[2].resource = ":/pictures/image3.bmp";
        made[2].bitmap = toBitmap(drawCoordinateSystem(), greyRamp());
        made[2].bitmap->setOnChange([](const TRect &area) {
            changedArea = changedArea.isEmpty()
                ? area
                : TRect { std::min(changedArea.Left, area.Left),
                      std::min(changedArea.Top, area.Top), std::max(changedArea.Right, area.Right),
                      std::max(changedArea.Bottom, area.Bottom) };
        });
        for (Picture &picture : made) {
            const TBitmap &bitmap = *picture.bitmap;
            picture.shown.resize(std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()));
        }
        return made;
    }();
    return all;
}

int pictureOf(const char *resource)
{
    for (std::size_t i = 0; i < pictures().size(); ++i)
        if (std::string(pictures()[i].resource) == resource)
            return static_cast<int>(i);
    return -1;
}

// Brings the 32-bit copy up to date in the area (clipped to the picture).
void refreshShown(Picture &picture, const TRect &area)
{
    const TBitmap &bitmap = *picture.bitmap;
    const std::vector<std::uint32_t> &colors = bitmap.colorTable();
    const int right = std::min(area.Right, bitmap.Width());
    const int bottom = std::min(area.Bottom, bitmap.Height());
    for (int y = std::max(area.Top, 0); y < bottom; ++y) {
        const std::uint8_t *source = bitmap.scanLine(y);
        std::uint32_t *target = picture.shown.data() + std::size_t(y) * std::size_t(bitmap.Width());
        for (int x = std::max(area.Left, 0); x < right; ++x) {
            const std::uint8_t index = source[x];
            target[x] = 0xff000000u | (index < colors.size() ? colors[index] : 0);
        }
    }
}

// ---- The window's state ----------------------------------------------------------------------

// What a solve wrote, in its order, as the page applies it to its controls.
class RecordedView : public SolveView
{
public:
    void showResultField(ResultField field) override
    {
        add("[\"show\"," + quoted(name(field)) + "]");
    }
    void setResultText(ResultField field, const std::string &text) override
    {
        results_[static_cast<std::size_t>(field)] = text;
        add("[\"text\"," + quoted(name(field)) + "," + quoted(text) + "]");
    }
    // The result fields' texts as the solves left them.
    const ResultTexts &results() const { return results_; }
    void setLightVisible(Light light, bool visible) override
    {
        add(std::string("[\"visible\",") + (light == Light::green ? "\"Image1\"" : "\"Image2\"")
            + (visible ? ",true]" : ",false]"));
    }
    std::string take()
    {
        std::string all = "[" + ops_ + "]";
        ops_.clear();
        return all;
    }

private:
    static const char *name(ResultField field)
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
    void add(const std::string &op)
    {
        if (!ops_.empty())
            ops_ += ',';
        ops_ += op;
    }
    std::string ops_;
    ResultTexts results_;
};

constexpr const char *entryNames[] = { "Edita", "Editb", "Editu", "Editc", "Editd", "Editv" };

struct Window
{
    std::array<std::string, 6> entries { "5", "1", "7", "2", "1", "4" };
    // The entry texts as typed (UTF-8), which a verdict belongs to, and the verdict's source.
    std::array<std::string, 6> typed { "5", "1", "7", "2", "1", "4" };
    VerdictSource verdictSource;
    // The message of the last solve's input error for the text as the user typed it, which its
    // working quotes.
    std::string typedInputError;
    Solver solver;
    Plotter plotter;
    RecordedView view;
    std::set<PlotLine> drawnLines;
    std::string answer;
};

Window &window()
{
    static Window instance;
    return instance;
}

const std::string &entry(Field field)
{
    return window().entries[static_cast<std::size_t>(field)];
}

// What a screen reader says for the coordinate system: how many lines it shows.
std::string coordinateSystemName()
{
    const std::size_t lines = window().drawnLines.size();
    const std::string drawn = lines == 0 ? "keine Gerade"
        : lines == 1                     ? "1 Gerade"
                                         : std::to_string(lines) + " Geraden";
    return "Koordinatensystem, " + drawn + " gezeichnet";
}

// The accessible names the desktop gives its fields and pictures; labels and buttons are named
// by their captions.
std::string accessibleName(const TControlDescription &control)
{
    const std::string name = control.name;
    for (std::size_t i = 0; i < 6; ++i)
        if (name == entryNames[i])
            return fieldDescription(static_cast<Field>(i));
    if (name == "Editx1")
        return "Lösung für x1";
    if (name == "Editx2")
        return "Lösung für x2";
    if (name == "Edit")
        return "Fehlerursache";
    if (name == "Edit1")
        return "Anzahl der Lösungen";
    if (name == "Image1")
        return "Ampel grün: das Gleichungssystem ist lösbar";
    if (name == "Image2")
        return "Ampel rot: das Gleichungssystem hat keine Lösung";
    if (name == "Image3")
        return coordinateSystemName();
    std::string caption = control.text;
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    return caption;
}

const char *typeName(TControlType type)
{
    switch (type) {
    case TControlType::Label:
        return "Label";
    case TControlType::Edit:
        return "Edit";
    case TControlType::Button:
        return "Button";
    case TControlType::Image:
        return "Image";
    }
    // Every TControlType is a case above (-Wswitch checks it).
    __builtin_unreachable();
}

void plot(Equation equation, Field first, Field second, Field third)
{
    Window &w = window();
    const std::optional<PlotLine> line
        = w.plotter.map(equation, entry(first), entry(second), entry(third));
    if (!line)
        return;
    TBitmap &bitmap = *pictures()[2].bitmap;
    const std::uint64_t paintedBefore = bitmap.changeCount();
    Plotter::draw(*bitmap.Canvas(), *line);
    if (bitmap.changeCount() != paintedBefore)
        w.drawnLines.insert(*line);
}

EntryTexts typedTexts()
{
    const std::array<std::string, 6> &t = window().typed;
    return EntryTexts { t[0], t[1], t[2], t[3], t[4], t[5] };
}

std::string click(const std::string &handler, char separator)
{
    Window &w = window();
    changedArea = TRect {};
    std::string fault = "null";
    try {
        if (handler == "Button1Click") {
            const EntryTexts texts { entry(Field::a), entry(Field::b), entry(Field::u),
                entry(Field::c), entry(Field::d), entry(Field::v) };
            // The verdict of this click is current whatever the last one was; if it fails,
            // there is none.
            w.verdictSource.noVerdict();
            w.typedInputError.clear();
            w.solver.solve(texts, separator, w.view);
            w.verdictSource.verdictFrom(typedTexts(), w.view.results());
        } else if (handler == "Button2Click") {
            plot(Equation::First, Field::a, Field::b, Field::u);
        } else if (handler == "Button3Click") {
            plot(Equation::Second, Field::c, Field::d, Field::v);
        } else {
            throw ClickError("Das Fenster hat keine Methode " + handler);
        }
    } catch (const EInputError &error) {
        fault = "{\"message\":" + quoted(faultText(error.what()))
            + ",\"field\":" + quoted(entryNames[static_cast<int>(error.field())])
            + ",\"fieldIndex\":" + std::to_string(static_cast<int>(error.field()))
            + ",\"position\":" + std::to_string(error.position())
            + ",\"digitMissing\":" + (error.digitMissing() ? "true" : "false") + ",\"typed\":true}";
    } catch (const EFieldOverflow &error) {
        fault = "{\"message\":" + quoted(faultText(error.what())) + ",\"field\":"
            + quoted(entryNames[static_cast<int>(error.field())]) + ",\"typed\":false}";
    } catch (const std::exception &error) {
        fault = "{\"message\":" + quoted(faultText(error.what())) + ",\"field\":null}";
    } catch (...) {
        fault = "{\"message\":" + quoted(faultText("Unbekannter Fehler")) + ",\"field\":null}";
    }
    std::string picture = "null";
    if (!changedArea.isEmpty()) {
        refreshShown(pictures()[2], changedArea);
        picture = "[" + std::to_string(changedArea.Left) + "," + std::to_string(changedArea.Top)
            + "," + std::to_string(changedArea.Right) + "," + std::to_string(changedArea.Bottom)
            + "]";
    }
    return "{\"ops\":" + w.view.take() + ",\"fault\":" + fault + ",\"changed\":" + picture
        + ",\"image3Name\":" + quoted(coordinateSystemName()) + "}";
}

std::array<int, 6> renderInfo {};

} // namespace

extern "C" {

// The window description as JSON: the window's own properties, the application title its message
// boxes show, and the controls in the stored order with their accessible names and, for a
// picture, its number and size.
EMSCRIPTEN_KEEPALIVE const char *dt_description()
{
    static const std::string json = [] {
        const TFormDescription &f = form1Description;
        std::string out = "{\"form\":{\"name\":" + quoted(f.name)
            + ",\"caption\":" + quoted(f.caption) + ",\"left\":" + std::to_string(f.left)
            + ",\"top\":" + std::to_string(f.top) + ",\"width\":" + std::to_string(f.width)
            + ",\"height\":" + std::to_string(f.height) + ",\"font\":" + font(f.font)
            + ",\"pixelsPerInch\":" + std::to_string(f.pixelsPerInch) + ",\"textHeight\":"
            + std::to_string(f.textHeight) + "},\"title\":\"Determinanten\",\"working\":{\"title\":"
            + quoted(workingTexts::title) + ",\"description\":" + quoted(workingTexts::description)
            + ",\"open\":" + quoted(workingTexts::open)
            + ",\"openKey\":" + quoted(workingTexts::openKey) + "},\"controls\":[";
        bool first = true;
        for (const TControlDescription &c : form1Controls) {
            if (!first)
                out += ',';
            first = false;
            out += "{\"name\":" + quoted(c.name) + ",\"type\":" + quoted(typeName(c.type))
                + ",\"left\":" + std::to_string(c.left) + ",\"top\":" + std::to_string(c.top)
                + ",\"width\":" + std::to_string(c.width)
                + ",\"height\":" + std::to_string(c.height) + ",\"text\":" + quoted(c.text)
                + ",\"font\":" + (c.font ? font(*c.font) : std::string("null")) + ",\"visible\":"
                + (c.visible ? "true" : "false") + ",\"tabOrder\":" + std::to_string(c.tabOrder)
                + ",\"onClick\":" + quoted(c.onClick)
                + ",\"accessibleName\":" + quoted(accessibleName(c));
            // The lights tell how to see the working.
            if (std::string(c.name) == "Image1" || std::string(c.name) == "Image2")
                out += ",\"accessibleDescription\":"
                    + quoted(accessibleName(c)
                        + ". Rechenweg anzeigen: F1 oder ein Klick auf die Ampel.");
            if (c.type == TControlType::Image) {
                const int id = pictureOf(c.text);
                out += ",\"picture\":" + std::to_string(id);
                if (id >= 0)
                    out += ",\"pictureWidth\":" + std::to_string(pictures()[id].bitmap->Width())
                        + ",\"pictureHeight\":" + std::to_string(pictures()[id].bitmap->Height());
            }
            out += '}';
        }
        return out + "]}";
    }();
    return json.c_str();
}

// Sets the text of an entry field (0 … 5: a, b, u, c, d, v): Latin-1, one byte per character.
EMSCRIPTEN_KEEPALIVE void dt_set_entry(int field, const char *bytes, int length)
{
    if (field >= 0 && field < 6)
        window().entries[std::size_t(field)].assign(bytes, std::size_t(length));
}

// One click: runs the handler of that name to its end, with the decimal separator the results
// are written with, and answers with JSON: what the solve wrote ("ops", in order), the fault it
// ended with (its message, and for an input error the field), the area of Image3 that changed
// and Image3's accessible name.
EMSCRIPTEN_KEEPALIVE const char *dt_click(const char *handler, int separator)
{
    window().answer = click(handler, static_cast<char>(separator));
    return window().answer.c_str();
}

// The message of an input error for the text as the user typed it: count characters (UTF-8,
// their byte lengths in lengths), position counting them from 1.
EMSCRIPTEN_KEEPALIVE const char *dt_input_error_message(int field, const char *characters,
    const int *lengths, int count, int position, int digitMissing)
{
    std::vector<std::string> typed;
    for (int i = 0; i < count; ++i) {
        typed.emplace_back(characters, std::size_t(lengths[i]));
        characters += lengths[i];
    }
    const EInputError error(static_cast<Field>(field), typed, position, digitMissing != 0);
    window().typedInputError = error.what();
    window().answer = faultText(error.what());
    return window().answer.c_str();
}

// The picture as the page's canvas shows it on a screen with ratio device pixels per pixel:
// the enlarged copy (made anew when the ratio changed, else brought up to date in the picture's
// area left, top, right, bottom), as bytes red, green, blue, alpha. dt_render_info then holds
// its width and height and the device area that changed (left, top, right, bottom). Null for
// a picture the module lacks or a ratio that is not positive.
EMSCRIPTEN_KEEPALIVE const std::uint8_t *dt_render(
    int id, double ratio, int left, int top, int right, int bottom)
{
    if (id < 0 || std::size_t(id) >= pictures().size() || !(ratio > 0))
        return nullptr;
    Picture &picture = pictures()[std::size_t(id)];
    const int width = picture.bitmap->Width();
    const int height = picture.bitmap->Height();
    TRect area { left, top, right, bottom };
    if (!picture.scaler || picture.ratio != ratio) {
        refreshShown(picture, TRect { 0, 0, width, height });
        picture.scaler.emplace(
            width, height, scaledLength(width, ratio), scaledLength(height, ratio));
        picture.ratio = ratio;
        picture.scaled.assign(std::size_t(picture.scaler->targetWidth())
                * std::size_t(picture.scaler->targetHeight()),
            0);
        picture.rgba.assign(picture.scaled.size() * 4, 0);
        area = TRect { 0, 0, width, height };
    }
    const TPictureScaler &scaler = *picture.scaler;
    const TRect device = scaler.targetArea(area);
    scaler.scale(picture.shown.data(), width, picture.scaled.data(), scaler.targetWidth(), device);
    for (int y = device.Top; y < device.Bottom; ++y) {
        for (int x = device.Left; x < device.Right; ++x) {
            const std::size_t i
                = std::size_t(y) * std::size_t(scaler.targetWidth()) + std::size_t(x);
            const std::uint32_t argb = picture.scaled[i];
            picture.rgba[i * 4] = static_cast<std::uint8_t>(argb >> 16);
            picture.rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb >> 8);
            picture.rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb);
            picture.rgba[i * 4 + 3] = 0xff;
        }
    }
    renderInfo = { scaler.targetWidth(), scaler.targetHeight(), device.Left, device.Top,
        device.Right, device.Bottom };
    return picture.rgba.data();
}

EMSCRIPTEN_KEEPALIVE const int *dt_render_info()
{
    return renderInfo.data();
}

// Sets the text of an entry field as typed (UTF-8), which the verdict on screen belongs to, and
// tells whether that verdict is now stale: computed from other texts than the fields hold.
EMSCRIPTEN_KEEPALIVE int dt_set_typed_entry(int field, const char *text)
{
    if (field >= 0 && field < 6)
        window().typed[std::size_t(field)] = text;
    return window().verdictSource.isStale(typedTexts(), window().view.results()) ? 1 : 0;
}

// The text a result field (0 … 3: Editx1, Editx2, Edit, Edit1) shows while it lacks the focus: the
// text itself when it fits, else its start, "…" and the end that matters.
EMSCRIPTEN_KEEPALIVE const char *dt_elided_result(int field, const char *text)
{
    window().answer = elidedResult(text, [field](const std::string &shortened) {
        return dt_result_fits(field, shortened.c_str()) != 0;
    });
    return window().answer.c_str();
}

// The working of the last solve, as the Rechenweg window shows it: its lines as a JSON array.
EMSCRIPTEN_KEEPALIVE const char *dt_working()
{
    SolveWorking working = window().solver.working();
    if (working.outcome == SolveWorking::Outcome::inputError && !window().typedInputError.empty())
        working.message = window().typedInputError;
    std::string out = "[";
    for (const std::string &line : workingLines(working))
        out += (out.size() > 1 ? "," : "") + quoted(line);
    window().answer = out + "]";
    return window().answer.c_str();
}

// Whether a text is a number the solve reads (the whole text taken, within the extended range):
// what the page accepts from its address (web/fragment.js).
EMSCRIPTEN_KEEPALIVE int dt_is_number(const char *text)
{
    try {
        return readNumber(text).errorPosition == 0 ? 1 : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

// Buffers for the texts the page hands over.
EMSCRIPTEN_KEEPALIVE void *dt_alloc(int size)
{
    return std::malloc(std::size_t(size > 0 ? size : 1));
}

EMSCRIPTEN_KEEPALIVE void dt_free(void *pointer)
{
    std::free(pointer);
}
}
