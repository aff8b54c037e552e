// SPDX-License-Identifier: GPL-3.0-or-later

// The page's module: the page's view of the form (form/form1_controller, the same C++ as the
// desktop's, with solver/, plot/, canvas/ and the picture drawing of tools/), compiled to
// WebAssembly. The page (web/determinanten.js) builds the window from the description, hands
// each DOM event to the module and applies what the form wrote: a list of operations in their
// order. The calls and their answers cross through emscripten's embind as JavaScript values;
// texts as UTF-8 strings.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "canvas/picture_scaling.h"
#include "form/fault_text.h"
#include "form/font_substitutes.h"
#include "form/form1_controller.h"
#include "form/form1_description.h"
#include "form/working_texts.h"
#include "tools/coordinate_system.h"
#include "tools/traffic_lights.h"

using emscripten::val;

namespace {

// The pixels the canvas changed in Image3 during a click, as one rectangle.
TRect changedArea;

// ---- The pictures ----------------------------------------------------------------------------

// A picture of the window: its bitmap (what the canvas draws on), the same as 32-bit pixels
// (0xAARRGGBB, as the desktop's picture control keeps them) and, for one display scale at a time,
// the enlarged copy and the area of it that changed last as the page's canvas takes it (bytes
// red, green, blue, alpha, row after row of the area only).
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

// ---- The form's view ------------------------------------------------------------------------

// One operation of the page's view: its kind and its arguments, as a JavaScript array.
template <class... Parts> val operation(const char *kind, const Parts &...parts)
{
    val op = val::array();
    op.call<void>("push", val(std::string(kind)));
    (op.call<void>("push", val(parts)), ...);
    return op;
}

// What the form writes, recorded in its order for the page to apply: ["show", control],
// ["text", control, text], ["visible", control, shown], ["stale", stale], ["name", control,
// text], ["description", control, text], ["announce", text], ["working"], ["picture", control,
// [left, top, right, bottom]], ["fault", message, control or null].
class PageView : public Form1View
{
public:
    void showResultField(ResultField field) override
    {
        record(operation("show", std::string(resultControl(field))));
    }
    void setResultText(ResultField field, const std::string &text) override
    {
        record(operation("text", std::string(resultControl(field)), text));
    }
    void setLightVisible(Light light, bool visible) override
    {
        record(operation("visible", std::string(lightControl(light)), visible));
    }
    void showResultsStale(bool stale) override { record(operation("stale", stale)); }
    void setAccessibleName(std::string_view control, const std::string &name) override
    {
        record(operation("name", std::string(control), name));
    }
    void setAccessibleDescription(std::string_view control, const std::string &description) override
    {
        record(operation("description", std::string(control), description));
    }
    void announceVerdict(const std::string &text) override { record(operation("announce", text)); }
    void workingChanged() override { record(operation("working")); }
    void showFault(const std::string &message, std::optional<Field> field) override
    {
        record(operation("fault", faultText(message),
            field ? val(std::string(entryControl(*field))) : val::null()));
    }
    TBitmap &image3() override { return *pictures()[2].bitmap; }
    void image3Changed() override
    {
        refreshShown(pictures()[2], changedArea);
        const std::array<int, 4> area { changedArea.Left, changedArea.Top, changedArea.Right,
            changedArea.Bottom };
        changedArea = TRect {};
        record(operation("picture", std::string("Image3"), val::array(area.begin(), area.end())));
    }
    // The browser's grapheme segmentation (Intl.Segmenter) and its language's decimal point,
    // which the page gives the module.
    std::vector<std::string> characters(const std::string &text) const override
    {
        return emscripten::vecFromJSArray<std::string>(val::module_property("characters")(text));
    }
    std::string localeDecimalPoint() const override
    {
        return val::module_property("decimalPoint").as<std::string>();
    }

    // The operations recorded since the last take.
    val take()
    {
        val all = operations_;
        operations_ = val::array();
        return all;
    }

private:
    void record(const val &op) { operations_.call<void>("push", op); }
    val operations_ = val::array();
};

struct Window
{
    PageView view;
    Form1Controller form { view };
};

Window &window()
{
    static Window instance;
    return instance;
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

// A font of the description with the families that stand in for it (its own name where none
// does).
val font(const TFontDescription &description)
{
    val families = val::array();
    for (const std::string_view family : fontSubstitutes(description.name))
        families.call<void>("push", val(std::string(family)));
    if (families["length"].as<int>() == 0)
        families.call<void>("push", val(std::string(description.name)));
    val out = val::object();
    out.set("name", std::string(description.name));
    out.set("size", description.pixelSize);
    out.set("bold", description.bold);
    out.set("families", families);
    return out;
}

// ---- What the page calls ---------------------------------------------------------------------

// The window description: the window's own properties, the application title its message boxes
// show, and the controls in the stored order with, for a picture, its number and size.
// The description's structure as the page's layout reads it (web/layout.js).
val structure()
{
    const Form1Structure &s = form1Structure;
    const auto names = [](const auto &list) {
        val array = val::array();
        for (const char *name : list)
            array.call<void>("push", std::string(name));
        return array;
    };
    val out = val::object();
    out.set("heading", std::string(s.heading));
    val equations = val::array();
    for (const Form1Structure::Equation &e : s.equations) {
        val equation = val::object();
        equation.set("caption", std::string(e.caption));
        equation.set("parts", names(e.parts));
        equations.call<void>("push", equation);
    }
    out.set("equations", equations);
    out.set("solve", std::string(s.solve));
    val results = val::array();
    for (const Form1Structure::Result &r : s.results)
        results.call<void>("push", names(std::array { r.caption, r.field }));
    out.set("results", results);
    out.set("lights", names(s.lights));
    out.set("coordinates", names(s.coordinates));
    out.set("author", std::string(s.author));
    out.set("empty", names(s.empty));
    return out;
}

val description()
{
    const TFormDescription &f = form1Description;
    val form = val::object();
    form.set("name", std::string(f.name));
    form.set("caption", std::string(f.caption));
    form.set("left", f.left);
    form.set("top", f.top);
    form.set("width", f.width);
    form.set("height", f.height);
    form.set("font", font(f.font));
    form.set("pixelsPerInch", f.pixelsPerInch);
    form.set("textHeight", f.textHeight);
    val controls = val::array();
    for (const TControlDescription &c : form1Controls) {
        val control = val::object();
        control.set("name", std::string(c.name));
        control.set("type", std::string(typeName(c.type)));
        control.set("left", c.left);
        control.set("top", c.top);
        control.set("width", c.width);
        control.set("height", c.height);
        control.set("text", std::string(c.text));
        control.set("font", c.font ? font(*c.font) : val::null());
        control.set("visible", c.visible);
        control.set("tabOrder", c.tabOrder);
        control.set("onClick", c.onClick ? val(std::string(c.onClick)) : val::null());
        // A result field shows a text too long for it shortened (elided).
        bool result = false;
        for (const ResultField field :
            { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
            result = result || std::string_view(c.name) == resultControl(field);
        control.set("elided", result);
        if (c.type == TControlType::Image) {
            const int id = pictureOf(c.text);
            control.set("picture", id);
            if (id >= 0) {
                control.set("pictureWidth", pictures()[std::size_t(id)].bitmap->Width());
                control.set("pictureHeight", pictures()[std::size_t(id)].bitmap->Height());
            }
        }
        controls.call<void>("push", control);
    }
    val out = val::object();
    out.set("form", form);
    out.set("structure", structure());
    out.set("title", std::string("Determinanten"));
    // The Rechenweg window's texts.
    val working = val::object();
    working.set("title", std::string(workingTexts::title));
    working.set("description", std::string(workingTexts::description));
    working.set("open", std::string(workingTexts::open));
    working.set("openKey", std::string(workingTexts::openKey));
    out.set("working", working);
    out.set("controls", controls);
    return out;
}

// What the window shows before the first click.
val start()
{
    window().form.start();
    return window().view.take();
}

// One click on a button, by the name of its handler: run to its end.
val click(const std::string &handler)
{
    window().form.click(handler);
    return window().view.take();
}

// The user changed the text of an edit (by its control name; nothing for another name).
val typed(const std::string &control, const std::string &text)
{
    for (const Field field : { Field::a, Field::b, Field::u, Field::c, Field::d, Field::v })
        if (control == entryControl(field))
            window().form.entryTyped(field, text);
    for (const ResultField field :
        { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
        if (control == resultControl(field))
            window().form.resultTyped(field, text);
    return window().view.take();
}

// What the Rechenweg shows: its lines and whether it is stale.
val working()
{
    const FormWorking shown = window().form.working();
    val out = val::object();
    out.set("lines", val::array(shown.lines));
    out.set("stale", shown.stale);
    return out;
}

// The text a result field (by its control name) shows while it lacks the focus: the text itself
// when it fits, else its start, "…" and the end that matters. The page measures it in the
// field's font (resultFits).
std::string elided(const std::string &control, const std::string &text)
{
    const val fits = val::module_property("resultFits");
    return elidedResult(
        text, [&](const std::string &shortened) { return fits(control, shortened).as<bool>(); });
}

// The picture as the page's canvas shows it on a screen with ratio device pixels per pixel:
// the enlarged copy (made anew when the ratio changed, else brought up to date in the picture's
// area left, top, right, bottom): { width, height, area: the device area that changed (left,
// top, right, bottom), pixels: that area's bytes red, green, blue, alpha, row after row, a view
// into the module's memory valid until its next call }. Null for a picture the module lacks or a
// ratio that is not positive.
val render(int id, double ratio, int left, int top, int right, int bottom)
{
    if (id < 0 || std::size_t(id) >= pictures().size() || !(ratio > 0))
        return val::null();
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
        area = TRect { 0, 0, width, height };
    }
    const TPictureScaler &scaler = *picture.scaler;
    const TRect device = scaler.targetArea(area);
    scaler.scale(picture.shown.data(), width, picture.scaled.data(), scaler.targetWidth(), device);
    picture.rgba.resize(std::size_t(std::max(device.Right - device.Left, 0))
        * std::size_t(std::max(device.Bottom - device.Top, 0)) * 4);
    std::uint8_t *pixel = picture.rgba.data();
    for (int y = device.Top; y < device.Bottom; ++y) {
        for (int x = device.Left; x < device.Right; ++x) {
            const std::uint32_t argb
                = picture
                      .scaled[std::size_t(y) * std::size_t(scaler.targetWidth()) + std::size_t(x)];
            *pixel++ = static_cast<std::uint8_t>(argb >> 16);
            *pixel++ = static_cast<std::uint8_t>(argb >> 8);
            *pixel++ = static_cast<std::uint8_t>(argb);
            *pixel++ = 0xff;
        }
    }
    const std::array<int, 4> changed { device.Left, device.Top, device.Right, device.Bottom };
    val out = val::object();
    out.set("width", scaler.targetWidth());
    out.set("height", scaler.targetHeight());
    out.set("area", val::array(changed.begin(), changed.end()));
    out.set("pixels", val(emscripten::typed_memory_view(picture.rgba.size(), picture.rgba.data())));
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(determinanten)
{
    emscripten::function("description", &description);
    emscripten::function("start", &start);
    emscripten::function("click", &click);
    emscripten::function("typed", &typed);
    emscripten::function("working", &working);
    emscripten::function("elided", &elided);
    emscripten::function("render", &render);
}
